#ifndef TARVELIN_ELEMENT_CONTINUUM_SHELLMITC4_H
#define TARVELIN_ELEMENT_CONTINUUM_SHELLMITC4_H

// A flat four-node shell with six dofs per node (three translations, three
// rotations in global axes): bilinear membrane and bending interpolation,
// MITC4 assumed transverse shear strains tied at the mid-sides with an
// element-average correction, and a drilling penalty whose stiffness is the
// smallest eigenvalue of the section's membrane stiffness. One copy of an
// eight-component plate section (membrane, bending, transverse shear) sits
// at each 2 x 2 Gauss point. The local basis and coordinates come from the
// undeformed nodes at setDomain: the element is flat, in the mean plane of
// its nodes. A warped element's nodes lie off that plane; each is tied to
// its projection on the plane by a rigid link, so that a rigid-body motion of
// the warped element is one of the flat element and strains nothing.
//
// The element attaches only when its four nodes exist with six dofs each.
// Results, the tying-point arrays and the shear correction live in storage
// shared by every ShellMITC4.

#include "core/ID.h"
#include "domain/Element.h"

class SectionForceDeformation;

class ShellMITC4 : public Element {
public:
    // A section copy that fails, or one without eight components, leaves the
    // element without sections (isComplete() false), with the message
    // written; the element command refuses such an element.
    ShellMITC4(int tag, int node1, int node2, int node3, int node4,
               SectionForceDeformation &section);
    ShellMITC4(); // a blank shell for the object broker
    ~ShellMITC4() override;

    bool isComplete() const { return materialPointers[0] != nullptr; }

    void Print(MessageStream &s, int flag = 0) override;
    void setDomain(Domain *theDomain) override;
    // The deformed shell at the committed translations times fact; corner k
    // shows stress resultant mode-1 of section k for modes 1 to 7, 0.0
    // otherwise.
    int displaySelf(Renderer &viewer, int displayMode, float fact) override;

    // No parameters: every name is "not found".
    int setParameter(const char **argv, int argc, Information &info) override;
    int updateParameter(int parameterID, Information &info) override;

    int getNumNodes() const override { return 4; }
    const ID &getNodeTags() const override { return connectedExternalNodes; }
    Node **getNodePtrs() override { return nodePointers; }
    int getNumDOF() const override { return 24; }

    int commitState() override;
    int revertToLastCommit() override;
    int revertToStart() override;
    // Sets the sections' trial deformations so that a failing section fails
    // the analysis step; the tangent and the force set them again.
    int update() override;

    const Matrix &getTangentStiff() override;
    const Matrix &getInitialStiff() override;
    // Constant when every point's section is.
    bool hasConstantTangent() const override;
    // The consistent translational mass; the rotations carry none.
    const Matrix &getMass() override;

    void zeroLoad() override;
    int addLoad(ElementalLoad *theLoad, double loadFactor) override;
    int addInertiaLoadToUnbalance(const Vector &accel) override;

    const Vector &getResistingForce() override;
    const Vector &getResistingForceIncInertia() override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

    // For the tests: the drilling stiffness, the local basis vector n (1 to
    // 3) and the section of point k (0 to 3).
    double getDrillingStiffness() const { return Ktt; }
    const double *getBasis(int n) const { return n == 1 ? g1 : n == 2 ? g2 : g3; }
    SectionForceDeformation *getSection(int k) const { return materialPointers[k]; }

private:
    bool attached() const { return nodePointers[0] != nullptr; }
    void computeBasis();
    // Ties a node warp above the mean plane to its projection: folds the
    // link into the node's strain block and drilling vector.
    void linkToMeanPlane(double warp, double (&B)[8][6], double (&drill)[6]) const;
    double computeDrillingStiffness();
    // The blocks, in geometry: formed once, and again when the domain's
    // parameter stamp has moved or the element was attached anew.
    void formGeometry();
    // Sets the trial deformations (unless `initial`), forms the residual
    // (with `residual`) and with `tangent` the stiffness; the sum of the
    // sections' trial results.
    int formResidAndTangent(bool tangent, bool initial, bool residual = true);
    void formInertiaTerms(bool mass, bool forces);

    ID connectedExternalNodes;
    Node *nodePointers[4];
    double Ktt; // drilling stiffness
    SectionForceDeformation *materialPointers[4];
    double xl[2][4]; // local node coordinates
    double g1[3], g2[3], g3[3];
    // Each node's height above the mean plane along g3; all zero for a flat
    // element, which then needs no links.
    double warp[4];
    bool warped;
    // The strain-displacement blocks of every point and node, which depend
    // on the geometry alone (7.3 kB): per point the shape functions
    // (dN/dx1, dN/dx2, N) and volume weight, and per point and node the
    // block (membrane, bending, assumed transverse shear with its
    // element-average correction, and any link to the mean plane) and the
    // drilling vector; valid while stamp is the domain's parameter stamp.
    struct Geometry {
        double shp[4][3][4];
        double dV[4];
        double B[4][4][8][6];
        double drill[4][4][6];
        long long stamp = 0;
    } geometry;
    Vector *load;
    Matrix *Ki;
};

#endif
