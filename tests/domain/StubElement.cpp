/*
 * Implements an element whose matrices are given rather than computed, so that a test can work out
 * its forces by hand. Node pointers are looked up by tag in setDomain and later read by
 * getResistingForce. The persistence methods depend on order: a header with the tag and the sizes
 * goes first, because the receiver must shape its containers before it can fill them.
 */
#include "StubElement.h"

#include "core/Information.h"
#include "core/MessageStream.h"
#include "domain/Domain.h"
#include "domain/Node.h"
#include "persistence/ObjectChannel.h"

// The node pointers start as null, one for each tag, and stay so until setDomain; force gets one
// entry for each row of K.
StubElement::StubElement(int tag, const ID &nodeTags, const Matrix &stiffness,
                         const Matrix &theMass)
    : Element(tag, 999), K(stiffness), M(theMass), connectedNodes(nodeTags),
      nodes(static_cast<std::size_t>(nodeTags.Size()), nullptr), force(stiffness.noRows()) {}

// Has no nodes and no matrices until recvSelf brings them.
StubElement::StubElement() : Element(0, 999), force(0) {}

StubElement::~StubElement() = default;

int StubElement::sendSelf(int commitTag, ObjectChannel &channel) {
    ID head(3);
    head(0) = getTag();
    head(1) = connectedNodes.Size();
    head(2) = K.noRows();
    if (channel.sendID(getDbTag(), commitTag, head) < 0 ||
        channel.sendID(getDbTag(), commitTag, connectedNodes) < 0 ||
        channel.sendMatrix(getDbTag(), commitTag, K) < 0)
        return -1;
    // M goes under the next key: it has K's shape.
    return channel.sendMatrix(getDbTag() + 100000, commitTag, M);
}

int StubElement::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &) {
    ID head(3);
    if (channel.recvID(getDbTag(), commitTag, head) < 0)
        return -1;
    setTag(head(0));
    connectedNodes = ID(head(1));
    // Pointers are not sent, so the received element has null nodes until setDomain looks them up.
    nodes.assign(static_cast<std::size_t>(head(1)), nullptr);
    K = Matrix(head(2), head(2));
    M = Matrix(head(2), head(2));
    force = Vector(head(2));
    if (channel.recvID(getDbTag(), commitTag, connectedNodes) < 0 ||
        channel.recvMatrix(getDbTag(), commitTag, K) < 0 ||
        channel.recvMatrix(getDbTag() + 100000, commitTag, M) < 0)
        return -1;
    return 0;
}

void StubElement::Print(MessageStream &s, int) {
    s << "StubElement " << getTag() << "\n";
}

void StubElement::setDomain(Domain *theDomain) {
    numSetDomain++;
    for (int i = 0; i < connectedNodes.Size(); i++)
        nodes[static_cast<std::size_t>(i)] =
            theDomain != nullptr ? theDomain->getNode(connectedNodes(i)) : nullptr;
    // The pointers are already in place here, so getNodePtrs is usable during the base call.
    if (!unfitNodes)
        Element::setDomain(theDomain);
}

int StubElement::getNumNodes() const {
    return connectedNodes.Size();
}

const ID &StubElement::getNodeTags() const {
    return connectedNodes;
}

Node **StubElement::getNodePtrs() {
    return nodes.data();
}

int StubElement::getNumDOF() const {
    return K.noRows();
}

int StubElement::commitState() {
    numCommits++;
    return Element::commitState();
}

int StubElement::revertToLastCommit() {
    numReverts++;
    return 0;
}

int StubElement::revertToStart() {
    return 0;
}

int StubElement::update() {
    numUpdates++;
    // A test sets this to make the element report a failed update.
    return updateResult;
}

const Matrix &StubElement::getTangentStiff() {
    return K;
}

const Matrix &StubElement::getInitialStiff() {
    numInitialStiff++;
    return K;
}

const Matrix &StubElement::getMass() {
    return M;
}

void StubElement::zeroLoad() {
    numZeroLoads++;
}

int StubElement::addLoad(ElementalLoad *, double loadFactor) {
    loadFactors.push_back(loadFactor);
    return 0;
}

int StubElement::addInertiaLoadToUnbalance(const Vector &) {
    return 0;
}

const Vector &StubElement::getResistingForce() {
    Vector u(K.noRows());
    int position = 0;
    for (Node *node : nodes) {
        // A null pointer has no displacements to read, as before setDomain.
        if (node == nullptr)
            continue;
        const Vector &trial = node->getTrialDisp();
        // The position runs on across the nodes: two nodes with two dofs each fill u(0) to u(3).
        // The second bound stops writing at the size of K.
        for (int j = 0; j < trial.Size() && position < u.Size(); j++)
            u(position++) = trial(j);
    }
    // The factor 0.0 drops the previous force, leaving K times u. The returned reference is to a
    // member, which the next call overwrites.
    force.addMatrixVector(0.0, K, u, 1.0);
    return force;
}

int StubElement::getResponse(int responseID, Information &info) {
    if (responseID == 1)
        return info.setVector(getResistingForce());
    return -1;
}
