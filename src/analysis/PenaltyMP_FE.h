#ifndef TARVELIN_ANALYSIS_PENALTYMP_FE_H
#define TARVELIN_ANALYSIS_PENALTYMP_FE_H

// A multi-point constraint u_c = C u_r enforced by a penalty: an element on
// the constrained and the retained dofs with stiffness alpha Cbar^T Cbar,
// Cbar = [-I C], which pulls the dofs towards the constraint, and the force
// -alpha Cbar^T Cbar u of that stiffness at the trial state. The constraint
// matrix must have a row per constrained and a column per retained dof; one
// of another shape gets a zero tangent and a message.

#include "analysis/FE_Element.h"
#include "core/Matrix.h"
#include "core/Vector.h"

class Domain;
class MP_Constraint;
class Node;

class PenaltyMP_FE : public FE_Element {
public:
    // Ends the process when a node is missing.
    PenaltyMP_FE(Domain &theDomain, MP_Constraint &theMP, double alpha);
    ~PenaltyMP_FE() override;

    PenaltyMP_FE(const PenaltyMP_FE &) = delete;
    PenaltyMP_FE &operator=(const PenaltyMP_FE &) = delete;

    // 0; -1 a node missing, -2 its group missing, -3 a dof outside a node,
    // -4 a dof outside a group (the last problem met is returned).
    int setID() override;
    const Matrix &getTangent(Integrator *theIntegrator) override;
    const Vector &getResidual(Integrator *theIntegrator) override;
    const Vector &getTangForce(const Vector &disp, double fact = 1.0) override;

    // True when the constraint matrix is sized by the dof lists.
    static bool fits(MP_Constraint &theMP);

private:
    void formTangent();

    MP_Constraint *theMP;
    Node *theConstrainedNode;
    Node *theRetainedNode;
    Matrix tang;
    Vector resid;
    Vector localDisp;
    // Kept only for a time-varying constraint, whose tangent is formed anew
    // at every request.
    Matrix *Cbar;
    double alpha;
};

#endif
