/*
 * Finds a step length by trying ever shorter steps from u along the direction. For each trial,
 * evaluateTrial() maps the point to x, runs the analysis and reads g, and the merit check then
 * compares that g with the one at u. The radius and the closeness flag outlive a call, so earlier
 * searches influence which later trials are evaluated. The accepted step and its g are kept for
 * the getters.
 */
#include "reliability/ArmijoStepSizeRule.h"

#include <cmath>

#include "core/MessageStream.h"
#include "reliability/GFunEvaluator.h"
#include "reliability/LogFiles.h"
#include "reliability/MeritFunctionCheck.h"
#include "reliability/ProbabilityTransformation.h"

namespace {

std::ofstream &armijoLog() {
    return logFiles::stream("ArmijoRuleLog.txt");
}

void log(const char *text) {
    std::ofstream &file = armijoLog();
    file << text << "\n";
    // Flushed after each message, so that the log shows the current trial while a long analysis is
    // still running.
    file.flush();
}

const char *const who = "ArmijoStepSizeRule::computeStepSize() - ";

} // namespace

// The pointers are kept but never deleted by this class, so the objects behind them must outlive
// the rule.
ArmijoStepSizeRule::ArmijoStepSizeRule(
    GFunEvaluator *passedGFunEvaluator, ProbabilityTransformation *passedProbabilityTransformation,
    MeritFunctionCheck *passedMeritFunctionCheck, RootFinding *passedRootFindingAlgorithm,
    double passedBase, int passedMaxNumReductions, double passedB0, int passedNumberOfShortSteps,
    double passedRadius, double passedSurfaceDistance, double passedEvolution, int passedPrintFlag)
    : theGFunEvaluator(passedGFunEvaluator),
      theProbabilityTransformation(passedProbabilityTransformation),
      theMeritFunctionCheck(passedMeritFunctionCheck),
      theRootFindingAlgorithm(passedRootFindingAlgorithm), base(passedBase),
      maxNumReductions(passedMaxNumReductions), b0(passedB0),
      numberOfShortSteps(passedNumberOfShortSteps), radius(passedRadius),
      surfaceDistance(passedSurfaceDistance), evolution(passedEvolution),
      printFlag(passedPrintFlag) {}

void ArmijoStepSizeRule::announce(const Vector &trial) {
    double distance = trial.Norm();
    if (printFlag != 0) {
        *consoleStream << "Armijo starting gFun evaluation at distance " << distance << "..."
                       << "\n"
                       << " .......: ";
    }
    std::ofstream &file = armijoLog();
    file << "Armijo starting gFun evaluation at distance " << distance << "..."
         << "\n";
    file.flush();
}

// Works in a fixed order: the sphere test, u to x, the analysis, then g. g_new is written only on
// a return of 0; a skipped or failed trial leaves the previous value in it.
int ArmijoStepSizeRule::evaluateTrial(const Vector &trial, bool wasClose, double &g_new) {
    double distance = trial.Norm();
    if (distance > radius) {
        if (printFlag != 0) {
            *consoleStream << "Armijo skipping gFun evaluation because of hyper sphere "
                              "requirement..."
                           << "\n"
                           << " .......: ";
        }
        log("Armijo skipping gFun evaluation because of hyper sphere requirement...");
        return 1;
    }
    // Reached only by trials inside the sphere, so a skipped trial leaves the flag as it was. With
    // radius 5 and surfaceDistance 0.1, a trial at 4.95 is close; if wasClose is also true, an
    // evolution of 0.5 makes the radius 5.5 from the next trial on.
    isCloseToSphere = distance > radius - surfaceDistance && distance < radius + surfaceDistance;
    if (isCloseToSphere && wasClose)
        radius += evolution;

    // The transformation holds u as state: it must be set before the transform, and x can be
    // fetched only afterwards.
    if (theProbabilityTransformation->set_u(trial) < 0) {
        *consoleStream << "ArmijoStepSizeRule::computeStepSize() - could not set "
                       << "\n"
                       << " vector u in the xu-transformation. "
                       << "\n";
        return -1;
    }
    if (theProbabilityTransformation->transform_u_to_x_andComputeJacobian() < 0) {
        *consoleStream << "ArmijoStepSizeRule::computeStepSize() - could not  "
                       << "\n"
                       << " transform u to x. "
                       << "\n";
        return -1;
    }
    Vector x = theProbabilityTransformation->get_x();
    // g of a model that did not reach the trial point would be a wrong
    // number taken for the trial's.
    if (theGFunEvaluator->runAnalysis(x) < 0) {
        *consoleStream << who << "\n"
                       << " could not run analysis to evaluate limit-state function. "
                       << "\n";
        return -1;
    }
    if (theGFunEvaluator->evaluate_g(x) < 0) {
        *consoleStream << "ArmijoStepSizeRule::computeStepSize() - could not  "
                       << "\n"
                       << " tokenize the limit-state function. "
                       << "\n";
        return -1;
    }
    g_new = theGFunEvaluator->get_g();
    return 0;
}

// Returns 1 with an accepted step, or -1 when the gradient is zero, an evaluation fails or the
// reductions run out.
int ArmijoStepSizeRule::computeStepSize(const Vector &u, const Vector &gradient, double g,
                                        const Vector &direction, int stepNumber) {
    log("Entering the Armijo rule to compute step size ...");

    // The merit check may divide by this norm, as AdkZhangMeritFunctionCheck does for its penalty,
    // so a zero gradient ends the search before any analysis is spent.
    if (gradient.Norm() == 0.0) {
        *consoleStream << "ArmijoStepSizeRule::computeStepSize() - the norm "
                       << "\n"
                       << " of the gradient is zero. "
                       << "\n";
        return -1;
    }

    // Read once before the first trial: every trial of this call is compared with the state the
    // previous calls left, not with the trial just before it.
    const bool wasClose = isCloseToSphere;
    const bool longSteps = stepNumber > numberOfShortSteps;
    double s = longSteps ? 1.0 : b0;
    Vector trial = u + direction * s;
    announce(trial);

    // Starts as the g at u, so that a search whose trials are all skipped still stores a defined
    // value.
    double g_new = g;
    int evaluated = evaluateTrial(trial, wasClose, g_new);
    if (evaluated < 0)
        return -1;
    // The order of the test matters: for a skipped trial g_new does not belong to the trial point,
    // so the merit check must not see it.
    bool rejected =
        evaluated == 1 || theMeritFunctionCheck->check(u, g, gradient, s, direction, g_new) < 0;

    // At most maxNumReductions + 1 trials are made in all; with 0 only the first one counts.
    for (int i = 1; i <= maxNumReductions && rejected; i++) {
        *consoleStream << "Armijo trial point rejected; reducing step size..."
                       << "\n"
                       << " .......: ";
        log("Armijo trial point rejected; reducing step size...");
        // The power is taken afresh from the first step: with base 0.5, the second reduction gives
        // 0.25 for a long step, and 0.1 for a short one with b0 = 0.4.
        s = longSteps ? std::pow(base, i) : b0 * std::pow(base, i);
        trial = u + direction * s;
        // A point outside the sphere is not announced here, as evaluateTrial() reports the skip
        // itself.
        if (trial.Norm() <= radius)
            announce(trial);
        evaluated = evaluateTrial(trial, wasClose, g_new);
        if (evaluated < 0)
            return -1;
        rejected =
            evaluated == 1 || theMeritFunctionCheck->check(u, g, gradient, s, direction, g_new) < 0;
    }

    // Stored before the verdict, so after running out of reductions the getters give the last
    // trial; a failed evaluation returns earlier and leaves the older values.
    stepSize = s;
    gFunValue = g_new;
    // A step the merit check never accepted is no step of the search.
    if (rejected) {
        *consoleStream << who << "\n"
                       << " no acceptable step was found in " << maxNumReductions
                       << " reductions of the step size. "
                       << "\n";
        log("Armijo rule found no acceptable step.");
        return -1;
    }
    return 1;
}
