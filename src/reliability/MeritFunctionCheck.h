#ifndef TARVELIN_RELIABILITY_MERITFUNCTIONCHECK_H
#define TARVELIN_RELIABILITY_MERITFUNCTIONCHECK_H

// Whether a trial step of the design-point search decreases the merit
// function enough to be taken.

#include "core/Vector.h"

class MeritFunctionCheck {
public:
    virtual ~MeritFunctionCheck() = default;

    // 0 when the step u_old + stepSize * direction, where g is g_new, is
    // accepted, -1 when it is rejected.
    virtual int check(const Vector &u_old, double g_old, const Vector &gradient_old,
                      double stepSize, const Vector &direction, double g_new) = 0;
    virtual double getMeritFunctionValue(const Vector &u, double g, const Vector &gradient) = 0;
    virtual int updateMeritParameters(const Vector &u, double g, const Vector &gradient) = 0;
};

#endif
