#ifndef TARVELIN_ANALYSIS_CTESTRELATIVENORMUNBALANCE_H
#define TARVELIN_ANALYSIS_CTESTRELATIVENORMUNBALANCE_H

// Converged when the 2-norm of the unbalance, divided by its norm at the start
// of the step, is at most the tolerance (the plain norm when that was zero).

#include "analysis/ConvergenceTest.h"
#include "core/Vector.h"

class LinearSOE;

class CTestRelativeNormUnbalance : public ConvergenceTest {
public:
    CTestRelativeNormUnbalance(double tol, int maxIter, int printFlag);
    ~CTestRelativeNormUnbalance() override;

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
