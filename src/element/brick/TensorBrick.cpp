/*
 * Takes the brick from nodes to matrices and forces: setDomain finds the nodes, determineState
 * passes their trial displacements to the materials, and the form and force methods sum over the
 * Gauss points. Without attachment and a full set of materials the stiffness stays zero and update
 * fails. Loads and inertia gather in Q, which getResistingForce subtracts from the internal
 * forces. Results sit in the area work() returns, so steps that share it must run in the order
 * shown. sendSelf and recvSelf must keep the same message order and layout.
 */
#include "element/brick/TensorBrick.h"

#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "domain/Domain.h"
#include "domain/ElementalLoad.h"
#include "domain/Node.h"
#include "element/brick/TensorBrickSupport.h"
#include "material/continuum/GaussPoint3D.h"
#include "material/continuum/NDMaterial.h"
#include "persistence/FEM_ObjectBroker.h"
#include "persistence/ObjectChannel.h"

TensorBrick::Work::Work(int numDOF, int numPoints)
    : K(numDOF, numDOF), M(numDOF, numDOF), P(numDOF), accel(numDOF), positions(1 + 3 * numPoints) {
}

// The class declares geometry before points, and members are built in that order, so points
// receives a finished geometry. The node pointers start as null.
TensorBrick::TensorBrick(int tag, int classTag, int numNodes, int order, const int *nodeTags,
                         NDMaterial *material, double b1, double b2, double b3, double rho,
                         const Texts &texts)
    : Element(tag, classTag), numNodes(numNodes), connectedExternalNodes(numNodes), nodePointers{},
      Q(3 * numNodes), b{b1, b2, b3}, rho(rho), geometry(numNodes, order),
      points(geometry, material), attached(false), texts(texts) {
    for (int K = 0; K < numNodes; K++)
        connectedExternalNodes(K) = nodeTags[K];
}

// With no material the points are incomplete, so determineState and sendSelf refuse until recvSelf
// has brought the materials.
TensorBrick::TensorBrick(int classTag, int numNodes, int order, const Texts &texts)
    : Element(0, classTag), numNodes(numNodes), connectedExternalNodes(numNodes), nodePointers{},
      Q(3 * numNodes), b{0.0, 0.0, 0.0}, rho(0.0), geometry(numNodes, order),
      points(geometry, nullptr), attached(false), texts(texts) {}

TensorBrick::~TensorBrick() = default;

void TensorBrick::setDomain(Domain *theDomain) {
    // Cleared before the search, so each early return leaves the brick detached and the guards in
    // the other methods hold.
    attached = false;
    points.invalidate();
    if (theDomain == nullptr) {
        for (Node *&n : nodePointers)
            n = nullptr;
        return;
    }
    if (!tensor_brick_support::findNodes(*this, *theDomain, connectedExternalNodes, numNodes, 3,
                                         nodePointers, geometry, texts.name, getTag(),
                                         texts.nodeNotFound))
        return;
    attached = true;
    points.attach(geometry, nodePointers);
}

int TensorBrick::determineState() {
    // Both conditions are needed: the nodes supply the displacements and the materials take the
    // strains.
    if (!attached || !points.complete()) {
        *consoleStream << texts.name << "::update - element " << getTag()
                       << " has no nodes or materials to work with\n";
        return -1;
    }
    return points.determine(geometry, nodePointers, texts.notConverged, getTag(),
                            texts.notConvergedEnd) == 0
               ? 0
               : -1;
}

int TensorBrick::update() {
    return determineState();
}

void TensorBrick::formStiffness(Matrix &K) {
    // Zeroed before the guard, so a brick that cannot integrate yields a zero matrix and not the
    // previous brick's values.
    K.Zero();
    if (!attached || !points.complete())
        return;
    const int n = numNodes;
    // Sized for the largest brick, 20 nodes * 3 * 3 * 3; an 8-node brick uses the first 216
    // places.
    double T[20 * 27];
    for (int g = 0; g < geometry.numPoints(); g++) {
        const VKtensor &Ct = points.material(g)->getTangentTensor();
        // A material without a tangent tensor adds nothing (its own
        // message has said so).
        if (Ct.total_count() != 81)
            continue;
        // The 81 = 3 * 3 * 3 * 3 values are read with the last subscript running fastest:
        // zero-based C(0, 1, 1, 0) is at ((0 * 3 + 1) * 3 + 1) * 3 + 0 = 12.
        const double *C = Ct.data();
        const double *d = geometry.dNdx(g);
        const double w = geometry.weight(g);
        // T(i, a, c, dd) = sum over bb of dN_i/dx_bb C(a, bb, c, dd).
        for (int i = 0; i < n; i++)
            for (int a = 0; a < 3; a++)
                for (int c = 0; c < 3; c++)
                    for (int dd = 0; dd < 3; dd++) {
                        double sum = 0.0;
                        for (int bb = 0; bb < 3; bb++)
                            sum += d[3 * i + bb] * C[((a * 3 + bb) * 3 + c) * 3 + dd];
                        T[((i * 3 + a) * 3 + c) * 3 + dd] = sum;
                    }
        // The second half of the product sums over dd. Splitting it this way leaves three products
        // for each entry of K in place of a nine-term double sum. Node i = 2 with direction a = 1
        // is row 7.
        for (int i = 0; i < n; i++)
            for (int a = 0; a < 3; a++)
                for (int j = 0; j < n; j++)
                    for (int c = 0; c < 3; c++) {
                        double sum = 0.0;
                        for (int dd = 0; dd < 3; dd++)
                            sum += T[((i * 3 + a) * 3 + c) * 3 + dd] * d[3 * j + dd];
                        K(3 * i + a, 3 * j + c) += w * sum;
                    }
    }
}

const Matrix &TensorBrick::getTangentStiff() {
    Work &w = work();
    // formStiffness only reads the tangents, so the materials must be brought to the current
    // displacements first.
    if (attached && points.complete())
        determineState();
    formStiffness(w.K);
    return w.K;
}

void TensorBrick::formMass(Matrix &M) {
    M.Zero();
    // The mass needs the shape functions and rho but no material, so points.complete() is not
    // asked.
    if (!attached || rho == 0.0)
        return;
    for (int g = 0; g < geometry.numPoints(); g++) {
        const double *h = geometry.N(g);
        const double f = rho * geometry.weight(g);
        for (int K = 0; K < numNodes; K++)
            for (int L = 0; L < numNodes; L++) {
                const double m = f * h[K] * h[L];
                // Only equal directions couple, and all three take the same m: K = 1 and L = 2 add
                // to M(3, 6), M(4, 7) and M(5, 8).
                for (int a = 0; a < 3; a++)
                    M(3 * K + a, 3 * L + a) += m;
            }
    }
}

const Matrix &TensorBrick::getMass() {
    Work &w = work();
    formMass(w.M);
    return w.M;
}

void TensorBrick::zeroLoad() {
    // Loads add up in Q until this call, so it has to come before a new set of loads is applied.
    Q.Zero();
}

int TensorBrick::addLoad(ElementalLoad *theLoad, double loadFactor) {
    int type = 0;
    theLoad->getData(type, loadFactor);
    if (type != classTags::elementalLoad::BrickSelfWeight) {
        *consoleStream << texts.loadPrefix << getTag() << ",load type " << type << texts.loadSuffix;
        return -1;
    }
    if (rho == 0.0)
        return 0;
    Work &w = work();
    // The body force is treated as an acceleration common to all nodes, and the mass matrix turns
    // it into nodal forces. With b[2] = -10 and loadFactor = 0.5 each third entry is -5.
    for (int K = 0; K < numNodes; K++)
        for (int a = 0; a < 3; a++)
            w.accel(3 * K + a) = loadFactor * b[a];
    // getMass writes to the same work area but only to its M, so w.accel is still intact for the
    // product.
    Q.addMatrixVector(1.0, getMass(), w.accel, 1.0);
    return 0;
}

int TensorBrick::addInertiaLoadToUnbalance(const Vector &accel) {
    // Tested before attachment, so a brick without mass succeeds even when it has no nodes.
    if (rho == 0.0)
        return 0;
    if (!attached)
        return -1;
    Work &w = work();
    for (int K = 0; K < numNodes; K++) {
        const Vector &ra = nodePointers[K]->getRV(accel);
        // A wrong size returns before Q is touched, so no partial inertia load is left behind.
        if (ra.Size() != 3) {
            *consoleStream << texts.inertiaMismatch;
            return -1;
        }
        for (int a = 0; a < 3; a++)
            w.accel(3 * K + a) = ra(a);
    }
    // The factor is -1.0 because inertia opposes the acceleration; as Q is subtracted later, the
    // term enters the resisting force as plus mass times acceleration.
    Q.addMatrixVector(1.0, getMass(), w.accel, -1.0);
    return 0;
}

const Vector &TensorBrick::getResistingForce() {
    Work &w = work();
    w.P.Zero();
    if (attached && points.complete()) {
        determineState();
        for (int g = 0; g < geometry.numPoints(); g++) {
            // Held in a named local because s points into it and must stay valid through the loops
            // below.
            const stresstensor sigma = points.material(g)->getStressTensor();
            // A stress without its 3 * 3 components is passed over, so that point adds no force.
            if (sigma.total_count() != 9)
                continue;
            const double *s = sigma.data();
            const double *d = geometry.dNdx(g);
            const double wg = geometry.weight(g);
            for (int K = 0; K < numNodes; K++)
                for (int a = 0; a < 3; a++) {
                    // The force at node K in direction a is the sum of dN_K/dx_bb times stress (a,
                    // bb), weighted by the point.
                    double sum = 0.0;
                    for (int bb = 0; bb < 3; bb++)
                        sum += d[3 * K + bb] * s[3 * a + bb];
                    w.P(3 * K + a) += wg * sum;
                }
        }
    }
    // Done outside the guard, so a brick that is detached or lacks materials returns -Q.
    w.P -= Q;
    return w.P;
}

const Vector &TensorBrick::getResistingForceIncInertia() {
    Work &w = work();
    // The returned reference is not needed: it is w.P, to which the inertia and damping terms are
    // added below.
    getResistingForce();
    if (attached && rho != 0.0) {
        for (int K = 0; K < numNodes; K++) {
            const Vector &a = nodePointers[K]->getTrialAccel();
            for (int i = 0; i < 3; i++)
                w.accel(3 * K + i) = a(i);
        }
        // formMass leaves w.P and w.accel alone, so the force just formed and the accelerations
        // just gathered can be combined with it.
        formMass(w.M);
        w.P.addMatrixVector(1.0, w.M, w.accel, 1.0);
    }
    if (attached && (alphaM != 0.0 || betaK != 0.0 || betaK0 != 0.0 || betaKc != 0.0))
        w.P += getRayleighDampingForces();
    return w.P;
}

int TensorBrick::commitState() {
    int result = Element::commitState();
    if (result != 0)
        *consoleStream << texts.commitFailure;
    // The points must hold the state of the current trial displacements before they commit it. A
    // failure in the base commit is reported but does not stop this.
    if (attached && points.complete())
        determineState();
    return result + points.commitState();
}

int TensorBrick::revertToLastCommit() {
    return points.revertToLastCommit();
}

int TensorBrick::revertToStart() {
    return points.revertToStart();
}

const Vector &TensorBrick::gaussPointPositions() {
    Vector &x = work().positions;
    // Zeroed first, so a detached brick returns the count followed by zero coordinates.
    x.Zero();
    x(0) = geometry.numPoints();
    if (!attached)
        return x;
    for (int g = 0; g < geometry.numPoints(); g++) {
        double p[3];
        geometry.position(g, nodePointers, p);
        // The count takes place 0, so point g starts at 3g + 1; in the 8-point brick the last
        // point, g = 7, fills x(22) to x(24).
        for (int d = 0; d < 3; d++)
            x(3 * g + 1 + d) = p[d];
    }
    return x;
}

int TensorBrick::displaySelf(Renderer &theRenderer, int, float fact) {
    if (!attached)
        return 0;
    return tensor_brick_support::drawEdges(theRenderer, nodePointers, fact);
}

// ------------------------------------------------------------ persistence

int TensorBrick::sendSelf(int commitTag, ObjectChannel &channel) {
    if (!points.complete())
        return -1;
    const int np = geometry.numPoints();
    // Layout: the tag, the node tags, then a class tag and database tag for each point. With 8
    // nodes and 8 points that is 1 + 8 + 16 = 25 entries, and the first pair is at 9 and 10.
    ID idData(1 + numNodes + 2 * np);
    idData(0) = getTag();
    for (int K = 0; K < numNodes; K++)
        idData(1 + K) = connectedExternalNodes(K);
    for (int g = 0; g < np; g++) {
        NDMaterial *m = points.material(g);
        int dbTag = m->getDbTag();
        // A material without a database tag gets one before the ID goes out, so the receiver can
        // ask for it under the same tag.
        if (dbTag == 0) {
            dbTag = channel.newDbTag();
            m->setDbTag(dbTag);
        }
        idData(1 + numNodes + 2 * g) = m->getClassTag();
        idData(2 + numNodes + 2 * g) = dbTag;
    }
    const int size = points.packedSize();
    // Four places for b and rho, then the packed state of the points, which begins at data(4).
    Vector data(4 + size);
    data(0) = b[0];
    data(1) = b[1];
    data(2) = b[2];
    data(3) = rho;
    std::vector<double> state(static_cast<std::size_t>(size));
    points.pack(state.data());
    for (int k = 0; k < size; k++)
        data(4 + k) = state[static_cast<std::size_t>(k)];
    if (channel.sendID(getDbTag(), commitTag, idData) < 0 ||
        channel.sendVector(getDbTag(), commitTag, data) < 0) {
        *consoleStream << "WARNING " << texts.name << "::sendSelf() - " << getTag()
                       << " failed to send its data\n";
        return -1;
    }
    for (int g = 0; g < np; g++)
        if (points.material(g)->sendSelf(commitTag, channel) < 0) {
            *consoleStream << "WARNING " << texts.name << "::sendSelf() - " << getTag()
                           << " failed to send its material\n";
            return -1;
        }
    return 0;
}

int TensorBrick::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) {
    // Both messages are sized before anything arrives, so the receiving brick must have the same
    // numbers of nodes and points and the same packed size as the sender.
    const int np = geometry.numPoints();
    ID idData(1 + numNodes + 2 * np);
    const int size = points.packedSize();
    Vector data(4 + size);
    if (channel.recvID(getDbTag(), commitTag, idData) < 0 ||
        channel.recvVector(getDbTag(), commitTag, data) < 0) {
        *consoleStream << "WARNING " << texts.name << "::recvSelf() - failed to receive data\n";
        return -1;
    }
    // Only the tags change here; the node pointers are looked up again when setDomain is called.
    setTag(idData(0));
    for (int K = 0; K < numNodes; K++)
        connectedExternalNodes(K) = idData(1 + K);
    b[0] = data(0);
    b[1] = data(1);
    b[2] = data(2);
    rho = data(3);
    for (int g = 0; g < np; g++) {
        const int classTag = idData(1 + numNodes + 2 * g);
        const int dbTag = idData(2 + numNodes + 2 * g);
        NDMaterial *m = points.material(g);
        // A material of the right class is kept and receives the new data in place; otherwise the
        // broker makes a blank one of that class.
        if (m != nullptr && m->getClassTag() == classTag) {
            m->setDbTag(dbTag);
            if (m->recvSelf(commitTag, channel, broker) < 0)
                return -1;
            continue;
        }
        NDMaterial *fresh = broker.getNewNDMaterial(classTag);
        if (fresh == nullptr) {
            *consoleStream << texts.name
                           << "::recvSelf() - Broker could not create NDMaterial of class type "
                           << classTag << "\n";
            return -1;
        }
        fresh->setDbTag(dbTag);
        // Until replaceMaterial is reached the new material belongs to this function, so a failed
        // receive must delete it.
        if (fresh->recvSelf(commitTag, channel, broker) < 0) {
            delete fresh;
            return -1;
        }
        points.replaceMaterial(g, fresh);
    }
    std::vector<double> state(static_cast<std::size_t>(size));
    for (int k = 0; k < size; k++)
        state[static_cast<std::size_t>(k)] = data(4 + k);
    // The packed state goes in last, once the loop has given every point its material.
    points.unpack(state.data());
    return 0;
}
