#ifndef TARVELIN_ANALYSIS_KRYLOVNEWTON_H
#define TARVELIN_ANALYSIS_KRYLOVNEWTON_H

// Modified Newton iteration with Krylov-subspace acceleration: one
// factorised tangent serves up to maxDimension + 1 iterations, and each new
// solution is combined with the corrections and solution differences of the
// earlier iterations of the cycle, the combination chosen by a small linear
// least-squares problem (LAPACK DGELS). The storage is made for the number
// of equations at first use and made again when that number changes.

#include <vector>

#include "analysis/EquiSolnAlgo.h"
#include "core/Vector.h"

class KrylovNewton : public EquiSolnAlgo {
public:
    // A negative maxDimension counts as 0 (plain Newton).
    KrylovNewton(ConvergenceTest &theTest, int tangentKind, int maxDimension);
    ~KrylovNewton() override;

    int solveCurrentStep() override;
    void setTest(ConvergenceTest &theTest) override;
    ConvergenceTest *getTest() override;
    void Print(MessageStream &s, int flag = 0) override;

    // Not supported: -1.
    int sendSelf(int commitTag, ObjectChannel &theChannel) override;
    int recvSelf(int commitTag, ObjectChannel &theChannel, FEM_ObjectBroker &theBroker) override;

    int getMaxDimension() const { return maxDimension; }

private:
    // Combines the new solution with the cycle's earlier iterations into
    // directions[k]: 0, or LAPACK's negative info.
    int leastSquares(int k);

    ConvergenceTest *theTest;
    int tangentKind;
    std::vector<Vector> directions;      // the corrections applied in the cycle
    std::vector<Vector> directionImages; // solutions, then differences of them
    std::vector<double> lsqMatrix;       // maxDimension x numEquations, by columns
    std::vector<double> lsqRhs;
    std::vector<double> lsqWork;
    int lsqWorkSize;
    int numEquations;
    int maxDimension;
};

#endif
