#ifndef TARVELIN_TESTS_YIELDSURFACE_YIELDSURFACETESTSUPPORT_H
#define TARVELIN_TESTS_YIELDSURFACE_YIELDSURFACETESTSUPPORT_H

// Helpers of the yield-surface tests: small vectors, and a surface copy
// whose axes read a two-entry force (moment, axial force) directly.

#include <initializer_list>
#include <memory>

#include "core/Vector.h"
#include "yieldsurface/YieldSurface_BC.h"

inline Vector vec(std::initializer_list<double> values) {
    Vector v(static_cast<int>(values.size()));
    int i = 0;
    for (double x : values)
        v(i++) = x;
    return v;
}

// A copy of the prototype, x = force(0) and y = force(1), both signs +1.
inline std::unique_ptr<YieldSurface_BC> plainCopy(YieldSurface_BC &prototype) {
    std::unique_ptr<YieldSurface_BC> copy(prototype.getCopy());
    copy->setTransformation(0, 1, 1, 1);
    return copy;
}

#endif
