/*
 * Computes the derivatives of the response with respect to each random variable or parameter by
 * direct differentiation, after the analysis has found its state. The tangent is formed once;
 * then, for each gradient, the positioners of that one variable are switched on, a right-hand side
 * is assembled, the system is solved and the solution is stored. The system of equations,
 * integrator and model are those of the solution algorithm, so this code writes into the same
 * matrix and vectors as the analysis. The first failure ends the run with -1, and gradients stored
 * before it remain.
 */
#include "reliability/SensitivityAlgorithm.h"

#include "analysis/AnalysisModel.h"
#include "analysis/EquiSolnAlgo.h"
#include "analysis/IncrementalIntegrator.h"
#include "analysis/TransientIntegrator.h"
#include "core/MessageStream.h"
#include "equations/LinearSOE.h"
#include "reliability/ParameterPositioner.h"
#include "reliability/RandomVariablePositioner.h"
#include "reliability/ReliabilityModel.h"
#include "reliability/SensitivityIntegrator.h"

namespace {
const char *const who = "WARNING SensitivityAlgorithm::computeGradients() - ";
}

// Holds the two pointers itself and lets the places refer to its own members, so
// computeGradients() reads both forms of construction the same way. The places point into this
// object: a memberwise copy would still look at the original's members.
SensitivityAlgorithm::SensitivityAlgorithm(ReliabilityModel *passedReliabilityModel,
                                           EquiSolnAlgo *passedAlgorithm,
                                           SensitivityIntegrator *passedIntegrator,
                                           int passedAnalysisTypeTag)
    : theReliabilityModel(passedReliabilityModel), ownAlgorithm(passedAlgorithm),
      ownIntegrator(passedIntegrator), algorithmPlace(&ownAlgorithm),
      integratorPlace(&ownIntegrator), analysisTypeTag(passedAnalysisTypeTag) {}

// Keeps the addresses of the caller's pointers instead of their values. They are read at each
// computeGradients(), so an algorithm or integrator exchanged later is picked up, and one not yet
// set is reported then. The two pointer variables must outlive this object.
SensitivityAlgorithm::SensitivityAlgorithm(ReliabilityModel *passedReliabilityModel,
                                           EquiSolnAlgo *const *passedAlgorithmPlace,
                                           SensitivityIntegrator *const *passedIntegratorPlace,
                                           int passedAnalysisTypeTag)
    : theReliabilityModel(passedReliabilityModel), ownAlgorithm(nullptr), ownIntegrator(nullptr),
      algorithmPlace(passedAlgorithmPlace), integratorPlace(passedIntegratorPlace),
      analysisTypeTag(passedAnalysisTypeTag) {}

// Deletes nothing: the algorithm, the integrator and the model belong to others.
SensitivityAlgorithm::~SensitivityAlgorithm() = default;

// Tags 1 and 2 ask for gradients at each step of the analysis. The tag also chooses what is
// differentiated: 2 and 4 mean parameters, other values random variables.
bool SensitivityAlgorithm::computesAtEachStep() {
    return analysisTypeTag == 1 || analysisTypeTag == 2;
}

// For parameters there is one gradient per positioner. For random variables it is one per
// variable, however many positioners are mapped to it.
int SensitivityAlgorithm::getNumberOfGradients() const {
    if (theReliabilityModel == nullptr)
        return 0;
    if (analysisTypeTag == 2 || analysisTypeTag == 4)
        return theReliabilityModel->getNumberOfParameterPositioners();
    return theReliabilityModel->getNumberOfRandomVariables();
}

// Every positioner off, then those of the gradient on: for random
// variables every positioner mapped to variable gradNumber, for parameters
// positioner gradNumber. The positioners are numbered 1..n; one missing
// would leave its parameter out of every derivative.
int SensitivityAlgorithm::activatePositioners(int gradNumber, int numPos) {
    bool parameters = analysisTypeTag == 2 || analysisTypeTag == 4;
    // All are switched off first, since those of the previous gradient are still on and would add
    // their share to this one.
    for (int j = 1; j <= numPos; j++) {
        int result = -1;
        if (parameters) {
            ParameterPositioner *p = theReliabilityModel->getParameterPositioner(j);
            if (p != nullptr)
                result = p->activate(false);
        } else {
            RandomVariablePositioner *p = theReliabilityModel->getRandomVariablePositioner(j);
            if (p != nullptr)
                result = p->activate(false);
        }
        if (result < 0) {
            *consoleStream << who << "positioner number " << j
                           << " is missing or cannot reach its parameter\n";
            return -1;
        }
    }
    if (parameters) {
        ParameterPositioner *p = theReliabilityModel->getParameterPositioner(gradNumber);
        // Parameter positioners correspond one to one to gradients, so a single activation is
        // enough.
        return p != nullptr ? p->activate(true) : 0;
    }
    // Several positioners may carry the same variable, and all of them must be on together to give
    // its full derivative. A variable with no positioner is not an error here: nothing is switched
    // on and the result is 0.
    for (int j = 1; j <= numPos; j++) {
        RandomVariablePositioner *p = theReliabilityModel->getRandomVariablePositioner(j);
        if (p != nullptr && p->getRvNumber() == gradNumber && p->activate(true) < 0)
            return -1;
    }
    return 0;
}

int SensitivityAlgorithm::computeGradients() {
    // Read afresh at each call, because the caller may have replaced the objects since the last
    // one.
    EquiSolnAlgo *theAlgorithm = algorithmPlace != nullptr ? *algorithmPlace : nullptr;
    SensitivityIntegrator *theSensitivityIntegrator =
        integratorPlace != nullptr ? *integratorPlace : nullptr;
    if (theAlgorithm == nullptr || theSensitivityIntegrator == nullptr ||
        theReliabilityModel == nullptr) {
        *consoleStream << who << "there is no solution algorithm or sensitivity integrator\n";
        return -1;
    }
    // These three are null while the algorithm has not been linked to an analysis, which is
    // checked before any use.
    LinearSOE *theSOE = theAlgorithm->getSystem();
    IncrementalIntegrator *theIntegrator = theAlgorithm->getIntegrator();
    AnalysisModel *theModel = theAlgorithm->getModel();
    if (theSOE == nullptr || theIntegrator == nullptr || theModel == nullptr) {
        *consoleStream << who << "the solution algorithm belongs to no analysis\n";
        return -1;
    }

    // The Newmark form must be the analysis's own integrator (it carries the
    // step's response and coefficients); the static form serves a static
    // analysis and assembles into its system.
    auto *asIncremental = dynamic_cast<IncrementalIntegrator *>(theSensitivityIntegrator);
    bool transientForm = dynamic_cast<TransientIntegrator *>(theSensitivityIntegrator) != nullptr;
    bool transientAnalysis = dynamic_cast<TransientIntegrator *>(theIntegrator) != nullptr;
    if (transientForm && asIncremental != theIntegrator) {
        *consoleStream << who << "the Newmark sensitivity integrator is not the integrator of "
                       << "the analysis\n";
        return -1;
    }
    if (!transientForm && transientAnalysis) {
        *consoleStream << who << "a static sensitivity integrator cannot serve a transient "
                       << "analysis\n";
        return -1;
    }
    // A separate integrator has to be given the model and system of this analysis before it can
    // assemble. When it is the analysis's own, the links already exist.
    if (asIncremental != nullptr && asIncremental != theIntegrator)
        asIncremental->setLinks(*theModel, *theSOE);

    // The matrix is needed by every solve below but does not depend on the gradient number, so it
    // is formed before the loop and only the right-hand side changes inside it.
    if (theIntegrator->formTangent(0) < 0) {
        *consoleStream << "WARNING SensitivityAlgorithm::computeGradients() -"
                       << "the Integrator failed in formTangent()"
                       << "\n";
        return -1;
    }

    int numGrads = getNumberOfGradients();
    bool parameters = analysisTypeTag == 2 || analysisTypeTag == 4;
    // The number of positioners can differ from the number of gradients: 3 random variables mapped
    // by 5 positioners give 3 passes, each going through all 5.
    int numPos = parameters ? theReliabilityModel->getNumberOfParameterPositioners()
                            : theReliabilityModel->getNumberOfRandomVariablePositioners();

    theSOE->zeroB();
    theSensitivityIntegrator->formCommonSensitivityUnbalance();

    // Numbered from 1, like the random variables and the positioners. With no gradients the loop
    // is skipped and the call succeeds.
    for (int gradNumber = 1; gradNumber <= numGrads; gradNumber++) {
        if (activatePositioners(gradNumber, numPos) < 0)
            return -1;
        // Clears the right-hand side of the previous gradient, which would otherwise be added to
        // this one.
        theSOE->zeroB();
        if (theSensitivityIntegrator->formSensitivityUnbalance(gradNumber) < 0) {
            *consoleStream << who << "the right-hand side of gradient " << gradNumber
                           << " could not be formed\n";
            return -1;
        }
        // A failed solve leaves no derivative: nothing may be stored from it.
        if (theSOE->solve() < 0) {
            *consoleStream << who << "the system of equations failed to solve for gradient "
                           << gradNumber << "\n";
            return -1;
        }
        // The order matters: the element sensitivities are committed only once the solution of
        // this gradient has been stored, and a failed store skips the commit. numGrads is passed
        // along with the number so that both calls know the total.
        if (theSensitivityIntegrator->storeSensitivity(theSOE->getX(), gradNumber, numGrads) < 0 ||
            theSensitivityIntegrator->commitElementSensitivity(gradNumber, numGrads) < 0) {
            *consoleStream << who << "the sensitivities of gradient " << gradNumber
                           << " could not be stored\n";
            return -1;
        }
    }
    return 0;
}
