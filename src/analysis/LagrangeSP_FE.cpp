/*
 * Ties one dof of a node to a prescribed value through a single multiplier, as a two-row element.
 * The tangent is filled in the constructor and does not change afterwards, while both residual
 * functions read the prescribed value anew on each call. getResidual() measures the gap from the
 * node's trial displacement; getTangForce() measures it from a vector indexed by equation number,
 * so setID() has to run first.
 */
#include "analysis/LagrangeSP_FE.h"

#include <cstdlib>

#include "analysis/DOF_Group.h"
#include "analysis/LagrangeDOF_Group.h"
#include "core/ID.h"
#include "core/MessageStream.h"
#include "domain/Domain.h"
#include "domain/Node.h"
#include "domain/SP_Constraint.h"

LagrangeSP_FE::LagrangeSP_FE(Domain &theDomain, SP_Constraint &sp, DOF_Group &multipliers,
                             double alpha)
    : FE_Element(2, 2), alpha(alpha), tang(2, 2), resid(2), theSP(&sp), theNode(nullptr),
      theMultipliers(&multipliers),
      theValues(dynamic_cast<const LagrangeDOF_Group *>(&multipliers)) {
    theNode = theDomain.getNode(sp.getNodeTag());
    if (theNode == nullptr) {
        *consoleStream << "WARNING LagrangeSP_FE::LagrangeSP_FE()"
                       << "- no asscoiated Node\n";
        exit(-1);
    }
    DOF_Group *nodeGroup = theNode->getDOF_Group();
    if (nodeGroup == nullptr) {
        *consoleStream << "WARNING LagrangeSP_FE::LagrangeSP_FE()"
                       << " - no DOF_Group with Constrained Node\n";
        exit(-1);
    }
    // Index 0 is the node and 1 the multiplier, the order that myID, the tangent and the residual
    // share.
    myDOF_Groups(0) = nodeGroup->getTag();
    myDOF_Groups(1) = multipliers.getTag();

    // Row and column 0 the constrained dof, 1 the multiplier.
    tang(0, 1) = alpha;
    tang(1, 0) = alpha;
}

LagrangeSP_FE::~LagrangeSP_FE() = default;

int LagrangeSP_FE::setID() {
    DOF_Group *nodeGroup = theNode->getDOF_Group();
    if (nodeGroup == nullptr) {
        *consoleStream << "WARNING LagrangeSP_FE::setID(void)"
                       << " - no DOF_Group with Constrained Node\n";
        myID(0) = -1;
        return -1;
    }
    int dof = theSP->getDOF_Number();
    const ID &nodeID = nodeGroup->getID();
    // Set before the dof is checked, so the multiplier keeps its equation even when the
    // constrained dof turns out to be invalid.
    myID(1) = theMultipliers->getID()(0);
    if (dof < 0 || dof >= nodeID.Size()) {
        *consoleStream << "WARNING LagrangeSP_FE::setID(void)"
                       << " - restrained DOF invalid\n";
        // Left without an equation rather than pointing at another one.
        myID(0) = -1;
        return -2;
    }
    myID(0) = nodeID(dof);
    return 0;
}

const Matrix &LagrangeSP_FE::getTangent(Integrator *) {
    return tang;
}

const Vector &LagrangeSP_FE::getResidual(Integrator *) {
    // Force of the multiplier on the dof: alpha = 1 and a multiplier of 3 give -3, and a group
    // that stores no values gives 0.
    resid(0) = theValues != nullptr ? -alpha * theValues->getMultipliers()(0) : 0.0;
    int dof = theSP->getDOF_Number();
    const Vector &trial = theNode->getTrialDisp();
    // An invalid dof has no displacement to compare, so the constraint row is set to 0 while the
    // force already placed in row 0 stays.
    if (dof < 0 || dof >= trial.Size()) {
        *consoleStream << "LagrangeSP_FE::formResidual() -"
                       << " constrained DOF " << dof << " ouside range\n";
        resid(1) = 0.0;
        return resid;
    }
    // Remaining gap: alpha = 1, a prescribed 0.01 and a trial displacement of 0.004 leave 0.006,
    // and the row reaches 0 once the dof has its value.
    resid(1) = alpha * (theSP->getValue() - trial(dof));
    return resid;
}

// Read at the constrained dof, as the penalty element does: the multiplier
// row measures the constraint there.
const Vector &LagrangeSP_FE::getTangForce(const Vector &disp, double) {
    // The multiplier's force is left out here, unlike in getResidual().
    resid(0) = 0.0;
    int loc = myID(0);
    // setID() marks an invalid dof with -1, which ends in this branch; the gap is then taken as if
    // the displacement were 0.
    if (loc < 0 || loc >= disp.Size()) {
        *consoleStream << "WARNING LagrangeSP_FE::getTangForce() - "
                       << " constrained DOF " << loc << " outside disp\n";
        resid(1) = alpha * theSP->getValue();
        return resid;
    }
    resid(1) = alpha * (theSP->getValue() - disp(loc));
    return resid;
}
