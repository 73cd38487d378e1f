#ifndef TARVELIN_MATERIAL_TEMPLATE_SCALAREVOLUTIONLAW_H
#define TARVELIN_MATERIAL_TEMPLATE_SCALAREVOLUTIONLAW_H

// How a scalar hardening variable of a template material changes with
// plastic flow: in a plastic step the variable grows by dlambda times the
// law's hardening function h_s, which the stress integration also uses in
// the hardening modulus. Law i of a material drives the state's scalar
// variable i. A law holds only constants.

class EPState;
class TemplatePotentialSurface;

class ScalarEvolutionLaw {
public:
    virtual ~ScalarEvolutionLaw();

    // A new law of the same class and constants, owned by the caller.
    virtual ScalarEvolutionLaw *getCopy() const = 0;
    // Writes the law's parameters to the console stream.
    virtual void print() const = 0;
    virtual double h_s(const EPState *state, const TemplatePotentialSurface *potential) const = 0;

    // The class tag and the constants, for the material's persistence.
    virtual int getClassTag() const = 0;
    virtual int numParameters() const = 0;
    virtual void getParameters(double *values) const = 0;
    virtual void setParameters(const double *values) = 0;
};

#endif
