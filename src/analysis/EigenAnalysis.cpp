/*
 * Runs one extraction of modes by driving pieces that are linked to each other once, in the
 * constructor. A run clears the shapes held by the nodes, rebuilds the model when the domain's
 * stamp has moved, checks the number of modes, lets the integrator prepare and then has the
 * algorithm solve. The rebuild must precede the check, because the number of equations is read
 * from the rebuilt model. A step that fails ends the run with a negative code, so the steps after
 * it are not reached.
 */
#include "analysis/EigenAnalysis.h"

#include "analysis/AnalysisModel.h"
#include "analysis/ConstraintHandler.h"
#include "analysis/DOF_Numberer.h"
#include "analysis/EigenIntegrator.h"
#include "analysis/EigenSolnAlgo.h"
#include "core/MessageStream.h"
#include "domain/Domain.h"
#include "domain/Node.h"
#include "domain/NodeIter.h"
#include "equations/EigenSOE.h"

EigenAnalysis::EigenAnalysis(Domain &theDomain, ConstraintHandler &theHandler,
                             DOF_Numberer &theNumberer, AnalysisModel &theModel,
                             EigenSolnAlgo &theSolnAlgo, EigenSOE &theSOE,
                             EigenIntegrator &theEigenIntegrator)
    : AnalysisBase(theDomain), theConstraintHandler(&theHandler), theDOF_Numberer(&theNumberer),
      theAnalysisModel(&theModel), theAlgorithm(&theSolnAlgo), theEigenSOE(&theSOE),
      theIntegrator(&theEigenIntegrator) {
    theAnalysisModel->setLinks(theDomain);
    theConstraintHandler->setLinks(theDomain, theModel, theEigenIntegrator);
    theDOF_Numberer->setLinks(theModel);
    theIntegrator->setLinks(theModel, theSOE);
    theAlgorithm->setLinks(theModel, theEigenIntegrator, theSOE);
}

// The pieces come in by reference but are deleted here, so each must have been made with new and
// must not be deleted by the caller or shared with another owner.
EigenAnalysis::~EigenAnalysis() {
    delete theAnalysisModel;
    delete theConstraintHandler;
    delete theDOF_Numberer;
    delete theIntegrator;
    delete theAlgorithm;
    delete theEigenSOE;
}

int EigenAnalysis::analyze(int numModes) {
    // Whatever happens below, the nodes hold no shapes of an earlier run.
    NodeIter &theNodes = getDomainPtr()->getNodes();
    Node *nodePtr;
    while ((nodePtr = theNodes()) != nullptr)
        nodePtr->clearEigenvectors();

    // With an unmoved stamp the && skips domainChanged, and the existing numbering is used again.
    if (domainStampMoved() && domainChanged() < 0) {
        *consoleStream << "EigenAnalysis::analyze() - domainChanged failed\n";
        return -1;
    }
    // A model has at most as many modes as equations: asking for more would
    // have the solvers make room for modes that cannot exist.
    int numEqn = theAnalysisModel->getNumEqn();
    // With 12 equations, requests for 1 to 12 modes pass while 0 and 13 are refused; a model with
    // 0 equations refuses every request.
    if (numModes < 1 || numModes > numEqn) {
        *consoleStream << "EigenAnalysis::analyze() - " << numModes
                       << " modes asked of a model with " << numEqn << " equations\n";
        return -3;
    }
    if (theIntegrator->newStep() < 0) {
        *consoleStream << "EigenAnalysis::analyze() - integrator failed\n";
        return -2;
    }
    if (theAlgorithm->solveCurrentStep(numModes) < 0) {
        *consoleStream << "EigenAnalysis::analyze() - algorithm failed\n";
        return -3;
    }
    return 0;
}

int EigenAnalysis::domainChanged() {
    // A rebuild that failed half-way (no elements, a system that could not
    // be sized) must not reach the eigen solver.
    return rebuildModel(*theAnalysisModel, *theConstraintHandler, *theDOF_Numberer, *theEigenSOE,
                        *theIntegrator, *theAlgorithm);
}

// The argument is neither kept nor deleted, so it stays with the caller.
int EigenAnalysis::setAlgorithm(EigenSolnAlgo &) {
    *consoleStream << "EigenAnalysis::setAlgorithm() - does nothing yet\n";
    return 0;
}

int EigenAnalysis::setIntegrator(EigenIntegrator &) {
    *consoleStream << "EigenAnalysis::setIntegrator() - does nothing yet\n";
    return 0;
}

int EigenAnalysis::setEigenSOE(EigenSOE &) {
    *consoleStream << "EigenAnalysis::setEigenSOE() - does nothing yet\n";
    return 0;
}
