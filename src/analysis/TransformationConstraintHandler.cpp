#include "analysis/TransformationConstraintHandler.h"

#include <new>
#include <unordered_map>
#include <vector>

#include "analysis/AnalysisModel.h"
#include "analysis/DOF_Group.h"
#include "analysis/FE_Element.h"
#include "analysis/TransformationDOF_Group.h"
#include "analysis/TransformationFE.h"
#include "core/ID.h"
#include "core/MessageStream.h"
#include "domain/Domain.h"
#include "domain/Element.h"
#include "domain/ElementIter.h"
#include "domain/MP_Constraint.h"
#include "domain/MP_ConstraintIter.h"
#include "domain/Node.h"
#include "domain/NodeIter.h"
#include "domain/SP_Constraint.h"
#include "domain/SP_ConstraintIter.h"

namespace {
const char *const head = "WARNING TransformationConstraintHandler::handle() - ";
} // namespace

TransformationConstraintHandler::TransformationConstraintHandler()
    : ConstraintHandler(4), theFEs(nullptr), theDOFs(nullptr), numFE(0), numDOF(0),
      numConstrainedNodes(0), numTransformationFEs(0), callCount(0) {}

TransformationConstraintHandler::~TransformationConstraintHandler() {
    clearAll();
}

int TransformationConstraintHandler::sendSelf(int, ObjectChannel &) {
    return 0;
}

int TransformationConstraintHandler::recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) {
    return 0;
}

void TransformationConstraintHandler::deleteObjects() {
    for (int i = 0; i < numFE; i++)
        delete theFEs[i];
    for (int i = 0; i < numDOF; i++) {
        if (theDOFs[i] != nullptr) {
            theDOFs[i]->resetNodePtr();
            delete theDOFs[i];
        }
    }
    delete[] theFEs;
    delete[] theDOFs;
    theFEs = nullptr;
    theDOFs = nullptr;
    numFE = 0;
    numDOF = 0;
    numConstrainedNodes = 0;
    numTransformationFEs = 0;
    callCount = 0;
}

void TransformationConstraintHandler::clearAll() {
    deleteObjects();
    // The groups were told not to touch their nodes (a node removed from the
    // Domain may be gone): the nodes still in the Domain are detached here.
    if (Domain *theDomain = getDomainPtr()) {
        NodeIter &theNodes = theDomain->getNodes();
        Node *nodePtr;
        while ((nodePtr = theNodes()) != nullptr)
            nodePtr->setDOF_Group(nullptr);
    }
}

int TransformationConstraintHandler::handle(const ID *nodesLast) {
    Domain *theDomain = getDomainPtr();
    AnalysisModel *theModel = getAnalysisModelPtr();
    if (theDomain == nullptr || theModel == nullptr || getIntegratorPtr() == nullptr) {
        *consoleStream << head << " setLinks() has not been called\n";
        return -1;
    }
    if (theFEs != nullptr || theDOFs != nullptr)
        deleteObjects();

    numFE = theDomain->getNumElements();
    numDOF = theDomain->getNumNodes();
    if (numFE > 0)
        theFEs = new (std::nothrow) FE_Element *[numFE]();
    if (theFEs == nullptr) {
        *consoleStream << head << "ran out of memory for FE_elements"
                       << " array of size " << numFE << "\n";
        numFE = 0;
        numDOF = 0;
        return -2;
    }
    if (numDOF > 0)
        theDOFs = new (std::nothrow) DOF_Group *[numDOF]();
    if (theDOFs == nullptr) {
        *consoleStream << head << "ran out of memory for DOF_Groups"
                       << " array of size " << numDOF << "\n";
        numDOF = 0;
        return -3;
    }

    // The constraints by node, each list in the Domain's order: the first MP
    // of a constrained node is the one used, SPs come as getAllSPs gives them.
    std::unordered_map<int, MP_Constraint *> mpOfNode;
    {
        MP_ConstraintIter &theMPs = theDomain->getMPs();
        MP_Constraint *mp;
        while ((mp = theMPs()) != nullptr)
            mpOfNode.emplace(mp->getNodeConstrained(), mp);
    }
    std::unordered_map<int, std::vector<SP_Constraint *>> spsOfNode;
    {
        SP_ConstraintIter &theSPs = theDomain->getAllSPs();
        SP_Constraint *sp;
        while ((sp = theSPs()) != nullptr)
            spsOfNode[sp->getNodeTag()].push_back(sp);
    }

    int countDOF = 0;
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
                *consoleStream << "WARNING TransformationConstraintHandler::handle() "
                               << "- ran out of memory"
                               << " creating DOF_Group " << k << "\n";
                return -4;
            }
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
                *consoleStream << "WARNING TransformationConstraintHandler::handle() "
                               << "- ran out of memory"
                               << " creating DOF_Group " << k << "\n";
                return -4;
            }
            theDOFs[front++] = group;
            countDOF += nodePtr->getNumDOF();
        }
        k++;
        nodePtr->setDOF_Group(group);
        theModel->addDOF_Group(group);
    }

    int fe = 0;
    ElementIter &theElements = theDomain->getElements();
    Element *elePtr;
    while ((elePtr = theElements()) != nullptr && fe < numFE) {
        bool touchesConstraint = false;
        const ID &nodes = elePtr->getNodeTags();
        for (int i = 0; i < nodes.Size() && !touchesConstraint; i++)
            touchesConstraint = mpOfNode.count(nodes(i)) > 0 || spsOfNode.count(nodes(i)) > 0;

        FE_Element *fePtr = nullptr;
        if (touchesConstraint) {
            fePtr = new (std::nothrow) TransformationFE(elePtr, *this);
            if (fePtr != nullptr)
                numTransformationFEs++;
            if (fePtr == nullptr) {
                *consoleStream << "WARNING TransformationConstraintHandler::handle()"
                               << " - ran out of memory"
                               << " creating TransformationFE " << elePtr->getTag() << "\n";
                return -6;
            }
        } else {
            fePtr = new (std::nothrow) FE_Element(elePtr);
            if (fePtr == nullptr) {
                *consoleStream << "WARNING TransformationConstraintHandler::handle()"
                               << " - ran out of memory"
                               << " creating FE_Element " << elePtr->getTag() << "\n";
                return -5;
            }
        }
        theFEs[fe++] = fePtr;
        theModel->addFE_Element(fePtr);
    }

    theModel->setNumEqn(countDOF);

    int count = 0;
    if (nodesLast != nullptr) {
        for (int j = 0; j < nodesLast->Size(); j++) {
            Node *lastNode = theDomain->getNode((*nodesLast)(j));
            DOF_Group *group = lastNode != nullptr ? lastNode->getDOF_Group() : nullptr;
            if (group == nullptr)
                continue;
            const ID &id = group->getID();
            for (int d = 0; d < id.Size(); d++) {
                if (id(d) == -2) {
                    group->setID(d, -3);
                    count++;
                } else {
                    *consoleStream << "WARNING TransformationConstraintHandler::handle() "
                                   << " - boundary sp constraint in subdomain"
                                   << " this should not be - results suspect \n";
                }
            }
        }
    }
    return count;
}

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

void TransformationConstraintHandler::doneNumberingDOF() {
    for (int i = 1; i <= numConstrainedNodes; i++)
        static_cast<TransformationDOF_Group *>(theDOFs[numDOF - i])->doneID();
}

int TransformationConstraintHandler::enforceSPs() {
    for (int i = 1; i <= numConstrainedNodes; i++)
        static_cast<TransformationDOF_Group *>(theDOFs[numDOF - i])->enforceSPs();
    if (AnalysisModel *theModel = getAnalysisModelPtr())
        theModel->updateDomain();
    return 0;
}
