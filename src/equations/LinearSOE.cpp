/*
 * Passes solves and determinant queries on to the solver, which is deleted along with the system.
 */
#include "equations/LinearSOE.h"

#include "equations/LinearSystemSolver.h"

LinearSOE::LinearSOE(LinearSystemSolver &theSolver, int classTag)
    : SystemOfEqn(classTag), theSolver(&theSolver) {}

LinearSOE::~LinearSOE() {
    delete theSolver;
}

int LinearSOE::solve() {
    // Cleared first, so an equation noted by an earlier solve cannot outlive it.
    noteSingularEquation(-1, false);
    return theSolver->solve();
}

double LinearSOE::determinant() {
    return theSolver->getDeterminant();
}

int LinearSOE::determinantSign() {
    return theSolver->getDeterminantSign();
}

bool LinearSOE::holdsFactors() const {
    return false;
}
