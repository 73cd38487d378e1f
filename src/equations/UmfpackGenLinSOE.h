#ifndef TARVELIN_EQUATIONS_UMFPACKGENLINSOE_H
#define TARVELIN_EQUATIONS_UMFPACKGENLINSOE_H

// A general (unsymmetric) sparse system in compressed rows: the pattern is
// the graph of equation numbers plus the diagonal, each row's columns in
// increasing order (indexA holds the columns, startA the row starts). Solved
// by the UMFPACK multifrontal LU solver, which reads the arrays directly.
// Every setSize prints the size of the pattern.

#include "equations/CompressedSparseLinSOE.h"

class UmfpackGenLinSolver;

class UmfpackGenLinSOE : public CompressedSparseLinSOE {
public:
    explicit UmfpackGenLinSOE(UmfpackGenLinSolver &theSolver);
    ~UmfpackGenLinSOE() override;

private:
    friend class UmfpackGenLinSolver;

    void reportPattern() override;

    int lVal; // length of A the pattern asks for
};

#endif
