#include "analysis/PenaltyConstraintHandler.h"

#include <new>
#include <vector>

#include "analysis/AnalysisModel.h"
#include "analysis/DOF_Group.h"
#include "analysis/FE_Element.h"
#include "analysis/HandlerSupport.h"
#include "analysis/PenaltyMP_FE.h"
#include "analysis/PenaltySP_FE.h"
#include "core/ID.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/Element.h"
#include "domain/ElementIter.h"
#include "domain/MP_Constraint.h"
#include "domain/Node.h"
#include "domain/NodeIter.h"
#include "domain/SP_Constraint.h"
#include "output/ObjectChannel.h"

namespace {

const char *const head = "WARNING PenaltyConstraintHandler::handle() - ";

void outOfMemory(const char *what) {
    *consoleStream << "WARNING PenaltyConstraintHandler::handle()"
                   << " - ran out of memory" << what;
}

} // namespace

PenaltyConstraintHandler::PenaltyConstraintHandler(double alphaSP, double alphaMP)
    : ConstraintHandler(3), alphaSP(alphaSP), alphaMP(alphaMP), theFEs(nullptr), theDOFs(nullptr),
      numFE(0), numDOF(0) {}

PenaltyConstraintHandler::~PenaltyConstraintHandler() {
    deleteObjects();
    // The groups are told not to touch their nodes (a node removed from the
    // Domain may be gone), so the nodes still in the Domain are detached here.
    if (Domain *theDomain = getDomainPtr())
        detachNodesFromGroups(*theDomain);
}

void PenaltyConstraintHandler::deleteObjects() {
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

void PenaltyConstraintHandler::clearAll() {
    deleteObjects();
    if (Domain *theDomain = getDomainPtr())
        detachNodesFromGroups(*theDomain);
}

int PenaltyConstraintHandler::sendSelf(int commitTag, ObjectChannel &theChannel) {
    Vector data(2);
    data(0) = alphaSP;
    data(1) = alphaMP;
    int result = theChannel.sendVector(getDbTag(), commitTag, data);
    if (result != 0)
        *consoleStream << "PenaltyConstraintHandler::sendSelf() - error sending Vector\n";
    return result;
}

int PenaltyConstraintHandler::recvSelf(int commitTag, ObjectChannel &theChannel,
                                       FEM_ObjectBroker &) {
    Vector data(2);
    int result = theChannel.recvVector(getDbTag(), commitTag, data);
    if (result != 0) {
        // A failed receive leaves the factors the handler had.
        *consoleStream << "PenaltyConstraintHandler::recvSelf() - error receiving Vector\n";
        return result;
    }
    alphaSP = data(0);
    alphaMP = data(1);
    return result;
}

int PenaltyConstraintHandler::handle(const ID *nodesLast) {
    Domain *theDomain = getDomainPtr();
    AnalysisModel *theModel = getAnalysisModelPtr();
    if (theDomain == nullptr || theModel == nullptr || getIntegratorPtr() == nullptr) {
        *consoleStream << head << " setLinks() has not been called\n";
        return -1;
    }

    // Whatever an earlier handle left behind goes first.
    if (theFEs != nullptr || theDOFs != nullptr)
        deleteObjects();

    std::vector<SP_Constraint *> sps = allSingleConstraints(*theDomain);
    std::vector<MP_Constraint *> mps = allMultiConstraints(*theDomain);
    int numSPs = static_cast<int>(sps.size());
    int numMPs = static_cast<int>(mps.size());

    numFE = numSPs + numMPs + theDomain->getNumElements();
    numDOF = theDomain->getNumNodes();

    if (numFE > 0)
        theFEs = new (std::nothrow) FE_Element *[numFE]();
    if (theFEs == nullptr) {
        *consoleStream << head << "ran out of memory for FE_elements"
                       << " array of size " << numFE << "\n"
                       << "(if size == 0 YOU HAVE NO ELEMENTS)\n";
        numFE = 0;
        numDOF = 0;
        return -2;
    }
    if (numDOF > 0)
        theDOFs = new (std::nothrow) DOF_Group *[numDOF]();
    if (theDOFs == nullptr) {
        *consoleStream << head << "ran out of memory for DOF_Groups"
                       << " array of size " << numDOF << "\n"
                       << "(if size == 0 YOU HAVE NO NODES)\n";
        numDOF = 0;
        return -3;
    }

    // The constraint matrix is copied into a penalty element sized by the
    // dof lists: one that does not fit them is refused before anything is built.
    for (MP_Constraint *mp : mps) {
        if (!PenaltyMP_FE::fits(*mp)) {
            const Matrix &C = mp->getConstraint();
            *consoleStream << head << "MP_Constraint " << mp->getTag() << " has a " << C.noRows()
                           << " x " << C.noCols() << " constraint matrix for "
                           << mp->getConstrainedDOF().Size() << " constrained and "
                           << mp->getRetainedDOFs().Size() << " retained dofs\n";
            return -5;
        }
    }

    int countDOF = 0;
    int j = 0;
    NodeIter &theNodes = theDomain->getNodes();
    Node *nodePtr;
    while ((nodePtr = theNodes()) != nullptr && j < numDOF) {
        DOF_Group *dofPtr = new (std::nothrow) DOF_Group(j, nodePtr);
        if (dofPtr == nullptr) {
            *consoleStream << "WARNING PenaltyConstraintHandler::handle() "
                           << "- ran out of memory"
                           << " creating DOF_Group " << j << "\n";
            return -4;
        }
        theDOFs[j++] = dofPtr;
        nodePtr->setDOF_Group(dofPtr);
        theModel->addDOF_Group(dofPtr);
        countDOF += nodePtr->getNumDOF();
    }
    theModel->setNumEqn(countDOF);

    int count =
        markNodesNumberedLast(*theDomain, nodesLast, "WARNING PenaltyConstraintHandler::handle() ");

    int k = 0;
    ElementIter &theElements = theDomain->getElements();
    Element *elePtr;
    while ((elePtr = theElements()) != nullptr && k < numFE) {
        FE_Element *fePtr = new (std::nothrow) FE_Element(elePtr);
        if (fePtr == nullptr) {
            *consoleStream << "WARNING PenaltyConstraintHandler::handle()"
                           << " - ran out of memory"
                           << " creating FE_Element " << elePtr->getTag() << "\n";
            return -5;
        }
        theFEs[k++] = fePtr;
        theModel->addFE_Element(fePtr);
    }

    for (SP_Constraint *sp : sps) {
        if (k >= numFE)
            break;
        auto *fePtr = new (std::nothrow) PenaltySP_FE(*theDomain, *sp, alphaSP);
        if (fePtr == nullptr) {
            outOfMemory(" creating PenaltySP_FE \n");
            return -5;
        }
        theFEs[k++] = fePtr;
        theModel->addFE_Element(fePtr);
    }

    for (MP_Constraint *mp : mps) {
        if (k >= numFE)
            break;
        auto *fePtr = new (std::nothrow) PenaltyMP_FE(*theDomain, *mp, alphaMP);
        if (fePtr == nullptr) {
            outOfMemory(" creating PenaltyMP_FE \n");
            return -5;
        }
        theFEs[k++] = fePtr;
        theModel->addFE_Element(fePtr);
    }

    return count;
}
