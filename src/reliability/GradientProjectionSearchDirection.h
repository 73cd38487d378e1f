#ifndef TARVELIN_RELIABILITY_GRADIENTPROJECTIONSEARCHDIRECTION_H
#define TARVELIN_RELIABILITY_GRADIENTPROJECTIONSEARCHDIRECTION_H

// Moves along the tangent plane of the limit-state surface towards the
// origin and then back onto the surface with the root finding: a search
// that stays on g = 0 once it has reached it.

#include "reliability/SearchDirection.h"

class GFunEvaluator;
class ProbabilityTransformation;
class RootFinding;
class StepSizeRule;

class GradientProjectionSearchDirection : public SearchDirection {
public:
    GradientProjectionSearchDirection(StepSizeRule *passedStepSizeRule,
                                      ProbabilityTransformation *passedProbabilityTransformation,
                                      GFunEvaluator *passedGFunEvaluator,
                                      RootFinding *passedRootFindingAlgorithm);

    int computeSearchDirection(int stepNumber, const Vector &u, double g,
                               const Vector &gradient) override;
    Vector getSearchDirection() override { return searchDirection; }

private:
    Vector searchDirection;
    StepSizeRule *theStepSizeRule;
    ProbabilityTransformation *theProbabilityTransformation;
    GFunEvaluator *theGFunEvaluator;
    RootFinding *theRootFindingAlgorithm;
};

#endif
