#ifndef TARVELIN_ELEMENT_CONTINUUM_BRICKELEMENTBASE_H
#define TARVELIN_ELEMENT_CONTINUUM_BRICKELEMENTBASE_H

// The element frame of the two eight-node bricks, Brick and BbarBrick: the
// nodes, the eight "ThreeDimensional" material copies, commit and revert,
// stiffness, mass, forces, responses and persistence, all formed by the
// brick kernel with the strain-displacement blocks the traits name. The
// bricks themselves keep what they print and how they draw; the messages
// that differ between them in more than the name are in their traits.
//
// Results live in storage shared by every brick of one class (one per
// traits): valid until the next call on any of them.

#include "core/ClassTags.h"
#include "core/ID.h"
#include "domain/Element.h"
#include "element/continuum/BrickKernel.h"

class NDMaterial;

struct BrickTraits {
    static constexpr const char *name = "Brick";
    static constexpr int classTag = classTags::element::Brick;
    static constexpr brick_kernel::Blocks blocks = brick_kernel::Blocks::pointwise;
    // "for truss": kept as specified.
    static constexpr const char *unknownLoad =
        "Brick::addLoad - load type unknown for truss with tag: ";
    static constexpr const char *idNotSent = " failed to send ID\n";
    static constexpr const char *noBlankMaterial =
        "Brick::recvSelf() - Broker could not create NDMaterial of class type ";
};

struct BbarBrickTraits {
    static constexpr const char *name = "BbarBrick";
    static constexpr int classTag = classTags::element::BbarBrick;
    static constexpr brick_kernel::Blocks blocks = brick_kernel::Blocks::averagedDilatation;
    static constexpr const char *unknownLoad =
        "BbarBrick::addLoad - load type unknown for ele with tag: ";
    // No blank before "failed", nor after "type": kept as specified.
    static constexpr const char *idNotSent = "failed to send ID\n";
    static constexpr const char *noBlankMaterial =
        "BbarBrick::recvSelf() - Broker could not create NDMaterial of class type";
};

template <class Traits> class BrickElementBase : public Element {
public:
    ~BrickElementBase() override;

    bool isComplete() const { return materialPointers[0] != nullptr; }

    void setDomain(Domain *theDomain) override;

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
    // Constant when every point's material is.
    bool hasConstantTangent() const override;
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

protected:
    // A failed "ThreeDimensional" copy leaves the element without materials
    // (isComplete() false), with the message written.
    BrickElementBase(int tag, int n1, int n2, int n3, int n4, int n5, int n6, int n7, int n8,
                     NDMaterial &material, double b1, double b2, double b3);
    BrickElementBase(); // blank, for the object broker

    static brick_kernel::Work &work();

    bool attached() const { return nodePointers[0] != nullptr; }
    bool hasMass() const;
    // The shape functions and volume weights of the points, formed once and
    // again when the domain's parameter stamp has moved (a node may have
    // moved) or the element was attached anew.
    const brick_kernel::Points &points();

    ID connectedExternalNodes;
    Node *nodePointers[8];
    NDMaterial *materialPointers[8];
    double b[3];
    Vector *load;
    Matrix *Ki;
    brick_kernel::Points pointValues;
    long long pointsStamp = 0;
};

extern template class BrickElementBase<BrickTraits>;
extern template class BrickElementBase<BbarBrickTraits>;

#endif
