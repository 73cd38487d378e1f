/*
 * Gives fibers default response methods that offer nothing, for concrete classes to override.
 */
#include "material/section/Fiber.h"

Fiber::Fiber(int tag, int classTag) : TaggedObject(tag), TransmittableObject(classTag) {}

Fiber::~Fiber() = default;

ResponseHandle *Fiber::setResponse(const char **, int, Information &) {
    return nullptr;
}

int Fiber::getResponse(int, Information &) {
    return -1;
}
