/*
 * Evaluates a cone in stress space and its derivatives; the object has no data of its own, and
 * alpha and k are read from the state, which must hold at least two scalar variables.
 */
#include "material/template/DruckerPragerYieldSurface.h"

#include <cmath>

#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "material/template/EPState.h"
#include "material/template/TemplateTensors.h"

using namespace template_tensors;

TemplateYieldSurface *DruckerPragerYieldSurface::getCopy() const {
    return new DruckerPragerYieldSurface();
}

double DruckerPragerYieldSurface::f(const EPState *state) const {
    const stresstensor sigma = state->getStress();
    const double alpha = state->getScalarVar(1);
    const double k = state->getScalarVar(2);
    // With alpha = 0.2, I1 = -300, sqrt(J2D) = 50 and k = 10, f is -60 + 50 - 10 = -20, inside the
    // cone.
    return alpha * sigma.first_invariant() + std::sqrt(sigma.J2D()) - k;
}

stresstensor DruckerPragerYieldSurface::dFods(const EPState *state) const {
    const stresstensor sigma = state->getStress();
    const double alpha = state->getScalarVar(1);
    const double j2d = sigma.J2D();
    // The square root has no finite slope at J2D = 0, so the deviatoric term is dropped there
    // instead of dividing by zero.
    if (j2d > 0.0)
        return combine(alpha, delta(), 1.0 / (2.0 * std::sqrt(j2d)), sigma.deviator());
    return scaled(alpha, delta());
}

double DruckerPragerYieldSurface::dFodScalar1(const EPState *state) const {
    return state->getStress().first_invariant();
}

double DruckerPragerYieldSurface::dFodScalar2(const EPState *) const {
    return -1.0;
}

void DruckerPragerYieldSurface::print() const {
    *consoleStream << "Drucker-Prager Yield Surface Parameters: "
                   << "\n";
}

int DruckerPragerYieldSurface::getClassTag() const {
    return classTags::templateYieldSurface::DruckerPrager;
}
