#ifndef TARVELIN_DOMAIN_ELEMENTRESPONSEHANDLE_H
#define TARVELIN_DOMAIN_ELEMENTRESPONSEHANDLE_H

// The response handle of an element. The element's class is only named
// here: a file that makes a handle knows Element already.

#include "domain/ResponseHandle.h"

class Element;

typedef ObjectResponseHandle<Element> ElementResponseHandle;

#endif
