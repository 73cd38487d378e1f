/*
 * Helpers for the set-up step of constraint handlers, which run at different moments of it.
 * gatherEnforcedConstraints comes first and sorts out the constraints whose nodes exist;
 * markNodesNumberedLast can only work once the nodes have their DOF_Groups; copyNodeEquations
 * reads the equation numbers those groups hold. sendFactors and recvFactors are a pair that must
 * agree on the layout of one Vector. The functions keep no state between calls and write their
 * warnings to consoleStream. Dofs count from 0 in the code, and the messages about constraints
 * print them from 1.
 */
#include "analysis/HandlerSupport.h"

#include "analysis/DOF_Group.h"
#include "core/ID.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/MP_Constraint.h"
#include "domain/MP_ConstraintIter.h"
#include "domain/Node.h"
#include "domain/SP_Constraint.h"
#include "domain/SP_ConstraintIter.h"
#include "persistence/ObjectChannel.h"

namespace {

// Writes the list as a user numbers it: dofs (0, 2) come out as " dofs 1 3", and a single dof 0 as
// " dof 1".
void writeDOFs(const ID &dofs) {
    *consoleStream << (dofs.Size() == 1 ? " dof" : " dofs");
    for (int i = 0; i < dofs.Size(); i++)
        *consoleStream << " " << dofs(i) + 1;
}

// The dofs of an MP whose two nodes are in the Domain: each constrained dof
// named once, every dof one its node has. False after the message otherwise.
bool multiConstraintFits(Domain &theDomain, MP_Constraint &mp, const char *handlerName) {
    // Both nodes are used below without a null test, so the caller must have found them in the
    // Domain first.
    const ID &constrained = mp.getConstrainedDOF();
    const ID &retained = mp.getRetainedDOFs();
    int constrainedDOF = theDomain.getNode(mp.getNodeConstrained())->getNumDOF();
    int retainedDOF = theDomain.getNode(mp.getNodeRetained())->getNumDOF();
    // One loop walks both lists, the constrained dofs first. With 2 constrained and 3 retained
    // dofs, i = 0 and 1 read the constrained list, and i = 2 to 4 read retained(0) to retained(2),
    // checked against the retained node's own dof count.
    for (int i = 0; i < constrained.Size() + retained.Size(); i++) {
        bool isConstrained = i < constrained.Size();
        int dof = isConstrained ? constrained(i) : retained(i - constrained.Size());
        int numDOF = isConstrained ? constrainedDOF : retainedDOF;
        int node = isConstrained ? mp.getNodeConstrained() : mp.getNodeRetained();
        bool repeated = false;
        // Only constrained dofs are compared with the ones before them; a retained dof may be
        // named more than once. For constrained dofs (0, 0) the second pass finds the repeat and
        // the message names dof 1.
        for (int j = 0; isConstrained && j < i; j++)
            repeated = repeated || constrained(j) == dof;
        if (dof < 0 || dof >= numDOF || repeated) {
            *consoleStream << "WARNING " << handlerName << "::handle() - MP_Constraint "
                           << mp.getTag() << (repeated ? " constrains twice dof " : " names dof ")
                           << dof + 1 << " of node " << node
                           << (repeated ? "\n" : ", which the node does not have\n");
            return false;
        }
    }
    return true;
}

} // namespace

bool gatherEnforcedConstraints(Domain &theDomain, const char *handlerName,
                               EnforcedConstraints &constraints) {
    // The lists are emptied first, so a caller may pass the same object at each set-up without
    // keeping constraints of the last one.
    constraints.sps.clear();
    constraints.mps.clear();
    const char *leftOut = ": the constraint is left out of the analysis\n";

    SP_ConstraintIter &theSPs = theDomain.getAllSPs();
    SP_Constraint *sp;
    while ((sp = theSPs()) != nullptr) {
        if (theDomain.getNode(sp->getNodeTag()) != nullptr) {
            constraints.sps.push_back(sp);
            continue;
        }
        *consoleStream << "WARNING " << handlerName << "::handle() - SP_Constraint "
                       << sp->getTag();
        if (sp->getLoadPatternTag() >= 0)
            *consoleStream << " of load pattern " << sp->getLoadPatternTag();
        *consoleStream << " (dof " << sp->getDOF_Number() + 1 << ") is on node " << sp->getNodeTag()
                       << ", which is not in the Domain" << leftOut;
    }

    MP_ConstraintIter &theMPs = theDomain.getMPs();
    MP_Constraint *mp;
    while ((mp = theMPs()) != nullptr) {
        int constrainedNode = mp->getNodeConstrained();
        int retainedNode = mp->getNodeRetained();
        bool constrainedThere = theDomain.getNode(constrainedNode) != nullptr;
        bool retainedThere = theDomain.getNode(retainedNode) != nullptr;
        // Keeping only MPs with both nodes present is what allows multiConstraintFits to use the
        // nodes unchecked later on.
        if (constrainedThere && retainedThere) {
            constraints.mps.push_back(mp);
            continue;
        }
        *consoleStream << "WARNING " << handlerName << "::handle() - MP_Constraint " << mp->getTag()
                       << " (node " << constrainedNode;
        writeDOFs(mp->getConstrainedDOF());
        *consoleStream << " tied to node " << retainedNode;
        writeDOFs(mp->getRetainedDOFs());
        if (!constrainedThere && !retainedThere)
            *consoleStream << ") names nodes " << constrainedNode << " and " << retainedNode
                           << ", which are not in the Domain" << leftOut;
        else
            *consoleStream << ") names node " << (constrainedThere ? retainedNode : constrainedNode)
                           << ", which is not in the Domain" << leftOut;
    }
    // The dofs are checked once the walk is over, so that every constraint
    // left out is named even when a later one is refused.
    for (MP_Constraint *kept : constraints.mps)
        if (!multiConstraintFits(theDomain, *kept, handlerName))
            return false;
    return true;
}

// The comparison is exact, without a tolerance: a diagonal term of 0.999999 makes the answer
// false. A matrix that is not square fails before any entry is read, so i and j stay within its
// bounds.
bool tiesByIdentity(MP_Constraint &mp) {
    const Matrix &constraint = mp.getConstraint();
    if (constraint.noRows() != constraint.noCols())
        return false;
    for (int i = 0; i < constraint.noRows(); i++)
        for (int j = 0; j < constraint.noCols(); j++)
            if (constraint(i, j) != (i == j ? 1.0 : 0.0))
                return false;
    return true;
}

int markNodesNumberedLast(Domain &theDomain, const ID *nodesLast, const char *handlerPrefix) {
    int count = 0;
    if (nodesLast == nullptr)
        return count;
    for (int j = 0; j < nodesLast->Size(); j++) {
        Node *lastNode = theDomain.getNode((*nodesLast)(j));
        if (lastNode == nullptr)
            continue;
        DOF_Group *dofPtr = lastNode->getDOF_Group();
        if (dofPtr == nullptr)
            continue;
        const ID &id = dofPtr->getID();
        for (int d = 0; d < id.Size(); d++) {
            // Only a dof still at -2 is marked and counted. A node listed twice is therefore
            // counted once: its dofs are at -3 on the second pass and go to the warning instead.
            if (id(d) == -2) {
                dofPtr->setID(d, -3);
                count++;
            } else {
                *consoleStream << handlerPrefix << " - boundary sp constraint in subdomain"
                               << " this should not be - results suspect \n";
            }
        }
    }
    return count;
}

int sendFactors(const char *handlerName, ObjectChannel &theChannel, int dbTag, int commitTag,
                double alphaSP, double alphaMP) {
    // The order, alphaSP in entry 0 and alphaMP in entry 1, is what recvFactors reads back; a
    // change here needs the same change there.
    Vector data(2);
    data(0) = alphaSP;
    data(1) = alphaMP;
    int result = theChannel.sendVector(dbTag, commitTag, data);
    if (result != 0)
        *consoleStream << handlerName << "::sendSelf() - error sending Vector\n";
    return result;
}

int recvFactors(const char *handlerName, ObjectChannel &theChannel, int dbTag, int commitTag,
                double &alphaSP, double &alphaMP) {
    Vector data(2);
    int result = theChannel.recvVector(dbTag, commitTag, data);
    if (result != 0) {
        // A failed receive leaves the factors the handler had.
        *consoleStream << handlerName << "::recvSelf() - error receiving Vector\n";
        return result;
    }
    // The caller's factors are written only after the receive succeeded, so they change together
    // or not at all.
    alphaSP = data(0);
    alphaMP = data(1);
    return result;
}

// The caller must size id to hold at least start + dofs.Size() entries. For example, dofs (0, 2)
// with start 2 and group numbers (5, 6, 7) set id(2) to 5 and id(3) to 7, leaving id(0) and id(1)
// for the constraint's other node.
int copyNodeEquations(ID &id, int start, const ID &dofs, Node *node, const char *prefix,
                      const char *role, DOF_Group *&group) {
    // group is set before any test, so the caller gets null, and not an old pointer, when the node
    // or its group is missing.
    group = node != nullptr ? node->getDOF_Group() : nullptr;
    if (group == nullptr) {
        if (node == nullptr)
            *consoleStream << prefix << "- no asscoiated " << role << " Node\n";
        else
            *consoleStream << prefix << " - no DOF_Group with " << role << " Node\n";
        for (int i = 0; i < dofs.Size(); i++)
            id(start + i) = -1;
        return node == nullptr ? -1 : -2;
    }

    int result = 0;
    const ID &groupID = group->getID();
    for (int i = 0; i < dofs.Size(); i++) {
        int dof = dofs(i);
        // The node's dof count and the size of its group's ID are tested apart, since either can
        // be the smaller. A good entry does not reset result: dofs (9, 0) on a node with 6 dofs
        // and a full group give -1 and the number of dof 0, and return -3.
        if (dof < 0 || dof >= node->getNumDOF()) {
            *consoleStream << prefix << " - unknown DOF " << dof << " at Node\n";
            id(start + i) = -1;
            result = -3;
        } else if (dof >= groupID.Size()) {
            *consoleStream << prefix << " - "
                           << " Nodes DOF_Group too small\n";
            id(start + i) = -1;
            result = -4;
        } else {
            id(start + i) = groupID(dof);
        }
    }
    return result;
}
