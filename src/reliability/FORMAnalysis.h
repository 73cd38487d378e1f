#ifndef TARVELIN_RELIABILITY_FORMANALYSIS_H
#define TARVELIN_RELIABILITY_FORMANALYSIS_H

// The first-order reliability analysis: the design point of every
// limit-state function, its reliability index beta = alpha . u*, the
// failure probability 1 - Phi(beta), the design point and the importance
// vectors, and on request (relSensTag 1) the sensitivities of beta to the
// means and standard deviations. The results stay in the limit-state
// functions for SORM and the system analysis.

#include <string>

#include "reliability/ReliabilityAnalysis.h"

class FindDesignPointAlgorithm;
class ProbabilityTransformation;
class ReliabilityModel;

class FORMAnalysis : public ReliabilityAnalysis {
public:
    FORMAnalysis(ReliabilityModel *passedReliabilityModel,
                 FindDesignPointAlgorithm *passedFindDesignPointAlgorithm,
                 ProbabilityTransformation *passedProbabilityTransformation, const char *fileName,
                 int relSensTag);

    // A function whose design point is not found gets its no-convergence box
    // and the analysis goes on with the next; the analysis then fails at the
    // end, so that the command does not report success for it.
    int analyze() override;

private:
    ReliabilityModel *theReliabilityModel;
    FindDesignPointAlgorithm *theFindDesignPointAlgorithm;
    ProbabilityTransformation *theProbabilityTransformation;
    std::string fileName;
    int relSensTag;
};

#endif
