#include "analysis/AnalysisBase.h"

#include <cmath>

#include "analysis/AnalysisModel.h"
#include "analysis/ConstraintHandler.h"
#include "analysis/DOF_Numberer.h"
#include "analysis/Integrator.h"
#include "analysis/SolutionAlgorithm.h"
#include "domain/Domain.h"
#include "equations/EigenSOE.h"
#include "equations/LinearSOE.h"

namespace {

// The linear and the eigen systems share no sizing interface, so the one
// rebuild is written once for either.
template <class System>
int rebuild(AnalysisModel &theModel, ConstraintHandler &theHandler, DOF_Numberer &theNumberer,
            System &theSOE, Integrator &theIntegrator, SolutionAlgorithm &theAlgorithm) {
    theModel.clearAll();
    theHandler.clearAll();
    if (theHandler.handle() < 0)
        return -1;
    if (theNumberer.numberDOF(-1) < 0)
        return -2;
    int sized = theSOE.setSize(theModel.getDOFGraph());
    theModel.releaseGraphs();
    if (sized < 0)
        return -3;
    if (theIntegrator.domainChanged() < 0)
        return -4;
    if (theAlgorithm.domainChanged() < 0)
        return -5;
    return 0;
}

} // namespace

// No Domain stamp is negative, so the first look always rebuilds, also for a
// model that never changed since it was cleared (an empty one): otherwise
// its analysis would run on systems that were never sized.
AnalysisBase::AnalysisBase(Domain &domain)
    : theDomain(&domain), domainStamp(-1), domainClears(domain.getClearCount()) {}

AnalysisBase::~AnalysisBase() = default;

Domain *AnalysisBase::getDomainPtr() const {
    return theDomain;
}

void AnalysisBase::beginStep() {
    theDomain->clearLoadsNotApplied();
}

const char *AnalysisBase::unsoundStep() const {
    if (!std::isfinite(theDomain->getCurrentTime()))
        return "the time (load factor) of the step is not finite";
    if (theDomain->getNumLoadsNotApplied() > 0)
        return "a nodal load does not fit its node (see the message above), so the step would "
               "run without it";
    return nullptr;
}

bool AnalysisBase::domainStampMoved() {
    int stamp = theDomain->hasDomainChanged();
    // A restore may replace every object and keep the stamp: the groups and
    // elements of the analysis would then refer to objects that are gone.
    int clears = theDomain->getClearCount();
    if (stamp == domainStamp && clears == domainClears)
        return false;
    domainStamp = stamp;
    domainClears = clears;
    return true;
}

int AnalysisBase::rebuildModel(AnalysisModel &theModel, ConstraintHandler &theHandler,
                               DOF_Numberer &theNumberer, LinearSOE &theSOE,
                               Integrator &theIntegrator, SolutionAlgorithm &theAlgorithm) {
    return afterRebuild(
        rebuild(theModel, theHandler, theNumberer, theSOE, theIntegrator, theAlgorithm));
}

int AnalysisBase::rebuildModel(AnalysisModel &theModel, ConstraintHandler &theHandler,
                               DOF_Numberer &theNumberer, EigenSOE &theSOE,
                               Integrator &theIntegrator, SolutionAlgorithm &theAlgorithm) {
    return afterRebuild(
        rebuild(theModel, theHandler, theNumberer, theSOE, theIntegrator, theAlgorithm));
}

int AnalysisBase::afterRebuild(int result) {
    // No Domain stamp is negative: the next look sees a moved stamp.
    if (result < 0)
        domainStamp = -1;
    return result;
}

const char *AnalysisBase::rebuildFailure(int code) {
    switch (code) {
    case -1:
        return "ConstraintHandler::handle() failed";
    case -2:
        return "DOF_Numberer::numberDOF() failed";
    case -3:
        return "LinearSOE::setSize() failed";
    case -4:
        return "Integrator::domainChanged() failed";
    case -5:
        return "Algorithm::domainChanged() failed";
    default:
        return "";
    }
}
