#ifndef TARVELIN_MATERIAL_TEMPLATE_MANZARIDAFALIASYIELDSURFACE_H
#define TARVELIN_MATERIAL_TEMPLATE_MANZARIDAFALIASYIELDSURFACE_H

// The small cone of the Manzari-Dafalias sand model:
// f = |s - p alpha| - 0.8165 m p, with the cone size m the state's scalar
// variable 1, the back-stress ratio alpha its tensorial variable 1 and the
// unit loading direction n (kept by the model's evolution law) its
// tensorial variable 2; the derivative uses the stored n.

#include "material/template/TemplateYieldSurface.h"

class ManzariDafaliasYieldSurface : public TemplateYieldSurface {
public:
    ManzariDafaliasYieldSurface() = default;

    TemplateYieldSurface *getCopy() const override;
    double f(const EPState *state) const override;
    stresstensor dFods(const EPState *state) const override;
    void print() const override;

    double dFodScalar1(const EPState *state) const override;
    stresstensor dFodTensor1(const EPState *state) const override;

    int scalarVariablesNeeded() const override { return 1; }
    int tensorVariablesNeeded() const override { return 2; }
    int getClassTag() const override;
};

#endif
