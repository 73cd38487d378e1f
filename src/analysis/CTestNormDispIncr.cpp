/*
 * Tests convergence on the size of the last correction alone. ToleranceTest gets the norm, the
 * message table and the printed value from here, and Reference::none because the norm is not
 * divided by a first value. The unbalance plays no part in the decision and is used only for
 * printing.
 */
#include "analysis/CTestNormDispIncr.h"

#include "core/ClassTags.h"
#include "core/MessageStream.h"

// Matched to the fields of Messages by position: two strings swapped would still compile and print
// the wrong text.
const ToleranceTest::Messages CTestNormDispIncr::words = {
    "CTestNormDispIncr",
    "WARNING: CTestNormDisp::setEquiSolnAlgo() - no SOE\n",
    "WARNING: CTestNormDispIncr::test() - no SOE returning true\n",
    "WARNING: CTestNormDisp::test() - start() was never invoked.\n",
    "WARNING: CTestDispIncr::test() - failed to converge \n",
    "WARNING: CTestDispIncr::test() - failed to converge but going on - ",
    "\t CTestNormDispIncr::test() - iteration: ",
    "deltaR: ",
};

CTestNormDispIncr::CTestNormDispIncr()
    : ToleranceTest(classTags::convergenceTest::CTestNormDispIncr, words, Reference::none) {}

CTestNormDispIncr::CTestNormDispIncr(double tol, int maxIter, int printFlag)
    : ToleranceTest(classTags::convergenceTest::CTestNormDispIncr, words, Reference::none, tol,
                    maxIter, printFlag) {}

CTestNormDispIncr::~CTestNormDispIncr() = default;

// The copy keeps the tolerance and print flag, and only the iteration limit comes from the caller.
ConvergenceTest *CTestNormDispIncr::getCopy(int iterations) {
    return linked(new CTestNormDispIncr(getTolerance(), iterations, getPrintFlag()));
}

// A correction of (3, 4) measures 5, in the units of the unknowns, so the tolerance depends on
// those units.
double CTestNormDispIncr::measure(const Vector &x, const Vector &) const {
    return x.Norm();
}

void CTestNormDispIncr::printValue(Line line, double norm, const Vector &, const Vector &b) const {
    *consoleStream << " current Norm: " << norm << " (max: " << getTolerance();
    if (line != Line::detail)
        *consoleStream << " residual Norm: " << b.Norm();
    *consoleStream << ")\n";
}

// This test names the residual on its going-on line instead of printing the
// two norms after it.
void CTestNormDispIncr::printGoingOn(double norm, const Vector &x, const Vector &b) const {
    *consoleStream << words.goingOn;
    // Line::goingOn is not Line::detail, so printValue() adds the residual norm here.
    printValue(Line::goingOn, norm, x, b);
}
