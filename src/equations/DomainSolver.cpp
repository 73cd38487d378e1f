/*
 * Passes the class tag on to the linear solver base.
 */
#include "equations/DomainSolver.h"

DomainSolver::DomainSolver(int classTag) : LinearSystemSolver(classTag) {}

DomainSolver::~DomainSolver() = default;
