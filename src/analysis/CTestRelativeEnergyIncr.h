#ifndef TARVELIN_ANALYSIS_CTESTRELATIVEENERGYINCR_H
#define TARVELIN_ANALYSIS_CTESTRELATIVEENERGYINCR_H

// Converged when the energy of the increment (half the absolute product of
// correction and unbalance), divided by that of the first iteration of the
// step, is at most the tolerance. The first test of a step only takes the
// reference and never converges.

#include "analysis/ConvergenceTest.h"
#include "core/Vector.h"

class LinearSOE;

class CTestRelativeEnergyIncr : public ConvergenceTest {
public:
    CTestRelativeEnergyIncr(double tol, int maxIter, int printFlag);
    ~CTestRelativeEnergyIncr() override;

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
    double norm0; // the reference value of the step
};

#endif
