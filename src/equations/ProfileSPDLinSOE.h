#ifndef TARVELIN_EQUATIONS_PROFILESPDLINSOE_H
#define TARVELIN_EQUATIONS_PROFILESPDLINSOE_H

// A symmetric positive definite system in profile (skyline) storage: each
// column keeps its entries from the first row the graph couples to it down to
// the diagonal, column after column, diagonal last. The default system of the
// analyses. Its solvers read and overwrite the arrays directly.

#include "equations/DenseVectorsLinSOE.h"
#include "equations/InPlaceFactorReuse.h"

class ProfileSPDLinSolver;

class ProfileSPDLinSOE : public DenseVectorsLinSOE {
public:
    explicit ProfileSPDLinSOE(ProfileSPDLinSolver &theSolver);
    ~ProfileSPDLinSOE() override;

    int setSize(Graph &theGraph) override;

    // Keeps the upper triangle inside the profile; the rest is dropped.
    int addA(const Matrix &m, const ID &id, double fact = 1.0) override;
    void zeroA() override;
    // A partial factorisation (condensation) holds no factors to solve with.
    bool holdsFactors() const override { return factored && numInt == 0; }

private:
    friend class ProfileSPDLinDirectSolver;
    friend class ProfileSPDLinSubstrSolver;

    int profileLength; // stored entries, iDiagLoc[size-1]
    double *A;
    int *iDiagLoc; // one-based position in A of each column's diagonal; Bsize entries
    int Asize;
    bool condensed;           // the interior equations have been condensed out
    int numInt;               // leading equations factorised by a partial factorisation
    InPlaceFactorReuse reuse; // the factors kept for a matrix assembled to the same values
};

#endif
