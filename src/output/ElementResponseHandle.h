#ifndef TARVELIN_OUTPUT_ELEMENTRESPONSEHANDLE_H
#define TARVELIN_OUTPUT_ELEMENTRESPONSEHANDLE_H

// The response handle of an element. The element's class is only named
// here: a file that makes a handle knows Element already.

#include "output/ResponseHandle.h"

class Element;

typedef ObjectResponseHandle<Element> ElementResponseHandle;

#endif
