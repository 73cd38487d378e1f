#ifndef TARVELIN_ANALYSIS_NEWTONRAPHSON_H
#define TARVELIN_ANALYSIS_NEWTONRAPHSON_H

// Newton-Raphson iteration: a new tangent, a solve and an update at every
// iteration until the convergence test stops it. Tangent kinds: 0 current,
// 1 initial, 2 secant (as the integrator reads it), 3 initial at the first
// iteration of each step and current afterwards.

#include "analysis/EquiSolnAlgo.h"

class NewtonRaphson : public EquiSolnAlgo {
public:
    explicit NewtonRaphson(ConvergenceTest &theTest, int tangentKind = 0);
    // Without a test, for the object broker.
    explicit NewtonRaphson(int tangentKind);
    ~NewtonRaphson() override;

    int solveCurrentStep() override;
    void setTest(ConvergenceTest &theTest) override;
    ConvergenceTest *getTest() override;
    void Print(MessageStream &s, int flag = 0) override;

    int sendSelf(int commitTag, ObjectChannel &theChannel) override;
    int recvSelf(int commitTag, ObjectChannel &theChannel, FEM_ObjectBroker &theBroker) override;

private:
    ConvergenceTest *theTest;
    int tangentKind;
};

#endif
