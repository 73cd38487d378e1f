#ifndef TARVELIN_MATERIAL_TEMPLATE_DRUCKERPRAGERYIELDSURFACE_H
#define TARVELIN_MATERIAL_TEMPLATE_DRUCKERPRAGERYIELDSURFACE_H

// The Drucker-Prager cone f = alpha I1 + sqrt(J2D) - k, with the friction
// coefficient alpha and the cohesion term k the state's scalar variables 1
// and 2. On the axis (J2D = 0) the derivative is the cone's axial part.

#include "material/template/TemplateYieldSurface.h"

class DruckerPragerYieldSurface : public TemplateYieldSurface {
public:
    DruckerPragerYieldSurface() = default;

    TemplateYieldSurface *getCopy() const override;
    double f(const EPState *state) const override;
    stresstensor dFods(const EPState *state) const override;
    void print() const override;

    double dFodScalar1(const EPState *state) const override;
    double dFodScalar2(const EPState *state) const override;

    int scalarVariablesNeeded() const override { return 2; }
    int tensorVariablesNeeded() const override { return 0; }
    int getClassTag() const override;
};

#endif
