#ifndef TARVELIN_MATERIAL_TEMPLATE_ROUNDEDMOHRCOULOMBGEOMETRY_H
#define TARVELIN_MATERIAL_TEMPLATE_ROUNDEDMOHRCOULOMBGEOMETRY_H

// The constants of the rounded Mohr-Coulomb cone for a friction angle (in
// degrees) and a cohesion, and the gradient of g(theta, e) q + a p, which
// the yield surface and the potential share.

#include "tensor/VKtensor.h"
#include "tensor/stresstensor.h"

struct RoundedMohrCoulombGeometry {
    // The degree of the surfaces: a little below pi/180, as the model has
    // always used.
    static constexpr double radiansPerDegree = 0.017453292519943278;

    RoundedMohrCoulombGeometry(double phiDegrees, double c0);

    double sinPhi, cosPhi;
    double a;  // slope of the meridian against p
    double kc; // cohesion term
    double e;  // eccentricity, (3 - sin phi) / (3 + sin phi)

    // True when the stress lies on the hydrostatic axis, where the cone has
    // no normal and the deviatoric derivatives are not finite.
    static bool onAxis(const stresstensor &sigma);

    // a dp/dsigma + g dq/dsigma + q g' dtheta/dsigma (only the first term on
    // the axis).
    stresstensor gradient(const stresstensor &sigma) const;
    // The second derivative of g q + a p.
    VKtensor hessian(const stresstensor &sigma) const;
};

#endif
