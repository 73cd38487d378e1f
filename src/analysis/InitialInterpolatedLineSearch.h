#ifndef TARVELIN_ANALYSIS_INITIALINTERPOLATEDLINESEARCH_H
#define TARVELIN_ANALYSIS_INITIALINTERPOLATEDLINESEARCH_H

// Line search by repeated interpolation between the start of the step
// (eta 0, s0) and the latest trial: eta s0 / (s0 - s), kept within
// [minEta, maxEta], and 1 again whenever a trial made the ratio grow.

#include "analysis/LineSearchRule.h"

class InitialInterpolatedLineSearch : public LineSearchRule {
public:
    InitialInterpolatedLineSearch(double tolerance, int maxIter, double minEta, double maxEta,
                                  int printFlag);
    ~InitialInterpolatedLineSearch() override;

    int search(double s0, double s1, LinearSOE &theSOE,
               IncrementalIntegrator &theIntegrator) override;
    void Print(MessageStream &s, int flag = 0) override;
};

#endif
