/*
 * Gives the plastic flow direction and its stress derivative for the rounded cone by building the
 * shared geometry afresh from the state at each call, so the surface itself stores nothing.
 */
#include "material/template/RoundedMohrCoulombPotentialSurface.h"

#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "material/template/EPState.h"
#include "material/template/RoundedMohrCoulombGeometry.h"

TemplatePotentialSurface *RoundedMohrCoulombPotentialSurface::getCopy() const {
    return new RoundedMohrCoulombPotentialSurface();
}

stresstensor RoundedMohrCoulombPotentialSurface::dQods(const EPState *state) const {
    // Cohesion is passed as zero because it enters only kc, which is constant in stress and absent
    // from both derivatives.
    const RoundedMohrCoulombGeometry c(state->getScalarVar(1), 0.0);
    return c.gradient(state->getStress());
}

VKtensor RoundedMohrCoulombPotentialSurface::d2Qods2(const EPState *state) const {
    const RoundedMohrCoulombGeometry c(state->getScalarVar(1), 0.0);
    return c.hessian(state->getStress());
}

void RoundedMohrCoulombPotentialSurface::print() const {
    *consoleStream << "ROUNDED MC Potential Surface Parameters: "
                   << "\n";
}

int RoundedMohrCoulombPotentialSurface::getClassTag() const {
    return classTags::templatePotentialSurface::RoundedMohrCoulomb;
}
