/*
 * Tests convergence on how far the unbalance has dropped since the start of the step. The plain
 * norm is measured here, and ToleranceTest relates it to the reference value it holds. Printing
 * gets the ratio back and reads that reference again when it needs the norm itself. The correction
 * is not used.
 */
#include "analysis/CTestRelativeNormUnbalance.h"

#include "core/ClassTags.h"
#include "core/MessageStream.h"

// The strings fill the fields of Messages by position, so both must change together.
const ToleranceTest::Messages CTestRelativeNormUnbalance::words = {
    "CTestRelativeNormUnbalance",
    "WARNING: CTestRelativeNormUnbalance::setEquiSolnAlgo - no SOE\n",
    "WARNING: CTestRelativeNormUnbalance::test() - no SOE returning true\n",
    "WARNING: CTestNormDisp::test() - start() was never invoked.\n",
    "WARNING: CTestRelativeNormUnbalance::test() - failed to converge \n",
    "WARNING: CTestUnbalanceIncr::test() - failed to converge but going on - ",
    "\t CTestRelativeNormUnbalance::test() - iteration: ",
    "deltaR: ",
};

// The unbalance is already known before the first correction, so the reference can be taken at the
// start and the first test can already converge.
CTestRelativeNormUnbalance::CTestRelativeNormUnbalance(double tol, int maxIter, int printFlag)
    : ToleranceTest(classTags::convergenceTest::CTestRelativeNormUnbalance, words,
                    Reference::atStart, tol, maxIter, printFlag) {}

CTestRelativeNormUnbalance::~CTestRelativeNormUnbalance() = default;

ConvergenceTest *CTestRelativeNormUnbalance::getCopy(int iterations) {
    return linked(new CTestRelativeNormUnbalance(getTolerance(), iterations, getPrintFlag()));
}

double CTestRelativeNormUnbalance::measure(const Vector &, const Vector &b) const {
    return b.Norm();
}

void CTestRelativeNormUnbalance::printValue(Line line, double ratio, const Vector &,
                                            const Vector &) const {
    // printValue() is given the ratio, not the norm, so the progress line multiplies back: a ratio
    // of 0.02 with norm0 = 50 prints a norm of 1.
    double norm0 = getReferenceValue();
    // Each case prints only the lead-in; the ratio and tolerance that complete the line follow
    // after the switch.
    switch (line) {
    case Line::progress:
        *consoleStream << " norm: " << ratio * norm0 << " norm0: " << norm0
                       << " current ratio (|dR|/|dR0|): ";
        break;
    case Line::detail:
        *consoleStream << " current ratio (|dR|/|dR0|): ";
        break;
    case Line::converged:
        *consoleStream << " last ratio (|dR|/|dR0|): ";
        break;
    case Line::goingOn:
        *consoleStream << " current ratio (dR/dR0): ";
        break;
    }
    *consoleStream << ratio << " (max: " << getTolerance() << ")\n";
}
