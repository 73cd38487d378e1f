#ifndef TARVELIN_ANALYSIS_CTESTNORMUNBALANCE_H
#define TARVELIN_ANALYSIS_CTESTNORMUNBALANCE_H

// Converged when the 2-norm of the unbalance (the system's B) is at most the
// tolerance.

#include "analysis/ConvergenceTest.h"
#include "core/Vector.h"

class LinearSOE;

class CTestNormUnbalance : public ConvergenceTest {
public:
    // The object broker's blank test.
    CTestNormUnbalance();
    CTestNormUnbalance(double tol, int maxIter, int printFlag);
    ~CTestNormUnbalance() override;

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
