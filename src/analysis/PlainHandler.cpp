#include "analysis/PlainHandler.h"

#include <new>
#include <unordered_map>
#include <vector>

#include "analysis/AnalysisModel.h"
#include "analysis/DOF_Group.h"
#include "analysis/FE_Element.h"
#include "core/ID.h"
#include "core/Matrix.h"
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

const char *const head = "WARNING PlainHandler::handle() - ";

bool isIdentity(const Matrix &constraint) {
    for (int i = 0; i < constraint.noRows(); i++)
        for (int j = 0; j < constraint.noCols(); j++)
            if (constraint(i, j) != (i == j ? 1.0 : 0.0))
                return false;
    return true;
}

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

} // namespace

PlainHandler::PlainHandler()
    : ConstraintHandler(1), theFEs(nullptr), theDOFs(nullptr), numFE(0), numDOF(0) {}

PlainHandler::~PlainHandler() {
    deleteObjects();
    // The groups are told not to touch their nodes (a node removed from the
    // Domain may be gone), so the nodes still in the Domain are detached here.
    if (Domain *theDomain = getDomainPtr()) {
        NodeIter &theNodes = theDomain->getNodes();
        Node *nodePtr;
        while ((nodePtr = theNodes()) != nullptr)
            nodePtr->setDOF_Group(nullptr);
    }
}

int PlainHandler::sendSelf(int, ObjectChannel &) {
    return 0;
}

int PlainHandler::recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) {
    return 0;
}

void PlainHandler::deleteObjects() {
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
}

void PlainHandler::clearAll() {
    deleteObjects();
    if (Domain *theDomain = getDomainPtr()) {
        NodeIter &theNodes = theDomain->getNodes();
        Node *nodePtr;
        while ((nodePtr = theNodes()) != nullptr)
            nodePtr->setDOF_Group(nullptr);
    }
}

int PlainHandler::handle(const ID *nodesLast) {
    Domain *theDomain = getDomainPtr();
    AnalysisModel *theModel = getAnalysisModelPtr();
    if (theDomain == nullptr || theModel == nullptr || getIntegratorPtr() == nullptr) {
        *consoleStream << head << " setLinks() has not been called\n";
        return -1;
    }

    // Whatever an earlier handle left behind goes first.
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

    // Each node takes the constraints that name it. Gathering them by node
    // once keeps the handling linear in the model size; within a node they
    // come in the Domain's order, SPs (the Domain's, then the patterns') first.
    std::unordered_map<int, std::vector<SP_Constraint *>> spsOfNode;
    {
        SP_ConstraintIter &theSPs = theDomain->getAllSPs();
        SP_Constraint *spPtr;
        while ((spPtr = theSPs()) != nullptr)
            spsOfNode[spPtr->getNodeTag()].push_back(spPtr);
    }
    std::unordered_map<int, std::vector<MP_Constraint *>> mpsOfNode;
    {
        MP_ConstraintIter &theMPs = theDomain->getMPs();
        MP_Constraint *mpPtr;
        while ((mpPtr = theMPs()) != nullptr)
            mpsOfNode[mpPtr->getNodeConstrained()].push_back(mpPtr);
    }

    int countDOF = 0;
    int i = 0;
    NodeIter &theNodes = theDomain->getNodes();
    Node *nodePtr;
    while ((nodePtr = theNodes()) != nullptr && i < numDOF) {
        DOF_Group *dofPtr = new (std::nothrow) DOF_Group(i, nodePtr);
        if (dofPtr == nullptr) {
            *consoleStream << "WARNING PlainHandler::handle() - ran out of memory"
                           << " creating DOF_Group " << i << "\n";
            return -4;
        }
        theDOFs[i] = dofPtr;
        countDOF += nodePtr->getNumDOF();
        int nodeTag = nodePtr->getTag();

        auto sps = spsOfNode.find(nodeTag);
        if (sps != spsOfNode.end()) {
            for (SP_Constraint *spPtr : sps->second) {
                if (!spPtr->isHomogeneous()) {
                    *consoleStream << head << " non-homogeneos constraint"
                                   << " for node " << spPtr->getNodeTag() << " homo assumed\n";
                }
                int dof = spPtr->getDOF_Number();
                Mark result = markDOF(*dofPtr, dof, -1);
                if (result == Mark::done) {
                    countDOF--;
                } else if (result == Mark::taken) {
                    *consoleStream << head << " multiple single pointconstraints at DOF " << dof
                                   << " for node " << spPtr->getNodeTag() << "\n";
                }
            }
        }

        auto mps = mpsOfNode.find(nodeTag);
        if (mps != mpsOfNode.end()) {
            for (MP_Constraint *mpPtr : mps->second) {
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
                if (!isIdentity(C)) {
                    *consoleStream << head << " constraint matrix not identity, ignoring constraint"
                                   << " for node " << nodeTag << "\n";
                    continue;
                }
                const ID &constrainedDOF = mpPtr->getConstrainedDOF();
                for (int k = 0; k < constrainedDOF.Size(); k++) {
                    int dof = constrainedDOF(k);
                    Mark result = markDOF(*dofPtr, dof, -4);
                    if (result == Mark::done) {
                        countDOF--;
                    } else if (result == Mark::taken) {
                        *consoleStream << head << " constraint at dof " << dof
                                       << " already specified for constrained node"
                                       << " in MP_Constraint at node " << nodeTag << "\n";
                    }
                }
            }
        }

        nodePtr->setDOF_Group(dofPtr);
        theModel->addDOF_Group(dofPtr);
        i++;
    }

    theModel->setNumEqn(countDOF);

    int count = 0;
    if (nodesLast != nullptr) {
        for (int j = 0; j < nodesLast->Size(); j++) {
            Node *lastNode = theDomain->getNode((*nodesLast)(j));
            if (lastNode == nullptr)
                continue;
            DOF_Group *dofPtr = lastNode->getDOF_Group();
            if (dofPtr == nullptr)
                continue;
            const ID &id = dofPtr->getID();
            for (int d = 0; d < id.Size(); d++) {
                if (id(d) == -2) {
                    dofPtr->setID(d, -3);
                    count++;
                } else {
                    *consoleStream << "WARNING PlainHandler::handle() "
                                   << " - boundary sp constraint in subdomain"
                                   << " this should not be - results suspect \n";
                }
            }
        }
    }

    ElementIter &theElements = theDomain->getElements();
    Element *elePtr;
    int k = 0;
    while ((elePtr = theElements()) != nullptr && k < numFE) {
        FE_Element *fePtr = new (std::nothrow) FE_Element(elePtr);
        if (fePtr == nullptr) {
            *consoleStream << "WARNING PlainHandler::handle() - ran out of memory"
                           << " creating FE_Element " << elePtr->getTag() << "\n";
            return -5;
        }
        theFEs[k++] = fePtr;
        theModel->addFE_Element(fePtr);
    }

    return count;
}
