#ifndef TARVELIN_MATERIAL_TEMPLATE_TEMPLATEYIELDSURFACE_H
#define TARVELIN_MATERIAL_TEMPLATE_TEMPLATEYIELDSURFACE_H

// The yield surface of a template elasto-plastic material: where elastic
// behaviour ends. A surface keeps only fixed model constants; everything it
// computes is a function of an EPState, that is of the current stress and
// of the state's hardening variables. The stress integration asks it for f,
// df/dsigma and the derivatives of f with respect to each hardening
// variable (zero unless a surface says otherwise).

#include "tensor/stresstensor.h"

class EPState;

class TemplateYieldSurface {
public:
    virtual ~TemplateYieldSurface();

    // A new surface of the same class and constants, owned by the caller.
    virtual TemplateYieldSurface *getCopy() const = 0;
    virtual double f(const EPState *state) const = 0;
    virtual stresstensor dFods(const EPState *state) const = 0;
    // Writes the surface's parameters to the console stream.
    virtual void print() const = 0;

    virtual double dFodScalar1(const EPState *state) const;
    virtual double dFodScalar2(const EPState *state) const;
    virtual double dFodScalar3(const EPState *state) const;
    virtual double dFodScalar4(const EPState *state) const;
    virtual stresstensor dFodTensor1(const EPState *state) const;
    virtual stresstensor dFodTensor2(const EPState *state) const;
    virtual stresstensor dFodTensor3(const EPState *state) const;
    virtual stresstensor dFodTensor4(const EPState *state) const;

    // The hardening variables the surface reads (scalars 1 to n, tensors
    // 1 to m), so that a material whose state lacks them is refused when it
    // is made rather than failing at every step.
    virtual int scalarVariablesNeeded() const = 0;
    virtual int tensorVariablesNeeded() const = 0;

    // The class tag and the constants, for the material's persistence.
    virtual int getClassTag() const = 0;
    virtual int numParameters() const;
    virtual void getParameters(double *values) const;
    virtual void setParameters(const double *values);
};

#endif
