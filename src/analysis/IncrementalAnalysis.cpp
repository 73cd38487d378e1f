/*
 * Holds the pieces of an incremental analysis, keeps them linked to one another and rebuilds the
 * model when the Domain has changed. The constructor links all the pieces once; adoptAlgorithm and
 * adoptIntegrator then redo the links that involve the replaced piece before anything else uses
 * it. Each of the two, like checkDomainChange, asks domainStampMoved whether the whole model has
 * to be rebuilt through the analysis's own domainChanged. A negative result there counts as
 * failure and is turned into the method's own code.
 */
#include "analysis/IncrementalAnalysis.h"

#include "analysis/AnalysisBase.h"
#include "analysis/AnalysisModel.h"
#include "analysis/ConstraintHandler.h"
#include "analysis/DOF_Numberer.h"
#include "analysis/EquiSolnAlgo.h"
#include "analysis/SensitivityAlgorithmInterface.h"
#include "analysis/StaticIntegrator.h"
#include "analysis/TimeHistoryAnalysis.h"
#include "analysis/TransientIntegrator.h"
#include "core/MessageStream.h"
#include "domain/Domain.h"
#include "equations/LinearSOE.h"

template <class Base, class IntegratorType>
IncrementalAnalysis<Base, IntegratorType>::IncrementalAnalysis(
    Domain &theDomain, ConstraintHandler &theHandler, DOF_Numberer &theNumberer,
    AnalysisModel &theModel, EquiSolnAlgo &theSolnAlgo, LinearSOE &theLinSOE,
    IntegratorType &theNewIntegrator)
    : Base(theDomain), theConstraintHandler(&theHandler), theDOF_Numberer(&theNumberer),
      theAnalysisModel(&theModel), theAlgorithm(&theSolnAlgo), theSOE(&theLinSOE),
      theIntegrator(&theNewIntegrator), theSensitivityAlgorithm(nullptr) {
    theAnalysisModel->setLinks(theDomain);
    theConstraintHandler->setLinks(theDomain, theModel, theNewIntegrator);
    theDOF_Numberer->setLinks(theModel);
    theIntegrator->setLinks(theModel, theLinSOE);
    theAlgorithm->setLinks(theModel, theNewIntegrator, theLinSOE);
}

template <class Base, class IntegratorType>
int IncrementalAnalysis<Base, IntegratorType>::rebuild() {
    return AnalysisBase::rebuildModel(*theAnalysisModel, *theConstraintHandler, *theDOF_Numberer,
                                      *theSOE, *theIntegrator, *theAlgorithm);
}

template <class Base, class IntegratorType>
void IncrementalAnalysis<Base, IntegratorType>::revertStep() {
    // The Domain goes back first, so the integrator reverts against the committed state and not
    // the trial one.
    this->getDomainPtr()->revertToLastCommit();
    theIntegrator->revertToLastCommit();
}

template <class Base, class IntegratorType>
int IncrementalAnalysis<Base, IntegratorType>::adoptAlgorithm(EquiSolnAlgo &theNewAlgorithm) {
    // Adopting the algorithm already held must not delete it, as the lines below go on using it.
    if (theAlgorithm != &theNewAlgorithm)
        delete theAlgorithm;
    theAlgorithm = &theNewAlgorithm;
    theAlgorithm->setLinks(*theAnalysisModel, *theIntegrator, *theSOE);

    // A moved stamp leads to the full domainChanged of the analysis, so the algorithm is told on
    // its own only when the stamp has not moved.
    if (this->domainStampMoved())
        return this->domainChanged() < 0 ? -1 : 0;
    return theAlgorithm->domainChanged() < 0 ? -2 : 0;
}

template <class Base, class IntegratorType>
int IncrementalAnalysis<Base, IntegratorType>::adoptIntegrator(IntegratorType &theNewIntegrator) {
    theIntegrator = &theNewIntegrator;
    theIntegrator->setLinks(*theAnalysisModel, *theSOE);
    // The handler and the algorithm each received the integrator by reference at construction, so
    // both are linked again here or they would go on with the replaced one.
    theConstraintHandler->setLinks(*this->getDomainPtr(), *theAnalysisModel, *theIntegrator);
    theAlgorithm->setLinks(*theAnalysisModel, *theIntegrator, *theSOE);

    if (this->domainStampMoved())
        return this->domainChanged() < 0 ? -1 : 0;
    return theIntegrator->domainChanged() < 0 ? -2 : 0;
}

// The messages of initialize and checkDomainChange name the transient
// analysis whichever analysis runs them.
template <class Base, class IntegratorType>
int IncrementalAnalysis<Base, IntegratorType>::initialize() {
    // The rebuild comes first, and when it fails the integrator is neither initialised nor
    // committed.
    if (checkDomainChange() < 0)
        return -1;
    if (theIntegrator->initialize() < 0) {
        *consoleStream << "DirectIntegrationAnalysis::initialize() - integrator initialize() "
                          "failed\n";
        return -2;
    }
    theIntegrator->commit();
    return 0;
}

template <class Base, class IntegratorType>
int IncrementalAnalysis<Base, IntegratorType>::checkDomainChange() {
    if (this->domainStampMoved() && this->domainChanged() < 0) {
        *consoleStream << "DirectIntegrationAnalysis::initialize() - domainChanged() failed\n";
        return -1;
    }
    return 0;
}

template <class Base, class IntegratorType>
int IncrementalAnalysis<Base, IntegratorType>::setSensitivityAlgorithm(
    SensitivityAlgorithmInterface *theNewAlgorithm) {
    // Passing the object already held keeps it; deleting null when none was held does nothing.
    if (theSensitivityAlgorithm != theNewAlgorithm)
        delete theSensitivityAlgorithm;
    theSensitivityAlgorithm = theNewAlgorithm;
    return 0;
}

template <class Base, class IntegratorType>
void IncrementalAnalysis<Base, IntegratorType>::clearAll() {
    // The members keep their old addresses after the deletes, so no other method may be called
    // from here on. The Domain is not among the pieces and is left alone.
    delete theAnalysisModel;
    delete theConstraintHandler;
    delete theDOF_Numberer;
    delete theIntegrator;
    delete theAlgorithm;
    delete theSOE;
    delete theSensitivityAlgorithm;
}

// The two analyses that use it.
template class IncrementalAnalysis<AnalysisBase, StaticIntegrator>;
// The member definitions are in this source file and not in the header, so another pairing of Base
// and integrator needs its own line here to link.
template class IncrementalAnalysis<TimeHistoryAnalysis, TransientIntegrator>;
