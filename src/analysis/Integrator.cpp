/*
 * Gives integrators a shared base that passes on the class tag and ignores domain changes.
 */
#include "analysis/Integrator.h"

Integrator::Integrator(int classTag) : TransmittableObject(classTag) {}

Integrator::~Integrator() = default;

int Integrator::domainChanged() {
    return 0;
}
