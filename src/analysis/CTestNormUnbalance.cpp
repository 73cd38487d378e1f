/*
 * Tests convergence on the size of the remaining unbalance. ToleranceTest calls back for the norm
 * and for the printed value, and Reference::none makes the tolerance an absolute one. The
 * correction x never affects the outcome; it is only reported next to the norm.
 */
#include "analysis/CTestNormUnbalance.h"

#include "core/ClassTags.h"
#include "core/MessageStream.h"

// Positional initialisers: a field added to or moved in Messages needs the same change here.
const ToleranceTest::Messages CTestNormUnbalance::words = {
    "CTestNormUnbalance",
    "WARNING: CTestNormUnbalance::setEquiSolnAlgo - no SOE\n",
    "WARNING: CTestNormUnbalance::test() - no SOE returning true\n",
    "WARNING: CTestNormDisp::test() - start() was never invoked.\n",
    "WARNING: CTestNormUnbalance::test() - failed to converge \n",
    "WARNING: CTestUnbalanceIncr::test() - failed to converge but going on - ",
    "\t CTestNormUnbalance::test() - iteration: ",
    "deltaR: ",
};

CTestNormUnbalance::CTestNormUnbalance()
    : ToleranceTest(classTags::convergenceTest::CTestNormUnbalance, words, Reference::none) {}

CTestNormUnbalance::CTestNormUnbalance(double tol, int maxIter, int printFlag)
    : ToleranceTest(classTags::convergenceTest::CTestNormUnbalance, words, Reference::none, tol,
                    maxIter, printFlag) {}

CTestNormUnbalance::~CTestNormUnbalance() = default;

// Tolerance and print flag carry over from this test, while its own iteration limit is replaced by
// the argument.
ConvergenceTest *CTestNormUnbalance::getCopy(int iterations) {
    return linked(new CTestNormUnbalance(getTolerance(), iterations, getPrintFlag()));
}

// An unbalance of (3, 4) measures 5, so the tolerance has to suit the units of the equations.
double CTestNormUnbalance::measure(const Vector &, const Vector &b) const {
    return b.Norm();
}

void CTestNormUnbalance::printValue(Line line, double norm, const Vector &x, const Vector &) const {
    *consoleStream << " current Norm: " << norm << " (max: " << getTolerance();
    // The detail and going-on lines leave out the norm of x.
    if (line == Line::progress || line == Line::converged)
        *consoleStream << " residual disp incr: " << x.Norm();
    *consoleStream << ")\n";
}
