#ifndef TARVELIN_MATERIAL_TEMPLATE_TENSORIALEVOLUTIONLAW_H
#define TARVELIN_MATERIAL_TEMPLATE_TENSORIALEVOLUTIONLAW_H

// How a tensorial hardening variable of a template material changes with
// plastic flow (the variable grows by dlambda times h_t). The base law
// itself is usable: it gives no hardening. Tensorial law 1 of a material is
// also told of every step (updateModelState), which the sand model's law
// uses to keep its void ratio, loading direction, fabric and dilatancy up
// to date. A law with such state of its own commits and reverts it with the
// material.

#include "tensor/stresstensor.h"

class EPState;
class TemplatePotentialSurface;

class TensorialEvolutionLaw {
public:
    TensorialEvolutionLaw() = default;
    virtual ~TensorialEvolutionLaw();

    // A new law of the same class, constants and state, owned by the caller.
    virtual TensorialEvolutionLaw *getCopy() const;
    // Writes the law's parameters to the console stream.
    virtual void print() const;
    virtual int updateModelState(EPState *state, double st_vol, double dlambda);
    virtual stresstensor h_t(const EPState *state, const TemplatePotentialSurface *potential) const;

    virtual int commitState();
    virtual int revertToLastCommit();
    virtual int revertToStart();

    // The hardening variables the law reads besides its own tensorial one.
    virtual int scalarVariablesNeeded() const;
    virtual int tensorVariablesNeeded() const;

    // The class tag, the constants and the committed state, for the
    // material's persistence.
    virtual int getClassTag() const;
    virtual int numParameters() const;
    virtual void getParameters(double *values) const;
    virtual void setParameters(const double *values);
};

#endif
