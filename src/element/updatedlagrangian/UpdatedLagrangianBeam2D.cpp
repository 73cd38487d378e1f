/*
 * Models a plane two-node beam, three degrees of freedom per node, whose reference configuration
 * is the last committed one. setDomain finds the nodes and fixes the starting geometry; update or
 * getResistingForce then derives the trial end forces from the committed ones plus stiffness times
 * the displacement increment, and commitState makes trial geometry and forces the next reference.
 * In linear mode the axes keep their initial direction and the geometric stiffness drops out. A
 * zero length marks an element without usable geometry, whose stiffness and forces come back as
 * zero. Results are references into one workspace common to the elements, so use or copy one
 * before asking for the next.
 */
#include "element/updatedlagrangian/UpdatedLagrangianBeam2D.h"

#include <cmath>
#include <cstring>
#include <new>

#include "core/Information.h"
#include "core/MessageStream.h"
#include "domain/Domain.h"
#include "domain/ElementResponseHandle.h"
#include "domain/Node.h"
#include "domain/Renderer.h"

namespace {

// The results and work of the whole family.
struct Shared {
    // K, M and P are handed out by reference and overwritten by the next element that fills them.
    // The matrix named local is separate from K so that computing a force does not destroy a
    // stiffness the caller still holds.
    Matrix K{6, 6};
    Matrix M{6, 6};
    // The zero matrix and zero vector are returned as they stand, so nothing may write to them.
    Matrix zeroMatrix{6, 6};
    Matrix local{6, 6};
    Vector P{6};
    Vector zeroVector{6};
    Vector d{6};
    Vector global{6};
    Vector accelerations{6};
    Vector end1{3};
    Vector end2{3};
    Vector colour{3};
};

Shared &shared() {
    static Shared work;
    return work;
}

bool is(const char *word, const char *name) {
    return word != nullptr && std::strcmp(word, name) == 0;
}

} // namespace

// lumpedMass starts at -1, which selects the full matrix of formLocalMass; zero means massless,
// and a positive value is a mass placed at each node. length stays 0 until setDomain has valid
// nodes, and that zero is what the other methods test before doing any work.
UpdatedLagrangianBeam2D::UpdatedLagrangianBeam2D(int tag, int classTag, int nodeI, int nodeJ,
                                                 bool isLinear)
    : Element(tag, classTag), linear(isLinear), length(0.0), sine(0.0), cosine(0.0),
      lumpedMass(-1.0), nodeTags(2), node1(nullptr), node2(nullptr), committedLength(0.0),
      committedCosine(0.0), committedSine(0.0), trialForce(6), committedForce(6), forceDispEnd(0),
      forceDispDof(0), initialStiffness(nullptr), initialLength(0.0), initialCosine(0.0),
      initialSine(0.0), nodes{nullptr, nullptr} {
    nodeTags(0) = nodeI;
    nodeTags(1) = nodeJ;
}

UpdatedLagrangianBeam2D::~UpdatedLagrangianBeam2D() {
    delete initialStiffness;
}

// The node checks come before the base class is told of the domain, so a failed check leaves the
// element unattached. A null domain clears the node pointers and the length.
void UpdatedLagrangianBeam2D::setDomain(Domain *theDomain) {
    if (theDomain == nullptr) {
        length = 0.0;
        node1 = node2 = nullptr;
        return;
    }
    node1 = theDomain->getNode(nodeTags(0));
    node2 = theDomain->getNode(nodeTags(1));
    if (node1 == nullptr) {
        *consoleStream << "WARNING (W_C_10) - UpdatedLagrangianBeam2D::setDomain(..) [" << getTag()
                       << "]\n"
                       << nodeTags(0) << "Nd1 does not exist in model for element \n"
                       << " Tag = " << getTag();
        return;
    }
    if (node2 == nullptr) {
        *consoleStream << "WARNING (W_C_20) - UpdatedLagrangianBeam2D::setDomain(..) [" << getTag()
                       << "]\n"
                       << nodeTags(1) << "Nd2 does not exist in model for element\n"
                       << " Tag = " << getTag();
        // node1 is cleared as well because the displacement methods test only node1 before they
        // use both nodes.
        node1 = nullptr;
        return;
    }
    if (node1->getNumDOF() != 3 || node2->getNumDOF() != 3) {
        *consoleStream << "WARNING (W_C_30) - UpdatedLagrangianBeam2D::setDomain() [" << getTag()
                       << "]\n"
                       << "node and/or node " << nodeTags(0) << " " << nodeTags(1)
                       << " have/has incorrect number "
                       << "of dof's at end for element\n ";
        Print(*consoleStream, 0);
        node1 = node2 = nullptr;
        return;
    }
    // A plane beam: nodes of another dimension leave it outside the Domain,
    // which refuses it.
    if (node1->getCoords().Size() != 2 || node2->getCoords().Size() != 2) {
        *consoleStream << "WARNING UpdatedLagrangianBeam2D::setDomain() - element " << getTag()
                       << ": nodes " << nodeTags(0) << " and " << nodeTags(1)
                       << " must have 2 coordinates\n";
        node1 = node2 = nullptr;
        return;
    }

    DomainItem::setDomain(theDomain);
    const Vector &xI = node1->getCoords();
    const Vector &xJ = node2->getCoords();
    double dx = xJ(0) - xI(0), dy = xJ(1) - xI(1);
    // Trial, committed and initial geometry start out equal. Nodes at (0, 0) and (3, 4) give
    // length 5, cosine 0.6 and sine 0.8. With coincident nodes the length stays 0 and the
    // divisions below are skipped.
    length = committedLength = initialLength = std::sqrt(dx * dx + dy * dy);
    if (length == 0.0) {
        *consoleStream << "WARNING UpdatedLagrangianBeam2D::setDomain(): zero length\n";
        return;
    }
    cosine = committedCosine = initialCosine = dx / length;
    sine = committedSine = initialSine = dy / length;
}

// Moves only the trial length and direction to the displaced chord; the committed ones remain the
// reference for increments until commitState.
void UpdatedLagrangianBeam2D::updateState() {
    if (node1 == nullptr || node2 == nullptr)
        return;
    const Vector &xI = node1->getCoords();
    const Vector &xJ = node2->getCoords();
    const Vector &uI = node1->getTrialDisp();
    const Vector &uJ = node2->getTrialDisp();
    double dx = (xJ(0) + uJ(0)) - (xI(0) + uI(0));
    double dy = (xJ(1) + uJ(1)) - (xI(1) + uI(1));
    double L = std::sqrt(dx * dx + dy * dy);
    if (L == 0.0) {
        // The direction stays what it was.
        if (lengthMessage.first())
            *consoleStream << "WARNING (W_B_40) - UpdatedLagrangianBeam2D::updateState() ["
                           << getTag() << "\n"
                           << "L = 0\n";
        return;
    }
    length = L;
    cosine = dx / L;
    sine = dy / L;
}

int UpdatedLagrangianBeam2D::getNumNodes() const {
    return 2;
}

const ID &UpdatedLagrangianBeam2D::getNodeTags() const {
    return nodeTags;
}

Node **UpdatedLagrangianBeam2D::getNodePtrs() {
    nodes[0] = node1;
    nodes[1] = node2;
    return nodes;
}

int UpdatedLagrangianBeam2D::getNumDOF() const {
    return 6;
}

// ------------------------------------------------------------ measures

void UpdatedLagrangianBeam2D::localTrialDisplacement(Vector &d) {
    // This return leaves d untouched, so callers zero it first.
    if (length == 0.0 || node1 == nullptr)
        return;
    const Vector &uI = node1->getTrialDisp();
    const Vector &uJ = node2->getTrialDisp();
    double c = cosine, s = sine;
    d(0) = c * uI(0) + s * uI(1);
    d(1) = -s * uI(0) + c * uI(1);
    d(2) = uI(2);
    d(3) = c * uJ(0) + s * uJ(1);
    d(4) = -s * uJ(0) + c * uJ(1);
    d(5) = uJ(2);
}

void UpdatedLagrangianBeam2D::localDisplacementIncrement(Vector &d) {
    if (length == 0.0 || node1 == nullptr)
        return;
    const Vector &uI = node1->getTrialDisp();
    const Vector &uJ = node2->getTrialDisp();
    const Vector &cI = node1->getDisp();
    const Vector &cJ = node2->getDisp();
    // The increment is resolved along the committed axes, not the trial ones, because the
    // committed forces it will be added to refer to those axes.
    double c = committedCosine, s = committedSine;
    double dxI = uI(0) - cI(0), dyI = uI(1) - cI(1);
    double dxJ = uJ(0) - cJ(0), dyJ = uJ(1) - cJ(1);
    d(0) = c * dxI + s * dyI;
    d(1) = -s * dxI + c * dyI;
    d(2) = uI(2) - cI(2);
    d(3) = c * dxJ + s * dyJ;
    d(4) = -s * dxJ + c * dyJ;
    d(5) = uJ(2) - cJ(2);
}

// Strips the rigid-body motion from six local displacements, in place: entries 2 and 5 become end
// rotations relative to the chord, entry 3 the elongation, and the rest zero. All inputs must be
// read before the first entry is overwritten.
void UpdatedLagrangianBeam2D::naturalFrom(Vector &d) const {
    double L0 = committedLength;
    double du = d(3) - d(0), dw = d(4) - d(1);
    // The chord rotation and elongation; atan2 equals arctan(dw / (L0 + du))
    // for every chord that has not turned over.
    double psi = std::atan2(dw, L0 + du);
    // This equals (L * L - L0 * L0) / (2 * L0) for the new chord length L. With L0 = 10, du = 0
    // and dw = 1 it gives 0.05, close to the exact 0.0499; psi is then 0.0997, so two end
    // rotations of 0.0997 are pure rigid rotation and leave no bending.
    double delta = L0 != 0.0 ? du + (du * du + dw * dw) / (2.0 * L0) : du;
    double t1 = d(2), t2 = d(5);
    d(0) = 0.0;
    d(1) = 0.0;
    d(2) = t1 - psi;
    d(3) = delta;
    d(4) = 0.0;
    d(5) = t2 - psi;
}

void UpdatedLagrangianBeam2D::naturalTrialDeformation(Vector &d) {
    // Zeroing covers the early return of localTrialDisplacement; naturalFrom then works on zeros
    // instead of stale values.
    d.Zero();
    localTrialDisplacement(d);
    naturalFrom(d);
}

void UpdatedLagrangianBeam2D::naturalDeformationIncrement(Vector &d) {
    d.Zero();
    localDisplacementIncrement(d);
    naturalFrom(d);
}

// ------------------------------------------------------------ stiffness

void UpdatedLagrangianBeam2D::addGeometricStiffness(Matrix &K) {
    if (linear)
        return;
    // The axial force at the second end is positive in tension, so tension stiffens the member and
    // compression softens it. Taking the committed value keeps these terms constant through the
    // iterations of a step.
    double P = committedForce(3);
    double L = committedLength;
    if (L == 0.0)
        return;
    // With P = 30 and L = 10 the axial terms are 3, the transverse ones 3.6, the
    // transverse-rotation coupling 3, the direct rotation terms 40 and the cross rotation terms
    // -10. Each off-diagonal term is added on both sides of the diagonal to keep K symmetric.
    double a = P / L;
    K(0, 0) += a;
    K(3, 3) += a;
    K(0, 3) -= a;
    K(3, 0) -= a;
    double b = 1.2 * P / L;
    K(1, 1) += b;
    K(4, 4) += b;
    K(1, 4) -= b;
    K(4, 1) -= b;
    double c = 0.1 * P;
    K(1, 2) += c;
    K(2, 1) += c;
    K(1, 5) += c;
    K(5, 1) += c;
    K(2, 4) -= c;
    K(4, 2) -= c;
    K(4, 5) -= c;
    K(5, 4) -= c;
    double e = 2.0 * P * L / 15.0;
    K(2, 2) += e;
    K(5, 5) += e;
    double f = P * L / 30.0;
    K(2, 5) -= f;
    K(5, 2) -= f;
}

void UpdatedLagrangianBeam2D::localToGlobal(Matrix &K) {
    // T is block-diagonal with [[c, s, 0], [-s, c, 0], [0, 0, 1]] per node;
    // only the upper triangle of K is read, and the result is symmetric.
    double c = cosine, s = sine;
    double T[6][6] = {{c, s, 0, 0, 0, 0}, {-s, c, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 0},
                      {0, 0, 0, c, s, 0}, {0, 0, 0, -s, c, 0}, {0, 0, 0, 0, 0, 1}};
    // The copy lets K be both input and output of transpose(T) * k * T, which is formed in two
    // steps: first k * T, then the product with the transpose.
    double k[6][6];
    for (int i = 0; i < 6; i++)
        for (int j = i; j < 6; j++)
            k[i][j] = k[j][i] = K(i, j);
    double kt[6][6];
    for (int i = 0; i < 6; i++)
        for (int j = 0; j < 6; j++) {
            double sum = 0.0;
            for (int m = 0; m < 6; m++)
                sum += k[i][m] * T[m][j];
            kt[i][j] = sum;
        }
    for (int i = 0; i < 6; i++)
        for (int j = i; j < 6; j++) {
            double sum = 0.0;
            for (int m = 0; m < 6; m++)
                sum += T[m][i] * kt[m][j];
            K(i, j) = K(j, i) = sum;
        }
}

// Adds the stiffness times the increment since the last commit to the committed force. Because it
// starts from the committed force and not from the last trial one, repeated calls within a step do
// not accumulate. f must not be committedForce itself.
void UpdatedLagrangianBeam2D::computeLocalForce(Vector &f) {
    Shared &work = shared();
    getLocalStiff(work.local);
    addGeometricStiffness(work.local);
    if (linear) {
        work.d.Zero();
        localDisplacementIncrement(work.d);
    } else {
        naturalDeformationIncrement(work.d);
    }
    f = committedForce;
    f.addMatrixVector(1.0, work.local, work.d, 1.0);
}

// Applies the transpose of the rotation used for displacements, in the trial direction. For a
// vertical member (c = 0, s = 1) an axial force of 10 at the first end becomes 10 in global y. P
// and f must be different vectors, since f(0) is read again after P(0) is written.
void UpdatedLagrangianBeam2D::toGlobal(const Vector &f, Vector &P) const {
    double c = cosine, s = sine;
    P(0) = c * f(0) - s * f(1);
    P(1) = s * f(0) + c * f(1);
    P(2) = f(2);
    P(3) = c * f(3) - s * f(4);
    P(4) = s * f(3) + c * f(4);
    P(5) = f(5);
}

const Matrix &UpdatedLagrangianBeam2D::getTangentStiff() {
    Matrix &K = shared().K;
    if (length == 0.0) {
        K.Zero();
        return K;
    }
    // Both local parts must be in K before the rotation, since the geometric terms are written in
    // member axes too.
    getLocalStiff(K);
    addGeometricStiffness(K);
    localToGlobal(K);
    return K;
}

const Matrix &UpdatedLagrangianBeam2D::getInitialStiff() {
    // The tangent is copied at the first call and kept until destruction; the reverts do not renew
    // it. If the allocation fails, a zero matrix is returned and the next call tries again.
    if (initialStiffness == nullptr)
        initialStiffness = new (std::nothrow) Matrix(getTangentStiff());
    if (initialStiffness == nullptr)
        return shared().zeroMatrix;
    return *initialStiffness;
}

const Matrix &UpdatedLagrangianBeam2D::getMass() {
    Shared &work = shared();
    // Only an exact zero means no mass; positive and negative values both go to formLocalMass,
    // which must fill at least the upper triangle that localToGlobal reads.
    if (lumpedMass == 0.0)
        return work.zeroMatrix;
    formLocalMass(work.M);
    localToGlobal(work.M);
    return work.M;
}

// ------------------------------------------------------------ forces

const Vector &UpdatedLagrangianBeam2D::getResistingForce() {
    Shared &work = shared();
    if (length == 0.0)
        return work.zeroVector;
    // The direction must be brought up to date before toGlobal, which turns the local forces with
    // the trial cosine and sine.
    if (!linear)
        updateState();
    computeLocalForce(trialForce);
    toGlobal(trialForce, work.P);
    return work.P;
}

const Vector &UpdatedLagrangianBeam2D::getResistingForceIncInertia() {
    Shared &work = shared();
    if (length == 0.0)
        return work.zeroVector;
    const Vector &force = getResistingForce();
    // The sum is built in a separate vector, as the force just returned lives in the shared P.
    work.global = force;
    // A positive lumpedMass acts on the two translations of each node and not on the rotations: a
    // mass of 2 under an acceleration of 3 adds 6.
    if (lumpedMass > 0.0) {
        const Vector &a1 = node1->getTrialAccel();
        const Vector &a2 = node2->getTrialAccel();
        work.global(0) += lumpedMass * a1(0);
        work.global(1) += lumpedMass * a1(1);
        work.global(3) += lumpedMass * a2(0);
        work.global(4) += lumpedMass * a2(1);
    } else if (lumpedMass < 0.0) {
        const Vector &a1 = node1->getTrialAccel();
        const Vector &a2 = node2->getTrialAccel();
        for (int i = 0; i < 3; i++) {
            work.accelerations(i) = a1(i);
            work.accelerations(3 + i) = a2(i);
        }
        // getMass is already in global axes, so the nodal accelerations, rotations included, are
        // used without being turned.
        work.global.addMatrixVector(1.0, getMass(), work.accelerations, 1.0);
    }
    // Mass-proportional damping counts only if the element has mass; with lumpedMass 0 and the
    // three stiffness factors 0, the damping call is skipped whatever alphaM is.
    bool damped =
        (alphaM != 0.0 && lumpedMass != 0.0) || betaK != 0.0 || betaK0 != 0.0 || betaKc != 0.0;
    if (damped)
        work.global += getRayleighDampingForces();
    work.P = work.global;
    return work.P;
}

void UpdatedLagrangianBeam2D::zeroLoad() {}

// Element loads are refused with -1, which is why zeroLoad has nothing to clear.
int UpdatedLagrangianBeam2D::addLoad(ElementalLoad *, double) {
    return -1;
}

int UpdatedLagrangianBeam2D::addInertiaLoadToUnbalance(const Vector &) {
    return -1;
}

int UpdatedLagrangianBeam2D::addInertiaLoadSensitivityToUnbalance(const Vector &, bool) {
    return 0;
}

int UpdatedLagrangianBeam2D::commitSensitivity(int, int) {
    return 0;
}

// ------------------------------------------------------------ state

int UpdatedLagrangianBeam2D::commitState() {
    int result = Element::commitState();
    // A base-class failure is reported and returned, but the commit below still goes ahead.
    if (result != 0)
        *consoleStream << "UpdatedLagrangianBeam2D::commitState () - failed in base class";
    // The geometry is refreshed from the nodes before it is copied. The forces need no turning,
    // because they are stored as components along the member axes and move with them.
    if (!linear && length != 0.0) {
        updateState();
        committedCosine = cosine;
        committedSine = sine;
        committedLength = length;
    }
    // Takes the forces of the latest update or getResistingForce, so one of these must have run
    // for the displacements being committed.
    committedForce = trialForce;
    massMessage.rearm();
    lengthMessage.rearm();
    return result;
}

// Restores geometry and forces together, since the next increment relies on both belonging to the
// same state.
int UpdatedLagrangianBeam2D::revertToLastCommit() {
    cosine = committedCosine;
    sine = committedSine;
    length = committedLength;
    trialForce = committedForce;
    massMessage.rearm();
    lengthMessage.rearm();
    return 0;
}

// Goes back to the geometry setDomain recorded and to zero end forces, for the trial and the
// committed state alike.
int UpdatedLagrangianBeam2D::revertToStart() {
    cosine = committedCosine = initialCosine;
    sine = committedSine = initialSine;
    length = committedLength = initialLength;
    trialForce.Zero();
    committedForce.Zero();
    massMessage.rearm();
    lengthMessage.rearm();
    return 0;
}

// The end forces follow the trial displacements here, not only when a
// resisting force is asked for: a linear step forms that before its update
// and none after, and would commit (and report) the forces it started from.
int UpdatedLagrangianBeam2D::update() {
    if (length == 0.0)
        return 0;
    if (!linear)
        updateState();
    computeLocalForce(trialForce);
    return 0;
}

// ------------------------------------------------------------ output

int UpdatedLagrangianBeam2D::displaySelf(Renderer &theViewer, int displayMode, float fact) {
    if (displayMode != 1 || node1 == nullptr || node2 == nullptr)
        return 0;
    Shared &work = shared();
    const Vector &xI = node1->getCoords(), &xJ = node2->getCoords();
    const Vector &uI = node1->getDisp(), &uJ = node2->getDisp();
    for (int i = 0; i < 2; i++) {
        // Draws committed displacements magnified by fact: with fact = 50 a displacement of 0.01
        // moves the end by 0.5.
        work.end1(i) = xI(i) + fact * uI(i);
        work.end2(i) = xJ(i) + fact * uJ(i);
    }
    work.end1(2) = work.end2(2) = 0.0;
    work.colour(0) = 0.0;
    work.colour(1) = 0.0;
    work.colour(2) = 1.0;
    theViewer.drawLine(work.end1, work.end2, work.colour, work.colour, 1, 1);
    return 0;
}

// The number given to each handle is the responseID that getResponse switches on, and the vector
// or matrix passed with it sets the size of the result, so the two methods must change together.
ResponseHandle *UpdatedLagrangianBeam2D::setResponse(const char **argv, int argc, Information &) {
    if (argc < 1)
        return nullptr;
    const char *word = argv[0];
    if (is(word, "force") || is(word, "forces") || is(word, "localForce"))
        return new ElementResponseHandle(this, 1, Vector(6));
    // The chosen end and dof are stored in the element, not in the handle, so the latest request
    // holds for its other forceDisp responses too. Any end word but "1" selects the second node,
    // as does the initial value 0.
    if (is(word, "forceDisp")) {
        // The end and dof words are optional; missing ones keep their values.
        if (argc > 1)
            forceDispEnd = is(argv[1], "1") ? 1 : 2;
        if (argc > 2) {
            // Unlike the end word, an unrecognised dof word leaves the earlier choice in place.
            if (is(argv[2], "0"))
                forceDispDof = 0;
            else if (is(argv[2], "1"))
                forceDispDof = 1;
            else if (is(argv[2], "2"))
                forceDispDof = 2;
        }
        return new ElementResponseHandle(this, 4, Vector(7));
    }
    if (is(word, "globalForce"))
        return new ElementResponseHandle(this, 5, Vector(6));
    if (is(word, "disp") || is(word, "displacements") || is(word, "displacement"))
        return new ElementResponseHandle(this, 2, Vector(6));
    if (is(word, "stiffness"))
        return new ElementResponseHandle(this, 3, Matrix(6, 6));
    return nullptr;
}

int UpdatedLagrangianBeam2D::getResponse(int responseID, Information &info) {
    Shared &work = shared();
    switch (responseID) {
    case 1:
        if (info.vectorValue != nullptr)
            info.setVector(trialForce);
        return 0;
    case 4: {
        Vector *v = info.vectorValue;
        // Seven entries are needed: one nodal displacement followed by the six local end forces.
        if (v == nullptr || v->Size() < 7)
            return 0;
        Node *end = forceDispEnd == 1 ? node1 : node2;
        (*v)(0) = end != nullptr ? end->getDisp()(forceDispDof) : 0.0;
        for (int i = 0; i < 6; i++)
            (*v)(1 + i) = trialForce(i);
        return 0;
    }
    case 5:
        if (info.vectorValue != nullptr) {
            // Turns the stored trial forces without recomputing them, so the values are those of
            // the last state determination.
            toGlobal(trialForce, work.global);
            info.setVector(work.global);
        }
        return 0;
    case 2:
        if (info.vectorValue != nullptr) {
            // Needed because localTrialDisplacement writes nothing for an element without length
            // or nodes; the response is then zero.
            work.d.Zero();
            localTrialDisplacement(work.d);
            info.setVector(work.d);
        }
        return 0;
    case 3:
        if (info.matrixValue != nullptr)
            info.setMatrix(getTangentStiff());
        return 0;
    default:
        return -1;
    }
}
