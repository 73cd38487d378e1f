/*
 * Differentiates the von Mises potential once and twice in stress, reading the stress and any back
 * stress from the state passed in.
 */
#include "material/template/VonMisesPotentialSurface.h"

#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "material/template/EPState.h"
#include "material/template/TemplateTensors.h"

using namespace template_tensors;

TemplatePotentialSurface *VonMisesPotentialSurface::getCopy() const {
    return new VonMisesPotentialSurface();
}

// Q is quadratic in the deviator, so its gradient is 3d: a uniaxial stress of 300 without back
// stress gives (600, -300, -300), whose trace is zero.
stresstensor VonMisesPotentialSurface::dQods(const EPState *state) const {
    const stresstensor sigma = state->getStress();
    if (state->getNTensorVar() < 1)
        return scaled(3.0, sigma.deviator());
    const stresstensor relative = combine(1.0, sigma, -1.0, state->getTensorVar(1));
    return scaled(3.0, relative.deviator());
}

// The gradient is linear in stress, so this is constant and the state is not read.
VKtensor VonMisesPotentialSurface::d2Qods2(const EPState *) const {
    return scaled(3.0, deviatoricProjector());
}

void VonMisesPotentialSurface::print() const {
    *consoleStream << "Von Mises Potential Surface Parameters: "
                   << "\n";
}

int VonMisesPotentialSurface::getClassTag() const {
    return classTags::templatePotentialSurface::VonMises;
}
