#include "analysis/AnalysisBase.h"

#include <cmath>

#include "analysis/AnalysisModel.h"
#include "analysis/ConstraintHandler.h"
#include "analysis/DOF_Group.h"
#include "analysis/DOF_GrpIter.h"
#include "analysis/DOF_Numberer.h"
#include "analysis/FE_EleIter.h"
#include "analysis/FE_Element.h"
#include "analysis/Integrator.h"
#include "analysis/SolutionAlgorithm.h"
#include "core/ClassTags.h"
#include "core/ID.h"
#include "core/MessageStream.h"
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

// The command word of a system that factorises only positive-definite
// matrices, null for the general ones.
const char *positiveDefiniteSystem(const LinearSOE &theSOE) {
    switch (theSOE.getClassTag()) {
    case classTags::linearSOE::ProfileSPDLinSOE:
        return "ProfileSPD";
    case classTags::linearSOE::BandSPDLinSOE:
        return "BandSPD";
    case classTags::linearSOE::SymSparseLinSOE:
        return "SparseSPD";
    default:
        return nullptr;
    }
}

// Whether the model holds Lagrange multipliers: groups of no node.
bool hasMultipliers(AnalysisModel &theModel) {
    DOF_GrpIter &groups = theModel.getDOFs();
    DOF_Group *group;
    while ((group = groups()) != nullptr)
        if (group->getNodeTag() < 0 && group->getNumDOF() > 0)
            return true;
    return false;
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

void AnalysisBase::reportSingularEquation(AnalysisModel &theModel, const LinearSOE &theSOE) {
    const int equation = theSOE.getSingularEquation();
    if (equation < 0)
        return;
    // The group whose own dofs carry the equation: a group's base ID maps
    // its node's dofs. Groups of constrained nodes under the transformation
    // method carry the equations of their retained dofs as well, in an ID
    // of their own; they are the second choice.
    int node = -1, dof = -1;
    DOF_Group *other = nullptr;
    DOF_GrpIter &groups = theModel.getDOFs();
    DOF_Group *group;
    while ((group = groups()) != nullptr && dof < 0) {
        const ID &own = group->DOF_Group::getID();
        for (int j = 0; j < own.Size(); j++) {
            if (own(j) == equation) {
                node = group->getNodeTag();
                dof = j + 1;
                break;
            }
        }
        if (dof < 0 && other == nullptr) {
            const ID &id = group->getID();
            for (int j = 0; j < id.Size(); j++)
                if (id(j) == equation)
                    other = group;
        }
    }
    // Counted from 1, as the pivots are in the INFO of the LAPACK message
    // just before this line.
    *consoleStream << "WARNING equation " << equation + 1;
    const bool isMultiplier =
        (dof > 0 && node < 0) || (dof < 0 && other != nullptr && other->getNodeTag() < 0);
    if (const char *system = positiveDefiniteSystem(theSOE);
        system != nullptr && hasMultipliers(theModel)) {
        // Lagrange multipliers make the matrix indefinite, so a factorisation
        // that needs positive pivots stops at one of them or at a dof they
        // tie: the system, not the constraints, is at fault.
        if (isMultiplier)
            *consoleStream << " (a constraint's Lagrange multiplier)";
        else if (dof > 0)
            *consoleStream << " (node " << node << ", dof " << dof << ")";
        *consoleStream << " cannot be factorised by system " << system
                       << ": the Lagrange multipliers make the equations indefinite, which a "
                          "symmetric positive-definite system cannot factorise; use a general "
                          "system (BandGeneral, FullGeneral, SparseGeneral or UmfPack)\n";
        return;
    }
    if (isMultiplier) {
        // A multiplier's equation has no diagonal of its own.
        *consoleStream << " (a constraint's Lagrange multiplier) is singular: constraints that "
                          "repeat one another, or tie a dof that is already fixed\n";
        return;
    }
    if (dof > 0)
        *consoleStream << " (node " << node << ", dof " << dof << ")";
    else if (other != nullptr)
        *consoleStream << " (a dof of node " << other->getNodeTag() << " under its constraint)";
    if (theSOE.singularEquationIsEmpty()) {
        // Nothing assembled into the diagonal: either no element reaches the
        // dof, or those that do give it no stiffness.
        bool reached = false;
        FE_EleIter &elements = theModel.getFEs();
        FE_Element *element;
        while (!reached && (element = elements()) != nullptr) {
            const ID &id = element->getID();
            for (int j = 0; j < id.Size() && !reached; j++)
                reached = id(j) == equation;
        }
        if (reached)
            *consoleStream << " has no stiffness: the elements on it give it none (a support "
                              "is missing, or they have yielded)\n";
        else
            *consoleStream << " has no stiffness: a free dof without support or element\n";
    } else
        *consoleStream << " has stiffness, but the stiffness matrix is singular at it: the "
                          "structure is likely a mechanism there, or has yielded or become "
                          "unstable\n";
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
