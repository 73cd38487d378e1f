/*
 * Solves a step in one pass: tangent, unbalance, solution, update. Each stage has its own negative
 * return code and ends the step at once, so the model receives a displacement increment only after
 * the stages before it have succeeded.
 */
#include "analysis/Linear.h"

#include <cmath>

#include "analysis/IncrementalIntegrator.h"
#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "equations/LinearSOE.h"

namespace {
const char *const head = "WARNING Linear::solveCurrentStep() -";
} // namespace

Linear::Linear() : EquiSolnAlgo(classTags::algorithm::Linear) {}

Linear::~Linear() = default;

int Linear::solveCurrentStep() {
    IncrementalIntegrator *theIntegrator = getIntegrator();
    LinearSOE *theSOE = getSystem();
    // The links are tested before the first use, since the calls below go through these pointers.
    if (getModel() == nullptr || theIntegrator == nullptr || theSOE == nullptr) {
        *consoleStream << head << "setLinks() has not been called.\n";
        return -5;
    }

    if (theIntegrator->formTangent(0) < 0) {
        *consoleStream << head << "the Integrator failed in formTangent()\n";
        return -1;
    }
    // The right-hand side has to be in place before solve(), just as the tangent does.
    if (theIntegrator->formUnbalance() < 0) {
        *consoleStream << head << "the Integrator failed in formUnbalance()\n";
        return -2;
    }
    if (theSOE->solve() < 0) {
        *consoleStream << head << "the LinearSOE failed in solve()\n";
        return -3;
    }
    // A singular system some solvers do not notice gives inf or NaN; taken
    // into the model they would be committed and recorded as a result.
    const Vector &dU = theSOE->getX();
    for (int i = 0; i < dU.Size(); i++) {
        // One inf or NaN entry rejects the whole solution with the code of a failed solve. The
        // test stands before update(), so the model is still untouched when it fails.
        if (!std::isfinite(dU(i))) {
            *consoleStream << head << "the LinearSOE gave a solution that is not finite\n";
            return -3;
        }
    }
    if (theIntegrator->update(dU) < 0) {
        *consoleStream << head << "the Integrator failed in update()\n";
        return -4;
    }
    return 0;
}

// The test passed in is dropped; the call changes nothing in the algorithm.
void Linear::setTest(ConvergenceTest &) {
    *consoleStream << " WARNINGLinear::setTest() - linear algorithm does"
                   << " not use a ConvergenceTest\n";
}

void Linear::Print(MessageStream &s, int) {
    s << "\t Linear algorithm";
}

int Linear::sendSelf(int, ObjectChannel &) {
    return 0;
}

int Linear::recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) {
    return 0;
}
