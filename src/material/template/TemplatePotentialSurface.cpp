/*
 * Gives a potential without constants its defaults: the count is zero, and the array passed in is
 * neither read nor written.
 */
#include "material/template/TemplatePotentialSurface.h"

TemplatePotentialSurface::~TemplatePotentialSurface() = default;

int TemplatePotentialSurface::numParameters() const {
    return 0;
}

void TemplatePotentialSurface::getParameters(double *) const {}

void TemplatePotentialSurface::setParameters(const double *) {}
