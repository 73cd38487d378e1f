#ifndef TARVELIN_EQUATIONS_LINEARSYSTEMSOLVER_H
#define TARVELIN_EQUATIONS_LINEARSYSTEMSOLVER_H

// Solves the linear system it is paired with, in place in that system's
// arrays: the first solve after an assembly factorises, later ones only
// substitute.

#include "equations/SystemOfEqnSolver.h"

class LinearSystemSolver : public SystemOfEqnSolver {
public:
    explicit LinearSystemSolver(int classTag);
    ~LinearSystemSolver() override;

    // 0 on success, negative on failure.
    virtual int solve() = 0;
    // Called by the system once it has been sized.
    virtual int setSize() = 0;
    virtual double getDeterminant();
    // The sign of the determinant of the last factorisation, from the count
    // of its negative pivots (a product of pivots overflows or underflows on
    // large models): +1 or -1, or 0 when this solver cannot tell, because it
    // has no factorisation or does not keep one whose pivots it can read.
    virtual int getDeterminantSign();
};

#endif
