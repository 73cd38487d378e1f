#ifndef TARVELIN_EQUATIONS_BANDGENLINSOE_H
#define TARVELIN_EQUATIONS_BANDGENLINSOE_H

// A general (unsymmetric) band system in LAPACK general band storage, column
// by column with leading dimension numSuperD + 2 numSubD + 1: the first
// numSubD rows of each column stay free for the fill-in of the pivoting
// factorisation. The bandwidths come from the graph of equation numbers.

#include "equations/LinearSOE.h"

class BandGenLinSolver;

class BandGenLinSOE : public LinearSOE {
public:
    explicit BandGenLinSOE(BandGenLinSolver &theSolver);
    ~BandGenLinSOE() override;

    int sendSelf(int commitTag, ObjectChannel &theChannel) override;
    int recvSelf(int commitTag, ObjectChannel &theChannel, FEM_ObjectBroker &theBroker) override;

    int setSize(Graph &theGraph) override;
    int getNumEqn() const override;

    // Entries outside the band are dropped.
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
    friend class BandGenLinLapackSolver;

    int size;
    int numSuperD;
    int numSubD;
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
