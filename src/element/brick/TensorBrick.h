#ifndef TARVELIN_ELEMENT_BRICK_TENSORBRICK_H
#define TARVELIN_ELEMENT_BRICK_TENSORBRICK_H

// What the 8- and 20-node tensor bricks share: three displacement dofs a
// node, one copy of a continuum material (in its tensor form) per Gauss
// point, a stiffness integrated from the materials' tangent tensors,
// forces from their stresses, a consistent mass from a mass density, and
// self-weight loads from a body force per unit mass.
//
// The brick attaches only when all its nodes exist with three dofs and its
// Jacobian is positive at every Gauss point; otherwise it says why (naming
// the node order it expects) and its update fails, so an analysis never
// runs on a missing node or an inside-out element. The materials take the
// strains of the nodes' trial displacements whenever the brick is updated
// or asked for its forces or tangent (see BrickMaterialPoints); a material
// that refuses its strain fails the update.
//
// The stiffness, mass and force live in work areas shared by every brick
// of one class: a result is valid until the next such call on any of them.

#include "core/ID.h"
#include "core/Matrix.h"
#include "core/Vector.h"
#include "domain/Element.h"
#include "element/brick/BrickGeometry.h"
#include "element/brick/BrickMaterialPoints.h"

class NDMaterial;

class TensorBrick : public Element {
public:
    ~TensorBrick() override;

    // True when every point has its material copy.
    bool isComplete() const { return points.complete(); }
    // True when the nodes were found and the shape is sound.
    bool isAttached() const { return attached; }

    void setDomain(Domain *theDomain) override;

    int getNumNodes() const override { return numNodes; }
    const ID &getNodeTags() const override { return connectedExternalNodes; }
    Node **getNodePtrs() override { return nodePointers; }
    int getNumDOF() const override { return 3 * numNodes; }

    int commitState() override;
    int revertToLastCommit() override;
    int revertToStart() override;
    int update() override;

    const Matrix &getTangentStiff() override;
    const Matrix &getMass() override;

    void zeroLoad() override;
    int addLoad(ElementalLoad *theLoad, double loadFactor) override;
    int addInertiaLoadToUnbalance(const Vector &accel) override;

    const Vector &getResistingForce() override;
    const Vector &getResistingForceIncInertia() override;

    int displaySelf(Renderer &theRenderer, int displayMode, float fact) override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

    // For the tests and the responses.
    const BrickGeometry &getGeometry() const { return geometry; }
    NDMaterial *getPointMaterial(int g) const { return points.material(g); }
    double getRho() const { return rho; }

    // The class's work areas.
    struct Work {
        Work(int numDOF, int numPoints);
        Matrix K;
        Matrix M;
        Vector P;
        Vector accel;
        Vector positions; // 1 + 3 per point
    };

    // The texts that name the class in its messages.
    struct Texts {
        const char *name;            // "EightNodeBrick"
        const char *notConverged;    // ... (tag: <tag>), not converged
        const char *nodeNotFound;    // after "(tag: <tag>"
        const char *commitFailure;   // the base commit failed
        const char *loadPrefix;      // before the tag of an unknown load
        const char *loadSuffix;      // after the load type
        const char *inertiaMismatch; // acceleration of the wrong size
        const char *notConvergedEnd; // after the tag of notConverged
    };

protected:
    TensorBrick(int tag, int classTag, int numNodes, int order, const int *nodeTags,
                NDMaterial *material, double b1, double b2, double b3, double rho,
                const Texts &texts);
    // A blank brick that receives itself from a channel.
    TensorBrick(int classTag, int numNodes, int order, const Texts &texts);

    virtual Work &work() const = 0;

    // Brings the materials to the nodes' trial displacements; 0, or -1 when
    // the element is not attached or a material refused.
    int determineState();
    void formStiffness(Matrix &K);
    void formMass(Matrix &M);
    // The global positions of the points into the class's position vector.
    const Vector &gaussPointPositions();

    int numNodes;
    ID connectedExternalNodes;
    Node *nodePointers[20];
    Vector Q;
    double b[3];
    double rho;
    BrickGeometry geometry;
    BrickMaterialPoints points;
    bool attached;
    Texts texts;
};

#endif
