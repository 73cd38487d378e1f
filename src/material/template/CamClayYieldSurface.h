#ifndef TARVELIN_MATERIAL_TEMPLATE_CAMCLAYYIELDSURFACE_H
#define TARVELIN_MATERIAL_TEMPLATE_CAMCLAYYIELDSURFACE_H

// The modified Cam Clay ellipse f = q^2 - M^2 p (p0 - p), with the slope M
// of the critical state line and the preconsolidation pressure p0 the
// state's scalar variable 1; it passes through the origin and p0 and peaks
// at (p0/2, M p0/2).

#include "material/template/TemplateYieldSurface.h"

class CamClayYieldSurface : public TemplateYieldSurface {
public:
    explicit CamClayYieldSurface(double M);

    TemplateYieldSurface *getCopy() const override;
    double f(const EPState *state) const override;
    stresstensor dFods(const EPState *state) const override;
    void print() const override;

    double dFodScalar1(const EPState *state) const override;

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
