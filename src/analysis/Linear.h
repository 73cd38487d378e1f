#ifndef TARVELIN_ANALYSIS_LINEAR_H
#define TARVELIN_ANALYSIS_LINEAR_H

// One tangent, one solve, one update per step, without a convergence test:
// exact for a linear model.

#include "analysis/EquiSolnAlgo.h"

class Linear : public EquiSolnAlgo {
public:
    Linear();
    ~Linear() override;

    int solveCurrentStep() override;
    // Warns: the linear algorithm keeps no test.
    void setTest(ConvergenceTest &theTest) override;
    void Print(MessageStream &s, int flag = 0) override;

    int sendSelf(int commitTag, ObjectChannel &theChannel) override;
    int recvSelf(int commitTag, ObjectChannel &theChannel, FEM_ObjectBroker &theBroker) override;
};

#endif
