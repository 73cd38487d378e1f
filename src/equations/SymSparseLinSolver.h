#ifndef TARVELIN_EQUATIONS_SYMSPARSELINSOLVER_H
#define TARVELIN_EQUATIONS_SYMSPARSELINSOLVER_H

// Solves a SymSparseLinSOE with the symmetric sparse factorisation package:
// L D L^T in the system's block structure, factorised at the first solve
// after an assembly and then only substituted.

#include "equations/LinearSystemSolver.h"

class SymSparseLinSOE;

class SymSparseLinSolver : public LinearSystemSolver {
public:
    SymSparseLinSolver();
    ~SymSparseLinSolver() override;

    int sendSelf(int commitTag, ObjectChannel &theChannel) override;
    int recvSelf(int commitTag, ObjectChannel &theChannel, FEM_ObjectBroker &theBroker) override;

    // 0 solved; -1 no system, or a pivot that is not positive.
    int solve() override;
    int setSize() override;
    // The parity of the negative pivots of D.
    int getDeterminantSign() override;
    // Called by the system's constructor.
    int setLinearSOE(SymSparseLinSOE &theSystem);

private:
    SymSparseLinSOE *theSOE;
};

#endif
