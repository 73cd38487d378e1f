#ifndef TARVELIN_MATERIAL_TEMPLATE_NONLINEARSCALAREVOLUTIONLAW_H
#define TARVELIN_MATERIAL_TEMPLATE_NONLINEARSCALAREVOLUTIONLAW_H

// The Cam Clay hardening of the preconsolidation pressure p0 (the state's
// scalar variable 1) with the volumetric plastic strain:
// h_s = (1 + eo) p0 / (lambda - kappa) p(dQ/dsigma), p() minus a third of
// the trace.

#include "material/template/ScalarEvolutionLaw.h"

class NonlinearScalarEvolutionLaw : public ScalarEvolutionLaw {
public:
    NonlinearScalarEvolutionLaw(double eo, double lambda, double kappa);

    ScalarEvolutionLaw *getCopy() const override;
    void print() const override;
    double h_s(const EPState *state, const TemplatePotentialSurface *potential) const override;

    int getClassTag() const override;
    int numParameters() const override { return 3; }
    void getParameters(double *values) const override;
    void setParameters(const double *values) override;

    double geteo() const { return eo; }
    double getlambda() const { return lambda; }
    double getkappa() const { return kappa; }

private:
    double eo;
    double lambda;
    double kappa;
};

#endif
