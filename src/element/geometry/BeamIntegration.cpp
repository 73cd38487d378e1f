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

int BeamIntegration::setParameter(const char **, int, Information &) {
    return 0;
}

int BeamIntegration::updateParameter(int, Information &) {
    return 0;
}

int BeamIntegration::activateParameter(int) {
    return 0;
}
