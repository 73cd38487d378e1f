#ifndef TARVELIN_RELIABILITY_FIXEDSTEPSIZERULE_H
#define TARVELIN_RELIABILITY_FIXEDSTEPSIZERULE_H

// The same step size at every step; g is never evaluated by the rule.

#include "reliability/StepSizeRule.h"

class FixedStepSizeRule : public StepSizeRule {
public:
    explicit FixedStepSizeRule(double stepSize);

    int computeStepSize(const Vector &u, const Vector &gradient, double g, const Vector &direction,
                        int stepNumber) override;
    double getStepSize() override { return stepSize; }
    double getInitialStepSize() override { return stepSize; }
    double getGFunValue() override { return 0.0; }

private:
    double stepSize;
};

#endif
