/*
 * Builds the analysis objects for a Domain whose constraints are enforced through extra unknowns.
 * handle collects the constraints, sizes the arrays, refuses unfit MP constraints, and then adds
 * the node groups, the ordinary elements and, for each constraint, a multiplier group with its
 * coupling element. Every object goes both into the arrays of the HandlerObjects member and into
 * the AnalysisModel. The links to the Domain and the model must be set first.
 */
#include "analysis/LagrangeConstraintHandler.h"

#include <new>
#include <vector>

#include "analysis/AnalysisModel.h"
#include "analysis/DOF_Group.h"
#include "analysis/HandlerSupport.h"
#include "analysis/LagrangeDOF_Group.h"
#include "analysis/LagrangeMP_FE.h"
#include "analysis/LagrangeSP_FE.h"
#include "core/ClassTags.h"
#include "core/ID.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "domain/Domain.h"
#include "domain/MP_Constraint.h"
#include "domain/SP_Constraint.h"

namespace {
const char *const head = "WARNING LagrangeConstraintHandler::handle() - ";
} // namespace

LagrangeConstraintHandler::LagrangeConstraintHandler(double alphaSP, double alphaMP)
    : ConstraintHandler(classTags::handler::LagrangeConstraintHandler), alphaSP(alphaSP),
      alphaMP(alphaMP), objects("LagrangeConstraintHandler") {}

LagrangeConstraintHandler::~LagrangeConstraintHandler() {
    objects.clearAll(getDomainPtr());
}

void LagrangeConstraintHandler::clearAll() {
    objects.clearAll(getDomainPtr());
}

// Only the two factors travel, alphaSP before alphaMP, and recvSelf names them in the same order.
int LagrangeConstraintHandler::sendSelf(int commitTag, ObjectChannel &theChannel) {
    return sendFactors("LagrangeConstraintHandler", theChannel, getDbTag(), commitTag, alphaSP,
                       alphaMP);
}

int LagrangeConstraintHandler::recvSelf(int commitTag, ObjectChannel &theChannel,
                                        FEM_ObjectBroker &) {
    return recvFactors("LagrangeConstraintHandler", theChannel, getDbTag(), commitTag, alphaSP,
                       alphaMP);
}

int LagrangeConstraintHandler::handle(const ID *nodesLast) {
    if (!linksSet("LagrangeConstraintHandler"))
        return -1;
    Domain *theDomain = getDomainPtr();
    AnalysisModel *theModel = getAnalysisModelPtr();

    // A constraint on a node that is not there is left out with a warning:
    // no element and no multiplier is made for it.
    EnforcedConstraints enforced;
    if (!gatherEnforcedConstraints(*theDomain, "LagrangeConstraintHandler", enforced))
        return -5;
    const std::vector<SP_Constraint *> &sps = enforced.sps;
    const std::vector<MP_Constraint *> &mps = enforced.mps;
    int numSPs = static_cast<int>(sps.size());
    int numMPs = static_cast<int>(mps.size());

    // Each constraint takes one place in both arrays. With 100 elements, 80 nodes, 6 SP and 2 MP
    // constraints there are 108 places for elements and 88 for groups.
    int result = objects.makeArrays(numSPs + numMPs + theDomain->getNumElements(),
                                    numSPs + numMPs + theDomain->getNumNodes());
    if (result < 0)
        return result;

    // One multiplier per constrained dof: the constraint element and the
    // multiplier group are sized for a square matrix, so any other shape is
    // refused before anything is built.
    for (MP_Constraint *mp : mps) {
        if (!LagrangeMP_FE::fits(*mp)) {
            const Matrix &C = mp->getConstraint();
            *consoleStream << head << "MP_Constraint " << mp->getTag() << " has a " << C.noRows()
                           << " x " << C.noCols() << " constraint matrix for "
                           << mp->getConstrainedDOF().Size() << " constrained and "
                           << mp->getRetainedDOFs().Size()
                           << " retained dofs; a Lagrange multiplier needs a square one of"
                           << " their size\n";
            return -5;
        }
    }

    // A negative value is an error code to pass on; otherwise this is the running number of
    // equations, to which the multipliers are added below.
    int countDOF = objects.addNodeGroups(*theDomain, *theModel);
    if (countDOF < 0)
        return countDOF;
    // k is the next free place in the element array, from which the constraint elements continue.
    int k = objects.addElements(*theDomain, *theModel);
    if (k < 0)
        return k;

    // The multiplier groups follow the node groups, their elements the
    // elements of the Domain.
    FE_Element **theFEs = objects.theFEs;
    DOF_Group **theDOFs = objects.theDOFs;
    // j is both the array index and the tag of the next multiplier group, so with 80 nodes the
    // first one gets 80 and does not clash with the places of the node groups.
    int j = theDomain->getNumNodes();
    for (SP_Constraint *sp : sps) {
        // Guards the writes below against running past either array.
        if (j >= objects.numDOF || k >= objects.numFE)
            break;
        // The nothrow form returns null when memory runs out, so the failure can be reported as -5
        // and not as an exception.
        auto *multipliers = new (std::nothrow) LagrangeDOF_Group(j, *sp);
        if (multipliers == nullptr) {
            objects.outOfMemory("LagrangeDOFGroup");
            return -5;
        }
        // Stored before the element is made, so that the group is already held by the arrays if
        // the next allocation fails.
        theDOFs[j++] = multipliers;
        theModel->addDOF_Group(multipliers);
        countDOF += 1;

        // The element takes the multiplier group by reference, which is why the group has to be
        // made first.
        auto *fePtr = new (std::nothrow) LagrangeSP_FE(*theDomain, *sp, *multipliers, alphaSP);
        if (fePtr == nullptr) {
            objects.outOfMemory("LagrangeSP_FE");
            return -5;
        }
        theFEs[k++] = fePtr;
        theModel->addFE_Element(fePtr);
    }

    // j and k carry on from the SP loop, so MP groups and elements follow the SP ones without a
    // gap.
    for (MP_Constraint *mp : mps) {
        if (j >= objects.numDOF || k >= objects.numFE)
            break;
        auto *multipliers = new (std::nothrow) LagrangeDOF_Group(j, *mp);
        if (multipliers == nullptr) {
            objects.outOfMemory("LagrangeDOFGroup");
            return -5;
        }
        theDOFs[j++] = multipliers;
        theModel->addDOF_Group(multipliers);
        // An MP constraint adds as many equations as its group has multipliers: tying three dofs
        // to three others adds 3.
        countDOF += multipliers->getNumDOF();

        auto *fePtr = new (std::nothrow) LagrangeMP_FE(*theDomain, *mp, *multipliers, alphaMP);
        if (fePtr == nullptr) {
            objects.outOfMemory("LagrangeMP_FE");
            return -5;
        }
        theFEs[k++] = fePtr;
        theModel->addFE_Element(fePtr);
    }

    // Set only once every group is counted. If the nodes bring 480 dofs, 6 SP constraints and 2 MP
    // constraints of 3 dofs each make it 492.
    theModel->setNumEqn(countDOF);
    return markNodesNumberedLast(*theDomain, nodesLast,
                                 "WARNING LagrangeConstraintHandler::handle() ");
}
