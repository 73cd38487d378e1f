/*
 * Supplies fallback determinant answers for solvers that do not override them.
 */
#include "equations/LinearSystemSolver.h"

LinearSystemSolver::LinearSystemSolver(int classTag) : SystemOfEqnSolver(classTag) {}

LinearSystemSolver::~LinearSystemSolver() = default;

double LinearSystemSolver::getDeterminant() {
    // A placeholder, not computed from any matrix.
    return 1.0;
}

int LinearSystemSolver::getDeterminantSign() {
    return 0;
}
