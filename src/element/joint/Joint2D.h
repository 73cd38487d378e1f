#ifndef TARVELIN_ELEMENT_JOINT_JOINT2D_H
#define TARVELIN_ELEMENT_JOINT_JOINT2D_H

// A planar beam-column joint panel. Four external nodes I, J, K, L (x, y,
// rotation) hang on a centre node the element makes itself (x, y and two
// rotations) by four MP_Joint2D rigid links; five rotational springs carry
// the joint's flexibility: one between each external rotation and a centre
// rotation, and the shear panel between the two centre rotations. An end
// without a spring is rigid: its link also ties its rotation.
//
// The element adds its centre node and its four constraints to the Domain
// at construction and takes them out again when it goes, but only those it
// made: a node or constraint of the same tag that the Domain holds instead
// is the user's and stays. A construction that cannot finish (a missing
// node, a bad geometry, a refused node or constraint) leaves the element
// incomplete (isComplete false); the command then deletes it, which undoes
// what it had added.
//
// Stiffness, damping, mass and force results live in a matrix and a vector
// shared by every Joint2D: a result is valid until the next such call.

#include "core/ID.h"
#include "domain/Element.h"

class Domain;
class MP_Joint2D;
class Node;
class UniaxialMaterial;

class Joint2D : public Element {
public:
    // Springs I..L may be null (a fixed end); the shear panel is required.
    Joint2D(int tag, int nodeI, int nodeJ, int nodeK, int nodeL, int centreNodeTag,
            UniaxialMaterial *springI, UniaxialMaterial *springJ, UniaxialMaterial *springK,
            UniaxialMaterial *springL, UniaxialMaterial *springC, Domain *theDomain,
            int largeDisplacement);
    Joint2D(); // blank, for the object broker
    ~Joint2D() override;

    bool isComplete() const { return complete; }

    int getNumNodes() const override;
    const ID &getNodeTags() const override;
    Node **getNodePtrs() override;
    int getNumDOF() const override;
    void setDomain(Domain *theDomain) override;

    int commitState() override;
    int revertToLastCommit() override;
    int revertToStart() override;
    int update() override;

    const Matrix &getTangentStiff() override;
    const Matrix &getInitialStiff() override;
    const Matrix &getDamp() override;
    const Matrix &getMass() override;

    void zeroLoad() override;
    int addLoad(ElementalLoad *theLoad, double loadFactor) override;
    int addInertiaLoadToUnbalance(const Vector &accel) override;

    const Vector &getResistingForce() override;
    const Vector &getResistingForceIncInertia() override;

    ResponseHandle *setResponse(const char **argv, int argc, Information &info) override;
    int getResponse(int responseID, Information &info) override;

    void Print(MessageStream &s, int flag = 0) override;
    int displaySelf(Renderer &viewer, int displayMode, float fact) override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

private:
    // Makes and adds the constraint of external node i (0..3): 0, -1 when
    // it cannot be built, -2 when the Domain refuses it.
    int addMP_Joint(Domain *theDomain, int i, int largeDisplacement);
    // The five spring deformations from the nodes' trial displacements.
    double deformation(int spring) const;

    UniaxialMaterial *springs[5];
    ID externalNodeTags; // I, J, K, L, centre
    ID constraintTags;   // the links of I, J, K, L
    int fixedEnds[5];
    Node *nodes[5];
    Domain *domain;
    int dofCount;
    int dbTagNodes;
    int dbTagConstraints;
    bool complete;

    // What this element added to the Domain, so that it takes out only
    // those: its centre node (ownCentreNodeAdded: the Domain holds it) and
    // its constraints.
    Node *ownCentreNode;
    bool ownCentreNodeAdded;
    MP_Joint2D *ownConstraints[4];
};

#endif
