/*
 * Evaluates the rounded cone and its derivatives with respect to stress, friction angle and
 * cohesion. Constants are rebuilt from the state on each call, so changed hardening variables take
 * effect at once; the stress integration uses the derivatives for the loading direction and the
 * hardening modulus.
 */
#include "material/template/RoundedMohrCoulombYieldSurface.h"

#include <cmath>

#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "material/template/EPState.h"
#include "material/template/RoundedMohrCoulombGeometry.h"
#include "material/template/TemplateTensors.h"
#include "material/template/WillamWarnke.h"

using namespace template_tensors;

TemplateYieldSurface *RoundedMohrCoulombYieldSurface::getCopy() const {
    return new RoundedMohrCoulombYieldSurface();
}

double RoundedMohrCoulombYieldSurface::f(const EPState *state) const {
    const stresstensor sigma = state->getStress();
    const RoundedMohrCoulombGeometry c(state->getScalarVar(1), state->getScalarVar(2));
    const double q = sigma.q_deviatoric();
    // At q = 0 theta has no meaning; g = 1 is a harmless filler since it multiplies q.
    const double g = q > 0.0 ? WillamWarnke_g(sigma.theta(), c.e) : 1.0;
    return g * q + c.a * sigma.p_mean() + c.kc;
}

stresstensor RoundedMohrCoulombYieldSurface::dFods(const EPState *state) const {
    const RoundedMohrCoulombGeometry c(state->getScalarVar(1), state->getScalarVar(2));
    return c.gradient(state->getStress());
}

double RoundedMohrCoulombYieldSurface::dFodScalar1(const EPState *state) const {
    const stresstensor sigma = state->getStress();
    const double c0 = state->getScalarVar(2);
    const RoundedMohrCoulombGeometry c(state->getScalarVar(1), c0);
    const double s = c.sinPhi;
    // The factor 1 - 3 s comes from cos^2 - s (3 - s) with cos^2 + s^2 = 1.
    const double d = (3.0 - s) * (3.0 - s);
    // kc and a change with phi, and so does the eccentricity, which moves
    // the deviatoric part.
    double dfdphi = c0 * (1.0 - 3.0 * s) * (-6.0) / d + c.cosPhi * (-18.0) / d * sigma.p_mean();
    const double q = sigma.q_deviatoric();
    if (!RoundedMohrCoulombGeometry::onAxis(sigma)) {
        const double dedphi = -6.0 * c.cosPhi / ((3.0 + s) * (3.0 + s));
        dfdphi += q * WillamWarnke_dgde(sigma.theta(), c.e) * dedphi;
    }
    // The state holds the angle in degrees, so the derivative per radian is scaled to one per
    // degree.
    return dfdphi * RoundedMohrCoulombGeometry::radiansPerDegree;
}

double RoundedMohrCoulombYieldSurface::dFodScalar2(const EPState *state) const {
    // f is linear in the cohesion, so its value is not needed: at 30 degrees the result is -5.196
    // / 2.5 = -2.08.
    const RoundedMohrCoulombGeometry c(state->getScalarVar(1), 0.0);
    return -6.0 * c.cosPhi / (3.0 - c.sinPhi);
}

void RoundedMohrCoulombYieldSurface::print() const {
    *consoleStream << "Rounded Mohr Coulomb Surface Parameters: "
                   << "\n";
}

int RoundedMohrCoulombYieldSurface::getClassTag() const {
    return classTags::templateYieldSurface::RoundedMohrCoulomb;
}
