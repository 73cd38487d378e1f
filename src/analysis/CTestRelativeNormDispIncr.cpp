/*
 * Tests convergence on how far the correction has shrunk since the first one of the step. The norm
 * is returned undivided, and ToleranceTest holds the reference and hands the finished ratio to
 * printValue(). The unbalance is not looked at.
 */
#include "analysis/CTestRelativeNormDispIncr.h"

#include "core/ClassTags.h"
#include "core/MessageStream.h"

// Filled by position, so the strings must stay in the order of the fields of Messages.
const ToleranceTest::Messages CTestRelativeNormDispIncr::words = {
    "CTestRelativeNormDispIncr",
    "WARNING: CTestRelativeNormDisp::setEquiSolnAlgo() - no SOE\n",
    "WARNING: CTestRelativeNormDispIncr::test() - no SOE returning true\n",
    "WARNING: CTestRelativeNormDisp::test() - start() was never invoked.\n",
    "WARNING: CTestDispIncr::test() - failed to converge \n",
    "WARNING: CTestDispIncr::test() - failed to converge but going on - ",
    "\t CTestRelativeNormDispIncr::test() - iteration: ",
    "deltaR: ",
};

// Reference::atFirstTest is needed because the first correction does not exist until the first
// iteration has been solved.
CTestRelativeNormDispIncr::CTestRelativeNormDispIncr(double tol, int maxIter, int printFlag)
    : ToleranceTest(classTags::convergenceTest::CTestRelativeNormDispIncr, words,
                    Reference::atFirstTest, tol, maxIter, printFlag) {}

CTestRelativeNormDispIncr::~CTestRelativeNormDispIncr() = default;

ConvergenceTest *CTestRelativeNormDispIncr::getCopy(int iterations) {
    return linked(new CTestRelativeNormDispIncr(getTolerance(), iterations, getPrintFlag()));
}

// Norms of 5 at the first test and 0.01 later give a ratio of 0.002, which passes a tolerance of
// 0.01.
double CTestRelativeNormDispIncr::measure(const Vector &x, const Vector &) const {
    return x.Norm();
}

void CTestRelativeNormDispIncr::printValue(Line line, double ratio, const Vector &,
                                           const Vector &) const {
    if (line == Line::progress)
        *consoleStream << " last ratio (|dR|/|dR1|): ";
    else
        *consoleStream << " current ratio (|dR|/|dR1|): ";
    *consoleStream << ratio << " (max: " << getTolerance() << ")\n";
}
