#ifndef TARVELIN_ANALYSIS_PENALTYCONSTRAINTHANDLER_H
#define TARVELIN_ANALYSIS_PENALTYCONSTRAINTHANDLER_H

// The constraint handler that keeps every node dof in the system and adds,
// for every SP and MP constraint, an element whose stiffness alpha x
// (constraint)^2 pulls the dofs towards the constraint. The constraints hold
// only approximately, the closer the larger alpha is against the model's
// stiffness; the system stays symmetric and, with supports, positive definite.

#include "analysis/ConstraintHandler.h"
#include "analysis/HandlerObjects.h"

class PenaltyConstraintHandler : public ConstraintHandler {
public:
    PenaltyConstraintHandler(double alphaSP, double alphaMP);
    ~PenaltyConstraintHandler() override;

    PenaltyConstraintHandler(const PenaltyConstraintHandler &) = delete;
    PenaltyConstraintHandler &operator=(const PenaltyConstraintHandler &) = delete;

    // The number of dofs marked to be numbered last; -1 no links, -2 the FE
    // array, -3 the DOF array, -4 a node's group, -5 an element, a
    // constraint element, or an MP constraint whose matrix does not fit its
    // dof lists.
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
