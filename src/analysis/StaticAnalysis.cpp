/*
 * Carries the model through a run of load steps and lets single pieces of the analysis be
 * exchanged between runs. A step passes through an optional rebuild, beginStep(), newStep(), the
 * solution, the optional sensitivities and commit(), and the first failure ends the run. Nothing
 * is committed before the last stage, so a failing step can still be undone. The setters work on
 * the same integrator, algorithm and system pointers that analyze() uses, and link or rebuild as
 * needed.
 */
#include "analysis/StaticAnalysis.h"

#include "analysis/AnalysisModel.h"
#include "analysis/EquiSolnAlgo.h"
#include "analysis/SensitivityAlgorithmInterface.h"
#include "analysis/StaticIntegrator.h"
#include "core/MessageStream.h"
#include "domain/Domain.h"
#include "equations/LinearSOE.h"

StaticAnalysis::StaticAnalysis(Domain &theDomain, ConstraintHandler &theHandler,
                               DOF_Numberer &theNumberer, AnalysisModel &theModel,
                               EquiSolnAlgo &theSolnAlgo, LinearSOE &theLinSOE,
                               StaticIntegrator &theStaticIntegrator)
    : IncrementalAnalysis(theDomain, theHandler, theNumberer, theModel, theSolnAlgo, theLinSOE,
                          theStaticIntegrator) {}

StaticAnalysis::~StaticAnalysis() = default;

// Steps committed before a failure stay: if the solution fails at i = 3, steps 0 to 2 remain, the
// Domain returns to the state after step 2 and the result is -3. With numSteps zero or negative
// nothing runs and the result is 0.
int StaticAnalysis::analyze(int numSteps) {
    Domain *theDomain = getDomainPtr();
    for (int i = 0; i < numSteps; i++) {
        // Tested at every step, since the Domain may change between two steps of one run. A failed
        // rebuild returns without a revert, as the step has not begun yet.
        if (domainStampMoved() && domainChanged() < 0) {
            *consoleStream << "StaticAnalysis::analyze() - domainChanged failed"
                           << " at step " << i << " of " << numSteps << "\n";
            return -1;
        }

        beginStep();
        if (theIntegrator->newStep() < 0) {
            // The reports come before the revert, so that the load factor printed is the one the
            // failed step left in the Domain.
            reportSingularEquation(*theAnalysisModel, *theSOE);
            *consoleStream << "StaticAnalysis::analyze() - the Integrator failed"
                           << " at iteration: " << i << " with domain at load factor "
                           << theDomain->getCurrentTime() << "\n";
            // Takes back the Domain alone, whereas the later failures go through revertStep(),
            // which takes back the integrator as well.
            theDomain->revertToLastCommit();
            return -2;
        }
        // unsoundStep() gives a reason as text, or null when there is none. A step found unsound
        // here has the same code, -2, as a failed newStep().
        if (const char *why = unsoundStep()) {
            *consoleStream << "StaticAnalysis::analyze() - " << why << ": at iteration: " << i
                           << " with domain at load factor " << theDomain->getCurrentTime() << "\n";
            revertStep();
            return -2;
        }

        if (theAlgorithm->solveCurrentStep() < 0) {
            reportSingularEquation(*theAnalysisModel, *theSOE);
            *consoleStream << "StaticAnalysis::analyze() - the Algorithm failed"
                           << " at iteration: " << i << " with domain at load factor "
                           << theDomain->getCurrentTime() << "\n";
            revertStep();
            return -3;
        }
        // Asked again because the algorithm may report success and still leave an unsound step;
        // this must come before the sensitivities and the commit build on it.
        if (const char *why = unsoundStep()) {
            *consoleStream << "StaticAnalysis::analyze() - " << why << ": at iteration: " << i
                           << " with domain at load factor " << theDomain->getCurrentTime() << "\n";
            revertStep();
            return -3;
        }

        // Runs before commit(), so that a failure here can still be undone.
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

// Hands back the code of rebuild() unchanged, while analyze() and setLinearSOE() turn a negative
// one into -1. The message has no line end, so the caller's own message continues on the same
// line.
int StaticAnalysis::domainChanged() {
    int result = rebuild();
    if (result < 0) {
        // The first three steps are reported as the handling, the last two
        // as the setting of the algorithm; no line end.
        *consoleStream << (result >= -3 ? "StaticAnalysis::handle() - "
                                        : "StaticAnalysis::setAlgorithm() - ")
                       << rebuildFailure(result);
    }
    return result;
}

// The exchange is left to adoptAlgorithm(); its result is returned as it is, and -1 and -2 also
// get a message.
int StaticAnalysis::setAlgorithm(EquiSolnAlgo &theNewAlgorithm) {
    int result = adoptAlgorithm(theNewAlgorithm);
    if (result == -1)
        *consoleStream << "StaticAnalysis::setAlgorithm() - domainChanged() failed";
    else if (result == -2)
        *consoleStream << "StaticAnalysis::setAlgorithm() - "
                       << "algorithm::domainChanged() failed";
    return result;
}

int StaticAnalysis::setIntegrator(StaticIntegrator &theNewIntegrator) {
    // Passing the integrator already in use must not delete it. After the delete, theIntegrator
    // dangles until adoptIntegrator() puts the new one in place, so nothing may use it in between.
    if (theIntegrator != &theNewIntegrator)
        delete theIntegrator;
    int result = adoptIntegrator(theNewIntegrator);
    if (result == -1)
        *consoleStream << "StaticAnalysis::setAlgorithm() - domainChanged() failed";
    else if (result == -2)
        *consoleStream << "StaticAnalysis::setAlgorithm() - "
                       << "Integrator::domainChanged() failed";
    return result;
}

int StaticAnalysis::setLinearSOE(LinearSOE &theNewSOE) {
    if (theSOE != &theNewSOE)
        delete theSOE;
    theSOE = &theNewSOE;
    // The integrator and the algorithm were linked to the former system, so both are linked again
    // before a rebuild or a solution can reach it.
    theIntegrator->setLinks(*theAnalysisModel, *theSOE);
    theAlgorithm->setLinks(*theAnalysisModel, *theIntegrator, *theSOE);

    // A rebuild also sizes the system, so the setSize() call at the end is needed only when the
    // Domain has not changed.
    if (domainStampMoved()) {
        if (domainChanged() < 0) {
            *consoleStream << "StaticAnalysis::setAlgorithm() - domainChanged failed";
            return -1;
        }
        return 0;
    }
    // The groups and the numbering still hold; only the new system has to be sized, from the
    // existing DOF graph, and its result is returned.
    return theSOE->setSize(theAnalysisModel->getDOFGraph());
}
