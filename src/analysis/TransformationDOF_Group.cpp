/*
 * Maps between a node's own dofs and the reduced set that enters the equations. With an MP
 * constraint the reduced set holds the unconstrained own dofs first, then the retained node's
 * dofs; the matrix T turns reduced values into nodal ones, and its transpose carries tangents and
 * unbalances the other way. With SPs alone there is no T or modID, and the base class does the
 * work. Equations must be numbered before doneID, and doneID must run before tangents or responses
 * are asked for. modUnbalance and modTangent are scratch, possibly shared with other groups.
 */
#include "analysis/TransformationDOF_Group.h"

#include <cstdlib>
#include <new>

#include "analysis/Integrator.h"
#include "analysis/SharedWorkStorage.h"
#include "core/ID.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/MP_Constraint.h"
#include "domain/Node.h"
#include "domain/SP_Constraint.h"

namespace {

// Groups with up to 16 transformed dofs share their work storage by size.
SharedWorkStorage workStorage(16);

int numConstrained(MP_Constraint *mp) {
    return mp != nullptr ? mp->getConstrainedDOF().Size() : 0;
}

int numRetained(MP_Constraint *mp) {
    return mp != nullptr ? mp->getRetainedDOFs().Size() : 0;
}

} // namespace

// A node with 3 dofs, 1 of them constrained, tied to 2 retained dofs gives 3 - 1 + 2 = 4 reduced
// dofs. T is then 3 by 4, and modID starts as -2, -2, -1, -1.
TransformationDOF_Group::TransformationDOF_Group(int tag, Node *node, MP_Constraint *mp)
    : DOF_Group(tag, node), theMP(mp), theT(nullptr), modTangent(nullptr), modUnbalance(nullptr),
      modID(nullptr), modNumDOF(node->getNumDOF() - numConstrained(mp) + numRetained(mp)),
      theSPs(static_cast<size_t>(node->getNumDOF()), nullptr), accelWork(node->getNumDOF()) {
    int numNodalDOF = node->getNumDOF();
    if (modNumDOF < 1) {
        *consoleStream << "FATAL TransformationDOF_Group::TransformationDOF_Group() -"
                       << " ran out of memory for size: " << modNumDOF << "\n";
        exit(-1);
    }
    theT = new (std::nothrow) Matrix(numNodalDOF, modNumDOF);
    modID = new (std::nothrow) ID(modNumDOF);
    if (theT == nullptr || modID == nullptr || theT->noCols() != modNumDOF ||
        modID->Size() != modNumDOF) {
        *consoleStream << "FATAL TransformationDOF_Group::TransformationDOF_Group() -"
                       << " ran out of memory for size: " << modNumDOF << "\n";
        exit(-1);
    }
    // Own unconstrained dofs are free; the retained part waits for doneID.
    int numOwn = numNodalDOF - numConstrained(mp);
    for (int i = 0; i < modNumDOF; i++)
        (*modID)(i) = i < numOwn ? -2 : -1;

    attachModStorage();
}

// accelWork stays unsized here, since addM_Force uses it only where T exists.
TransformationDOF_Group::TransformationDOF_Group(int tag, Node *node)
    : DOF_Group(tag, node), theMP(nullptr), theT(nullptr), modTangent(nullptr),
      modUnbalance(nullptr), modID(nullptr), modNumDOF(node->getNumDOF()),
      theSPs(static_cast<size_t>(node->getNumDOF()), nullptr) {
    attachModStorage();
}

void TransformationDOF_Group::attachModStorage() {
    // Without the tables every group owns its storage; that is no reason to stop.
    if (!workStorage.join()) {
        *consoleStream << "TransformationDOF_Group::TransformationDOF_Group(Node *) "
                       << " ran out of memory";
    }
    // Shared storage is overwritten when another group of the same size works, so a reference
    // returned by getTangent, getUnbalance or the committed responses must be used before that
    // happens.
    workStorage.take(modNumDOF, modUnbalance, modTangent);
    if (modUnbalance == nullptr || modTangent == nullptr || modUnbalance->Size() != modNumDOF ||
        modTangent->noRows() != modNumDOF) {
        *consoleStream << "TransformationDOF_Group::TransformationDOF_Group(Node *) "
                       << " ran out of memory for vector/Matrix of size :" << modNumDOF << "\n";
        exit(-1);
    }
}

TransformationDOF_Group::~TransformationDOF_Group() {
    // Shared storage is not this group's to delete. The question is put before leave, while the
    // group still takes part in the sharing.
    if (!workStorage.shares(modNumDOF)) {
        delete modUnbalance;
        delete modTangent;
    }
    delete theT;
    delete modID;
    workStorage.leave();
}

// ------------------------------------------------------------------ numbers

void TransformationDOF_Group::setID(int index, int value) {
    if (modID == nullptr) {
        DOF_Group::setID(index, value);
        return;
    }
    if (index >= 0 && index < modNumDOF)
        (*modID)(index) = value;
    else
        *consoleStream << "WARNING TransformationDOF_Group::setID - invalid location " << index
                       << " in ID of size " << modNumDOF << "\n";
}

const ID &TransformationDOF_Group::getID() const {
    return modID != nullptr ? *modID : DOF_Group::getID();
}

int TransformationDOF_Group::getNumDOF() const {
    return modNumDOF;
}

int TransformationDOF_Group::getNumFreeDOF() const {
    if (modID == nullptr)
        return DOF_Group::getNumFreeDOF();
    return modNumDOF - getNumConstrainedDOF();
}

// With a modID, each negative entry counts, be it -1 for no equation or -2 for a free dof still
// without its number. The free and constrained counts therefore settle only once the numbering is
// done.
int TransformationDOF_Group::getNumConstrainedDOF() const {
    if (modID == nullptr)
        return DOF_Group::getNumConstrainedDOF();
    int count = 0;
    for (int i = 0; i < modNumDOF; i++)
        if ((*modID)(i) < 0)
            count++;
    return count;
}

// Keeps a pointer, so the constraint must outlive its use by the group. A return of -1 leaves the
// group unchanged, and the handler then does not count the dof as removed.
int TransformationDOF_Group::addSP_Constraint(SP_Constraint &theSP) {
    int dof = theSP.getDOF_Number();
    int numNodalDOF = static_cast<int>(theSPs.size());
    if (dof < 0 || dof >= numNodalDOF) {
        *consoleStream << "WARNING TransformationDOF_Group::addSP_Constraint - dof " << dof
                       << " outside the node's " << numNodalDOF << " dofs\n";
        return -1;
    }
    if (modID == nullptr) {
        theSPs[static_cast<size_t>(dof)] = &theSP;
        DOF_Group::setID(dof, -1);
        return 0;
    }
    // A dof the MP constraint already defines cannot be fixed as well: its
    // value comes from the retained node.
    const ID &constrained = theMP->getConstrainedDOF();
    if (constrained.getLocation(dof) >= 0) {
        *consoleStream << "WARNING TransformationDOF_Group::addSP_Constraint - dof " << dof
                       << " of node " << getNodeTag()
                       << " is constrained by an MP_Constraint, SP_Constraint ignored\n";
        return -1;
    }
    theSPs[static_cast<size_t>(dof)] = &theSP;
    // modID leaves out constrained dofs, so the dof number must be turned into a position. With
    // dof 1 constrained, an SP on dof 2 has one unconstrained dof before it and marks entry 1.
    int position = 0;
    for (int i = 0; i < dof; i++)
        if (constrained.getLocation(i) < 0)
            position++;
    setID(position, -1);
    return 0;
}

// Values are read afresh at each call, so a change since the last sweep reaches the node.
int TransformationDOF_Group::enforceSPs() {
    for (size_t dof = 0; dof < theSPs.size(); dof++)
        if (theSPs[dof] != nullptr)
            myNode->setTrialDisp(theSPs[dof]->getValue(), static_cast<int>(dof));
    return 0;
}

// Looked up by tag at each call, not stored. The result is null without a Domain or an MP
// constraint, so callers check it.
Node *TransformationDOF_Group::retainedNode() const {
    Domain *theDomain = myNode != nullptr ? myNode->getDomain() : nullptr;
    return theDomain != nullptr && theMP != nullptr ? theDomain->getNode(theMP->getNodeRetained())
                                                    : nullptr;
}

// Puts the retained node's equation numbers behind the own ones. With 2 own entries, retained dofs
// 0 and 2 and retained numbers 10, 11, 12, entries 2 and 3 become 10 and 12, so both nodes
// contribute to the same equations. If the retained node has no group, those entries stay as they
// were.
int TransformationDOF_Group::doneID() {
    if (theMP == nullptr)
        return 0;
    Node *retained = retainedNode();
    DOF_Group *retainedGroup = retained != nullptr ? retained->getDOF_Group() : nullptr;
    const ID &retainedDOF = theMP->getRetainedDOFs();
    int numOwn = modNumDOF - retainedDOF.Size();
    if (retainedGroup != nullptr) {
        const ID &retainedID = retainedGroup->getID();
        for (int j = 0; j < retainedDOF.Size(); j++) {
            int r = retainedDOF(j);
            (*modID)(numOwn + j) = (r >= 0 && r < retainedID.Size()) ? retainedID(r) : -1;
        }
    }
    // A constant constraint matrix needs T built just once; a time-varying one is rebuilt by each
    // getT.
    if (!theMP->isTimeVarying())
        buildT();
    return 0;
}

// For 3 dofs with dof 1 tied to 2 retained dofs, row 0 has a 1 in column 0, row 2 a 1 in column 1,
// and row 1 holds the constraint coefficients in columns 2 and 3. An own dof thus passes straight
// through, and a constrained one is a combination of retained values.
void TransformationDOF_Group::buildT() {
    Matrix &T = *theT;
    T.Zero();
    const Matrix &Ccr = theMP->getConstraint();
    const ID &constrained = theMP->getConstrainedDOF();
    int numNodalDOF = T.noRows();
    int numOwn = numNodalDOF - constrained.Size();
    int numRetainedDOF = theMP->getRetainedDOFs().Size();
    int col = 0;
    for (int i = 0; i < numNodalDOF; i++) {
        int r = constrained.getLocation(i);
        if (r < 0) {
            T(i, col++) = 1.0;
        } else {
            for (int j = 0; j < numRetainedDOF && j < Ccr.noCols(); j++)
                T(i, numOwn + j) = Ccr(r, j);
        }
    }
}

Matrix *TransformationDOF_Group::getT() {
    if (theMP == nullptr)
        return nullptr;
    if (theMP->isTimeVarying())
        buildT();
    return theT;
}

// ------------------------------------------------------- tangent, unbalance

const Matrix &TransformationDOF_Group::getTangent(Integrator *theIntegrator) {
    // Forms T^T K T, which takes a 3 by 3 nodal tangent to 4 by 4 in the example of the
    // constructor. The factor 0.0 discards what the scratch matrix held.
    const Matrix &tangentU = DOF_Group::getTangent(theIntegrator);
    Matrix *T = getT();
    if (T == nullptr)
        return tangentU;
    modTangent->addMatrixTripleProduct(0.0, *T, tangentU, 1.0);
    return *modTangent;
}

const Vector &TransformationDOF_Group::getUnbalance(Integrator *theIntegrator) {
    // T^T moves a force on a constrained dof to the retained dofs, weighted by the constraint
    // coefficients. The nodal unbalance itself is left untransformed.
    const Vector &unbalanceU = DOF_Group::getUnbalance(theIntegrator);
    Matrix *T = getT();
    if (T == nullptr)
        return unbalanceU;
    modUnbalance->addMatrixTransposeVector(0.0, *T, unbalanceU, 1.0);
    return *modUnbalance;
}

void TransformationDOF_Group::addM_Force(const Vector &accel, double fact) {
    Matrix *T = getT();
    if (T == nullptr || modID == nullptr) {
        DOF_Group::addM_Force(accel, fact);
        return;
    }
    // a = T a_v (in the group's own scratch: the unbalance accumulates); the
    // product goes into the unbalance, which getUnbalance hands out transformed.
    gatherV(accel);
    accelWork.addMatrixVector(0.0, *T, *modUnbalance, 1.0);
    if (unbalance->addMatrixVector(1.0, myNode->getMass(), accelWork, fact) < 0) {
        *consoleStream << "DOF_Group::addM_Force() "
                       << " invoking addMatrixVector() on the unbalance failed\n";
    }
}

// -------------------------------------------------------------- responses

Vector &TransformationDOF_Group::gatherV(const Vector &u, const Vector &(Node::*trial)()) {
    // Entries follow modID. Where the equation number is negative or beyond u, the entry is zero,
    // or the node's present trial value if an accessor is given.
    Vector &v = *modUnbalance;
    int numOwn = modNumDOF - (theMP != nullptr ? theMP->getRetainedDOFs().Size() : 0);
    for (int i = 0; i < modNumDOF; i++) {
        int loc = (*modID)(i);
        if (loc >= 0 && loc < u.Size()) {
            v(i) = u(loc);
        } else if (trial == nullptr) {
            v(i) = 0.0;
        } else if (i < numOwn) {
            // The i-th unconstrained dof of the node.
            const ID &constrained = theMP->getConstrainedDOF();
            // With dof 1 constrained and i = 1, dof 0 brings count to 0, dof 1 is passed over and
            // dof 2 brings it to 1, so the search ends at dof 2.
            int count = -1;
            int dof = 0;
            for (; dof < myNode->getNumDOF(); dof++)
                if (constrained.getLocation(dof) < 0 && ++count == i)
                    break;
            v(i) = (myNode->*trial)()(dof);
        } else {
            // A prescribed displacement of the retained node enters here, and T then carries it to
            // the constrained dofs.
            Node *retained = retainedNode();
            int r = theMP->getRetainedDOFs()(i - numOwn);
            const Vector *values = retained != nullptr ? &(retained->*trial)() : nullptr;
            v(i) = values != nullptr && r >= 0 && r < values->Size() ? (*values)(r) : 0.0;
        }
    }
    return v;
}

// The nodal result overwrites the unbalance vector of the base class, so forces gathered there are
// lost. Nodes must be updated before an unbalance is formed, not in between.
Vector &TransformationDOF_Group::expand(const Vector &u, const Vector &(Node::*trial)()) {
    gatherV(u, trial);
    unbalance->addMatrixVector(0.0, *getT(), *modUnbalance, 1.0);
    return *unbalance;
}

// Reads the nodes, not a solution vector, in modID's order. With dof 1 of 3 constrained and
// retained dofs 0 and 2, the result is own 0, own 2, retained 0, retained 2.
const Vector &TransformationDOF_Group::committed(const Vector &(Node::*value)()) {
    Vector &v = *modUnbalance;
    const Vector &own = (myNode->*value)();
    const ID &constrained = theMP->getConstrainedDOF();
    int position = 0;
    for (int dof = 0; dof < myNode->getNumDOF(); dof++)
        if (constrained.getLocation(dof) < 0)
            v(position++) = own(dof);
    Node *retained = retainedNode();
    const ID &retainedDOF = theMP->getRetainedDOFs();
    for (int j = 0; j < retainedDOF.Size(); j++) {
        int r = retainedDOF(j);
        double entry = 0.0;
        if (retained != nullptr) {
            const Vector &values = (retained->*value)();
            if (r >= 0 && r < values.Size())
                entry = values(r);
        }
        v(position++) = entry;
    }
    return v;
}

const Vector &TransformationDOF_Group::getCommittedDisp() {
    if (modID == nullptr)
        return DOF_Group::getCommittedDisp();
    return committed(&Node::getDisp);
}

const Vector &TransformationDOF_Group::getCommittedVel() {
    if (modID == nullptr)
        return DOF_Group::getCommittedVel();
    return committed(&Node::getVel);
}

const Vector &TransformationDOF_Group::getCommittedAccel() {
    if (modID == nullptr)
        return DOF_Group::getCommittedAccel();
    return committed(&Node::getAccel);
}

// Constrained dofs are not read from u: T computes them from the retained values, so the MP
// relation holds after each update.
void TransformationDOF_Group::setNodeDisp(const Vector &u) {
    // Entries without an equation keep the present trial values, so that a
    // prescribed value written by enforceSPs is not overwritten.
    if (modID == nullptr)
        DOF_Group::setNodeDisp(u);
    else
        myNode->setTrialDisp(expand(u, &Node::getTrialDisp));
}

// No accessor is passed, so an entry without an equation counts as zero velocity instead of
// keeping its trial value.
void TransformationDOF_Group::setNodeVel(const Vector &udot) {
    if (modID == nullptr)
        DOF_Group::setNodeVel(udot);
    else
        myNode->setTrialVel(expand(udot));
}

void TransformationDOF_Group::setNodeAccel(const Vector &udotdot) {
    if (modID == nullptr)
        DOF_Group::setNodeAccel(udotdot);
    else
        myNode->setTrialAccel(expand(udotdot));
}

// A zero increment means no change, so a prescribed displacement stays as enforceSPs left it. A
// constrained dof moves by the combination of the retained increments.
void TransformationDOF_Group::setNodeIncrDisp(const Vector &du) {
    if (modID == nullptr)
        DOF_Group::setNodeIncrDisp(du);
    else
        myNode->incrTrialDisp(expand(du));
}

void TransformationDOF_Group::incrNodeVel(const Vector &dudot) {
    if (modID == nullptr)
        DOF_Group::incrNodeVel(dudot);
    else
        myNode->incrTrialVel(expand(dudot));
}

// As with the other increments, an entry without an equation adds nothing to the acceleration
// already in the node.
void TransformationDOF_Group::incrNodeAccel(const Vector &dudotdot) {
    if (modID == nullptr)
        DOF_Group::incrNodeAccel(dudotdot);
    else
        myNode->incrTrialAccel(expand(dudotdot));
}

// T applies to mode shapes as well: a constrained dof with the single coefficient 2 and a retained
// value of 0.3 gets 0.6.
void TransformationDOF_Group::setEigenvector(int mode, const Vector &eigenvector) {
    // A dof without an equation does not move in a mode.
    if (modID == nullptr)
        DOF_Group::setEigenvector(mode, eigenvector);
    else
        myNode->setEigenvectors(mode, expand(eigenvector));
}
