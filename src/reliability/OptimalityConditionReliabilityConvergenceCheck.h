#ifndef TARVELIN_RELIABILITY_OPTIMALITYCONDITIONRELIABILITYCONVERGENCECHECK_H
#define TARVELIN_RELIABILITY_OPTIMALITYCONDITIONRELIABILITYCONVERGENCECHECK_H

// Criterion 1 is |g / scale|; criterion 2 is 1 - |cos| of the angle between
// u and the gradient, zero when they are parallel, as they are at a design
// point whichever side of the surface the origin lies on. Each check is
// logged to "SearchLog.out".

#include "reliability/ReliabilityConvergenceCheck.h"

class OptimalityConditionReliabilityConvergenceCheck : public ReliabilityConvergenceCheck {
public:
    OptimalityConditionReliabilityConvergenceCheck(double e1, double e2, double scaleValue,
                                                   int printFlag);

    int check(const Vector &u, double g, const Vector &gradient) override;
    int getNumberOfCriteria() override { return 2; }
    double getCriteriaValue(int whichCriterion) override;
    int setScaleValue(double scaleValue) override;

private:
    double e1;
    double e2;
    double criterion1 = 0.0;
    double criterion2 = 0.0;
    double scaleValue;
    int printFlag;
};

#endif
