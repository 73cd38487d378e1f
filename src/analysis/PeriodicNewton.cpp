/*
 * Iterates like Newton's method but keeps each tangent for several corrections, saving the cost of
 * forming it every time. The unbalance, the first tangent and the start of the test come before
 * the loop, each only if the one before succeeded. Inside the loop a counter of corrections,
 * separate from the iteration number k, decides when the tangent is renewed.
 */
#include "analysis/PeriodicNewton.h"

#include "analysis/ConvergenceTest.h"
#include "core/ClassTags.h"
#include "core/ID.h"
#include "core/MessageStream.h"

namespace {
const char *const head = "WARNING PeriodicNewton::solveCurrentStep() -";
const char *const testHead = "PeriodicNewton::solveCurrentStep() -";
} // namespace

PeriodicNewton::PeriodicNewton(ConvergenceTest &test, int kind, int count)
    : EquiSolnAlgo(classTags::algorithm::PeriodicNewton), theTest(&test), tangentKind(kind),
      maxCount(count) {}

PeriodicNewton::~PeriodicNewton() = default;

void PeriodicNewton::setTest(ConvergenceTest &test) {
    theTest = &test;
}

ConvergenceTest *PeriodicNewton::getTest() {
    return theTest;
}

int PeriodicNewton::solveCurrentStep() {
    if (!linksAndTestSet(theTest, "PeriodicNewton"))
        return -5;
    int result = unbalanceStep(head);
    if (result == 0)
        result = tangentStep(tangentKind, head);
    if (result == 0)
        result = startTest(*theTest, testHead);
    if (result < 0)
        return result;

    int count = 0;
    for (int k = 0;; k++) {
        result = correctionStep(head);
        if (result < 0)
            return result;

        // Recorded before the test runs, so the iteration that ends the loop is included.
        record(k);
        int testResult = theTest->test();

        // The tangent is re-formed on the count alone, before the result is
        // looked at.
        count++;
        // The comparison is strict, so a tangent serves maxCount + 1 corrections: with maxCount 2,
        // iterations 0, 1 and 2 share the first one and a new one is formed after the third. With
        // maxCount 0 it is renewed after every correction.
        if (count > maxCount) {
            result = tangentStep(tangentKind, head);
            if (result < 0)
                return result;
            count = 0;
        }

        if (testResult != -1)
            return testOutcome(testResult, testHead);
    }
}

void PeriodicNewton::Print(MessageStream &s, int flag) {
    if (flag == 0)
        s << "PeriodicNewton"
          << "\n"
          << "Max count: " << maxCount << "\n";
}

int PeriodicNewton::sendSelf(int commitTag, ObjectChannel &theChannel) {
    ID data(3);
    // The third slot belongs to this class; sendSelf and recvSelf must agree on the size and on
    // this position.
    data(2) = maxCount;
    return sendWithTest(theTest, data, commitTag, theChannel, "PeriodicNewton");
}

int PeriodicNewton::recvSelf(int commitTag, ObjectChannel &theChannel,
                             FEM_ObjectBroker &theBroker) {
    ID data(3);
    int result = recvWithTest(theTest, data, commitTag, theChannel, theBroker, "PeriodicNewton");
    // The count is taken over only after a complete receive, so a failed one leaves the old value.
    if (result == 0)
        maxCount = data(2);
    return result;
}
