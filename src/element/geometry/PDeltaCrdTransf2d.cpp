/*
 * Adds the effect of axial force on relative transverse end displacement to an otherwise linear
 * plane transformation. The chord does the linear work, while update stores the relative
 * displacement in deltaUy for the resisting force to use. The element must therefore call update
 * after the trial displacements change and before it asks for forces. The tangent needs only the
 * current axial force, not deltaUy. Results are references to statics shared by all objects of the
 * class, overwritten by the next call of the same method.
 */
#include "element/geometry/PDeltaCrdTransf2d.h"

#include "core/ClassTags.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/Node.h"

namespace {

const char *const className = "PDeltaCrdTransf2d";

} // namespace

PDeltaCrdTransf2d::PDeltaCrdTransf2d(int tag, const Vector &offsetI, const Vector &offsetJ)
    : CrdTransf2d(tag, classTags::crdTransf::PDeltaCrdTransf2d), chord(className, offsetI, offsetJ),
      deltaUy(0.0) {}

PDeltaCrdTransf2d::PDeltaCrdTransf2d()
    : CrdTransf2d(0, classTags::crdTransf::PDeltaCrdTransf2d), chord(className), deltaUy(0.0) {}

PDeltaCrdTransf2d::~PDeltaCrdTransf2d() = default;

int PDeltaCrdTransf2d::initialize(Node *nodeI, Node *nodeJ) {
    return chord.initialize(nodeI, nodeJ);
}

int PDeltaCrdTransf2d::update() {
    deltaUy = chord.transverse(chord.nodeI->getTrialDisp(), true) -
              chord.transverse(chord.nodeJ->getTrialDisp(), false);
    return 0;
}

double PDeltaCrdTransf2d::getInitialLength() {
    return chord.L;
}

double PDeltaCrdTransf2d::getDeformedLength() {
    return chord.L;
}

int PDeltaCrdTransf2d::commitState() {
    return 0;
}

int PDeltaCrdTransf2d::revertToLastCommit() {
    return 0;
}

int PDeltaCrdTransf2d::revertToStart() {
    return 0;
}

const Vector &PDeltaCrdTransf2d::getBasicTrialDisp() {
    static Vector ub(3);
    chord.basicFromNodes(chord.nodeI->getTrialDisp(), chord.nodeJ->getTrialDisp(), ub);
    return ub;
}

const Vector &PDeltaCrdTransf2d::getBasicIncrDisp() {
    static Vector ub(3);
    chord.basicFromNodes(chord.nodeI->getIncrDisp(), chord.nodeJ->getIncrDisp(), ub);
    return ub;
}

const Vector &PDeltaCrdTransf2d::getBasicIncrDeltaDisp() {
    static Vector ub(3);
    chord.basicFromNodes(chord.nodeI->getIncrDeltaDisp(), chord.nodeJ->getIncrDeltaDisp(), ub);
    return ub;
}

// V is the shear that balances the two end moments, and N the transverse pair from the axial
// force. With q = (100, 20, 30), L = 5, deltaUy = 0.1 and p0 zero, V is 10 and N is 2, so the
// local forces are -100, 12, 20, 100, -12, 30. The pair's couple, 2 * 5, equals 100 * 0.1.
const Vector &PDeltaCrdTransf2d::getGlobalResistingForce(const Vector &q, const Vector &p0) {
    static Vector pg(6);
    double V = (q(1) + q(2)) / chord.L;
    double N = q(0) * deltaUy / chord.L;
    double pl[6] = {-q(0) + p0(0), V + p0(1) + N, q(1), q(0), -V + p0(2) - N, q(2)};
    chord.globalFromLocal(pl, pg);
    return pg;
}

const Matrix &PDeltaCrdTransf2d::getGlobalStiffMatrix(const Matrix &kb, const Vector &q) {
    static Matrix kg(6, 6);
    chord.globalStiffness(kb, kg);
    double t[6];
    chord.transverseDifferenceRow(t);
    double NoverL = q(0) / chord.L;
    // The added term is symmetric and scales with the axial force: a positive q(0) stiffens the
    // transverse direction, a negative one softens it.
    for (int i = 0; i < 6; i++)
        for (int j = 0; j < 6; j++)
            kg(i, j) += NoverL * t[i] * t[j];
    return kg;
}

// Takes no basic force, so the geometric term is left out.
const Matrix &PDeltaCrdTransf2d::getInitialGlobalStiffMatrix(const Matrix &kb) {
    static Matrix kg(6, 6);
    chord.globalStiffness(kb, kg);
    return kg;
}

const Vector &PDeltaCrdTransf2d::getPointGlobalCoordFromLocal(const Vector &xl) {
    static Vector xg(2);
    chord.pointGlobalCoord(xl, xg);
    return xg;
}

const Vector &PDeltaCrdTransf2d::getPointGlobalDisplFromBasic(double xi, const Vector &uxb) {
    static Vector ug(2);
    chord.pointGlobalDispl(xi, uxb, ug);
    return ug;
}

CrdTransf2d *PDeltaCrdTransf2d::getCopy() {
    Vector offsetI(2), offsetJ(2);
    chord.offsetVectors(offsetI, offsetJ);
    PDeltaCrdTransf2d *copy = new PDeltaCrdTransf2d(getTag(), offsetI, offsetJ);
    // Node pointers are copied, not the nodes, so both objects refer to the same ones. The chord's
    // state is copied field by field here, so a field added to it needs a line of its own.
    copy->chord.nodeI = chord.nodeI;
    copy->chord.nodeJ = chord.nodeJ;
    copy->chord.cosTheta = chord.cosTheta;
    copy->chord.sinTheta = chord.sinTheta;
    copy->chord.L = chord.L;
    // Without this the copy would give no P-Delta forces until its next update.
    copy->deltaUy = deltaUy;
    return copy;
}

// deltaUy is not passed to the chord's send, so the receiving object needs an update before it is
// asked for forces.
int PDeltaCrdTransf2d::sendSelf(int commitTag, ObjectChannel &channel) {
    return chord.send(getTag(), getDbTag(), commitTag, channel,
                      "PDeltaCrdTransf2d2d::sendSelf - failed to send Vector\n");
}

int PDeltaCrdTransf2d::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &) {
    int tag = getTag();
    int res = chord.recv(tag, getDbTag(), commitTag, channel,
                         "PDeltaCrdTransf2d2d::recvSelf - failed to receive Vector\n");
    if (res >= 0)
        setTag(tag);
    return res;
}

void PDeltaCrdTransf2d::Print(MessageStream &s, int) {
    s << "\nCrdTransf: " << getTag() << " Type: PDeltaCrdTransf2d";
    chord.printOffsets(s);
}
