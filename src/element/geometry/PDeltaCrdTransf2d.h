#ifndef TARVELIN_ELEMENT_GEOMETRY_PDELTACRDTRANSF2D_H
#define TARVELIN_ELEMENT_GEOMETRY_PDELTACRDTRANSF2D_H

// The linear plane transformation with the P-Delta effect: the axial force
// acting on the relative transverse displacement of the two ends gives a
// pair of transverse end forces and the geometric stiffness (N/L) t^T t.
// Chord, basic deformations, points and persistence are those of the
// linear transformation.
//
// deltaUy follows the trial displacements at each update and is never
// committed: after a revert the element updates again before asking for
// forces.

#include "element/geometry/ChordGeometry2d.h"
#include "element/geometry/CrdTransf2d.h"

class PDeltaCrdTransf2d : public CrdTransf2d {
public:
    PDeltaCrdTransf2d(int tag, const Vector &offsetI, const Vector &offsetJ);
    PDeltaCrdTransf2d(); // blank, for the object broker
    ~PDeltaCrdTransf2d() override;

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

    CrdTransf2d *getCopy() override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

    double getDeltaUy() const { return deltaUy; }

private:
    ChordGeometry2d chord;
    double deltaUy;
};

#endif
