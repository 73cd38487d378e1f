#ifndef TARVELIN_ELEMENT_CONTINUUM_CONSTANTPRESSUREVOLUMEQUAD_H
#define TARVELIN_ELEMENT_CONTINUUM_CONSTANTPRESSUREVOLUMEQUAD_H

// A four-node plane-strain element with constant pressure and volume
// change: at each 2 x 2 Gauss point the deviatoric strain comes from the
// bilinear field while the volumetric part is the element's volume average,
// and the residual uses each point's deviatoric stress plus one mean
// pressure. It does not lock for nearly incompressible materials. The point
// materials are "AxiSymmetric2D" copies, whose four components carry the
// out-of-plane normal strain the split produces. Unit thickness; the mass
// comes from the point materials' densities. Results live in storage shared
// by every ConstantPressureVolumeQuad.

#include "core/ID.h"
#include "domain/Element.h"

class NDMaterial;

class ConstantPressureVolumeQuad : public Element {
public:
    // A failed "AxiSymmetric2D" copy leaves the element without materials
    // (isComplete() false), with the message written.
    ConstantPressureVolumeQuad(int tag, int node1, int node2, int node3, int node4,
                               NDMaterial &material);
    ConstantPressureVolumeQuad(); // a blank quad for the object broker
    ~ConstantPressureVolumeQuad() override;

    bool isComplete() const { return pointMaterials[0] != nullptr; }

    void Print(MessageStream &s, int flag = 0) override;
    void setDomain(Domain *theDomain) override;
    // The deformed quad at the committed displacements times fact, every
    // corner valued 1.0 whatever the mode.
    int displaySelf(Renderer &viewer, int displayMode, float fact) override;

    // No parameters: every name is "not found".
    int setParameter(const char **argv, int argc, Information &info) override;
    int updateParameter(int parameterID, Information &info) override;

    int getNumNodes() const override { return 4; }
    const ID &getNodeTags() const override { return externalNodes; }
    Node **getNodePtrs() override { return nodePointers; }
    int getNumDOF() const override { return 8; }

    int commitState() override;
    int revertToLastCommit() override;
    int revertToStart() override;
    int update() override;

    const Matrix &getTangentStiff() override;
    // Formed afresh at every call from the materials' initial tangents.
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

    // The trial strain of point i (0 to 3), for the tests of the split.
    const Vector &getPointStrain(int i);

    // The material of integration point i (from 0), null when missing.
    NDMaterial *getPointMaterial(int i) const { return pointMaterials[i]; }

private:
    bool attached() const { return nodePointers[0] != nullptr; }
    void average();
    const Matrix &formStiffness(bool initial);
    void formResidual();
    void computeInertia(bool mass, bool forces);

    ID externalNodes;
    Node *nodePointers[4];
    NDMaterial *pointMaterials[4];
    double nodeCoordinates[2][4];
    Vector *elementLoad;
};

#endif
