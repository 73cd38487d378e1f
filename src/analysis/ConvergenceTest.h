#ifndef TARVELIN_ANALYSIS_CONVERGENCETEST_H
#define TARVELIN_ANALYSIS_CONVERGENCETEST_H

// Tells a solution algorithm, after each iteration, whether the step has
// converged, must go on iterating, or has failed. A test reads the linked
// LinearSOE: B holds the unbalance at the updated state and X the correction
// just applied. A value that is not a number never counts as converged.

#include "core/TransmittableObject.h"

class EquiSolnAlgo;
class Vector;

class ConvergenceTest : public TransmittableObject {
public:
    explicit ConvergenceTest(int classTag);
    ~ConvergenceTest() override;

    // A new test of the same kind and tolerance with the given iteration
    // limit, linked to the same system; the caller owns it.
    virtual ConvergenceTest *getCopy(int iterations) = 0;

    // Takes the algorithm's system: 0, or -1 when it has none.
    virtual int setEquiSolnAlgo(EquiSolnAlgo &theAlgorithm) = 0;
    // Once per step, before the first solve: 0, or -1 without a system.
    virtual int start() = 0;
    // Once per iteration: the iteration count when converged, -1 to go on,
    // -2 failed.
    virtual int test() = 0;

    virtual int getNumIterations() = 0;
    virtual int getMaxIterations() = 0;
    virtual double getIterationRatio() = 0;
    virtual const Vector &getNormHistory() = 0;
};

#endif
