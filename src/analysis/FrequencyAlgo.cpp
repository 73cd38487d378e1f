/*
 * Finds mode shapes and frequencies in one pass: the integrator forms K and then M, the EigenSOE
 * solves for the requested number of modes, and storeModes takes over the results. The first
 * failure ends the pass, so a solve never runs on a matrix whose forming reported an error.
 */
#include "analysis/FrequencyAlgo.h"

#include "analysis/EigenIntegrator.h"
#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "equations/EigenSOE.h"

FrequencyAlgo::FrequencyAlgo() : EigenSolnAlgo(classTags::eigenAlgorithm::FrequencyAlgo) {}

FrequencyAlgo::~FrequencyAlgo() = default;

int FrequencyAlgo::solveCurrentStep(int numModes) {
    EigenIntegrator *theIntegrator = getEigenIntegrator();
    EigenSOE *theSOE = getEigenSOE();
    // All three links are tested before the integrator or the solver is asked for anything.
    if (getAnalysisModel() == nullptr || theIntegrator == nullptr || theSOE == nullptr) {
        *consoleStream << "WARNING FrequencyAlgo::solverCurrentStep() - "
                       << "setLinks() has not been called. \n";
        return -1;
    }
    if (theIntegrator->formK() < 0) {
        *consoleStream << "WARNING FrequencyAlgo::solverCurrentStep() - "
                       << "the Integrator failed in formK().\n";
        return -2;
    }
    if (theIntegrator->formM() < 0) {
        *consoleStream << "WARNING FrequencyAlgo::solverCurrentStep() - "
                       << "the Integrator failed in formM().\n";
        return -3;
    }
    if (theSOE->solve(numModes) < 0) {
        *consoleStream << "Warning FrequencyAlgo::solveCurrentStep() - "
                       << "the EigenSOE failed in solve().\n";
        return -4;
    }
    // A failure to store the modes returns the same -4 as a failed solve, so only the messages can
    // tell them apart.
    if (!storeModes(numModes, "FrequencyAlgo::solveCurrentStep()"))
        return -4;
    return 0;
}

void FrequencyAlgo::Print(MessageStream &s, int) {
    s << "\t Eigen Algorithm \n";
}

// The class adds no data of its own, so sending and receiving succeed without using the channel.
int FrequencyAlgo::sendSelf(int, ObjectChannel &) {
    return 0;
}

int FrequencyAlgo::recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) {
    return 0;
}
