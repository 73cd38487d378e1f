#include "analysis/PeriodicNewton.h"

#include "analysis/ConvergenceTest.h"
#include "analysis/IncrementalIntegrator.h"
#include "core/ID.h"
#include "core/MessageStream.h"
#include "equations/LinearSOE.h"

namespace {
const char *const head = "WARNING PeriodicNewton::solveCurrentStep() -";
const char *const testHead = "PeriodicNewton::solveCurrentStep() -";
} // namespace

PeriodicNewton::PeriodicNewton(ConvergenceTest &test, int kind, int count)
    : EquiSolnAlgo(9), theTest(&test), tangentKind(kind), maxCount(count) {}

PeriodicNewton::~PeriodicNewton() = default;

void PeriodicNewton::setTest(ConvergenceTest &test) {
    theTest = &test;
}

ConvergenceTest *PeriodicNewton::getTest() {
    return theTest;
}

int PeriodicNewton::solveCurrentStep() {
    IncrementalIntegrator *theIntegrator = getIntegrator();
    LinearSOE *theSOE = getSystem();
    if (getModel() == nullptr || theIntegrator == nullptr || theSOE == nullptr ||
        theTest == nullptr) {
        *consoleStream << "WARNING PeriodicNewton::solveCurrentStep() - setLinks() has"
                       << " not been called - or no ConvergenceTest has been set\n";
        return -5;
    }

    if (theIntegrator->formUnbalance() < 0) {
        *consoleStream << head << "the Integrator failed in formUnbalance()\n";
        return -2;
    }
    if (theIntegrator->formTangent(tangentKind) < 0) {
        *consoleStream << head << "the Integrator failed in formTangent()\n";
        return -1;
    }

    theTest->setEquiSolnAlgo(*this);
    if (theTest->start() < 0) {
        *consoleStream << testHead << "the ConvergenceTest object failed in start()\n";
        return -3;
    }

    int count = 0;
    for (int k = 0;; k++) {
        if (theSOE->solve() < 0) {
            *consoleStream << head << "the LinearSysOfEqn failed in solve()\n";
            return -3;
        }
        if (theIntegrator->update(theSOE->getX()) < 0) {
            *consoleStream << head << "the Integrator failed in update()\n";
            return -4;
        }
        if (theIntegrator->formUnbalance() < 0) {
            *consoleStream << head << "the Integrator failed in formUnbalance()\n";
            return -2;
        }

        record(k);
        int result = theTest->test();

        // The tangent is re-formed on the count alone, before the result is
        // looked at.
        count++;
        if (count > maxCount) {
            if (theIntegrator->formTangent(tangentKind) < 0) {
                *consoleStream << head << "the Integrator failed in formTangent()\n";
                return -1;
            }
            count = 0;
        }

        if (result == -2) {
            *consoleStream << testHead << "the ConvergenceTest object failed in test()\n";
            return -3;
        }
        if (result != -1)
            return result;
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
    data(2) = maxCount;
    return sendWithTest(theTest, data, commitTag, theChannel, "PeriodicNewton");
}

int PeriodicNewton::recvSelf(int commitTag, ObjectChannel &theChannel,
                             FEM_ObjectBroker &theBroker) {
    ID data(3);
    int result = recvWithTest(theTest, data, commitTag, theChannel, theBroker, "PeriodicNewton");
    if (result == 0)
        maxCount = data(2);
    return result;
}
