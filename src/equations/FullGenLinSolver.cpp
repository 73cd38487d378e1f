/*
 * Stores the pointer to the system whose arrays derived solvers use, without owning it.
 */
#include "equations/FullGenLinSolver.h"

FullGenLinSolver::FullGenLinSolver(int classTag) : LinearSystemSolver(classTag), theSOE(nullptr) {}

FullGenLinSolver::~FullGenLinSolver() = default;

int FullGenLinSolver::setLinearSOE(FullGenLinSOE &theSystem) {
    theSOE = &theSystem;
    return 0;
}
