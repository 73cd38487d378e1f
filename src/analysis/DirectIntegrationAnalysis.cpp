#include "analysis/DirectIntegrationAnalysis.h"

#include "analysis/AnalysisModel.h"
#include "analysis/ConstraintHandler.h"
#include "analysis/DOF_Numberer.h"
#include "analysis/EquiSolnAlgo.h"
#include "analysis/TransientIntegrator.h"
#include "core/MessageStream.h"
#include "domain/Domain.h"
#include "equations/LinearSOE.h"
#include "reliability/SensitivityAlgorithm.h"

DirectIntegrationAnalysis::DirectIntegrationAnalysis(
    Domain &theDomain, ConstraintHandler &theHandler, DOF_Numberer &theNumberer,
    AnalysisModel &theModel, EquiSolnAlgo &theSolnAlgo, LinearSOE &theLinSOE,
    TransientIntegrator &theTransientIntegrator)
    : TimeHistoryAnalysis(theDomain), theConstraintHandler(&theHandler),
      theDOF_Numberer(&theNumberer), theAnalysisModel(&theModel), theAlgorithm(&theSolnAlgo),
      theSOE(&theLinSOE), theIntegrator(&theTransientIntegrator), domainStamp(0),
      theSensitivityAlgorithm(nullptr) {
    theAnalysisModel->setLinks(theDomain);
    theConstraintHandler->setLinks(theDomain, theModel, theTransientIntegrator);
    theDOF_Numberer->setLinks(theModel);
    theIntegrator->setLinks(theModel, theLinSOE);
    theAlgorithm->setLinks(theModel, theTransientIntegrator, theLinSOE);
}

DirectIntegrationAnalysis::~DirectIntegrationAnalysis() = default;

bool DirectIntegrationAnalysis::domainStampMoved() {
    int stamp = getDomainPtr()->hasDomainChanged();
    if (stamp == domainStamp)
        return false;
    domainStamp = stamp;
    return true;
}

void DirectIntegrationAnalysis::revertStep() {
    getDomainPtr()->revertToLastCommit();
    theIntegrator->revertToLastCommit();
}

int DirectIntegrationAnalysis::analyze(int numSteps, double dT) {
    Domain *theDomain = getDomainPtr();
    for (int i = 0; i < numSteps; i++) {
        if (domainStampMoved() && domainChanged() < 0) {
            *consoleStream << "DirectIntegrationAnalysis::analyze() - domainChanged() failed\n";
            return -1;
        }

        if (theIntegrator->newStep(dT) < 0) {
            *consoleStream << "DirectIntegrationAnalysis::analyze() - the Integrator failed"
                           << " at time " << theDomain->getCurrentTime() << "\n";
            theDomain->revertToLastCommit();
            return -2;
        }

        if (theAlgorithm->solveCurrentStep() < 0) {
            *consoleStream << "DirectIntegrationAnalysis::analyze() - the Algorithm failed"
                           << " at time " << theDomain->getCurrentTime() << "\n";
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
            *consoleStream << "DirectIntegrationAnalysis::analyze() - "
                           << "the Integrator failed to commit"
                           << " at time " << theDomain->getCurrentTime() << "\n";
            revertStep();
            return -4;
        }
    }
    return 0;
}

int DirectIntegrationAnalysis::domainChanged() {
    // A rebuild that failed half-way must not be run on: the first failure
    // ends it with its own code, as in the static analysis.
    const char *head = "DirectIntegrationAnalysis::domainChanged() - ";
    theAnalysisModel->clearAll();
    theConstraintHandler->clearAll();
    if (theConstraintHandler->handle() < 0) {
        *consoleStream << head << "ConstraintHandler::handle() failed\n";
        return -1;
    }
    if (theDOF_Numberer->numberDOF(-1) < 0) {
        *consoleStream << head << "DOF_Numberer::numberDOF() failed\n";
        return -2;
    }
    if (theSOE->setSize(theAnalysisModel->getDOFGraph()) < 0) {
        *consoleStream << head << "LinearSOE::setSize() failed\n";
        return -3;
    }
    if (theIntegrator->domainChanged() < 0) {
        *consoleStream << head << "Integrator::domainChanged() failed\n";
        return -4;
    }
    if (theAlgorithm->domainChanged() < 0) {
        *consoleStream << head << "Algorithm::domainChanged() failed\n";
        return -5;
    }
    return 0;
}

int DirectIntegrationAnalysis::setAlgorithm(EquiSolnAlgo &theNewAlgorithm) {
    if (theAlgorithm != &theNewAlgorithm)
        delete theAlgorithm;
    theAlgorithm = &theNewAlgorithm;
    theAlgorithm->setLinks(*theAnalysisModel, *theIntegrator, *theSOE);

    if (domainStampMoved()) {
        if (domainChanged() < 0) {
            *consoleStream << "DirectIntegrationAnalysis::setAlgorithm() - "
                           << "domainChanged failed";
            return -1;
        }
    } else if (theAlgorithm->domainChanged() < 0) {
        *consoleStream << "DirectIntegrationAnalysis::setAlgorithm() - "
                       << "algorithm::domainChanged() failed";
        return -2;
    }
    return 0;
}

int DirectIntegrationAnalysis::setIntegrator(TransientIntegrator &theNewIntegrator) {
    theIntegrator = &theNewIntegrator;
    theIntegrator->setLinks(*theAnalysisModel, *theSOE);
    theConstraintHandler->setLinks(*getDomainPtr(), *theAnalysisModel, *theIntegrator);
    theAlgorithm->setLinks(*theAnalysisModel, *theIntegrator, *theSOE);

    if (domainStampMoved()) {
        if (domainChanged() < 0) {
            *consoleStream << "DirectIntegrationAnalysis::setAlgorithm() - "
                           << "domainChanged failed";
            return -1;
        }
    } else if (theIntegrator->domainChanged() < 0) {
        *consoleStream << "DirectIntegrationAnalysis::setAlgorithm() - "
                       << "Integrator::domainChanged failed";
        return -1;
    }
    return 0;
}

int DirectIntegrationAnalysis::initialize() {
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

int DirectIntegrationAnalysis::checkDomainChange() {
    if (domainStampMoved() && domainChanged() < 0) {
        *consoleStream << "DirectIntegrationAnalysis::initialize() - domainChanged() failed\n";
        return -1;
    }
    return 0;
}

int DirectIntegrationAnalysis::setSensitivityAlgorithm(SensitivityAlgorithm *theNewAlgorithm) {
    if (theSensitivityAlgorithm != theNewAlgorithm)
        delete theSensitivityAlgorithm;
    theSensitivityAlgorithm = theNewAlgorithm;
    return 0;
}

void DirectIntegrationAnalysis::clearAll() {
    delete theAnalysisModel;
    delete theConstraintHandler;
    delete theDOF_Numberer;
    delete theIntegrator;
    delete theAlgorithm;
    delete theSOE;
    delete theSensitivityAlgorithm;
}
