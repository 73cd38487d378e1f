/*
 * Follows the large rotations of a space member and converts between its twelve nodal
 * displacements and six basic deformations. update turns a quaternion at each end by the change in
 * nodal rotation, builds a mean triad and a frame on the current chord, and measures seven local
 * deformations ul against them. formT differentiates ul into the 7 x 12 matrix T, through which
 * forces and stiffness return to global axes. This geometry sits in one static object used by all
 * elements, so the force and tangent methods run update again before reading it. initialize has to
 * link the nodes first.
 */
#include "element/geometry/CorotCrdTransf3d.h"

#include <cmath>
#include <new>

#include "core/ClassTags.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/Node.h"
#include "persistence/ObjectChannel.h"

namespace {

// Small fixed-size algebra on the stack: nothing here allocates.
struct V3 {
    double x[3];
    double &operator[](int i) { return x[i]; }
    double operator[](int i) const { return x[i]; }
};

// Like V3 this is a plain aggregate without a constructor: a bare declaration leaves the entries
// unset, so the functions below fill all nine before returning one.
struct M3 {
    double a[3][3];
    double &operator()(int i, int j) { return a[i][j]; }
    double operator()(int i, int j) const { return a[i][j]; }
};

V3 operator+(const V3 &u, const V3 &v) {
    return {{u[0] + v[0], u[1] + v[1], u[2] + v[2]}};
}
V3 operator-(const V3 &u, const V3 &v) {
    return {{u[0] - v[0], u[1] - v[1], u[2] - v[2]}};
}
V3 operator*(double f, const V3 &v) {
    return {{f * v[0], f * v[1], f * v[2]}};
}
double dot(const V3 &u, const V3 &v) {
    return u[0] * v[0] + u[1] * v[1] + u[2] * v[2];
}
V3 cross(const V3 &u, const V3 &v) {
    return {{u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]}};
}
double norm(const V3 &v) {
    return std::sqrt(dot(v, v));
}

M3 identity3() {
    return {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
}
M3 operator+(const M3 &A, const M3 &B) {
    M3 C;
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            C(i, j) = A(i, j) + B(i, j);
    return C;
}
M3 operator-(const M3 &A, const M3 &B) {
    M3 C;
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            C(i, j) = A(i, j) - B(i, j);
    return C;
}
M3 operator*(double f, const M3 &A) {
    M3 C;
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            C(i, j) = f * A(i, j);
    return C;
}
M3 operator*(const M3 &A, const M3 &B) {
    M3 C;
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            C(i, j) = A(i, 0) * B(0, j) + A(i, 1) * B(1, j) + A(i, 2) * B(2, j);
    return C;
}
V3 operator*(const M3 &A, const V3 &v) {
    return {{A(0, 0) * v[0] + A(0, 1) * v[1] + A(0, 2) * v[2],
             A(1, 0) * v[0] + A(1, 1) * v[1] + A(1, 2) * v[2],
             A(2, 0) * v[0] + A(2, 1) * v[1] + A(2, 2) * v[2]}};
}
M3 transpose(const M3 &A) {
    M3 C;
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            C(i, j) = A(j, i);
    return C;
}
// u v^T
M3 outer(const V3 &u, const V3 &v) {
    M3 C;
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            C(i, j) = u[i] * v[j];
    return C;
}
// S(v) x = v x x
M3 skew(const V3 &v) {
    return {{{0.0, -v[2], v[1]}, {v[2], 0.0, -v[0]}, {-v[1], v[0], 0.0}}};
}
V3 column(const M3 &A, int j) {
    return {{A(0, j), A(1, j), A(2, j)}};
}

// Quaternions (q0, q1, q2 the vector part, q3 the scalar part).
struct Q4 {
    double q[4];
};

// Divides by the largest available component to stay accurate. Comparing the trace with the
// diagonal entries finds it, since the four squared components grow with exactly these four
// numbers.
Q4 quaternionFromMatrix(const M3 &R) {
    Q4 out{{0, 0, 0, 0}};
    double tr = R(0, 0) + R(1, 1) + R(2, 2);
    double a = tr;
    for (int i = 0; i < 3; i++)
        if (R(i, i) > a)
            a = R(i, i);
    if (a == tr) {
        // Here the trace is at least as large as each diagonal entry, so it is not negative, the
        // scalar part is at least 0.5 and the division below is well conditioned. The identity has
        // trace 3 and gives q3 = 1.
        out.q[3] = 0.5 * std::sqrt(tr + 1.0);
        for (int i = 0; i < 3; i++) {
            int j = (i + 1) % 3, k = (i + 2) % 3;
            out.q[i] = (R(k, j) - R(j, k)) / (4.0 * out.q[3]);
        }
    } else {
        for (int i = 0; i < 3; i++) {
            if (R(i, i) != a)
                continue;
            int j = (i + 1) % 3, k = (i + 2) % 3;
            // For a half turn about the first axis, diag(1, -1, -1), the trace is -1 and a is 1,
            // so this gives sqrt(0.5 + 0.5) = 1 and a scalar part of 0. If two diagonal entries
            // tie, the later pass overwrites all four components, so the result still comes from
            // one consistent set.
            out.q[i] = std::sqrt(0.5 * a + 0.25 * (1.0 - tr));
            out.q[3] = (R(k, j) - R(j, k)) / (4.0 * out.q[i]);
            out.q[j] = (R(i, j) + R(j, i)) / (4.0 * out.q[i]);
            out.q[k] = (R(i, k) + R(k, i)) / (4.0 * out.q[i]);
        }
    }
    return out;
}

Q4 quaternionFromRotationVector(const V3 &theta) {
    double n = norm(theta);
    // A zero rotation has no axis; the factor 0 then gives (0, 0, 0, 1), the quaternion that turns
    // nothing.
    double f = n != 0.0 ? std::sin(0.5 * n) / n : 0.0;
    return {{f * theta[0], f * theta[1], f * theta[2], std::cos(0.5 * n)}};
}

// The orientation p turned by the increment d (applied in global axes).
Q4 product(const Q4 &p, const Q4 &d) {
    V3 pv{{p.q[0], p.q[1], p.q[2]}}, dv{{d.q[0], d.q[1], d.q[2]}};
    // The minus sign before the cross product puts d on the left, so the matrix of the result is
    // R(d) R(p). Swapping the arguments would apply the increment in the axes of the turned
    // section instead.
    V3 v = p.q[3] * dv + d.q[3] * pv - cross(pv, dv);
    return {{v[0], v[1], v[2], p.q[3] * d.q[3] - dot(pv, dv)}};
}

// Expects a unit quaternion: the formula scales with the squared norm, so a norm other than 1
// would stretch the triad as well as turn it.
M3 matrixFromQuaternion(const Q4 &q) {
    V3 v{{q.q[0], q.q[1], q.q[2]}};
    return (q.q[3] * q.q[3] - dot(v, v)) * identity3() + 2.0 * outer(v, v) +
           (2.0 * q.q[3]) * skew(v);
}

// Takes a rotation vector whose length is 2 tan(angle / 2) and needs no trigonometric call. A
// vector of length 2 gives the factor 1 / (1 + 1) = 0.5 and a turn of 90 degrees.
M3 matrixFromTangentScaled(const V3 &w) {
    M3 S = skew(w);
    return identity3() + (1.0 / (1.0 + 0.25 * dot(w, w))) * (S + 0.5 * (S * S));
}

// The geometry an update forms and the tangent reuses.
struct Geometry {
    // The triads of the two ends and the mean triad, with the section axes as columns.
    M3 RI, RJ, Rbar;
    V3 e1, e2, e3;
    // The derivative of the unit chord vector e1 with respect to the chord: (I - e1 e1^T) / Ln. It
    // is symmetric and removes anything along e1.
    M3 A;
    double Ln;
    // Transposed derivatives of e2 and e3. The rows run over the displacements and rotations of
    // end I, then those of end J; the columns are the global components.
    double Lr2[12][3];
    double Lr3[12][3];
    double T[7][12];
};

// Holds whatever the last update wrote, for whichever element that was. A reader has to run update
// on its own element first, and two elements cannot be processed at the same time.
Geometry &shared() {
    static Geometry g;
    return g;
}

void setBlock(double Lr[12][3], int row, const M3 &B, double f) {
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            Lr[row + i][j] = f * B(i, j);
}

// Differentiates e = r - (r . e1) / 2 (e1 + r1), where r is the second or third column of the mean
// triad. Rbar, e1 and A must be set before this is called.
void formLr(const Geometry &g, const V3 &r, double Lr[12][3]) {
    V3 r1 = column(g.Rbar, 0);
    double s = dot(r, g.e1);
    V3 r1e1 = r1 + g.e1;
    M3 L1 = (0.5 * s) * g.A + 0.5 * outer(g.A * r, r1e1);
    M3 Sr = skew(r);
    M3 L2 = 0.5 * Sr - (0.25 * s) * skew(r1) - 0.25 * outer(Sr * g.e1, r1e1);
    // The chord depends on the difference of the end displacements, so their blocks have opposite
    // signs. The mean triad follows both end rotations alike, so those blocks are equal.
    setBlock(Lr, 0, L1, 1.0);
    setBlock(Lr, 3, L2, 1.0);
    setBlock(Lr, 6, L1, -1.0);
    setBlock(Lr, 9, L2, 1.0);
}

// (Lr a)^T as a 12-entry row added with factor f.
void addLrTimes(double row[12], const double Lr[12][3], const V3 &a, double f) {
    for (int k = 0; k < 12; k++)
        row[k] += f * (Lr[k][0] * a[0] + Lr[k][1] * a[1] + Lr[k][2] * a[2]);
}

// The 7 x 12 derivative of the local deformations, from the triads, the
// corotated frame and the natural rotations ul.
void formT(Geometry &g, const double ul[7]) {
    // These come first because the rows of T below use them, and the tangent reads them again
    // later from the same Geometry.
    formLr(g, column(g.Rbar, 1), g.Lr2);
    formLr(g, column(g.Rbar, 2), g.Lr3);
    for (int i = 0; i < 7; i++)
        for (int j = 0; j < 12; j++)
            g.T[i][j] = 0.0;

    const M3 *triads[2] = {&g.RI, &g.RJ};
    for (int end = 0; end < 2; end++) {
        V3 q1 = column(*triads[end], 0), q2 = column(*triads[end], 1), q3 = column(*triads[end], 2);
        int rot = end == 0 ? 3 : 9; // the rotation columns of this end
        double *row0 = g.T[3 * end];
        double *row1 = g.T[3 * end + 1];
        double *row2 = g.T[3 * end + 2];

        // Turning an end triad by a small rotation t changes q . e by t . (q x e), so the cross
        // products are the entries in that end's own rotation columns.
        V3 t0 = skew(q2) * g.e3 - skew(q3) * g.e2;
        V3 t1 = skew(q1) * g.e2 - skew(q2) * g.e1;
        V3 t2 = skew(q1) * g.e3 - skew(q3) * g.e1;
        V3 Aq2 = g.A * q2, Aq3 = g.A * q3;
        for (int c = 0; c < 3; c++) {
            row0[rot + c] = t0[c];
            row1[rot + c] = t1[c];
            row2[rot + c] = t2[c];
            // Rows 1 and 2 contain e1, which moves with the chord, and so take displacement
            // entries through A. Row 0 is built from e2 and e3 alone and gets its displacement
            // part from the Lr terms.
            row1[c] = Aq2[c];
            row1[6 + c] = -Aq2[c];
            row2[c] = Aq3[c];
            row2[6 + c] = -Aq3[c];
        }
        // The frame vectors move too, and depend on both ends, so these terms fill all twelve
        // columns of the row.
        addLrTimes(row0, g.Lr3, q2, 1.0);
        addLrTimes(row0, g.Lr2, q3, -1.0);
        addLrTimes(row1, g.Lr2, q1, 1.0);
        addLrTimes(row2, g.Lr3, q1, 1.0);
    }
    for (int k = 0; k < 6; k++) {
        // The rows so far are derivatives of twice the sine of each rotation; this factor turns
        // them into derivatives of the angle. It grows without bound as a local rotation nears 90
        // degrees. Row 6, the elongation, is no angle and is left out.
        double f = 1.0 / (2.0 * std::cos(ul[k]));
        for (int j = 0; j < 12; j++)
            g.T[k][j] *= f;
    }
    for (int c = 0; c < 3; c++) {
        // The elongation changes by the relative end displacement along the chord, so the
        // rotations have no entry here.
        g.T[6][c] = -g.e1[c];
        g.T[6][6 + c] = g.e1[c];
    }
}

// pl = Tlb^T pb and its inverse map, ub = Tlb ul.
void localForces(const Vector &pb, double pl[7]) {
    // The signs and places follow Tlb, which is also written out in localStiffness and
    // basicFromLocal. A change of convention has to be made in all three, or forces and
    // deformations no longer match in work.
    pl[0] = -pb(5);
    pl[1] = pb(1);
    pl[2] = -pb(3);
    pl[3] = pb(5);
    pl[4] = pb(2);
    pl[5] = -pb(4);
    pl[6] = pb(0);
}

// kl = Tlb^T kb Tlb, with Tlb written as the signed selection of ul
// entries that each basic deformation is.
void localStiffness(const Matrix &kb, double kl[7][7]) {
    // Basic deformation b is sign[b] * ul(pick[b]), except the twist
    // ul(3) - ul(0).
    for (int i = 0; i < 7; i++)
        for (int j = 0; j < 7; j++)
            kl[i][j] = 0.0;
    // Tlb as a dense 6 x 7 array: small, and clear.
    double Tlb[6][7] = {{0, 0, 0, 0, 0, 0, 1},  {0, 1, 0, 0, 0, 0, 0},  {0, 0, 0, 0, 1, 0, 0},
                        {0, 0, -1, 0, 0, 0, 0}, {0, 0, 0, 0, 0, -1, 0}, {-1, 0, 0, 1, 0, 0, 0}};
    // The product is taken in two passes, kb Tlb and then Tlb^T times that, so a symmetric kb
    // gives a symmetric kl.
    double kbT[6][7];
    for (int i = 0; i < 6; i++)
        for (int j = 0; j < 7; j++) {
            double sum = 0.0;
            for (int k = 0; k < 6; k++)
                sum += kb(i, k) * Tlb[k][j];
            kbT[i][j] = sum;
        }
    for (int i = 0; i < 7; i++)
        for (int j = 0; j < 7; j++) {
            double sum = 0.0;
            for (int k = 0; k < 6; k++)
                sum += Tlb[k][i] * kbT[k][j];
            kl[i][j] = sum;
        }
}

// K = T^T kl T for a 7 x 12 T.
void tripleProduct(const double T[7][12], const double kl[7][7], double K[12][12]) {
    // K is assigned here and not added to, so this has to run before the geometric terms are
    // accumulated.
    double klT[7][12];
    for (int i = 0; i < 7; i++)
        for (int j = 0; j < 12; j++) {
            double sum = 0.0;
            for (int k = 0; k < 7; k++)
                sum += kl[i][k] * T[k][j];
            klT[i][j] = sum;
        }
    for (int i = 0; i < 12; i++)
        for (int j = 0; j < 12; j++) {
            double sum = 0.0;
            for (int k = 0; k < 7; k++)
                sum += T[k][i] * klT[k][j];
            K[i][j] = sum;
        }
}

void addBlock(double K[12][12], int row, int col, const M3 &B, double f) {
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            K[row + i][col + j] += f * B(i, j);
}

// K[all, col] += f Lr B (12 x 3) and K[col, all] += its transpose.
void addStrip(double K[12][12], int col, const double Lr[12][3], const M3 &B, double f) {
    for (int k = 0; k < 12; k++)
        for (int j = 0; j < 3; j++) {
            // Where the strip crosses rows col to col + 2, both additions fall in the same 3 x 3
            // block, which then receives the block plus its transpose and stays symmetric.
            double v = f * (Lr[k][0] * B(0, j) + Lr[k][1] * B(1, j) + Lr[k][2] * B(2, j));
            K[k][col + j] += v;
            K[col + j][k] += v;
        }
}

// K += f Ks2(ri, z): the second variation of z . e_i, e_i the column of the
// corotated frame built from the column ri of the mean triad.
void addKs2(double K[12][12], const Geometry &g, const V3 &ri, const V3 &z, double f) {
    V3 r1 = column(g.Rbar, 0);
    const M3 &A = g.A;
    double Ln = g.Ln;
    // The result is linear in z, so a caller can merge several triad columns that multiply the
    // same frame vector into one z, or pass a single column with its moment as f.
    double s = dot(ri, g.e1);
    double zr1 = dot(z, r1), ze1 = dot(z, g.e1);
    double h = zr1 + ze1;
    M3 K11p = -0.5 * (A * outer(z, ri) * A) + (s / (2.0 * Ln)) * outer(A * z, g.e1) +
              (h / (2.0 * Ln)) * outer(A * ri, g.e1);
    // Adding the transpose makes the displacement block symmetric; the last term already is,
    // because A is.
    M3 K11 = K11p + transpose(K11p) + (s * (zr1 + 2.0 * ze1) / (2.0 * Ln)) * A;
    M3 Sri = skew(ri), Sr1 = skew(r1), Sz = skew(z), Se1 = skew(g.e1);
    M3 K12 = -0.25 * (outer(A * z, g.e1) * Sri) - 0.25 * (outer(A * ri, z) * Sr1) -
             (0.25 * h) * (A * Sri);
    M3 K22 = -(s / 8.0) * (Sz * Sr1) + 0.125 * (outer(Sr1 * z, g.e1) * Sri) +
             0.125 * (outer(Sri * g.e1, z) * Sr1) - (h / 8.0) * (Se1 * Sri) + 0.25 * (Sz * Sri);
    M3 K12t = transpose(K12);
    // The sixteen blocks repeat three matrices. Blocks with one end J displacement index change
    // sign, those with two do not, so a rigid translation of the member gives no force. The
    // rotation blocks are the same for both ends.
    addBlock(K, 0, 0, K11, f);
    addBlock(K, 6, 6, K11, f);
    addBlock(K, 0, 6, K11, -f);
    addBlock(K, 6, 0, K11, -f);
    addBlock(K, 0, 3, K12, f);
    addBlock(K, 0, 9, K12, f);
    addBlock(K, 6, 3, K12, -f);
    addBlock(K, 6, 9, K12, -f);
    addBlock(K, 3, 0, K12t, f);
    addBlock(K, 9, 0, K12t, f);
    addBlock(K, 3, 6, K12t, -f);
    addBlock(K, 9, 6, K12t, -f);
    addBlock(K, 3, 3, K22, f);
    addBlock(K, 3, 9, K22, f);
    addBlock(K, 9, 3, K22, f);
    addBlock(K, 9, 9, K22, f);
}

void copyOut(const double K[12][12], Matrix &M) {
    for (int j = 0; j < 12; j++)
        for (int i = 0; i < 12; i++)
            M(i, j) = K[i][j];
}

double coordinate(Node *node, int i) {
    const Vector &crd = node->getCoords();
    return i < crd.Size() ? crd(i) : 0.0;
}

void copyQ(const double from[4], double to[4]) {
    for (int i = 0; i < 4; i++)
        to[i] = from[i];
}

} // namespace

CorotCrdTransf3d::CorotCrdTransf3d(int tag, const Vector &xz, const Vector &offsetI,
                                   const Vector &offsetJ)
    : CrdTransf3d(tag, classTags::crdTransf::CorotCrdTransf3d), nodeI(nullptr),
      nodeJ(nullptr), vAxis{0.0, 0.0, 1.0}, nodeIOffset{0, 0, 0}, nodeJOffset{0, 0, 0}, xAxis{0, 0,
                                                                                              0},
      L(0.0),
      Ln(0.0), R0{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, alphaIq{0, 0, 0, 0}, alphaJq{0, 0, 0, 0},
      alphaIqcommit{0, 0, 0, 0}, alphaJqcommit{0, 0, 0, 0}, alphaI{0, 0, 0}, alphaJ{0, 0, 0},
      ul{0, 0, 0, 0, 0, 0, 0}, ulcommit{0, 0, 0, 0, 0, 0, 0}, ulpr{0, 0, 0, 0, 0, 0, 0},
      keepOrientations(false) {
    // A vector of another size leaves the default (0, 0, 1). Whether the vector suits the member
    // is not known until getLocalAxes has the nodes.
    if (xz.Size() == 3) {
        for (int i = 0; i < 3; i++)
            vAxis[i] = xz(i);
    } else {
        *consoleStream << "CorotCrdTransf3d::CorotCrdTransf3d:  Vector that defines local xz "
                          "plane is invalid\n"
                       << "Size must be 3\n. Using (0,0,1)";
    }
    const Vector *given[2] = {&offsetI, &offsetJ};
    double *offsets[2] = {nodeIOffset, nodeJOffset};
    const char *ends[2] = {"I", "J"};
    bool nonZero = false;
    // An offset of the wrong size is reported and stays zero, as the initializer list set it.
    for (int e = 0; e < 2; e++) {
        if (given[e]->Size() == 3) {
            for (int i = 0; i < 3; i++) {
                offsets[e][i] = (*given[e])(i);
                nonZero = nonZero || offsets[e][i] != 0.0;
            }
        } else {
            *consoleStream << "CorotCrdTransf3d::CorotCrdTransf3d:  Invalid rigid joint offset "
                              "vector for node "
                           << ends[e] << "\n"
                           << "Size must be 3\n";
        }
    }
    if (nonZero) {
        *consoleStream << "CorotCrdTransf3d::CorotCrdTransf3d: rigid joint zones not implemented "
                          "yet\n"
                       << "Using zero values\n";
        for (int i = 0; i < 3; i++)
            nodeIOffset[i] = nodeJOffset[i] = 0.0;
    }
}

// vAxis is zero here and defines no plane, so recvSelf has to supply it before initialize can find
// the local axes.
CorotCrdTransf3d::CorotCrdTransf3d()
    : CrdTransf3d(0, classTags::crdTransf::CorotCrdTransf3d), nodeI(nullptr),
      nodeJ(nullptr), vAxis{0, 0, 0}, nodeIOffset{0, 0, 0}, nodeJOffset{0, 0, 0}, xAxis{0, 0, 0},
      L(0.0),
      Ln(0.0), R0{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, alphaIq{0, 0, 0, 0}, alphaJq{0, 0, 0, 0},
      alphaIqcommit{0, 0, 0, 0}, alphaJqcommit{0, 0, 0, 0}, alphaI{0, 0, 0}, alphaJ{0, 0, 0},
      ul{0, 0, 0, 0, 0, 0, 0}, ulcommit{0, 0, 0, 0, 0, 0, 0}, ulpr{0, 0, 0, 0, 0, 0, 0},
      keepOrientations(false) {}

CorotCrdTransf3d::~CorotCrdTransf3d() = default;

// Returns -1 without nodes, -2 for zero length and -3 when the given vector is parallel to the
// member. Besides filling x, y and z it stores L, xAxis and R0, which the rest of the class
// depends on.
int CorotCrdTransf3d::getLocalAxes(Vector &x, Vector &y, Vector &z) {
    if (nodeI == nullptr || nodeJ == nullptr)
        return -1;
    V3 dx;
    for (int i = 0; i < 3; i++)
        dx[i] = coordinate(nodeJ, i) + nodeJOffset[i] - coordinate(nodeI, i) - nodeIOffset[i];
    L = norm(dx);
    if (L == 0.0) {
        *consoleStream << "\nCorotCrdTransf3d::computeElemtLengthAndOrien: 0 length\n";
        return -2;
    }
    V3 xv = (1.0 / L) * dx;
    V3 v{{vAxis[0], vAxis[1], vAxis[2]}};
    // y is perpendicular to the member and to the given vector, so z ends up in the plane of the
    // two. A member along (1, 0, 0) with vector (0, 0, 1) gets y = (0, 1, 0) and z = (0, 0, 1); a
    // member along (0, 0, 1) with the same vector is rejected.
    V3 yv = cross(v, xv);
    double ynorm = norm(yv);
    if (ynorm == 0.0) {
        *consoleStream << "\nCorotCrdTransf3d::getElementLengthAndOrientation"
                       << "\nvector v that defines plane xz is parallel to x axis\n";
        return -3;
    }
    yv = (1.0 / ynorm) * yv;
    V3 zv = cross(xv, yv);
    for (int i = 0; i < 3; i++) {
        xAxis[i] = xv[i];
        x(i) = xv[i];
        y(i) = yv[i];
        z(i) = zv[i];
        // The local axes become the columns of R0, so R0 takes local components to global ones.
        R0[i][0] = xv[i];
        R0[i][1] = yv[i];
        R0[i][2] = zv[i];
    }
    return 0;
}

// Both ends start from the same orientation, R0, so an unloaded member has no relative rotation.
// R0 must have been filled by getLocalAxes.
void CorotCrdTransf3d::setUndeformedOrientations() {
    M3 R;
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            R(i, j) = R0[i][j];
    Q4 q = quaternionFromMatrix(R);
    copyQ(q.q, alphaIq);
    copyQ(q.q, alphaJq);
}

int CorotCrdTransf3d::initialize(Node *first, Node *second) {
    nodeI = first;
    nodeJ = second;
    if (nodeI == nullptr || nodeJ == nullptr) {
        *consoleStream << "\nCorotCrdTransf3d::initialize"
                       << "\ninvalid pointers to the element nodes\n";
        return -1;
    }
    // Scratch space: the axes are needed here just as arguments, since getLocalAxes stores them in
    // R0 itself.
    static Vector x(3), y(3), z(3);
    int res = getLocalAxes(x, y, z);
    if (res != 0)
        return res;
    // Committed copies are set along with the trial ones, so a revert before the first commit
    // returns to the undeformed orientation.
    if (!keepOrientations) {
        setUndeformedOrientations();
        copyQ(alphaIq, alphaIqcommit);
        copyQ(alphaJq, alphaJqcommit);
    }
    if (Ln == 0.0)
        Ln = L;
    return 0;
}

// Advances the end orientations by what changed since the last call instead of rebuilding them
// from the total rotations, since large rotations in space do not add like vectors. Calling it
// again with unchanged displacements gives zero increments and leaves the orientations as they
// are. Each node needs six displacement entries.
int CorotCrdTransf3d::update() {
    const Vector &uI = nodeI->getTrialDisp();
    const Vector &uJ = nodeJ->getTrialDisp();
    V3 dI, dJ;
    for (int i = 0; i < 3; i++) {
        // The difference has to be taken before alphaI and alphaJ are overwritten with the
        // rotations now accounted for.
        dI[i] = uI(i + 3) - alphaI[i];
        dJ[i] = uJ(i + 3) - alphaJ[i];
        alphaI[i] = uI(i + 3);
        alphaJ[i] = uJ(i + 3);
    }
    Q4 qI{{alphaIq[0], alphaIq[1], alphaIq[2], alphaIq[3]}};
    Q4 qJ{{alphaJq[0], alphaJq[1], alphaJq[2], alphaJq[3]}};
    qI = product(qI, quaternionFromRotationVector(dI));
    qJ = product(qJ, quaternionFromRotationVector(dJ));
    copyQ(qI.q, alphaIq);
    copyQ(qJ.q, alphaJq);

    Geometry &g = shared();
    g.RI = matrixFromQuaternion(qI);
    g.RJ = matrixFromQuaternion(qJ);

    // The mean triad: RI turned by half the relative rotation of the ends.
    M3 Rr = g.RJ * transpose(g.RI);
    Q4 qr = quaternionFromMatrix(Rr);
    // The length of w is 2 tan(angle / 2) for the relative rotation, the form
    // matrixFromTangentScaled expects. Halving w halves small angles closely but not exactly: for
    // 90 degrees w is 2, and half of it gives 53.13 degrees, not 45. The scalar part is zero at a
    // relative rotation of 180 degrees, so the ends must stay below that.
    V3 w{{2.0 * qr.q[0] / qr.q[3], 2.0 * qr.q[1] / qr.q[3], 2.0 * qr.q[2] / qr.q[3]}};
    g.Rbar = matrixFromTangentScaled(0.5 * w) * g.RI;

    V3 dJI, xJI;
    for (int i = 0; i < 3; i++) {
        dJI[i] = uJ(i) - uI(i);
        xJI[i] = coordinate(nodeJ, i) - coordinate(nodeI, i);
    }
    // The chord uses total displacements and coordinates, so unlike the orientations it carries
    // nothing over from earlier updates.
    V3 chord = xJI + dJI;
    Ln = norm(chord);
    // Returning here leaves ul, ulpr and T as they were, although the orientations have already
    // moved on.
    if (Ln == 0.0) {
        *consoleStream << "\nCorotCrdTransf3d::update: 0 deformed length\n";
        return -2;
    }
    g.Ln = Ln;
    V3 r1 = column(g.Rbar, 0), r2 = column(g.Rbar, 1), r3 = column(g.Rbar, 2);
    g.e1 = (1.0 / Ln) * chord;
    // Rotates r2 and r3 towards the plane across the chord without a square root. When r1 equals
    // e1 they pass unchanged; otherwise e2 . e1 is (r2 . e1)(1 - r1 . e1) / 2, which is small
    // while the member bends little.
    g.e2 = r2 - (0.5 * dot(r2, g.e1)) * (g.e1 + r1);
    g.e3 = r3 - (0.5 * dot(r3, g.e1)) * (g.e1 + r1);
    g.A = (1.0 / Ln) * (identity3() - outer(g.e1, g.e1));

    for (int i = 0; i < 7; i++)
        ulpr[i] = ul[i];
    const M3 *triads[2] = {&g.RI, &g.RJ};
    for (int end = 0; end < 2; end++) {
        V3 q1 = column(*triads[end], 0), q2 = column(*triads[end], 1), q3 = column(*triads[end], 2);
        // A triad turned by an angle t about e1 gives sin t for the first product and -sin t for
        // the second, so the bracket is 2 sin t and the arcsine returns t. The answer lies within
        // 90 degrees either way, which limits the local rotations, not the rotation of the member.
        ul[3 * end] = std::asin(0.5 * (dot(q2, g.e3) - dot(q3, g.e2)));
        ul[3 * end + 1] = std::asin(0.5 * (dot(q1, g.e2) - dot(q2, g.e1)));
        // A positive turn about e2 tips q1 towards -e3, so this value has the opposite sign to
        // that rotation. basicFromLocal reverses it.
        ul[3 * end + 2] = std::asin(0.5 * (dot(q1, g.e3) - dot(q3, g.e1)));
    }
    // The elongation Ln - L without cancellation.
    ul[6] = 2.0 * dot(xJI + 0.5 * dJI, dJI) / (L + Ln);

    formT(g, ul);
    return 0;
}

double CorotCrdTransf3d::getInitialLength() {
    return L;
}

double CorotCrdTransf3d::getDeformedLength() {
    return Ln;
}

// alphaI and alphaJ have no committed copies; revertToLastCommit reads them from the nodes again.
int CorotCrdTransf3d::commitState() {
    for (int i = 0; i < 7; i++)
        ulcommit[i] = ul[i];
    copyQ(alphaIq, alphaIqcommit);
    copyQ(alphaJq, alphaJqcommit);
    return 0;
}

int CorotCrdTransf3d::revertToLastCommit() {
    // A transformation just received has no nodes yet; initialize links them.
    if (nodeI == nullptr || nodeJ == nullptr)
        return 0;
    const Vector &uI = nodeI->getTrialDisp();
    const Vector &uJ = nodeJ->getTrialDisp();
    // Taking the nodes' present rotations as already applied makes the increments in update zero,
    // so the committed quaternions pass through unturned. The nodes therefore have to be back at
    // their committed displacements before this is called.
    for (int i = 0; i < 3; i++) {
        alphaI[i] = uI(i + 3);
        alphaJ[i] = uJ(i + 3);
    }
    for (int i = 0; i < 7; i++)
        ul[i] = ulcommit[i];
    copyQ(alphaIqcommit, alphaIq);
    copyQ(alphaJqcommit, alphaJq);
    // Rebuilds the length, the frame and T for the restored orientations, with ulcommit as the
    // previous deformations.
    update();
    return 0;
}

int CorotCrdTransf3d::revertToStart() {
    // A later initialize is free again to set the orientations from the undeformed axes.
    keepOrientations = false;
    for (int i = 0; i < 7; i++)
        ul[i] = 0.0;
    // With the orientations at R0 and alphaI and alphaJ at zero, update applies the nodal
    // rotations as one increment from the undeformed state. R0 and the nodes must be in place.
    setUndeformedOrientations();
    for (int i = 0; i < 3; i++)
        alphaI[i] = alphaJ[i] = 0.0;
    update();
    return 0;
}

namespace {

// ub = Tlb u for a 7-entry u.
void basicFromLocal(const double u[7], Vector &ub) {
    // The order is elongation, two rotations about local z, two about local y, and twist. End
    // twists of -0.01 and 0.01 give ub(5) = 0.02, while equal twists at both ends cancel as a
    // rigid turn.
    ub(0) = u[6];
    ub(1) = u[1];
    ub(2) = u[4];
    ub(3) = -u[2];
    ub(4) = -u[5];
    ub(5) = u[3] - u[0];
}

} // namespace

// The static vector is overwritten by the same call on another element, so a caller that compares
// two elements has to copy the first result.
const Vector &CorotCrdTransf3d::getBasicTrialDisp() {
    static Vector ub(6);
    basicFromLocal(ul, ub);
    return ub;
}

const Vector &CorotCrdTransf3d::getBasicIncrDisp() {
    static Vector ub(6);
    double d[7];
    // The subtraction is done on ul and mapped afterwards; the map is linear, so this equals the
    // difference of two basic vectors.
    for (int i = 0; i < 7; i++)
        d[i] = ul[i] - ulcommit[i];
    basicFromLocal(d, ub);
    return ub;
}

const Vector &CorotCrdTransf3d::getBasicIncrDeltaDisp() {
    static Vector ub(6);
    double d[7];
    for (int i = 0; i < 7; i++)
        d[i] = ul[i] - ulpr[i];
    basicFromLocal(d, ub);
    return ub;
}

const Vector &CorotCrdTransf3d::getGlobalResistingForce(const Vector &pb, const Vector &) {
    static Vector pg(12);
    // The shared geometry may belong to another element by now, so it is formed again for this
    // one.
    update();
    const Geometry &g = shared();
    double pl[7];
    localForces(pb, pl);
    // T^T pl: the transpose of the matrix that takes displacement changes to deformation changes
    // takes forces the other way, so both do the same work.
    for (int j = 0; j < 12; j++) {
        double sum = 0.0;
        for (int k = 0; k < 7; k++)
            sum += g.T[k][j] * pl[k];
        pg(j) = sum;
    }
    return pg;
}

const Matrix &CorotCrdTransf3d::getGlobalStiffMatrix(const Matrix &kb, const Vector &pb) {
    static Matrix result(12, 12);
    // Refreshes T, the triads, the frame and the two Lr matrices in the shared geometry, all of
    // which are read below. The tangent thus belongs to the present trial displacements, and pb
    // has to come from the same state.
    update();
    const Geometry &g = shared();

    double kl[7][7];
    localStiffness(kb, kl);
    double pl[7];
    localForces(pb, pl);
    double K[12][12];
    // The material part. What follows adds the change of T under the present forces and vanishes
    // when pb is zero.
    tripleProduct(g.T, kl, K);

    // The moments with the arcsine factor of formT taken in, so the terms below can treat each
    // rotation as half of a plain difference of dot products.
    double m[6];
    for (int i = 0; i < 6; i++)
        m[i] = pl[i] / (2.0 * std::cos(ul[i]));
    // The torsional terms of end I take that end's own factor, -m[0]. It
    // equals m[3] only when the ends twist by equal and opposite natural
    // rotations, which the mean triad of the tangent-scaled half rotation
    // does not give exactly; with m[3] at both ends a twisted member's
    // tangent is off by the difference.
    double mtI = -m[0];
    double mtJ = m[3];

    V3 rI1 = column(g.RI, 0), rI2 = column(g.RI, 1), rI3 = column(g.RI, 2);
    V3 rJ1 = column(g.RJ, 0), rJ2 = column(g.RJ, 1), rJ3 = column(g.RJ, 2);
    V3 r2 = column(g.Rbar, 1), r3 = column(g.Rbar, 2);
    const M3 &A = g.A;

    // The axial force on the rotating chord.
    addBlock(K, 0, 0, A, pl[6]);
    // The blocks resist movement across the chord. For a chord along x with Ln = 5 and a force of
    // 10, pl[6] A is diag(0, 2, 2).
    addBlock(K, 0, 6, A, -pl[6]);
    addBlock(K, 6, 0, A, -pl[6]);
    addBlock(K, 6, 6, A, pl[6]);

    // Couplings of the end rotations with the corotated frame.
    addStrip(K, 3, g.Lr2, mtI * skew(rI3) + m[1] * skew(rI1), -1.0);
    // Each strip pairs the turning of one end's triad with the movement of e2 or e3, which depends
    // on all twelve displacements. addStrip also adds the transposed part.
    addStrip(K, 3, g.Lr3, mtI * skew(rI2) - m[2] * skew(rI1), 1.0);
    addStrip(K, 9, g.Lr2, mtJ * skew(rJ3) - m[4] * skew(rJ1), 1.0);
    addStrip(K, 9, g.Lr3, mtJ * skew(rJ2) + m[5] * skew(rJ1), -1.0);

    M3 Se1 = skew(g.e1), Se2 = skew(g.e2), Se3 = skew(g.e3);
    // Second-order turning of an end triad against a fixed frame: turning r twice by t changes e .
    // r by t^T S(e) S(r) t, so each product pairs a frame vector with a triad column. The terms
    // stay within the rotations of that end.
    M3 KI = mtI * (Se2 * skew(rI3) - Se3 * skew(rI2)) + m[1] * (Se2 * skew(rI1) - Se1 * skew(rI2)) +
            m[2] * (Se3 * skew(rI1) - Se1 * skew(rI3));
    M3 KJ = -mtJ * (Se2 * skew(rJ3) - Se3 * skew(rJ2)) +
            m[4] * (Se2 * skew(rJ1) - Se1 * skew(rJ2)) + m[5] * (Se3 * skew(rJ1) - Se1 * skew(rJ3));
    addBlock(K, 3, 3, KI, 1.0);
    addBlock(K, 9, 9, KJ, 1.0);

    // Collects the triad columns that multiply e1 in the bending rotations. Since e1 depends on
    // the chord alone, its second derivative fills just the displacement blocks, with the usual
    // sign change between the ends.
    V3 v = (1.0 / g.Ln) * (m[1] * rI2 + m[2] * rI3 + m[4] * rJ2 + m[5] * rJ3);
    M3 ks = dot(g.e1, v) * A + outer(A * v, g.e1) + outer(g.e1, transpose(A) * v);
    addBlock(K, 0, 0, ks, 1.0);
    addBlock(K, 0, 6, ks, -1.0);
    addBlock(K, 6, 0, ks, -1.0);
    addBlock(K, 6, 6, ks, 1.0);

    // Couples the turning of the chord through A with the rotation of one end's triad; the
    // transposed blocks below keep the matrix symmetric.
    M3 ksI = -m[1] * (A * skew(rI2)) - m[2] * (A * skew(rI3));
    M3 ksJ = -m[4] * (A * skew(rJ2)) - m[5] * (A * skew(rJ3));
    addBlock(K, 0, 3, ksI, 1.0);
    addBlock(K, 6, 3, ksI, -1.0);
    addBlock(K, 3, 0, transpose(ksI), 1.0);
    addBlock(K, 3, 6, transpose(ksI), -1.0);
    addBlock(K, 0, 9, ksJ, 1.0);
    addBlock(K, 6, 9, ksJ, -1.0);
    addBlock(K, 9, 0, transpose(ksJ), 1.0);
    addBlock(K, 9, 6, transpose(ksJ), -1.0);

    // The variation of the corotated frame with the mean triad.
    addKs2(K, g, r2, mtI * rI3 - mtJ * rJ3, 1.0);
    // z gathers what multiplies e3 in the two twist terms, as the call before it does for e2. The
    // four calls after this one add the bending moments, each with its own triad column.
    addKs2(K, g, r3, mtJ * rJ2 - mtI * rI2, 1.0);
    addKs2(K, g, r2, rI1, m[1]);
    addKs2(K, g, r3, rI1, m[2]);
    addKs2(K, g, r2, rJ1, m[4]);
    addKs2(K, g, r3, rJ1, m[5]);

    // The curvature of the arcsine of each natural rotation.
    for (int j = 0; j < 6; j++) {
        // Differentiating the factor 1 / cos(ul) brings out tan(ul) times the product of row j
        // with itself. The term is zero for a rotation or moment of zero, and skipping it then
        // saves 144 additions.
        double c = std::tan(ul[j]) * pl[j];
        if (c == 0.0)
            continue;
        for (int k = 0; k < 12; k++)
            for (int l = 0; l < 12; l++)
                K[k][l] += c * g.T[j][k] * g.T[j][l];
    }

    copyOut(K, result);
    return result;
}

const Matrix &CorotCrdTransf3d::getInitialGlobalStiffMatrix(const Matrix &kb) {
    static Matrix result(12, 12);
    // The transformation of this element's undeformed configuration: both
    // triads and the mean triad are R0, the frame is R0, the chord is L.
    static Geometry g0;
    // g0 is separate from the shared geometry, so asking for the initial stiffness leaves the
    // state of the last update alone. What formT reads is set anew on each call, so nothing
    // carries over from another element.
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            g0.RI(i, j) = g0.RJ(i, j) = g0.Rbar(i, j) = R0[i][j];
    g0.Ln = L;
    g0.e1 = column(g0.Rbar, 0);
    g0.e2 = column(g0.Rbar, 1);
    g0.e3 = column(g0.Rbar, 2);
    g0.A = (1.0 / L) * (identity3() - outer(g0.e1, g0.e1));
    double zeros[7] = {0, 0, 0, 0, 0, 0, 0};
    // Zero rotations make the factor 1 / (2 cos 0) = 0.5. No force terms are added, since the
    // undeformed member is taken as free of load.
    formT(g0, zeros);

    double kl[7][7];
    localStiffness(kb, kl);
    double K[12][12];
    tripleProduct(g0.T, kl, K);
    copyOut(K, result);
    return result;
}

const Vector &CorotCrdTransf3d::getPointGlobalCoordFromLocal(const Vector &) {
    static Vector xg(3);
    *consoleStream << " CorotCrdTransf3d::getPointGlobalCoordFromLocal: not implemented yet";
    return xg;
}

const Vector &CorotCrdTransf3d::getPointGlobalDisplFromBasic(double, const Vector &) {
    static Vector ug(3);
    *consoleStream << " CorotCrdTransf3d::getPointGlobalDisplFromBasic: not implemented yet";
    return ug;
}

CrdTransf3d *CorotCrdTransf3d::getCopy() {
    // The constructor takes Vectors, whereas the members are plain arrays.
    Vector xz(3), offI(3), offJ(3);
    for (int i = 0; i < 3; i++) {
        xz(i) = vAxis[i];
        offI(i) = nodeIOffset[i];
        offJ(i) = nodeJOffset[i];
    }
    CorotCrdTransf3d *copy = new (std::nothrow) CorotCrdTransf3d(getTag(), xz, offI, offJ);
    if (copy == nullptr) {
        *consoleStream << "CorotCrdTransf3d::getCopy() - out of memory creating copy\n";
        return nullptr;
    }
    // The constructor copies just the tag, the vector and the offsets. The nodes are shared with
    // the original, and the caller receives the new object.
    copy->nodeI = nodeI;
    copy->nodeJ = nodeJ;
    for (int i = 0; i < 3; i++) {
        copy->xAxis[i] = xAxis[i];
        for (int j = 0; j < 3; j++)
            copy->R0[i][j] = R0[i][j];
    }
    copy->L = L;
    copy->Ln = Ln;
    copyQ(alphaIq, copy->alphaIq);
    copyQ(alphaJq, copy->alphaJq);
    copyQ(alphaIqcommit, copy->alphaIqcommit);
    copyQ(alphaJqcommit, copy->alphaJqcommit);
    for (int i = 0; i < 7; i++) {
        copy->ul[i] = ul[i];
        copy->ulcommit[i] = ulcommit[i];
    }
    return copy;
}

// The tag, the vector in the local x-z plane, the joint offsets and the
// committed state: the local deformations, the nodal orientations as
// quaternions and the nodal rotations they were brought up to, from which
// the next update takes its increments.
int CorotCrdTransf3d::sendSelf(int commitTag, ObjectChannel &channel) {
    // The entries have no labels: recvSelf tells them apart by position alone, so the order of the
    // loops and the length of the vector have to be the same on both sides.
    Vector data(34);
    int k = 0;
    data(k++) = getTag();
    for (double value : vAxis)
        data(k++) = value;
    for (double value : nodeIOffset)
        data(k++) = value;
    for (double value : nodeJOffset)
        data(k++) = value;
    for (double value : ulcommit)
        data(k++) = value;
    for (double value : alphaIqcommit)
        data(k++) = value;
    for (double value : alphaJqcommit)
        data(k++) = value;
    // alphaI and alphaJ are the rotations the nodes had at the last update, sent next to the
    // committed quaternions.
    for (double value : alphaI)
        data(k++) = value;
    for (double value : alphaJ)
        data(k++) = value;
    if (channel.sendVector(getDbTag(), commitTag, data) < 0) {
        *consoleStream << "CorotCrdTransf3d::sendSelf - failed to send Vector\n";
        return -1;
    }
    return 0;
}

int CorotCrdTransf3d::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &) {
    Vector data(34);
    if (channel.recvVector(getDbTag(), commitTag, data) < 0) {
        *consoleStream << "CorotCrdTransf3d::recvSelf - failed to receive Vector\n";
        return -1;
    }
    int k = 0;
    setTag(intFromReceived(data(k++)));
    for (double &value : vAxis)
        value = data(k++);
    for (double &value : nodeIOffset)
        value = data(k++);
    for (double &value : nodeJOffset)
        value = data(k++);
    for (double &value : ulcommit)
        value = data(k++);
    for (double &value : alphaIqcommit)
        value = data(k++);
    for (double &value : alphaJqcommit)
        value = data(k++);
    for (double &value : alphaI)
        value = data(k++);
    for (double &value : alphaJ)
        value = data(k++);
    // Trial and previous deformations start from the committed ones, so both increments are zero
    // until update runs.
    for (int i = 0; i < 7; i++)
        ul[i] = ulpr[i] = ulcommit[i];
    copyQ(alphaIqcommit, alphaIq);
    copyQ(alphaJqcommit, alphaJq);
    // The orientations received must survive the initialize that joins the
    // transformation to its element's nodes.
    keepOrientations = true;
    return 0;
}

void CorotCrdTransf3d::Print(MessageStream &s, int) {
    // The arrays are copied into Vectors so that each prints as one item.
    Vector v(3), oI(3), oJ(3);
    for (int i = 0; i < 3; i++) {
        v(i) = vAxis[i];
        oI(i) = nodeIOffset[i];
        oJ(i) = nodeJOffset[i];
    }
    s << "\nCrdTransf: " << getTag() << " Type: CorotCrdTransf3d";
    s << "\tvAxis: " << v;
    s << "\tnodeI Offset: " << oI;
    s << "\tnodeJ Offset: " << oJ;
}
