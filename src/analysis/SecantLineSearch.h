#ifndef TARVELIN_ANALYSIS_SECANTLINESEARCH_H
#define TARVELIN_ANALYSIS_SECANTLINESEARCH_H

// Line search by the secant through the two most recent trials (starting
// from eta 0 and 1), each factor kept within [minEta, maxEta], and 1 again
// whenever a trial made the ratio grow.

#include "analysis/LineSearchRule.h"

class SecantLineSearch : public LineSearchRule {
public:
    SecantLineSearch(double tolerance, int maxIter, double minEta, double maxEta, int printFlag);
    ~SecantLineSearch() override;

    int search(double s0, double s1, LinearSOE &theSOE,
               IncrementalIntegrator &theIntegrator) override;
    void Print(MessageStream &s, int flag = 0) override;
};

#endif
