/*
 * Runs a transient analysis step by step with the pieces its base class holds. Each pass of
 * analyze() follows one chain: rebuild if the Domain has changed, predict with the integrator,
 * iterate with the algorithm, compute gradients if a sensitivity algorithm is set, commit. A
 * failing stage ends the run with its own code, and steps committed earlier in the same call stay
 * committed. The two setters exchange the algorithm or the integrator through the base class and
 * report which part of the exchange failed.
 */
#include "analysis/DirectIntegrationAnalysis.h"

#include "analysis/EquiSolnAlgo.h"
#include "analysis/SensitivityAlgorithmInterface.h"
#include "analysis/TransientIntegrator.h"
#include "core/MessageStream.h"
#include "domain/Domain.h"

DirectIntegrationAnalysis::DirectIntegrationAnalysis(
    Domain &theDomain, ConstraintHandler &theHandler, DOF_Numberer &theNumberer,
    AnalysisModel &theModel, EquiSolnAlgo &theSolnAlgo, LinearSOE &theLinSOE,
    TransientIntegrator &theTransientIntegrator)
    : IncrementalAnalysis(theDomain, theHandler, theNumberer, theModel, theSolnAlgo, theLinSOE,
                          theTransientIntegrator) {}

DirectIntegrationAnalysis::~DirectIntegrationAnalysis() = default;

int DirectIntegrationAnalysis::analyze(int numSteps, double dT) {
    Domain *theDomain = getDomainPtr();
    for (int i = 0; i < numSteps; i++) {
        // Tested at every step rather than once per call, so a Domain that changes during the run
        // is rebuilt before the next prediction. A failure here needs no revert, because the step
        // has not begun.
        if (domainStampMoved() && domainChanged() < 0) {
            *consoleStream << "DirectIntegrationAnalysis::analyze() - domainChanged() failed\n";
            return -1;
        }

        beginStep();
        if (theIntegrator->newStep(dT) < 0) {
            reportSingularEquation(*theAnalysisModel, *theSOE);
            *consoleStream << "DirectIntegrationAnalysis::analyze() - the Integrator failed"
                           << " at time " << theDomain->getCurrentTime() << "\n";
            // Only the Domain is put back when newStep itself fails; later failures go through
            // revertStep(), which takes the integrator back as well.
            theDomain->revertToLastCommit();
            return -2;
        }
        // unsoundStep() gives the reason as text, or null when there is nothing to object to. An
        // unsound prediction shares the code -2 with a failed newStep.
        if (const char *why = unsoundStep()) {
            *consoleStream << "DirectIntegrationAnalysis::analyze() - " << why << ": at time "
                           << theDomain->getCurrentTime() << "\n";
            revertStep();
            return -2;
        }

        if (theAlgorithm->solveCurrentStep() < 0) {
            reportSingularEquation(*theAnalysisModel, *theSOE);
            *consoleStream << "DirectIntegrationAnalysis::analyze() - the Algorithm failed"
                           << " at time " << theDomain->getCurrentTime() << "\n";
            revertStep();
            return -3;
        }
        // Asked again after the iterations, since an algorithm may report success and still leave
        // a state that must not be committed.
        if (const char *why = unsoundStep()) {
            *consoleStream << "DirectIntegrationAnalysis::analyze() - " << why << ": at time "
                           << theDomain->getCurrentTime() << "\n";
            revertStep();
            return -3;
        }

        // The gradients come before the commit, so a failure here can still be undone by
        // revertStep().
        if (theSensitivityAlgorithm != nullptr && theSensitivityAlgorithm->computeGradients() < 0) {
            *consoleStream
                << "DirectIntegrationAnalysis::analyze() - the SensitivityAlgorithm failed"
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
    int result = rebuild();
    // The stage's own code goes back to a direct caller, whereas analyze() turns every negative
    // result into -1.
    if (result < 0)
        *consoleStream << "DirectIntegrationAnalysis::domainChanged() - " << rebuildFailure(result)
                       << "\n";
    return result;
}

int DirectIntegrationAnalysis::setAlgorithm(EquiSolnAlgo &theNewAlgorithm) {
    int result = adoptAlgorithm(theNewAlgorithm);
    if (result == -1)
        *consoleStream << "DirectIntegrationAnalysis::setAlgorithm() - "
                       << "domainChanged failed";
    else if (result == -2)
        *consoleStream << "DirectIntegrationAnalysis::setAlgorithm() - "
                       << "algorithm::domainChanged() failed";
    return result;
}

int DirectIntegrationAnalysis::setIntegrator(TransientIntegrator &theNewIntegrator) {
    int result = adoptIntegrator(theNewIntegrator);
    if (result == -1) {
        *consoleStream << "DirectIntegrationAnalysis::setAlgorithm() - "
                       << "domainChanged failed";
    } else if (result == -2) {
        *consoleStream << "DirectIntegrationAnalysis::setAlgorithm() - "
                       << "Integrator::domainChanged failed";
        // The second failure code is folded into -1 here, while setAlgorithm() passes both codes
        // on.
        return -1;
    }
    return result;
}
