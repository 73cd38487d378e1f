#ifndef TARVELIN_RELIABILITY_HESSIANAPPROXIMATION_H
#define TARVELIN_RELIABILITY_HESSIANAPPROXIMATION_H

// An approximation of the Hessian of the design-point problem's Lagrangian,
// updated from step to step.

#include "core/Matrix.h"
#include "core/Vector.h"

class HessianApproximation {
public:
    virtual ~HessianApproximation() = default;

    virtual Matrix getHessianApproximation() = 0;
    virtual int setHessianToIdentity(int size) = 0;
    virtual int updateHessianApproximation(const Vector &u_old, double g_old,
                                           const Vector &gradient_old, double stepSize,
                                           const Vector &direction, double g_new,
                                           const Vector &gradient_new) = 0;
};

#endif
