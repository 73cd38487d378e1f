#ifndef TARVELIN_MATERIAL_SECTION_FIBERRESPONSEHANDLE_H
#define TARVELIN_MATERIAL_SECTION_FIBERRESPONSEHANDLE_H

// The response handle of a section fiber. The fiber's class is only named
// here: a file that makes a handle knows Fiber already.

#include "domain/ResponseHandle.h"

class Fiber;

typedef ObjectResponseHandle<Fiber> FiberResponseHandle;

#endif
