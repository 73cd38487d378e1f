#ifndef TARVELIN_ANALYSIS_BISECTIONLINESEARCH_H
#define TARVELIN_ANALYSIS_BISECTIONLINESEARCH_H

// Line search by bisection. When s keeps its sign over the full step, the
// factor is doubled (up to maxEta) until it changes; then the bracket from 0
// to that factor is halved. A step without any change of sign up to maxEta
// has no bracket: the search says so and goes back to the Newton step.
// Every trial factor stays inside the bracket.

#include "analysis/LineSearchRule.h"

class BisectionLineSearch : public LineSearchRule {
public:
    BisectionLineSearch(double tolerance, int maxIter, double minEta, double maxEta, int printFlag);
    ~BisectionLineSearch() override;

    int search(double s0, double s1, LinearSOE &theSOE,
               IncrementalIntegrator &theIntegrator) override;
    void Print(MessageStream &s, int flag = 0) override;
};

#endif
