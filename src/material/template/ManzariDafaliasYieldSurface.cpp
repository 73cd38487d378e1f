/*
 * Evaluates a cone around the back-stress ratio and its derivatives. f works from the stress
 * itself, whereas the gradients with respect to stress and back stress read the loading direction
 * stored as tensorial variable 2, which must therefore match the current stress and back stress.
 */
#include "material/template/ManzariDafaliasYieldSurface.h"

#include <cmath>

#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "material/template/EPState.h"
#include "material/template/TemplateTensors.h"

using namespace template_tensors;

namespace {

// The model's four-digit sqrt(2/3).
const double rootTwoThirds = 0.8165;

} // namespace

TemplateYieldSurface *ManzariDafaliasYieldSurface::getCopy() const {
    return new ManzariDafaliasYieldSurface();
}

double ManzariDafaliasYieldSurface::f(const EPState *state) const {
    const stresstensor sigma = state->getStress();
    const double p = sigma.p_mean();
    const double m = state->getScalarVar(1);
    const VKtensor r = combine(1.0, sigma.deviator(), -p, state->getTensorVar(1));
    // The cone's radius grows with pressure: m = 0.05 and p = 100 give 4.08, and f is negative
    // while the deviator stays closer than that to p times alpha.
    return std::sqrt(ddot(r, r)) - rootTwoThirds * m * p;
}

stresstensor ManzariDafaliasYieldSurface::dFods(const EPState *state) const {
    // With p = -I1/3 (compression positive), dp/dsigma = -delta/3, so both
    // the back-stress term and the cone term add to the axial part.
    const double m = state->getScalarVar(1);
    const stresstensor alpha = state->getTensorVar(1);
    const stresstensor n = state->getTensorVar(2);
    return combine(1.0, n, (ddot(alpha, n) + rootTwoThirds * m) / 3.0, delta());
}

double ManzariDafaliasYieldSurface::dFodScalar1(const EPState *state) const {
    return -rootTwoThirds * state->getStress().p_mean();
}

stresstensor ManzariDafaliasYieldSurface::dFodTensor1(const EPState *state) const {
    // The derivative of the norm in f is the unit direction n, and the back stress enters there
    // multiplied by -p.
    return scaled(-state->getStress().p_mean(), state->getTensorVar(2));
}

void ManzariDafaliasYieldSurface::print() const {
    *consoleStream << "Manzari-Dafalias Yield Surface Parameters: "
                   << "\n";
}

int ManzariDafaliasYieldSurface::getClassTag() const {
    return classTags::templateYieldSurface::ManzariDafalias;
}
