#ifndef TARVELIN_ANALYSIS_CTESTNORMDISPINCR_H
#define TARVELIN_ANALYSIS_CTESTNORMDISPINCR_H

// Converged when the 2-norm of the correction just applied (the system's X)
// is at most the tolerance.

#include "analysis/ConvergenceTest.h"
#include "core/Vector.h"

class LinearSOE;

class CTestNormDispIncr : public ConvergenceTest {
public:
    // The object broker's blank test.
    CTestNormDispIncr();
    CTestNormDispIncr(double tol, int maxIter, int printFlag);
    ~CTestNormDispIncr() override;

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
