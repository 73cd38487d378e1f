#ifndef TARVELIN_RELIABILITY_STEPSIZERULE_H
#define TARVELIN_RELIABILITY_STEPSIZERULE_H

// How far the design-point search moves along its direction.

#include "core/Vector.h"

class StepSizeRule {
public:
    virtual ~StepSizeRule() = default;

    // -1 failure (after a message), 0 step found without evaluating g, 1 step
    // found with g evaluated at the new point (getGFunValue) and the model
    // left in that point's state.
    virtual int computeStepSize(const Vector &u, const Vector &gradient, double g,
                                const Vector &direction, int stepNumber) = 0;
    virtual double getStepSize() = 0;
    virtual double getInitialStepSize() = 0;
    virtual double getGFunValue() = 0;
};

#endif
