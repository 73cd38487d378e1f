#ifndef TARVELIN_ANALYSIS_TRANSIENTINTEGRATOR_H
#define TARVELIN_ANALYSIS_TRANSIENTINTEGRATOR_H

// Base of the time-stepping integrators: the tangent also carries the nodal
// mass and damping terms of the DOF_Groups, and the residual includes inertia.
// The concrete integrators give the element and node tangents their weights.

#include "analysis/IncrementalIntegrator.h"

class TransientIntegrator : public IncrementalIntegrator {
public:
    explicit TransientIntegrator(int classTag);
    ~TransientIntegrator() override;

    int formTangent(int statusFlag = 0) override;
    int formEleResidual(FE_Element *theElement) override;
    int formNodUnbalance(DOF_Group *theGroup) override;
};

#endif
