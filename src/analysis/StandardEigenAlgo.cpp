/*
 * Solves for the requested modes as a chain: the integrator forms K, the EigenSOE solves, and
 * storeModes() takes over the modes. Each link runs only when the one before it succeeded, and the
 * first failure ends the run with a message or a negative code. sendSelf() and recvSelf() transfer
 * nothing and report success.
 */
#include "analysis/StandardEigenAlgo.h"

#include "analysis/EigenIntegrator.h"
#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "equations/EigenSOE.h"

StandardEigenAlgo::StandardEigenAlgo()
    : EigenSolnAlgo(classTags::eigenAlgorithm::StandardEigenAlgo) {}

StandardEigenAlgo::~StandardEigenAlgo() = default;

int StandardEigenAlgo::solveCurrentStep(int numModes) {
    EigenIntegrator *theIntegrator = getEigenIntegrator();
    EigenSOE *theSOE = getEigenSOE();
    // Checked before use, because the integrator and the system are dereferenced below.
    if (getAnalysisModel() == nullptr || theIntegrator == nullptr || theSOE == nullptr) {
        *consoleStream << "StandardEigenAlgo::solverCurrentStep() -- setLinks() has not been "
                          "called\n";
        return -1;
    }
    if (theIntegrator->formK() < 0) {
        *consoleStream << "StandardEigenAlgo::solverCurrentStep() -- the Integrator failed in "
                          "formK()\n";
        return -2;
    }
    if (theSOE->solve(numModes) < 0) {
        *consoleStream << "StandardEigenAlgo::solverCurrentStep() -- the EigenSOE failed in "
                          "solve()\n";
        return -4;
    }
    // Shares -4 with a failed solve, so the code alone does not tell the two apart; no message is
    // written here, and storeModes() is given the name of the method.
    if (!storeModes(numModes, "StandardEigenAlgo::solveCurrentStep()"))
        return -4;
    return 0;
}

void StandardEigenAlgo::Print(MessageStream &s, int) {
    s << "\tStandardEigenAlgo\n";
}

int StandardEigenAlgo::sendSelf(int, ObjectChannel &) {
    return 0;
}

int StandardEigenAlgo::recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) {
    return 0;
}
