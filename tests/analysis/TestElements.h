#ifndef TARVELIN_TESTS_ANALYSIS_TESTELEMENTS_H
#define TARVELIN_TESTS_ANALYSIS_TESTELEMENTS_H

// Small elements for driving the analysis framework before the element
// library exists, and a few helpers that build models from them.

#include <cmath>
#include <vector>

#include "core/ID.h"
#include "core/Matrix.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/Element.h"

// A Domain that deletes what it holds when it goes, as `wipe` would.
class ModelDomain : public Domain {
public:
    ~ModelDomain() override { clearAll(); }
};

// A linear element over the dofs of its nodes laid end to end: tangent K,
// initial stiffness Ki (K unless given), resisting force K u from the nodes'
// trial displacements. It counts the stiffness requests.
class LinearElement : public Element {
public:
    LinearElement(int tag, const ID &nodeTags, const Matrix &K);
    LinearElement(int tag, const ID &nodeTags, const Matrix &K, const Matrix &Ki);
    ~LinearElement() override;

    void Print(MessageStream &s, int flag = 0) override;
    void setDomain(Domain *theDomain) override;

    int getNumNodes() const override;
    const ID &getNodeTags() const override;
    Node **getNodePtrs() override;
    int getNumDOF() const override;

    int revertToLastCommit() override { return 0; }
    int update() override { return updateResult; }

    const Matrix &getTangentStiff() override;
    const Matrix &getInitialStiff() override;

    void zeroLoad() override {}
    int addLoad(ElementalLoad *, double) override { return 0; }
    int addInertiaLoadToUnbalance(const Vector &) override { return 0; }

    const Vector &getResistingForce() override;

    int sendSelf(int, ObjectChannel &) override { return 0; }
    int recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) override { return 0; }

    Matrix K;
    Matrix Ki;
    int numTangentCalls = 0;
    int numInitialCalls = 0;
    int updateResult = 0;

private:
    ID connectedNodes;
    std::vector<Node *> nodes;
    Vector force;
};

// A spring from one node of one dof to the ground with force
// k1 u + k2 u^2 + k3 u^3; past poisonAbove it answers a force that is not a
// number.
class CubicSpring : public Element {
public:
    CubicSpring(int tag, int node, double k1, double k3, double k2 = 0.0);
    ~CubicSpring() override;

    void Print(MessageStream &s, int flag = 0) override;
    void setDomain(Domain *theDomain) override;

    int getNumNodes() const override { return 1; }
    const ID &getNodeTags() const override { return connectedNode; }
    Node **getNodePtrs() override { return &node; }
    int getNumDOF() const override { return 1; }

    int revertToLastCommit() override { return 0; }

    const Matrix &getTangentStiff() override;
    const Matrix &getInitialStiff() override;

    void zeroLoad() override {}
    int addLoad(ElementalLoad *, double) override { return 0; }
    int addInertiaLoadToUnbalance(const Vector &) override { return 0; }

    const Vector &getResistingForce() override;

    int sendSelf(int, ObjectChannel &) override { return 0; }
    int recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) override { return 0; }

    double poisonAbove = HUGE_VAL;

private:
    double trialDisp();

    double k1, k2, k3;
    ID connectedNode;
    Node *node;
    Matrix tangent;
    Vector force;
};

// The 4 x 4 stiffness of a two-dimensional bar from (x1, y1) to (x2, y2).
Matrix barStiffness(double x1, double y1, double x2, double y2, double EA);

ID makeID(std::initializer_list<int> values);

// A matrix from its rows.
Matrix makeMatrix(int rows, int cols, std::initializer_list<double> rowMajor);

#endif
