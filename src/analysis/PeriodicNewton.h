#ifndef TARVELIN_ANALYSIS_PERIODICNEWTON_H
#define TARVELIN_ANALYSIS_PERIODICNEWTON_H

// Newton iteration that re-forms the tangent only after every maxCount + 1
// iterations (and once at the start of each step).

#include "analysis/EquiSolnAlgo.h"

class PeriodicNewton : public EquiSolnAlgo {
public:
    PeriodicNewton(ConvergenceTest &theTest, int tangentKind, int maxCount);
    ~PeriodicNewton() override;

    int solveCurrentStep() override;
    void setTest(ConvergenceTest &theTest) override;
    ConvergenceTest *getTest() override;
    void Print(MessageStream &s, int flag = 0) override;

    int sendSelf(int commitTag, ObjectChannel &theChannel) override;
    int recvSelf(int commitTag, ObjectChannel &theChannel, FEM_ObjectBroker &theBroker) override;

private:
    ConvergenceTest *theTest;
    int tangentKind;
    int maxCount;
};

#endif
