/*
 * Solves a step in cycles, each on one tangent: a plain step first, then corrected steps whose
 * solutions pass through the subclass's correct(). The system's solution and right-hand side are
 * overwritten as the cycle goes on, so they are copied into members before the next call can
 * change them. Those members carry the data from solveCurrentStep to correct(), which makes the
 * order of copies, solves and updates matter.
 */
#include "analysis/QuasiNewtonAlgo.h"

#include "analysis/ConvergenceTest.h"
#include "analysis/IncrementalIntegrator.h"
#include "core/MessageStream.h"
#include "equations/LinearSOE.h"

// The given test is only pointed to and must outlive its use here, while the copy belongs to this
// object. Three history entries cover indices 0 to 2, enough for the first correction without
// growing.
QuasiNewtonAlgo::QuasiNewtonAlgo(int classTag, const char *theName, const char *theHead,
                                 const char *theTestHead, ConvergenceTest &test, int kind,
                                 int count)
    : EquiSolnAlgo(classTag), name(theName), head(theHead), steps(3), updates(3), maxUpdates(count),
      theTest(&test), cycleTest(test.getCopy(count)), tangentKind(kind), testHead(theTestHead) {}

QuasiNewtonAlgo::~QuasiNewtonAlgo() {
    delete cycleTest;
}

void QuasiNewtonAlgo::setTest(ConvergenceTest &test) {
    theTest = &test;
    delete cycleTest;
    cycleTest = test.getCopy(maxUpdates);
}

ConvergenceTest *QuasiNewtonAlgo::getTest() {
    return theTest;
}

void QuasiNewtonAlgo::takeSolution(Vector &v) const {
    int n = getSystem()->getNumEqn();
    if (v.Size() != n)
        v = Vector(n);
    const Vector &x = getSystem()->getX();
    for (int i = 0; i < n; i++)
        v(i) = x(i);
}

void QuasiNewtonAlgo::takeNegatedRhs(Vector &v) const {
    int n = getSystem()->getNumEqn();
    if (v.Size() != n)
        v = Vector(n);
    const Vector &b = getSystem()->getB();
    for (int i = 0; i < n; i++)
        v(i) = -b(i);
}

void QuasiNewtonAlgo::reachDepth(int j) {
    // One more than the index, so reachDepth(3) makes four entries. Existing entries are kept, and
    // depthReached is told only when the histories grow.
    std::size_t size = static_cast<std::size_t>(j) + 1;
    if (steps.size() >= size)
        return;
    steps.resize(size);
    updates.resize(size);
    depthReached(static_cast<int>(size));
}

void QuasiNewtonAlgo::depthReached(int) {}

bool QuasiNewtonAlgo::solveFor(const Vector &y) {
    LinearSOE *theSOE = getSystem();
    // This replaces the system's right-hand side and solve() its solution, so anything still
    // needed from either must have been copied beforehand.
    theSOE->setB(y, 1.0);
    if (theSOE->solve() < 0) {
        *consoleStream << head << "the LinearSysOfEqn failed in solve()\n";
        return false;
    }
    return true;
}

int QuasiNewtonAlgo::solveCurrentStep() {
    // A missing cycle copy is passed on as a missing test, so one check covers both before either
    // is used.
    if (!linksAndTestSet(cycleTest != nullptr ? theTest : nullptr, name))
        return -5;
    LinearSOE *theSOE = getSystem();
    IncrementalIntegrator *theIntegrator = getIntegrator();

    int result = startTest(*theTest, testHead);
    if (result < 0)
        return result;
    cycleTest->setEquiSolnAlgo(*this);
    result = tangentStep(tangentKind, head);
    if (result < 0)
        return result;

    for (int i = 0;; i++) {
        result = unbalanceStep(head);
        if (result < 0)
            return result;
        if (theSOE->solve() < 0) {
            *consoleStream << head << "the LinearSysOfEqn failed in solve()\n";
            return -3;
        }
        // The residual the step starts from, before an integrator that
        // solves again inside update (the path-following ones) overwrites
        // the right-hand side.
        takeNegatedRhs(oldResidual);
        takeSolution(applied);
        if (theIntegrator->update(applied) < 0) {
            *consoleStream << head << "the Integrator failed in update()\n";
            return -4;
        }
        // The step as the integrator applied it.
        takeSolution(steps[1]);
        result = unbalanceStep(head);
        if (result < 0)
            return result;

        cycleTest->start();
        int j = 1;
        // The limit is checked after the body, so at least one corrected step is taken. With
        // maxUpdates 2, j runs from 1 to 3 and the loop ends after two corrections at the latest.
        do {
            // Room for index j + 1 is made now because the applied step is stored there after j is
            // raised.
            reachDepth(j + 1);
            takeNegatedRhs(newResidual);
            if (theSOE->solve() < 0) {
                *consoleStream << head << "the LinearSysOfEqn failed in solve()\n";
                return -3;
            }
            takeSolution(correctedStep);
            residualChange = newResidual;
            residualChange -= oldResidual;
            // An update built on a failed solve would be no correction.
            if (!correct(j))
                return -3;
            if (theIntegrator->update(correctedStep) < 0) {
                *consoleStream << head << "the Integrator failed in update()\n";
                return -4;
            }
            j++;
            // Read back after update, so the history holds the system's solution as update left
            // it; the next correct(j) pairs it with the next residual change.
            takeSolution(steps[j]);
            oldResidual = newResidual;
            result = unbalanceStep(head);
            if (result < 0)
                return result;
            // The count is looked at first, so that the cycle's test is not
            // asked past its own limit (and does not report that as a
            // failure of the step).
        } while (j <= maxUpdates && cycleTest->test() == -1);

        // The cycle's own result only ends the cycle; this test decides the step, and is asked
        // once per cycle. Here -1 means go on, and other values end the step through testOutcome.
        int testResult = theTest->test();
        record(i);
        if (testResult != -1)
            return testOutcome(testResult, testHead);

        // The next cycle starts again at index 1 and overwrites the histories from there.
        result = tangentStep(tangentKind, head);
        if (result < 0)
            return result;
    }
}

void QuasiNewtonAlgo::Print(MessageStream &s, int flag) {
    if (flag == 0)
        s << name << "\n"
          << "  Number of Iterations = " << maxUpdates << "\n";
}

int QuasiNewtonAlgo::sendSelf(int, ObjectChannel &) {
    return -1;
}

int QuasiNewtonAlgo::recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) {
    return -1;
}
