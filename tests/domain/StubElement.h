#ifndef TARVELIN_TESTS_DOMAIN_STUBELEMENT_H
#define TARVELIN_TESTS_DOMAIN_STUBELEMENT_H

// A test element with a given stiffness and mass over the dofs of its nodes
// laid end to end. Its resisting force is K times the nodes' trial
// displacements; it counts the calls the domain makes on it.

#include <vector>

#include "core/ID.h"
#include "core/Matrix.h"
#include "core/Vector.h"
#include "domain/Element.h"

class StubElement : public Element {
public:
    StubElement(int tag, const ID &nodeTags, const Matrix &K, const Matrix &M);
    StubElement(); // blank, for a test broker
    ~StubElement() override;

    void Print(MessageStream &s, int flag = 0) override;
    void setDomain(Domain *theDomain) override;

    int getNumNodes() const override;
    const ID &getNodeTags() const override;
    Node **getNodePtrs() override;
    int getNumDOF() const override;

    int commitState() override;
    int revertToLastCommit() override;
    int revertToStart() override;
    int update() override;

    const Matrix &getTangentStiff() override;
    const Matrix &getInitialStiff() override;
    const Matrix &getMass() override;

    void zeroLoad() override;
    int addLoad(ElementalLoad *theLoad, double loadFactor) override;
    int addInertiaLoadToUnbalance(const Vector &accel) override;

    const Vector &getResistingForce() override;
    int getResponse(int responseID, Information &info) override;

    // The tag, node tags, K and M under the element's database tag.
    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

    const Vector &dampingForces() { return getRayleighDampingForces(); }

    Matrix K;
    Matrix M;
    int updateResult = 0;
    // setDomain leaves the element outside the Domain, as an element does
    // whose nodes it cannot be built on.
    bool unfitNodes = false;
    int numUpdates = 0;
    int numSetDomain = 0;
    int numZeroLoads = 0;
    int numCommits = 0;
    int numReverts = 0;
    int numInitialStiff = 0;
    std::vector<double> loadFactors; // one entry per addLoad

private:
    ID connectedNodes;
    std::vector<Node *> nodes;
    Vector force;
};

#endif
