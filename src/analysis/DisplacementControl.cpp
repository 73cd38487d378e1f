/*
 * Steers a static analysis by the motion of one node dof, with the load factor as the unknown that
 * follows. domainChanged() translates the dof into equations and factors, and newStep() and
 * update() refuse to work until that has succeeded. Both split the motion into a part due to the
 * reference load, deltaUhat, and a remainder, and choose the load-factor change that gives the
 * control dof the wanted motion: the full increment in newStep(), none in update(). The number of
 * corrections counted by update() sets the size of the next increment.
 */
#include "analysis/DisplacementControl.h"

#include "analysis/AnalysisModel.h"
#include "analysis/DOF_Group.h"
#include "core/ClassTags.h"
#include "core/ID.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "domain/Domain.h"
#include "domain/Node.h"
#include "equations/LinearSOE.h"

namespace {
const char *const newStepHead = "WARNING DisplacementControl::newStep() ";
const char *const updateHead = "WARNING DisplacementControl::update() ";
} // namespace

DisplacementControl::DisplacementControl(int node, int dof, double increment, Domain *domain,
                                         int numIncr, double minIncr, double maxIncr)
    : PathFollowingIntegrator(classTags::integrator::DisplacementControl, "DisplacementControl"),
      theNode(node), theDof(dof), theIncrement(increment), theDomain(domain), theDofID(0),
      specNumIncr(numIncr), numIncrLastStep(numIncr), minIncrement(minIncr), maxIncrement(maxIncr) {
    // The desired count scales the increment and is also the first value of the last step's count;
    // zero for both would make that ratio 0/0. As the two start equal, the first step's ratio is
    // 1.
    if (numIncr == 0) {
        *consoleStream << "WARNING DisplacementControl::DisplacementControl() -"
                       << " numIncr set to 0, 1 assumed\n";
        specNumIncr = 1.0;
        numIncrLastStep = 1.0;
    }
}

DisplacementControl::~DisplacementControl() = default;

int DisplacementControl::domainChanged() {
    // Lowered first and raised only on the last lines, so every failing return below leaves the
    // integrator unprepared.
    prepared = false;
    if (!linked(updateHead))
        return -1;
    sizeVectors("FATAL DisplacementControl::domainChanged() - ran out of memory for",
                "FATAL DisplacementControl::domainChanged() - ran out of memory for");
    if (formReferenceLoad() < 0)
        return -1;
    if (referenceLoadIsZero()) {
        *consoleStream << "WARNING DisplacementControl::domainChanged() - zero reference load";
        return -1;
    }

    // The control equation. A control dof the model cannot move is refused
    // here rather than read from outside the node's equations.
    Node *node = theDomain != nullptr ? theDomain->getNode(theNode) : nullptr;
    DOF_Group *group = node != nullptr ? node->getDOF_Group() : nullptr;
    if (group == nullptr) {
        *consoleStream << "WARNING DisplacementControl::domainChanged() - control node " << theNode
                       << " does not exist in the model\n";
        return -1;
    }
    const ID &equations = group->getID();
    const Matrix *T = group->getT();
    // With a transformation the node's own dofs are the rows of T, and the group's equations
    // belong to its columns, so the range check must use the row count.
    int nodeDofs = T != nullptr ? T->noRows() : equations.Size();
    if (theDof < 0 || theDof >= nodeDofs) {
        *consoleStream << "WARNING DisplacementControl::domainChanged() - node " << theNode
                       << " has no dof " << theDof + 1 << "\n";
        return -1;
    }
    controlEquations.clear();
    controlFactors.clear();
    if (T == nullptr) {
        controlEquations.push_back(equations(theDof));
        controlFactors.push_back(1.0);
    } else {
        // The group's equations are those of v: the node's own free dofs,
        // then the retained dofs. Parts of v without an equation do not move.
        for (int k = 0; k < T->noCols() && k < equations.Size(); k++) {
            // A row (1, 0, -2.5) with equations (7, 8, 12) gives equations {7, 12} and factors {1,
            // -2.5}; if the third equation were -1, only 7 would remain.
            double factor = (*T)(theDof, k);
            if (factor != 0.0 && equations(k) >= 0) {
                controlEquations.push_back(equations(k));
                controlFactors.push_back(factor);
            }
        }
    }
    // Catches both an empty list and, for a plain node dof, a negative marker stored above. The
    // upper bound keeps controlledValue() inside vectors of the system's size.
    bool movable = !controlEquations.empty();
    for (int equation : controlEquations)
        movable = movable && equation >= 0 && equation < phat.Size();
    if (!movable) {
        *consoleStream << "WARNING DisplacementControl::domainChanged() - dof " << theDof + 1
                       << " of node " << theNode << " is constrained: it cannot be controlled\n";
        controlEquations.clear();
        controlFactors.clear();
        return -1;
    }
    // Only the first equation is reported through getControlEquation(); the control itself uses
    // the whole lists.
    theDofID = controlEquations.front();
    prepared = true;
    return 0;
}

int DisplacementControl::newStep() {
    if (!linked(newStepHead) || !ready(newStepHead))
        return -1;

    // With 4 iterations desired and 8 used in the last step, an increment of 0.02 becomes 0.01
    // before clamping.
    theIncrement =
        adaptedIncrement(theIncrement, specNumIncr, numIncrLastStep, minIncrement, maxIncrement);

    currentLambda = getAnalysisModel()->getCurrentDomainTime();
    if (formTangentAndSolveReference(newStepHead) < 0)
        return -1;

    double dUahat = controlledValue(deltaUhat);
    if (dUahat == 0.0) {
        *consoleStream << newStepHead
                       << "dUahat is zero -- zero reference displacement at control node DOF\n";
        return -1;
    }
    // deltaUhat is the motion per unit of load factor. If it moves the control dof by 0.002 and
    // the increment is 0.01, the load factor rises by 5.
    double dLambda = theIncrement / dUahat;
    // A divisor that is tiny but not zero passes the test above and can still overflow the
    // quotient.
    if (!finite(dLambda, newStepHead, "the load-factor increment"))
        return -1;

    deltaU.addVector(0.0, deltaUhat, dLambda);
    deltaUstep.Zero();
    deltaLambdaStep = 0.0;
    if (advance(dLambda) < 0) {
        *consoleStream << "DisplacementControl::newStep - model failed to update for new dU\n";
        return -1;
    }
    numIncrLastStep = 0.0;
    return 0;
}

int DisplacementControl::update(const Vector &dU) {
    if (!linked(updateHead) || !ready(updateHead))
        return -1;

    // The correction must be taken over before the reference solve: a caller may pass the system's
    // own solution vector, which another solve can overwrite.
    takeCorrection(dU);
    double dUabar = controlledValue(deltaUbar);
    if (solveReference(updateHead) < 0)
        return -1;
    double dUahat = controlledValue(deltaUhat);
    if (dUahat == 0.0) {
        *consoleStream << updateHead
                       << "dUahat is zero -- zero reference displacement at control node DOF\n";
        return -1;
    }
    // Cancels the control dof's motion: with dUabar 0.003 and dUahat 0.002 the factor is -1.5, and
    // 0.003 - 1.5 * 0.002 = 0.
    double dLambda = -dUabar / dUahat;
    if (!finite(dLambda, updateHead, "the load-factor correction"))
        return -1;

    deltaU = deltaUbar;
    deltaU.addVector(1.0, deltaUhat, dLambda);
    if (advance(dLambda) < 0) {
        *consoleStream << "DisplacementControl::update - model failed to update for new dU\n";
        return -1;
    }
    reportCorrection();
    // Counted only after a successful correction; newStep() reads the total before resetting it.
    numIncrLastStep += 1.0;
    return 0;
}

double DisplacementControl::controlledValue(const Vector &u) const {
    double value = 0.0;
    for (std::size_t k = 0; k < controlEquations.size(); k++)
        value += controlFactors[k] * u(controlEquations[k]);
    return value;
}

int DisplacementControl::sendSelf(int, ObjectChannel &) {
    return 0;
}

int DisplacementControl::recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) {
    return 0;
}

void DisplacementControl::Print(MessageStream &, int) {}
