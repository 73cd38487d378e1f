#ifndef TARVELIN_ELEMENT_FRAME_ELASTICBEAM2D_H
#define TARVELIN_ELEMENT_FRAME_ELASTICBEAM2D_H

// The linear elastic beam-column of plane frames: three dofs per node,
// axial and bending stiffness from A, E and I, an optional lumped mass and
// the fixed-end forces of the beam loads (uniform, point and thermal). Its
// own copy of a plane transformation decides whether it is geometrically
// linear, P-Delta or corotational.
//
// An element that cannot be set up (a missing node, nodes without 3 dofs, a
// transformation that cannot be initialised or a zero length) says why and
// stays unconnected: it contributes nothing, and the element command
// refuses it. Results live in storage shared by every ElasticBeam2d and are
// valid until the next call on any of them.

#include "core/ID.h"
#include "core/Vector.h"
#include "domain/Element.h"

class CrdTransf2d;

class ElasticBeam2d : public Element {
public:
    ElasticBeam2d(int tag, double A, double E, double I, int nodeI, int nodeJ,
                  CrdTransf2d &transformation, double alpha, double d, double rho);
    ElasticBeam2d(); // blank, for the object broker
    ~ElasticBeam2d() override;

    void Print(MessageStream &s, int flag = 0) override;
    void setDomain(Domain *theDomain) override;
    int displaySelf(Renderer &viewer, int displayMode, float fact) override;

    // "E" 1, "A" 2, "I" 3.
    int setParameter(const char **argv, int argc, Information &info) override;
    int updateParameter(int parameterID, Information &info) override;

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

    // True once setDomain found both nodes and set up the transformation.
    bool isConnected() const { return connected; }

private:
    void formBasicForces(const Vector &v);
    void fillBasicStiffness();
    // The local end forces from the current q and p0.
    void localForces(Vector &pl) const;

    double A;
    double E;
    double I;
    double alpha;
    double d;
    double rho;
    Vector Q;
    Vector q;
    double q0[3];
    double p0[3];
    Node *theNodes[2];
    ID connectedExternalNodes;
    CrdTransf2d *theCoordTransf;
    bool connected;
};

#endif
