/*
 * Builds the groups and elements of a model whose constrained dofs are eliminated, then keeps
 * prescribed values current during the analysis. handle sorts the constraints by node, makes a DOF
 * group per node and an FE per element, and uses the transformation kinds just where a constraint
 * applies. Later the transformation elements call countCall, which runs doneNumberingDOF or
 * enforceSPs over the constrained groups once per sweep. The domain and model links must be set
 * before handle, and the counts kept here must match the arrays in objects.
 */
#include "analysis/TransformationConstraintHandler.h"

#include <new>
#include <unordered_map>
#include <vector>

#include "analysis/AnalysisModel.h"
#include "analysis/DOF_Group.h"
#include "analysis/FE_Element.h"
#include "analysis/HandlerSupport.h"
#include "analysis/TransformationDOF_Group.h"
#include "analysis/TransformationFE.h"
#include "core/ClassTags.h"
#include "core/ID.h"
#include "domain/Domain.h"
#include "domain/Element.h"
#include "domain/ElementIter.h"
#include "domain/MP_Constraint.h"
#include "domain/Node.h"
#include "domain/NodeIter.h"
#include "domain/SP_Constraint.h"

TransformationConstraintHandler::TransformationConstraintHandler()
    : ConstraintHandler(classTags::handler::TransformationConstraintHandler),
      objects("TransformationConstraintHandler"), numConstrainedNodes(0), numTransformationFEs(0),
      callCount(0) {}

TransformationConstraintHandler::~TransformationConstraintHandler() {
    clearAll();
}

// Nothing needs to be transferred, as handle builds the state from the Domain.
int TransformationConstraintHandler::sendSelf(int, ObjectChannel &) {
    return 0;
}

int TransformationConstraintHandler::recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) {
    return 0;
}

// Must go with each release of the objects: doneNumberingDOF and enforceSPs index and cast slots
// by these counts, and stale ones would lead them to deleted groups.
void TransformationConstraintHandler::resetCounts() {
    numConstrainedNodes = 0;
    numTransformationFEs = 0;
    callCount = 0;
}

void TransformationConstraintHandler::clearAll() {
    objects.clearAll(getDomainPtr());
    resetCounts();
}

int TransformationConstraintHandler::handle(const ID *nodesLast) {
    if (!linksSet("TransformationConstraintHandler"))
        return -1;
    Domain *theDomain = getDomainPtr();
    AnalysisModel *theModel = getAnalysisModelPtr();

    // Whatever an earlier handle left goes, and its counts with it.
    resetCounts();
    // A constraint on a node that is not there is left out with a warning.
    EnforcedConstraints enforced;
    if (!gatherEnforcedConstraints(*theDomain, "TransformationConstraintHandler", enforced))
        return -5;
    int result = objects.makeArrays(theDomain->getNumElements(), theDomain->getNumNodes());
    if (result < 0)
        return result;
    FE_Element **theFEs = objects.theFEs;
    DOF_Group **theDOFs = objects.theDOFs;
    int numFE = objects.numFE;
    int numDOF = objects.numDOF;

    // The constraints by node, each list in the Domain's order: the first MP
    // of a constrained node is the one used, SPs come as getAllSPs gives them.
    std::unordered_map<int, MP_Constraint *> mpOfNode;
    for (MP_Constraint *mp : enforced.mps)
        mpOfNode.emplace(mp->getNodeConstrained(), mp);
    std::unordered_map<int, std::vector<SP_Constraint *>> spsOfNode;
    for (SP_Constraint *sp : enforced.sps)
        spsOfNode[sp->getNodeTag()].push_back(sp);

    int countDOF = 0;
    // The group array fills from both ends: ordinary groups from slot 0 up, transformation groups
    // from the last slot down. With 5 nodes of which 2 are constrained, those two take slots 4 and
    // 3, so later loops reach them without a type test.
    int front = 0;
    int k = 0;
    NodeIter &theNodes = theDomain->getNodes();
    Node *nodePtr;
    while ((nodePtr = theNodes()) != nullptr && k < numDOF) {
        int nodeTag = nodePtr->getTag();
        auto mp = mpOfNode.find(nodeTag);
        auto sps = spsOfNode.find(nodeTag);
        DOF_Group *group = nullptr;
        if (mp != mpOfNode.end() || sps != spsOfNode.end()) {
            TransformationDOF_Group *tGroup =
                mp != mpOfNode.end() ? new (std::nothrow)
                                           TransformationDOF_Group(k, nodePtr, mp->second)
                                     : new (std::nothrow) TransformationDOF_Group(k, nodePtr);
            if (tGroup == nullptr) {
                objects.outOfMemory("DOF_Group", k);
                return -4;
            }
            // addSP_Constraint can refuse a constraint, so the accepted ones are counted, not the
            // length of the list.
            int numSPsAdded = 0;
            if (sps != spsOfNode.end())
                for (SP_Constraint *sp : sps->second)
                    if (tGroup->addSP_Constraint(*sp) == 0)
                        numSPsAdded++;
            if (mp == mpOfNode.end())
                countDOF += nodePtr->getNumDOF() - numSPsAdded;
            theDOFs[numDOF - numConstrainedNodes - 1] = tGroup;
            numConstrainedNodes++;
            group = tGroup;
        } else {
            group = new (std::nothrow) DOF_Group(k, nodePtr);
            if (group == nullptr) {
                objects.outOfMemory("DOF_Group", k);
                return -4;
            }
            theDOFs[front++] = group;
            countDOF += nodePtr->getNumDOF();
        }
        k++;
        // This link lets doneID of another group find the retained node's group and copy its
        // equation numbers.
        nodePtr->setDOF_Group(group);
        theModel->addDOF_Group(group);
    }

    int fe = 0;
    ElementIter &theElements = theDomain->getElements();
    Element *elePtr;
    while ((elePtr = theElements()) != nullptr && fe < numFE) {
        if (!objects.canHandle(*theDomain, *elePtr))
            return -5;
        // Only constrained nodes are looked up. An element that meets just the retained side of an
        // MP constraint keeps its ordinary dofs and stays a plain FE_Element.
        bool touchesConstraint = false;
        const ID &nodes = elePtr->getNodeTags();
        for (int i = 0; i < nodes.Size() && !touchesConstraint; i++)
            touchesConstraint = mpOfNode.count(nodes(i)) > 0 || spsOfNode.count(nodes(i)) > 0;

        FE_Element *fePtr = nullptr;
        if (touchesConstraint) {
            fePtr = new (std::nothrow) TransformationFE(elePtr, *this);
            if (fePtr == nullptr) {
                objects.outOfMemory("TransformationFE", elePtr->getTag());
                return -6;
            }
            numTransformationFEs++;
        } else {
            fePtr = new (std::nothrow) FE_Element(elePtr);
            if (fePtr == nullptr) {
                objects.outOfMemory("FE_Element", elePtr->getTag());
                return -5;
            }
        }
        theFEs[fe++] = fePtr;
        theModel->addFE_Element(fePtr);
    }

    theModel->setNumEqn(countDOF);

    return markNodesNumberedLast(*theDomain, nodesLast,
                                 "WARNING TransformationConstraintHandler::handle() ");
}

// With 3 transformation elements, calls 1, 4 and 7 find the count at 0 and do the work. A sweep
// must therefore visit each of them once; one broken off early would move the trigger into the
// middle of the next.
void TransformationConstraintHandler::countCall(bool numbering) {
    if (callCount == 0) {
        if (numbering)
            doneNumberingDOF();
        else
            enforceSPs();
    }
    callCount++;
    if (callCount >= numTransformationFEs)
        callCount = 0;
}

// The cast holds because handle puts nothing but transformation groups in the last
// numConstrainedNodes slots. The numbering must be complete, since doneID copies numbers out of
// the retained groups.
void TransformationConstraintHandler::doneNumberingDOF() {
    for (int i = 1; i <= numConstrainedNodes; i++)
        static_cast<TransformationDOF_Group *>(objects.theDOFs[objects.numDOF - i])->doneID();
}

// The prescribed values go into the nodes before updateDomain, so that the update works from them.
int TransformationConstraintHandler::enforceSPs() {
    for (int i = 1; i <= numConstrainedNodes; i++)
        static_cast<TransformationDOF_Group *>(objects.theDOFs[objects.numDOF - i])->enforceSPs();
    if (AnalysisModel *theModel = getAnalysisModelPtr())
        theModel->updateDomain();
    return 0;
}
