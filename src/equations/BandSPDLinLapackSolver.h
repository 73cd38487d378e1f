#ifndef TARVELIN_EQUATIONS_BANDSPDLINLAPACKSOLVER_H
#define TARVELIN_EQUATIONS_BANDSPDLINLAPACKSOLVER_H

// Solves a BandSPDLinSOE by Cholesky factorisation (LAPACK DPBSV), then by
// substitution with the kept factor (DPBTRS).

#include "equations/BandSPDLinSolver.h"
#include "equations/ConditionEstimate.h"

class BandSPDLinLapackSolver : public BandSPDLinSolver {
public:
    BandSPDLinLapackSolver();
    ~BandSPDLinLapackSolver() override;

    int sendSelf(int commitTag, ObjectChannel &theChannel) override;
    int recvSelf(int commitTag, ObjectChannel &theChannel, FEM_ObjectBroker &theBroker) override;

    // 0 solved; -1 no system; any LAPACK error gives a negative result (a
    // leading minor i that is not positive definite gives -i).
    int solve() override;
    int setSize() override;
    // A Cholesky factorisation exists only for a positive definite matrix:
    // +1 once factorised.
    int getDeterminantSign() override;

private:
    ConditionEstimate condition;
};

#endif
