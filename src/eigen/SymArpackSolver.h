#ifndef TARVELIN_EIGEN_SYMARPACKSOLVER_H
#define TARVELIN_EIGEN_SYMARPACKSOLVER_H

// The lowest modes of K phi = lambda M phi by ARPACK's implicitly restarted
// Lanczos method in shift-invert mode, with K - shift M factorised as
// L D L^T by the symmetric sparse package of a SymArpackSOE. The whole
// iteration runs in the factor's numbering; the mass products are formed
// from the model in its own numbering, and the mode shapes are handed back
// in it. The pencil is scaled first (see PencilScale). A model too small for
// the iteration's basis, or with too few masses for it, has its modes found
// densely (see DenseModes), and so has a small one whose iteration breaks
// down on a mass with empty rows. Any other ARPACK failure, or a run in
// which fewer modes than asked converged, fails the solve; nothing ends the
// program.

#include <vector>

#include "core/Vector.h"
#include "equations/EigenSystemSolver.h"

class CondensedModes;
class SymArpackSOE;

class SymArpackSolver : public EigenSystemSolver {
public:
    explicit SymArpackSolver(int numModes);
    ~SymArpackSolver() override;

    SymArpackSolver(const SymArpackSolver &) = delete;
    SymArpackSolver &operator=(const SymArpackSolver &) = delete;

    int sendSelf(int commitTag, ObjectChannel &theChannel) override;
    int recvSelf(int commitTag, ObjectChannel &theChannel, FEM_ObjectBroker &theBroker) override;

    // Uses the mode count given to the constructor. Factorises the system
    // when it has been assembled since its last factorisation.
    int solve() override;
    // The argument is ignored: the mode count is the constructor's.
    int solve(int numModes) override;
    // Modes count from 1, in the order ARPACK returns them (increasing
    // eigenvalue); the vector is in the model's equation order.
    const Vector &getEigenvector(int mode) override;
    double getEigenvalue(int mode) override;
    int setSize() override;

    virtual int setEigenSOE(SymArpackSOE &theSOE);

    // The linear solves with K - shift M of the last solve.
    int getNumLinearSolves() const { return numLinearSolves; }

private:
    // The modes by the dense route, from A as assembled (scaled), or as
    // kept before the factorisation when kept is given, in the model's
    // numbering.
    int solveDensely(const std::vector<double> *kept);
    // The system's A factorised, unless it holds its factor already; false
    // after a message.
    bool factorise();
    // The modes by condensation onto the equations with mass (massRows of
    // them), or densely when the stiffness is too near singular for it.
    int solveCondensed(CondensedModes &condensed, int massRows);
    // Modes of the scaled pencil, the shapes in the model's numbering, kept
    // as the model's (the shapes in the factor's numbering).
    int keepModes(const std::vector<double> &modeValues, const std::vector<double> &modeShapes);

    SymArpackSOE *theSOE;
    int numModes;
    std::vector<double> value;       // the Ritz values, empty until solved
    std::vector<double> eigenvector; // the Lanczos basis overwritten by the modes
    Vector *modeVector;
    // The mass product's argument and result in the model's order.
    std::vector<double> modelX;
    std::vector<double> modelY;
    int numLinearSolves = 0;
};

#endif
