/*
 * Gives the free dofs of the model their equation numbers. A graph numberer orders the groups, and
 * numberFromOrder() walks that order twice, first for the ordinary free dofs and then for those
 * marked to come last. finishNumbering() then copies equations to tied dofs, has the elements
 * refresh their IDs and stores the equation count in the model. setLinks() must come before
 * numberDOF(), and the model needs its Domain and groups by then.
 */
#include "analysis/DOF_Numberer.h"

#include <unordered_map>
#include <vector>

#include "analysis/AnalysisModel.h"
#include "analysis/DOF_Group.h"
#include "analysis/DOF_GrpIter.h"
#include "analysis/FE_EleIter.h"
#include "analysis/FE_Element.h"
#include "analysis/GraphNumberer.h"
#include "analysis/HandlerSupport.h"
#include "core/ClassTags.h"
#include "core/ID.h"
#include "core/MessageStream.h"
#include "domain/Domain.h"
#include "domain/MP_Constraint.h"
#include "domain/MP_ConstraintIter.h"
#include "domain/Node.h"
#include "persistence/FEM_ObjectBroker.h"
#include "persistence/ObjectChannel.h"

namespace {

const char *const head = "WARNING DOF_Numberer::numberDOF - ";

// -4 marks a dof tied to a retained one, which the two numbering passes leave alone.
bool hasTiedDOF(const DOF_Group &group) {
    const ID &id = group.getID();
    for (int i = 0; i < id.Size(); i++)
        if (id(i) == -4)
            return true;
    return false;
}

} // namespace

// The numberer is taken over and deleted in the destructor, so it must come from new and must not
// be shared.
DOF_Numberer::DOF_Numberer(GraphNumberer &graphNumberer)
    : TransmittableObject(classTags::numberer::DOF_Numberer), theAnalysisModel(nullptr),
      theGraphNumberer(&graphNumberer) {}

// Leaves the object without a graph numberer; recvSelf() can supply one. Until then numberDOF()
// returns -2 on a linked model.
DOF_Numberer::DOF_Numberer()
    : TransmittableObject(classTags::numberer::DOF_Numberer), theAnalysisModel(nullptr),
      theGraphNumberer(nullptr) {}

DOF_Numberer::DOF_Numberer(int classTag)
    : TransmittableObject(classTag), theAnalysisModel(nullptr), theGraphNumberer(nullptr) {}

DOF_Numberer::~DOF_Numberer() {
    delete theGraphNumberer;
}

void DOF_Numberer::setLinks(AnalysisModel &theModel) {
    theAnalysisModel = &theModel;
}

AnalysisModel *DOF_Numberer::getAnalysisModelPtr() const {
    return theAnalysisModel;
}

// Returns the number of equations, or a negative code: -1 without a model or Domain, -2 without a
// graph numberer, -3 when the order has the wrong length, -4 when it names an unknown group. A
// model without groups returns 0 before any numbering work is done.
int DOF_Numberer::numberDOF(int lastDOF) {
    if (theAnalysisModel == nullptr || theAnalysisModel->getDomainPtr() == nullptr) {
        *consoleStream << head << "Pointers are not set\n";
        return -1;
    }
    if (theGraphNumberer == nullptr) {
        *consoleStream << head << "subclasses must provide own implementation\n";
        return -2;
    }
    if (theAnalysisModel->getNumDOF_Groups() == 0)
        return 0;
    return numberFromOrder(theGraphNumberer->number(theAnalysisModel->getDOFGroupGraph(), lastDOF));
}

int DOF_Numberer::numberDOF(ID &lastDOFs) {
    if (theAnalysisModel == nullptr || theAnalysisModel->getDomainPtr() == nullptr) {
        *consoleStream << head << "Pointers are not set\n";
        return -1;
    }
    if (theGraphNumberer == nullptr) {
        *consoleStream << head << "subclasses must provide own implementation\n";
        return -2;
    }
    if (theAnalysisModel->getNumDOF_Groups() == 0)
        return 0;
    return numberFromOrder(
        theGraphNumberer->number(theAnalysisModel->getDOFGroupGraph(), lastDOFs));
}

// The order holds group tags, one for each group of the model; a different length is refused
// before any ID is changed.
int DOF_Numberer::numberFromOrder(const ID &order) {
    if (order.Size() != theAnalysisModel->getNumDOF_Groups()) {
        *consoleStream << head << "Incompatable Sizes\n";
        return -3;
    }

    // For groups with IDs (-2, -1) and (-3, -2), in that order, the first pass gives (0, -1) and
    // (-3, 1), the second turns the -3 into 2, and the result is 3.
    int eqn = 0;
    int result = 0;
    for (int i = 0; i < order.Size(); i++) {
        DOF_Group *dofPtr = theAnalysisModel->getDOF_GroupPtr(order(i));
        if (dofPtr == nullptr) {
            *consoleStream << head << "DOF_Group " << order(i) << "not in AnalysisModel!\n";
            result = -4;
            // The remaining groups are still numbered and the numbering is still finished; the -4
            // is kept for the return value.
            continue;
        }
        const ID &id = dofPtr->getID();
        for (int j = 0; j < id.Size(); j++)
            if (id(j) == -2)
                dofPtr->setID(j, eqn++);
    }

    // This needs a pass of its own: a -3 dof may get its number only after the -2 dofs of every
    // group have theirs, or it would not be last.
    for (int i = 0; i < order.Size(); i++) {
        DOF_Group *dofPtr = theAnalysisModel->getDOF_GroupPtr(order(i));
        if (dofPtr == nullptr)
            continue;
        const ID &id = dofPtr->getID();
        for (int j = 0; j < id.Size(); j++)
            if (id(j) == -3)
                dofPtr->setID(j, eqn++);
    }

    finishNumbering(eqn);
    return result == -4 ? -4 : eqn;
}

// Must run after both passes, because it copies equation numbers that have to be final by then.
void DOF_Numberer::finishNumbering(int numEqn) {
    Domain *theDomain = theAnalysisModel->getDomainPtr();

    // Tied dofs. Gathering the MP constraints by constrained node once keeps
    // this linear in the model size; each group still takes its constraints
    // in the Domain's order, and the groups come in model order.
    bool anyTied = false;
    {
        DOF_GrpIter &groups = theAnalysisModel->getDOFs();
        DOF_Group *dofPtr;
        // Stops at the first tied dof, so the map of constraints is built only for a model that
        // needs it.
        while (!anyTied && (dofPtr = groups()) != nullptr)
            anyTied = hasTiedDOF(*dofPtr);
    }
    if (anyTied) {
        std::unordered_map<int, std::vector<MP_Constraint *>> mpsOfNode;
        MP_ConstraintIter &theMPs = theDomain->getMPs();
        MP_Constraint *mpPtr;
        while ((mpPtr = theMPs()) != nullptr)
            mpsOfNode[mpPtr->getNodeConstrained()].push_back(mpPtr);

        DOF_GrpIter &groups = theAnalysisModel->getDOFs();
        DOF_Group *dofPtr;
        while ((dofPtr = groups()) != nullptr) {
            if (!hasTiedDOF(*dofPtr))
                continue;
            auto mps = mpsOfNode.find(dofPtr->getNodeTag());
            if (mps == mpsOfNode.end())
                continue;
            for (MP_Constraint *mp : mps->second) {
                // A constraint the plain handler ignored (its matrix is not
                // the identity) ties nothing here either: applying it would
                // hand the node's free dofs the retained node's equations and
                // leave their own equations without stiffness.
                if (!tiesByIdentity(*mp))
                    continue;
                Node *retainedNode = theDomain->getNode(mp->getNodeRetained());
                if (retainedNode == nullptr || retainedNode->getDOF_Group() == nullptr)
                    continue;
                // The tied dof receives whatever the retained dof holds: an equation number makes
                // both share one equation, and a -1 makes the tied dof fixed too. No new equation
                // is created, so numEqn stays as it is.
                const ID &retainedID = retainedNode->getDOF_Group()->getID();
                const ID &constrainedDOF = mp->getConstrainedDOF();
                const ID &retainedDOF = mp->getRetainedDOFs();
                // The k-th constrained dof pairs with the k-th retained dof, so the loop ends with
                // the shorter list. With constrained dofs (0, 1), retained dofs (0, 1) and a
                // retained ID of (8, 9), the constrained group gets 8 and 9.
                for (int k = 0; k < constrainedDOF.Size() && k < retainedDOF.Size(); k++) {
                    int r = retainedDOF(k);
                    if (r >= 0 && r < retainedID.Size())
                        dofPtr->setID(constrainedDOF(k), retainedID(r));
                }
            }
        }
    }

    FE_EleIter &theElements = theAnalysisModel->getFEs();
    FE_Element *elePtr;
    // The elements come after the tied dofs, so that the group IDs they work from are complete.
    while ((elePtr = theElements()) != nullptr)
        elePtr->setID();

    theAnalysisModel->setNumEqn(numEqn);
}

// Sends a small header first, with the class tag and database tag of the graph numberer, and then
// the numberer itself. The receiver needs the header to create the right object; a class tag of -1
// tells it that none follows.
int DOF_Numberer::sendSelf(int commitTag, ObjectChannel &theChannel) {
    ID data(2);
    data(0) = -1;
    data(1) = 0;
    if (theGraphNumberer != nullptr) {
        // A tag of 0 means none has been assigned yet. It has to be obtained before the header is
        // filled, since the receiver uses the tag from the header to find the numberer's data.
        if (theGraphNumberer->getDbTag() == 0)
            theGraphNumberer->setDbTag(theChannel.newDbTag());
        data(0) = theGraphNumberer->getClassTag();
        data(1) = theGraphNumberer->getDbTag();
    }
    theChannel.sendID(getDbTag(), commitTag, data);
    if (theGraphNumberer != nullptr)
        theGraphNumberer->sendSelf(commitTag, theChannel);
    return 0;
}

// Reads in the order sendSelf() writes. A header of -1 leaves the present graph numberer in place,
// and a class tag the broker cannot create returns -1, also without touching it.
int DOF_Numberer::recvSelf(int commitTag, ObjectChannel &theChannel, FEM_ObjectBroker &theBroker) {
    ID data(2);
    theChannel.recvID(getDbTag(), commitTag, data);
    if (data(0) != -1) {
        GraphNumberer *received = theBroker.getPtrNewGraphNumberer(data(0));
        if (received == nullptr) {
            *consoleStream << "DOF_Numberer::recvSelf() - failed to get GraphNumberer\n";
            return -1;
        }
        // The tag must be set before recvSelf(), which looks up the data by it, as this class does
        // with its own tag.
        received->setDbTag(data(1));
        received->recvSelf(commitTag, theChannel, theBroker);
        // The old numberer is given up only once its replacement has been created and received.
        delete theGraphNumberer;
        theGraphNumberer = received;
    }
    return 0;
}
