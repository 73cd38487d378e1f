#ifndef TARVELIN_RELIABILITY_SEARCHWITHSTEPSIZEANDSTEPDIRECTION_H
#define TARVELIN_RELIABILITY_SEARCHWITHSTEPSIZEANDSTEPDIRECTION_H

// The design-point search assembled from exchangeable pieces: at each point
// u it transforms to x, evaluates g and its gradient, checks convergence,
// and moves by the step-size rule's step along the search direction. None
// of the pieces is owned.

#include <string>

#include "core/Matrix.h"
#include "reliability/FindDesignPointAlgorithm.h"

class GFunEvaluator;
class GradGEvaluator;
class HessianApproximation;
class ProbabilityTransformation;
class ReliabilityConvergenceCheck;
class SearchDirection;
class StepSizeRule;

class SearchWithStepSizeAndStepDirection : public FindDesignPointAlgorithm {
public:
    // printFlag 0 to 6 chooses what the print file receives (1 x and 2 u of
    // every iteration, 3 x and 4 u of the design point); without a flag the
    // file is "searchpoints.out". The Hessian approximation and the start
    // point (in x) may be null; without a start point the search starts at
    // the origin of u.
    SearchWithStepSizeAndStepDirection(int maxNumIter, GFunEvaluator *passedGFunEvaluator,
                                       GradGEvaluator *passedGradGEvaluator,
                                       StepSizeRule *passedStepSizeRule,
                                       SearchDirection *passedSearchDirection,
                                       ProbabilityTransformation *passedProbabilityTransformation,
                                       HessianApproximation *passedHessianApproximation,
                                       ReliabilityConvergenceCheck *passedConvergenceCheck,
                                       int printFlag, const char *fileName,
                                       const Vector *startPoint);

    int findDesignPoint(ReliabilityModel *theReliabilityModel) override;
    Vector getDesignPoint_x() override { return x; }
    Vector getDesignPoint_u() override { return u; }
    Vector getAlpha() override { return alpha; }
    Vector getGamma() override;
    int getNumberOfSteps() override { return numberOfIterations - 1; }
    Vector getSecondLast_u() override { return secondLast_u; }
    Vector getSecondLast_alpha() override { return secondLastAlpha; }
    Vector getLastSearchDirection() override { return searchDirection; }
    double getFirstGFunValue() override { return gFunValueAtStartPoint; }
    double getLastGFunValue() override { return gFunValueAtEndPoint; }
    Vector getGradientInStandardNormalSpace() override { return gradientInStandardNormalSpace; }
    int getNumberOfEvaluations() override { return numberOfEvaluations; }

private:
    int fail(const char *text);

    int maxNumIter;
    GFunEvaluator *theGFunEvaluator;
    GradGEvaluator *theGradGEvaluator;
    StepSizeRule *theStepSizeRule;
    SearchDirection *theSearchDirection;
    ProbabilityTransformation *theProbabilityTransformation;
    HessianApproximation *theHessianApproximation;
    ReliabilityConvergenceCheck *theReliabilityConvergenceCheck;
    const Vector *startPoint;
    int printFlag;
    std::string printFileName;

    Vector x;
    Vector u;
    Vector alpha;
    Vector gradientInStandardNormalSpace;
    Vector gamma;
    Vector secondLast_u;
    Vector secondLastAlpha;
    Vector searchDirection;
    int numberOfIterations = 0;
    double gFunValueAtStartPoint = 0.0;
    double gFunValueAtEndPoint = 0.0;
    int numberOfEvaluations = 0;
};

#endif
