#ifndef TARVELIN_ELEMENT_GEOMETRY_PDELTACRDTRANSF3D_H
#define TARVELIN_ELEMENT_GEOMETRY_PDELTACRDTRANSF3D_H

// The linear spatial transformation with the P-Delta effect in both
// transverse planes: the axial force acting on the relative local y and z
// displacements of the ends gives transverse end forces and the geometric
// stiffness (N/L)(ty^T ty + tz^T tz). Everything else is the linear
// transformation's.

#include "element/geometry/ChordGeometry3d.h"
#include "element/geometry/CrdTransf3d.h"

class PDeltaCrdTransf3d : public CrdTransf3d {
public:
    PDeltaCrdTransf3d(int tag, const Vector &xzPlaneVector, const Vector &offsetI,
                      const Vector &offsetJ);
    PDeltaCrdTransf3d(); // blank, for the object broker
    ~PDeltaCrdTransf3d() override;

    void Print(MessageStream &s, int flag = 0) override;
    int initialize(Node *nodeI, Node *nodeJ) override;
    int update() override;
    double getInitialLength() override;
    double getDeformedLength() override;
    int commitState() override;
    int revertToLastCommit() override;
    int revertToStart() override;

    const Vector &getBasicTrialDisp() override;
    const Vector &getBasicIncrDisp() override;
    const Vector &getBasicIncrDeltaDisp() override;
    const Vector &getGlobalResistingForce(const Vector &basicForce, const Vector &p0) override;
    const Matrix &getGlobalStiffMatrix(const Matrix &basicStiff, const Vector &basicForce) override;
    const Matrix &getInitialGlobalStiffMatrix(const Matrix &basicStiff) override;
    const Vector &getPointGlobalCoordFromLocal(const Vector &localCoords) override;
    const Vector &getPointGlobalDisplFromBasic(double xi, const Vector &basicDisps) override;

    CrdTransf3d *getCopy() override;
    int getLocalAxes(Vector &xAxis, Vector &yAxis, Vector &zAxis) override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

    double getDeltaUy() const { return deltaUy; }
    double getDeltaUz() const { return deltaUz; }

private:
    ChordGeometry3d chord;
    double deltaUy;
    double deltaUz;
};

#endif
