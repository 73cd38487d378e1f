#include "analysis/NewtonRaphson.h"

#include "analysis/ConvergenceTest.h"
#include "analysis/IncrementalIntegrator.h"
#include "core/ID.h"
#include "core/MessageStream.h"
#include "equations/LinearSOE.h"

namespace {
const char *const head = "WARNING NewtonRaphson::solveCurrentStep() -";
const char *const testHead = "NewtnRaphson::solveCurrentStep() -";
} // namespace

NewtonRaphson::NewtonRaphson(ConvergenceTest &test, int kind)
    : EquiSolnAlgo(2), theTest(&test), tangentKind(kind) {}

NewtonRaphson::NewtonRaphson(int kind) : EquiSolnAlgo(2), theTest(nullptr), tangentKind(kind) {}

NewtonRaphson::~NewtonRaphson() = default;

void NewtonRaphson::setTest(ConvergenceTest &test) {
    theTest = &test;
}

ConvergenceTest *NewtonRaphson::getTest() {
    return theTest;
}

int NewtonRaphson::solveCurrentStep() {
    IncrementalIntegrator *theIntegrator = getIntegrator();
    LinearSOE *theSOE = getSystem();
    if (getModel() == nullptr || theIntegrator == nullptr || theSOE == nullptr ||
        theTest == nullptr) {
        *consoleStream << "WARNING NewtonRaphson::solveCurrentStep() - setLinks() has"
                       << " not been called - or no ConvergenceTest has been set\n";
        return -5;
    }

    if (theIntegrator->formUnbalance() < 0) {
        *consoleStream << head << "the Integrator failed in formUnbalance()\n";
        return -2;
    }

    theTest->setEquiSolnAlgo(*this);
    if (theTest->start() < 0) {
        *consoleStream << testHead << "the ConvergenceTest object failed in start()\n";
        return -3;
    }

    for (int k = 0;; k++) {
        int kind = tangentKind;
        if (tangentKind == 3)
            kind = k == 0 ? 1 : 0;
        if (theIntegrator->formTangent(kind) < 0) {
            *consoleStream << head << "the Integrator failed in formTangent()\n";
            return -1;
        }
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

        int result = theTest->test();
        record(k);
        if (result == -2) {
            *consoleStream << testHead << "the ConvergenceTest object failed in test()\n";
            return -3;
        }
        if (result != -1)
            return result;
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
