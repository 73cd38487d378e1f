#ifndef TARVELIN_ANALYSIS_STATICINTEGRATOR_H
#define TARVELIN_ANALYSIS_STATICINTEGRATOR_H

// Base of the load-factor integrators of static analysis: the tangent is the
// elements' stiffness alone and the residual carries no inertia. The Domain's
// time serves as the load factor of every load pattern.

#include "analysis/IncrementalIntegrator.h"

class StaticIntegrator : public IncrementalIntegrator {
public:
    explicit StaticIntegrator(int classTag);
    ~StaticIntegrator() override;

    int formEleTangent(FE_Element *theElement) override;
    int formNodTangent(DOF_Group *theGroup) override;
    int formEleResidual(FE_Element *theElement) override;
    int formNodUnbalance(DOF_Group *theGroup) override;

    using IncrementalIntegrator::newStep;
    // Advances the load factor for the next step.
    virtual int newStep() = 0;

protected:
    // The stiffness alone, the initial one on request.
    bool getTangentWeights(TangentWeights &weights) const override;
};

#endif
