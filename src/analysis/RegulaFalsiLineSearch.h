#ifndef TARVELIN_ANALYSIS_REGULAFALSILINESEARCH_H
#define TARVELIN_ANALYSIS_REGULAFALSILINESEARCH_H

// Line search by regula falsi on the bracket [0, 1] of the step: each trial
// replaces the end of the bracket whose s has its sign, so the bracket keeps
// a change of sign of s. Every trial factor stays inside the bracket; a
// step without a change of sign over [0, 1] has no bracket, and the full
// Newton step is kept.

#include "analysis/LineSearchRule.h"

class RegulaFalsiLineSearch : public LineSearchRule {
public:
    RegulaFalsiLineSearch(double tolerance, int maxIter, double minEta, double maxEta,
                          int printFlag);
    ~RegulaFalsiLineSearch() override;

    int search(double s0, double s1, LinearSOE &theSOE,
               IncrementalIntegrator &theIntegrator) override;
    void Print(MessageStream &s, int flag = 0) override;
};

#endif
