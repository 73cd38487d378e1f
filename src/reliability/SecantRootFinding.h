#ifndef TARVELIN_RELIABILITY_SECANTROOTFINDING_H
#define TARVELIN_RELIABILITY_SECANTROOTFINDING_H

// The secant method along a line: the first step has a fixed length, later
// steps follow the secant of the last two values of g, each no longer than
// the step limit. Not reaching the surface in maxIter tries is reported and
// the last point returned.

#include "reliability/RootFinding.h"

class GFunEvaluator;
class ProbabilityTransformation;
class ReliabilityModel;

class SecantRootFinding : public RootFinding {
public:
    SecantRootFinding(ReliabilityModel *passedReliabilityModel,
                      ProbabilityTransformation *passedProbabilityTransformation,
                      GFunEvaluator *passedGFunEvaluator, int maxIter, double tol,
                      double maxStepLength);

    Vector findPointOnSurface(int space, double g, const Vector &direction,
                              const Vector &point) override;

private:
    ReliabilityModel *theReliabilityModel;
    ProbabilityTransformation *theProbabilityTransformation;
    GFunEvaluator *theGFunEvaluator;
    int maxIter;
    double tol;
    double maxStepLength;
};

#endif
