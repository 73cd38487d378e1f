#ifndef TARVELIN_ANALYSIS_CTESTENERGYINCR_H
#define TARVELIN_ANALYSIS_CTESTENERGYINCR_H

// Converged when half the absolute product of the correction just applied and
// the unbalance (the energy of the increment) is at most the tolerance.

#include "analysis/ConvergenceTest.h"
#include "core/Vector.h"

class LinearSOE;

class CTestEnergyIncr : public ConvergenceTest {
public:
    // The object broker's blank test.
    CTestEnergyIncr();
    CTestEnergyIncr(double tol, int maxIter, int printFlag);
    ~CTestEnergyIncr() override;

    ConvergenceTest *getCopy(int iterations) override;
    int setEquiSolnAlgo(EquiSolnAlgo &theAlgorithm) override;
    int start() override;
    int test() override;

    int getNumIterations() override;
    int getMaxIterations() override;
    double getIterationRatio() override;
    const Vector &getNormHistory() override;

    int sendSelf(int commitTag, ObjectChannel &theChannel) override;
    int recvSelf(int commitTag, ObjectChannel &theChannel, FEM_ObjectBroker &theBroker) override;

private:
    LinearSOE *theSOE;
    double tol;
    int maxNumIter;
    int currentIter;
    int printFlag;
    Vector norms;
};

#endif
