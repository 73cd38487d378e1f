#ifndef TARVELIN_ANALYSIS_MODIFIEDNEWTON_H
#define TARVELIN_ANALYSIS_MODIFIEDNEWTON_H

// Newton iteration with one tangent per step: the tangent formed at the start
// of the step serves every iteration of it.

#include "analysis/EquiSolnAlgo.h"

class ModifiedNewton : public EquiSolnAlgo {
public:
    explicit ModifiedNewton(ConvergenceTest &theTest, int tangentKind = 0);
    // Without a test, for the object broker.
    explicit ModifiedNewton(int tangentKind);
    ~ModifiedNewton() override;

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
