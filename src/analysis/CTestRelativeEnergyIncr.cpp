/*
 * Tests convergence on how far the energy of the correction has dropped within a step. The measure
 * here is still the absolute energy; ToleranceTest keeps the reference and forms the ratio that
 * printValue() receives. Since the ratio has no units, the tolerance does not depend on those of
 * the model.
 */
#include "analysis/CTestRelativeEnergyIncr.h"

#include <cmath>

#include "core/ClassTags.h"
#include "core/MessageStream.h"

// The order of the strings must follow the fields of Messages, which they fill by position.
const ToleranceTest::Messages CTestRelativeEnergyIncr::words = {
    "CTestRelativeEnergyIncr",
    "WARNING: CTestRelativeEnergyIncr::setEquiSolnAlgo - no SOE\n",
    "WARNING: CTestRelativeEnergyIncr::test() - no SOE returning true\n",
    "WARNING: CTestRelativeEnergyIncr::test() - start() was never invoked.\n",
    "WARNING: CTestRelativeEnergyIncr::test() - failed to converge \n",
    "WARNING: CTestRelativeEnergyIncr::test() - failed to converge but goin on - ",
    "CTestRelativeEnergyIncr::test() - iteration: ",
    " deltaR: ",
};

CTestRelativeEnergyIncr::CTestRelativeEnergyIncr(double tol, int maxIter, int printFlag)
    : ToleranceTest(classTags::convergenceTest::CTestRelativeEnergyIncr, words,
                    Reference::atFirstTest, tol, maxIter, printFlag) {}

CTestRelativeEnergyIncr::~CTestRelativeEnergyIncr() = default;

ConvergenceTest *CTestRelativeEnergyIncr::getCopy(int iterations) {
    return linked(new CTestRelativeEnergyIncr(getTolerance(), iterations, getPrintFlag()));
}

// The factor 0.5 cancels in the ratio: products of 16 and later 0.004 give energies of 8 and
// 0.002, and the ratio is 0.00025 either way.
double CTestRelativeEnergyIncr::measure(const Vector &x, const Vector &b) const {
    return 0.5 * std::fabs(x ^ b);
}

void CTestRelativeEnergyIncr::printValue(Line line, double ratio, const Vector &,
                                         const Vector &) const {
    if (line == Line::converged)
        *consoleStream << " last ratio (dX.dR/dX1.dR1): ";
    else
        *consoleStream << " current ratio (dX.dR/dX1.dR1): ";
    *consoleStream << ratio << " (max: " << getTolerance() << ")\n";
}
