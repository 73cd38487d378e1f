/*
 * Holds the system's address for derived solvers, without owning the system.
 */
#include "equations/BandGenLinSolver.h"

BandGenLinSolver::BandGenLinSolver(int classTag) : LinearSystemSolver(classTag), theSOE(nullptr) {}

BandGenLinSolver::~BandGenLinSolver() = default;

int BandGenLinSolver::setLinearSOE(BandGenLinSOE &theSystem) {
    theSOE = &theSystem;
    return 0;
}
