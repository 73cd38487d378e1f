#ifndef TARVELIN_EQUATIONS_EIGENSYSTEMSOLVER_H
#define TARVELIN_EQUATIONS_EIGENSYSTEMSOLVER_H

// Solves the eigenproblem of the eigen system it is paired with for the
// lowest modes; modes count from 1.

#include "equations/SystemOfEqnSolver.h"

class Vector;

class EigenSystemSolver : public SystemOfEqnSolver {
public:
    explicit EigenSystemSolver(int classTag);
    ~EigenSystemSolver() override;

    virtual int solve() = 0;
    virtual int solve(int numModes) = 0;
    virtual const Vector &getEigenvector(int mode) = 0;
    virtual double getEigenvalue(int mode) = 0;
    virtual int setSize() = 0;
};

#endif
