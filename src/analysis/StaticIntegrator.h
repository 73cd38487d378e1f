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
    // The increment of the next step of the integrators whose step adapts to
    // the iterations (load control, displacement control, the minimum
    // unbalanced displacement norm): the last increment scaled by
    // specNumIncr / numIncrLastStep, then kept within [minimum, maximum],
    // the minimum tested first; -inf and inf are no bounds. A zero increment
    // stays zero. A last step without any update gives an infinite ratio:
    // the increment goes to its bound, or, on a side without one, stays as
    // it was, as it does where the scaling would overflow.
    static double adaptedIncrement(double increment, double specNumIncr, double numIncrLastStep,
                                   double minimum, double maximum);

    // The stiffness alone, the initial one on request.
    bool getTangentWeights(TangentWeights &weights) const override;
};

#endif
