/*
 * Computes the stiffness and resisting force of two small test elements directly from the trial
 * displacements of their nodes, and builds the IDs and matrices that models need. setDomain turns
 * node tags into pointers, so it has to run before displacements can be read. Stiffness and force
 * come back as references to members, so a caller that needs an older value must copy it before
 * asking again.
 */
#include "TestElements.h"

#include <limits>

#include "core/MessageStream.h"
#include "domain/Domain.h"
#include "domain/Node.h"

LinearElement::LinearElement(int tag, const ID &nodeTags, const Matrix &stiffness)
    : LinearElement(tag, nodeTags, stiffness, stiffness) {}

LinearElement::LinearElement(int tag, const ID &nodeTags, const Matrix &stiffness,
                             const Matrix &initial)
    : Element(tag, 990), K(stiffness), Ki(initial), connectedNodes(nodeTags),
      nodes(static_cast<size_t>(nodeTags.Size()), nullptr), force(stiffness.noRows()) {}

LinearElement::~LinearElement() = default;

void LinearElement::Print(MessageStream &s, int) {
    s << "LinearElement " << getTag() << "\n";
}

// A null Domain clears the pointers, so an element taken out of its model keeps no stale nodes.
void LinearElement::setDomain(Domain *theDomain) {
    for (int i = 0; i < connectedNodes.Size(); i++)
        nodes[static_cast<size_t>(i)] =
            theDomain != nullptr ? theDomain->getNode(connectedNodes(i)) : nullptr;
    Element::setDomain(theDomain);
}

int LinearElement::getNumNodes() const {
    return connectedNodes.Size();
}

const ID &LinearElement::getNodeTags() const {
    return connectedNodes;
}

Node **LinearElement::getNodePtrs() {
    return nodes.data();
}

int LinearElement::getNumDOF() const {
    return K.noRows();
}

const Matrix &LinearElement::getTangentStiff() {
    numTangentCalls++;
    return K;
}

const Matrix &LinearElement::getInitialStiff() {
    numInitialCalls++;
    return Ki;
}

// The displacements are laid end to end in node order: two nodes of 3 dofs fill u(0..2) and
// u(3..5). Unresolved nodes are skipped, and the bound on pos stops nodes with more dofs than K
// has rows from writing past u.
const Vector &LinearElement::getResistingForce() {
    Vector u(K.noRows());
    int pos = 0;
    for (Node *n : nodes) {
        if (n == nullptr)
            continue;
        const Vector &d = n->getTrialDisp();
        for (int i = 0; i < d.Size() && pos < u.Size(); i++)
            u(pos++) = d(i);
    }
    force.addMatrixVector(0.0, K, u, 1.0);
    return force;
}

// The cubic factor comes before the quadratic one in the arguments, so CubicSpring(1, 1, 2.0, 3.0)
// has k1 = 2, k3 = 3 and k2 = 0.
CubicSpring::CubicSpring(int tag, int nodeTag, double linear, double cubic, double quadratic)
    : Element(tag, 991), k1(linear), k2(quadratic), k3(cubic), connectedNode(1), node(nullptr),
      tangent(1, 1), force(1) {
    connectedNode(0) = nodeTag;
}

CubicSpring::~CubicSpring() = default;

void CubicSpring::Print(MessageStream &s, int) {
    s << "CubicSpring " << getTag() << "\n";
}

void CubicSpring::setDomain(Domain *theDomain) {
    node = theDomain != nullptr ? theDomain->getNode(connectedNode(0)) : nullptr;
    Element::setDomain(theDomain);
}

double CubicSpring::trialDisp() {
    return node != nullptr ? node->getTrialDisp()(0) : 0.0;
}

// The derivative of the force in u: with k1 = 1, k2 = 0, k3 = 1 and u = 2 it is 1 + 12 = 13, while
// the force is 2 + 8 = 10.
const Matrix &CubicSpring::getTangentStiff() {
    double u = trialDisp();
    tangent(0, 0) = k1 + 2.0 * k2 * u + 3.0 * k3 * u * u;
    return tangent;
}

// Writes into the same matrix as getTangentStiff, so a reference from either call shows the value
// of the latest one.
const Matrix &CubicSpring::getInitialStiff() {
    tangent(0, 0) = k1;
    return tangent;
}

const Vector &CubicSpring::getResistingForce() {
    double u = trialDisp();
    // With the default poisonAbove of HUGE_VAL the comparison is false for every u, so the spring
    // stays a plain polynomial until a test lowers the limit.
    force(0) = u > poisonAbove ? std::numeric_limits<double>::quiet_NaN()
                               : k1 * u + k2 * u * u + k3 * u * u * u;
    return force;
}

// The ends must differ, since L divides. From (0, 0) to (3, 4) with EA = 10: L = 5, c = 0.6, s =
// 0.8, k = 2, so K(0, 0) = 0.72, K(0, 1) = 0.96 and K(0, 2) = -0.72.
Matrix barStiffness(double x1, double y1, double x2, double y2, double EA) {
    double dx = x2 - x1, dy = y2 - y1;
    double L = std::sqrt(dx * dx + dy * dy);
    double c = dx / L, s = dy / L;
    double k = EA / L;
    double t[4] = {-c, -s, c, s};
    Matrix K(4, 4);
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            K(i, j) = k * t[i] * t[j];
    return K;
}

ID makeID(std::initializer_list<int> values) {
    ID id(static_cast<int>(values.size()));
    int i = 0;
    for (int v : values)
        id(i++) = v;
    return id;
}

// The list must hold at least rows * cols values; the iterator is not checked against its end.
Matrix makeMatrix(int rows, int cols, std::initializer_list<double> rowMajor) {
    Matrix m(rows, cols);
    auto it = rowMajor.begin();
    for (int i = 0; i < rows; i++)
        for (int j = 0; j < cols; j++)
            m(i, j) = *it++;
    return m;
}
