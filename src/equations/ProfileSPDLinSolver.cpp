/*
 * Links a solver to its system without owning it: null until setLinearSOE stores the address.
 */
#include "equations/ProfileSPDLinSolver.h"

ProfileSPDLinSolver::ProfileSPDLinSolver(int classTag)
    : LinearSystemSolver(classTag), theSOE(nullptr) {}

ProfileSPDLinSolver::~ProfileSPDLinSolver() = default;

int ProfileSPDLinSolver::setLinearSOE(ProfileSPDLinSOE &theSystem) {
    theSOE = &theSystem;
    return 0;
}
