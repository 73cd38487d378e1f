#ifndef TARVELIN_MATERIAL_TEMPLATE_MDPOTENTIALSURFACE_H
#define TARVELIN_MATERIAL_TEMPLATE_MDPOTENTIALSURFACE_H

// The Manzari-Dafalias potential: flow along the loading direction n (the
// state's tensorial variable 2) with the dilatancy D (its scalar variable
// 2), dQ/dsigma = n + D/3 delta.

#include "material/template/TemplatePotentialSurface.h"

class MDPotentialSurface : public TemplatePotentialSurface {
public:
    MDPotentialSurface() = default;

    TemplatePotentialSurface *getCopy() const override;
    stresstensor dQods(const EPState *state) const override;
    VKtensor d2Qods2(const EPState *state) const override;
    void print() const override;

    int scalarVariablesNeeded() const override { return 2; }
    int tensorVariablesNeeded() const override { return 2; }
    int getClassTag() const override;
};

#endif
