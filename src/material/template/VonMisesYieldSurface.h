#ifndef TARVELIN_MATERIAL_TEMPLATE_VONMISESYIELDSURFACE_H
#define TARVELIN_MATERIAL_TEMPLATE_VONMISESYIELDSURFACE_H

// The von Mises cylinder f = 3/2 d:d - k^2, d the deviator of the stress
// less the back stress: the radius k is the state's scalar variable 1 and
// the back stress its tensorial variable 1 (zero when the state has none).
// Under uniaxial stress it yields at |sigma| = k.

#include "material/template/TemplateYieldSurface.h"

class VonMisesYieldSurface : public TemplateYieldSurface {
public:
    VonMisesYieldSurface() = default;

    TemplateYieldSurface *getCopy() const override;
    double f(const EPState *state) const override;
    stresstensor dFods(const EPState *state) const override;
    void print() const override;

    double dFodScalar1(const EPState *state) const override;
    stresstensor dFodTensor1(const EPState *state) const override;

    int scalarVariablesNeeded() const override { return 1; }
    int tensorVariablesNeeded() const override { return 0; }
    int getClassTag() const override;
};

#endif
