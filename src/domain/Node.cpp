/*
 * Holds the state of one mesh node: coordinates, responses, load, mass and sensitivities. Response
 * storage is made on first use. A step moves the trial values through the set and incr methods,
 * then commitState accepts them or revertToLastCommit drops them. Loads and support inertia gather
 * in one unbalanced load vector, which zeroUnbalLoad clears. Nodes with equal dof counts share a
 * scratch matrix, so a result of getDamp, or of getMass on a node without mass, must be used
 * before another such call. sendSelf and recvSelf carry the committed responses, not the trial
 * ones.
 */
#include "domain/Node.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "core/ClassTags.h"
#include "core/ID.h"
#include "core/Information.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/Element.h"
#include "domain/ElementIter.h"
#include "domain/Renderer.h"
#include "persistence/ObjectChannel.h"

namespace {

// More dofs than a saved node could have: beyond it the count is damage.
const int maxDOF = 1024;

// One numberDOF x numberDOF scratch matrix per dof count met so far, shared by
// every node with that many dofs and freed at exit.
std::vector<std::unique_ptr<Matrix>> &matrixTable() {
    // A static inside a function is built at the first call, so a node created during static
    // initialization elsewhere finds it ready. The table holds pointers, so its growth does not
    // move matrices whose references were already handed out.
    static std::vector<std::unique_ptr<Matrix>> table;
    return table;
}

// Ends the process. Callers rely on this and use their storage afterwards without another check.
[[noreturn]] void outOfMemory(const char *message) {
    *consoleStream << message;
    std::exit(-1);
}

// A zero-filled array of n doubles; the response arrays cannot be done without.
double *newResponseArray(int n, const char *operation) {
    // nothrow turns a failed allocation into a null pointer, so that the message can name the
    // operation and the size before the process ends.
    double *data = new (std::nothrow) double[n];
    if (data == nullptr) {
        *consoleStream << "WARNING Node::" << operation << " - out of memory creating the "
                       << "response array of size " << n << "\n";
        outOfMemory("FATAL Node:: ran out of memory\n");
    }
    // The getters may hand these values out right after creation, so the zeros are the node's
    // initial response.
    for (int i = 0; i < n; i++)
        data[i] = 0.0;
    return data;
}

// The committed half of a velocity or acceleration array takes the trial
// half, or the other way round; a missing array is left alone.
void commitHalf(double *array, int numberDOF) {
    if (array != nullptr)
        for (int i = 0; i < numberDOF; i++)
            array[i + numberDOF] = array[i];
}

void revertHalf(double *array, int numberDOF) {
    if (array != nullptr)
        for (int i = 0; i < numberDOF; i++)
            array[i] = array[i + numberDOF];
}

void zeroArray(double *array, int size) {
    if (array != nullptr)
        for (int i = 0; i < size; i++)
            array[i] = 0.0;
}

} // namespace

// The number of coordinates is independent of the number of dofs: a node with one coordinate may
// have six dofs. The constructors for two and three coordinates run this one first and then
// replace Crd.
Node::Node(int tag, int ndof, double x)
    : DomainItem(tag, classTags::node::Node), numberDOF(ndof), theDOF_Group(nullptr),
      Crd(new Vector(1)), commitDisp(nullptr), commitVel(nullptr), commitAccel(nullptr),
      trialDisp(nullptr), trialVel(nullptr), trialAccel(nullptr), unbalLoad(nullptr),
      incrDisp(nullptr), incrDeltaDisp(nullptr), disp(nullptr), vel(nullptr), accel(nullptr),
      dbTagDisp(0), dbTagVel(0), dbTagAccel(0), dbTagLoad(0), R(nullptr), mass(nullptr),
      unbalLoadWithInertia(nullptr), alphaM(0.0), theEigenvectors(nullptr),
      dispSensitivity(nullptr), velSensitivity(nullptr), accSensitivity(nullptr), parameterID(0),
      matrixIndex(-1) {
    (*Crd)(0) = x;
    joinMatrixTable();
}

// All but the coordinates is done by the delegated constructor. The scratch matrix depends on the
// dof count alone, so it needs no second look.
Node::Node(int tag, int ndof, double x, double y) : Node(tag, ndof, x) {
    delete Crd;
    Crd = new Vector(2);
    (*Crd)(0) = x;
    (*Crd)(1) = y;
}

Node::Node(int tag, int ndof, double x, double y, double z) : Node(tag, ndof, x) {
    delete Crd;
    Crd = new Vector(3);
    (*Crd)(0) = x;
    (*Crd)(1) = y;
    (*Crd)(2) = z;
}

// The dof count is not known yet, so matrixIndex stays at -1, meaning that no scratch matrix is
// chosen. recvSelf chooses one once it has the count; getMass and getDamp do so on demand.
Node::Node(int classTag)
    : DomainItem(0, classTag), numberDOF(0), theDOF_Group(nullptr), Crd(nullptr),
      commitDisp(nullptr), commitVel(nullptr), commitAccel(nullptr), trialDisp(nullptr),
      trialVel(nullptr), trialAccel(nullptr), unbalLoad(nullptr), incrDisp(nullptr),
      incrDeltaDisp(nullptr), disp(nullptr), vel(nullptr), accel(nullptr), dbTagDisp(0),
      dbTagVel(0), dbTagAccel(0), dbTagLoad(0), R(nullptr), mass(nullptr),
      unbalLoadWithInertia(nullptr), alphaM(0.0), theEigenvectors(nullptr),
      dispSensitivity(nullptr), velSensitivity(nullptr), accSensitivity(nullptr), parameterID(0),
      matrixIndex(-1) {}

// Eigenvectors and sensitivities are freed here because releaseResponses does not cover them;
// recvSelf frees them separately as well.
Node::~Node() {
    delete Crd;
    releaseResponses();
    delete theEigenvectors;
    delete dispSensitivity;
    delete velSensitivity;
    delete accSensitivity;
}

// Frees every response, load and matrix sized by the dof count.
void Node::releaseResponses() {
    // The displacement, velocity and acceleration vectors are views on disp, vel and accel.
    // Deleting a view does not free the values, which is why the arrays have their own delete[]
    // below.
    delete commitDisp;
    delete commitVel;
    delete commitAccel;
    delete trialDisp;
    delete trialVel;
    delete trialAccel;
    delete incrDisp;
    delete incrDeltaDisp;
    delete unbalLoad;
    delete[] disp;
    delete[] vel;
    delete[] accel;
    delete R;
    delete mass;
    delete unbalLoadWithInertia;
    // The methods that create storage on demand test these pointers, and a later call from the
    // destructor must find nothing left to free.
    commitDisp = commitVel = commitAccel = nullptr;
    trialDisp = trialVel = trialAccel = nullptr;
    incrDisp = incrDeltaDisp = nullptr;
    unbalLoad = unbalLoadWithInertia = nullptr;
    disp = vel = accel = nullptr;
    R = mass = nullptr;
}

// The table is searched for a matrix of this size, and one is added only when none fits: the first
// nodes, with 3, 6 and 3 dofs, get indices 0, 1 and 0. Entries are never removed, so an index
// stays valid as long as the node's dof count does.
void Node::joinMatrixTable() {
    auto &table = matrixTable();
    for (std::size_t i = 0; i < table.size(); i++) {
        if (table[i]->noRows() == numberDOF) {
            matrixIndex = static_cast<int>(i);
            return;
        }
    }
    try {
        auto m = std::make_unique<Matrix>(numberDOF, numberDOF);
        // A 0 x 0 matrix is legitimate for a node without dofs. For any other count a wrong row
        // number is taken as a failed allocation.
        if (numberDOF > 0 && m->noRows() != numberDOF)
            outOfMemory("Element::getTheMatrix - out of memory\n");
        table.push_back(std::move(m));
    } catch (const std::bad_alloc &) {
        outOfMemory("Element::getTheMatrix - out of memory\n");
    }
    matrixIndex = static_cast<int>(table.size()) - 1;
}

// Flag 0 gives the full listing, flag 1 the tag and committed displacements for use within a line;
// other flags print nothing.
void Node::Print(MessageStream &s, int flag) {
    if (flag == 0) {
        s << "\n Node: " << getTag() << "\n";
        s << "\tCoordinates  : ";
        if (Crd != nullptr)
            s << *Crd;
        // The three responses are shown with their trial values.
        if (trialDisp != nullptr)
            s << "\tcommitDisps: " << *trialDisp;
        if (trialVel != nullptr)
            s << "\tVelocities   : " << *trialVel;
        if (trialAccel != nullptr)
            s << "\tcommitAccels: " << *trialAccel;
        if (unbalLoad != nullptr)
            s << "\t unbalanced Load: " << *unbalLoad;
        if (mass != nullptr)
            s << "\tMass : " << *mass;
        if (theEigenvectors != nullptr)
            s << "\t Eigenvectors: " << *theEigenvectors;
        // The equation numbers of the DOF group come with the analysis layer.
        s << "\n";
    } else if (flag == 1) {
        s << getTag();
        if (commitDisp != nullptr)
            s << "  " << *commitDisp;
    }
}

int Node::getNumDOF() const {
    return numberDOF;
}

// The node only refers to the group; the destructor leaves it alone.
void Node::setDOF_Group(DOF_Group *theGroup) {
    theDOF_Group = theGroup;
}

DOF_Group *Node::getDOF_Group() {
    return theDOF_Group;
}

const Vector &Node::getCoords() const {
    // A blank node has no coordinates until it is received.
    static const Vector none;
    return Crd != nullptr ? *Crd : none;
}

// ---------------------------------------------------------------- responses

void Node::createDisp() {
    // One array holds four blocks of numberDOF values: trial, committed, change since the last
    // commit, and change made by the last trial update. With 3 dofs, dof 1 sits at 1, 4, 7 and 10.
    // The methods below index the array directly by this layout, while the vectors are views on
    // the same memory, so a write through one is seen through the other.
    disp = newResponseArray(4 * numberDOF, "createDisp()");
    trialDisp = new Vector(disp, numberDOF);
    commitDisp = new Vector(&disp[numberDOF], numberDOF);
    incrDisp = new Vector(&disp[2 * numberDOF], numberDOF);
    incrDeltaDisp = new Vector(&disp[3 * numberDOF], numberDOF);
}

// Velocity and acceleration are stored alike: the trial values, then the
// committed ones, in one array with a view on each half.
void Node::createTrialAndCommitted(double *&array, Vector *&trial, Vector *&committed,
                                   const char *operation) {
    // The pointers come by reference, so one routine can fill the velocity members or the
    // acceleration members.
    array = newResponseArray(2 * numberDOF, operation);
    trial = new Vector(array, numberDOF);
    committed = new Vector(&array[numberDOF], numberDOF);
}

void Node::createVel() {
    createTrialAndCommitted(vel, trialVel, commitVel, "createVel()");
}

void Node::createAccel() {
    createTrialAndCommitted(accel, trialAccel, commitAccel, "createAccel()");
}

// True when v has one entry per dof; otherwise the message is written.
bool Node::fitsDofs(const Vector &v, const char *message) const {
    if (v.Size() == numberDOF)
        return true;
    *consoleStream << message;
    return false;
}

// Even a read creates the storage. The first result is then all zeros, and from that point
// sendSelf saves the displacement as present. The reference is to a view and follows later
// commits.
const Vector &Node::getDisp() {
    if (disp == nullptr)
        createDisp();
    return *commitDisp;
}

const Vector &Node::getVel() {
    if (vel == nullptr)
        createVel();
    return *commitVel;
}

const Vector &Node::getAccel() {
    if (accel == nullptr)
        createAccel();
    return *commitAccel;
}

// The change of the trial displacement since the last commit. commitState and revertToLastCommit
// set it to zero.
const Vector &Node::getIncrDisp() {
    if (disp == nullptr)
        createDisp();
    return *incrDisp;
}

const Vector &Node::getIncrDeltaDisp() {
    if (disp == nullptr)
        createDisp();
    return *incrDeltaDisp;
}

const Vector &Node::getTrialDisp() {
    if (disp == nullptr)
        createDisp();
    return *trialDisp;
}

const Vector &Node::getTrialVel() {
    if (vel == nullptr)
        createVel();
    return *trialVel;
}

const Vector &Node::getTrialAccel() {
    if (accel == nullptr)
        createAccel();
    return *trialAccel;
}

int Node::setTrialDisp(const Vector &newTrialDisp) {
    if (!fitsDofs(newTrialDisp, "WARNING Node::setTrialDisp() - incompatable sizes\n"))
        return -2;
    if (disp == nullptr)
        createDisp();
    for (int i = 0; i < numberDOF; i++) {
        double value = newTrialDisp(i);
        // Both differences need the old values, so the trial entry is written last. With 1.0
        // committed and 1.5 as the trial value, a new value of 1.8 gives 0.8 since the commit and
        // 0.3 since the last trial.
        disp[i + 2 * numberDOF] = value - disp[i + numberDOF];
        disp[i + 3 * numberDOF] = value - disp[i];
        disp[i] = value;
    }
    return 0;
}

// Sets a single dof, counted from 0. The other dofs keep their entries in all blocks, so their
// last change still comes from an earlier call.
int Node::setTrialDisp(double value, int dof) {
    if (dof < 0 || dof >= numberDOF) {
        *consoleStream << "WARNING Node::setTrialDisp() - incompatable sizes\n";
        return -2;
    }
    if (disp == nullptr)
        createDisp();
    disp[dof + 2 * numberDOF] = value - disp[dof + numberDOF];
    disp[dof + 3 * numberDOF] = value - disp[dof];
    disp[dof] = value;
    return 0;
}

int Node::setTrialVel(const Vector &newTrialVel) {
    if (!fitsDofs(newTrialVel, "WARNING Node::setTrialVel() - incompatable sizes\n"))
        return -2;
    if (vel == nullptr)
        createVel();
    // Velocity and acceleration keep no increments, so only the first half of the array, the trial
    // values, is written.
    for (int i = 0; i < numberDOF; i++)
        vel[i] = newTrialVel(i);
    return 0;
}

int Node::setTrialAccel(const Vector &newTrialAccel) {
    if (!fitsDofs(newTrialAccel, "WARNING Node::setTrialAccel() - incompatable sizes\n"))
        return -2;
    if (accel == nullptr)
        createAccel();
    for (int i = 0; i < numberDOF; i++)
        accel[i] = newTrialAccel(i);
    return 0;
}

int Node::incrTrialDisp(const Vector &incrDispl) {
    if (!fitsDofs(incrDispl, "WARNING Node::incrTrialDisp() - incompatable sizes\n"))
        return -2;
    // New storage is zero throughout, so the trial value and both changes all equal the given
    // increment.
    if (disp == nullptr) {
        createDisp();
        for (int i = 0; i < numberDOF; i++) {
            double du = incrDispl(i);
            disp[i] = du;
            disp[i + 2 * numberDOF] = du;
            disp[i + 3 * numberDOF] = du;
        }
        return 0;
    }
    // The trial value and the change since the commit add up over the calls; the change of the
    // last update is replaced each time.
    for (int i = 0; i < numberDOF; i++) {
        double du = incrDispl(i);
        disp[i] += du;
        disp[i + 2 * numberDOF] += du;
        disp[i + 3 * numberDOF] = du;
    }
    return 0;
}

int Node::incrTrialVel(const Vector &incrVel) {
    if (!fitsDofs(incrVel, "WARNING Node::incrTrialVel() - incompatable sizes\n"))
        return -2;
    // On storage just filled with zeros, assignment gives the same result as addition.
    if (vel == nullptr) {
        createVel();
        *trialVel = incrVel;
        return 0;
    }
    *trialVel += incrVel;
    return 0;
}

int Node::incrTrialAccel(const Vector &incrAccel) {
    if (!fitsDofs(incrAccel, "WARNING Node::incrTrialAccel() - incompatable sizes\n"))
        return -2;
    if (accel == nullptr) {
        createAccel();
        *trialAccel = incrAccel;
        return 0;
    }
    *trialAccel += incrAccel;
    return 0;
}

// -------------------------------------------------------------------- loads

Vector &Node::unbalanceVector() {
    // Made on first use. Failure ends the process, so callers always get a vector with one entry
    // per dof.
    if (unbalLoad == nullptr) {
        unbalLoad = new Vector(numberDOF);
        if (unbalLoad->Size() != numberDOF) {
            *consoleStream << "WARNING Node::getunbalLoad() - out of memory creating the "
                           << "unbalanced load\n";
            outOfMemory("FATAL Node::getunbalLoad() - ran out of memory\n");
        }
    }
    return *unbalLoad;
}

// One result vector per node, shared by getRV and getunbalLoadWithInertia. A reference from either
// is overwritten by the next call to either one, so copy it if both results are needed.
Vector &Node::inertiaResult() {
    if (unbalLoadWithInertia == nullptr)
        unbalLoadWithInertia = new Vector(numberDOF);
    return *unbalLoadWithInertia;
}

// The vector is zeroed and kept, so later loads are added without a new allocation.
void Node::zeroUnbalLoad() {
    if (unbalLoad != nullptr)
        unbalLoad->Zero();
}

// Adds fact times the given vector. A wrong length is refused with -1 and changes nothing;
// NodalLoad::applyLoad reports that result to the domain.
int Node::addunbalLoad(const Vector &add, double fact) {
    if (add.Size() != numberDOF) {
        *consoleStream << "Node::addunbalLoad - load to add of incorrect size " << add.Size()
                       << " should be " << numberDOF << "\n";
        return -1;
    }
    if (unbalLoad != nullptr) {
        unbalLoad->addVector(1.0, add, fact);
        return 0;
    }
    // The first load is copied and then scaled in place: (4, 0) with a factor of 0.5 leaves (2,
    // 0).
    Vector &load = unbalanceVector();
    load = add;
    if (fact != 1.0)
        load *= fact;
    return 0;
}

// R must exist, which both callers check first. With M = diag(2, 2), R a single column (1, 0),
// accelG (3) and fact 1.0, rk is 3 for dof 0 and load(0) drops by 6. For dof 1 rk is 0, so its
// column of M is skipped. M is a parameter so that a mass derivative can take the place of the
// mass.
int Node::subtractInertia(const Matrix &M, const Vector &accelG, double fact) {
    if (R->noCols() != accelG.Size()) {
        *consoleStream << "Node::addInertiaLoadToUnbalance - accelG not of correct dimension";
        return -1;
    }
    Vector &load = unbalanceVector();
    // unbalLoad -= fact * M * (R * accelG), one column of M at a time so that
    // nothing is allocated at every step of a support-excitation analysis.
    int numCols = R->noCols();
    for (int k = 0; k < numberDOF; k++) {
        double rk = 0.0;
        for (int j = 0; j < numCols; j++)
            rk += (*R)(k, j) * accelG(j);
        if (rk == 0.0)
            continue;
        rk *= fact;
        for (int i = 0; i < numberDOF; i++)
            load(i) -= M(i, k) * rk;
    }
    return 0;
}

// Without a mass or without R the support motion causes no inertia force at this node. That counts
// as success, not as an error.
int Node::addInertiaLoadToUnbalance(const Vector &accelG, double fact) {
    if (mass == nullptr || R == nullptr)
        return 0;
    return subtractInertia(*mass, accelG, fact);
}

const Vector &Node::getunbalLoad() {
    return unbalanceVector();
}

// Gives the unbalanced load less M times the trial acceleration and less alphaM * M times the
// trial velocity. The sum is formed in the result vector, so the stored unbalanced load keeps its
// value and the call can be repeated.
const Vector &Node::getunbalLoadWithInertia() {
    Vector &result = inertiaResult();
    result = getunbalLoad();
    if (mass != nullptr) {
        result.addMatrixVector(1.0, *mass, getTrialAccel(), -1.0);
        if (alphaM != 0.0)
            result.addMatrixVector(1.0, *mass, getTrialVel(), -alphaM);
    }
    return result;
}

// -------------------------------------------------------------------- state

int Node::commitState() {
    if (disp != nullptr) {
        for (int i = 0; i < numberDOF; i++) {
            // The trial values become the committed ones, and both changes go to zero because the
            // two states now coincide.
            disp[i + numberDOF] = disp[i];
            disp[i + 2 * numberDOF] = 0.0;
            disp[i + 3 * numberDOF] = 0.0;
        }
    }
    commitHalf(vel, numberDOF);
    commitHalf(accel, numberDOF);
    return 0;
}

// Goes back to the committed responses, trial velocity and acceleration included. The unbalanced
// load is left as it is; revertToStart clears that too.
int Node::revertToLastCommit() {
    if (disp != nullptr) {
        for (int i = 0; i < numberDOF; i++) {
            disp[i] = disp[i + numberDOF];
            disp[i + 2 * numberDOF] = 0.0;
            disp[i + 3 * numberDOF] = 0.0;
        }
    }
    revertHalf(vel, numberDOF);
    revertHalf(accel, numberDOF);
    return 0;
}

// Trial and committed values are both zeroed, so there is no earlier state to go back to
// afterwards. Storage that was never made stays unmade, and mass, R, damping factor, eigenvectors
// and coordinates are kept.
int Node::revertToStart() {
    zeroArray(disp, 4 * numberDOF);
    zeroArray(vel, 2 * numberDOF);
    zeroArray(accel, 2 * numberDOF);
    if (unbalLoad != nullptr)
        unbalLoad->Zero();
    if (dispSensitivity != nullptr)
        dispSensitivity->Zero();
    if (velSensitivity != nullptr)
        velSensitivity->Zero();
    if (accSensitivity != nullptr)
        accSensitivity->Zero();
    return 0;
}

// ---------------------------------------------------------- mass, damping, R

const Matrix &Node::getMass() {
    // A node with a mass returns its own matrix. Otherwise the shared scratch is returned, and it
    // must be cleared each time because getDamp of any node of this size may have filled it.
    if (mass != nullptr)
        return *mass;
    if (matrixIndex < 0)
        joinMatrixTable();
    Matrix &scratch = *matrixTable()[matrixIndex];
    scratch.Zero();
    return scratch;
}

// The matrix must be square with one row per dof; a matrix of another shape is refused and the
// present mass stays. The values are copied, and the domain is told of the change.
int Node::setMass(const Matrix &newMass) {
    if (newMass.noRows() != numberDOF || newMass.noCols() != numberDOF) {
        *consoleStream << "Node::setMass - incompatable matrices\n";
        return -1;
    }
    if (mass == nullptr) {
        mass = new (std::nothrow) Matrix(numberDOF, numberDOF);
        if (mass == nullptr || mass->noRows() != numberDOF) {
            delete mass;
            mass = nullptr;
            *consoleStream << "FATAL Node::setMass - ran out of memory\n";
            return -1;
        }
    }
    *mass = newMass;
    tellParameterChange();
    return 0;
}

// Must come before setR, which refuses to work without the matrix. Each call clears R, even when
// the number of columns stays the same, so entries have to be set again after it.
int Node::setNumColR(int numCol) {
    if (R != nullptr && R->noCols() != numCol) {
        delete R;
        R = nullptr;
    }
    if (R == nullptr) {
        R = new (std::nothrow) Matrix(numberDOF, numCol);
        if (R == nullptr || (numberDOF * numCol > 0 && R->noRows() != numberDOF))
            outOfMemory("FATAL Node::setNumColR() - out of memory\n");
    }
    R->Zero();
    return 0;
}

int Node::setR(int row, int col, double value) {
    if (R == nullptr) {
        *consoleStream << "Node:setR() - R has not been initialised\n";
        return -1;
    }
    if (row >= 0 && row < numberDOF && col >= 0 && col < R->noCols()) {
        (*R)(row, col) = value;
        return 0;
    }
    *consoleStream << "Node:setR() - row, col index out of range\n";
    return -1;
}

// Multiplies R by V into the shared result vector. Without R, or when V does not have one entry
// per column of R, the result is zero; the size mismatch also writes a message, but no error code
// reaches the caller.
const Vector &Node::getRV(const Vector &V) {
    Vector &result = inertiaResult();
    if (R == nullptr) {
        result.Zero();
    } else if (R->noCols() == V.Size()) {
        result.addMatrixVector(0.0, *R, V, 1.0);
    } else {
        *consoleStream << "WARNING Node::getRV() - R and V of incompatable dimesions\n";
        *consoleStream << "R: " << *R << "V: " << V;
        result.Zero();
    }
    return result;
}

int Node::setRayleighDampingFactor(double newAlphaM) {
    // The domain hears of a real change only; setting the same factor again does not disturb it.
    if (newAlphaM != alphaM)
        tellParameterChange();
    alphaM = newAlphaM;
    return 0;
}

double Node::getRayleighDampingFactor() const {
    return alphaM;
}

const Matrix &Node::getDamp() {
    if (matrixIndex < 0)
        joinMatrixTable();
    Matrix &scratch = *matrixTable()[matrixIndex];
    if (mass != nullptr && alphaM != 0.0) {
        // The mass is copied to the scratch and scaled there, so the node's own mass keeps its
        // values.
        scratch = *mass;
        scratch *= alphaM;
    } else {
        scratch.Zero();
    }
    return scratch;
}

// ------------------------------------------------------------- eigenvectors

int Node::setNumEigenvectors(int numVectorsToStore) {
    if (numVectorsToStore < 1) {
        *consoleStream << "Node::setNumEigenvectors() - " << numVectorsToStore << " < 0\n";
        return -1;
    }
    // With the same number of modes the matrix is reused and cleared. Another number replaces it,
    // and the stored modes are lost in both cases.
    if (theEigenvectors != nullptr && theEigenvectors->noCols() == numVectorsToStore) {
        theEigenvectors->Zero();
        return 0;
    }
    delete theEigenvectors;
    theEigenvectors = new (std::nothrow) Matrix(numberDOF, numVectorsToStore);
    if (theEigenvectors == nullptr ||
        (numberDOF > 0 && theEigenvectors->noCols() != numVectorsToStore)) {
        delete theEigenvectors;
        theEigenvectors = nullptr;
        *consoleStream << "Node::setNumEigenvectors() - out of memory\n";
        return -2;
    }
    return 0;
}

void Node::clearEigenvectors() {
    delete theEigenvectors;
    theEigenvectors = nullptr;
}

// Needs setNumEigenvectors first. Modes count from 1 and columns from 0, so mode 3 goes to column
// 2.
int Node::setEigenvectors(int mode, const Vector &eigenvector) {
    if (theEigenvectors == nullptr || mode < 1 || mode > theEigenvectors->noCols()) {
        *consoleStream << "Node::setEigenvectors() - mode " << mode << " invalid\n";
        return -1;
    }
    if (eigenvector.Size() != numberDOF) {
        *consoleStream << "Node::setEigenvectors() - eigenvector of incorrect size\n";
        return -2;
    }
    for (int i = 0; i < numberDOF; i++)
        (*theEigenvectors)(i, mode - 1) = eigenvector(i);
    return 0;
}

// Null, after a message, when no modes are held. The matrix stays the node's own and lasts until
// clearEigenvectors or a change in the number of modes.
const Matrix *Node::getEigenvectors() {
    if (theEigenvectors == nullptr)
        *consoleStream << "Node::getEigenvectors() - eigenvectors have not been set\n";
    return theEigenvectors;
}

// ------------------------------------------------------------------ display

int Node::displaySelf(Renderer &viewer, int displayMode, float fact) {
    if (displayMode == 0)
        return 0;
    if (displayMode < -1)
        return 0;

    Vector position(3);
    const Vector &committed = getDisp();
    int numCoords = Crd != nullptr ? Crd->Size() : 0;
    for (int i = 0; i < numCoords && i < 3; i++) {
        // Coordinates and dofs are paired by index, and a coordinate without a dof is not moved. A
        // coordinate of 2.0 with a committed displacement of 0.01 and fact 50 is drawn at 2.5.
        double u = i < numberDOF ? committed(i) : 0.0;
        position(i) = (*Crd)(i) + fact * u;
    }

    if (displayMode == -1) {
        std::string text = std::to_string(getTag());
        return viewer.drawText(position, text.c_str(), static_cast<int>(text.size()), 'l', 'b');
    }
    return viewer.drawPoint(position, 0.0f, displayMode);
}

// --------------------------------------------------------------- parameters

void Node::tellParameterChange() {
    // A node that is not in a domain has nobody to tell.
    Domain *theDomain = getDomain();
    if (theDomain != nullptr)
        theDomain->parameterChange();
}

// Translates words into the IDs that the other parameter methods use: 1 to 3 for the mass of a
// dof, 4 to 6 for a coordinate. "-coord 2" gives 5, which updateParameter takes back to coordinate
// index 1.
int Node::setParameter(const char **argv, int argc, Information &info) {
    if (argc < 1)
        return -1;
    if (std::strcmp(argv[0], "-mass") == 0 || std::strcmp(argv[0], "-coord") == 0) {
        if (argc < 2)
            return -1;
        bool isMass = std::strcmp(argv[0], "-mass") == 0;
        // atoi gives 0 for a word that is not a number, and the lower limit below refuses it.
        int number = std::atoi(argv[1]);
        // Only a dof or a coordinate the node has: another number would name
        // some other parameter (-coord 0 the mass of the third dof).
        int limit = isMass ? (numberDOF < 3 ? numberDOF : 3) : (Crd != nullptr ? Crd->Size() : 0);
        if (number < 1 || number > limit) {
            *consoleStream << "WARNING: Could not set parameter in Node. "
                           << "\n";
            return -1;
        }
        info.kind = Information::DoubleKind;
        return isMass ? number : number + 3;
    }
    *consoleStream << "WARNING: Could not set parameter in Node. "
                   << "\n";
    return -1;
}

// A mass parameter changes one diagonal entry and leaves the rest of the matrix alone. An ID that
// fits nothing on this node is passed over, and the result is 0 in that case too.
int Node::updateParameter(int pparameterID, Information &info) {
    tellParameterChange();
    if (pparameterID >= 1 && pparameterID <= 3) {
        int dof = pparameterID - 1;
        if (mass != nullptr && dof < numberDOF)
            (*mass)(dof, dof) = info.doubleValue;
    } else if (pparameterID >= 4 && pparameterID <= 6) {
        int direction = pparameterID - 4;
        if (Crd != nullptr && direction < Crd->Size()) {
            double value = info.doubleValue;
            // Every element of the domain is visited after a change, so an unchanged value is
            // filtered out first.
            if ((*Crd)(direction) != value) {
                (*Crd)(direction) = value;
                // The elements recompute their geometry from the nodes.
                Domain *theDomain = getDomain();
                if (theDomain != nullptr) {
                    ElementIter &theElements = theDomain->getElements();
                    Element *theElement;
                    while ((theElement = theElements()) != nullptr)
                        theElement->setDomain(theDomain);
                }
            }
        }
    }
    return 0;
}

int Node::activateParameter(int passedParameterID) {
    parameterID = passedParameterID;
    return 0;
}

// Maps the active IDs 4, 5 and 6 to the directions 1, 2 and 3; 0 means that no coordinate of this
// node is active.
int Node::getCoordSensitivityIndex() {
    if (parameterID >= 4 && parameterID <= 6)
        return parameterID - 3;
    return 0;
}

// True in just those cases where getMassSensitivity has an entry other than zero, so a caller can
// avoid building the matrix.
bool Node::hasMassSensitivity() const {
    return mass != nullptr && parameterID >= 1 && parameterID <= 3 && parameterID <= numberDOF;
}

// Damping here is alphaM times the mass, and alphaM does not depend on the active parameter, so
// the derivative of the mass is scaled by the same factor.
Matrix Node::getDampSensitivity() {
    Matrix result = getMassSensitivity();
    result *= alphaM;
    return result;
}

// A mass parameter is itself a diagonal entry, so the derivative is 1 at that entry and 0
// elsewhere: with parameter 2 active, only (1, 1) is set. The matrix is returned by value, so it
// does not touch the shared scratch.
Matrix Node::getMassSensitivity() {
    if (mass == nullptr)
        return Matrix(numberDOF, numberDOF);
    Matrix result(mass->noRows(), mass->noCols());
    int dof = parameterID - 1;
    if (parameterID >= 1 && parameterID <= 3 && dof < result.noRows())
        result(dof, dof) = 1.0;
    return result;
}

int Node::addInertiaLoadSensitivityToUnbalance(const Vector &accelG, double fact,
                                               bool somethingRandomInMotions) {
    if (mass == nullptr || R == nullptr)
        return 0;
    // When the motion itself varies, accelG is the quantity differentiated and the full mass
    // multiplies it. Otherwise the motion is fixed, and only a mass parameter of this node can
    // contribute, through the derivative of the mass.
    if (somethingRandomInMotions)
        return subtractInertia(*mass, accelG, fact);
    if (!hasMassSensitivity())
        return 0;
    Matrix massSens = getMassSensitivity();
    return subtractInertia(massSens, accelG, fact);
}

// Stores one gradient as column gradNum - 1 of each matrix. A null vector means that there is
// nothing to store for that response.
int Node::storeSensitivity(const Vector *dispSens, const Vector *velSens, const Vector *accSens,
                           int gradNum, int numGrads) {
    if (gradNum < 1 || gradNum > numGrads) {
        *consoleStream << "Node::storeSensitivity() - gradient number " << gradNum << " outside 1.."
                       << numGrads << "\n";
        return -1;
    }
    // Sized by the gradients asked so far; asking more later grows the
    // matrix and keeps the columns already stored.
    auto store = [&](Matrix *&sens, const Vector *values) {
        // Columns are added but never dropped: a matrix with 2 columns asked for 3 gradients is
        // copied into one with 3, and a later call for 1 leaves it at 3. A matrix with another row
        // count belongs to a former dof count, so its values are not carried over.
        if (sens == nullptr || sens->noCols() < numGrads || sens->noRows() != numberDOF) {
            Matrix *grown = new Matrix(numberDOF, numGrads);
            if (sens != nullptr && sens->noRows() == numberDOF)
                for (int j = 0; j < sens->noCols(); j++)
                    for (int i = 0; i < numberDOF; i++)
                        (*grown)(i, j) = (*sens)(i, j);
            delete sens;
            sens = grown;
        }
        for (int i = 0; i < numberDOF && i < values->Size(); i++)
            (*sens)(i, gradNum - 1) = (*values)(i);
    };
    if (dispSens != nullptr)
        store(dispSensitivity, dispSens);
    // Velocity and acceleration are stored as a pair or not at all, so a static analysis can pass
    // null for both.
    if (velSens != nullptr && accSens != nullptr) {
        store(velSensitivity, velSens);
        store(accSensitivity, accSens);
    }
    return 0;
}

double Node::sensitivityEntry(const Matrix *sens, int dof, int gradNum) {
    if (sens == nullptr)
        return 0.0;
    // dof and gradNum count from 1; anything outside the stored matrix has no
    // sensitivity rather than reading past it.
    if (dof < 1 || dof > sens->noRows() || gradNum < 1 || gradNum > sens->noCols())
        return 0.0;
    return (*sens)(dof - 1, gradNum - 1);
}

double Node::getDispSensitivity(int dof, int gradNum) {
    return sensitivityEntry(dispSensitivity, dof, gradNum);
}

double Node::getVelSensitivity(int dof, int gradNum) {
    return sensitivityEntry(velSensitivity, dof, gradNum);
}

double Node::getAccelSensitivity(int dof, int gradNum) {
    return sensitivityEntry(accSensitivity, dof, gradNum);
}

// getDispSensitivity gives 0.0 both for a stored zero and for a missing column; this tells the two
// apart.
bool Node::hasDispSensitivity(int gradNum) const {
    return dispSensitivity != nullptr && gradNum >= 1 && gradNum <= dispSensitivity->noCols();
}

bool Node::hasVelSensitivity(int gradNum) const {
    return velSensitivity != nullptr && gradNum >= 1 && gradNum <= velSensitivity->noCols();
}

// -------------------------------------------------------------- persistence

int Node::sendSelf(int commitTag, ObjectChannel &channel) {
    // The keys are drawn before the ID is filled because they travel in it. A key once drawn is
    // kept, so repeated saves of the node use the same ones.
    if (dbTagDisp == 0)
        dbTagDisp = channel.newDbTag();
    if (dbTagVel == 0)
        dbTagVel = channel.newDbTag();
    if (dbTagAccel == 0)
        dbTagAccel = channel.newDbTag();
    if (dbTagLoad == 0)
        dbTagLoad = channel.newDbTag();

    int dataTag = getDbTag();
    // Entries 2 to 6 and 12 are flags where 1 means that the part is missing; 1, 7 and 13 are
    // sizes, and 8 to 11 are keys. recvSelf reads the record by the same positions, so both
    // methods must change together.
    ID data(14);
    data(0) = getTag();
    data(1) = numberDOF;
    data(2) = disp == nullptr ? 1 : 0;
    data(3) = vel == nullptr ? 1 : 0;
    data(4) = accel == nullptr ? 1 : 0;
    data(5) = mass == nullptr ? 1 : 0;
    data(6) = unbalLoad == nullptr ? 1 : 0;
    data(7) = Crd != nullptr ? Crd->Size() : 0;
    data(8) = dbTagDisp;
    data(9) = dbTagVel;
    data(10) = dbTagAccel;
    data(11) = dbTagLoad;
    data(12) = R == nullptr ? 1 : 0;
    data(13) = R == nullptr ? 0 : R->noCols();

    int res = channel.sendID(dataTag, commitTag, data);
    if (res < 0) {
        *consoleStream << " Node::sendSelf() - failed to send ID data\n";
        return res;
    }
    // A channel keeps one message per kind, size and key: when R has the
    // shape of the mass the two would meet, so R then goes under the
    // displacement's key, where no other matrix is sent.
    int keyR = (mass != nullptr && R != nullptr && R->noCols() == numberDOF) ? dbTagDisp : dataTag;

    // The parts of the node that follow the ID, in order, each under its
    // key; a part the node does not have is not sent.
    struct Part {
        // A part has a vector or a matrix, or neither when the node lacks it; in that case the
        // loop passes it over.
        int key;
        const Vector *vector;
        const Matrix *matrix;
        const char *failure;
    };
    // getCoords never gives a null reference, so the coordinates are always sent, as an empty
    // vector for a blank node. Of the responses only the committed views are listed.
    const Part parts[] = {
        {dataTag, &getCoords(), nullptr, " Node::sendSelf() - failed to send Vecor data\n"},
        {dbTagDisp, commitDisp, nullptr, " Node::sendSelf() - failed to send Disp data\n"},
        {dbTagVel, commitVel, nullptr, " Node::sendSelf() - failed to send Vel data\n"},
        {dbTagAccel, commitAccel, nullptr, " Node::sendSelf() - failed to send Accel data\n"},
        {dataTag, nullptr, mass, " Node::sendSelf() - failed to send Mass data\n"},
        {keyR, nullptr, R, " Node::sendSelf() - failed to send R data\n"},
        {dbTagLoad, unbalLoad, nullptr, " Node::sendSelf() - failed to send Load data\n"},
    };
    for (const Part &part : parts) {
        int sent = 0;
        if (part.vector != nullptr)
            sent = channel.sendVector(part.key, commitTag, *part.vector);
        else if (part.matrix != nullptr)
            sent = channel.sendMatrix(part.key, commitTag, *part.matrix);
        if (sent < 0) {
            *consoleStream << part.failure;
            return sent;
        }
    }
    return 0;
}

// The record is checked first and the node changed afterwards, part by part. A failure past the
// check leaves the parts already received in place.
int Node::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &) {
    int dataTag = getDbTag();
    ID data(14);
    int res = channel.recvID(dataTag, commitTag, data);
    if (res < 0) {
        *consoleStream << "Node::recvSelf() - failed to receive ID data\n";
        return res;
    }
    // Every size the record gives is checked against the messages stored
    // before the node changes: a damaged count is a refused node.
    const int receivedDOF = data(1);
    const int numColumnsR = data(13);
    // The same choice of key as in sendSelf. For 6 dofs with a mass and a 6-column R, both
    // matrices are 6 x 6, and R is found under the displacement's key in entry 8.
    const int keyForR = (data(5) == 0 && numColumnsR == receivedDOF) ? data(8) : dataTag;
    // The plain range tests come first, so an impossible count never reaches the channel. Each
    // later line looks for a stored message only when its flag says that the part was sent.
    const bool sound =
        receivedDOF >= 1 && receivedDOF <= maxDOF && data(7) >= 0 && data(7) <= 3 &&
        channel.holdsVector(dataTag, commitTag, data(7)) &&
        (data(2) == 1 || channel.holdsVector(data(8), commitTag, receivedDOF)) &&
        (data(3) != 0 || channel.holdsVector(data(9), commitTag, receivedDOF)) &&
        (data(4) != 0 || channel.holdsVector(data(10), commitTag, receivedDOF)) &&
        (data(5) != 0 || channel.holdsMatrix(dataTag, commitTag, receivedDOF, receivedDOF)) &&
        (data(12) != 0 || channel.holdsMatrix(keyForR, commitTag, receivedDOF, numColumnsR)) &&
        (data(6) != 0 || channel.holdsVector(data(11), commitTag, receivedDOF));
    if (!sound) {
        *consoleStream << "Node::recvSelf() - the saved node " << data(0) << " is damaged\n";
        return -1;
    }
    setTag(data(0));
    // Everything freed here was sized by the old dof count. With an equal count the storage is
    // kept and overwritten in place.
    if (receivedDOF != numberDOF) {
        releaseResponses();
        delete theEigenvectors;
        delete dispSensitivity;
        delete velSensitivity;
        delete accSensitivity;
        theEigenvectors = dispSensitivity = velSensitivity = accSensitivity = nullptr;
    }
    numberDOF = receivedDOF;
    dbTagDisp = data(8);
    dbTagVel = data(9);
    dbTagAccel = data(10);
    dbTagLoad = data(11);
    // The dof count may be new, so the old index could lead to a matrix of the wrong size.
    joinMatrixTable();

    int numCoords = data(7);
    if (Crd == nullptr || Crd->Size() != numCoords) {
        delete Crd;
        Crd = new (std::nothrow) Vector(numCoords);
        if (Crd == nullptr || Crd->Size() != numCoords) {
            *consoleStream << "Node::recvSelf() - out of memory creating Coordinate vector\n";
            return -1;
        }
    }
    if (channel.recvVector(dataTag, commitTag, *Crd) < 0) {
        *consoleStream << "Node::recvSelf() - failed to receive the Coordinate vector\n";
        return -2;
    }

    if (data(2) == 1) {
        if (disp != nullptr) {
            commitDisp->Zero();
            trialDisp->Zero();
        }
    } else {
        if (disp == nullptr)
            createDisp();
        // Received through the view, the values land in the committed block of disp. The trial
        // vector then takes them over, so the node resumes from the committed state.
        res = channel.recvVector(dbTagDisp, commitTag, *commitDisp);
        if (res < 0) {
            *consoleStream << "Node::recvSelf - failed to receive Disp data\n";
            return res;
        }
        *trialDisp = *commitDisp;
    }

    if (data(3) == 0) {
        if (vel == nullptr)
            createVel();
        if (channel.recvVector(dbTagVel, commitTag, *commitVel) < 0) {
            *consoleStream << "Node::recvSelf - failed to receive Velocity data\n";
            return -3;
        }
        *trialVel = *commitVel;
    }

    if (data(4) == 0) {
        if (accel == nullptr)
            createAccel();
        if (channel.recvVector(dbTagAccel, commitTag, *commitAccel) < 0) {
            *consoleStream << "Node::recvSelf - failed to receive Acceleration data\n";
            return -4;
        }
        *trialAccel = *commitAccel;
    }

    if (data(5) == 0) {
        // A mass that is still here has the right shape, because a change of dof count has already
        // released it.
        if (mass == nullptr) {
            mass = new (std::nothrow) Matrix(numberDOF, numberDOF);
            if (mass == nullptr) {
                *consoleStream << "Node::recvData -- ran out of memory\n";
                return -5;
            }
        }
        if (channel.recvMatrix(dataTag, commitTag, *mass) < 0) {
            *consoleStream << "Node::recvSelf() - failed to receive Mass data\n";
            return -6;
        }
    }

    if (data(12) == 0) {
        int numColR = data(13);
        // R may have another number of columns even when the dof count is unchanged, so its shape
        // is checked separately.
        if (R == nullptr || R->noCols() != numColR) {
            delete R;
            R = new (std::nothrow) Matrix(numberDOF, numColR);
            if (R == nullptr) {
                *consoleStream << "Node::recvData -- ran out of memory\n";
                return -1;
            }
        }
        // Gives the same key as keyForR above, since numberDOF and dbTagDisp have by now been
        // taken from the record.
        int keyR = (data(5) == 0 && numColR == numberDOF) ? dbTagDisp : dataTag;
        res = channel.recvMatrix(keyR, commitTag, *R);
        if (res < 0) {
            *consoleStream << "Node::recvSelf() - failed to receive R data\n";
            return -7;
        }
    }

    if (data(6) == 0) {
        // An existing vector already has one entry per dof, for the same reason as the mass, and
        // is simply overwritten.
        if (unbalLoad == nullptr) {
            unbalLoad = new (std::nothrow) Vector(numberDOF);
            if (unbalLoad == nullptr) {
                *consoleStream << "Node::recvData -- ran out of memory\n";
                return -10;
            }
        }
        res = channel.recvVector(dbTagLoad, commitTag, *unbalLoad);
        if (res < 0) {
            *consoleStream << "Node::recvSelf() - failed to receive Load data\n";
            return -8;
        }
    }
    return 0;
}
