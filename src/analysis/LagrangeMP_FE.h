#ifndef TARVELIN_ANALYSIS_LAGRANGEMP_FE_H
#define TARVELIN_ANALYSIS_LAGRANGEMP_FE_H

// A multi-point constraint u_c = C u_r enforced by Lagrange multipliers: an
// element on the constrained dofs, the retained dofs and the multipliers whose
// multiplier rows ask alpha (C u_r - u_c) = 0 and whose displacement rows take
// the multipliers' forces, in the tangent and in the residual (so that the
// unbalance vanishes at equilibrium). One multiplier per constrained dof, so C must be
// square (as many constrained as retained dofs); a matrix of any other shape
// gets a zero tangent and a message.

#include "analysis/FE_Element.h"
#include "core/Matrix.h"
#include "core/Vector.h"

class DOF_Group;
class Domain;
class LagrangeDOF_Group;
class MP_Constraint;
class Node;

class LagrangeMP_FE : public FE_Element {
public:
    // Ends the process when a node is missing or has no group.
    LagrangeMP_FE(Domain &theDomain, MP_Constraint &theMP, DOF_Group &theMultipliers,
                  double alpha = 1.0);
    ~LagrangeMP_FE() override;

    // 0; -1 a node missing, -2 its group missing, -3 a dof outside a node,
    // -4 a dof outside a group (the last problem met is returned).
    int setID() override;
    const Matrix &getTangent(Integrator *theIntegrator) override;
    const Vector &getResidual(Integrator *theIntegrator) override;
    const Vector &getTangForce(const Vector &disp, double fact = 1.0) override;

    // True when the constraint matrix is square and sized by the dof lists.
    static bool fits(MP_Constraint &theMP);

private:
    void formTangent();

    double alpha;
    MP_Constraint *theMP;
    Node *theConstrainedNode;
    Node *theRetainedNode;
    DOF_Group *theMultipliers;
    // The same group when it keeps its multipliers' values (the handler's
    // groups do); with any other group the multipliers are taken as 0.
    const LagrangeDOF_Group *theValues;
    Matrix tang;
    Vector resid;
};

#endif
