#ifndef TARVELIN_EIGEN_BANDARPACKSOLVER_H
#define TARVELIN_EIGEN_BANDARPACKSOLVER_H

// The lowest modes of K phi = lambda M phi by ARPACK's implicitly restarted
// Lanczos method in shift-invert mode: K - shift M is factorised once, by
// Cholesky within its envelope (BlockEnvelope) when it is symmetric positive
// definite and by LAPACK's band LU (DGBTRF) otherwise, and every Lanczos
// step solves with it and forms M x (see BandArpackSOE for the storage of
// each). The pencil is scaled first (see PencilScale). A model too small for
// the iteration's basis, or with too few masses for it, has its modes found
// densely (see DenseModes), and so has a small one whose iteration breaks
// down on a mass with empty rows. Any other ARPACK failure, or a run in
// which fewer modes than asked converged, fails the solve; nothing ends the
// program.

#include <vector>

#include "core/Vector.h"
#include "eigen/BandArpackSOE.h"
#include "equations/EigenSystemSolver.h"

class CondensedModes;
class PencilScale;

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
    // The last solve factorised K - shift M by Cholesky (else by band LU).
    bool factorisedByCholesky() const { return cholesky; }

private:
    enum class Cholesky { factored, notDefinite, noMemory };

    void freeResults();
    // notDefinite leaves the system's upper envelope as it was assembled.
    Cholesky factorCholesky();
    // The system's A factorised in place; 0, or -1 after a message.
    int factorise();
    // x = A^-1 x with the factor, for count columns of x one after the
    // other; false when LAPACK refuses.
    bool solveWithFactor(double *x, int count = 1);
    // The modes by condensation onto the equations with mass (massRows of
    // them), or densely when the stiffness is too near singular for it.
    int solveCondensed(CondensedModes &condensed, int massRows);
    // The modes by the dense route, from A as assembled (scaled), or as
    // kept before the factorisation when kept is given.
    int solveDensely(const BandArpackSOE::KeptEntries *kept);
    // The modes of the scaled pencil (values, and shapes mode after mode)
    // kept as the model's.
    int keepModes(const PencilScale &scale, const double *values, const double *shapes);

    BandArpackSOE *theSOE;
    int numModes;
    double *value;
    double *eigenvector;
    int *iPiv;
    int pivotCapacity;
    Vector *modeVector;
    int numLinearSolves = 0;
    bool cholesky = false; // the last factorisation was Cholesky's
};

#endif
