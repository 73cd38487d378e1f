/*
 * Declares a spatial transformation whose only data member is its chord, so every answer depends
 * on that chord, the nodes it points to and the arguments passed in. An element calls initialize
 * with its two nodes, then asks for basic deformations, and hands basic forces and stiffness back
 * to get global ones. The state methods exist to satisfy the base interface.
 */
#ifndef TARVELIN_ELEMENT_GEOMETRY_LINEARCRDTRANSF3D_H
#define TARVELIN_ELEMENT_GEOMETRY_LINEARCRDTRANSF3D_H

// The small-displacement spatial transformation: chord, length and local
// axes are fixed when the element joins the model, so the basic
// deformations are linear in the node displacements.

#include "element/geometry/ChordGeometry3d.h"
#include "element/geometry/CrdTransf3d.h"

class LinearCrdTransf3d : public CrdTransf3d {
public:
    // Holds because getGlobalStiffMatrix ignores the basic force and the length never follows the
    // displacements; a force-dependent term added there would make this answer wrong.
    bool hasConstantTangent() const override { return true; }
    LinearCrdTransf3d(int tag, const Vector &xzPlaneVector, const Vector &offsetI,
                      const Vector &offsetJ);
    // Starts with tag 0; recvSelf supplies the real tag and chord data.
    LinearCrdTransf3d(); // blank, for the object broker
    ~LinearCrdTransf3d() override;

    void Print(MessageStream &s, int flag = 0) override;
    int initialize(Node *nodeI, Node *nodeJ) override;
    int update() override;
    double getInitialLength() override;
    // Returns the same value as getInitialLength.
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

private:
    ChordGeometry3d chord;
};

#endif
