/*
 * Takes one curvature from firstPrincipalCurvature and leaves the stored value untouched when that
 * call fails.
 */
#include "reliability/FirstPrincipalCurvature.h"

FirstPrincipalCurvature::FirstPrincipalCurvature() : curvatures(1) {}

int FirstPrincipalCurvature::computeCurvatures(ReliabilityModel *theReliabilityModel) {
    double kappa = 0.0;
    if (firstPrincipalCurvature(theReliabilityModel, kappa) < 0)
        return -1;
    curvatures(0) = kappa;
    return 0;
}
