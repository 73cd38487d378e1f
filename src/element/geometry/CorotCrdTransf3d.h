#ifndef TARVELIN_ELEMENT_GEOMETRY_COROTCRDTRANSF3D_H
#define TARVELIN_ELEMENT_GEOMETRY_COROTCRDTRANSF3D_H

// The corotational spatial transformation for large displacements and
// rotations with small deformations. Each end node carries a triad whose
// orientation is a unit quaternion, updated multiplicatively from the
// increments of the node's rotational dofs (so those dofs act as
// accumulated spatial rotation vectors). A corotated frame built from the
// current chord and the mean of the two triads gives six natural rotations
// and the chord elongation, from which the six basic deformations follow.
// The tangent is the consistent one: the basic stiffness carried through
// the transformation plus the geometric terms of the rotating chord and
// triads.
//
// The geometry of the last update is kept once for the whole class, so the
// force and tangent operations run this element's update first. Rigid
// joint offsets are not supported and are taken as zero; the transformation
// cannot be stored.

#include "element/geometry/CrdTransf3d.h"

class CorotCrdTransf3d : public CrdTransf3d {
public:
    CorotCrdTransf3d(int tag, const Vector &xzPlaneVector, const Vector &offsetI,
                     const Vector &offsetJ);
    CorotCrdTransf3d(); // blank, for the object broker
    ~CorotCrdTransf3d() override;

    void Print(MessageStream &s, int flag = 0) override;
    int initialize(Node *nodeI, Node *nodeJ) override;
    // 0, or -2 when the current chord has no length.
    int update() override;
    double getInitialLength() override;
    double getDeformedLength() override;
    int commitState() override;
    int revertToLastCommit() override;
    int revertToStart() override;

    const Vector &getBasicTrialDisp() override;
    const Vector &getBasicIncrDisp() override;
    const Vector &getBasicIncrDeltaDisp() override;
    // The member-load reactions p0 are not applied.
    const Vector &getGlobalResistingForce(const Vector &basicForce, const Vector &p0) override;
    const Matrix &getGlobalStiffMatrix(const Matrix &basicStiff, const Vector &basicForce) override;
    // The stiffness of this element's undeformed configuration, without
    // geometric terms.
    const Matrix &getInitialGlobalStiffMatrix(const Matrix &basicStiff) override;
    const Vector &getPointGlobalCoordFromLocal(const Vector &localCoords) override;
    const Vector &getPointGlobalDisplFromBasic(double xi, const Vector &basicDisps) override;

    CrdTransf3d *getCopy() override;
    int getLocalAxes(Vector &xAxis, Vector &yAxis, Vector &zAxis) override;

    // Not storable: both return -1.
    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

    // The seven local deformations of the last update: natural rotations of
    // the triads of end I (0-2) and end J (3-5), chord elongation (6).
    double getLocalDeformation(int i) const { return ul[i]; }

private:
    void setUndeformedOrientations();

    Node *nodeI;
    Node *nodeJ;
    double vAxis[3];
    double nodeIOffset[3];
    double nodeJOffset[3];
    double xAxis[3];
    double L;
    double Ln;
    double R0[3][3]; // columns: the undeformed local x, y and z axes
    double alphaIq[4];
    double alphaJq[4];
    double alphaIqcommit[4];
    double alphaJqcommit[4];
    double alphaI[3];
    double alphaJ[3];
    double ul[7];
    double ulcommit[7];
    double ulpr[7];
    // Set by recvSelf: initialize keeps the received orientations.
    bool keepOrientations;
};

#endif
