#ifndef TARVELIN_OUTPUT_FIBERRESPONSEHANDLE_H
#define TARVELIN_OUTPUT_FIBERRESPONSEHANDLE_H

// The response handle of a section fiber. The fiber's class is only named
// here: a file that makes a handle knows Fiber already.

#include "output/ResponseHandle.h"

class Fiber;

typedef ObjectResponseHandle<Fiber> FiberResponseHandle;

#endif
