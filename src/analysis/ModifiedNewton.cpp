/*
 * Solves one step by Newton iteration on a single tangent. solveCurrentStep forms the unbalance
 * and the tangent, starts the convergence test, then alternates correction and test until the test
 * gives a result other than -1. The test is held by pointer and is not deleted here, so it must
 * outlive the solve.
 */
#include "analysis/ModifiedNewton.h"

#include "analysis/ConvergenceTest.h"
#include "core/ClassTags.h"
#include "core/ID.h"
#include "core/MessageStream.h"

namespace {
const char *const head = "WARNING ModifiedNewton::solveCurrentStep() -";
const char *const testHead = "ModifiedNewton::solveCurrentStep() -";
} // namespace

ModifiedNewton::ModifiedNewton(ConvergenceTest &test, int kind)
    : EquiSolnAlgo(classTags::algorithm::ModifiedNewton), theTest(&test), tangentKind(kind) {}

ModifiedNewton::ModifiedNewton(int kind)
    : EquiSolnAlgo(classTags::algorithm::ModifiedNewton), theTest(nullptr), tangentKind(kind) {}

ModifiedNewton::~ModifiedNewton() = default;

void ModifiedNewton::setTest(ConvergenceTest &test) {
    theTest = &test;
}

ConvergenceTest *ModifiedNewton::getTest() {
    return theTest;
}

int ModifiedNewton::solveCurrentStep() {
    if (!linksAndTestSet(theTest, "ModifiedNewton"))
        return -5;
    // The one tangent of the step.
    int result = unbalanceStep(head);
    // Each stage runs only if the one before returned 0, so a failure skips the rest and its own
    // code reaches the caller.
    if (result == 0)
        result = tangentStep(tangentKind, head);
    if (result == 0)
        result = startTest(*theTest, testHead);
    if (result < 0)
        return result;

    // The loop has no iteration limit of its own: it ends through a failed correction or through
    // the test.
    for (int k = 0;; k++) {
        result = correctionStep(head);
        if (result < 0)
            return result;

        record(k);
        int testResult = theTest->test();
        if (testResult != -1)
            return testOutcome(testResult, testHead);
    }
}

void ModifiedNewton::Print(MessageStream &s, int flag) {
    if (flag == 0)
        s << "ModifiedNewton";
}

int ModifiedNewton::sendSelf(int commitTag, ObjectChannel &theChannel) {
    ID data(2);
    return sendWithTest(theTest, data, commitTag, theChannel, "ModifiedNewton");
}

int ModifiedNewton::recvSelf(int commitTag, ObjectChannel &theChannel,
                             FEM_ObjectBroker &theBroker) {
    ID data(2);
    return recvWithTest(theTest, data, commitTag, theChannel, theBroker, "ModifiedNewton");
}
