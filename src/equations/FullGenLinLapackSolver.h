#ifndef TARVELIN_EQUATIONS_FULLGENLINLAPACKSOLVER_H
#define TARVELIN_EQUATIONS_FULLGENLINLAPACKSOLVER_H

// Solves a FullGenLinSOE by LU factorisation with partial pivoting (LAPACK
// DGESV), then by substitution with the kept factors (DGETRS).

#include "equations/ConditionEstimate.h"
#include "equations/FullGenLinSolver.h"

class FullGenLinLapackSolver : public FullGenLinSolver {
public:
    FullGenLinLapackSolver();
    ~FullGenLinLapackSolver() override;

    FullGenLinLapackSolver(const FullGenLinLapackSolver &) = delete;
    FullGenLinLapackSolver &operator=(const FullGenLinLapackSolver &) = delete;

    int sendSelf(int commitTag, ObjectChannel &theChannel) override;
    int recvSelf(int commitTag, ObjectChannel &theChannel, FEM_ObjectBroker &theBroker) override;

    // 0 solved; -1 no system or no pivot space; any LAPACK error gives a
    // negative result (a singular U(i,i) gives -i).
    int solve() override;
    int setSize() override;
    // From the LU factors: the parity of the row interchanges and of the
    // negative diagonal entries of U.
    int getDeterminantSign() override;

private:
    int *iPiv;
    int pivotCapacity;
    ConditionEstimate condition;
};

#endif
