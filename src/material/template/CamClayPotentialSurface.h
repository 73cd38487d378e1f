#ifndef TARVELIN_MATERIAL_TEMPLATE_CAMCLAYPOTENTIALSURFACE_H
#define TARVELIN_MATERIAL_TEMPLATE_CAMCLAYPOTENTIALSURFACE_H

// The modified Cam Clay potential, the ellipse of the yield surface with
// the slope M as the surface's constant and p0 the state's scalar
// variable 1.

#include "material/template/TemplatePotentialSurface.h"

class CamClayPotentialSurface : public TemplatePotentialSurface {
public:
    explicit CamClayPotentialSurface(double M);

    TemplatePotentialSurface *getCopy() const override;
    stresstensor dQods(const EPState *state) const override;
    VKtensor d2Qods2(const EPState *state) const override;
    void print() const override;

    int scalarVariablesNeeded() const override { return 1; }
    int tensorVariablesNeeded() const override { return 0; }
    int getClassTag() const override;
    int numParameters() const override { return 1; }
    void getParameters(double *values) const override;
    void setParameters(const double *values) override;

    double getM() const { return M; }

private:
    double M;
};

#endif
