/*
 * Advances a nonlinear step by repeating tangent, solve and update until the convergence test says
 * stop. The first unbalance is formed and the test started before the loop; each pass then goes
 * through the inherited step helpers, whose negative results end the solve at once. The test is
 * held by pointer, can be swapped with setTest, and must be set before solving.
 */
#include "analysis/NewtonRaphson.h"

#include "analysis/ConvergenceTest.h"
#include "core/ClassTags.h"
#include "core/ID.h"
#include "core/MessageStream.h"

namespace {
const char *const head = "WARNING NewtonRaphson::solveCurrentStep() -";
const char *const testHead = "NewtnRaphson::solveCurrentStep() -";
} // namespace

NewtonRaphson::NewtonRaphson(ConvergenceTest &test, int kind)
    : EquiSolnAlgo(classTags::algorithm::NewtonRaphson), theTest(&test), tangentKind(kind) {}

NewtonRaphson::NewtonRaphson(int kind)
    : EquiSolnAlgo(classTags::algorithm::NewtonRaphson), theTest(nullptr), tangentKind(kind) {}

NewtonRaphson::~NewtonRaphson() = default;

void NewtonRaphson::setTest(ConvergenceTest &test) {
    theTest = &test;
}

ConvergenceTest *NewtonRaphson::getTest() {
    return theTest;
}

int NewtonRaphson::solveCurrentStep() {
    if (!linksAndTestSet(theTest, "NewtonRaphson"))
        return -5;
    int result = unbalanceStep(head);
    // The test is started only once the first unbalance exists; a failure there goes back to the
    // caller with its own code.
    if (result == 0)
        result = startTest(*theTest, testHead);
    if (result < 0)
        return result;

    for (int k = 0;; k++) {
        // Kind 3: the initial tangent at the first iteration of the step,
        // the current one at every later one.
        int kind = tangentKind == 3 ? (k == 0 ? 1 : 0) : tangentKind;
        result = tangentStep(kind, head);
        if (result == 0)
            result = correctionStep(head);
        if (result < 0)
            return result;

        // A result of -1 means iterate again, and any other value leaves through testOutcome. The
        // loop has no bound of its own, so a limit on iterations has to come from the test. The
        // pass is recorded before the result is looked at, so the last one is recorded too.
        int testResult = theTest->test();
        record(k);
        if (testResult != -1)
            return testOutcome(testResult, testHead);
    }
}

void NewtonRaphson::Print(MessageStream &s, int flag) {
    if (flag == 0)
        s << "NewtonRaphson"
          << "\n";
}

int NewtonRaphson::sendSelf(int commitTag, ObjectChannel &theChannel) {
    ID data(2);
    return sendWithTest(theTest, data, commitTag, theChannel, "NewtonRaphson");
}

int NewtonRaphson::recvSelf(int commitTag, ObjectChannel &theChannel, FEM_ObjectBroker &theBroker) {
    ID data(2);
    return recvWithTest(theTest, data, commitTag, theChannel, theBroker, "NewtonRaphson");
}
