/*
 * Holds the solver's link to its band system, null until setLinearSOE stores the address.
 */
#include "equations/BandSPDLinSolver.h"

BandSPDLinSolver::BandSPDLinSolver(int classTag) : LinearSystemSolver(classTag), theSOE(nullptr) {}

BandSPDLinSolver::~BandSPDLinSolver() = default;

int BandSPDLinSolver::setLinearSOE(BandSPDLinSOE &theSystem) {
    theSOE = &theSystem;
    return 0;
}
