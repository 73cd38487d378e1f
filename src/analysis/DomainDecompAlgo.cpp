/*
 * Recovers a subdomain's full solution from the response of its external dofs and passes it to the
 * integrator. setLinks() must come first; the linked objects are borrowed and are not deleted
 * here.
 */
#include "analysis/DomainDecompAlgo.h"

#include "analysis/IncrementalIntegrator.h"
#include "analysis/Subdomain.h"
#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "equations/DomainSolver.h"
#include "equations/LinearSOE.h"

DomainDecompAlgo::DomainDecompAlgo()
    : SolutionAlgorithm(classTags::domainDecompAlgo::DomainDecompAlgo), theModel(nullptr),
      theIntegrator(nullptr), theLinearSOE(nullptr), theSolver(nullptr), theSubdomain(nullptr) {}

DomainDecompAlgo::~DomainDecompAlgo() = default;

int DomainDecompAlgo::sendSelf(int, ObjectChannel &) {
    return 0;
}

int DomainDecompAlgo::recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) {
    return 0;
}

int DomainDecompAlgo::domainChanged() {
    return 0;
}

void DomainDecompAlgo::setLinks(AnalysisModel &model, IncrementalIntegrator &integrator,
                                LinearSOE &system, DomainSolver &solver, Subdomain &subdomain) {
    theModel = &model;
    theIntegrator = &integrator;
    theLinearSOE = &system;
    theSolver = &solver;
    theSubdomain = &subdomain;
}

// The order is fixed: the external values go into the solver, the interior ones are computed from
// them, and only then does getX() hold the solution that the update needs.
int DomainDecompAlgo::solveCurrentStep() {
    if (theModel == nullptr || theIntegrator == nullptr || theLinearSOE == nullptr ||
        theSolver == nullptr || theSubdomain == nullptr) {
        *consoleStream << "DomainDecompAlgo::solveCurrentStep() "
                       << "no links have been set\n";
        return -1;
    }
    // A recovery that failed would update the subdomain with a stale solution.
    if (theSolver->setComputedxExt(theSubdomain->getLastExternalSysResponse()) < 0)
        return -1;
    if (theSolver->computeXint() < 0)
        return -1;
    // Whatever negative code the integrator returns becomes -1, so callers cannot tell the failing
    // stage from the result.
    return theIntegrator->update(theLinearSOE->getX()) < 0 ? -1 : 0;
}
