#ifndef TARVELIN_EQUATIONS_SPARSEGENCOLLINSOE_H
#define TARVELIN_EQUATIONS_SPARSEGENCOLLINSOE_H

// A general (unsymmetric) sparse system in compressed columns: the pattern
// is the graph of equation numbers plus the diagonal, each column's rows in
// increasing order. Solved by sparse LU (the SuperLU solver), which reads the
// arrays directly.

#include "equations/LinearSOE.h"

class SparseGenColLinSolver;

class SparseGenColLinSOE : public LinearSOE {
public:
    explicit SparseGenColLinSOE(SparseGenColLinSolver &theSolver);
    ~SparseGenColLinSOE() override;

    int sendSelf(int commitTag, ObjectChannel &theChannel) override;
    int recvSelf(int commitTag, ObjectChannel &theChannel, FEM_ObjectBroker &theBroker) override;

    int setSize(Graph &theGraph) override;
    int getNumEqn() const override;

    // A(id(j), id(i)) += fact * m(j, i) where the pattern has room; the rest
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
    friend class SuperLU;

    int size;
    int nnz;   // stored entries
    double *A; // values, column after column
    double *B;
    double *X;
    int *rowA;      // row of each stored value
    int *colStartA; // size + 1 starts of the columns in A and rowA
    Vector *vectX;
    Vector *vectB;
    int Asize; // capacity of A and rowA
    int Bsize; // capacity of B, X and colStartA (less one)
    bool factored;
};

#endif
