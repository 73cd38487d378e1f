/*
 * Condenses a subdomain's equations onto its external dofs, so that an outer analysis sees only a
 * small tangent and residual. The seven pieces it works with arrive through recvSelf(), and
 * havePieces() guards the operations until then. domainChanged() numbers the external dofs last,
 * which lets the solver eliminate the leading interior equations. The form methods first rebuild
 * after a Domain change, then assemble through the integrator and condense through the solver; the
 * get methods return the condensed results. tangentFormed and tangentFormedCount, shared by these
 * methods, decide when the tangent is assembled again.
 */
#include "analysis/DomainDecompositionAnalysis.h"

#include "analysis/AnalysisModel.h"
#include "analysis/ConstraintHandler.h"
#include "analysis/DOF_Group.h"
#include "analysis/DOF_Numberer.h"
#include "analysis/DomainDecompAlgo.h"
#include "analysis/IncrementalIntegrator.h"
#include "analysis/Subdomain.h"
#include "core/ClassTags.h"
#include "core/ID.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/Node.h"
#include "equations/DomainSolver.h"
#include "equations/LinearSOE.h"
#include "persistence/FEM_ObjectBroker.h"
#include "persistence/ObjectChannel.h"

namespace {
// Returned by reference when an operation fails, so they must outlive the call.
const Matrix noMatrix;
const Vector noVector;
} // namespace

DomainDecompositionAnalysis::DomainDecompositionAnalysis(Subdomain &subdomain)
    : AnalysisBase(subdomain),
      TransmittableObject(classTags::domainDecompAnalysis::DomainDecompositionAnalysis),
      theSubdomain(&subdomain), theHandler(nullptr), theNumberer(nullptr), theModel(nullptr),
      theAlgorithm(nullptr), theIntegrator(nullptr), theSOE(nullptr), theSolver(nullptr),
      theResidual(nullptr), numEqn(0), numExtEqn(0), tangentFormed(false), tangentFormedCount(0) {
    theSubdomain->setDomainDecompAnalysis(*this);
}

DomainDecompositionAnalysis::~DomainDecompositionAnalysis() {
    // The pieces came with recvSelf and belong to nobody else.
    clearAll();
    delete theResidual;
}

// The pointers are cleared as well as deleted, because recvSelf() and the destructor both come
// through here: a second pass deletes only null pointers, and havePieces() sees that nothing is
// held.
void DomainDecompositionAnalysis::clearAll() {
    delete theModel;
    delete theHandler;
    delete theNumberer;
    delete theIntegrator;
    delete theAlgorithm;
    delete theSOE;
    theModel = nullptr;
    theHandler = nullptr;
    theNumberer = nullptr;
    theIntegrator = nullptr;
    theAlgorithm = nullptr;
    theSOE = nullptr;
    // The system owned the solver.
    theSolver = nullptr;
}

bool DomainDecompositionAnalysis::havePieces(const char *operation) const {
    if (theHandler != nullptr && theNumberer != nullptr && theModel != nullptr &&
        theAlgorithm != nullptr && theIntegrator != nullptr && theSOE != nullptr &&
        theSolver != nullptr)
        return true;
    *consoleStream << "DomainDecompositionAnalysis::" << operation
                   << " - the analysis has not been received\n";
    return false;
}

// Brings the equations up to date before they are used. A negative result is the code of the
// failing stage in domainChanged().
int DomainDecompositionAnalysis::checkDomain() {
    if (domainStampMoved())
        return domainChanged();
    return 0;
}

// Rebuilds handler, numbering, system, integrator and algorithm in that order, since each stage
// uses the results of those before it. Returns -1 for missing pieces or a failed handler, -2 for
// the numbering, -3 for the system size, -4 for the integrator and -5 for the algorithm.
int DomainDecompositionAnalysis::domainChanged() {
    if (!havePieces("domainChanged()"))
        return -1;
    theModel->clearAll();
    theHandler->clearAll();

    const ID &externalNodes = theSubdomain->getExternalNodes();
    // A result that is not negative is the number of external equations, which fixes the split
    // between interior and external parts.
    int counted = theHandler->handle(&externalNodes);
    if (counted < 0)
        return -1;
    numExtEqn = counted;

    // The groups of the external nodes that carry dofs to number last.
    ID lastGroups(0, externalNodes.Size());
    // Counts the entries and is the next free place in the list, which starts with size 0.
    int numLast = 0;
    for (int i = 0; i < externalNodes.Size(); i++) {
        Node *node = theSubdomain->getNode(externalNodes(i));
        DOF_Group *group = node != nullptr ? node->getDOF_Group() : nullptr;
        if (group == nullptr)
            continue;
        const ID &dofs = group->getID();
        bool numberedLast = false;
        // The marker -3 stands for a dof to be numbered last. One such dof is enough to list the
        // whole group.
        for (int j = 0; j < dofs.Size(); j++)
            if (dofs(j) == -3)
                numberedLast = true;
        // The location test keeps a group from being listed twice when several external nodes lead
        // to it.
        if (numberedLast && lastGroups.getLocation(group->getTag()) < 0)
            lastGroups[numLast++] = group->getTag();
    }
    if (theNumberer->numberDOF(lastGroups) < 0)
        return -2;
    if (theSOE->setSize(theModel->getDOFGraph()) < 0)
        return -3;
    numEqn = theSOE->getNumEqn();
    if (theIntegrator->domainChanged() < 0)
        return -4;
    if (theAlgorithm->domainChanged() < 0)
        return -5;
    // The tangent in the system belongs to the old numbering, so both are reset and the next
    // request assembles again.
    tangentFormed = false;
    tangentFormedCount = 0;
    return 0;
}

int DomainDecompositionAnalysis::getExternalEqnCount() {
    return numExtEqn;
}

// As external dofs are numbered last, this is also the index of the first external equation: with
// 30 equations and 6 external ones, 0 to 23 are interior and 24 to 29 external.
int DomainDecompositionAnalysis::getInternalEqnCount() {
    return numEqn - numExtEqn;
}

int DomainDecompositionAnalysis::newStep(double dT) {
    if (!havePieces("newStep()"))
        return -1;
    return theIntegrator->newStep(dT);
}

int DomainDecompositionAnalysis::solveCurrentStep() {
    if (!havePieces("solveCurrentStep()"))
        return -1;
    return theAlgorithm->solveCurrentStep();
}

// Assembles the tangent and condenses it, except for the one call that follows a residual or
// product which already had to form it.
int DomainDecompositionAnalysis::formTangent() {
    if (!havePieces("formTangent()"))
        return -1;
    int result = checkDomain();
    if (result < 0)
        return result;
    // A residual or a product that had to form the tangent left it current.
    if (tangentFormedCount != -1) {
        result = theIntegrator->formTangent(0);
        if (result < 0)
            return result;
        result = theSolver->condenseA(numEqn - numExtEqn);
        if (result < 0)
            return result;
    }
    tangentFormed = true;
    // Takes -1 back to 0, so the skip lasts for a single call and the next one assembles again.
    tangentFormedCount++;
    return 0;
}

// Condensing the right-hand side needs a condensed tangent, so one is formed first if none exists
// since the last rebuild. An existing tangent is used as it is, even if the state has moved on.
int DomainDecompositionAnalysis::formResidual() {
    if (!havePieces("formResidual()"))
        return -1;
    int result = checkDomain();
    if (result < 0)
        return result;
    if (!tangentFormed) {
        result = formTangent();
        if (result < 0)
            return result;
        // Set after formTangent() has counted itself: the count goes from 0 to 1 and then to -1. A
        // following formTangent() skips the assembly and leaves 0.
        tangentFormedCount = -1;
    }
    result = theIntegrator->formUnbalance();
    if (result < 0)
        return result;
    return theSolver->condenseRHS(numEqn - numExtEqn);
}

// Applies the condensed tangent to u and leaves the result in the solver, where
// getCondensedProduct() fetches it.
int DomainDecompositionAnalysis::formCondensedProduct(const Vector &u) {
    if (!havePieces("formCondensedProduct()"))
        return -1;
    int result = checkDomain();
    if (result < 0)
        return result;
    if (!tangentFormed) {
        result = formTangent();
        if (result < 0)
            return result;
        tangentFormedCount = -1;
    }
    return theSolver->computeCondensedMatVect(numEqn - numExtEqn, u);
}

const Matrix &DomainDecompositionAnalysis::getTangent() {
    if (!havePieces("getTangent()"))
        return noMatrix;
    if (checkDomain() < 0)
        return noMatrix;
    // Assembles only when no tangent exists. Unlike formResidual() it does not set the count to
    // -1, so a later formTangent() assembles again.
    if (!tangentFormed && formTangent() < 0)
        return noMatrix;
    return theSolver->getCondensedA();
}

// Forms the residual anew at every call and returns a copy held by this object. The returned
// reference is overwritten by the next successful call, and is no longer valid once a change in
// the number of external equations replaces the vector.
const Vector &DomainDecompositionAnalysis::getResidual() {
    if (!havePieces("getResidual()"))
        return noVector;
    if (formResidual() < 0)
        return noVector;
    const Vector &condensed = theSolver->getCondensedRHS();
    if (theResidual == nullptr || theResidual->Size() != numExtEqn) {
        delete theResidual;
        theResidual = new Vector(numExtEqn);
    }
    if (condensed.Size() == numExtEqn)
        *theResidual = condensed;
    return *theResidual;
}

// Computes no product itself: formCondensedProduct() must have been called before.
const Vector &DomainDecompositionAnalysis::getCondensedProduct() {
    if (!havePieces("getCondensedProduct()"))
        return noVector;
    if (checkDomain() < 0)
        return noVector;
    return theSolver->getCondensedMatVect();
}

int DomainDecompositionAnalysis::setAlgorithm(EquiSolnAlgo &) {
    *consoleStream << "DomainDecompositionAnalysis::setAlgorithm() - not implemented\n";
    return -1;
}

int DomainDecompositionAnalysis::setIntegrator(IncrementalIntegrator &) {
    *consoleStream << "DomainDecompositionAnalysis::setIntegrator() - not implemented\n";
    return -1;
}

int DomainDecompositionAnalysis::setLinearSOE(LinearSOE &) {
    *consoleStream << "DomainDecompositionAnalysis::setLinearSOE() - not implemented\n";
    return -1;
}

int DomainDecompositionAnalysis::sendSelf(int commitTag, ObjectChannel &theChannel) {
    if (!havePieces("sendSelf()"))
        return -1;
    // This order is shared with recvSelf(), which uses the same indices and reads the pieces in
    // the same sequence.
    TransmittableObject *pieces[7] = {theHandler,    theNumberer, theModel, theAlgorithm,
                                      theIntegrator, theSOE,      theSolver};
    ID data(14);
    // Places 0 to 6 hold the class tags and 7 to 13 the database tags: the model, at index 2, uses
    // data(2) and data(9). A tag is requested only while it is still 0, so repeated sends keep the
    // same tags.
    for (int i = 0; i < 7; i++) {
        if (pieces[i]->getDbTag() == 0)
            pieces[i]->setDbTag(theChannel.newDbTag());
        data(i) = pieces[i]->getClassTag();
        data(i + 7) = pieces[i]->getDbTag();
    }
    if (getDbTag() == 0)
        setDbTag(theChannel.newDbTag());
    // The ID goes out before the pieces, because the receiver needs the class tags to create them
    // and the database tags to let them read their data.
    if (theChannel.sendID(getDbTag(), commitTag, data) < 0) {
        *consoleStream << "DomainDecompositionAnalysis::sendSelf() - failed to send the ID\n";
        return -1;
    }
    for (TransmittableObject *piece : pieces)
        if (piece->sendSelf(commitTag, theChannel) < 0) {
            *consoleStream << "DomainDecompositionAnalysis::sendSelf() - a piece failed to send "
                              "itself\n";
            return -1;
        }
    return 0;
}

int DomainDecompositionAnalysis::recvSelf(int commitTag, ObjectChannel &theChannel,
                                          FEM_ObjectBroker &theBroker) {
    ID data(14);
    if (theChannel.recvID(getDbTag(), commitTag, data) < 0) {
        *consoleStream << "DomainDecompositionAnalysis::recvSelf() - failed to recv the ID\n";
        return -1;
    }
    // Done only after the ID has arrived, so a failed receive up to this point leaves the old
    // pieces in place.
    clearAll();

    // Each piece is made blank by the broker, then fills itself.
    auto receive = [&](TransmittableObject *piece, int index, const char *failure) {
        if (piece == nullptr) {
            *consoleStream << "DomainDecompositionAnalysis::recvSelf" << failure;
            return false;
        }
        // The tag must be set before the piece receives, as it is what identifies the piece's data
        // on the channel.
        piece->setDbTag(data(index + 7));
        return piece->recvSelf(commitTag, theChannel, theBroker) >= 0;
    };
    // Each piece is stored in its member before it is filled, so clearAll() still deletes it if
    // receiving stops half-way.
    theHandler = theBroker.getNewConstraintHandler(data(0));
    if (!receive(theHandler, 0, " - failed to get the ConstraintHandler\n"))
        return -1;
    theNumberer = theBroker.getNewNumberer(data(1));
    if (!receive(theNumberer, 1, " - failed to get the DOF Numberer\n"))
        return -1;
    theModel = theBroker.getNewAnalysisModel(data(2));
    if (!receive(theModel, 2, " - failed to get the AnalysisModel\n"))
        return -1;
    theAlgorithm = theBroker.getNewDomainDecompAlgo(data(3));
    if (!receive(theAlgorithm, 3, " - failed to get the Domain Decomp Algo\n"))
        return -1;
    theIntegrator = theBroker.getNewIncrementalIntegrator(data(4));
    if (!receive(theIntegrator, 4, " - failed to get the IncrementalIntegrator\n"))
        return -1;
    // System and solver are created together from two class tags; the solver pointer is then
    // fetched from the broker, and the system keeps ownership.
    theSOE = theBroker.getNewLinearSOEWithDomainSolver(data(5), data(6));
    theSolver = theSOE != nullptr ? theBroker.getNewDomainSolver() : nullptr;
    if (theSOE == nullptr || theSolver == nullptr) {
        *consoleStream << "DomainDecompositionAnalysis::recvSelf"
                       << " - failed to get the LinearSOE and the DomainSolver \n";
        // A system without its solver is unusable, so it is deleted here; deleting null is
        // harmless if the system was the piece that failed.
        delete theSOE;
        theSOE = nullptr;
        theSolver = nullptr;
        return -1;
    }
    if (!receive(theSOE, 5, "") || !receive(theSolver, 6, ""))
        return -1;

    // The links are made only after all seven pieces have been received, because they point from
    // one piece to another: the handler needs the model and the integrator, and the algorithm
    // needs system and solver too.
    Domain &theDomain = *theSubdomain;
    theModel->setLinks(theDomain);
    theHandler->setLinks(theDomain, *theModel, *theIntegrator);
    theNumberer->setLinks(*theModel);
    theIntegrator->setLinks(*theModel, *theSOE);
    theAlgorithm->setLinks(*theModel, *theIntegrator, *theSOE, *theSolver, *theSubdomain);
    theSubdomain->setDomainDecompAnalysis(*this);
    return 0;
}
