#ifndef TARVELIN_RELIABILITY_ARMIJOSTEPSIZERULE_H
#define TARVELIN_RELIABILITY_ARMIJOSTEPSIZERULE_H

// Backtracking along the direction: the first trial step is b0 for the
// first steps of a search and 1 afterwards, and it is multiplied by base
// until the merit-function check accepts it. Trial points outside a sphere
// of the given radius around the origin are rejected without an analysis;
// the sphere grows by evolution whenever two evaluated trials in a row lie
// near its surface. Running out of reductions is a failure. Progress goes to
// "ArmijoRuleLog.txt".

#include "reliability/StepSizeRule.h"

class GFunEvaluator;
class MeritFunctionCheck;
class ProbabilityTransformation;
class RootFinding;

class ArmijoStepSizeRule : public StepSizeRule {
public:
    // The root finding is not used: a projection onto the surface of each
    // trial point would only be thrown away.
    ArmijoStepSizeRule(GFunEvaluator *passedGFunEvaluator,
                       ProbabilityTransformation *passedProbabilityTransformation,
                       MeritFunctionCheck *passedMeritFunctionCheck,
                       RootFinding *passedRootFindingAlgorithm, double base, int maxNumReductions,
                       double b0, int numberOfShortSteps, double radius, double surfaceDistance,
                       double evolution, int printFlag);

    int computeStepSize(const Vector &u, const Vector &gradient, double g, const Vector &direction,
                        int stepNumber) override;
    double getStepSize() override { return stepSize; }
    double getInitialStepSize() override { return b0; }
    double getGFunValue() override { return gFunValue; }

private:
    // Evaluates g at the trial point unless it lies outside the sphere;
    // -1 after a message on failure, 0 evaluated, 1 skipped.
    int evaluateTrial(const Vector &trial, bool wasClose, double &g_new);
    void announce(const Vector &trial);

    GFunEvaluator *theGFunEvaluator;
    ProbabilityTransformation *theProbabilityTransformation;
    MeritFunctionCheck *theMeritFunctionCheck;
    RootFinding *theRootFindingAlgorithm;
    double base;
    int maxNumReductions;
    double b0;
    int numberOfShortSteps;
    double radius;
    double surfaceDistance;
    double evolution;
    int printFlag;
    double stepSize = 0.0;
    double gFunValue = 0.0;
    bool isCloseToSphere = false;
};

#endif
