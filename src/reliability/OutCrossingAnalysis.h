#ifndef TARVELIN_RELIABILITY_OUTCROSSINGANALYSIS_H
#define TARVELIN_RELIABILITY_OUTCROSSINGANALYSIS_H

// The mean rate at which a time-history response crosses out of the safe
// domain, at a series of time points, and from the rates bounds and
// approximations of the failure probability over the whole duration and
// the mean and variance of the time spent in the failure domain. At each
// point a design-point search is made for g at time t; the rate then comes
// either from a second search for g a little later (g expanded to first
// order in the nodal velocities), the two combined as a parallel system, or
// (the Koo option) in closed form from the alpha vector of the one search
// shifted by the small time step.
//
// Time point p (from 1) lies stepsToStart + (p - 1) sampleFreq analysis
// steps after the start, with the evaluator's time step dt.

#include <string>

#include "reliability/ReliabilityAnalysis.h"

class FindDesignPointAlgorithm;
class GFunEvaluator;
class GradGEvaluator;
class ReliabilityModel;

class OutCrossingAnalysis : public ReliabilityAnalysis {
public:
    // analysisType 1: two searches per point; 2: the Koo option. The steps
    // are counts of analysis steps, stepsToEnd not below stepsToStart, and
    // sampleFreq of at least 1.
    OutCrossingAnalysis(ReliabilityModel *passedReliabilityModel,
                        GFunEvaluator *passedGFunEvaluator, GradGEvaluator *passedGradGEvaluator,
                        FindDesignPointAlgorithm *passedFindDesignPointAlgorithm, int analysisType,
                        int stepsToStart, int stepsToEnd, int sampleFreq, double littleDt,
                        const char *fileName);

    int analyze() override;

private:
    ReliabilityModel *theReliabilityModel;
    GFunEvaluator *theGFunEvaluator;
    GradGEvaluator *theGradGEvaluator;
    FindDesignPointAlgorithm *theFindDesignPointAlgorithm;
    int analysisType;
    int stepsToStart;
    int stepsToEnd;
    int sampleFreq;
    double littleDt;
    std::string fileName;
};

#endif
