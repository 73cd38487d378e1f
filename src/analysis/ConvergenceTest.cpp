/*
 * Gives the abstract convergence test its constructor and destructor; neither holds state.
 */
#include "analysis/ConvergenceTest.h"

ConvergenceTest::ConvergenceTest(int classTag) : TransmittableObject(classTag) {}

ConvergenceTest::~ConvergenceTest() = default;
