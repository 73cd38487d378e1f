#ifndef TARVELIN_EQUATIONS_UMFPACKGENLINSOE_H
#define TARVELIN_EQUATIONS_UMFPACKGENLINSOE_H

// A general (unsymmetric) sparse system in compressed rows: the pattern is
// the graph of equation numbers plus the diagonal, each row's columns in
// increasing order. Solved by the UMFPACK multifrontal LU solver, which reads
// the arrays directly.

#include "equations/LinearSOE.h"

class UmfpackGenLinSolver;

class UmfpackGenLinSOE : public LinearSOE {
public:
    explicit UmfpackGenLinSOE(UmfpackGenLinSolver &theSolver);
    ~UmfpackGenLinSOE() override;

    int sendSelf(int commitTag, ObjectChannel &theChannel) override;
    int recvSelf(int commitTag, ObjectChannel &theChannel, FEM_ObjectBroker &theBroker) override;

    // Also prints the size of the pattern, on every call.
    int setSize(Graph &theGraph) override;
    int getNumEqn() const override;

    // A(id(i), id(j)) += fact * m(i, j) where the pattern has room; the rest
    // is dropped.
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
    friend class UmfpackGenLinSolver;

    int size;
    int nnz;
    double *A; // values, row after row
    double *B;
    double *X;
    int *colA;      // column of each stored value
    int *rowStartA; // size + 1 starts of the rows in A and colA
    int lVal;       // length of A
    Vector *vectX;
    Vector *vectB;
    int Asize; // capacity of A and colA
    int Bsize; // capacity of B, X and rowStartA (less one)
    bool factored;
};

#endif
