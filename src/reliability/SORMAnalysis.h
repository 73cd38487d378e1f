#ifndef TARVELIN_RELIABILITY_SORMANALYSIS_H
#define TARVELIN_RELIABILITY_SORMANALYSIS_H

// The second-order correction of the FORM failure probability by the
// principal curvatures at the design point (the improved Breitung formula):
// pf2 = pf1 times the product of 1 / sqrt(1 + psi kappa), psi =
// phi(beta) / Phi(-beta). It reads the FORM results stored in the
// limit-state functions and stores its own beside them.

#include <string>

#include "reliability/ReliabilityAnalysis.h"

class FindCurvatures;
class ReliabilityModel;

class SORMAnalysis : public ReliabilityAnalysis {
public:
    SORMAnalysis(ReliabilityModel *passedReliabilityModel, FindCurvatures *passedFindCurvatures,
                 const char *fileName);

    int analyze() override;

private:
    ReliabilityModel *theReliabilityModel;
    FindCurvatures *theFindCurvatures;
    std::string fileName;
};

#endif
