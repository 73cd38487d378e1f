/*
 * Supplies the defaults that a rule without hinges inherits: zero drift shares, no interior
 * contribution and parameter calls that answer 0 without reading their arguments. The one check
 * with logic, hingesFit, is built on the overridable getHingeLengths.
 */
#include "element/geometry/BeamIntegration.h"

BeamIntegration::BeamIntegration(int classTag) : TransmittableObject(classTag) {}

BeamIntegration::~BeamIntegration() = default;

void BeamIntegration::addElasticDeformations(ElementalLoad *, double, double, double *) {}

int BeamIntegration::addElasticFlexibility(double, Matrix &) {
    return 0;
}

double BeamIntegration::getTangentDriftI(double, double, double, double, bool) {
    return 0.0;
}

double BeamIntegration::getTangentDriftJ(double, double, double, double, bool) {
    return 0.0;
}

bool BeamIntegration::getHingeLengths(double, double &lpI, double &lpJ) const {
    lpI = lpJ = 0.0;
    return false;
}

bool BeamIntegration::hingesFit(double L, double &lpI, double &lpJ) const {
    if (!getHingeLengths(L, lpI, lpJ))
        return true;
    // Comparisons with NaN are false, so a NaN length is refused too. The relative margin absorbs
    // round-off: for L = 10 the sum may exceed 10 by about 1e-11.
    return lpI >= 0.0 && lpJ >= 0.0 && lpI + lpJ <= L * (1.0 + 1.0e-12);
}

int BeamIntegration::setParameter(const char **, int, Information &) {
    return 0;
}

int BeamIntegration::updateParameter(int, Information &) {
    return 0;
}

int BeamIntegration::activateParameter(int) {
    return 0;
}
