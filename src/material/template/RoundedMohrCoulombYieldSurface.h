#ifndef TARVELIN_MATERIAL_TEMPLATE_ROUNDEDMOHRCOULOMBYIELDSURFACE_H
#define TARVELIN_MATERIAL_TEMPLATE_ROUNDEDMOHRCOULOMBYIELDSURFACE_H

// The Mohr-Coulomb cone rounded by the Willam-Warnke function:
// f = g(theta, e) q + a p + kc, with the friction angle phi (degrees) and the
// cohesion c0 the state's scalar variables 1 and 2,
// a = -6 sin(phi) / (3 - sin(phi)), kc = -6 c0 cos(phi) / (3 - sin(phi)) and
// the eccentricity e = (3 - sin(phi)) / (3 + sin(phi)), so that the
// compression meridian (theta = pi/3) is Mohr-Coulomb's and the extension
// meridian lies inside it. On the axis (q = 0) the deviatoric terms of the
// derivative drop, where the cone has no normal.

#include "material/template/TemplateYieldSurface.h"

class RoundedMohrCoulombYieldSurface : public TemplateYieldSurface {
public:
    RoundedMohrCoulombYieldSurface() = default;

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
