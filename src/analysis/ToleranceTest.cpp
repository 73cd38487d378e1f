/*
 * Decides after each iteration whether a solve has converged, from one number that a subclass
 * measures on the linked system's X and B. The system comes from setEquiSolnAlgo or, for a copy,
 * from linked; start then resets the count and the history, and test runs once per iteration. test
 * returns -1 to go on, -2 to fail and the positive iteration count to accept. The system is only
 * pointed to, so it must outlive its use here.
 */
#include "analysis/ToleranceTest.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "analysis/EquiSolnAlgo.h"
#include "core/MessageStream.h"
#include "equations/LinearSOE.h"
#include "persistence/ObjectChannel.h"

ToleranceTest::ToleranceTest(int classTag, const Messages &theMessages, Reference theReference)
    : ConvergenceTest(classTag), messages(theMessages), reference(theReference), theSOE(nullptr),
      tol(0.0), maxNumIter(0), currentIter(0), printFlag(0), norms(1), norm0(0.0) {}

// The texts are held by reference, so the object passed in must outlive the test.
ToleranceTest::ToleranceTest(int classTag, const Messages &theMessages, Reference theReference,
                             double theTol, int maxIter, int thePrintFlag)
    : ConvergenceTest(classTag), messages(theMessages), reference(theReference), theSOE(nullptr),
      tol(theTol), maxNumIter(maxIter), currentIter(0), printFlag(thePrintFlag),
      norms(historySize(maxIter)), norm0(0.0) {}

ToleranceTest::~ToleranceTest() = default;

namespace {
// The history keeps the first tested values of a step, as many as the
// limit allows but never more than this: a limit taken from a script may be
// near 2^31, and its history made up front would not fit in memory.
const int maxHistory = 1000;
} // namespace

// One extra slot goes to the start value where there is one. A limit of 25 gives 26 slots for
// atStart and 25 otherwise, 5000 gives 1001 or 1000, and a negative limit counts as 0.
int ToleranceTest::historySize(int maxIter) const {
    return historyOffset() + std::min(std::max(maxIter, 0), maxHistory);
}

ConvergenceTest *ToleranceTest::linked(ToleranceTest *copy) const {
    copy->theSOE = theSOE;
    return copy;
}

int ToleranceTest::setEquiSolnAlgo(EquiSolnAlgo &theAlgorithm) {
    // A null system is stored too: a failed link drops the earlier one, and start and test then
    // refuse to run.
    theSOE = theAlgorithm.getSystem();
    if (theSOE == nullptr) {
        *consoleStream << messages.noSystem;
        return -1;
    }
    return 0;
}

int ToleranceTest::start() {
    if (theSOE == nullptr) {
        *consoleStream << messages.noSystemAtStart;
        return -1;
    }
    norms.Zero();
    // 1 means that the first test is due; 0 marks a test never started, which test refuses.
    currentIter = 1;
    norm0 = 0.0;
    if (reference == Reference::atStart) {
        norm0 = measure(theSOE->getX(), theSOE->getB());
        if (maxNumIter >= 1 && norms.Size() > 0)
            norms(0) = norm0;
    }
    return 0;
}

int ToleranceTest::test() {
    if (theSOE == nullptr)
        return -2;
    if (currentIter == 0) {
        *consoleStream << messages.neverStarted;
        return -2;
    }

    const Vector &x = theSOE->getX();
    const Vector &b = theSOE->getB();
    double value = measure(x, b);
    // Iteration 1 goes to slot 0, or to slot 1 behind a start value. Values past the end of the
    // history are still tested but not recorded.
    int slot = historyOffset() + currentIter - 1;
    if (currentIter <= maxNumIter && slot < norms.Size())
        norms(slot) = value;

    // A first value that is not a number is no reference: it goes on to
    // fail the step below.
    if (reference == Reference::atFirstTest && currentIter == 1 && std::isfinite(value)) {
        // The first test only sets the reference, so it asks for another iteration even when the
        // limit is 1.
        norm0 = value;
        currentIter = 2;
        return -1;
    }
    // With a zero reference the value itself is compared, which avoids dividing by zero. Otherwise
    // a reference of 50 and a value of 0.4 give 0.008, which passes a tolerance of 0.01.
    double tested = value;
    if (reference != Reference::none && norm0 != 0.0)
        tested = value / norm0;

    if (printFlag == 1) {
        *consoleStream << messages.iteration << currentIter;
        printValue(Line::progress, tested, x, b);
    } else if (printFlag == 4) {
        *consoleStream << messages.iteration << currentIter;
        printValue(Line::detail, tested, x, b);
        printNorms(x, b);
        *consoleStream << "deltaX: " << x << messages.deltaR << b;
    }

    // A value that is not a number cannot become one again: the step fails,
    // whatever the limit or the print flag.
    bool finite = std::isfinite(tested);
    // NaN > tol is false, so without the second condition a NaN would pass as converged.
    if (tested > tol || !finite) {
        // Flag 5 accepts an unconverged step at the limit and returns a positive count, just as
        // convergence does.
        if (printFlag == 5 && currentIter >= maxNumIter && finite) {
            printGoingOn(tested, x, b);
            return currentIter;
        }
        if (currentIter < maxNumIter && finite) {
            currentIter++;
            return -1;
        }
        *consoleStream << messages.failure;
        *consoleStream << "after: " << currentIter << " iterations\n";
        currentIter++;
        return -2;
    }

    if (printFlag == 1) {
        *consoleStream << "\n";
    } else if (printFlag == 2) {
        *consoleStream << messages.iteration << currentIter;
        printValue(Line::converged, tested, x, b);
    }
    return currentIter;
}

void ToleranceTest::printGoingOn(double tested, const Vector &x, const Vector &b) const {
    *consoleStream << messages.goingOn;
    printValue(Line::goingOn, tested, x, b);
    printNorms(x, b);
}

void ToleranceTest::printNorms(const Vector &x, const Vector &b) {
    *consoleStream << " Norm deltaX: " << x.Norm() << "  Norm deltaR: " << b.Norm() << "\n";
}

int ToleranceTest::getNumIterations() {
    return currentIter;
}

int ToleranceTest::getMaxIterations() {
    return maxNumIter;
}

double ToleranceTest::getIterationRatio() {
    return static_cast<double>(currentIter) / maxNumIter;
}

const Vector &ToleranceTest::getNormHistory() {
    return norms;
}

int ToleranceTest::sendSelf(int commitTag, ObjectChannel &theChannel) {
    Vector data(2);
    data(0) = tol;
    data(1) = maxNumIter;
    int result = theChannel.sendVector(getDbTag(), commitTag, data);
    if (result < 0)
        *consoleStream << messages.className << "::sendSelf() - failed to send data\n";
    return result;
}

int ToleranceTest::recvSelf(int commitTag, ObjectChannel &theChannel, FEM_ObjectBroker &) {
    Vector data(2);
    int result = theChannel.recvVector(getDbTag(), commitTag, data);
    if (result < 0) {
        // The receiving side has always reported itself as a failed send.
        *consoleStream << messages.className << "::sendSelf() - failed to send data\n";
        // The history keeps its earlier size on this path; the slot check in test covers the
        // difference.
        tol = 1.0e-8;
        maxNumIter = 25;
        return result;
    }
    tol = data(0);
    // A stored limit beyond the int range would not convert.
    double limit = data(1);
    // Converting an out-of-range double to int is undefined. So 3e9 becomes INT_MAX, while -4 and
    // NaN fail the comparisons with zero and become 0.
    maxNumIter =
        limit >= 0.0 && limit <= INT_MAX ? static_cast<int>(limit) : (limit > 0.0 ? INT_MAX : 0);
    norms = Vector(historySize(maxNumIter));
    return result;
}
