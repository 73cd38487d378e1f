/*
 * Acts as a one-dof spring between a node's displacement and the value its constraint prescribes.
 * The constructor looks up the node and fixes the tangent; setID later ties the element to an
 * equation, and must run again when equation numbers change. The residual reads the node's trial
 * displacement by dof number, while getTangForce reads a vector by equation number. Node and
 * constraint are only pointed to and must outlive the element.
 */
#include "analysis/PenaltySP_FE.h"

#include <cstdlib>

#include "analysis/DOF_Group.h"
#include "core/ID.h"
#include "core/MessageStream.h"
#include "domain/Domain.h"
#include "domain/Node.h"
#include "domain/SP_Constraint.h"

PenaltySP_FE::PenaltySP_FE(Domain &theDomain, SP_Constraint &sp, double alpha)
    : FE_Element(1, 1), alpha(alpha), theSP(&sp), theNode(nullptr), tang(1, 1), resid(1) {
    theNode = theDomain.getNode(sp.getNodeTag());
    if (theNode == nullptr) {
        *consoleStream << "FATAL PenaltySP_FE::PenaltySP_FE() - no Node: " << sp.getNodeTag()
                       << "in domain\n";
        exit(-1);
    }
    // A node without a group yet is looked up again by setID.
    DOF_Group *group = theNode->getDOF_Group();
    if (group != nullptr)
        myDOF_Groups(0) = group->getTag();
    // Set once, because alpha does not change after construction and getTangent simply returns
    // this matrix.
    tang(0, 0) = alpha;
}

PenaltySP_FE::~PenaltySP_FE() = default;

int PenaltySP_FE::setID() {
    // Until the numbers are found the element has no equation.
    myID(0) = -1;
    DOF_Group *group = theNode->getDOF_Group();
    if (group == nullptr) {
        *consoleStream << "WARNING PenaltySP_FE::setID(void) - no DOF_Group with Node\n";
        return -2;
    }
    myDOF_Groups(0) = group->getTag();
    int dof = theSP->getDOF_Number();
    // Valid dofs run from 0 to getNumDOF() - 1, so dof 2 at a node with 2 dofs is refused with -3
    // and myID stays -1.
    if (dof < 0 || dof >= theNode->getNumDOF()) {
        *consoleStream << "WARNING PenaltySP_FE::setID(void) - unknown DOF " << dof << " at Node\n";
        return -3;
    }
    const ID &groupID = group->getID();
    if (dof >= groupID.Size()) {
        *consoleStream << "WARNING PenaltySP_FE::setID(void) - "
                       << " Nodes DOF_Group too small\n";
        return -4;
    }
    // The group's ID maps a local dof to its equation: with entries (4, 5, 6) and dof 1, the
    // element gets equation 5.
    myID(0) = groupID(dof);
    return 0;
}

const Matrix &PenaltySP_FE::getTangent(Integrator *) {
    return tang;
}

const Vector &PenaltySP_FE::getResidual(Integrator *) {
    int dof = theSP->getDOF_Number();
    const Vector &trial = theNode->getTrialDisp();
    if (dof < 0 || dof >= trial.Size()) {
        *consoleStream << "WARNING PenaltySP_FE::getTangForce() - "
                       << " constrained DOF " << dof << " outside disp\n";
        resid(0) = 0.0;
        return resid;
    }
    // The constraint's value is read at each call, so a changed value takes effect without a new
    // tangent. With alpha 1000, value 0.01 and displacement 0.008 the force is 2, and it vanishes
    // when the two agree.
    resid(0) = alpha * (theSP->getValue() - trial(dof));
    return resid;
}

const Vector &PenaltySP_FE::getTangForce(const Vector &disp, double) {
    int loc = myID(0);
    if (loc < 0 || loc >= disp.Size()) {
        *consoleStream << "WARNING PenaltySP_FE::getTangForce() - "
                       << " constrained DOF " << loc << " outside disp\n";
        resid(0) = alpha * theSP->getValue();
        return resid;
    }
    resid(0) = alpha * theSP->getValue() - alpha * disp(loc);
    return resid;
}
