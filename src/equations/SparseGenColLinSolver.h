#ifndef TARVELIN_EQUATIONS_SPARSEGENCOLLINSOLVER_H
#define TARVELIN_EQUATIONS_SPARSEGENCOLLINSOLVER_H

// Base of the solvers that work on a SparseGenColLinSOE's arrays.

#include "equations/LinearSystemSolver.h"

class SparseGenColLinSOE;

class SparseGenColLinSolver : public LinearSystemSolver {
public:
    explicit SparseGenColLinSolver(int classTag);
    ~SparseGenColLinSolver() override;

    // Called by the system's constructor.
    virtual int setLinearSOE(SparseGenColLinSOE &theSystem);

protected:
    SparseGenColLinSOE *theSOE;
};

#endif
