#ifndef TARVELIN_MATERIAL_TEMPLATE_TEMPLATEPOTENTIALSURFACE_H
#define TARVELIN_MATERIAL_TEMPLATE_TEMPLATEPOTENTIALSURFACE_H

// The plastic potential of a template elasto-plastic material: the
// direction of plastic flow dQ/dsigma, from which the stress integration
// takes the plastic strain increment and the evolution laws their hardening
// functions. Like a yield surface it keeps at most one constant and reads
// the rest from an EPState. A potential other than the yield surface gives
// non-associated flow.

#include "tensor/VKtensor.h"
#include "tensor/stresstensor.h"

class EPState;

class TemplatePotentialSurface {
public:
    virtual ~TemplatePotentialSurface();

    // A new surface of the same class and constant, owned by the caller.
    virtual TemplatePotentialSurface *getCopy() const = 0;
    virtual stresstensor dQods(const EPState *state) const = 0;
    // d2Q/dsigma2, 3 x 3 x 3 x 3.
    virtual VKtensor d2Qods2(const EPState *state) const = 0;
    // Writes the surface's parameters to the console stream.
    virtual void print() const = 0;

    // The hardening variables the surface reads (see TemplateYieldSurface).
    virtual int scalarVariablesNeeded() const = 0;
    virtual int tensorVariablesNeeded() const = 0;

    // The class tag and the constant, for the material's persistence.
    virtual int getClassTag() const = 0;
    virtual int numParameters() const;
    virtual void getParameters(double *values) const;
    virtual void setParameters(const double *values);
};

#endif
