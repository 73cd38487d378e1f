#ifndef TARVELIN_ANALYSIS_NEWTONLINESEARCH_H
#define TARVELIN_ANALYSIS_NEWTONLINESEARCH_H

// Newton-Raphson with a line search: after each full Newton step (always on
// the current tangent) the line-search rule scales the step so that the new
// unbalance is nearly orthogonal to it. The algorithm owns its rule, which
// nothing else refers to.

#include "analysis/EquiSolnAlgo.h"
#include "core/Vector.h"

class LineSearchRule;

class NewtonLineSearch : public EquiSolnAlgo {
public:
    // Takes ownership of the rule.
    NewtonLineSearch(ConvergenceTest &theTest, LineSearchRule *theLineSearch);
    ~NewtonLineSearch() override;

    NewtonLineSearch(const NewtonLineSearch &) = delete;
    NewtonLineSearch &operator=(const NewtonLineSearch &) = delete;

    int solveCurrentStep() override;
    void setTest(ConvergenceTest &theTest) override;
    ConvergenceTest *getTest() override;
    void Print(MessageStream &s, int flag = 0) override;

    // Not supported: -1.
    int sendSelf(int commitTag, ObjectChannel &theChannel) override;
    int recvSelf(int commitTag, ObjectChannel &theChannel, FEM_ObjectBroker &theBroker) override;

    LineSearchRule *getLineSearch() const { return lineSearch; }

private:
    ConvergenceTest *theTest;
    LineSearchRule *lineSearch;
    Vector step; // the Newton step of the iteration
};

#endif
