#ifndef TARVELIN_EQUATIONS_FULLGENLINSOE_H
#define TARVELIN_EQUATIONS_FULLGENLINSOE_H

// The whole n x n matrix, column by column, whatever the sparsity: the
// simplest system, for small or unsymmetric problems and for checking. The
// graph gives only the number of equations. Its right-hand side and solution
// views have the length of the arrays' capacity, which after a shrink is
// longer than the system (the tail stays 0).

#include "equations/LinearSOE.h"

class FullGenLinSolver;

class FullGenLinSOE : public LinearSOE {
public:
    explicit FullGenLinSOE(FullGenLinSolver &theSolver);
    ~FullGenLinSOE() override;

    int sendSelf(int commitTag, ObjectChannel &theChannel) override;
    int recvSelf(int commitTag, ObjectChannel &theChannel, FEM_ObjectBroker &theBroker) override;

    int setSize(Graph &theGraph) override;
    int getNumEqn() const override;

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
    friend class FullGenLinLapackSolver;

    int size;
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
