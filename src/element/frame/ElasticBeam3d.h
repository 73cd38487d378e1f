#ifndef TARVELIN_ELEMENT_FRAME_ELASTICBEAM3D_H
#define TARVELIN_ELEMENT_FRAME_ELASTICBEAM3D_H

// The linear elastic beam-column of space frames: six dofs per node, axial
// stiffness EA, bending about the local z and y axes (E Iz, E Iy), torsion
// G J, an optional lumped mass and the fixed-end forces of the uniform and
// point beam loads. Its own copy of a spatial transformation maps the
// twelve end dofs to the six basic deformations and fixes the local axes.
//
// Its local end forces carry the signs of its transformation's local axes,
// in the response as in the printed record. An element that cannot be set
// up says why and stays unconnected: it contributes nothing, and the element
// command refuses it. Results live in storage shared by every ElasticBeam3d.

#include "core/ID.h"
#include "core/Vector.h"
#include "domain/Element.h"

class CrdTransf3d;
class SectionForceDeformation;

class ElasticBeam3d : public Element {
public:
    ElasticBeam3d(int tag, double A, double E, double G, double Jx, double Iy, double Iz, int nodeI,
                  int nodeJ, CrdTransf3d &transformation, double rho, int sectionTag);
    // The rigidities from the section's tangent with E = G = 1: its axial,
    // z-bending, y-bending and torsion entries become A, Iz, Iy and Jx. A
    // section without torsion gets GJ = 1.0e10, with a message.
    ElasticBeam3d(int tag, int nodeI, int nodeJ, SectionForceDeformation &section,
                  CrdTransf3d &transformation, double rho);
    ElasticBeam3d(); // blank, for the object broker
    ~ElasticBeam3d() override;

    void Print(MessageStream &s, int flag = 0) override;
    void setDomain(Domain *theDomain) override;
    int displaySelf(Renderer &viewer, int displayMode, float fact) override;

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
    // Lumped: half the member's mass on each end's translations.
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

    bool isConnected() const { return connected; }

private:
    void formBasicForces(const Vector &v);
    void fillBasicStiffness();
    // The local end forces from the current q and p0: forces then moments
    // at I, then at J, along the transformation's local axes.
    void localForces(Vector &pl) const;

    double A;
    double E;
    double G;
    double Jx;
    double Iy;
    double Iz;
    double rho;
    int sectionTag;
    Vector Q;
    Vector q;
    double q0[5];
    double p0[5];
    Node *theNodes[2];
    ID connectedExternalNodes;
    CrdTransf3d *theCoordTransf;
    bool connected;
};

#endif
