#ifndef TARVELIN_EQUATIONS_PROFILESPDLINDIRECTSOLVER_H
#define TARVELIN_EQUATIONS_PROFILESPDLINDIRECTSOLVER_H

// Factorises a ProfileSPDLinSOE in place as L D L^T, column by column in
// Crout order, and solves by forward substitution, diagonal scaling and back
// substitution. The forward substitution of the first right-hand side runs
// inside the factorisation; later right-hand sides reuse the factors.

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
    void reduceColumn(int i);
    double scaleColumn(int i, double *X);
};

#endif
