/*
 * Converts displacements, forces and stiffness between the global axes at two nodes and the basic
 * system of a straight plane member with rigid end offsets. The constructor records the offsets,
 * then initialize fixes L, cosTheta and sinTheta, which the conversions read without checking; it
 * must therefore have returned 0 before they are used. Displacements go down through
 * basicFromNodes, and forces and stiffness come back through globalFromLocal and globalStiffness.
 * An offset enters each conversion as the lever arm of its node's rotation.
 */
#include "element/geometry/ChordGeometry2d.h"

#include <cmath>

#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/Node.h"
#include "persistence/ObjectChannel.h"

namespace {

// Coordinates a node does not have count as zero.
double coordinate(Node *node, int i) {
    const Vector &crd = node->getCoords();
    return i < crd.Size() ? crd(i) : 0.0;
}

bool takeOffset(const char *className, const Vector &given, const char *end, double offset[2]) {
    // Zeroed before the size check, so a refused offset leaves zeros behind as well as a false
    // flag.
    offset[0] = offset[1] = 0.0;
    if (given.Size() != 2) {
        *consoleStream << className << "::" << className
                       << ":  Invalid rigid joint offset vector for node " << end << "\n"
                       << "Size must be 2\n";
        return false;
    }
    if (given.Norm() > 0.0) {
        offset[0] = given(0);
        offset[1] = given(1);
        return true;
    }
    return false;
}

} // namespace

ChordGeometry2d::ChordGeometry2d(const char *name, const Vector &givenI, const Vector &givenJ)
    : className(name), nodeI(nullptr), nodeJ(nullptr), hasOffsetI(false),
      hasOffsetJ(false), offsetI{0.0, 0.0}, offsetJ{0.0, 0.0}, cosTheta(0.0), sinTheta(0.0),
      L(0.0) {
    hasOffsetI = takeOffset(className, givenI, "I", offsetI);
    hasOffsetJ = takeOffset(className, givenJ, "J", offsetJ);
}

ChordGeometry2d::ChordGeometry2d(const char *name)
    : className(name), nodeI(nullptr), nodeJ(nullptr), hasOffsetI(false),
      hasOffsetJ(false), offsetI{0.0, 0.0}, offsetJ{0.0, 0.0}, cosTheta(0.0), sinTheta(0.0),
      L(0.0) {}

// The nodes are stored before the null check, so after -1 the members hold whatever was passed,
// null included. On success the chord is measured once from the nodal coordinates and later
// displacements do not change it.
int ChordGeometry2d::initialize(Node *first, Node *second) {
    nodeI = first;
    nodeJ = second;
    if (nodeI == nullptr || nodeJ == nullptr) {
        *consoleStream << "\n"
                       << className << "::initialize"
                       << "\ninvalid pointers to the element nodes\n";
        return -1;
    }
    double dx = coordinate(nodeJ, 0) - coordinate(nodeI, 0);
    double dy = coordinate(nodeJ, 1) - coordinate(nodeI, 1);
    if (hasOffsetJ) {
        dx += offsetJ[0];
        dy += offsetJ[1];
    }
    if (hasOffsetI) {
        dx -= offsetI[0];
        dy -= offsetI[1];
    }
    L = std::sqrt(dx * dx + dy * dy);
    // Caught before the divisions below. L stays 0 after this return and the direction keeps its
    // earlier values.
    if (L == 0.0) {
        *consoleStream << "\n" << className << "::computeElemtLengthAndOrien: 0 length\n";
        return -2;
    }
    cosTheta = dx / L;
    sinTheta = dy / L;
    return 0;
}

void ChordGeometry2d::formT(double T[3][6]) const {
    double cx = cosTheta, cy = sinTheta;
    double xI = hasOffsetI ? offsetI[0] : 0.0, yI = hasOffsetI ? offsetI[1] : 0.0;
    double xJ = hasOffsetJ ? offsetJ[0] : 0.0, yJ = hasOffsetJ ? offsetJ[1] : 0.0;
    double oneOverL = 1.0 / L;
    T[0][0] = -cx;
    T[0][1] = -cy;
    T[0][2] = cx * yI - cy * xI;
    T[0][3] = cx;
    T[0][4] = cy;
    T[0][5] = cy * xJ - cx * yJ;
    T[1][0] = -cy * oneOverL;
    T[1][1] = cx * oneOverL;
    T[1][2] = 1.0 + (cx * xI + cy * yI) * oneOverL;
    T[1][3] = cy * oneOverL;
    T[1][4] = -cx * oneOverL;
    T[1][5] = -(cx * xJ + cy * yJ) * oneOverL;
    // Both end rotations subtract the same chord rotation and differ only in whose nodal rotation
    // is added, so the 1 moves from column 2 to column 5. For a horizontal chord of length 4
    // without offsets, row 1 is (0, 0.25, 1, 0, -0.25, 0) and row 2 is (0, 0.25, 0, 0, -0.25, 1).
    for (int j = 0; j < 6; j++)
        T[2][j] = T[1][j];
    T[2][2] -= 1.0;
    T[2][5] += 1.0;
}

// Gives the same result as multiplying by the matrix of formT, written out term by term; a change
// of sign or offset term in one must be made in the other.
void ChordGeometry2d::basicFromNodes(const Vector &uI, const Vector &uJ, Vector &ub) const {
    double cx = cosTheta, cy = sinTheta;
    double oneOverL = 1.0 / L;
    double dux = uJ(0) - uI(0);
    double duy = uJ(1) - uI(1);
    ub(0) = cx * dux + cy * duy;
    // The chord rotation is taken off the nodal rotation. If only end J rises, by 0.4 on a
    // horizontal chord of length 4, both end rotations become -0.1.
    ub(1) = (cx * duy - cy * dux) * -oneOverL + uI(2);
    if (hasOffsetI) {
        double xI = offsetI[0], yI = offsetI[1];
        ub(0) += (cx * yI - cy * xI) * uI(2);
        ub(1) += (cx * xI + cy * yI) * oneOverL * uI(2);
    }
    if (hasOffsetJ) {
        double xJ = offsetJ[0], yJ = offsetJ[1];
        ub(0) += (cy * xJ - cx * yJ) * uJ(2);
        ub(1) -= (cx * xJ + cy * yJ) * oneOverL * uJ(2);
    }
    // Comes last because it reuses the chord rotation and offset terms already gathered in ub(1),
    // exchanging only the nodal rotation.
    ub(2) = ub(1) + uJ(2) - uI(2);
}

void ChordGeometry2d::globalFromLocal(const double pl[6], Vector &pg) const {
    double cx = cosTheta, cy = sinTheta;
    pg(0) = cx * pl[0] - cy * pl[1];
    pg(1) = cy * pl[0] + cx * pl[1];
    pg(2) = pl[2];
    pg(3) = cx * pl[3] - cy * pl[4];
    pg(4) = cy * pl[3] + cx * pl[4];
    pg(5) = pl[5];
    // The moment of the end force about the node is taken from the forces already turned to global
    // axes, so this must follow the rotation above. An offset (0, 2) under a global force (5, 0)
    // adds 0 * 0 - 2 * 5 = -10.
    if (hasOffsetI)
        pg(2) += offsetI[0] * pg(1) - offsetI[1] * pg(0);
    if (hasOffsetJ)
        pg(5) += offsetJ[0] * pg(4) - offsetJ[1] * pg(3);
}

void ChordGeometry2d::globalStiffness(const Matrix &kb, Matrix &kg) const {
    double T[3][6];
    formT(T);
    // kbT = kb T, then kg = T^T kbT.
    double kbT[3][6];
    // The full product is formed without assuming symmetry, so a nonsymmetric kb keeps its
    // nonsymmetric part. The entries of kg are overwritten, not added to.
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 6; j++)
            kbT[i][j] = kb(i, 0) * T[0][j] + kb(i, 1) * T[1][j] + kb(i, 2) * T[2][j];
    for (int i = 0; i < 6; i++)
        for (int j = 0; j < 6; j++)
            kg(i, j) = T[0][i] * kbT[0][j] + T[1][i] * kbT[1][j] + T[2][i] * kbT[2][j];
}

void ChordGeometry2d::transverseDifferenceRow(double t[6]) const {
    double cx = cosTheta, cy = sinTheta;
    t[0] = -cy;
    t[1] = cx;
    t[2] = hasOffsetI ? cx * offsetI[0] + cy * offsetI[1] : 0.0;
    t[3] = cy;
    t[4] = -cx;
    t[5] = hasOffsetJ ? -(cx * offsetJ[0] + cy * offsetJ[1]) : 0.0;
}

double ChordGeometry2d::transverse(const Vector &u, bool endI) const {
    double cx = cosTheta, cy = sinTheta;
    double ut = -cy * u(0) + cx * u(1);
    bool has = endI ? hasOffsetI : hasOffsetJ;
    if (has) {
        const double *o = endI ? offsetI : offsetJ;
        // The offset end moves by u(2) * (-o[1], o[0]); its projection on the local y direction
        // (-cy, cx) leaves this sum.
        ut += (cx * o[0] + cy * o[1]) * u(2);
    }
    return ut;
}

double ChordGeometry2d::axial(const Vector &u, bool endI) const {
    double cx = cosTheta, cy = sinTheta;
    double ua = cx * u(0) + cy * u(1);
    bool has = endI ? hasOffsetI : hasOffsetJ;
    if (has) {
        const double *o = endI ? offsetI : offsetJ;
        ua += (cy * o[0] - cx * o[1]) * u(2);
    }
    return ua;
}

// Local coordinates start at the offset end I, so the offset is added to the node's position.
// Undeformed coordinates are used throughout.
void ChordGeometry2d::pointGlobalCoord(const Vector &xl, Vector &result) const {
    double cx = cosTheta, cy = sinTheta;
    result(0) = coordinate(nodeI, 0) + cx * xl(0) - cy * xl(1);
    result(1) = coordinate(nodeI, 1) + cy * xl(0) + cx * xl(1);
    if (hasOffsetI) {
        result(0) += offsetI[0];
        result(1) += offsetI[1];
    }
}

void ChordGeometry2d::pointGlobalDispl(double xi, const Vector &uxb, Vector &result) const {
    const Vector &uI = nodeI->getTrialDisp();
    const Vector &uJ = nodeJ->getTrialDisp();
    // The axial displacement of end J does not enter: the point moves
    // axially with end I plus its own displacement along the chord.
    double ul0 = uxb(0) + axial(uI, true);
    // The two ends' transverse displacements are interpolated linearly, giving the chord's rigid
    // motion at fraction xi, and the point's own deflection is added.
    double ul1 = (1.0 - xi) * transverse(uI, true) + xi * transverse(uJ, false) + uxb(1);
    double cx = cosTheta, cy = sinTheta;
    result(0) = cx * ul0 - cy * ul1;
    result(1) = cy * ul0 + cx * ul1;
}

int ChordGeometry2d::send(int tag, int dbTag, int commitTag, ObjectChannel &channel,
                          const char *failure) const {
    static Vector data(10);
    // The record is shared between calls, so it is cleared first; otherwise an element without
    // offsets would send the flags and offsets of the one before. Entries 5 and 9 stay zero.
    data.Zero();
    data(0) = tag;
    data(1) = L;
    if (hasOffsetI) {
        data(2) = 1.0;
        data(3) = offsetI[0];
        data(4) = offsetI[1];
    }
    if (hasOffsetJ) {
        data(6) = 1.0;
        data(7) = offsetJ[0];
        data(8) = offsetJ[1];
    }
    int res = channel.sendVector(dbTag, commitTag, data);
    if (res < 0)
        *consoleStream << failure;
    return res;
}

int ChordGeometry2d::recv(int &tag, int dbTag, int commitTag, ObjectChannel &channel,
                          const char *failure) {
    static Vector data(10);
    int res = channel.recvVector(dbTag, commitTag, data);
    if (res < 0) {
        *consoleStream << failure;
        // Returns before tag or any member is touched, so a failed receive leaves the object as it
        // was.
        return res;
    }
    tag = static_cast<int>(data(0));
    // The direction and the nodes are not part of the record, so initialize must run before the
    // conversions are used.
    L = data(1);
    // Flags are raised here but not lowered, so the receiver should start without offsets, as the
    // constructor taking only a name leaves it.
    if (data(2) == 1.0) {
        hasOffsetI = true;
        offsetI[0] = data(3);
        offsetI[1] = data(4);
    }
    if (data(6) == 1.0) {
        hasOffsetJ = true;
        offsetJ[0] = data(7);
        offsetJ[1] = data(8);
    }
    return res;
}

void ChordGeometry2d::printOffsets(MessageStream &s) const {
    if (hasOffsetI)
        s << "\tnodeI Offset: " << offsetI[0] << ' ' << offsetI[1] << "\n";
    if (hasOffsetJ)
        s << "\tnodeJ Offset: " << offsetJ[0] << ' ' << offsetJ[1] << "\n";
}

void ChordGeometry2d::offsetVectors(Vector &vI, Vector &vJ) const {
    vI(0) = hasOffsetI ? offsetI[0] : 0.0;
    vI(1) = hasOffsetI ? offsetI[1] : 0.0;
    vJ(0) = hasOffsetJ ? offsetJ[0] : 0.0;
    vJ(1) = hasOffsetJ ? offsetJ[1] : 0.0;
}
