/*
 * Serves a two-node spatial element by passing each geometric task to the chord member, adding
 * only the choice of node vectors and the storage for results. The chord must have its nodes
 * before any displacement is asked for, since those methods go straight through its node pointers.
 * Nothing here follows the displacements, so update, commit and both reverts have no work to do.
 * Vectors and matrices come back as references to function-local statics shared by all objects of
 * the class, so a caller must use or copy a result before the same method runs again on any
 * element.
 */
#include "element/geometry/LinearCrdTransf3d.h"

#include "core/ClassTags.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/Node.h"

namespace {

const char *const className = "LinearCrdTransf3d";

} // namespace

LinearCrdTransf3d::LinearCrdTransf3d(int tag, const Vector &xz, const Vector &offsetI,
                                     const Vector &offsetJ)
    : CrdTransf3d(tag, classTags::crdTransf::LinearCrdTransf3d),
      chord(className, xz, offsetI, offsetJ) {}

LinearCrdTransf3d::LinearCrdTransf3d()
    : CrdTransf3d(0, classTags::crdTransf::LinearCrdTransf3d), chord(className) {}

LinearCrdTransf3d::~LinearCrdTransf3d() = default;

int LinearCrdTransf3d::initialize(Node *nodeI, Node *nodeJ) {
    return chord.initialize(nodeI, nodeJ);
}

int LinearCrdTransf3d::getLocalAxes(Vector &xAxis, Vector &yAxis, Vector &zAxis) {
    return chord.getLocalAxes(xAxis, yAxis, zAxis);
}

int LinearCrdTransf3d::update() {
    return 0;
}

double LinearCrdTransf3d::getInitialLength() {
    return chord.L;
}

double LinearCrdTransf3d::getDeformedLength() {
    return chord.L;
}

int LinearCrdTransf3d::commitState() {
    return 0;
}

int LinearCrdTransf3d::revertToLastCommit() {
    return 0;
}

int LinearCrdTransf3d::revertToStart() {
    return 0;
}

// The three displacement methods differ only in which nodal vectors they read. Each has its own
// static, so asking for an increment leaves an earlier trial result intact.
const Vector &LinearCrdTransf3d::getBasicTrialDisp() {
    static Vector ub(6);
    chord.basicFromNodes(chord.nodeI->getTrialDisp(), chord.nodeJ->getTrialDisp(), ub);
    return ub;
}

const Vector &LinearCrdTransf3d::getBasicIncrDisp() {
    static Vector ub(6);
    chord.basicFromNodes(chord.nodeI->getIncrDisp(), chord.nodeJ->getIncrDisp(), ub);
    return ub;
}

const Vector &LinearCrdTransf3d::getBasicIncrDeltaDisp() {
    static Vector ub(6);
    chord.basicFromNodes(chord.nodeI->getIncrDeltaDisp(), chord.nodeJ->getIncrDeltaDisp(), ub);
    return ub;
}

// The six basic forces and the member load terms p0 first become twelve end forces in local axes;
// only then are they turned to global axes.
const Vector &LinearCrdTransf3d::getGlobalResistingForce(const Vector &q, const Vector &p0) {
    static Vector pg(12);
    double pl[12];
    chord.localEndForces(q, p0, pl);
    chord.globalFromLocal(pl, pg);
    return pg;
}

// The basic force is left unnamed because no geometric term is added: for the same kb the result
// equals that of getInitialGlobalStiffMatrix.
const Matrix &LinearCrdTransf3d::getGlobalStiffMatrix(const Matrix &kb, const Vector &) {
    static Matrix kg(12, 12);
    chord.globalStiffness(kb, kg);
    return kg;
}

const Matrix &LinearCrdTransf3d::getInitialGlobalStiffMatrix(const Matrix &kb) {
    static Matrix kg(12, 12);
    chord.globalStiffness(kb, kg);
    return kg;
}

const Vector &LinearCrdTransf3d::getPointGlobalCoordFromLocal(const Vector &xl) {
    static Vector xg(3);
    chord.pointGlobalCoord(xl, xg);
    return xg;
}

const Vector &LinearCrdTransf3d::getPointGlobalDisplFromBasic(double xi, const Vector &uxb) {
    static Vector ug(3);
    chord.pointGlobalDispl(xi, uxb, ug);
    return ug;
}

// The caller owns the new object. The constructor takes the tag, orientation vector and offsets,
// and copyStateTo carries over the chord's state.
CrdTransf3d *LinearCrdTransf3d::getCopy() {
    Vector xz(3), offsetI(3), offsetJ(3);
    chord.constructionVectors(xz, offsetI, offsetJ);
    LinearCrdTransf3d *copy = new LinearCrdTransf3d(getTag(), xz, offsetI, offsetJ);
    chord.copyStateTo(copy->chord);
    return copy;
}

int LinearCrdTransf3d::sendSelf(int commitTag, ObjectChannel &channel) {
    return chord.send(getTag(), getDbTag(), commitTag, channel,
                      "LinearCrdTransf3d::sendSelf - failed to send Vector\n");
}

int LinearCrdTransf3d::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &) {
    int tag = getTag();
    int res = chord.recv(tag, getDbTag(), commitTag, channel,
                         "LinearCrdTransf3d::recvSelf - failed to receive Vector\n");
    // The tag changes only on a non-negative result, so a failed receive leaves the old one in
    // place.
    if (res >= 0)
        setTag(tag);
    return res;
}

void LinearCrdTransf3d::Print(MessageStream &s, int) {
    s << "\nCrdTransf: " << getTag() << " Type: LinearCrdTransf3d";
    chord.printOffsets(s);
}
