/*
 * Forwards solves and mode queries to the paired eigen solver, so results are held there and not
 * here.
 */
#include "equations/EigenSOE.h"

#include "core/MessageStream.h"
#include "equations/EigenSystemSolver.h"

EigenSOE::EigenSOE(EigenSystemSolver &theSolver, int classTag)
    : SystemOfEqn(classTag), theSolver(&theSolver) {}

// The solver belongs to whoever made it.
EigenSOE::~EigenSOE() = default;

int EigenSOE::solve() {
    *consoleStream << "ERROR EigenSOE::solve(void) - need to specify numModes\n";
    return -1;
}

int EigenSOE::solve(int numModes) {
    return theSolver->solve(numModes);
}

const Vector &EigenSOE::getEigenvector(int mode) {
    return theSolver->getEigenvector(mode);
}

double EigenSOE::getEigenvalue(int mode) {
    return theSolver->getEigenvalue(mode);
}

int EigenSOE::setSolver(EigenSystemSolver &newSolver) {
    // Only the pointer changes: the previous solver is not deleted, and the new one must outlive
    // its use here.
    theSolver = &newSolver;
    return 0;
}
