#ifndef TARVELIN_MATERIAL_TEMPLATE_LINEARSCALAREVOLUTIONLAW_H
#define TARVELIN_MATERIAL_TEMPLATE_LINEARSCALAREVOLUTIONLAW_H

// Linear hardening of a scalar variable with the equivalent plastic strain:
// h_s = a sqrt(2/3) |dev dQ/dsigma|, so the variable grows by a times the
// increment of sqrt(2/3 dep:dep) of the deviatoric plastic strain.

#include "material/template/ScalarEvolutionLaw.h"

class LinearScalarEvolutionLaw : public ScalarEvolutionLaw {
public:
    explicit LinearScalarEvolutionLaw(double a);

    ScalarEvolutionLaw *getCopy() const override;
    void print() const override;
    double h_s(const EPState *state, const TemplatePotentialSurface *potential) const override;

    int getClassTag() const override;
    int numParameters() const override { return 1; }
    void getParameters(double *values) const override;
    void setParameters(const double *values) override;

    double geta() const { return a; }

private:
    double a;
};

#endif
