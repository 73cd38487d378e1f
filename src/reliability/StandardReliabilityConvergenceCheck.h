#ifndef TARVELIN_RELIABILITY_STANDARDRELIABILITYCONVERGENCECHECK_H
#define TARVELIN_RELIABILITY_STANDARDRELIABILITYCONVERGENCECHECK_H

// Criterion 1 is |g / scale|; criterion 2 the part of u (scaled to length 1
// when longer) perpendicular to the gradient. Each check is logged to
// "ConvergenceCheckLog.txt".

#include "reliability/ReliabilityConvergenceCheck.h"

class StandardReliabilityConvergenceCheck : public ReliabilityConvergenceCheck {
public:
    StandardReliabilityConvergenceCheck(double e1, double e2, double scaleValue, int printFlag);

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
