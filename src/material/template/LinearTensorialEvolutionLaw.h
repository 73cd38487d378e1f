/*
 * Declares a tensorial hardening law whose direction comes entirely from the potential given to
 * h_t, scaled by one stored coefficient.
 */
#ifndef TARVELIN_MATERIAL_TEMPLATE_LINEARTENSORIALEVOLUTIONLAW_H
#define TARVELIN_MATERIAL_TEMPLATE_LINEARTENSORIALEVOLUTIONLAW_H

// Linear kinematic hardening: the back stress moves with the plastic flow,
// h_t = a dQ/dsigma.

#include "material/template/TensorialEvolutionLaw.h"

class LinearTensorialEvolutionLaw : public TensorialEvolutionLaw {
public:
    explicit LinearTensorialEvolutionLaw(double a);

    TensorialEvolutionLaw *getCopy() const override;
    void print() const override;
    stresstensor h_t(const EPState *state,
                     const TemplatePotentialSurface *potential) const override;

    int getClassTag() const override;
    // Must equal the count of numbers that getParameters writes and setParameters reads.
    int numParameters() const override { return 1; }
    void getParameters(double *values) const override;
    void setParameters(const double *values) override;

    double geta() const { return a; }

private:
    double a;
};

#endif
