#include "analysis/StaticAnalysis.h"

#include "analysis/AnalysisModel.h"
#include "analysis/ConstraintHandler.h"
#include "analysis/DOF_Numberer.h"
#include "analysis/EquiSolnAlgo.h"
#include "analysis/StaticIntegrator.h"
#include "core/MessageStream.h"
#include "domain/Domain.h"
#include "equations/LinearSOE.h"
#include "reliability/SensitivityAlgorithm.h"

StaticAnalysis::StaticAnalysis(Domain &theDomain, ConstraintHandler &theHandler,
                               DOF_Numberer &theNumberer, AnalysisModel &theModel,
                               EquiSolnAlgo &theSolnAlgo, LinearSOE &theLinSOE,
                               StaticIntegrator &theStaticIntegrator)
    : AnalysisBase(theDomain), theConstraintHandler(&theHandler), theDOF_Numberer(&theNumberer),
      theAnalysisModel(&theModel), theAlgorithm(&theSolnAlgo), theSOE(&theLinSOE),
      theIntegrator(&theStaticIntegrator), domainStamp(0), theSensitivityAlgorithm(nullptr) {
    theAnalysisModel->setLinks(theDomain);
    theConstraintHandler->setLinks(theDomain, theModel, theStaticIntegrator);
    theDOF_Numberer->setLinks(theModel);
    theIntegrator->setLinks(theModel, theLinSOE);
    theAlgorithm->setLinks(theModel, theStaticIntegrator, theLinSOE);
}

StaticAnalysis::~StaticAnalysis() = default;

bool StaticAnalysis::domainStampMoved() {
    int stamp = getDomainPtr()->hasDomainChanged();
    if (stamp == domainStamp)
        return false;
    domainStamp = stamp;
    return true;
}

void StaticAnalysis::revertStep() {
    getDomainPtr()->revertToLastCommit();
    theIntegrator->revertToLastCommit();
}

int StaticAnalysis::analyze(int numSteps) {
    Domain *theDomain = getDomainPtr();
    for (int i = 0; i < numSteps; i++) {
        if (domainStampMoved() && domainChanged() < 0) {
            *consoleStream << "StaticAnalysis::analyze() - domainChanged failed"
                           << " at step " << i << " of " << numSteps << "\n";
            return -1;
        }

        if (theIntegrator->newStep() < 0) {
            *consoleStream << "StaticAnalysis::analyze() - the Integrator failed"
                           << " at iteration: " << i << " with domain at load factor "
                           << theDomain->getCurrentTime() << "\n";
            theDomain->revertToLastCommit();
            return -2;
        }

        if (theAlgorithm->solveCurrentStep() < 0) {
            *consoleStream << "StaticAnalysis::analyze() - the Algorithm failed"
                           << " at iteration: " << i << " with domain at load factor "
                           << theDomain->getCurrentTime() << "\n";
            revertStep();
            return -3;
        }

        if (theSensitivityAlgorithm != nullptr && theSensitivityAlgorithm->computeGradients() < 0) {
            *consoleStream << "StaticAnalysis::analyze() - the SensitivityAlgorithm failed"
                           << " at iteration: " << i << " with domain at load factor "
                           << theDomain->getCurrentTime() << "\n";
            revertStep();
            return -5;
        }

        if (theIntegrator->commit() < 0) {
            *consoleStream << "StaticAnalysis::analyze() - "
                           << "the Integrator failed to commit"
                           << " at iteration: " << i << " with domain at load factor "
                           << theDomain->getCurrentTime() << "\n";
            revertStep();
            return -4;
        }
    }
    return 0;
}

int StaticAnalysis::domainChanged() {
    theAnalysisModel->clearAll();
    theConstraintHandler->clearAll();

    if (theConstraintHandler->handle() < 0) {
        *consoleStream << "StaticAnalysis::handle() - "
                       << "ConstraintHandler::handle() failed";
        return -1;
    }
    if (theDOF_Numberer->numberDOF() < 0) {
        *consoleStream << "StaticAnalysis::handle() - "
                       << "DOF_Numberer::numberDOF() failed";
        return -2;
    }
    if (theSOE->setSize(theAnalysisModel->getDOFGraph()) < 0) {
        *consoleStream << "StaticAnalysis::handle() - "
                       << "LinearSOE::setSize() failed";
        return -3;
    }
    if (theIntegrator->domainChanged() < 0) {
        *consoleStream << "StaticAnalysis::setAlgorithm() - "
                       << "Integrator::domainChanged() failed";
        return -4;
    }
    if (theAlgorithm->domainChanged() < 0) {
        *consoleStream << "StaticAnalysis::setAlgorithm() - "
                       << "Algorithm::domainChanged() failed";
        return -5;
    }
    return 0;
}

int StaticAnalysis::setAlgorithm(EquiSolnAlgo &theNewAlgorithm) {
    if (theAlgorithm != &theNewAlgorithm)
        delete theAlgorithm;
    theAlgorithm = &theNewAlgorithm;
    theAlgorithm->setLinks(*theAnalysisModel, *theIntegrator, *theSOE);

    if (domainStampMoved()) {
        if (domainChanged() < 0) {
            *consoleStream << "StaticAnalysis::setAlgorithm() - domainChanged() failed";
            return -1;
        }
    } else if (theAlgorithm->domainChanged() < 0) {
        *consoleStream << "StaticAnalysis::setAlgorithm() - "
                       << "algorithm::domainChanged() failed";
        return -2;
    }
    return 0;
}

int StaticAnalysis::setIntegrator(StaticIntegrator &theNewIntegrator) {
    if (theIntegrator != &theNewIntegrator)
        delete theIntegrator;
    theIntegrator = &theNewIntegrator;
    theIntegrator->setLinks(*theAnalysisModel, *theSOE);
    theConstraintHandler->setLinks(*getDomainPtr(), *theAnalysisModel, *theIntegrator);
    theAlgorithm->setLinks(*theAnalysisModel, *theIntegrator, *theSOE);

    if (domainStampMoved()) {
        if (domainChanged() < 0) {
            *consoleStream << "StaticAnalysis::setAlgorithm() - domainChanged() failed";
            return -1;
        }
    } else if (theIntegrator->domainChanged() < 0) {
        *consoleStream << "StaticAnalysis::setAlgorithm() - "
                       << "Integrator::domainChanged() failed";
        return -2;
    }
    return 0;
}

int StaticAnalysis::setLinearSOE(LinearSOE &theNewSOE) {
    if (theSOE != &theNewSOE)
        delete theSOE;
    theSOE = &theNewSOE;
    theIntegrator->setLinks(*theAnalysisModel, *theSOE);
    theAlgorithm->setLinks(*theAnalysisModel, *theIntegrator, *theSOE);

    if (domainStampMoved()) {
        if (domainChanged() < 0) {
            *consoleStream << "StaticAnalysis::setAlgorithm() - domainChanged failed";
            return -1;
        }
        return 0;
    }
    return theSOE->setSize(theAnalysisModel->getDOFGraph());
}

int StaticAnalysis::initialize() {
    if (checkDomainChange() < 0)
        return -1;
    if (theIntegrator->initialize() < 0) {
        *consoleStream << "DirectIntegrationAnalysis::initialize() - integrator initialize() "
                          "failed\n";
        return -2;
    }
    theIntegrator->commit();
    return 0;
}

int StaticAnalysis::checkDomainChange() {
    if (domainStampMoved() && domainChanged() < 0) {
        *consoleStream << "DirectIntegrationAnalysis::initialize() - domainChanged() failed\n";
        return -1;
    }
    return 0;
}

int StaticAnalysis::setSensitivityAlgorithm(SensitivityAlgorithm *theNewAlgorithm) {
    if (theSensitivityAlgorithm != theNewAlgorithm)
        delete theSensitivityAlgorithm;
    theSensitivityAlgorithm = theNewAlgorithm;
    return 0;
}

void StaticAnalysis::clearAll() {
    delete theAnalysisModel;
    delete theConstraintHandler;
    delete theDOF_Numberer;
    delete theIntegrator;
    delete theAlgorithm;
    delete theSOE;
    delete theSensitivityAlgorithm;
}
