#ifndef TARVELIN_ELEMENT_GEOMETRY_LINEARCRDTRANSF2D_H
#define TARVELIN_ELEMENT_GEOMETRY_LINEARCRDTRANSF2D_H

// The small-displacement plane transformation: the chord between the two
// (possibly offset) element ends keeps the length and direction it had when
// the element joined the model, so the basic deformations are linear in the
// node displacements. It is the one transformation that also forms the
// sensitivities to a random nodal coordinate.

#include "element/geometry/ChordGeometry2d.h"
#include "element/geometry/CrdTransf2d.h"

class LinearCrdTransf2d : public CrdTransf2d {
public:
    bool hasConstantTangent() const override { return true; }
    LinearCrdTransf2d(int tag, const Vector &offsetI, const Vector &offsetJ);
    LinearCrdTransf2d(); // blank, for the object broker
    ~LinearCrdTransf2d() override;

    void Print(MessageStream &s, int flag = 0) override;
    int initialize(Node *nodeI, Node *nodeJ) override;
    int update() override;
    double getInitialLength() override;
    double getDeformedLength() override;
    int commitState() override;
    int revertToLastCommit() override;
    int revertToStart() override;

    const Vector &getBasicSensitivity(int gradNumber) override;
    const Vector &getGlobalResistingForceSensitivity(const Vector &basicForce,
                                                     const Vector &p0) override;
    const Vector &getBasicTrialDispSensitivity() override;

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

private:
    // The derivatives of cx, cy, 1/L, cy/L and cx/L with respect to the
    // random nodal coordinate; false when no node has one.
    bool coordinateDerivatives(double &dcx, double &dcy, double &dOneOverL, double &dcyOverL,
                               double &dcxOverL);

    ChordGeometry2d chord;
};

#endif
