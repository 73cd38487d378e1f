#ifndef TARVELIN_RELIABILITY_SYSTEMANALYSIS_H
#define TARVELIN_RELIABILITY_SYSTEMANALYSIS_H

// Ditlevsen's bi-modal bounds on the failure probability of the series
// system of all limit-state functions, from their FORM results: the
// correlation of two linearised functions is the dot product of their
// alphas, and their joint failure probability integrates the bivariate
// normal density over the correlation. Only the order of the functions'
// numbers is evaluated.

#include <string>

#include "reliability/ReliabilityAnalysis.h"

class ReliabilityModel;

class SystemAnalysis : public ReliabilityAnalysis {
public:
    SystemAnalysis(ReliabilityModel *passedReliabilityModel, const char *fileName);

    // -1, after a message, when a limit-state function holds no FORM results.
    int analyze() override;

    double getLowerBound() const { return lowerBound; }
    double getUpperBound() const { return upperBound; }

private:
    double lowerBound = 0.0;
    double upperBound = 0.0;
    ReliabilityModel *theReliabilityModel;
    std::string fileName;
};

#endif
