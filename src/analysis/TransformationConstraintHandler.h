#ifndef TARVELIN_ANALYSIS_TRANSFORMATIONCONSTRAINTHANDLER_H
#define TARVELIN_ANALYSIS_TRANSFORMATIONCONSTRAINTHANDLER_H

// The constraint handler of the transformation method: constrained dofs are
// removed from the system of equations. A node that is the constrained node
// of an MP constraint, or carries SP constraints, gets a
// TransformationDOF_Group, and every element touching such a node a
// TransformationFE; SP values are written straight into the nodes. Any MP
// constraint matrix is accepted, and non-homogeneous SPs are imposed as given.
//
// The handler owns the groups and elements it creates.

#include "analysis/ConstraintHandler.h"
#include "analysis/HandlerObjects.h"

class TransformationConstraintHandler : public ConstraintHandler {
public:
    TransformationConstraintHandler();
    ~TransformationConstraintHandler() override;

    TransformationConstraintHandler(const TransformationConstraintHandler &) = delete;
    TransformationConstraintHandler &operator=(const TransformationConstraintHandler &) = delete;

    int handle(const ID *nodesNumberedLast = nullptr) override;
    void clearAll() override;

    int sendSelf(int commitTag, ObjectChannel &theChannel) override;
    int recvSelf(int commitTag, ObjectChannel &theChannel, FEM_ObjectBroker &theBroker) override;

    // Called by the TransformationFEs before the first element of a sweep:
    // the retained equation numbers once the numbering is done, and the SP
    // values before tangents and residuals are formed.
    void doneNumberingDOF();
    int enforceSPs();

    // Every setID, getTangent and getResidual of this handler's
    // TransformationFEs passes here: the first of each sweep over them runs
    // doneNumberingDOF (numbering) or enforceSPs. The count is the
    // handler's own, so that the elements of another handler alive at the
    // same time (an eigen analysis beside a transient one) cannot shift it.
    void countCall(bool numbering);

private:
    // The counts that go with the groups and elements when they are deleted.
    void resetCounts();

    HandlerObjects objects;
    int numConstrainedNodes;
    int numTransformationFEs;
    int callCount;
};

#endif
