#ifndef TARVELIN_ELEMENT_CONTINUUM_NINENODEMIXEDQUAD_H
#define TARVELIN_ELEMENT_CONTINUUM_NINENODEMIXEDQUAD_H

// A nine-node Lagrangian plane element with two dofs per node and a mixed
// pressure/volume treatment: the dilatation is projected element by element
// onto the linear field (1, xi, eta), and each of the 3 x 3 Gauss points
// takes the deviatoric plane strain plus one third of the projected
// dilatation on each normal strain. The point materials are "AxiSymmetric2D"
// copies (four components with the out-of-plane normal). Nodes: four
// corners counter-clockwise, the mid-sides of 1-2, 2-3, 3-4, 4-1, then the
// centre. Results live in storage shared by every NineNodeMixedQuad.

#include "core/ID.h"
#include "domain/Element.h"

class NDMaterial;

class NineNodeMixedQuad : public Element {
public:
    // A failed copy leaves the element without materials (isComplete()
    // false), with the message written.
    NineNodeMixedQuad(int tag, int node1, int node2, int node3, int node4, int node5, int node6,
                      int node7, int node8, int node9, NDMaterial &material);
    NineNodeMixedQuad(); // a blank quad for the object broker
    ~NineNodeMixedQuad() override;

    bool isComplete() const { return materialPointers[0] != nullptr; }

    void Print(MessageStream &s, int flag = 0) override;
    void setDomain(Domain *theDomain) override;
    // The deformed outline through the eight boundary nodes (corner,
    // mid-side, corner, ...) at the committed displacements times fact, every
    // corner valued 1.0.
    int displaySelf(Renderer &viewer, int displayMode, float fact) override;

    // No parameters: every name is "not found".
    int setParameter(const char **argv, int argc, Information &info) override;
    int updateParameter(int parameterID, Information &info) override;

    int getNumNodes() const override { return 9; }
    const ID &getNodeTags() const override { return connectedNodes; }
    Node **getNodePtrs() override { return nodePointers; }
    int getNumDOF() const override { return 18; }

    int commitState() override;
    int revertToLastCommit() override;
    int revertToStart() override;
    // Sets the points' trial strains so that a failing material fails the
    // analysis step; the tangent and the force set them again.
    int update() override;

    const Matrix &getTangentStiff() override;
    const Matrix &getInitialStiff() override;
    // Constant when every point's material is.
    bool hasConstantTangent() const override;
    const Matrix &getMass() override;

    void zeroLoad() override;
    int addLoad(ElementalLoad *theLoad, double loadFactor) override;
    int addInertiaLoadToUnbalance(const Vector &accel) override;

    const Vector &getResistingForce() override;
    const Vector &getResistingForceIncInertia() override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

    // The trial strain of point p (0 to 8), for the tests of the projection.
    const Vector &getPointStrain(int p);

    // The material of integration point i (from 0), null when missing.
    NDMaterial *getPointMaterial(int i) const { return materialPointers[i]; }

private:
    bool attached() const { return nodePointers[0] != nullptr; }
    // Both passes over the points; sets the trial strains unless `initial`,
    // forms the residual, and the stiffness when asked. The sum of the
    // materials' trial results.
    int formResidAndTangent(bool tangent, bool initial);
    void formInertiaTerms(bool mass);

    ID connectedNodes;
    Node *nodePointers[9];
    NDMaterial *materialPointers[9];
    Vector *load;
    Matrix *Ki;
};

#endif
