#ifndef TARVELIN_MATERIAL_TEMPLATE_ROUNDEDMOHRCOULOMBPOTENTIALSURFACE_H
#define TARVELIN_MATERIAL_TEMPLATE_ROUNDEDMOHRCOULOMBPOTENTIALSURFACE_H

// The rounded Mohr-Coulomb potential: the yield surface's g(theta, e) q + a p
// for the friction angle (degrees) in the state's scalar variable 1.

#include "material/template/TemplatePotentialSurface.h"

class RoundedMohrCoulombPotentialSurface : public TemplatePotentialSurface {
public:
    RoundedMohrCoulombPotentialSurface() = default;

    TemplatePotentialSurface *getCopy() const override;
    stresstensor dQods(const EPState *state) const override;
    VKtensor d2Qods2(const EPState *state) const override;
    void print() const override;

    int scalarVariablesNeeded() const override { return 1; }
    int tensorVariablesNeeded() const override { return 0; }
    int getClassTag() const override;
};

#endif
