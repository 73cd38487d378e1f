/*
 * Tests convergence on the energy of the last correction. The class supplies only the measure, the
 * message texts and the wording of the value, and leaves the rest of the test to ToleranceTest.
 * Reference::none is passed because the energy is compared as it is, not as a ratio.
 */
#include "analysis/CTestEnergyIncr.h"

#include <cmath>

#include "core/ClassTags.h"
#include "core/MessageStream.h"

// The entries are matched to the fields of Messages by position, so their order must follow that
// struct.
const ToleranceTest::Messages CTestEnergyIncr::words = {
    "CTestEnergyIncr",
    "WARNING: CTestEnergyIncr::setEquiSolnAlgo - no SOE\n",
    "WARNING: CTestEnergyIncr::test() - no SOE returning true\n",
    "WARNING: CTestEnergyIncr::test() - start() was never invoked.\n",
    "WARNING: CTestEnergyIncr::test() - failed to converge \n",
    "WARNING: CTestEnergyIncr::test() - failed to converge but goin on - ",
    "CTestEnergyIncr::test() - iteration: ",
    " deltaR: ",
};

CTestEnergyIncr::CTestEnergyIncr()
    : ToleranceTest(classTags::convergenceTest::CTestEnergyIncr, words, Reference::none) {}

CTestEnergyIncr::CTestEnergyIncr(double tol, int maxIter, int printFlag)
    : ToleranceTest(classTags::convergenceTest::CTestEnergyIncr, words, Reference::none, tol,
                    maxIter, printFlag) {}

CTestEnergyIncr::~CTestEnergyIncr() = default;

ConvergenceTest *CTestEnergyIncr::getCopy(int iterations) {
    return linked(new CTestEnergyIncr(getTolerance(), iterations, getPrintFlag()));
}

// With x = (1, 2) and b = (3, -1) the product is 1 and the result 0.5; the absolute value keeps a
// negative product from passing as small.
double CTestEnergyIncr::measure(const Vector &x, const Vector &b) const {
    return 0.5 * std::fabs(x ^ b);
}

void CTestEnergyIncr::printValue(Line line, double product, const Vector &, const Vector &) const {
    if (line == Line::converged) {
        *consoleStream << " last incr: " << product << " (max permissable: " << getTolerance()
                       << ")\n";
    } else {
        *consoleStream << " current Product: " << product << " (max: " << getTolerance() << ")\n";
    }
}
