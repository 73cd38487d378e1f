#ifndef TARVELIN_EQUATIONS_BANDSPDLINSOE_H
#define TARVELIN_EQUATIONS_BANDSPDLINSOE_H

// A symmetric positive definite band system in LAPACK symmetric band storage
// (upper form): each column keeps bandRows entries, the diagonal last. The
// bandwidth comes from the graph of equation numbers.

#include "equations/DenseVectorsLinSOE.h"
#include "equations/InPlaceFactorReuse.h"

class BandSPDLinSolver;

class BandSPDLinSOE : public DenseVectorsLinSOE {
public:
    explicit BandSPDLinSOE(BandSPDLinSolver &theSolver);
    ~BandSPDLinSOE() override;

    int setSize(Graph &theGraph) override;

    // Keeps the upper triangle inside the band; the rest is dropped.
    int addA(const Matrix &m, const ID &id, double fact = 1.0) override;
    void zeroA() override;

private:
    friend class BandSPDLinLapackSolver;

    int bandRows; // super-diagonals + 1
    double *A;
    int Asize;
    InPlaceFactorReuse reuse; // the factors kept for a matrix assembled to the same values
};

#endif
