#include "StubElement.h"

#include "core/Information.h"
#include "core/MessageStream.h"
#include "domain/Domain.h"
#include "domain/Node.h"

StubElement::StubElement(int tag, const ID &nodeTags, const Matrix &stiffness,
                         const Matrix &theMass)
    : Element(tag, 999), K(stiffness), M(theMass), connectedNodes(nodeTags),
      nodes(static_cast<std::size_t>(nodeTags.Size()), nullptr), force(stiffness.noRows()) {}

StubElement::~StubElement() = default;

void StubElement::Print(MessageStream &s, int) {
    s << "StubElement " << getTag() << "\n";
}

void StubElement::setDomain(Domain *theDomain) {
    numSetDomain++;
    for (int i = 0; i < connectedNodes.Size(); i++)
        nodes[static_cast<std::size_t>(i)] =
            theDomain != nullptr ? theDomain->getNode(connectedNodes(i)) : nullptr;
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
    return updateResult;
}

const Matrix &StubElement::getTangentStiff() {
    return K;
}

const Matrix &StubElement::getInitialStiff() {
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
        if (node == nullptr)
            continue;
        const Vector &trial = node->getTrialDisp();
        for (int j = 0; j < trial.Size() && position < u.Size(); j++)
            u(position++) = trial(j);
    }
    force.addMatrixVector(0.0, K, u, 1.0);
    return force;
}

int StubElement::getResponse(int responseID, Information &info) {
    if (responseID == 1)
        return info.setVector(getResistingForce());
    return -1;
}
