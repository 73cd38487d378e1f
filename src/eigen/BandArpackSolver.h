#ifndef TARVELIN_EIGEN_BANDARPACKSOLVER_H
#define TARVELIN_EIGEN_BANDARPACKSOLVER_H

// The lowest modes of K phi = lambda M phi by ARPACK's implicitly restarted
// Lanczos method in shift-invert mode: K - shift M is factorised once, by
// LAPACK's band Cholesky (DPBTRF) when it is symmetric positive definite and
// by its band LU (DGBTRF) otherwise, and every Lanczos step solves with it
// and forms M x from the model. An ARPACK failure, or a run in which fewer modes than
// asked converged, fails the solve; nothing ends the program.

#include <vector>

#include "core/Vector.h"
#include "equations/EigenSystemSolver.h"

class BandArpackSOE;

class BandArpackSolver : public EigenSystemSolver {
public:
    explicit BandArpackSolver(int numModes);
    ~BandArpackSolver() override;

    BandArpackSolver(const BandArpackSolver &) = delete;
    BandArpackSolver &operator=(const BandArpackSolver &) = delete;

    int sendSelf(int commitTag, ObjectChannel &theChannel) override;
    int recvSelf(int commitTag, ObjectChannel &theChannel, FEM_ObjectBroker &theBroker) override;

    // Uses the mode count given to the constructor.
    int solve() override;
    // The argument is ignored: the mode count is the constructor's.
    int solve(int numModes) override;
    // Modes count from 1, in increasing order of the eigenvalue.
    const Vector &getEigenvector(int mode) override;
    double getEigenvalue(int mode) override;
    int setSize() override;

    virtual int setEigenSOE(BandArpackSOE &theSOE);

    // The linear solves with K - shift M of the last solve.
    int getNumLinearSolves() const { return numLinearSolves; }

private:
    void freeResults();
    bool factorCholesky();

    BandArpackSOE *theSOE;
    int numModes;
    double *value;
    double *eigenvector;
    int *iPiv;
    int pivotCapacity;
    Vector *modeVector;
    int numLinearSolves = 0;
    bool cholesky = false;       // the last factorisation was band Cholesky
    double *factor = nullptr;    // its factor: in the system's A or in ownBand
    int choleskyLd = 1;          // its leading dimension
    std::vector<double> ownBand; // the Cholesky band of a dense band
};

#endif
