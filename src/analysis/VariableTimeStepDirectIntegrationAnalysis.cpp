#include "analysis/VariableTimeStepDirectIntegrationAnalysis.h"

#include <cmath>

#include "analysis/ConvergenceTest.h"
#include "analysis/EquiSolnAlgo.h"
#include "analysis/TransientIntegrator.h"
#include "core/MessageStream.h"
#include "domain/Domain.h"

namespace {

const char *const head = "VariableTimeStepDirectIntegrationAnalysis::analyze() - ";

// Every retry takes at most half the step before, so the floor dtMin ends a
// run of failures after log2(dT / dtMin) retries; this bound only matters
// for a floor dozens of orders of magnitude below the first step.
const int maxRetries = 100;

// The step just below the floor, which a following failure ends on. For a
// floor below the double epsilon the fixed offset would give a step that is
// not positive, which some integrators take and run time backwards with.
double belowFloor(double dtMin) {
    double below = dtMin - 2.220446e-16;
    return below > 0.0 ? below : std::nextafter(dtMin, 0.0);
}

bool positiveFinite(double value) {
    return std::isfinite(value) && value > 0.0;
}

} // namespace

VariableTimeStepDirectIntegrationAnalysis::VariableTimeStepDirectIntegrationAnalysis(
    Domain &theDomain, ConstraintHandler &theHandler, DOF_Numberer &theNumberer,
    AnalysisModel &theModel, EquiSolnAlgo &theSolnAlgo, LinearSOE &theSOE,
    TransientIntegrator &theIntegrator)
    : DirectIntegrationAnalysis(theDomain, theHandler, theNumberer, theModel, theSolnAlgo, theSOE,
                                theIntegrator) {}

VariableTimeStepDirectIntegrationAnalysis::~VariableTimeStepDirectIntegrationAnalysis() = default;

int VariableTimeStepDirectIntegrationAnalysis::analyze(int numSteps, double dT, double dtMin,
                                                       double dtMax, int Jd) {
    Domain *theDomain = getDomainPtr();
    ConvergenceTest *theTest = theAlgorithm->getTest();

    // With a floor that is not positive a failing step would shrink for
    // ever, and with a ceiling below the floor every step would be clamped
    // to a size the floor forbids.
    if (!positiveFinite(dT) || !positiveFinite(dtMin) || !positiveFinite(dtMax) || dtMax < dtMin ||
        Jd < 1) {
        *consoleStream << head << "needs 0 < dtMin <= dtMax, a positive dt and Jd >= 1;"
                       << " got dt " << dT << " dtMin " << dtMin << " dtMax " << dtMax << " Jd "
                       << Jd << "\n";
        return -2;
    }

    double totalTime = numSteps * dT;
    // A span beyond the doubles would never be reached.
    if (std::isinf(totalTime)) {
        *consoleStream << head << "the span " << numSteps << " x " << dT
                       << " is beyond the range of times\n";
        return -2;
    }
    double currentDt = dT;
    double timeDone = 0.0;
    int result = 0;
    int retries = 0;
    if (!(totalTime > 0.0))
        return 0;

    while (timeDone < totalTime) {
        if (checkDomainChange() < 0) {
            *consoleStream << head << "failed"
                           << " failed at time " << theDomain->getCurrentTime() << "\n";
            return -1;
        }

        beginStep();
        if (theIntegrator->newStep(currentDt) < 0) {
            result = -2;
        } else if (const char *why = unsoundStep()) {
            // A smaller step would not mend an unfitting load or an infinite
            // time: the run ends at once.
            *consoleStream << head << why << ": at time " << theDomain->getCurrentTime() << "\n";
            revertStep();
            return -2;
        } else if (theAlgorithm->solveCurrentStep() < 0) {
            result = -3;
        } else if (const char *why = unsoundStep()) {
            *consoleStream << head << why << ": at time " << theDomain->getCurrentTime() << "\n";
            revertStep();
            return -3;
        } else if (theIntegrator->commit() < 0) {
            result = -4;
        }

        if (result < 0) {
            // Retried from the committed state, never from the failed trial.
            revertStep();
            if (!(currentDt > dtMin) || ++retries > maxRetries) {
                reportSingularEquation(*theAnalysisModel, *theSOE);
                *consoleStream << head << " failed at time " << theDomain->getCurrentTime() << "\n";
                return result;
            }
            result = 0;
            // A failure that took few iterations (a singular tangent fails at
            // the first) would otherwise grow the step it failed with, and the
            // same step would fail again for ever.
            double retryDt = determineDt(currentDt, dtMin, dtMax, Jd, theTest);
            if (!(retryDt < currentDt)) {
                retryDt = 0.5 * currentDt;
                if (retryDt < dtMin)
                    retryDt = belowFloor(dtMin);
            }
            currentDt = retryDt;
            continue;
        }

        retries = 0;
        double before = timeDone;
        timeDone += currentDt;
        // A step too small to move the time on would never reach the end.
        if (!(timeDone > before)) {
            *consoleStream << head << "the step " << currentDt
                           << " no longer advances the time done " << before << "\n";
            return -2;
        }
        currentDt = determineDt(currentDt, dtMin, dtMax, Jd, theTest);
    }
    return 0;
}

double VariableTimeStepDirectIntegrationAnalysis::determineDt(double dT, double dtMin, double dtMax,
                                                              int Jd, ConvergenceTest *theTest) {
    double numLastIter = 1.0;
    if (theTest != nullptr)
        numLastIter = theTest->getNumIterations();
    double newDt = (Jd / numLastIter) * dT;
    if (newDt < dtMin)
        return belowFloor(dtMin);
    if (newDt > dtMax)
        return dtMax;
    return newDt;
}
