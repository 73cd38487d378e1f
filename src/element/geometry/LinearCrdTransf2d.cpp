/*
 * Maps between the nodal displacements and forces of a plane frame member and its three basic
 * quantities: elongation and two end rotations. The geometry is set once by initialize, which must
 * come before the methods that use the nodes or the length, and it does not follow the
 * displacements. The chord member does the projection; this class picks which nodal displacements
 * go in and adds the derivatives with respect to nodal coordinates. Results are returned in static
 * buffers shared by all instances, so a caller must copy a result it wants to keep past the next
 * call of the same method.
 */
#include "element/geometry/LinearCrdTransf2d.h"

#include "core/ClassTags.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/Node.h"

namespace {

const char *const className = "LinearCrdTransf2d";

} // namespace

LinearCrdTransf2d::LinearCrdTransf2d(int tag, const Vector &offsetI, const Vector &offsetJ)
    : CrdTransf2d(tag, classTags::crdTransf::LinearCrdTransf2d),
      chord(className, offsetI, offsetJ) {}

LinearCrdTransf2d::LinearCrdTransf2d()
    : CrdTransf2d(0, classTags::crdTransf::LinearCrdTransf2d), chord(className) {}

LinearCrdTransf2d::~LinearCrdTransf2d() = default;

int LinearCrdTransf2d::initialize(Node *nodeI, Node *nodeJ) {
    return chord.initialize(nodeI, nodeJ);
}

int LinearCrdTransf2d::update() {
    // The transformation depends only on the initial geometry, so there is nothing to recompute;
    // for the same reason the commit and revert methods below hold no state to save or restore.
    return 0;
}

double LinearCrdTransf2d::getInitialLength() {
    return chord.L;
}

double LinearCrdTransf2d::getDeformedLength() {
    // Equal to the initial length, because changes of length are ignored in the geometry.
    return chord.L;
}

int LinearCrdTransf2d::commitState() {
    return 0;
}

int LinearCrdTransf2d::revertToLastCommit() {
    return 0;
}

int LinearCrdTransf2d::revertToStart() {
    return 0;
}

const Vector &LinearCrdTransf2d::getBasicTrialDisp() {
    // Each displacement method has its own buffer, so trial and incremental results can be held
    // side by side.
    static Vector ub(3);
    chord.basicFromNodes(chord.nodeI->getTrialDisp(), chord.nodeJ->getTrialDisp(), ub);
    return ub;
}

const Vector &LinearCrdTransf2d::getBasicIncrDisp() {
    static Vector ub(3);
    chord.basicFromNodes(chord.nodeI->getIncrDisp(), chord.nodeJ->getIncrDisp(), ub);
    return ub;
}

const Vector &LinearCrdTransf2d::getBasicIncrDeltaDisp() {
    static Vector ub(3);
    chord.basicFromNodes(chord.nodeI->getIncrDeltaDisp(), chord.nodeJ->getIncrDeltaDisp(), ub);
    return ub;
}

const Vector &LinearCrdTransf2d::getGlobalResistingForce(const Vector &q, const Vector &p0) {
    static Vector pg(6);
    double V = (q(1) + q(2)) / chord.L;
    double pl[6] = {-q(0) + p0(0), V + p0(1), q(1), q(0), -V + p0(2), q(2)};
    chord.globalFromLocal(pl, pg);
    return pg;
}

// The basic force argument is unused: with fixed geometry the force adds no geometric stiffness,
// and the result has the same form as the initial stiffness.
const Matrix &LinearCrdTransf2d::getGlobalStiffMatrix(const Matrix &kb, const Vector &) {
    static Matrix kg(6, 6);
    chord.globalStiffness(kb, kg);
    return kg;
}

const Matrix &LinearCrdTransf2d::getInitialGlobalStiffMatrix(const Matrix &kb) {
    static Matrix kg(6, 6);
    chord.globalStiffness(kb, kg);
    return kg;
}

const Vector &LinearCrdTransf2d::getPointGlobalCoordFromLocal(const Vector &xl) {
    static Vector xg(2);
    chord.pointGlobalCoord(xl, xg);
    return xg;
}

const Vector &LinearCrdTransf2d::getPointGlobalDisplFromBasic(double xi, const Vector &uxb) {
    static Vector ug(2);
    chord.pointGlobalDispl(xi, uxb, ug);
    return ug;
}

// With dx = L cx and dy = L cy the chord's projections, the derivatives
// follow from d(dx) = -1 (or +1) for the X coordinate of node I (or J),
// likewise for Y. A plane node has no third coordinate, so an index 3
// counts as no random coordinate.
bool LinearCrdTransf2d::coordinateDerivatives(double &dcx, double &dcy, double &dOneOverL,
                                              double &dcyOverL, double &dcxOverL) {
    int indexI = chord.nodeI->getCoordSensitivityIndex();
    int indexJ = chord.nodeJ->getCoordSensitivityIndex();
    if (indexI != 1 && indexI != 2)
        indexI = 0;
    if (indexJ != 1 && indexJ != 2)
        indexJ = 0;
    // The output arguments are left unset here, so callers must test the return value before
    // reading them.
    if (indexI == 0 && indexJ == 0)
        return false;

    if (chord.hasOffsetI || chord.hasOffsetJ)
        *consoleStream << "ERROR: Currently a node offset cannot be used in "
                       << "\n"
                       << " conjunction with random nodal coordinates."
                       << "\n";

    double L = chord.L;
    double dx = L * chord.cosTheta;
    double dy = L * chord.sinTheta;
    double L2 = L * L, L3 = L2 * L, L4 = L3 * L;
    // The derivatives of node J's coordinate win when both nodes have one.
    int index = indexJ != 0 ? indexJ : indexI;
    double sign = indexJ != 0 ? 1.0 : -1.0;
    if (index == 1) {
        dcx = sign * (L - dx * dx / L) / L2;
        dcy = -sign * dx * dy / L3;
        dOneOverL = -sign * dx / L3;
        dcyOverL = -sign * 2.0 * dx * dy / L4;
        dcxOverL = sign * (L2 - 2.0 * dx * dx) / L4;
    } else {
        dcx = -sign * dx * dy / L3;
        dcy = sign * (L - dy * dy / L) / L2;
        dOneOverL = -sign * dy / L3;
        dcyOverL = sign * (L2 - 2.0 * dy * dy) / L4;
        dcxOverL = -sign * 2.0 * dx * dy / L4;
    }
    return true;
}

const Vector &LinearCrdTransf2d::getBasicTrialDispSensitivity() {
    static Vector result(3);
    result.Zero();
    double dcx, dcy, dOneOverL, dcyOverL, dcxOverL;
    if (!coordinateDerivatives(dcx, dcy, dOneOverL, dcyOverL, dcxOverL))
        return result;
    const Vector &uI = chord.nodeI->getTrialDisp();
    const Vector &uJ = chord.nodeJ->getTrialDisp();
    double dux = uJ(0) - uI(0);
    double duy = uJ(1) - uI(1);
    // Displacements are held fixed and only the geometry varies; getBasicSensitivity covers the
    // opposite case.
    result(0) = dcx * dux + dcy * duy;
    result(1) = dcyOverL * dux - dcxOverL * duy;
    // Both ends share the chord rotation, and the nodal rotations do not depend on the
    // coordinates, so the two derivatives are equal.
    result(2) = result(1);
    return result;
}

const Vector &LinearCrdTransf2d::getGlobalResistingForceSensitivity(const Vector &q,
                                                                    const Vector &) {
    static Vector result(6);
    result.Zero();
    double dcx, dcy, dOneOverL, dcyOverL, dcxOverL;
    if (!coordinateDerivatives(dcx, dcy, dOneOverL, dcyOverL, dcxOverL))
        return result;
    double cx = chord.cosTheta, cy = chord.sinTheta;
    double S = q(1) + q(2);
    double V = S / chord.L;
    double pl0 = -q(0), pl1 = V, pl3 = q(0), pl4 = -V;
    // Product rule on cx pl0 - cy pl1: the first two terms vary the direction cosines, the last
    // varies V = S / L through 1 / L. Entries 2 and 5 stay zero because the end moments pass
    // through unrotated.
    result(0) = dcx * pl0 - dcy * pl1 - cy * S * dOneOverL;
    result(1) = dcy * pl0 + dcx * pl1 + cx * S * dOneOverL;
    result(3) = dcx * pl3 - dcy * pl4 + cy * S * dOneOverL;
    result(4) = dcy * pl3 + dcx * pl4 - cx * S * dOneOverL;
    return result;
}

const Vector &LinearCrdTransf2d::getBasicSensitivity(int gradNumber) {
    static Vector ub(3);
    static Vector uI(3), uJ(3);
    for (int dof = 0; dof < 3; dof++) {
        // The node numbers its degrees of freedom from 1, the vectors from 0.
        uI(dof) = chord.nodeI->getDispSensitivity(dof + 1, gradNumber);
        uJ(dof) = chord.nodeJ->getDispSensitivity(dof + 1, gradNumber);
    }
    chord.basicFromNodes(uI, uJ, ub);
    return ub;
}

CrdTransf2d *LinearCrdTransf2d::getCopy() {
    Vector offsetI(2), offsetJ(2);
    chord.offsetVectors(offsetI, offsetJ);
    LinearCrdTransf2d *copy = new LinearCrdTransf2d(getTag(), offsetI, offsetJ);
    // Nodes and geometry are copied directly, so the copy is usable without a call to initialize.
    // It points to the same nodes as the original.
    copy->chord.nodeI = chord.nodeI;
    copy->chord.nodeJ = chord.nodeJ;
    copy->chord.cosTheta = chord.cosTheta;
    copy->chord.sinTheta = chord.sinTheta;
    copy->chord.L = chord.L;
    return copy;
}

int LinearCrdTransf2d::sendSelf(int commitTag, ObjectChannel &channel) {
    return chord.send(getTag(), getDbTag(), commitTag, channel,
                      "LinearCrdTransf2d::sendSelf - failed to send Vector\n");
}

int LinearCrdTransf2d::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &) {
    int tag = getTag();
    int res = chord.recv(tag, getDbTag(), commitTag, channel,
                         "LinearCrdTransf2d::recvSelf - failed to receive Vector\n");
    // The tag is replaced only after a successful receive, so a failure leaves the object's tag
    // unchanged.
    if (res >= 0)
        setTag(tag);
    return res;
}

void LinearCrdTransf2d::Print(MessageStream &s, int) {
    s << "\nCrdTransf: " << getTag() << " Type: LinearCrdTransf2d";
    chord.printOffsets(s);
}
