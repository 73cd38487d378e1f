/*
 * Extends the linear spatial transformation with the transverse forces and stiffness that the
 * axial force causes in the local y and z directions. On update the relative end displacements are
 * stored in deltaUy and deltaUz; the resisting force reads them later, so update has to follow
 * each change of the trial displacements. The tangent takes the axial force from its argument and
 * does not read the stored values. The chord supplies everything else, and results are statics
 * shared by all objects of the class.
 */
#include "element/geometry/PDeltaCrdTransf3d.h"

#include "core/ClassTags.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/Node.h"

namespace {

const char *const className = "PDeltaCrdTransf3d";

} // namespace

PDeltaCrdTransf3d::PDeltaCrdTransf3d(int tag, const Vector &xz, const Vector &offsetI,
                                     const Vector &offsetJ)
    : CrdTransf3d(tag, classTags::crdTransf::PDeltaCrdTransf3d),
      chord(className, xz, offsetI, offsetJ), deltaUy(0.0), deltaUz(0.0) {}

PDeltaCrdTransf3d::PDeltaCrdTransf3d()
    : CrdTransf3d(0, classTags::crdTransf::PDeltaCrdTransf3d), chord(className), deltaUy(0.0),
      deltaUz(0.0) {}

PDeltaCrdTransf3d::~PDeltaCrdTransf3d() = default;

int PDeltaCrdTransf3d::initialize(Node *nodeI, Node *nodeJ) {
    return chord.initialize(nodeI, nodeJ);
}

int PDeltaCrdTransf3d::getLocalAxes(Vector &xAxis, Vector &yAxis, Vector &zAxis) {
    return chord.getLocalAxes(xAxis, yAxis, zAxis);
}

int PDeltaCrdTransf3d::update() {
    double tI[3], tJ[3];
    chord.localTranslation(chord.nodeI->getTrialDisp(), true, tI);
    chord.localTranslation(chord.nodeJ->getTrialDisp(), false, tJ);
    deltaUy = tI[1] - tJ[1];
    deltaUz = tI[2] - tJ[2];
    return 0;
}

double PDeltaCrdTransf3d::getInitialLength() {
    return chord.L;
}

double PDeltaCrdTransf3d::getDeformedLength() {
    return chord.L;
}

int PDeltaCrdTransf3d::commitState() {
    return 0;
}

int PDeltaCrdTransf3d::revertToLastCommit() {
    return 0;
}

int PDeltaCrdTransf3d::revertToStart() {
    return 0;
}

const Vector &PDeltaCrdTransf3d::getBasicTrialDisp() {
    static Vector ub(6);
    chord.basicFromNodes(chord.nodeI->getTrialDisp(), chord.nodeJ->getTrialDisp(), ub);
    return ub;
}

const Vector &PDeltaCrdTransf3d::getBasicIncrDisp() {
    static Vector ub(6);
    chord.basicFromNodes(chord.nodeI->getIncrDisp(), chord.nodeJ->getIncrDisp(), ub);
    return ub;
}

const Vector &PDeltaCrdTransf3d::getBasicIncrDeltaDisp() {
    static Vector ub(6);
    chord.basicFromNodes(chord.nodeI->getIncrDeltaDisp(), chord.nodeJ->getIncrDeltaDisp(), ub);
    return ub;
}

const Vector &PDeltaCrdTransf3d::getGlobalResistingForce(const Vector &q, const Vector &p0) {
    static Vector pg(12);
    double pl[12];
    chord.localEndForces(q, p0, pl);
    double Ny = q(0) * deltaUy / chord.L;
    double Nz = q(0) * deltaUz / chord.L;
    pl[1] += Ny;
    pl[7] -= Ny;
    pl[2] += Nz;
    pl[8] -= Nz;
    chord.globalFromLocal(pl, pg);
    return pg;
}

const Matrix &PDeltaCrdTransf3d::getGlobalStiffMatrix(const Matrix &kb, const Vector &q) {
    static Matrix kg(12, 12);
    chord.globalStiffness(kb, kg);
    double ty[12], tz[12];
    // Rows 1 and 2 match the local y and z indices used in update, keeping the stiffness
    // consistent with the forces.
    chord.differenceRow(1, ty);
    chord.differenceRow(2, tz);
    double NoverL = q(0) / chord.L;
    for (int j = 0; j < 12; j++)
        for (int i = 0; i < 12; i++)
            kg(i, j) += NoverL * (ty[i] * ty[j] + tz[i] * tz[j]);
    return kg;
}

// Without a basic force there is no axial force to act on, so only the chord's linear stiffness is
// returned.
const Matrix &PDeltaCrdTransf3d::getInitialGlobalStiffMatrix(const Matrix &kb) {
    static Matrix kg(12, 12);
    chord.globalStiffness(kb, kg);
    return kg;
}

const Vector &PDeltaCrdTransf3d::getPointGlobalCoordFromLocal(const Vector &xl) {
    static Vector xg(3);
    chord.pointGlobalCoord(xl, xg);
    return xg;
}

const Vector &PDeltaCrdTransf3d::getPointGlobalDisplFromBasic(double xi, const Vector &uxb) {
    static Vector ug(3);
    chord.pointGlobalDispl(xi, uxb, ug);
    return ug;
}

// The caller owns the copy.
CrdTransf3d *PDeltaCrdTransf3d::getCopy() {
    Vector xz(3), offsetI(3), offsetJ(3);
    chord.constructionVectors(xz, offsetI, offsetJ);
    PDeltaCrdTransf3d *copy = new PDeltaCrdTransf3d(getTag(), xz, offsetI, offsetJ);
    chord.copyStateTo(copy->chord);
    // These two lie outside the chord, so copyStateTo cannot carry them; at zero, the copy would
    // lack P-Delta forces until updated.
    copy->deltaUy = deltaUy;
    copy->deltaUz = deltaUz;
    return copy;
}

// Only chord data, tag and database tag go to the send call; the relative displacements have to be
// rebuilt by update on the receiving side.
int PDeltaCrdTransf3d::sendSelf(int commitTag, ObjectChannel &channel) {
    return chord.send(getTag(), getDbTag(), commitTag, channel,
                      "PDeltaCrdTransf3d::sendSelf - failed to send Vector\n");
}

int PDeltaCrdTransf3d::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &) {
    int tag = getTag();
    int res = chord.recv(tag, getDbTag(), commitTag, channel,
                         "PDeltaCrdTransf3d::recvSelf - failed to receive Vector\n");
    // A failed receive keeps the object's former tag.
    if (res >= 0)
        setTag(tag);
    return res;
}

void PDeltaCrdTransf3d::Print(MessageStream &s, int) {
    s << "\nCrdTransf: " << getTag() << " Type: PDeltaCrdTransf3d"
      << "\n";
    chord.printOffsets(s);
}
