/*
 * Forwards the class tag to the base; destruction releases nothing extra here.
 */
#include "equations/SystemOfEqnSolver.h"

SystemOfEqnSolver::SystemOfEqnSolver(int classTag) : TransmittableObject(classTag) {}

SystemOfEqnSolver::~SystemOfEqnSolver() = default;
