#ifndef TARVELIN_ELEMENT_CONTINUUM_BRICK_H
#define TARVELIN_ELEMENT_CONTINUUM_BRICK_H

// The standard displacement-based eight-node hexahedron: trilinear
// displacements, full 2 x 2 x 2 Gauss integration with one "ThreeDimensional"
// material copy per point, a constant body force per unit volume and the
// consistent mass.
//
// The element attaches only when its eight nodes exist with three dofs
// each. Every force or stiffness request sets the points' trial strains
// from the nodes' trial displacements; update() does so too, so that a
// failing material fails the analysis step. Results live in storage shared
// by every Brick: valid until the next call on any of them.

#include "core/ID.h"
#include "domain/Element.h"

class NDMaterial;

class Brick : public Element {
public:
    // A failed "ThreeDimensional" copy leaves the element without materials
    // (isComplete() false), with the message written.
    Brick(int tag, int node1, int node2, int node3, int node4, int node5, int node6, int node7,
          int node8, NDMaterial &material, double b1 = 0.0, double b2 = 0.0, double b3 = 0.0);
    Brick(); // a blank brick for the object broker
    ~Brick() override;

    bool isComplete() const { return materialPointers[0] != nullptr; }

    void Print(MessageStream &s, int flag = 0) override;
    void setDomain(Domain *theDomain) override;
    // The six faces at the committed displacements times fact, valued 1.0
    // except in modes 1 and 2, where the faces show the trial s11 or s22 of
    // their listed points; the sum of the six drawing results.
    int displaySelf(Renderer &viewer, int displayMode, float fact) override;

    // No parameters: every name is "not found".
    int setParameter(const char **argv, int argc, Information &info) override;
    int updateParameter(int parameterID, Information &info) override;

    int getNumNodes() const override { return 8; }
    const ID &getNodeTags() const override { return connectedExternalNodes; }
    Node **getNodePtrs() override { return nodePointers; }
    int getNumDOF() const override { return 24; }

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
    const Vector &getResistingForceIncInertia() override;

    ResponseHandle *setResponse(const char **argv, int argc, Information &info) override;
    int getResponse(int responseID, Information &info) override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

    // The material of point p (0 to 7); for the tests.
    NDMaterial *getPointMaterial(int p) { return materialPointers[p]; }

private:
    bool attached() const { return nodePointers[0] != nullptr; }
    bool hasMass() const;

    ID connectedExternalNodes;
    Node *nodePointers[8];
    NDMaterial *materialPointers[8];
    double b[3];
    Vector *load;
    Matrix *Ki;
};

#endif
