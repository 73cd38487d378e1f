#ifndef TARVELIN_ELEMENT_GEOMETRY_COROTCRDTRANSF2D_H
#define TARVELIN_ELEMENT_GEOMETRY_COROTCRDTRANSF2D_H

// The corotational plane transformation for large displacements and
// rotations with small deformations: it follows the element's chord, and the
// basic deformations are the chord elongation and the end rotations relative
// to the rotated chord. The tangent adds the geometric stiffness of the
// rotating chord.
//
// The chord rotation is followed continuously from update to update, so a
// member that turns past half a revolution keeps its basic rotations small.
// Member-load reactions act on the simply supported beam along the current
// chord and turn with it; the tangent leaves out their turning (it has no
// reactions to work with), which slows Newton a little under member loads
// and changes no converged result. Rigid joint offsets are not supported
// and are taken as zero.

#include "core/Vector.h"
#include "element/geometry/CrdTransf2d.h"

class CorotCrdTransf2d : public CrdTransf2d {
public:
    CorotCrdTransf2d(int tag, const Vector &offsetI, const Vector &offsetJ);
    CorotCrdTransf2d(); // blank, for the object broker
    ~CorotCrdTransf2d() override;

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

    // Not storable: both return -1.
    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

    // The rotation of the current chord from the undeformed one, continuous
    // over any number of turns.
    double getChordRotation() const { return chordRotation; }

private:
    // kl (local, 6 x 6) to K = Tlg^T kl Tlg in global axes.
    void toGlobal(const double kl[6][6], Matrix &K) const;

    Node *nodeI;
    Node *nodeJ;
    Vector nodeIOffset;
    Vector nodeJOffset;
    double cosAlpha0;
    double sinAlpha0;
    double cosAlpha;
    double sinAlpha;
    double L;
    double Ln;
    Vector ub;
    Vector ubcommit;
    Vector ubpr;
    double chordRotation;
    double chordRotationCommit;
};

#endif
