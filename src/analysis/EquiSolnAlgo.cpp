/*
 * Provides the single steps from which an iterating equilibrium algorithm can be put together, and
 * the exchange of its convergence test over a channel. The steps work through the links stored by
 * setLinks and use them unchecked, so linksAndTestSet has to return true before they are called.
 * Each step turns a failure of the integrator, the system or the test into a negative code and
 * writes a message under the heading it is given.
 */
#include "analysis/EquiSolnAlgo.h"

#include "analysis/ConvergenceTest.h"
#include "analysis/IncrementalIntegrator.h"
#include "core/ID.h"
#include "core/MessageStream.h"
#include "equations/LinearSOE.h"
#include "persistence/FEM_ObjectBroker.h"
#include "persistence/ObjectChannel.h"

EquiSolnAlgo::EquiSolnAlgo(int classTag)
    : SolutionAlgorithm(classTag), theModel(nullptr), theIntegrator(nullptr), theSystem(nullptr) {}

EquiSolnAlgo::~EquiSolnAlgo() = default;

// The base holds no test and answers null; an algorithm that keeps one has to override this.
ConvergenceTest *EquiSolnAlgo::getTest() {
    return nullptr;
}

void EquiSolnAlgo::setLinks(AnalysisModel &model, IncrementalIntegrator &integrator,
                            LinearSOE &system) {
    theModel = &model;
    theIntegrator = &integrator;
    theSystem = &system;
}

AnalysisModel *EquiSolnAlgo::getModel() const {
    return theModel;
}

IncrementalIntegrator *EquiSolnAlgo::getIntegrator() const {
    return theIntegrator;
}

LinearSOE *EquiSolnAlgo::getSystem() const {
    return theSystem;
}

bool EquiSolnAlgo::linksAndTestSet(const ConvergenceTest *theTest, const char *className) const {
    if (theModel != nullptr && theIntegrator != nullptr && theSystem != nullptr &&
        theTest != nullptr)
        return true;
    *consoleStream << "WARNING " << className << "::solveCurrentStep() - setLinks() has"
                   << " not been called - or no ConvergenceTest has been set\n";
    return false;
}

int EquiSolnAlgo::unbalanceStep(const char *head) {
    if (theIntegrator->formUnbalance() < 0) {
        *consoleStream << head << "the Integrator failed in formUnbalance()\n";
        return -2;
    }
    return 0;
}

int EquiSolnAlgo::tangentStep(int tangentKind, const char *head) {
    if (theIntegrator->formTangent(tangentKind) < 0) {
        *consoleStream << head << "the Integrator failed in formTangent()\n";
        return -1;
    }
    return 0;
}

int EquiSolnAlgo::startTest(ConvergenceTest &theTest, const char *testHead) {
    // The test gets the algorithm before start(), so that start() can already reach the integrator
    // and the system through it.
    theTest.setEquiSolnAlgo(*this);
    if (theTest.start() < 0) {
        *consoleStream << testHead << "the ConvergenceTest object failed in start()\n";
        return -3;
    }
    return 0;
}

// The order matters: solve works from the unbalance formed earlier, update moves the model by that
// solution, and only the unbalance formed afterwards describes the moved state for the next test.
// A failed solve returns before the update, so no solution is applied.
int EquiSolnAlgo::correctionStep(const char *head) {
    if (theSystem->solve() < 0) {
        *consoleStream << head << "the LinearSysOfEqn failed in solve()\n";
        return -3;
    }
    if (theIntegrator->update(theSystem->getX()) < 0) {
        *consoleStream << head << "the Integrator failed in update()\n";
        return -4;
    }
    return unbalanceStep(head);
}

int EquiSolnAlgo::testOutcome(int testResult, const char *testHead) {
    // The test's -2 is translated because -2 already stands for a failed unbalance among the step
    // codes. A count such as 4 passes through unchanged.
    if (testResult == -2) {
        *consoleStream << testHead << "the ConvergenceTest object failed in test()\n";
        return -3;
    }
    return testResult;
}

int EquiSolnAlgo::sendWithTest(ConvergenceTest *theTest, ID &data, int commitTag,
                               ObjectChannel &theChannel, const char *className) {
    if (theTest == nullptr) {
        *consoleStream << className << "::sendSelf() - failed to send CTest object\n";
        return -1;
    }
    // A tag of 0 counts as not yet assigned. It must be settled before the ID goes out, since the
    // receiver gives its new test the tag found there.
    if (theTest->getDbTag() == 0)
        theTest->setDbTag(theChannel.newDbTag());
    // These two entries are overwritten, so data needs at least two, and the caller's own entries
    // start at index 2.
    data(0) = theTest->getClassTag();
    data(1) = theTest->getDbTag();
    int result = theChannel.sendID(getDbTag(), commitTag, data);
    if (result < 0) {
        *consoleStream << className << "::sendSelf() - failed to send ID\n";
        return result;
    }
    result = theTest->sendSelf(commitTag, theChannel);
    if (result < 0) {
        *consoleStream << className << "::sendSelf() - failed to send CTest object\n";
        return result;
    }
    return 0;
}

int EquiSolnAlgo::recvWithTest(ConvergenceTest *&theTest, ID &data, int commitTag,
                               ObjectChannel &theChannel, FEM_ObjectBroker &theBroker,
                               const char *className) {
    // The ID is received first, as it was sent first: its class tag decides which kind of test is
    // made, and its database tag is needed before that test can receive itself.
    int result = theChannel.recvID(getDbTag(), commitTag, data);
    if (result < 0) {
        *consoleStream << className << "::recvSelf() - failed to receive ID\n";
        return result;
    }
    // The new test is filled through a local pointer, so on failure theTest still points to what
    // it did before, although data may already be overwritten.
    ConvergenceTest *received = theBroker.getNewConvergenceTest(data(0));
    if (received == nullptr) {
        *consoleStream << className << "::recvSelf() - failed to recv CTest object\n";
        return -1;
    }
    received->setDbTag(data(1));
    result = received->recvSelf(commitTag, theChannel, theBroker);
    if (result < 0) {
        *consoleStream << className << "::recvSelf() - failed to recv CTest object\n";
        // Until it is handed over, the new test belongs to this method, so a failed receive has to
        // delete it.
        delete received;
        return result;
    }
    // A test held before is the command layer's; it is not deleted here.
    theTest = received;
    return 0;
}
