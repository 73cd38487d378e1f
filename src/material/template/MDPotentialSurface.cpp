/*
 * Assembles the plastic flow direction from values already stored in the state, so the evolution
 * law's updateModelState has to refresh them first.
 */
#include "material/template/MDPotentialSurface.h"

#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "material/template/EPState.h"
#include "material/template/TemplateTensors.h"

using namespace template_tensors;

namespace {

const int dims4[4] = {3, 3, 3, 3};

} // namespace

TemplatePotentialSurface *MDPotentialSurface::getCopy() const {
    return new MDPotentialSurface();
}

stresstensor MDPotentialSurface::dQods(const EPState *state) const {
    const double D = state->getScalarVar(2);
    // The spherical term has trace D: D = 0.3 adds 0.1 to each diagonal component.
    return combine(1.0, state->getTensorVar(2), D / 3.0, delta());
}

// A zero fourth-order tensor: the flow direction is treated as constant under a stress change.
VKtensor MDPotentialSurface::d2Qods2(const EPState *) const {
    return VKtensor(4, dims4, 0.0);
}

void MDPotentialSurface::print() const {
    *consoleStream << "Manzari-Dafalias Potential Surface Parameters: "
                   << "\n";
}

int MDPotentialSurface::getClassTag() const {
    return classTags::templatePotentialSurface::ManzariDafalias;
}
