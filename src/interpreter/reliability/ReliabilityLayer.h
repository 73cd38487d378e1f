#ifndef TARVELIN_INTERPRETER_RELIABILITY_RELIABILITYLAYER_H
#define TARVELIN_INTERPRETER_RELIABILITY_RELIABILITYLAYER_H

// The slots of the reliability layer, shared by its command files only.
//
// Every tool and analysis is held by shared ownership, and an object built
// from other tools holds them too (through its deleter), so that replacing
// a tool in its slot never frees it while an older object still uses it.
// A multi-role object (the Polak-He and SQP directions) is one object in
// several slots and is deleted once, when its last holder lets go.

#include <memory>
#include <vector>

#include "core/Vector.h"

class Domain;
class FindCurvatures;
class FindDesignPointAlgorithm;
class GFunEvaluator;
class GradGEvaluator;
class HessianApproximation;
class MeritFunctionCheck;
class PolakHeSearchDirectionAndMeritFunction;
class ProbabilityTransformation;
class RandomNumberGenerator;
class ReliabilityAnalysis;
class ReliabilityConvergenceCheck;
class ReliabilityModel;
class RootFinding;
class SQPsearchDirectionMeritFunctionAndHessian;
class SearchDirection;
class SensitivityAlgorithmInterface;
class StepSizeRule;

struct ReliabilityLayer {
    ReliabilityModel *theReliabilityModel = nullptr;
    Domain *theDomain = nullptr;
    SensitivityAlgorithmInterface *const *shellSensitivityAlgorithm = nullptr;
    // How many run commands are inside their analysis (one, unless a
    // refused command nested another).
    int runningAnalyses = 0;

    std::shared_ptr<GFunEvaluator> theGFunEvaluator;
    std::shared_ptr<GradGEvaluator> theGradGEvaluator;
    std::shared_ptr<StepSizeRule> theStepSizeRule;
    std::shared_ptr<SearchDirection> theSearchDirection;
    std::shared_ptr<HessianApproximation> theHessianApproximation;
    std::shared_ptr<PolakHeSearchDirectionAndMeritFunction> thePolakHeSearchDirection;
    std::shared_ptr<SQPsearchDirectionMeritFunctionAndHessian> theSQPSearchDirection;
    std::shared_ptr<MeritFunctionCheck> theMeritFunctionCheck;
    std::shared_ptr<ReliabilityConvergenceCheck> theReliabilityConvergenceCheck;
    std::shared_ptr<ProbabilityTransformation> theProbabilityTransformation;
    std::shared_ptr<Vector> theStartPoint;
    std::shared_ptr<RootFinding> theRootFindingAlgorithm;
    std::shared_ptr<RandomNumberGenerator> theRandomNumberGenerator;
    std::shared_ptr<FindDesignPointAlgorithm> theFindDesignPointAlgorithm;
    std::shared_ptr<FindCurvatures> theFindCurvatures;
    std::shared_ptr<ReliabilityAnalysis> theFORMAnalysis;
    std::shared_ptr<ReliabilityAnalysis> theFOSMAnalysis;
    std::shared_ptr<ReliabilityAnalysis> theSORMAnalysis;
    std::shared_ptr<ReliabilityAnalysis> theSystemAnalysis;
    std::shared_ptr<ReliabilityAnalysis> theParametricReliabilityAnalysis;
    std::shared_ptr<ReliabilityAnalysis> theSamplingAnalysis;
    std::shared_ptr<ReliabilityAnalysis> theOutCrossingAnalysis;
    std::shared_ptr<ReliabilityAnalysis> theGFunVisualizationAnalysis;

    // Gives up the search direction together with every other slot that
    // holds a role of the same object.
    void giveUpSearchDirection();
};

extern ReliabilityLayer theReliabilityLayer;

// An object that keeps the tools it was built from alive until it is
// deleted itself.
template <class T> std::shared_ptr<T> holding(T *object, std::vector<std::shared_ptr<void>> uses) {
    return std::shared_ptr<T>(object, [uses](T *p) { delete p; });
}

#endif
