#ifndef TARVELIN_ANALYSIS_PLAINHANDLER_H
#define TARVELIN_ANALYSIS_PLAINHANDLER_H

// The constraint handler that marks dofs: an SP constraint makes its dof a
// dof without an equation (non-homogeneous values are taken as zero), an MP
// constraint whose matrix is the identity makes the constrained dofs share the
// equations of the retained ones. Other constraints are refused with a warning.

#include "analysis/ConstraintHandler.h"
#include "analysis/HandlerObjects.h"

class PlainHandler : public ConstraintHandler {
public:
    PlainHandler();
    ~PlainHandler() override;

    PlainHandler(const PlainHandler &) = delete;
    PlainHandler &operator=(const PlainHandler &) = delete;

    int handle(const ID *nodesNumberedLast = nullptr) override;
    void clearAll() override;

    int sendSelf(int commitTag, ObjectChannel &theChannel) override;
    int recvSelf(int commitTag, ObjectChannel &theChannel, FEM_ObjectBroker &theBroker) override;

private:
    HandlerObjects objects;
};

#endif
