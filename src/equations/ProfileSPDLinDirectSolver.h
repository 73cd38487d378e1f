#ifndef TARVELIN_EQUATIONS_PROFILESPDLINDIRECTSOLVER_H
#define TARVELIN_EQUATIONS_PROFILESPDLINDIRECTSOLVER_H

// Factorises a ProfileSPDLinSOE in place as L D L^T in Crout order and
// solves by forward substitution, diagonal scaling and back substitution;
// later right-hand sides reuse the factors. Column i of the profile is row i
// of L. The rows are factorised a block at a time: the block is copied into
// a dense panel, reduced with the rows before it a stretch of columns at a
// time by dgemm and dtrsm, then factorised row by row within itself (where
// the pivots are tested in order) and copied back. The forward substitution
// of the first right-hand side follows each block.

#include <vector>

#include "equations/ProfileSPDLinSolver.h"

class ProfileSPDLinDirectSolver : public ProfileSPDLinSolver {
public:
    // tol: the smallest pivot magnitude accepted.
    explicit ProfileSPDLinDirectSolver(double tol = 1.0e-12);
    ~ProfileSPDLinDirectSolver() override;

    ProfileSPDLinDirectSolver(const ProfileSPDLinDirectSolver &) = delete;
    ProfileSPDLinDirectSolver &operator=(const ProfileSPDLinDirectSolver &) = delete;

    int sendSelf(int commitTag, ObjectChannel &theChannel) override;
    int recvSelf(int commitTag, ObjectChannel &theChannel, FEM_ObjectBroker &theBroker) override;

    // 0 solved; -1 no system; -2 a pivot refused (the matrix must then be
    // assembled again).
    int solve() override;
    int setSize() override;
    // The product of the pivots of the last factorisation.
    double getDeterminant() override;
    // The parity of the negative pivots of the last complete factorisation
    // (later pivots may be negative); 0 before one, or after a partial one.
    int getDeterminantSign() override;

    // Factorises the first n columns only (for static condensation).
    virtual int factor(int n);
    virtual int setProfileSOE(ProfileSPDLinSOE &theSystem);

protected:
    double minDiagTol;
    int size;
    int *columnTop;       // first stored row of each column
    double **columnStart; // address in A of each column's first stored entry
    double *invPivot;     // 1 / d_i

private:
    // Factorises rows first .. end-1 of L (row 0 is the caller's), forward
    // substituting X when given; inFactor selects the pivot tests and
    // messages of factor. 0, or -2 for a refused pivot.
    int factorRows(int first, int end, double *X, bool inFactor);
    int testPivot(int i, double aii, bool inFactor);

    // The dense work areas of the blocks, sized by setSize.
    std::vector<double> panel;   // the block's rows over the columns they reach
    std::vector<double> earlier; // rows of earlier blocks, scaled by their pivots
    std::vector<double> scaledPanel;
};

#endif
