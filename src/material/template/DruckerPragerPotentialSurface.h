/*
 * Declares a potential surface whose single parameter is held in the object and can be read and
 * replaced through an array of one value.
 */
#ifndef TARVELIN_MATERIAL_TEMPLATE_DRUCKERPRAGERPOTENTIALSURFACE_H
#define TARVELIN_MATERIAL_TEMPLATE_DRUCKERPRAGERPOTENTIALSURFACE_H

// The Drucker-Prager potential Q = alfa2 I1 + sqrt(J2D): its dilatancy
// coefficient alfa2 is the surface's own constant.

#include "material/template/TemplatePotentialSurface.h"

class DruckerPragerPotentialSurface : public TemplatePotentialSurface {
public:
    explicit DruckerPragerPotentialSurface(double alfa2);

    TemplatePotentialSurface *getCopy() const override;
    stresstensor dQods(const EPState *state) const override;
    VKtensor d2Qods2(const EPState *state) const override;
    void print() const override;

    // Zero because alfa2 lives in the surface, so dQods and d2Qods2 take the stress alone from the
    // state.
    int scalarVariablesNeeded() const override { return 0; }
    int tensorVariablesNeeded() const override { return 0; }
    int getClassTag() const override;
    int numParameters() const override { return 1; }
    // values must have room for numParameters() entries, here one.
    void getParameters(double *values) const override;
    void setParameters(const double *values) override;

    double getalfa2() const { return alfa2; }

private:
    double alfa2;
};

#endif
