/*
 * Evaluates the von Mises yield function and its derivatives; f and both tensor derivatives start
 * from the same relative deviator.
 */
#include "material/template/VonMisesYieldSurface.h"

#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "material/template/EPState.h"
#include "material/template/TemplateTensors.h"

using namespace template_tensors;

namespace {

// The deviator of the stress less the back stress (none when the state has
// no tensorial variable).
stresstensor relativeDeviator(const EPState *state) {
    const stresstensor sigma = state->getStress();
    if (state->getNTensorVar() < 1)
        return sigma.deviator();
    // Taking the deviator after the subtraction also drops any volumetric part of the back stress.
    return stresstensor(combine(1.0, sigma, -1.0, state->getTensorVar(1))).deviator();
}

} // namespace

TemplateYieldSurface *VonMisesYieldSurface::getCopy() const {
    return new VonMisesYieldSurface();
}

// f has the unit of stress squared: a uniaxial stress of 300 gives d = (200, -100, -100), d:d =
// 60000 and 1.5 d:d = 90000, so k = 300 makes f zero.
double VonMisesYieldSurface::f(const EPState *state) const {
    const stresstensor d = relativeDeviator(state);
    const double k = state->getScalarVar(1);
    return 1.5 * ddot(d, d) - k * k;
}

stresstensor VonMisesYieldSurface::dFods(const EPState *state) const {
    return scaled(3.0, relativeDeviator(state));
}

double VonMisesYieldSurface::dFodScalar1(const EPState *state) const {
    return -2.0 * state->getScalarVar(1);
}

// f sees stress and back stress only through their difference, so this is dFods with the sign
// turned.
stresstensor VonMisesYieldSurface::dFodTensor1(const EPState *state) const {
    return scaled(-3.0, relativeDeviator(state));
}

void VonMisesYieldSurface::print() const {
    *consoleStream << "Von Mises Yield Surface Parameters: "
                   << "\n";
}

int VonMisesYieldSurface::getClassTag() const {
    return classTags::templateYieldSurface::VonMises;
}
