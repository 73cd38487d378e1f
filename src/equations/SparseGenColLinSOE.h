#ifndef TARVELIN_EQUATIONS_SPARSEGENCOLLINSOE_H
#define TARVELIN_EQUATIONS_SPARSEGENCOLLINSOE_H

// A general (unsymmetric) sparse system in compressed columns: the pattern
// is the graph of equation numbers plus the diagonal, each column's rows in
// increasing order (indexA holds the rows, startA the column starts). Solved
// by sparse LU (the SuperLU solver), which reads the arrays directly.

#include "equations/CompressedSparseLinSOE.h"

class SparseGenColLinSolver;

class SparseGenColLinSOE : public CompressedSparseLinSOE {
public:
    explicit SparseGenColLinSOE(SparseGenColLinSolver &theSolver);
    ~SparseGenColLinSOE() override;

private:
    friend class SuperLU;
};

#endif
