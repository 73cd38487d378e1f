#ifndef TARVELIN_EQUATIONS_BANDSPDLINSOE_H
#define TARVELIN_EQUATIONS_BANDSPDLINSOE_H

// A symmetric positive definite band system in LAPACK symmetric band storage
// (upper form): each column keeps bandRows entries, the diagonal last. The
// bandwidth comes from the graph of equation numbers.

#include "equations/LinearSOE.h"

class BandSPDLinSolver;

class BandSPDLinSOE : public LinearSOE {
public:
    explicit BandSPDLinSOE(BandSPDLinSolver &theSolver);
    ~BandSPDLinSOE() override;

    int sendSelf(int commitTag, ObjectChannel &theChannel) override;
    int recvSelf(int commitTag, ObjectChannel &theChannel, FEM_ObjectBroker &theBroker) override;

    int setSize(Graph &theGraph) override;
    int getNumEqn() const override;

    // Keeps the upper triangle inside the band; the rest is dropped.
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
    friend class BandSPDLinLapackSolver;

    int size;
    int bandRows; // super-diagonals + 1
    double *A;
    double *B;
    double *X;
    Vector *vectX;
    Vector *vectB;
    int Asize;
    int Bsize;
    bool factored;
};

#endif
