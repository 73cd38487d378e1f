/*
 * Converts displacements, forces and stiffness between the global axes at two nodes and the six
 * basic components of a straight space member with rigid end offsets. The constructor parks the
 * plane vector in row 2 of R; initialize then measures the chord into row 0 and has getLocalAxes
 * complete rows 1 and 2. The conversions read R and L unchecked, so initialize must have returned
 * 0 first. Going down, localTranslation feeds basicFromNodes; coming back, localEndForces prepares
 * what globalFromLocal turns to global axes. Offsets enter as cross products with the nodal
 * rotations or end forces.
 */
#include "element/geometry/ChordGeometry3d.h"

#include <cmath>

#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/Node.h"
#include "persistence/ObjectChannel.h"

namespace {

// A coordinate the node lacks counts as zero, so a node with two coordinates lies in the plane z =
// 0.
double coordinate(Node *node, int i) {
    const Vector &crd = node->getCoords();
    return i < crd.Size() ? crd(i) : 0.0;
}

// Returns whether there is an offset to apply. A wrong size is reported but not fatal: the end is
// then treated as lying at its node.
bool takeOffset(const char *className, const Vector &given, const char *end, double offset[3]) {
    offset[0] = offset[1] = offset[2] = 0.0;
    if (given.Size() != 3) {
        *consoleStream << className << "::" << className
                       << ":  Invalid rigid joint offset vector for node " << end << "\n"
                       << "Size must be 3\n";
        return false;
    }
    if (given.Norm() > 0.0) {
        for (int i = 0; i < 3; i++)
            offset[i] = given(i);
        return true;
    }
    return false;
}

// c = a x b
void cross(const double a[3], const double b[3], double c[3]) {
    c[0] = a[1] * b[2] - a[2] * b[1];
    c[1] = a[2] * b[0] - a[0] * b[2];
    c[2] = a[0] * b[1] - a[1] * b[0];
}

double dot(const double a[3], const double b[3]) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

} // namespace

ChordGeometry3d::ChordGeometry3d(const char *name, const Vector &xz, const Vector &givenI,
                                 const Vector &givenJ)
    : className(name), nodeI(nullptr), nodeJ(nullptr), hasOffsetI(false),
      hasOffsetJ(false), offsetI{0.0, 0.0, 0.0}, offsetJ{0.0, 0.0, 0.0}, R{{0.0, 0.0, 0.0},
                                                                           {0.0, 0.0, 0.0},
                                                                           {0.0, 0.0, 0.0}},
      L(0.0) {
    // A vector shorter than 3 leaves the remaining entries zero. An all-zero result is not refused
    // here but shows up later as -3 from getLocalAxes.
    for (int i = 0; i < 3 && i < xz.Size(); i++)
        R[2][i] = xz(i);
    hasOffsetI = takeOffset(className, givenI, "I", offsetI);
    hasOffsetJ = takeOffset(className, givenJ, "J", offsetJ);
}

ChordGeometry3d::ChordGeometry3d(const char *name)
    : className(name), nodeI(nullptr), nodeJ(nullptr), hasOffsetI(false),
      hasOffsetJ(false), offsetI{0.0, 0.0, 0.0}, offsetJ{0.0, 0.0, 0.0}, R{{0.0, 0.0, 0.0},
                                                                           {0.0, 0.0, 0.0},
                                                                           {0.0, 0.0, 0.0}},
      L(0.0) {}

int ChordGeometry3d::initialize(Node *first, Node *second) {
    nodeI = first;
    nodeJ = second;
    if (nodeI == nullptr || nodeJ == nullptr) {
        *consoleStream << "\n"
                       << className << "::initialize"
                       << "\ninvalid pointers to the element nodes\n";
        return -1;
    }
    double d[3];
    for (int i = 0; i < 3; i++) {
        d[i] = coordinate(nodeJ, i) - coordinate(nodeI, i);
        // The chord joins the offset ends, so J's offset lengthens the difference and I's is taken
        // off.
        if (hasOffsetJ)
            d[i] += offsetJ[i];
        if (hasOffsetI)
            d[i] -= offsetI[i];
    }
    L = std::sqrt(dot(d, d));
    if (L == 0.0) {
        *consoleStream << "\n" << className << "::computeElemtLengthAndOrien: 0 length\n";
        return -2;
    }
    // Row 0 has to be in place before getLocalAxes, which builds the other two axes from it.
    for (int i = 0; i < 3; i++)
        R[0][i] = d[i] / L;

    // Only scratch space for the output arguments; what matters here is that the call fills rows 1
    // and 2 of R.
    static Vector xAxis(3), yAxis(3), zAxis(3);
    return getLocalAxes(xAxis, yAxis, zAxis);
}

int ChordGeometry3d::getLocalAxes(Vector &xAxis, Vector &yAxis, Vector &zAxis) {
    double y[3];
    // y is the plane vector crossed with x, so it is normal to the x-z plane, and z = x cross y
    // completes a right-handed set. With the chord along (1, 0, 0) and the vector (1, 0, 1), y is
    // (0, 1, 0) and z is (0, 0, 1): the part of the vector along the chord drops out.
    cross(R[2], R[0], y);
    double ynorm = std::sqrt(dot(y, y));
    // Returns before R or the output vectors are written, so row 2 still holds the given vector.
    if (ynorm == 0.0) {
        *consoleStream << "\n"
                       << className << "::getLocalAxes"
                       << "\nvector v that defines plane xz is parallel to x axis\n";
        return -3;
    }
    for (int i = 0; i < 3; i++)
        y[i] /= ynorm;
    double z[3];
    // x and y are perpendicular unit vectors by now, so z needs no normalization.
    cross(R[0], y, z);
    for (int i = 0; i < 3; i++) {
        xAxis(i) = R[0][i];
        yAxis(i) = y[i];
        zAxis(i) = z[i];
        // Replacing the vector by z makes repeated calls agree, because z cross x gives y again.
        R[1][i] = y[i];
        R[2][i] = z[i];
    }
    return 0;
}

// Rows of A (local from global displacements) for an end with offset o:
// local translation k = R_k . u + (o x R_k) . theta, local rotation k =
// R_k . theta. T = B A with B the local-to-basic rows of the simply
// supported beam.
void ChordGeometry3d::formT(double T[6][12]) const {
    // The offset end moves by theta x o, and R_k . (theta x o) equals (o x R_k) . theta, so these
    // products are the coefficients of the nodal rotations.
    double oxR[2][3][3]; // [end][k][component]: o x R_k
    for (int k = 0; k < 3; k++) {
        if (hasOffsetI)
            cross(offsetI, R[k], oxR[0][k]);
        else
            oxR[0][k][0] = oxR[0][k][1] = oxR[0][k][2] = 0.0;
        if (hasOffsetJ)
            cross(offsetJ, R[k], oxR[1][k]);
        else
            oxR[1][k][0] = oxR[1][k][1] = oxR[1][k][2] = 0.0;
    }
    double oneOverL = 1.0 / L;
    for (int i = 0; i < 6; i++)
        for (int j = 0; j < 12; j++)
            T[i][j] = 0.0;
    // Each pass fills one global component in all four column blocks: translation at I (0-2),
    // rotation at I (3-5), translation at J (6-8) and rotation at J (9-11).
    for (int c = 0; c < 3; c++) {
        // Elongation: local x translation of J minus that of I.
        T[0][c] = -R[0][c];
        T[0][3 + c] = -oxR[0][0][c];
        T[0][6 + c] = R[0][c];
        T[0][9 + c] = oxR[1][0][c];
        // Chord rotation about local z: (local y at I - local y at J) / L.
        double vyI = R[1][c] * oneOverL, vyIr = oxR[0][1][c] * oneOverL;
        double vyJ = R[1][c] * oneOverL, vyJr = oxR[1][1][c] * oneOverL;
        T[1][c] = vyI;
        T[1][3 + c] = vyIr + R[2][c];
        T[1][6 + c] = -vyJ;
        T[1][9 + c] = -vyJr;
        T[2][c] = vyI;
        T[2][3 + c] = vyIr;
        T[2][6 + c] = -vyJ;
        T[2][9 + c] = -vyJr + R[2][c];
        // Chord rotation about local y: (local z at J - local z at I) / L.
        double vzI = R[2][c] * oneOverL, vzIr = oxR[0][2][c] * oneOverL;
        double vzJ = R[2][c] * oneOverL, vzJr = oxR[1][2][c] * oneOverL;
        // The signs are opposite to those of rows 1 and 2 because a positive rotation about local
        // y carries the x axis towards negative z.
        T[3][c] = -vzI;
        T[3][3 + c] = -vzIr + R[1][c];
        T[3][6 + c] = vzJ;
        T[3][9 + c] = vzJr;
        T[4][c] = -vzI;
        T[4][3 + c] = -vzIr;
        T[4][6 + c] = vzJ;
        T[4][9 + c] = vzJr + R[1][c];
        // Twist.
        T[5][3 + c] = -R[0][c];
        T[5][9 + c] = R[0][c];
    }
}

void ChordGeometry3d::localTranslation(const Vector &u, bool endI, double local[3]) const {
    double g[3] = {u(0), u(1), u(2)};
    bool has = endI ? hasOffsetI : hasOffsetJ;
    if (has) {
        const double *o = endI ? offsetI : offsetJ;
        double theta[3] = {u(3), u(4), u(5)};
        double txo[3];
        // The offset arm's motion is linear in the rotations, which matches the constant matrix of
        // formT and holds for small rotations. It is added in global axes, before the projection
        // on R.
        cross(theta, o, txo);
        for (int i = 0; i < 3; i++)
            g[i] += txo[i];
    }
    for (int k = 0; k < 3; k++)
        local[k] = dot(R[k], g);
}

// Yields the product of formT with the nodal displacements without building the matrix, so the
// sign conventions of the two must stay equal.
void ChordGeometry3d::basicFromNodes(const Vector &uI, const Vector &uJ, Vector &ub) const {
    double tI[3], tJ[3];
    localTranslation(uI, true, tI);
    localTranslation(uJ, false, tJ);
    double thI[3] = {uI(3), uI(4), uI(5)};
    double thJ[3] = {uJ(3), uJ(4), uJ(5)};
    double rI[3], rJ[3];
    for (int k = 0; k < 3; k++) {
        rI[k] = dot(R[k], thI);
        rJ[k] = dot(R[k], thJ);
    }
    double oneOverL = 1.0 / L;
    double chordZ = (tI[1] - tJ[1]) * oneOverL;
    double chordY = (tJ[2] - tI[2]) * oneOverL;
    ub(0) = tJ[0] - tI[0];
    ub(1) = rI[2] + chordZ;
    ub(2) = rJ[2] + chordZ;
    ub(3) = rI[1] + chordY;
    ub(4) = rJ[1] + chordY;
    ub(5) = rJ[0] - rI[0];
}

void ChordGeometry3d::globalFromLocal(const double pl[12], Vector &pg) const {
    // Each block of three, force or moment, is turned by the transpose of R, whose columns are the
    // local axes in global components.
    for (int block = 0; block < 4; block++) {
        const double *f = pl + 3 * block;
        for (int i = 0; i < 3; i++)
            pg(3 * block + i) = R[0][i] * f[0] + R[1][i] * f[1] + R[2][i] * f[2];
    }
    // An offset o carries the moment o x F of its end force to the node.
    for (int end = 0; end < 2; end++) {
        bool has = end == 0 ? hasOffsetI : hasOffsetJ;
        if (!has)
            continue;
        const double *o = end == 0 ? offsetI : offsetJ;
        int base = 6 * end;
        // Read after the loop above, so these are global forces, in the same axes as the offset.
        // For o = (0, 0, 2) and F = (3, 0, 0) the added moment is (0, 6, 0).
        double F[3] = {pg(base), pg(base + 1), pg(base + 2)};
        double m[3];
        cross(o, F, m);
        for (int i = 0; i < 3; i++)
            pg(base + 3 + i) += m[i];
    }
}

void ChordGeometry3d::localEndForces(const Vector &q, const Vector &p0, double pl[12]) const {
    double Vy = (q(1) + q(2)) / L;
    double Vz = (q(3) + q(4)) / L;
    pl[0] = -q(0) + p0(0);
    pl[1] = Vy + p0(1);
    // Vz enters with the opposite sign to Vy, as bending about y does in formT. The reactions p0
    // are ordered axial at I, y at I, y at J, z at I, z at J, hence index 3 here and 2 for y at J.
    pl[2] = -Vz + p0(3);
    pl[3] = -q(5);
    pl[4] = q(3);
    pl[5] = q(1);
    pl[6] = q(0);
    pl[7] = -Vy + p0(2);
    pl[8] = Vz + p0(4);
    pl[9] = q(5);
    pl[10] = q(4);
    pl[11] = q(2);
}

void ChordGeometry3d::globalStiffness(const Matrix &kb, Matrix &kg) const {
    double T[6][12];
    formT(T);
    // kb T is formed first and then multiplied by the transpose of T. Neither step assumes
    // symmetry, so a nonsymmetric kb is carried through, and kg is overwritten.
    double kbT[6][12];
    for (int i = 0; i < 6; i++)
        for (int j = 0; j < 12; j++) {
            double sum = 0.0;
            for (int k = 0; k < 6; k++)
                sum += kb(i, k) * T[k][j];
            kbT[i][j] = sum;
        }
    for (int j = 0; j < 12; j++)
        for (int i = 0; i < 12; i++) {
            double sum = 0.0;
            for (int k = 0; k < 6; k++)
                sum += T[k][i] * kbT[k][j];
            kg(i, j) = sum;
        }
}

// The axis is the row of R, 1 for local y and 2 for local z. For y the row equals L times the
// chord-rotation terms that rows 1 and 2 of formT share; for z it is L times those of rows 3 and 4
// with the sign reversed.
void ChordGeometry3d::differenceRow(int axis, double t[12]) const {
    for (int c = 0; c < 3; c++) {
        t[c] = R[axis][c];
        t[6 + c] = -R[axis][c];
        double oxR[3];
        if (hasOffsetI) {
            cross(offsetI, R[axis], oxR);
            t[3 + c] = oxR[c];
        } else {
            t[3 + c] = 0.0;
        }
        if (hasOffsetJ) {
            cross(offsetJ, R[axis], oxR);
            t[9 + c] = -oxR[c];
        } else {
            t[9 + c] = 0.0;
        }
    }
}

void ChordGeometry3d::pointGlobalCoord(const Vector &xl, Vector &result) const {
    for (int i = 0; i < 3; i++) {
        result(i) = coordinate(nodeI, i) + R[0][i] * xl(0) + R[1][i] * xl(1) + R[2][i] * xl(2);
        if (hasOffsetI)
            result(i) += offsetI[i];
    }
}

void ChordGeometry3d::pointGlobalDispl(double xi, const Vector &uxb, Vector &result) const {
    double tI[3], tJ[3];
    localTranslation(nodeI->getTrialDisp(), true, tI);
    localTranslation(nodeJ->getTrialDisp(), false, tJ);
    double uxl[3] = {uxb(0) + tI[0], (1.0 - xi) * tI[1] + xi * tJ[1] + uxb(1),
                     (1.0 - xi) * tI[2] + xi * tJ[2] + uxb(2)};
    for (int i = 0; i < 3; i++)
        result(i) = R[0][i] * uxl[0] + R[1][i] * uxl[1] + R[2][i] * uxl[2];
}

int ChordGeometry3d::send(int tag, int dbTag, int commitTag, ObjectChannel &channel,
                          const char *failure) const {
    static Vector data(13);
    // The buffer is shared between calls; clearing it keeps an earlier element's offsets and flags
    // out of this record. Offsets occupy entries 3-5 and 7-9, behind their flags at 2 and 6.
    data.Zero();
    data(0) = tag;
    data(1) = L;
    if (hasOffsetI) {
        data(2) = 1.0;
        for (int i = 0; i < 3; i++)
            data(3 + i) = offsetI[i];
    }
    if (hasOffsetJ) {
        data(6) = 1.0;
        for (int i = 0; i < 3; i++)
            data(7 + i) = offsetJ[i];
    }
    // Row 2 goes out as it stands, the given vector or the local z axis; either lets the receiver
    // form the same axes.
    for (int i = 0; i < 3; i++)
        data(10 + i) = R[2][i];
    int res = channel.sendVector(dbTag, commitTag, data);
    if (res < 0)
        *consoleStream << failure;
    return res;
}

int ChordGeometry3d::recv(int &tag, int dbTag, int commitTag, ObjectChannel &channel,
                          const char *failure) {
    static Vector data(13);
    int res = channel.recvVector(dbTag, commitTag, data);
    if (res < 0) {
        *consoleStream << failure;
        return res;
    }
    tag = static_cast<int>(data(0));
    L = data(1);
    // The flags are sent as exactly 1 or 0. They are only raised here, so the receiver should
    // start without offsets.
    if (data(2) == 1.0) {
        hasOffsetI = true;
        for (int i = 0; i < 3; i++)
            offsetI[i] = data(3 + i);
    }
    if (data(6) == 1.0) {
        hasOffsetJ = true;
        for (int i = 0; i < 3; i++)
            offsetJ[i] = data(7 + i);
    }
    // Rows 0 and 1 are not in the record and the nodes are not either, so initialize must run
    // before the conversions are used.
    for (int i = 0; i < 3; i++)
        R[2][i] = data(10 + i);
    return res;
}

void ChordGeometry3d::printOffsets(MessageStream &s) const {
    if (hasOffsetI)
        s << "\tNode I offset: " << offsetI[0] << " " << offsetI[1] << " " << offsetI[2] << "\n";
    if (hasOffsetJ)
        s << "\tNode J offset: " << offsetJ[0] << " " << offsetJ[1] << " " << offsetJ[2] << "\n";
}

// Supplies the vector arguments for constructing another geometry; each output needs room for
// three entries.
void ChordGeometry3d::constructionVectors(Vector &xz, Vector &vI, Vector &vJ) const {
    for (int i = 0; i < 3; i++) {
        xz(i) = R[2][i];
        vI(i) = hasOffsetI ? offsetI[i] : 0.0;
        vJ(i) = hasOffsetJ ? offsetJ[i] : 0.0;
    }
}

// Copies the node pointers, not the nodes, along with L and the finished axes. The class name and
// offsets are left alone, so the other geometry must already have been constructed with its own,
// for instance from constructionVectors.
void ChordGeometry3d::copyStateTo(ChordGeometry3d &other) const {
    other.nodeI = nodeI;
    other.nodeJ = nodeJ;
    other.L = L;
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            other.R[i][j] = R[i][j];
}
