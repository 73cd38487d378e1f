#include "analysis/PlainHandler.h"

#include <unordered_map>
#include <vector>

#include "analysis/AnalysisModel.h"
#include "analysis/DOF_Group.h"
#include "analysis/HandlerSupport.h"
#include "core/ClassTags.h"
#include "core/ID.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "domain/Domain.h"
#include "domain/MP_Constraint.h"
#include "domain/Node.h"
#include "domain/SP_Constraint.h"

namespace {

const char *const head = "WARNING PlainHandler::handle() - ";

// Marks one dof of a group when it is still a free dof to be numbered.
// A dof number outside the node is refused by setID with its own warning.
enum class Mark { done, taken, outside };

Mark markDOF(DOF_Group &group, int dof, int marker) {
    const ID &id = group.getID();
    if (dof < 0 || dof >= id.Size()) {
        group.setID(dof, marker);
        return Mark::outside;
    }
    if (id(dof) != -2)
        return Mark::taken;
    group.setID(dof, marker);
    return Mark::done;
}

// The constraints of one node, in the Domain's order, SPs (the Domain's,
// then the patterns') apart from MPs.
struct NodeConstraints {
    std::vector<SP_Constraint *> sps;
    std::vector<MP_Constraint *> mps;
};

// Marks a node's group: -1 at the dof of each SP, -4 at the constrained dofs
// of each identity MP. Returns how many dofs it took from the equations.
int markConstraints(int nodeTag, DOF_Group &group, const NodeConstraints &constraints) {
    int marked = 0;
    for (SP_Constraint *spPtr : constraints.sps) {
        if (!spPtr->isHomogeneous()) {
            *consoleStream << head << " non-homogeneos constraint"
                           << " for node " << spPtr->getNodeTag() << " homo assumed\n";
        }
        int dof = spPtr->getDOF_Number();
        Mark result = markDOF(group, dof, -1);
        if (result == Mark::done) {
            marked++;
        } else if (result == Mark::taken) {
            *consoleStream << head << " multiple single pointconstraints at DOF " << dof
                           << " for node " << spPtr->getNodeTag() << "\n";
        }
    }

    for (MP_Constraint *mpPtr : constraints.mps) {
        if (mpPtr->isTimeVarying()) {
            *consoleStream << head << " time-varying constraint"
                           << " for node " << nodeTag << " non-varyng assumed\n";
        }
        const Matrix &C = mpPtr->getConstraint();
        if (C.noRows() != C.noCols()) {
            *consoleStream << head << " constraint matrix not diagonal, ignoring constraint"
                           << " for node " << nodeTag << "\n";
            continue;
        }
        if (!tiesByIdentity(*mpPtr)) {
            *consoleStream << head << " constraint matrix not identity, ignoring constraint"
                           << " for node " << nodeTag << "\n";
            continue;
        }
        const ID &constrainedDOF = mpPtr->getConstrainedDOF();
        for (int k = 0; k < constrainedDOF.Size(); k++) {
            int dof = constrainedDOF(k);
            Mark result = markDOF(group, dof, -4);
            if (result == Mark::done) {
                marked++;
            } else if (result == Mark::taken) {
                *consoleStream << head << " constraint at dof " << dof
                               << " already specified for constrained node"
                               << " in MP_Constraint at node " << nodeTag << "\n";
            }
        }
    }
    return marked;
}

} // namespace

PlainHandler::PlainHandler()
    : ConstraintHandler(classTags::handler::PlainHandler), objects("PlainHandler") {}

PlainHandler::~PlainHandler() {
    objects.clearAll(getDomainPtr());
}

int PlainHandler::sendSelf(int, ObjectChannel &) {
    return 0;
}

int PlainHandler::recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) {
    return 0;
}

void PlainHandler::clearAll() {
    objects.clearAll(getDomainPtr());
}

int PlainHandler::handle(const ID *nodesLast) {
    if (!linksSet("PlainHandler"))
        return -1;
    Domain *theDomain = getDomainPtr();
    AnalysisModel *theModel = getAnalysisModelPtr();

    // A constraint on a node that is not there is left out with a warning.
    EnforcedConstraints enforced;
    if (!gatherEnforcedConstraints(*theDomain, "PlainHandler", enforced))
        return -5;
    int result = objects.makeArrays(theDomain->getNumElements(), theDomain->getNumNodes());
    if (result < 0)
        return result;

    // Each node takes the constraints that name it. Gathering them by node
    // once keeps the handling linear in the model size.
    std::unordered_map<int, NodeConstraints> constraintsOfNode;
    for (SP_Constraint *spPtr : enforced.sps)
        constraintsOfNode[spPtr->getNodeTag()].sps.push_back(spPtr);
    for (MP_Constraint *mpPtr : enforced.mps)
        constraintsOfNode[mpPtr->getNodeConstrained()].mps.push_back(mpPtr);

    int countDOF = objects.addNodeGroups(*theDomain, *theModel, [&](Node &node, DOF_Group &group) {
        auto constraints = constraintsOfNode.find(node.getTag());
        if (constraints == constraintsOfNode.end())
            return 0;
        return markConstraints(node.getTag(), group, constraints->second);
    });
    if (countDOF < 0)
        return countDOF;
    theModel->setNumEqn(countDOF);

    int count = markNodesNumberedLast(*theDomain, nodesLast, "WARNING PlainHandler::handle() ");

    result = objects.addElements(*theDomain, *theModel);
    if (result < 0)
        return result;
    return count;
}
