#ifndef TARVELIN_EQUATIONS_FULLGENLINSOE_H
#define TARVELIN_EQUATIONS_FULLGENLINSOE_H

// The whole n x n matrix, column by column, whatever the sparsity: the
// simplest system, for small or unsymmetric problems and for checking. The
// graph gives only the number of equations. Its right-hand side and solution
// views have the length of the arrays' capacity, which after a shrink is
// longer than the system (the tail stays 0).

#include "equations/DenseVectorsLinSOE.h"
#include "equations/InPlaceFactorReuse.h"

class FullGenLinSolver;

class FullGenLinSOE : public DenseVectorsLinSOE {
public:
    explicit FullGenLinSOE(FullGenLinSolver &theSolver);
    ~FullGenLinSOE() override;

    int setSize(Graph &theGraph) override;

    int addA(const Matrix &m, const ID &id, double fact = 1.0) override;
    void zeroA() override;

private:
    friend class FullGenLinLapackSolver;

    double *A;
    int Asize;
    InPlaceFactorReuse reuse; // the factors kept for a matrix assembled to the same values
};

#endif
