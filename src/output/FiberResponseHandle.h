#ifndef TARVELIN_OUTPUT_FIBERRESPONSEHANDLE_H
#define TARVELIN_OUTPUT_FIBERRESPONSEHANDLE_H

// The response handle of a section fiber: each query asks the fiber to
// refill the record for the response ID it chose in setResponse. The handle
// does not own the fiber.

#include "material/section/Fiber.h"
#include "output/ResponseHandle.h"

class FiberResponseHandle : public ResponseHandle {
public:
    FiberResponseHandle(Fiber *fiber, int responseID, const Vector &value)
        : ResponseHandle(value), theFiber(fiber), responseID(responseID) {}

    int getResponse() override { return theFiber->getResponse(responseID, info); }

private:
    Fiber *theFiber;
    int responseID;
};

#endif
