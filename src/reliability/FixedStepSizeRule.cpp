/*
 * Reports success without reading any argument, because the size was settled at construction.
 */
#include "reliability/FixedStepSizeRule.h"

FixedStepSizeRule::FixedStepSizeRule(double passedStepSize) : stepSize(passedStepSize) {}

int FixedStepSizeRule::computeStepSize(const Vector &, const Vector &, double, const Vector &,
                                       int) {
    return 0;
}
