/*
 * Solves one step by Newton iteration with a line search after each full step. A pass solves for
 * the step, applies it, forms the new unbalance and lets the rule search along the step before
 * convergence is tested; a new tangent is formed only if another pass follows. The rule is owned
 * and deleted here, while the test belongs to the caller.
 */
#include "analysis/NewtonLineSearch.h"

#include "analysis/ConvergenceTest.h"
#include "analysis/IncrementalIntegrator.h"
#include "analysis/LineSearchRule.h"
#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "equations/LinearSOE.h"

namespace {
const char *const head = "WARNING NewtonLineSearch::solveCurrentStep() -";
const char *const testHead = "NewtonLineSearch::solveCurrentStep() -";
} // namespace

NewtonLineSearch::NewtonLineSearch(ConvergenceTest &test, LineSearchRule *rule)
    : EquiSolnAlgo(classTags::algorithm::NewtonLineSearch), theTest(&test), lineSearch(rule) {}

NewtonLineSearch::~NewtonLineSearch() {
    delete lineSearch;
}

void NewtonLineSearch::setTest(ConvergenceTest &test) {
    theTest = &test;
}

ConvergenceTest *NewtonLineSearch::getTest() {
    return theTest;
}

int NewtonLineSearch::solveCurrentStep() {
    if (lineSearch == nullptr || !linksAndTestSet(theTest, "NewtonLineSearch"))
        return -5;
    LinearSOE *theSOE = getSystem();
    IncrementalIntegrator *theIntegrator = getIntegrator();

    lineSearch->newStep(*theSOE);
    int result = startTest(*theTest, testHead);
    if (result == 0)
        result = unbalanceStep(head);
    if (result == 0)
        result = tangentStep(0, head);
    if (result < 0)
        return result;

    for (;;) {
        if (theSOE->solve() < 0) {
            *consoleStream << head << "the LinearSysOfEqn failed in solve()\n";
            return -3;
        }
        int n = theSOE->getNumEqn();
        if (step.Size() != n)
            step = Vector(n);
        // step holds its own copy of the solution, since it is needed for the products before and
        // after the update and for the next passes' storage.
        const Vector &x = theSOE->getX();
        for (int i = 0; i < n; i++)
            step(i) = x(i);
        // This product must be taken before the update, because unbalanceStep replaces B with the
        // unbalance of the moved state. If it is 10 here and 2 afterwards, the rule receives -10
        // and -2.
        double s0 = step ^ theSOE->getB();

        if (theIntegrator->update(step) < 0) {
            *consoleStream << head << "the Integrator failed in update()\n";
            return -4;
        }
        result = unbalanceStep(head);
        if (result < 0)
            return result;
        double s = step ^ theSOE->getB();

        // A trial factor the model could not take fails the step like the
        // Newton step itself would have: the rule has said why.
        result = lineSearch->search(-s0, -s, *theSOE, *theIntegrator);
        if (result == -1)
            return -4;
        if (result < 0)
            return -2;

        record(0);
        int testResult = theTest->test();
        if (testResult != -1)
            return testOutcome(testResult, testHead);

        result = tangentStep(0, head);
        if (result < 0)
            return result;
    }
}

void NewtonLineSearch::Print(MessageStream &s, int flag) {
    if (flag == 0)
        s << "NewtonLineSearch\n";
    if (lineSearch != nullptr)
        lineSearch->Print(s, flag);
}

int NewtonLineSearch::sendSelf(int, ObjectChannel &) {
    // Transfer is refused in both directions: nothing is sent or read, and -1 tells the caller so.
    return -1;
}

int NewtonLineSearch::recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) {
    return -1;
}
