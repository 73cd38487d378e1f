#ifndef TARVELIN_RELIABILITY_ROOTFINDING_H
#define TARVELIN_RELIABILITY_ROOTFINDING_H

// Moves a point along a direction until the limit-state function is zero.

#include "core/Vector.h"

class RootFinding {
public:
    virtual ~RootFinding() = default;

    // space 1 is the space of the random variables, 2 standard normal space;
    // g is the value at point. The point on the surface, or an empty vector
    // after a message when an evaluation failed.
    virtual Vector findPointOnSurface(int space, double g, const Vector &direction,
                                      const Vector &point) = 0;
};

#endif
