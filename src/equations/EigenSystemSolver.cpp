/*
 * Passes the class tag on to the general solver base.
 */
#include "equations/EigenSystemSolver.h"

EigenSystemSolver::EigenSystemSolver(int classTag) : SystemOfEqnSolver(classTag) {}

EigenSystemSolver::~EigenSystemSolver() = default;
