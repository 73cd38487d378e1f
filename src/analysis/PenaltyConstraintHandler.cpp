/*
 * Enforces constraints by adding penalty elements to the AnalysisModel, leaving the dofs of the
 * nodes in place. The handle method gathers the constraints, makes the arrays and checks the
 * matrix shapes, then creates node groups, the Domain's elements and finally the penalty elements.
 * That order matters, since each stage relies on the one before it. The arrays are kept in one
 * helper object, through which both clearAll and the destructor release them.
 */
#include "analysis/PenaltyConstraintHandler.h"

#include <new>
#include <vector>

#include "analysis/AnalysisModel.h"
#include "analysis/HandlerSupport.h"
#include "analysis/PenaltyMP_FE.h"
#include "analysis/PenaltySP_FE.h"
#include "core/ClassTags.h"
#include "core/ID.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "domain/Domain.h"
#include "domain/MP_Constraint.h"
#include "domain/SP_Constraint.h"

namespace {
const char *const head = "WARNING PenaltyConstraintHandler::handle() - ";
} // namespace

PenaltyConstraintHandler::PenaltyConstraintHandler(double alphaSP, double alphaMP)
    : ConstraintHandler(classTags::handler::PenaltyConstraintHandler), alphaSP(alphaSP),
      alphaMP(alphaMP), objects("PenaltyConstraintHandler") {}

PenaltyConstraintHandler::~PenaltyConstraintHandler() {
    objects.clearAll(getDomainPtr());
}

void PenaltyConstraintHandler::clearAll() {
    objects.clearAll(getDomainPtr());
}

int PenaltyConstraintHandler::sendSelf(int commitTag, ObjectChannel &theChannel) {
    return sendFactors("PenaltyConstraintHandler", theChannel, getDbTag(), commitTag, alphaSP,
                       alphaMP);
}

int PenaltyConstraintHandler::recvSelf(int commitTag, ObjectChannel &theChannel,
                                       FEM_ObjectBroker &) {
    return recvFactors("PenaltyConstraintHandler", theChannel, getDbTag(), commitTag, alphaSP,
                       alphaMP);
}

int PenaltyConstraintHandler::handle(const ID *nodesLast) {
    if (!linksSet("PenaltyConstraintHandler"))
        return -1;
    Domain *theDomain = getDomainPtr();
    AnalysisModel *theModel = getAnalysisModelPtr();

    // A constraint on a node that is not there is left out with a warning:
    // no penalty element is made for it.
    EnforcedConstraints enforced;
    if (!gatherEnforcedConstraints(*theDomain, "PenaltyConstraintHandler", enforced))
        return -5;
    const std::vector<SP_Constraint *> &sps = enforced.sps;
    const std::vector<MP_Constraint *> &mps = enforced.mps;
    int numSPs = static_cast<int>(sps.size());
    int numMPs = static_cast<int>(mps.size());

    // One slot is needed for each constraint and each element of the Domain: 3 SP and 2 MP
    // constraints with 10 elements ask for 15. A negative result is passed on as the error code of
    // handle.
    int result = objects.makeArrays(
        numSPs + numMPs + theDomain->getNumElements(), theDomain->getNumNodes(),
        "(if size == 0 YOU HAVE NO ELEMENTS)\n", "(if size == 0 YOU HAVE NO NODES)\n");
    if (result < 0)
        return result;

    // The constraint matrix is copied into a penalty element sized by the
    // dof lists: one that does not fit them is refused before anything is built.
    for (MP_Constraint *mp : mps) {
        if (!PenaltyMP_FE::fits(*mp)) {
            const Matrix &C = mp->getConstraint();
            *consoleStream << head << "MP_Constraint " << mp->getTag() << " has a " << C.noRows()
                           << " x " << C.noCols() << " constraint matrix for "
                           << mp->getConstrainedDOF().Size() << " constrained and "
                           << mp->getRetainedDOFs().Size() << " retained dofs\n";
            return -5;
        }
    }

    // The groups must exist before any penalty element, because the constructors of those elements
    // read the group tags from their nodes. No dof is eliminated, so the count returned here
    // becomes the number of equations.
    int countDOF = objects.addNodeGroups(*theDomain, *theModel);
    if (countDOF < 0)
        return countDOF;
    theModel->setNumEqn(countDOF);

    // This count is held until the end, where it is the return value on success.
    int count =
        markNodesNumberedLast(*theDomain, nodesLast, "WARNING PenaltyConstraintHandler::handle() ");

    // The penalty elements follow the elements of the Domain.
    int k = objects.addElements(*theDomain, *theModel);
    // From here k is the next free slot: if 10 elements were added and k is 10, the first SP
    // constraint goes into theFEs[10].
    if (k < 0)
        return k;
    FE_Element **theFEs = objects.theFEs;
    for (SP_Constraint *sp : sps) {
        // Keeps the write below inside the array, whatever the number of constraints.
        if (k >= objects.numFE)
            break;
        // The nothrow form turns a failed allocation into a null pointer, so handle can report it
        // and return -5 instead of throwing.
        auto *fePtr = new (std::nothrow) PenaltySP_FE(*theDomain, *sp, alphaSP);
        if (fePtr == nullptr) {
            objects.outOfMemory("PenaltySP_FE");
            return -5;
        }
        theFEs[k++] = fePtr;
        theModel->addFE_Element(fePtr);
    }

    // MP constraints come last and use their own factor, so the two kinds can be given different
    // stiffnesses. Their shapes were checked above, so the tangent formed in the element's
    // constructor has a matrix that fits.
    for (MP_Constraint *mp : mps) {
        if (k >= objects.numFE)
            break;
        auto *fePtr = new (std::nothrow) PenaltyMP_FE(*theDomain, *mp, alphaMP);
        if (fePtr == nullptr) {
            objects.outOfMemory("PenaltyMP_FE");
            return -5;
        }
        theFEs[k++] = fePtr;
        theModel->addFE_Element(fePtr);
    }

    return count;
}
