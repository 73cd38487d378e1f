#ifndef TARVELIN_RELIABILITY_RELIABILITYCONVERGENCECHECK_H
#define TARVELIN_RELIABILITY_RELIABILITYCONVERGENCECHECK_H

// Decides whether the current point of the design-point search is the
// design point: g close enough to zero (relative to a scale), and u
// parallel to the gradient.

#include "core/Vector.h"

class ReliabilityConvergenceCheck {
public:
    virtual ~ReliabilityConvergenceCheck() = default;

    // 1 converged, -1 not converged.
    virtual int check(const Vector &u, double g, const Vector &gradient) = 0;
    virtual int getNumberOfCriteria() = 0;
    virtual double getCriteriaValue(int whichCriterion) = 0;
    // Keeps the value only while no scale is set, so that a scale given by
    // the user stays and otherwise the first g of the first search becomes it.
    virtual int setScaleValue(double scaleValue) = 0;
};

#endif
