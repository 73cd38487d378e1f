#ifndef TARVELIN_EQUATIONS_PROFILESPDLINSOE_H
#define TARVELIN_EQUATIONS_PROFILESPDLINSOE_H

// A symmetric positive definite system in profile (skyline) storage: each
// column keeps its entries from the first row the graph couples to it down to
// the diagonal, column after column, diagonal last. The default system of the
// analyses. Its solvers read and overwrite the arrays directly.

#include "equations/LinearSOE.h"

class ProfileSPDLinSolver;

class ProfileSPDLinSOE : public LinearSOE {
public:
    explicit ProfileSPDLinSOE(ProfileSPDLinSolver &theSolver);
    ~ProfileSPDLinSOE() override;

    int sendSelf(int commitTag, ObjectChannel &theChannel) override;
    int recvSelf(int commitTag, ObjectChannel &theChannel, FEM_ObjectBroker &theBroker) override;

    int setSize(Graph &theGraph) override;
    int getNumEqn() const override;

    // Keeps the upper triangle inside the profile; the rest is dropped.
    int addA(const Matrix &m, const ID &id, double fact = 1.0) override;
    int addB(const Vector &v, const ID &id, double fact = 1.0) override;
    int setB(const Vector &v, double fact = 1.0) override;
    void zeroA() override;
    void zeroB() override;

    const Vector &getX() const override;
    const Vector &getB() const override;

    double normRHS() const override;

    void setX(const Vector &x) override;
    void setX(int loc, double value) override;

private:
    friend class ProfileSPDLinDirectSolver;
    friend class ProfileSPDLinSubstrSolver;

    int size;
    int profileLength; // stored entries, iDiagLoc[size-1]
    double *A;
    double *B;
    double *X;
    Vector *vectX;
    Vector *vectB;
    int *iDiagLoc; // one-based position in A of each column's diagonal
    int Asize;
    int Bsize; // capacity of B, X and iDiagLoc
    bool factored;
    bool condensed; // the interior equations have been condensed out
    int numInt;     // leading equations factorised by a partial factorisation
};

#endif
