/*
 * Gives column-sparse solvers a pointer to their system, not owned and null until setLinearSOE
 * fills it.
 */
#include "equations/SparseGenColLinSolver.h"

SparseGenColLinSolver::SparseGenColLinSolver(int classTag)
    : LinearSystemSolver(classTag), theSOE(nullptr) {}

SparseGenColLinSolver::~SparseGenColLinSolver() = default;

int SparseGenColLinSolver::setLinearSOE(SparseGenColLinSOE &theSystem) {
    theSOE = &theSystem;
    return 0;
}
