#include "analysis/ModifiedNewton.h"

#include "analysis/ConvergenceTest.h"
#include "analysis/IncrementalIntegrator.h"
#include "core/ID.h"
#include "core/MessageStream.h"
#include "equations/LinearSOE.h"

namespace {
const char *const head = "WARNING ModifiedNewton::solveCurrentStep() -";
const char *const testHead = "ModifiedNewton::solveCurrentStep() -";
} // namespace

ModifiedNewton::ModifiedNewton(ConvergenceTest &test, int kind)
    : EquiSolnAlgo(3), theTest(&test), tangentKind(kind) {}

ModifiedNewton::ModifiedNewton(int kind) : EquiSolnAlgo(3), theTest(nullptr), tangentKind(kind) {}

ModifiedNewton::~ModifiedNewton() = default;

void ModifiedNewton::setTest(ConvergenceTest &test) {
    theTest = &test;
}

ConvergenceTest *ModifiedNewton::getTest() {
    return theTest;
}

int ModifiedNewton::solveCurrentStep() {
    IncrementalIntegrator *theIntegrator = getIntegrator();
    LinearSOE *theSOE = getSystem();
    if (getModel() == nullptr || theIntegrator == nullptr || theSOE == nullptr ||
        theTest == nullptr) {
        *consoleStream << "WARNING ModifiedNewton::solveCurrentStep() - setLinks() has"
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
        if (result == -2) {
            *consoleStream << testHead << "the ConvergenceTest object failed in test()\n";
            return -3;
        }
        if (result != -1)
            return result;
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
