#ifndef TARVELIN_MATERIAL_TEMPLATE_VONMISESPOTENTIALSURFACE_H
#define TARVELIN_MATERIAL_TEMPLATE_VONMISESPOTENTIALSURFACE_H

// The von Mises potential Q = 3/2 d:d, d the deviator of the stress less the
// back stress (the state's tensorial variable 1, zero when it has none):
// deviatoric, volume-preserving flow.

#include "material/template/TemplatePotentialSurface.h"

class VonMisesPotentialSurface : public TemplatePotentialSurface {
public:
    VonMisesPotentialSurface() = default;

    TemplatePotentialSurface *getCopy() const override;
    stresstensor dQods(const EPState *state) const override;
    VKtensor d2Qods2(const EPState *state) const override;
    void print() const override;

    int scalarVariablesNeeded() const override { return 0; }
    int tensorVariablesNeeded() const override { return 0; }
    int getClassTag() const override;
};

#endif
