#ifndef TARVELIN_EQUATIONS_BANDGENLINSOE_H
#define TARVELIN_EQUATIONS_BANDGENLINSOE_H

// A general (unsymmetric) band system in LAPACK general band storage, column
// by column with leading dimension numSuperD + 2 numSubD + 1: the first
// numSubD rows of each column stay free for the fill-in of the pivoting
// factorisation. The bandwidths come from the graph of equation numbers.

#include "equations/DenseVectorsLinSOE.h"
#include "equations/InPlaceFactorReuse.h"

class BandGenLinSolver;

class BandGenLinSOE : public DenseVectorsLinSOE {
public:
    explicit BandGenLinSOE(BandGenLinSolver &theSolver);
    ~BandGenLinSOE() override;

    int setSize(Graph &theGraph) override;

    // Entries outside the band are dropped.
    int addA(const Matrix &m, const ID &id, double fact = 1.0) override;
    void zeroA() override;

private:
    friend class BandGenLinLapackSolver;

    int numSuperD;
    int numSubD;
    double *A;
    int Asize;
    InPlaceFactorReuse reuse; // the factors kept for a matrix assembled to the same values
};

#endif
