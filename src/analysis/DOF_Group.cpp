/*
 * Links one node's dofs to the system of equations in both directions. The ID maps each local dof
 * to an equation number or a negative marker. An integrator has the group add up mass, damping and
 * load terms in the tangent and unbalance, and solved vectors indexed by equation go through the
 * same map back to the node. The unbalance also serves as the buffer for those responses, so
 * passing one to the node destroys a sum still being built there.
 */
#include "analysis/DOF_Group.h"

#include <cstdlib>
#include <typeinfo>

#include "analysis/Integrator.h"
#include "analysis/SharedWorkStorage.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/Node.h"

namespace {

// Groups of up to 256 dofs share one work vector and one work matrix per dof
// count; the tables live while at least one group exists.
SharedWorkStorage workStorage(256);

// What the operations return when they have nothing else to give.
Vector &errorVector() {
    // It has one entry whatever the group's dof count, so a caller must not index it by the
    // group's dofs.
    static Vector error(1);
    return error;
}

// Handed to attachWorkStorage() so that its messages name the constructor that called it.
const char *const nodePrefix = "DOF_Group::DOF_Group(Node *) ";
const char *const sizePrefix = "DOF_Group::DOF_Group(int, int ndof) ";

} // namespace

// The node is dereferenced in the initializer list, so it must not be null. myID is declared
// before numDOF and therefore initialized first, which is why its size comes from the node and not
// from numDOF. A count below 1 is replaced by 1 there, so the body is reached and can report the
// bad node.
DOF_Group::DOF_Group(int theTag, Node *node)
    : unbalance(nullptr), tangent(nullptr), myNode(node), tag(theTag),
      myID(node->getNumDOF() > 0 ? node->getNumDOF() : 1), numDOF(node->getNumDOF()) {
    if (numDOF < 1) {
        *consoleStream << nodePrefix << " node must have at least 1 dof ";
        node->Print(*consoleStream);
        exit(-1);
    }
    if (myID.Size() != numDOF) {
        *consoleStream << nodePrefix << " ran out of memory creating ID for node ";
        node->Print(*consoleStream);
        exit(-1);
    }
    attachWorkStorage(nodePrefix);
}

// myNode stays null, so the methods that need nodal data report that, return quietly or end the
// program, unless a subclass overrides them.
DOF_Group::DOF_Group(int theTag, int ndof)
    : unbalance(nullptr), tangent(nullptr), myNode(nullptr), tag(theTag), myID(ndof > 0 ? ndof : 1),
      numDOF(ndof) {
    if (numDOF < 1) {
        *consoleStream << sizePrefix << ndof << " ndof specified, there must be at least 1\n";
        exit(-1);
    }
    if (myID.Size() != numDOF) {
        *consoleStream << sizePrefix << " ran out of memory creating ID of size " << ndof << "\n";
        exit(-1);
    }
    attachWorkStorage(sizePrefix);
}

// Marks each dof -2, free but unnumbered, which is the value the numberer looks for when it hands
// out equations. It then joins the shared storage before taking from it; the leave() in the
// destructor is the counterpart of this join().
void DOF_Group::attachWorkStorage(const char *prefix) {
    for (int i = 0; i < numDOF; i++)
        myID(i) = -2;

    if (!workStorage.join()) {
        *consoleStream << prefix << " ran out of memory";
        exit(-1);
    }
    // Sets both pointers, either to the pair shared by groups of this size or, for a count the
    // storage does not share, to a pair this group must delete itself.
    workStorage.take(numDOF, unbalance, tangent);
    if (unbalance == nullptr || tangent == nullptr || unbalance->Size() != numDOF ||
        tangent->noCols() != numDOF) {
        *consoleStream << prefix << " ran out of memory for vector/Matrix of size :" << numDOF
                       << "\n";
        exit(-1);
    }
}

// Clears the node's pointer to its group, so the node must still exist at this point. Where it may
// be gone, resetNodePtr() has to be called first.
DOF_Group::~DOF_Group() {
    if (myNode != nullptr)
        myNode->setDOF_Group(nullptr);
    // A shared pair is still in use by other groups of this size, and deleting it would leave them
    // with dangling pointers. A group of 300 dofs, above the limit of 256, has a pair of its own
    // and frees it here.
    if (!workStorage.shares(numDOF)) {
        delete tangent;
        delete unbalance;
    }
    workStorage.leave();
}

void DOF_Group::resetNodePtr() {
    myNode = nullptr;
}

// An index outside 0 to numDOF - 1 is reported and leaves the ID unchanged.
void DOF_Group::setID(int index, int value) {
    if (index >= 0 && index < numDOF) {
        myID(index) = value;
    } else {
        *consoleStream << "WARNING DOF_Group::setID - invalid location " << index
                       << " in ID of size " << numDOF << "\n";
    }
}

// Replaces the whole map without a size check. The loops of this class read numDOF entries from
// it, so values must have that many.
void DOF_Group::setID(const ID &values) {
    myID = values;
}

const ID &DOF_Group::getID() const {
    return myID;
}

int DOF_Group::getTag() const {
    return tag;
}

int DOF_Group::getNodeTag() const {
    return myNode != nullptr ? myNode->getTag() : -1;
}

int DOF_Group::getNumDOF() const {
    return numDOF;
}

// Free here means having an equation number, so the count is meaningful only after numbering: an
// ID of (5, -1, 6) gives 2, but (-2, -1, -2) gives 0.
int DOF_Group::getNumFreeDOF() const {
    int count = 0;
    for (int i = 0; i < numDOF; i++)
        if (myID(i) >= 0)
            count++;
    return count;
}

// Counts every negative marker, the unnumbered -2 included, so (-2, -1, -2) gives 3.
int DOF_Group::getNumConstrainedDOF() const {
    int count = 0;
    for (int i = 0; i < numDOF; i++)
        if (myID(i) < 0)
            count++;
    return count;
}

// The integrator receives this group and forms the tangent through it. With a null integrator
// nothing is formed, and the work matrix is returned as its last user left it.
const Matrix &DOF_Group::getTangent(Integrator *theIntegrator) {
    if (theIntegrator != nullptr)
        theIntegrator->formNodTangent(this);
    return *tangent;
}

// Compares the dynamic type of the object, so a subclass answers false without having to override
// this.
bool DOF_Group::hasConstantTangent() const {
    return typeid(*this) == typeid(DOF_Group);
}

void DOF_Group::zeroTangent() {
    tangent->Zero();
}

// Adds fact times the nodal mass to what the tangent already holds; the 1.0 keeps the earlier
// terms. zeroTangent() must therefore come before the first term of a new sum.
void DOF_Group::addMtoTang(double fact) {
    if (myNode == nullptr) {
        *consoleStream << "DOF_Group::addMtoTang(void) - no Node associated"
                       << " subclass should provide the method \n";
        return;
    }
    if (tangent->addMatrix(1.0, myNode->getMass(), fact) < 0) {
        *consoleStream << "DOF_Group::addMtoTang(void) "
                       << " invoking addMatrix() on the tangent failed\n";
    }
}

// Works as addMtoTang() does with the node's damping matrix, so both terms can be summed in one
// tangent.
void DOF_Group::addCtoTang(double fact) {
    if (myNode == nullptr) {
        *consoleStream << "DOF_Group::addMtoTang(void) - no Node associated"
                       << " subclass should provide the method \n";
        return;
    }
    if (tangent->addMatrix(1.0, myNode->getDamp(), fact) < 0) {
        *consoleStream << "DOF_Group::addMtoTang(void) "
                       << " invoking addMatrix() on the tangent failed\n";
    }
}

// Works as getTangent() does, for the unbalance. The setters and sensitivity getters below write
// to the same vector, so the result must be used before any of them runs.
const Vector &DOF_Group::getUnbalance(Integrator *theIntegrator) {
    if (theIntegrator != nullptr)
        theIntegrator->formNodUnbalance(this);
    return *unbalance;
}

void DOF_Group::zeroUnbalance() {
    unbalance->Zero();
}

void DOF_Group::addPtoUnbalance(double fact) {
    if (myNode == nullptr) {
        *consoleStream << "DOF_Group::addPtoUnbalance() - no Node associated"
                       << " subclass should provide the method \n";
        return;
    }
    if (unbalance->addVector(1.0, myNode->getunbalLoad(), fact) < 0) {
        *consoleStream << "DOF_Group::addPIncInertiaToUnbalance() -"
                       << " invoking addVector() on the unbalance failed\n";
    }
}

void DOF_Group::addPIncInertiaToUnbalance(double fact) {
    if (myNode == nullptr) {
        *consoleStream << "DOF_Group::addPIncInertiaToUnbalance() - no Node associated"
                       << " subclass should provide the method \n";
        return;
    }
    if (unbalance->addVector(1.0, myNode->getunbalLoadWithInertia(), fact) < 0) {
        *consoleStream << "DOF_Group::addPIncInertiaToUnbalance() - "
                       << " invoking addVector() on the unbalance failed\n";
    }
}

void DOF_Group::addM_Force(const Vector &accel, double fact) {
    if (myNode == nullptr) {
        *consoleStream << "DOF_Group::addM_Force() - no Node associated"
                       << " subclass should not call this method \n";
        return;
    }
    // The unbalance is the target of the product, so gathering into it would wipe the terms
    // already summed; the scratch vector avoids that. An ID of (4, -1, 7) gives a = (accel(4), 0,
    // accel(7)), so the acceleration of a dof without an equation counts as zero.
    const Vector &a = gatherIntoScratch(accel);
    if (unbalance->addMatrixVector(1.0, myNode->getMass(), a, fact) < 0) {
        *consoleStream << "DOF_Group::addM_Force() "
                       << " invoking addMatrixVector() on the unbalance failed\n";
    }
}

// The values come straight from the node without passing through the work vector, so an unbalance
// being built stays intact.
const Vector &DOF_Group::getCommittedDisp() {
    if (myNode == nullptr) {
        *consoleStream << "DOF_Group::getCommittedDisp: no associated Node "
                       << " returning the error Vector\n";
        return errorVector();
    }
    return myNode->getDisp();
}

const Vector &DOF_Group::getCommittedVel() {
    if (myNode == nullptr) {
        *consoleStream << "DOF_Group::getCommittedVel: no associated Node "
                       << " returning the error Vector\n";
        return errorVector();
    }
    return myNode->getVel();
}

const Vector &DOF_Group::getCommittedAccel() {
    if (myNode == nullptr) {
        *consoleStream << "DOF_Group::getCommittedAccel: no associated Node "
                       << " returning the error Vector\n";
        return errorVector();
    }
    return myNode->getAccel();
}

// Fills into(i) with u(ID(i)) where ID(i) >= 0 and 0.0 elsewhere.
void DOF_Group::gather(const Vector &u, Vector &into) const {
    // Each entry is assigned, zeros included, because the target may still hold the values of
    // another group.
    for (int i = 0; i < numDOF; i++) {
        int loc = myID(i);
        // An equation number beyond the vector cannot come from a consistent
        // numbering; it is read as no equation rather than outside the array.
        into(i) = (loc >= 0 && loc < u.Size()) ? u(loc) : 0.0;
    }
}

Vector &DOF_Group::gatherByEquation(const Vector &u) {
    gather(u, *unbalance);
    return *unbalance;
}

const Vector &DOF_Group::gatherIntoScratch(const Vector &u) {
    // Sized once: the mass products are formed at every iteration.
    if (gathered.Size() != numDOF)
        gathered = Vector(numDOF);
    gather(u, gathered);
    return gathered;
}

// The node's trial values in the work vector, each dof that has an equation
// overwritten with the entry of u, in one pass: a linear step sets every
// node's three responses twice.
static void overlayByEquation(Vector &work, const Vector &trial, const ID &id, const Vector &u) {
    // With an ID of (3, -1), trial values (0.1, 0.2) and u(3) = 0.5 the result is (0.5, 0.2): the
    // second dof has no equation and keeps its trial value.
    const int n = id.Size();
    // The single pass further down reads trial at the indices of both work and the ID, so it needs
    // sizes that agree. Otherwise the trial vector is copied whole and then overlaid.
    if (work.Size() != trial.Size() || n > trial.Size()) {
        work = trial;
        for (int i = 0; i < n; i++) {
            int loc = id(i);
            if (loc >= 0 && loc < u.Size())
                work(i) = u(loc);
        }
        return;
    }
    const int equations = u.Size();
    for (int i = 0; i < n; i++) {
        const int loc = id(i);
        work(i) = loc >= 0 && loc < equations ? u(loc) : trial(i);
    }
    // Entries past the end of the ID have no equation and take their trial values; skipping them
    // would pass on leftovers from another group.
    for (int i = n; i < work.Size(); i++)
        work(i) = trial(i);
}

void DOF_Group::setNodeDisp(const Vector &u) {
    if (myNode == nullptr) {
        *consoleStream << "DOF_Group::setNodeDisp: no associated Node\n";
        return;
    }
    // The overlay starts from the node's trial values because setTrialDisp() is given the complete
    // vector: a plain gather would send 0.0 to the fixed dofs and lose their present displacement.
    overlayByEquation(*unbalance, myNode->getTrialDisp(), myID, u);
    myNode->setTrialDisp(*unbalance);
}

void DOF_Group::setNodeVel(const Vector &udot) {
    if (myNode == nullptr) {
        *consoleStream << "DOF_Group::setNodeVel: 0 Node Pointer\n";
        return;
    }
    overlayByEquation(*unbalance, myNode->getTrialVel(), myID, udot);
    myNode->setTrialVel(*unbalance);
}

void DOF_Group::setNodeAccel(const Vector &udotdot) {
    if (myNode == nullptr) {
        *consoleStream << "DOF_Group::setNodeAccel: 0 Node Pointer\n";
        return;
    }
    overlayByEquation(*unbalance, myNode->getTrialAccel(), myID, udotdot);
    myNode->setTrialAccel(*unbalance);
}

// A plain gather is right for increments: a dof without an equation gets 0.0 and so does not move.
// A missing node ends the program here, whereas setNodeDisp() reports it and returns.
void DOF_Group::setNodeIncrDisp(const Vector &du) {
    if (myNode == nullptr) {
        *consoleStream << "DOF_Group::setNodeDisp: 0 Node Pointer\n";
        exit(-1);
    }
    if (unbalance->Size() == 0) {
        *consoleStream << "DOF_Group::setNodeIncrDisp - out of space\n";
        return;
    }
    myNode->incrTrialDisp(gatherByEquation(du));
}

void DOF_Group::incrNodeVel(const Vector &dudot) {
    if (myNode == nullptr) {
        *consoleStream << "DOF_Group::setNodeVel: 0 Node Pointer\n";
        exit(-1);
    }
    myNode->incrTrialVel(gatherByEquation(dudot));
}

void DOF_Group::incrNodeAccel(const Vector &dudotdot) {
    if (myNode == nullptr) {
        *consoleStream << "DOF_Group::setNodeAccel: 0 Node Pointer\n";
        exit(-1);
    }
    myNode->incrTrialAccel(gatherByEquation(dudotdot));
}

// The eigenvector is indexed by equation number like the other solved vectors, so dofs without an
// equation get 0.0 in the shape stored at the node.
void DOF_Group::setEigenvector(int mode, const Vector &eigenvector) {
    if (myNode == nullptr) {
        *consoleStream << "DOF_Group::setNodeAccel: 0 Node Pointer\n";
        exit(-1);
    }
    myNode->setEigenvectors(mode, gatherByEquation(eigenvector));
}

Matrix *DOF_Group::getT() {
    return nullptr;
}

void DOF_Group::addM_ForceSensitivity(const Vector &accel, double fact) {
    if (myNode == nullptr) {
        *consoleStream << "DOF_Group::addM_Force() - no Node associated"
                       << " subclass should not call this method \n";
        return;
    }
    // Most nodes carry no mass parameter: no matrix is formed for them.
    if (!myNode->hasMassSensitivity())
        return;
    // The gather is the one addM_Force() uses; the derivative of the mass then takes the place of
    // the mass in the product.
    const Vector &a = gatherIntoScratch(accel);
    if (unbalance->addMatrixVector(1.0, myNode->getMassSensitivity(), a, fact) < 0) {
        *consoleStream << "DOF_Group::addM_Force() "
                       << " invoking addMatrixVector() on the unbalance failed\n";
    }
}

// The node's own damping (its mass-proportional Rayleigh term), which its
// unbalance with inertia carries: the sensitivity right-hand side of a
// damped model needs it as the tangent does.
void DOF_Group::addD_Force(const Vector &vel, double fact) {
    // A zero factor adds nothing, so the gather and the request for the damping matrix are
    // skipped. A group without a node is passed over silently, unlike in addM_Force().
    if (myNode == nullptr || fact == 0.0)
        return;
    const Vector &v = gatherIntoScratch(vel);
    if (unbalance->addMatrixVector(1.0, myNode->getDamp(), v, fact) < 0) {
        *consoleStream << "DOF_Group::addD_Force() "
                       << " invoking addMatrixVector() on the unbalance failed\n";
    }
}

// The derivative of the node's damping (alphaM times a mass parameter)
// acting on the velocity.
void DOF_Group::addD_ForceSensitivity(const Vector &vel, double fact) {
    // The tests run from left to right, so the node is asked about its mass sensitivity only once
    // it is known to exist.
    if (myNode == nullptr || fact == 0.0 || !myNode->hasMassSensitivity())
        return;
    const Vector &v = gatherIntoScratch(vel);
    if (unbalance->addMatrixVector(1.0, myNode->getDampSensitivity(), v, fact) < 0) {
        *consoleStream << "DOF_Group::addD_ForceSensitivity() "
                       << " invoking addMatrixVector() on the unbalance failed\n";
    }
}

// A group without a node has no sensitivities: it answers zeros.
const Vector &DOF_Group::getDispSens(int gradNumber) {
    // The node counts dofs from 1 in these calls, so i = 0 asks for dof 1. The three sensitivity
    // getters fill the same work vector; a caller that needs two results together must copy the
    // first.
    for (int i = 0; i < numDOF; i++)
        (*unbalance)(i) = myNode != nullptr ? myNode->getDispSensitivity(i + 1, gradNumber) : 0.0;
    return *unbalance;
}

const Vector &DOF_Group::getVelSens(int gradNumber) {
    for (int i = 0; i < numDOF; i++)
        (*unbalance)(i) = myNode != nullptr ? myNode->getVelSensitivity(i + 1, gradNumber) : 0.0;
    return *unbalance;
}

const Vector &DOF_Group::getAccelSens(int gradNumber) {
    for (int i = 0; i < numDOF; i++)
        (*unbalance)(i) = myNode != nullptr ? myNode->getAccelSensitivity(i + 1, gradNumber) : 0.0;
    return *unbalance;
}

// Passes equation-indexed derivatives on to the node in its own dof order. Without a node or dU
// nothing is stored and the result is -1. The rates count only as a pair: if either dV or dA is
// null, the node gets null for both.
int DOF_Group::storeSensitivities(const Vector *dU, const Vector *dV, const Vector *dA,
                                  int gradNumber, int numGrads) {
    if (myNode == nullptr || dU == nullptr)
        return -1;

    // Scratch shared by every group, sized anew only for another dof count:
    // the sensitivities are stored for every group at every step.
    static Vector dispSens, velSens, accelSens;
    // The last group to use the scratch may have had another dof count, so the size is matched
    // before the entries are gathered by the rule of gather().
    auto byEquation = [this](const Vector &v, Vector &local) {
        if (local.Size() != numDOF)
            local = Vector(numDOF);
        for (int i = 0; i < numDOF; i++) {
            int loc = myID(i);
            local(i) = (loc >= 0 && loc < v.Size()) ? v(loc) : 0.0;
        }
    };

    byEquation(*dU, dispSens);
    bool withRates = dV != nullptr && dA != nullptr;
    if (withRates) {
        byEquation(*dV, velSens);
        byEquation(*dA, accelSens);
    }
    // These pointers lead to the static scratch, which the next group's call overwrites.
    myNode->storeSensitivity(&dispSens, withRates ? &velSens : nullptr,
                             withRates ? &accelSens : nullptr, gradNumber, numGrads);
    return 0;
}
