/*
 * Turns a friction angle and a cohesion into cone constants, then builds first and second stress
 * derivatives from them. Both derivatives start with the pressure term and return early on the
 * axis, before the angle theta is needed.
 */
#include "material/template/RoundedMohrCoulombGeometry.h"

#include <cmath>

#include "material/template/TemplateTensors.h"
#include "material/template/WillamWarnke.h"

using namespace template_tensors;

RoundedMohrCoulombGeometry::RoundedMohrCoulombGeometry(double phiDegrees, double c0) {
    const double phi = phiDegrees * radiansPerDegree;
    sinPhi = std::sin(phi);
    cosPhi = std::cos(phi);
    // For 30 degrees and c0 = 10: a = -3 / 2.5 = -1.2, kc = -51.96 / 2.5 = -20.8.
    a = -6.0 * sinPhi / (3.0 - sinPhi);
    kc = -6.0 * c0 * cosPhi / (3.0 - sinPhi);
    e = mohrCoulombEccentricity(phi);
}

bool RoundedMohrCoulombGeometry::onAxis(const stresstensor &sigma) {
    const double q = sigma.q_deviatoric();
    // The bound is relative to the stress size, and the negated test also puts zero stress and NaN
    // on the axis.
    return !(q > 1e-10 * (q + std::fabs(sigma.p_mean())));
}

stresstensor RoundedMohrCoulombGeometry::gradient(const stresstensor &sigma) const {
    stresstensor grad = scaled(a, sigma.dp_dsigma());
    if (onAxis(sigma))
        return grad;
    const double q = sigma.q_deviatoric();
    const double theta = sigma.theta();
    const double g = WillamWarnke_g(theta, e);
    const double g1 = WillamWarnke_dg(theta, e);
    grad = combine(1.0, grad, g, sigma.dq_dsigma());
    return combine(1.0, grad, q * g1, sigma.dtheta_dsigma());
}

VKtensor RoundedMohrCoulombGeometry::hessian(const stresstensor &sigma) const {
    // d2p/dsigma2 is zero: only the deviatoric terms remain.
    VKtensor h = scaled(a, sigma.d2p_dsigma2());
    if (onAxis(sigma))
        return h;
    const double q = sigma.q_deviatoric();
    const double theta = sigma.theta();
    const double g = WillamWarnke_g(theta, e);
    const double g1 = WillamWarnke_dg(theta, e);
    const double g2 = WillamWarnke_d2g(theta, e);
    const VKtensor dq = sigma.dq_dsigma();
    const VKtensor dth = sigma.dtheta_dsigma();
    // Product rule on g(theta) q: the two mixed outer products appear together, which keeps the
    // result symmetric.
    VKtensor sum = combine(g1, outer(dth, dq), g1, outer(dq, dth));
    sum = combine(1.0, sum, q * g2, outer(dth, dth));
    sum = combine(1.0, sum, 1.0, h);
    sum = combine(1.0, sum, g, sigma.d2q_dsigma2());
    return combine(1.0, sum, q * g1, sigma.d2theta_dsigma2());
}
