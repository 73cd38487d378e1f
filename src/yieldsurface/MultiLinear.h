#ifndef TARVELIN_YIELDSURFACE_MULTILINEAR_H
#define TARVELIN_YIELDSURFACE_MULTILINEAR_H

// Plastic stiffness piecewise linear in the accumulated plastic deformation
// between break points, constant beyond the last one.

#include "core/Vector.h"
#include "yieldsurface/PlasticHardeningMaterial.h"

class MultiLinear : public PlasticHardeningMaterial {
public:
    // Vectors of different sizes are reported and the common leading points
    // used (at least one point is kept).
    MultiLinear(int tag, const Vector &sumPlasDefo, const Vector &Kp);

    void Print(MessageStream &s, int flag = 0) override;
    double getTangent() override;
    PlasticHardeningMaterial *getCopy() override;

private:
    int pointCount;
    // pointCount + 1 entries: the given points and an extension point.
    Vector sumPlasDefo;
    Vector Kp;
};

#endif
