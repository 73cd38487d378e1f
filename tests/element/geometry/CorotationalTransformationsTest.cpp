// The corotational transformations: their kinematics under rigid motions of
// any size, their agreement with the linear ones for small displacements,
// and tangents that are the derivatives of their resisting forces.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "GeometryTestSupport.h"
#include "core/RecordingStream.h"
#include "element/geometry/CorotCrdTransf2d.h"
#include "element/geometry/CorotCrdTransf3d.h"
#include "element/geometry/LinearCrdTransf2d.h"
#include "element/geometry/LinearCrdTransf3d.h"

namespace {

const double pi = 3.14159265358979323846;

// The elastic basic stiffness of a plane member: EA/L, 4EI/L, 2EI/L.
Matrix planeStiffness(double E, double A, double I, double L) {
    Matrix kb(3, 3);
    kb(0, 0) = E * A / L;
    kb(1, 1) = kb(2, 2) = 4 * E * I / L;
    kb(1, 2) = kb(2, 1) = 2 * E * I / L;
    return kb;
}

Matrix spatialStiffness(double E, double A, double Iz, double Iy, double G, double J, double L) {
    Matrix kb(6, 6);
    kb(0, 0) = E * A / L;
    kb(1, 1) = kb(2, 2) = 4 * E * Iz / L;
    kb(1, 2) = kb(2, 1) = 2 * E * Iz / L;
    kb(3, 3) = kb(4, 4) = 4 * E * Iy / L;
    kb(3, 4) = kb(4, 3) = 2 * E * Iy / L;
    kb(5, 5) = G * J / L;
    return kb;
}

// The global force of an elastic member at the nodes' current trial
// displacements: q = kb ub, then the transformation's global force.
Vector elasticForce(CrdTransf &t, const Matrix &kb, int numBasic) {
    t.update();
    Vector ub = t.getBasicTrialDisp();
    Vector q(numBasic);
    q.addMatrixVector(0.0, kb, ub, 1.0);
    Vector p0(numBasic == 3 ? 3 : 5);
    return t.getGlobalResistingForce(q, p0);
}

// Central differences of the elastic force about the displacements ug, dof
// by dof; the transformation is back at ug afterwards.
Matrix finiteDifferenceTangent(CrdTransf &t, NodePair &nodes, const Vector &ug, const Matrix &kb,
                               int numBasic, double h) {
    int n = ug.Size();
    Matrix K(n, n);
    for (int j = 0; j < n; j++) {
        Vector u = ug;
        u(j) += h;
        nodes.set(u);
        Vector plus = elasticForce(t, kb, numBasic);
        u(j) -= 2 * h;
        nodes.set(u);
        Vector minus = elasticForce(t, kb, numBasic);
        for (int i = 0; i < n; i++)
            K(i, j) = (plus(i) - minus(i)) / (2 * h);
    }
    nodes.set(ug);
    t.update();
    return K;
}

// The elastic tangent of the transformation at the nodes' current state.
Matrix elasticTangent(CrdTransf &t, const Matrix &kb, int numBasic) {
    t.update();
    Vector ub = t.getBasicTrialDisp();
    Vector q(numBasic);
    q.addMatrixVector(0.0, kb, ub, 1.0);
    return t.getGlobalStiffMatrix(kb, q);
}

void expectClose(const Matrix &got, const Matrix &expected, double relTol) {
    double scale = maxAbs(expected);
    for (int i = 0; i < got.noRows(); i++)
        for (int j = 0; j < got.noCols(); j++)
            EXPECT_NEAR(got(i, j), expected(i, j), relTol * scale) << "(" << i << ", " << j << ")";
}

} // namespace

// ------------------------------------------------------------------ plane

TEST(CorotCrdTransf2d, ChordOfADisplacedEnd) {
    NodePair nodes(0, 0, 4, 0);
    CorotCrdTransf2d t(1, vec({0, 0}), vec({0, 0}));
    ASSERT_EQ(t.initialize(nodes.I.get(), nodes.J.get()), 0);
    double d = 0.3, L = 4.0;
    nodes.set(vec({0, 0, 0, 0, d, 0}));
    t.update();
    double Ln = std::sqrt(L * L + d * d), alpha = std::atan2(d, L);
    EXPECT_DOUBLE_EQ(t.getDeformedLength(), Ln);
    const Vector &ub = t.getBasicTrialDisp();
    EXPECT_NEAR(ub(0), Ln - L, 1e-15);
    EXPECT_DOUBLE_EQ(ub(1), -alpha);
    EXPECT_DOUBLE_EQ(ub(2), -alpha);
}

// A rigid rotation of an inclined member in steps of 0.5 rad to 4 rad, past
// half a revolution: no deformation at any step, and the chord rotation
// runs on continuously instead of jumping by a revolution.
TEST(CorotCrdTransf2d, RigidRotationsOfAnySizeGiveNoDeformation) {
    const double xJ = 3.0, yJ = 4.0;
    NodePair nodes(1, 1, 1 + xJ, 1 + yJ);
    CorotCrdTransf2d t(1, vec({0, 0}), vec({0, 0}));
    ASSERT_EQ(t.initialize(nodes.I.get(), nodes.J.get()), 0);
    for (int step = 1; step <= 8; step++) {
        double th = 0.5 * step;
        double c = std::cos(th), s = std::sin(th);
        nodes.set(vec({0, 0, th, c * xJ - s * yJ - xJ, s * xJ + c * yJ - yJ, th}));
        t.update();
        const Vector &ub = t.getBasicTrialDisp();
        for (int i = 0; i < 3; i++)
            EXPECT_NEAR(ub(i), 0.0, 1e-14) << "step " << step;
        EXPECT_NEAR(t.getChordRotation(), th, 1e-14);
        t.commitState();
    }
}

TEST(CorotCrdTransf2d, TangentIsTheDerivativeOfTheForce) {
    const double E = 29000, A = 10, I = 100;
    NodePair nodes(0, 0, 96, 72); // L = 120
    CorotCrdTransf2d t(1, vec({0, 0}), vec({0, 0}));
    ASSERT_EQ(t.initialize(nodes.I.get(), nodes.J.get()), 0);
    Matrix kb = planeStiffness(E, A, I, 120.0);
    // A large motion with some deformation: axial force and end moments.
    Vector ug = vec({1.0, -2.0, 0.4, -30.0, 25.0, 0.9});
    nodes.set(ug);
    Matrix K = elasticTangent(t, kb, 3);
    Matrix fd = finiteDifferenceTangent(t, nodes, ug, kb, 3, 1e-6);
    expectClose(K, fd, 1e-7);
}

TEST(CorotCrdTransf2d, UndeformedTangentIsTheInitialStiffnessAndTheLinearOne) {
    NodePair nodes(0, 0, 3, 4);
    CorotCrdTransf2d t(1, vec({0, 0}), vec({0, 0}));
    LinearCrdTransf2d linear(2, vec({0, 0}), vec({0, 0}));
    ASSERT_EQ(t.initialize(nodes.I.get(), nodes.J.get()), 0);
    ASSERT_EQ(linear.initialize(nodes.I.get(), nodes.J.get()), 0);
    t.update();
    Matrix kb = planeStiffness(200, 2, 3, 5);
    Matrix tangent = t.getGlobalStiffMatrix(kb, vec({0, 0, 0}));
    Matrix initial = t.getInitialGlobalStiffMatrix(kb);
    Matrix expected = linear.getInitialGlobalStiffMatrix(kb);
    expectClose(tangent, expected, 1e-14);
    expectClose(initial, expected, 1e-14);
}

// The reactions of member loads act on the current chord: with the member
// turned by a quarter revolution they turn with it.
TEST(CorotCrdTransf2d, MemberLoadReactionsTurnWithTheChord) {
    const double L = 4.0;
    NodePair nodes(0, 0, L, 0);
    CorotCrdTransf2d t(1, vec({0, 0}), vec({0, 0}));
    ASSERT_EQ(t.initialize(nodes.I.get(), nodes.J.get()), 0);
    Vector p0 = vec({5, 7, 11});
    t.update();
    Vector pg = t.getGlobalResistingForce(vec({0, 0, 0}), p0);
    const double straight[6] = {5, 7, 0, 0, 11, 0};
    for (int i = 0; i < 6; i++)
        EXPECT_NEAR(pg(i), straight[i], 1e-14) << i;
    nodes.set(vec({0, 0, pi / 2, -L, L, pi / 2}));
    t.update();
    pg = t.getGlobalResistingForce(vec({0, 0, 0}), p0);
    const double turned[6] = {-7, 5, 0, -11, 0, 0};
    for (int i = 0; i < 6; i++)
        EXPECT_NEAR(pg(i), turned[i], 1e-13) << i;
}

TEST(CorotCrdTransf2d, CommitAndIncrements) {
    NodePair nodes(0, 0, 4, 0);
    CorotCrdTransf2d t(1, vec({0, 0}), vec({0, 0}));
    ASSERT_EQ(t.initialize(nodes.I.get(), nodes.J.get()), 0);
    nodes.set(vec({0, 0, 0.01, 0.02, 0.1, 0.03}));
    t.update();
    Vector committed = t.getBasicTrialDisp();
    t.commitState();
    nodes.commit();
    EXPECT_EQ(t.getBasicIncrDisp().Norm(), 0.0);
    nodes.set(vec({0, 0, 0.05, 0.02, 0.3, 0.0}));
    t.update();
    EXPECT_GT(t.getBasicIncrDisp().Norm(), 0.0);
    EXPECT_GT(t.getBasicIncrDeltaDisp().Norm(), 0.0);
    // Back to the committed displacements.
    nodes.set(vec({0, 0, 0.01, 0.02, 0.1, 0.03}));
    t.revertToLastCommit();
    for (int i = 0; i < 3; i++)
        EXPECT_NEAR(t.getBasicTrialDisp()(i), committed(i), 1e-15);
}

TEST(CorotCrdTransf2d, OffsetsAreNotSupported) {
    ConsoleRecorder console;
    CorotCrdTransf2d t(1, vec({0.5, 0}), vec({0, 0}));
    EXPECT_NE(console.text().find("CorotCrdTransf2d::CorotCrdTransf2d: rigid joint zones not "
                                  "implemented yet\nUsing zero values\n"),
              std::string::npos);
    NodePair nodes(0, 0, 4, 0);
    ASSERT_EQ(t.initialize(nodes.I.get(), nodes.J.get()), 0);
    EXPECT_DOUBLE_EQ(t.getInitialLength(), 4.0);
    NodePair same(2, 2, 2, 2);
    CorotCrdTransf2d zero(1, vec({0, 0}), vec({0, 0}));
    EXPECT_EQ(zero.initialize(same.I.get(), same.J.get()), -2);
}

// ---------------------------------------------------------------- spatial

namespace {

// Rotation matrix of the rotation vector theta (Rodrigues).
void rotationMatrix(const double th[3], double R[3][3]) {
    double a = std::sqrt(th[0] * th[0] + th[1] * th[1] + th[2] * th[2]);
    double n[3] = {0, 0, 0};
    if (a > 0)
        for (int i = 0; i < 3; i++)
            n[i] = th[i] / a;
    double c = std::cos(a), s = std::sin(a);
    double K[3][3] = {{0, -n[2], n[1]}, {n[2], 0, -n[0]}, {-n[1], n[0], 0}};
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++) {
            double KK = 0.0;
            for (int k = 0; k < 3; k++)
                KK += K[i][k] * K[k][j];
            R[i][j] = (i == j ? 1.0 : 0.0) + s * K[i][j] + (1 - c) * KK;
        }
}

} // namespace

TEST(CorotCrdTransf3d, GeometryAndRefusals) {
    ConsoleRecorder console;
    NodePair nodes(0, 0, 0, 5, 0, 0);
    CorotCrdTransf3d t(1, vec({0, 0, 1}), vec({0, 0, 0}), vec({0, 0, 0}));
    ASSERT_EQ(t.initialize(nodes.I.get(), nodes.J.get()), 0);
    Vector x(3), y(3), z(3);
    ASSERT_EQ(t.getLocalAxes(x, y, z), 0);
    EXPECT_EQ(y(1), 1.0);
    EXPECT_EQ(z(2), 1.0);

    CorotCrdTransf3d parallel(1, vec({1, 0, 0}), vec({0, 0, 0}), vec({0, 0, 0}));
    EXPECT_EQ(parallel.initialize(nodes.I.get(), nodes.J.get()), -3);
    EXPECT_NE(console.text().find("CorotCrdTransf3d::getElementLengthAndOrientation\nvector v "
                                  "that defines plane xz is parallel to x axis\n"),
              std::string::npos);
    NodePair same(1, 1, 1, 1, 1, 1);
    CorotCrdTransf3d zero(1, vec({0, 0, 1}), vec({0, 0, 0}), vec({0, 0, 0}));
    EXPECT_EQ(zero.initialize(same.I.get(), same.J.get()), -2);
    console.clear();
    CorotCrdTransf3d offset(1, vec({0, 0, 1}), vec({0, 0, 0.5}), vec({0, 0, 0}));
    EXPECT_NE(console.text().find("rigid joint zones not implemented yet\nUsing zero values\n"),
              std::string::npos);
}

TEST(CorotCrdTransf3d, UndeformedStateAndSmallDisplacements) {
    const double L = 6.0;
    NodePair nodes(0, 0, 0, L, 0, 0);
    CorotCrdTransf3d t(1, vec({0, 0, 1}), vec({0, 0, 0}), vec({0, 0, 0}));
    ASSERT_EQ(t.initialize(nodes.I.get(), nodes.J.get()), 0);
    t.update();
    EXPECT_EQ(t.getBasicTrialDisp().Norm(), 0.0);
    // An axial force alone: -N x at I, +N x at J.
    const Vector &pg = t.getGlobalResistingForce(vec({3, 0, 0, 0, 0, 0}), Vector(5));
    for (int i = 0; i < 12; i++)
        EXPECT_NEAR(pg(i), i == 0 ? -3.0 : (i == 6 ? 3.0 : 0.0), 1e-15) << i;

    // Small displacements: the linear basic deformations.
    double eps = 1e-7;
    Vector u(12);
    for (int i = 0; i < 12; i++)
        u(i) = eps * pseudoRandom(100 + i);
    nodes.set(u);
    t.update();
    const Vector &ub = t.getBasicTrialDisp();
    double expected[6] = {u(6) - u(0),
                          u(5) - (u(7) - u(1)) / L,
                          u(11) - (u(7) - u(1)) / L,
                          u(4) + (u(8) - u(2)) / L,
                          u(10) + (u(8) - u(2)) / L,
                          u(9) - u(3)};
    for (int i = 0; i < 6; i++)
        EXPECT_NEAR(ub(i), expected[i], 1e-6 * eps) << i;
}

// A rigid rotation of 90 degrees about a skew axis through a point off the
// member, reached in ten steps: the nodes move with the body and their
// rotation dofs take the rotation vector. No step deforms the member.
TEST(CorotCrdTransf3d, RigidRotationAboutASkewAxisLeavesNoDeformation) {
    const double XI[3] = {1, 2, 3}, XJ[3] = {4, 8, 5}, centre[3] = {-1, 0.5, 2};
    NodePair nodes(XI[0], XI[1], XI[2], XJ[0], XJ[1], XJ[2]);
    CorotCrdTransf3d t(1, vec({0, 0, 1}), vec({0, 0, 0}), vec({0, 0, 0}));
    ASSERT_EQ(t.initialize(nodes.I.get(), nodes.J.get()), 0);
    double axis[3] = {1, -2, 2}; // length 3
    for (int step = 1; step <= 10; step++) {
        double angle = 0.5 * pi * step / 10;
        double th[3];
        for (int i = 0; i < 3; i++)
            th[i] = angle * axis[i] / 3.0;
        double R[3][3];
        rotationMatrix(th, R);
        Vector u(12);
        const double *X[2] = {XI, XJ};
        for (int n = 0; n < 2; n++)
            for (int i = 0; i < 3; i++) {
                double x = centre[i];
                for (int k = 0; k < 3; k++)
                    x += R[i][k] * (X[n][k] - centre[k]);
                u(6 * n + i) = x - X[n][i];
                u(6 * n + 3 + i) = th[i];
            }
        nodes.set(u);
        ASSERT_EQ(t.update(), 0);
        const Vector &ub = t.getBasicTrialDisp();
        for (int i = 0; i < 6; i++)
            EXPECT_NEAR(ub(i), 0.0, 1e-13) << "step " << step << " entry " << i;
        t.commitState();
        nodes.commit();
    }
}

TEST(CorotCrdTransf3d, TurningBothEndsAboutTheChordLeavesNoDeformation) {
    NodePair nodes(0, 0, 0, 2, 3, 6); // L = 7
    CorotCrdTransf3d t(1, vec({1, 0, 0}), vec({0, 0, 0}), vec({0, 0, 0}));
    ASSERT_EQ(t.initialize(nodes.I.get(), nodes.J.get()), 0);
    double a = 1.1;
    double th[3] = {a * 2 / 7, a * 3 / 7, a * 6 / 7};
    nodes.set(vec({0, 0, 0, th[0], th[1], th[2], 0, 0, 0, th[0], th[1], th[2]}));
    t.update();
    EXPECT_LT(t.getBasicTrialDisp().Norm(), 1e-14);
}

// The tangent against central differences of the resisting force. It is
// exact where the two end triads have not turned relative to each other
// (a rigid rotation of any size with any motion of the chord) and for pure
// twist; it takes the mean triad to turn by half the sum of the end
// rotations, which leaves out terms of the order of the relative rotation
// of the triads times the end forces.
TEST(CorotCrdTransf3d, TangentIsTheDerivativeOfTheForce) {
    const double E = 29000, A = 10, Iz = 100, Iy = 50, G = 11200, J = 150;
    struct Case {
        const char *name;
        double xJ[3];
        Vector vecxz;
        Vector state;
        double relativeRotation;
    };
    const Case cases[] = {{"along X, equal end rotations, chord bent",
                           {120, 0, 0},
                           vec({0, 0, 1}),
                           vec({0, 0, 0, 0.3, -0.2, 0.4, -10, 20, 15, 0.3, -0.2, 0.4}),
                           0.0},
                          {"skew, large equal rotations, chord moved",
                           {40, 60, -90},
                           vec({1, 0, 0}),
                           vec({2, -1, 3, -0.6, 0.4, 0.9, -25, 30, 20, -0.6, 0.4, 0.9}),
                           0.0},
                          {"twist only",
                           {0, 0, 120},
                           vec({1, 0, 0}),
                           vec({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.3}),
                           0.0},
                          {"skew, ends turned apart",
                           {40, 60, -90},
                           vec({1, 0, 0}),
                           vec({2, -1, 3, -0.6, 0.4, 0.9, -5, 3, 2, -0.599, 0.3995, 0.9007}),
                           1.3e-3}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        NodePair nodes(0, 0, 0, c.xJ[0], c.xJ[1], c.xJ[2]);
        CorotCrdTransf3d t(1, c.vecxz, vec({0, 0, 0}), vec({0, 0, 0}));
        ASSERT_EQ(t.initialize(nodes.I.get(), nodes.J.get()), 0);
        Matrix kb = spatialStiffness(E, A, Iz, Iy, G, J, t.getInitialLength());
        // Reach the state in five steps, as an analysis would.
        for (int k = 1; k <= 5; k++) {
            Vector u = c.state;
            u *= k / 5.0;
            nodes.set(u);
            t.update();
        }
        Matrix K = elasticTangent(t, kb, 6);
        Matrix fd = finiteDifferenceTangent(t, nodes, c.state, kb, 6, 1e-6);
        Vector q(6);
        q.addMatrixVector(0.0, kb, t.getBasicTrialDisp(), 1.0);
        double left = c.relativeRotation * q.Norm() / maxAbs(fd);
        expectClose(K, fd, 1e-6 + left);
    }
}

TEST(CorotCrdTransf3d, UndeformedTangentsAndTheInitialStiffness) {
    const double L = 5.0, N = 4.0;
    NodePair nodes(0, 0, 0, 3, 0, 4);
    CorotCrdTransf3d t(1, vec({0, 1, 0}), vec({0, 0, 0}), vec({0, 0, 0}));
    LinearCrdTransf3d linear(2, vec({0, 1, 0}), vec({0, 0, 0}), vec({0, 0, 0}));
    ASSERT_EQ(t.initialize(nodes.I.get(), nodes.J.get()), 0);
    ASSERT_EQ(linear.initialize(nodes.I.get(), nodes.J.get()), 0);
    Matrix kb = spatialStiffness(200, 2, 3, 4, 80, 5, L);
    Matrix expected = linear.getInitialGlobalStiffMatrix(kb);
    t.update();
    expectClose(t.getGlobalStiffMatrix(kb, Vector(6)), expected, 1e-14);

    // An axial force alone adds N (I - x x^T)/L to the translations.
    Matrix zero(6, 6);
    Matrix kg = t.getGlobalStiffMatrix(zero, vec({N, 0, 0, 0, 0, 0}));
    const double x[3] = {0.6, 0, 0.8};
    for (int i = 0; i < 12; i++)
        for (int j = 0; j < 12; j++) {
            double e = 0.0;
            int a = i % 6, b = j % 6;
            if (a < 3 && b < 3) {
                double g = N * ((a == b ? 1.0 : 0.0) - x[a] * x[b]) / L;
                e = (i < 6) == (j < 6) ? g : -g;
            }
            EXPECT_NEAR(kg(i, j), e, 1e-14) << i << "," << j;
        }

    // After a large motion, the initial stiffness is still the undeformed
    // one of this element, whatever element updated last.
    nodes.set(vec({1, 2, 3, 0.5, -0.4, 0.3, -2, 1, 0.5, 0.9, 0.1, -0.7}));
    t.update();
    NodePair other(0, 0, 0, 0, 9, 0);
    CorotCrdTransf3d another(3, vec({1, 0, 0}), vec({0, 0, 0}), vec({0, 0, 0}));
    another.initialize(other.I.get(), other.J.get());
    another.update();
    expectClose(t.getInitialGlobalStiffMatrix(kb), expected, 1e-14);
}

TEST(CorotCrdTransf3d, RevertRestoresTheCommittedState) {
    NodePair nodes(0, 0, 0, 4, 0, 0);
    CorotCrdTransf3d t(1, vec({0, 0, 1}), vec({0, 0, 0}), vec({0, 0, 0}));
    ASSERT_EQ(t.initialize(nodes.I.get(), nodes.J.get()), 0);
    Vector committedU = vec({0, 0, 0, 0.1, 0.05, 0.2, 0.1, 0.3, -0.2, -0.1, 0.2, 0.3});
    nodes.set(committedU);
    t.update();
    Vector committed = t.getBasicTrialDisp();
    t.commitState();
    nodes.commit();
    nodes.set(vec({0, 0, 0, 0.4, -0.3, 0.2, 0.5, -0.3, 0.2, 0.6, -0.2, 0.1}));
    t.update();
    EXPECT_GT(t.getBasicIncrDisp().Norm(), 1e-3);
    nodes.set(committedU); // the domain reverts the nodes first
    t.revertToLastCommit();
    for (int i = 0; i < 6; i++)
        EXPECT_NEAR(t.getBasicTrialDisp()(i), committed(i), 1e-14) << i;

    // Reverting to the start with the nodes back at zero gives no deformation.
    nodes.set(Vector(12));
    t.revertToStart();
    EXPECT_LT(t.getBasicTrialDisp().Norm(), 1e-15);
}
