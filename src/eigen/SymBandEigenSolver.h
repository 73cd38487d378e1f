#ifndef TARVELIN_EIGEN_SYMBANDEIGENSOLVER_H
#define TARVELIN_EIGEN_SYMBANDEIGENSOLVER_H

// The lowest modes of the standard problem K phi = lambda phi by LAPACK's
// symmetric band eigen solver DSBEVX (reduction to tridiagonal form, then the
// wanted eigenpairs by index). The band storage is destroyed by the solve.

#include "core/Vector.h"
#include "equations/EigenSystemSolver.h"

class SymBandEigenSOE;

class SymBandEigenSolver : public EigenSystemSolver {
public:
    SymBandEigenSolver();
    ~SymBandEigenSolver() override;

    SymBandEigenSolver(const SymBandEigenSolver &) = delete;
    SymBandEigenSolver &operator=(const SymBandEigenSolver &) = delete;

    int sendSelf(int commitTag, ObjectChannel &theChannel) override;
    int recvSelf(int commitTag, ObjectChannel &theChannel, FEM_ObjectBroker &theBroker) override;

    // Every mode of the system.
    int solve() override;
    // The lowest numModes (at most the system size).
    int solve(int numModes) override;
    // Modes count from 1, in increasing order of the eigenvalue.
    const Vector &getEigenvector(int mode) override;
    double getEigenvalue(int mode) override;
    int setSize() override;

    virtual int setEigenSOE(SymBandEigenSOE &theSOE);

private:
    SymBandEigenSOE *theSOE;
    int numModes;
    double *eigenvalue;
    double *eigenvector;
    Vector *modeVector;
};

#endif
