#ifndef TARVELIN_ANALYSIS_LAGRANGESP_FE_H
#define TARVELIN_ANALYSIS_LAGRANGESP_FE_H

// A single-point constraint enforced by a Lagrange multiplier: an element on
// the constrained dof and the multiplier whose tangent [[0, alpha], [alpha, 0]]
// couples them and whose multiplier row asks alpha (value - u) = 0. Its
// residual on the dof is the multiplier's force, -alpha lambda, which
// balances the reaction there, so the unbalance vanishes at equilibrium.

#include "analysis/FE_Element.h"
#include "core/Matrix.h"
#include "core/Vector.h"

class DOF_Group;
class Domain;
class LagrangeDOF_Group;
class Node;
class SP_Constraint;

class LagrangeSP_FE : public FE_Element {
public:
    // Ends the process when the constrained node is missing or has no group.
    LagrangeSP_FE(Domain &theDomain, SP_Constraint &theSP, DOF_Group &theMultipliers,
                  double alpha = 1.0);
    ~LagrangeSP_FE() override;

    // 0; -1 the node has no group; -2 the constrained dof is not in it.
    int setID() override;
    const Matrix &getTangent(Integrator *theIntegrator) override;
    const Vector &getResidual(Integrator *theIntegrator) override;
    const Vector &getTangForce(const Vector &disp, double fact = 1.0) override;

private:
    double alpha;
    Matrix tang;
    Vector resid;
    SP_Constraint *theSP;
    Node *theNode;
    DOF_Group *theMultipliers;
    // The same group when it keeps its multipliers' values (the handler's
    // groups do); with any other group the multiplier is taken as 0.
    const LagrangeDOF_Group *theValues;
};

#endif
