/*
 * Supplies the zero answers of a yield surface that has no constants and whose value does not
 * depend on the hardening variables. A surface that does read a variable needs its own version of
 * the matching derivative, because zero here means no dependence.
 */
#include "material/template/TemplateYieldSurface.h"

TemplateYieldSurface::~TemplateYieldSurface() = default;

double TemplateYieldSurface::dFodScalar1(const EPState *) const {
    return 0.0;
}

double TemplateYieldSurface::dFodScalar2(const EPState *) const {
    return 0.0;
}

double TemplateYieldSurface::dFodScalar3(const EPState *) const {
    return 0.0;
}

double TemplateYieldSurface::dFodScalar4(const EPState *) const {
    return 0.0;
}

// The zero is a full stress tensor, so it can be contracted like any other derivative.
stresstensor TemplateYieldSurface::dFodTensor1(const EPState *) const {
    return stresstensor(0.0);
}

stresstensor TemplateYieldSurface::dFodTensor2(const EPState *) const {
    return stresstensor(0.0);
}

stresstensor TemplateYieldSurface::dFodTensor3(const EPState *) const {
    return stresstensor(0.0);
}

stresstensor TemplateYieldSurface::dFodTensor4(const EPState *) const {
    return stresstensor(0.0);
}

int TemplateYieldSurface::numParameters() const {
    return 0;
}

void TemplateYieldSurface::getParameters(double *) const {}

void TemplateYieldSurface::setParameters(const double *) {}
