#ifndef TARVELIN_ANALYSIS_PENALTYSP_FE_H
#define TARVELIN_ANALYSIS_PENALTYSP_FE_H

// A single-point constraint enforced by a penalty: a stiff spring of
// stiffness alpha on the constrained dof that pulls it towards the
// constraint's value, with residual alpha (value - u).

#include "analysis/FE_Element.h"
#include "core/Matrix.h"
#include "core/Vector.h"

class Domain;
class Node;
class SP_Constraint;

class PenaltySP_FE : public FE_Element {
public:
    // Ends the process when the constrained node is missing.
    PenaltySP_FE(Domain &theDomain, SP_Constraint &theSP, double alpha);
    ~PenaltySP_FE() override;

    // 0; -2 the node has no group, -3 a dof outside the node, -4 a dof
    // outside its group.
    int setID() override;
    const Matrix &getTangent(Integrator *theIntegrator) override;
    const Vector &getResidual(Integrator *theIntegrator) override;
    const Vector &getTangForce(const Vector &disp, double fact = 1.0) override;

private:
    double alpha;
    SP_Constraint *theSP;
    Node *theNode;
    Matrix tang;
    Vector resid;
};

#endif
