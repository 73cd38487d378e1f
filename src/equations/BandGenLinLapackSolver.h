#ifndef TARVELIN_EQUATIONS_BANDGENLINLAPACKSOLVER_H
#define TARVELIN_EQUATIONS_BANDGENLINLAPACKSOLVER_H

// Solves a BandGenLinSOE by LU factorisation with partial pivoting (LAPACK
// DGBSV), then by substitution with the kept factors (DGBTRS).

#include <vector>

#include "equations/BandGenLinSolver.h"
#include "equations/ConditionEstimate.h"

class BandGenLinLapackSolver : public BandGenLinSolver {
public:
    BandGenLinLapackSolver();
    ~BandGenLinLapackSolver() override;

    BandGenLinLapackSolver(const BandGenLinLapackSolver &) = delete;
    BandGenLinLapackSolver &operator=(const BandGenLinLapackSolver &) = delete;

    int sendSelf(int commitTag, ObjectChannel &theChannel) override;
    int recvSelf(int commitTag, ObjectChannel &theChannel, FEM_ObjectBroker &theBroker) override;

    // 0 solved; -1 no system or no pivot space; any LAPACK error gives a
    // negative result (a singular U(i,i) gives -i).
    int solve() override;
    int setSize() override;
    // From the band LU factors: the parity of the row interchanges and of
    // the negative diagonal entries of U.
    int getDeterminantSign() override;

private:
    int *iPiv;
    int pivotCapacity;
    ConditionEstimate condition;
};

#endif
