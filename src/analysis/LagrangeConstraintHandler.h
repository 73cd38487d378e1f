#ifndef TARVELIN_ANALYSIS_LAGRANGECONSTRAINTHANDLER_H
#define TARVELIN_ANALYSIS_LAGRANGECONSTRAINTHANDLER_H

// The constraint handler that keeps every node dof in the system and adds,
// for every SP and MP constraint, a group of Lagrange multipliers and an
// element that couples the constrained dofs to them through a factor alpha.
// The system it makes is indefinite (zeros on the multipliers' diagonal), so
// it needs a general solver. An MP constraint must have a square matrix, one
// multiplier per constrained dof; any other is refused.

#include "analysis/ConstraintHandler.h"
#include "analysis/HandlerObjects.h"

class LagrangeConstraintHandler : public ConstraintHandler {
public:
    LagrangeConstraintHandler(double alphaSP = 1.0, double alphaMP = 1.0);
    ~LagrangeConstraintHandler() override;

    LagrangeConstraintHandler(const LagrangeConstraintHandler &) = delete;
    LagrangeConstraintHandler &operator=(const LagrangeConstraintHandler &) = delete;

    // The number of dofs marked to be numbered last; -1 no links, -2 the FE
    // array, -3 the DOF array, -4 a node's group, -5 an element, a
    // constraint object, or an MP constraint this handler cannot take.
    int handle(const ID *nodesNumberedLast = nullptr) override;
    void clearAll() override;

    int sendSelf(int commitTag, ObjectChannel &theChannel) override;
    int recvSelf(int commitTag, ObjectChannel &theChannel, FEM_ObjectBroker &theBroker) override;

private:
    double alphaSP;
    double alphaMP;
    HandlerObjects objects;
};

#endif
