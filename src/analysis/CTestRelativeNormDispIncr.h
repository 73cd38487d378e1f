#ifndef TARVELIN_ANALYSIS_CTESTRELATIVENORMDISPINCR_H
#define TARVELIN_ANALYSIS_CTESTRELATIVENORMDISPINCR_H

// Converged when the 2-norm of the correction just applied, divided by that of
// the first correction of the step, is at most the tolerance. The first test
// of a step only takes the reference and never converges.

#include "analysis/ConvergenceTest.h"
#include "core/Vector.h"

class LinearSOE;

class CTestRelativeNormDispIncr : public ConvergenceTest {
public:
    CTestRelativeNormDispIncr(double tol, int maxIter, int printFlag);
    ~CTestRelativeNormDispIncr() override;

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
