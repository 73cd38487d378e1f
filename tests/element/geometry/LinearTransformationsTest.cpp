// The linear and P-Delta transformations, plane and spatial: their
// geometry, the kinematics of rigid motions, the consistency of their
// forces and stiffness with their deformations (virtual work), and the
// P-Delta terms.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GeometryTestSupport.h"
#include "core/RecordingStream.h"
#include "domain/MemoryChannel.h"
#include "element/geometry/LinearCrdTransf2d.h"
#include "element/geometry/LinearCrdTransf3d.h"
#include "element/geometry/PDeltaCrdTransf2d.h"
#include "element/geometry/PDeltaCrdTransf3d.h"
#include "persistence/FEM_ObjectBroker.h"

namespace {

using Make2d = std::function<CrdTransf2d *(const Vector &, const Vector &)>;
using Make3d = std::function<CrdTransf3d *(const Vector &, const Vector &, const Vector &)>;

// The name is more than a trace label. Tests build the expected console text from it, as in kind +
// "CrdTransf2d::...", and compare it with "Linear" to choose a branch, so it must stay the class
// name without its suffix. Each factory returns a bare new object that the caller has to own,
// which the tests do with a unique_ptr.
const std::vector<std::pair<std::string, Make2d>> plane = {
    {"Linear", [](const Vector &a, const Vector &b) { return new LinearCrdTransf2d(1, a, b); }},
    {"PDelta", [](const Vector &a, const Vector &b) { return new PDeltaCrdTransf2d(1, a, b); }}};

const std::vector<std::pair<std::string, Make3d>> spatial = {
    {"Linear", [](const Vector &v, const Vector &a,
                  const Vector &b) { return new LinearCrdTransf3d(1, v, a, b); }},
    {"PDelta", [](const Vector &v, const Vector &a, const Vector &b) {
         return new PDeltaCrdTransf3d(1, v, a, b);
     }}};

// Scalar product by Vector's ^ operator. In C++ that operator binds more loosely than + and ==, so
// keeping it inside a function lets the checks use the result without extra parentheses.
double dot(const Vector &a, const Vector &b) {
    return a ^ b;
}

} // namespace

// ---------------------------------------------------------------- plane

TEST(PlaneTransformations, RigidMotionsGiveNoDeformation) {
    // Node I at (1, 2), node J at (4, 6): a chord of 5 with cosines (0.6, 0.8).
    struct Case {
        const char *name;
        // Offsets in global axes from each node to the end of the deformable part, so the chord is
        // (XJ + offJ) - (XI + offI).
        Vector offI, offJ;
    };
    // With the second pair of offsets the chord is no longer (3, 4) but (3 - 0.5 - 0.3, 4 + 0.4 +
    // 0.2) = (2.2, 4.6). The motions below are still rigid, because a node's rotation also carries
    // its offset end along.
    const Case cases[] = {{"no offsets", vec({0, 0}), vec({0, 0})},
                          {"offsets", vec({0.3, -0.2}), vec({-0.5, 0.4})}};
    for (const auto &[kind, make] : plane) {
        for (const Case &c : cases) {
            SCOPED_TRACE(kind + " " + c.name);
            NodePair nodes(1, 2, 4, 6);
            std::unique_ptr<CrdTransf2d> t(make(c.offI, c.offJ));
            ASSERT_EQ(t->initialize(nodes.I.get(), nodes.J.get()), 0);
            // A translation.
            nodes.set(vec({0.3, -0.7, 0, 0.3, -0.7, 0}));
            const Vector &ub = t->getBasicTrialDisp();
            for (int i = 0; i < 3; i++)
                EXPECT_NEAR(ub(i), 0.0, 1e-15);
            // A small rotation th about node I: node J moves th x (3, 4).
            double th = 1e-3;
            // The motion is the first-order one, without sine and cosine. Without offsets its part
            // along the chord is (-4 th)(0.6) + (3 th)(0.8) = 0 and its part across is 5 th, a
            // chord rotation of th that cancels the end rotations. An exact rotation would shorten
            // the projection on the original chord by about 5 th^2 / 2 = 2.5e-6, far above the
            // tolerance.
            nodes.set(vec({0, 0, th, -4 * th, 3 * th, th}));
            const Vector &ur = t->getBasicTrialDisp();
            for (int i = 0; i < 3; i++)
                EXPECT_NEAR(ur(i), 0.0, 1e-15);
        }
    }
}

TEST(PlaneTransformations, UnitRotationsAndEndReactions) {
    for (const auto &[kind, make] : plane) {
        SCOPED_TRACE(kind);
        NodePair nodes(0, 0, 2, 0);
        std::unique_ptr<CrdTransf2d> t(make(vec({0, 0}), vec({0, 0})));
        ASSERT_EQ(t->initialize(nodes.I.get(), nodes.J.get()), 0);
        // A full unit rotation is allowed because these kinematics are linear. Without
        // translations or offsets the chord does not turn, so the nodal rotation reaches its basic
        // entry unchanged and can be compared exactly.
        nodes.set(vec({0, 0, 1, 0, 0, 0}));
        t->update();
        Vector ub = t->getBasicTrialDisp();
        EXPECT_EQ(ub(0), 0.0);
        EXPECT_EQ(ub(1), 1.0);
        EXPECT_EQ(ub(2), 0.0);
        nodes.set(vec({0, 0, 0, 0, 0, 1}));
        t->update();
        ub = t->getBasicTrialDisp();
        EXPECT_EQ(ub(1), 0.0);
        EXPECT_EQ(ub(2), 1.0);

        // Back to zero displacements, so that together with zero basic forces the P-Delta kind has
        // nothing to add and both kinds return the member-load reactions alone.
        nodes.set(vec({0, 0, 0, 0, 0, 0}));
        t->update();
        const Vector &pg = t->getGlobalResistingForce(vec({0, 0, 0}), vec({5, 7, 11}));
        const double expected[6] = {5, 7, 0, 0, 11, 0};
        for (int i = 0; i < 6; i++)
            EXPECT_EQ(pg(i), expected[i]) << i;
    }
}

// Virtual work: q . T ug = (T^T q) . ug for every q and ug, and the
// stiffness is T^T kb T, so kg ug = T^T (kb T ug); here on an inclined
// chord with offsets at both ends.
TEST(PlaneTransformations, ForcesAndStiffnessAreTheTransposesOfTheKinematics) {
    for (const auto &[kind, make] : plane) {
        SCOPED_TRACE(kind);
        NodePair nodes(-1, 0.5, 2, 3);
        std::unique_ptr<CrdTransf2d> t(make(vec({0.2, 0.1}), vec({-0.3, 0.25})));
        ASSERT_EQ(t->initialize(nodes.I.get(), nodes.J.get()), 0);
        Vector ug(6), q(3);
        for (int i = 0; i < 6; i++)
            ug(i) = pseudoRandom(i + 1);
        for (int i = 0; i < 3; i++)
            q(i) = pseudoRandom(i + 11);
        // An axial force would make the P-Delta kind add shears proportional to q(0) times the
        // transverse offset. Those are not part of T^T q, and the work balance below would fail
        // for that kind.
        q(0) = 0.0; // no P-Delta force
        nodes.set(ug);
        t->update();
        // Held by value, because it is needed again for kb ub after other calls on the same
        // transformation.
        Vector ub = t->getBasicTrialDisp();
        Vector pg = t->getGlobalResistingForce(q, vec({0, 0, 0}));
        EXPECT_NEAR(dot(q, ub), dot(pg, ug), 1e-13);

        Matrix kb(3, 3);
        // An unsymmetric kb separates T^T kb T from T^T kb^T T; with a symmetric one a swapped
        // index would go unnoticed.
        for (int i = 0; i < 3; i++)
            for (int j = 0; j < 3; j++)
                kb(i, j) = pseudoRandom(20 + 3 * i + j); // not symmetric
        Matrix kg = t->getInitialGlobalStiffMatrix(kb);
        Vector kbub(3);
        kbub.addMatrixVector(0.0, kb, ub, 1.0);
        // Entry 0 of kb ub is the axial force, cleared for the same reason as q(0) above. Since
        // that entry is row 0 of kb times ub, clearing the row in kbNoAxial makes the same change
        // on the stiffness side, and the two sides stay comparable.
        kbub(0) = 0.0;
        Matrix kbNoAxial = kb;
        for (int j = 0; j < 3; j++)
            kbNoAxial(0, j) = 0.0;
        Matrix kg0 = t->getInitialGlobalStiffMatrix(kbNoAxial);
        Vector expected = t->getGlobalResistingForce(kbub, vec({0, 0, 0}));
        Vector got(6);
        got.addMatrixVector(0.0, kg0, ug, 1.0);
        for (int i = 0; i < 6; i++)
            EXPECT_NEAR(got(i), expected(i), 1e-13) << i;
        // The tangent of the linear transformation ignores the forces.
        if (kind == "Linear") {
            // Nonzero basic forces are passed on purpose: the result must match the initial
            // stiffness to the last bit. The P-Delta kind is left out because its axial force of 3
            // would add a geometric part.
            Matrix kt = t->getGlobalStiffMatrix(kb, vec({3, 4, 5}));
            for (int i = 0; i < 6; i++)
                for (int j = 0; j < 6; j++)
                    EXPECT_EQ(kt(i, j), kg(i, j));
        }
    }
}

TEST(PlaneTransformations, OffsetsAndLengths) {
    ConsoleRecorder console;
    for (const auto &[kind, make] : plane) {
        SCOPED_TRACE(kind);
        // Coincident nodes: no length without offsets ...
        NodePair same(1, 1, 1, 1);
        std::unique_ptr<CrdTransf2d> bare(make(vec({0, 0}), vec({0, 0})));
        // The recorder is emptied before each check so that text from an earlier construction or
        // an earlier kind cannot satisfy the search.
        console.clear();
        EXPECT_EQ(bare->initialize(same.I.get(), same.J.get()), -2);
        EXPECT_NE(console.text().find(kind + "CrdTransf2d::computeElemtLengthAndOrien: 0 length"),
                  std::string::npos);
        // ... a chord of 5 between offset ends.
        std::unique_ptr<CrdTransf2d> offset(make(vec({-1.5, -2}), vec({1.5, 2})));
        // The offsets separate the ends by (1.5 + 1.5, 2 + 2) = (3, 4), hence a length of 5
        // although the nodes coincide. The length check must therefore apply to the offset ends
        // and not to the nodes.
        EXPECT_EQ(offset->initialize(same.I.get(), same.J.get()), 0);
        EXPECT_DOUBLE_EQ(offset->getInitialLength(), 5.0);

        // An offset of the wrong size is refused and ignored.
        console.clear();
        NodePair nodes(0, 0, 4, 0);
        // The complaint comes from the constructor, before any node is known. The object stays
        // usable with a zero offset at I: the length below is 4, whereas an offset of (1, 2) would
        // have given the square root of 13, about 3.61.
        std::unique_ptr<CrdTransf2d> wrong(make(vec({1, 2, 3}), vec({0, 0})));
        EXPECT_NE(console.text().find("Invalid rigid joint offset vector for node I\nSize must be "
                                      "2\n"),
                  std::string::npos);
        EXPECT_EQ(wrong->initialize(nodes.I.get(), nodes.J.get()), 0);
        EXPECT_DOUBLE_EQ(wrong->getInitialLength(), 4.0);

        // A null node.
        console.clear();
        std::unique_ptr<CrdTransf2d> lonely(make(vec({0, 0}), vec({0, 0})));
        // The refusals have distinct codes: -1 for a missing node here, -2 for zero length above,
        // and -3 in the spatial tests for an x-z vector parallel to the chord.
        EXPECT_EQ(lonely->initialize(nodes.I.get(), nullptr), -1);
        EXPECT_NE(console.text().find("invalid pointers to the element nodes"), std::string::npos);
    }
}

TEST(PlaneTransformations, CopiesAreIndependent) {
    NodePair a(0, 0, 3, 0), b(0, 0, 0, 7);
    LinearCrdTransf2d prototype(4, vec({0, 0}), vec({0, 0}));
    // getCopy hands over a new object that the caller owns. The two copies get chords of different
    // length, so any shared geometry would show as 7 in the first one or as a nonzero length in
    // the prototype, which is never initialized.
    std::unique_ptr<CrdTransf2d> first(prototype.getCopy());
    std::unique_ptr<CrdTransf2d> second(prototype.getCopy());
    first->initialize(a.I.get(), a.J.get());
    second->initialize(b.I.get(), b.J.get());
    EXPECT_EQ(first->getInitialLength(), 3.0);
    EXPECT_EQ(second->getInitialLength(), 7.0);
    EXPECT_EQ(first->getTag(), 4);
    EXPECT_EQ(prototype.getInitialLength(), 0.0);
}

// Node J of a chord along X moved across by v: deltaUy = -v; an axial force
// P gives the P-Delta shears -P v / L and +P v / L and the geometric
// stiffness P/L on the transverse dofs.
TEST(PDeltaCrdTransf2d, AxialForceOnTheTransverseOffset) {
    NodePair nodes(0, 0, 4, 0);
    PDeltaCrdTransf2d t(1, vec({0, 0}), vec({0, 0}));
    ASSERT_EQ(t.initialize(nodes.I.get(), nodes.J.get()), 0);
    double v = 0.2, P = 10.0, L = 4.0;
    nodes.set(vec({0, 0, 0, 0, v, 0}));
    t.update();
    EXPECT_DOUBLE_EQ(t.getDeltaUy(), -v);
    const Vector &pg = t.getGlobalResistingForce(vec({P, 0, 0}), vec({0, 0, 0}));
    const double expected[6] = {-P, -P * v / L, 0, P, P * v / L, 0};
    for (int i = 0; i < 6; i++)
        EXPECT_NEAR(pg(i), expected[i], 1e-14) << i;

    // With a zero basic stiffness only the geometric part is left, P / L = 10 / 4 = 2.5 on the
    // transverse dofs.
    Matrix zero(3, 3);
    const Matrix &kg = t.getGlobalStiffMatrix(zero, vec({P, 0, 0}));
    for (int i = 0; i < 6; i++)
        for (int j = 0; j < 6; j++) {
            double e = 0.0;
            if ((i == 1 && j == 1) || (i == 4 && j == 4))
                e = P / L;
            if ((i == 1 && j == 4) || (i == 4 && j == 1))
                e = -P / L;
            EXPECT_NEAR(kg(i, j), e, 1e-14) << i << "," << j;
        }
    // The initial stiffness takes no basic forces, so it has no geometric part and a zero kb must
    // give exactly zero.
    EXPECT_EQ(maxAbs(t.getInitialGlobalStiffMatrix(zero)), 0.0);
}

// With offsets and an inclined chord the P-Delta force is N t with
// N = q0 deltaUy / L, so its derivative at fixed q is (q0/L) t^T t: the
// geometric part of the tangent.
TEST(PDeltaCrdTransf2d, GeometricStiffnessIsTheDerivativeOfThePDeltaForce) {
    NodePair nodes(0.5, -1, 3.5, 3);
    PDeltaCrdTransf2d t(1, vec({0.1, 0.3}), vec({-0.2, 0.15}));
    ASSERT_EQ(t.initialize(nodes.I.get(), nodes.J.get()), 0);
    Vector q = vec({7.0, 0.0, 0.0});
    Vector zeroP0 = vec({0, 0, 0});
    Matrix zero(3, 3);
    // Formed at zero displacements and later multiplied by a displacement of ordinary size. No
    // small step is needed, because at fixed q the P-Delta force is linear in the displacements.
    Matrix kg = t.getGlobalStiffMatrix(zero, q);
    Vector ug(6);
    for (int i = 0; i < 6; i++)
        ug(i) = pseudoRandom(40 + i);
    nodes.set(ug);
    t.update();
    Vector withU = t.getGlobalResistingForce(q, zeroP0);
    nodes.set(Vector(6));
    t.update();
    // The same axial force at zero displacements gives the plain pull along the chord. Subtracting
    // it leaves only the P-Delta shears, which is what kg ug represents.
    Vector atZero = t.getGlobalResistingForce(q, zeroP0);
    Vector expected(6);
    expected.addMatrixVector(0.0, kg, ug, 1.0);
    for (int i = 0; i < 6; i++)
        EXPECT_NEAR(withU(i) - atZero(i), expected(i), 1e-13) << i;
}

TEST(PDeltaCrdTransf2d, SensitivitiesAreTheDefaults) {
    ConsoleRecorder console;
    PDeltaCrdTransf2d t(1, vec({0, 0}), vec({0, 0}));
    // The inherited default warns and returns a single zero, not one entry for each of the three
    // basic deformations, so a caller must not index it like a deformation vector.
    const Vector &s = t.getBasicSensitivity(1);
    EXPECT_EQ(s.Size(), 1);
    EXPECT_EQ(s(0), 0.0);
    EXPECT_NE(console.text().find("WARNING: CrdTransf::getBasicSensitivity() -- This method "),
              std::string::npos);
}

// The sensitivities to a random nodal coordinate are the derivatives of the
// basic deformations and of the global forces (at fixed displacements and
// basic forces) with respect to that coordinate: compare them with central
// differences of transformations built on moved nodes.
TEST(LinearCrdTransf2d, CoordinateSensitivitiesMatchFiniteDifferences) {
    Vector ug = vec({0.1, -0.2, 0.05, 0.3, 0.15, -0.1});
    Vector q = vec({2.0, 3.0, -1.5});
    Vector p0 = vec({0, 0, 0});
    const double xI = 1.0, yI = 0.5, xJ = 4.0, yJ = 2.5, h = 1e-6;
    for (int node = 0; node < 2; node++) {
        for (int coord = 1; coord <= 2; coord++) {
            SCOPED_TRACE("node " + std::to_string(node) + " coordinate " + std::to_string(coord));
            // Every evaluation builds fresh nodes and a fresh transformation, because the chord is
            // formed from the coordinates in initialize. Only the chosen coordinate changes; ug, q
            // and p0 stay fixed, so the differences give the derivative at fixed displacements and
            // forces.
            auto evaluate = [&](double shift, Vector &ub, Vector &pg) {
                double c[4] = {xI, yI, xJ, yJ};
                // The slot runs through xI, yI, xJ, yJ: node 1 with coordinate 2 gives 2 * 1 + 2 -
                // 1 = 3, which is yJ.
                c[2 * node + coord - 1] += shift;
                NodePair nodes(c[0], c[1], c[2], c[3]);
                LinearCrdTransf2d t(1, vec({0, 0}), vec({0, 0}));
                t.initialize(nodes.I.get(), nodes.J.get());
                nodes.set(ug);
                ub = t.getBasicTrialDisp();
                pg = t.getGlobalResistingForce(q, p0);
            };
            Vector ubPlus(3), ubMinus(3), pgPlus(6), pgMinus(6);
            evaluate(h, ubPlus, pgPlus);
            // Double rounding divided by 2h = 2e-6 leaves errors of roughly 1e-10 in the quotient,
            // so tolerances much tighter than the 1e-8 and 1e-7 below would test the rounding
            // instead of the formulas.
            evaluate(-h, ubMinus, pgMinus);

            NodePair nodes(xI, yI, xJ, yJ);
            Node *active = node == 0 ? nodes.I.get() : nodes.J.get();
            // The coordinates are selected by parameters 4 (x) and 5 (y). Just one node is
            // activated, so the sensitivities below belong to a single coordinate and match the
            // one shifted in evaluate.
            active->activateParameter(coord + 3);
            LinearCrdTransf2d t(1, vec({0, 0}), vec({0, 0}));
            t.initialize(nodes.I.get(), nodes.J.get());
            nodes.set(ug);
            const Vector &dub = t.getBasicTrialDispSensitivity();
            for (int i = 0; i < 3; i++)
                EXPECT_NEAR(dub(i), (ubPlus(i) - ubMinus(i)) / (2 * h), 1e-8) << i;
            const Vector &dpg = t.getGlobalResistingForceSensitivity(q, p0);
            for (int i = 0; i < 6; i++)
                EXPECT_NEAR(dpg(i), (pgPlus(i) - pgMinus(i)) / (2 * h), 1e-7) << i;
        }
    }
}

// -------------------------------------------------------------- spatial

TEST(SpatialTransformations, LocalAxesFromTheXZPlaneVector) {
    struct Case {
        Vector vecxz;
        double y[3], z[3];
    };
    // The axes follow y = vecxz x x, then z = x x y. In the second case (0, 1, 0) x (1, 0, 0) =
    // (0, 0, -1) and (1, 0, 0) x (0, 0, -1) = (0, 1, 0); the negative y shows the order of the
    // cross product.
    const Case cases[] = {{vec({0, 0, 1}), {0, 1, 0}, {0, 0, 1}},
                          {vec({0, 1, 0}), {0, 0, -1}, {0, 1, 0}}};
    for (const auto &[kind, make] : spatial) {
        for (const Case &c : cases) {
            SCOPED_TRACE(kind);
            NodePair nodes(0, 0, 0, 5, 0, 0);
            std::unique_ptr<CrdTransf3d> t(make(c.vecxz, vec({0, 0, 0}), vec({0, 0, 0})));
            ASSERT_EQ(t->initialize(nodes.I.get(), nodes.J.get()), 0);
            Vector x(3), y(3), z(3);
            ASSERT_EQ(t->getLocalAxes(x, y, z), 0);
            for (int i = 0; i < 3; i++) {
                EXPECT_DOUBLE_EQ(x(i), i == 0 ? 1.0 : 0.0);
                EXPECT_DOUBLE_EQ(y(i), c.y[i]);
                EXPECT_DOUBLE_EQ(z(i), c.z[i]);
            }
            // A copy of the initialised transformation forms the same axes.
            std::unique_ptr<CrdTransf3d> copy(t->getCopy());
            // The copy is initialized on its own before its axes are read, and y is the axis
            // compared because its sign depends on the order of the product.
            ASSERT_EQ(copy->initialize(nodes.I.get(), nodes.J.get()), 0);
            Vector x2(3), y2(3), z2(3);
            copy->getLocalAxes(x2, y2, z2);
            for (int i = 0; i < 3; i++)
                EXPECT_DOUBLE_EQ(y2(i), c.y[i]);
        }
    }
}

TEST(SpatialTransformations, AVerticalChordWithAVerticalXZVectorIsRefused) {
    ConsoleRecorder console;
    for (const auto &[kind, make] : spatial) {
        SCOPED_TRACE(kind);
        console.clear();
        // The chord lies along Z, the same direction as the x-z vector, so their cross product is
        // zero and no local y axis can be formed.
        NodePair nodes(0, 0, 0, 0, 0, 3);
        std::unique_ptr<CrdTransf3d> t(make(vec({0, 0, 1}), vec({0, 0, 0}), vec({0, 0, 0})));
        EXPECT_EQ(t->initialize(nodes.I.get(), nodes.J.get()), -3);
        EXPECT_NE(console.text().find(kind + "CrdTransf3d::getLocalAxes\nvector v that defines "
                                             "plane xz is parallel to x axis\n"),
                  std::string::npos);
        console.clear();
        // Only the constructor is exercised here: it is the one that reports the two-entry offset.
        std::unique_ptr<CrdTransf3d> wrong(make(vec({0, 1, 0}), vec({1, 1}), vec({0, 0, 0})));
        EXPECT_NE(console.text().find("Invalid rigid joint offset vector for node I\nSize must be "
                                      "3\n"),
                  std::string::npos);
    }
}

TEST(SpatialTransformations, RigidMotionsGiveNoDeformationAndTwistIsTheLastOne) {
    // Node I at (1, 2, 3), node J at (4, 6, 3) + (0, 0, 12): a skew chord.
    const double d[3] = {3, 4, 12};
    struct Case {
        const char *name;
        Vector offI, offJ;
    };
    // The second case changes the chord to (3 - 0.8, 4 + 0.6, 12 + 0.15) = (2.2, 4.6, 12.15), so
    // neither its direction nor its length is that of the nodes any more.
    const Case cases[] = {{"no offsets", vec({0, 0, 0}), vec({0, 0, 0})},
                          {"offsets", vec({0.3, -0.2, 0.1}), vec({-0.5, 0.4, 0.25})}};
    for (const auto &[kind, make] : spatial) {
        for (const Case &c : cases) {
            SCOPED_TRACE(kind + " " + c.name);
            NodePair nodes(1, 2, 3, 4, 6, 15);
            std::unique_ptr<CrdTransf3d> t(make(vec({1, 0, 0}), c.offI, c.offJ));
            ASSERT_EQ(t->initialize(nodes.I.get(), nodes.J.get()), 0);
            nodes.set(vec({0.3, -0.7, 0.2, 0, 0, 0, 0.3, -0.7, 0.2, 0, 0, 0}));
            Vector ub = t->getBasicTrialDisp();
            for (int i = 0; i < 6; i++)
                EXPECT_NEAR(ub(i), 0.0, 1e-15);
            // A small rotation th about node I: node J moves th x d.
            const double th[3] = {1e-3, -2e-3, 0.5e-3};
            // The cross product th x d is (-0.026, -0.0105, 0.01). Its product with d is -0.078 -
            // 0.042 + 0.12 = 0, so to first order the member keeps its length.
            double m[3] = {th[1] * d[2] - th[2] * d[1], th[2] * d[0] - th[0] * d[2],
                           th[0] * d[1] - th[1] * d[0]};
            nodes.set(vec({0, 0, 0, th[0], th[1], th[2], m[0], m[1], m[2], th[0], th[1], th[2]}));
            ub = t->getBasicTrialDisp();
            for (int i = 0; i < 6; i++)
                EXPECT_NEAR(ub(i), 0.0, 1e-15);
        }
    }
    // A twist r of node J about the chord, node I fixed.
    for (const auto &[kind, make] : spatial) {
        SCOPED_TRACE(kind);
        NodePair nodes(0, 0, 0, 3, 4, 12);
        std::unique_ptr<CrdTransf3d> t(make(vec({1, 0, 0}), vec({0, 0, 0}), vec({0, 0, 0})));
        ASSERT_EQ(t->initialize(nodes.I.get(), nodes.J.get()), 0);
        double r = 0.01;
        // The rotation vector is r times the unit chord (3, 4, 12) / 13. It has no part along
        // local y or z, so the bending entries vanish and the whole of r appears in the last one.
        nodes.set(vec({0, 0, 0, 0, 0, 0, 0, 0, 0, r * 3 / 13, r * 4 / 13, r * 12 / 13}));
        Vector ub = t->getBasicTrialDisp();
        for (int i = 0; i < 5; i++)
            EXPECT_NEAR(ub(i), 0.0, 1e-16);
        EXPECT_NEAR(ub(5), r, 1e-16);
    }
}

// Along global X with the x-z plane vector (0, 0, 1) the basic deformations
// are the familiar small-displacement ones.
TEST(SpatialTransformations, BasicDeformationsAlongX) {
    for (const auto &[kind, make] : spatial) {
        SCOPED_TRACE(kind);
        const double L = 4.0;
        NodePair nodes(0, 0, 0, L, 0, 0);
        std::unique_ptr<CrdTransf3d> t(make(vec({0, 0, 1}), vec({0, 0, 0}), vec({0, 0, 0})));
        ASSERT_EQ(t->initialize(nodes.I.get(), nodes.J.get()), 0);
        Vector u(12);
        for (int i = 0; i < 12; i++)
            u(i) = pseudoRandom(60 + i);
        nodes.set(u);
        // Read without update() after the nodes were set, so the deformations have to come from
        // the nodes' current trial displacements at the time of the call.
        const Vector &ub = t->getBasicTrialDisp();
        EXPECT_NEAR(ub(0), u(6) - u(0), 1e-15);
        EXPECT_NEAR(ub(1), u(5) - (u(7) - u(1)) / L, 1e-15);
        EXPECT_NEAR(ub(2), u(11) - (u(7) - u(1)) / L, 1e-15);
        // The sign differs from the x-y plane because a positive rotation about y moves the far
        // end towards -z. If J rises by 0.4 in z over L = 4, the chord turns by -0.1 about y, and
        // an end that has not rotated has a deformation of +0.1.
        EXPECT_NEAR(ub(3), u(4) + (u(8) - u(2)) / L, 1e-15);
        EXPECT_NEAR(ub(4), u(10) + (u(8) - u(2)) / L, 1e-15);
        EXPECT_NEAR(ub(5), u(9) - u(3), 1e-15);
    }
}

TEST(SpatialTransformations, ForcesAndStiffnessAreTheTransposesOfTheKinematics) {
    for (const auto &[kind, make] : spatial) {
        SCOPED_TRACE(kind);
        NodePair nodes(-1, 0.5, 2, 2, 3, -1);
        std::unique_ptr<CrdTransf3d> t(
            make(vec({0.3, 1, 0.2}), vec({0.2, 0.1, -0.3}), vec({-0.3, 0.25, 0.4})));
        ASSERT_EQ(t->initialize(nodes.I.get(), nodes.J.get()), 0);
        Vector ug(12), q(6);
        for (int i = 0; i < 12; i++)
            ug(i) = pseudoRandom(i + 1);
        // The loop starts at 1 so that the axial force stays zero, which keeps P-Delta shears out
        // of the work balance.
        for (int i = 1; i < 6; i++)
            q(i) = pseudoRandom(i + 31);
        nodes.set(ug);
        t->update();
        Vector ub = t->getBasicTrialDisp();
        Vector p0(5);
        Vector pg = t->getGlobalResistingForce(q, p0);
        EXPECT_NEAR(dot(q, ub), dot(pg, ug), 1e-13);

        Matrix kb(6, 6);
        // Row 0 is zero, so kb ub has no axial entry and needs no clearing as in the plane test.
        // The rest is unsymmetric to expose a transposed product.
        for (int i = 0; i < 6; i++)
            for (int j = 0; j < 6; j++)
                kb(i, j) = i == 0 ? 0.0 : pseudoRandom(80 + 6 * i + j);
        Vector kbub(6);
        kbub.addMatrixVector(0.0, kb, ub, 1.0);
        Vector expected = t->getGlobalResistingForce(kbub, p0);
        Matrix kg = t->getInitialGlobalStiffMatrix(kb);
        Vector got(12);
        got.addMatrixVector(0.0, kg, ug, 1.0);
        for (int i = 0; i < 12; i++)
            EXPECT_NEAR(got(i), expected(i), 1e-12) << i;
    }
}

// Member-load reactions along local y and z at each end reach the global
// forces along the local axes.
TEST(SpatialTransformations, EndReactionsAlongTheLocalAxes) {
    for (const auto &[kind, make] : spatial) {
        SCOPED_TRACE(kind);
        NodePair nodes(0, 0, 0, 5, 0, 0);
        std::unique_ptr<CrdTransf3d> t(make(vec({0, 1, 0}), vec({0, 0, 0}), vec({0, 0, 0})));
        ASSERT_EQ(t->initialize(nodes.I.get(), nodes.J.get()), 0);
        t->update();
        // Local y = (0, 0, -1), local z = (0, 1, 0).
        const Vector &pg = t->getGlobalResistingForce(Vector(6), vec({1, 2, 3, 4, 5}));
        const double expected[12] = {1, 4, -2, 0, 0, 0, 0, 5, -3, 0, 0, 0};
        for (int i = 0; i < 12; i++)
            EXPECT_NEAR(pg(i), expected[i], 1e-15) << i;
    }
}

TEST(PDeltaCrdTransf3d, AxialForceOnTheTransverseOffsets) {
    NodePair nodes(0, 0, 0, 5, 0, 0);
    PDeltaCrdTransf3d t(1, vec({0, 0, 1}), vec({0, 0, 0}), vec({0, 0, 0}));
    ASSERT_EQ(t.initialize(nodes.I.get(), nodes.J.get()), 0);
    // The two offsets differ in size and sign, so mixing up y and z would show. The shears at J
    // are 10 * 0.2 / 5 = 0.4 in y and 10 * (-0.3) / 5 = -0.6 in z, with the opposite values at I.
    double v = 0.2, w = -0.3, P = 10.0, L = 5.0;
    nodes.set(vec({0, 0, 0, 0, 0, 0, 0, v, w, 0, 0, 0}));
    t.update();
    EXPECT_DOUBLE_EQ(t.getDeltaUy(), -v);
    EXPECT_DOUBLE_EQ(t.getDeltaUz(), -w);
    const Vector &pg = t.getGlobalResistingForce(vec({P, 0, 0, 0, 0, 0}), Vector(5));
    const double expected[12] = {-P, -P * v / L, -P * w / L, 0, 0, 0,
                                 P,  P * v / L,  P * w / L,  0, 0, 0};
    for (int i = 0; i < 12; i++)
        EXPECT_NEAR(pg(i), expected[i], 1e-14) << i;

    Matrix zero(6, 6);
    const Matrix &kg = t.getGlobalStiffMatrix(zero, vec({P, 0, 0, 0, 0, 0}));
    for (int i = 0; i < 12; i++)
        for (int j = 0; j < 12; j++) {
            double e = 0.0;
            // Entries 1 and 2 are the transverse translations of I, 7 and 8 those of J. Each
            // direction couples only with itself, with P / L = 2.
            if ((i == j) && (i == 1 || i == 2 || i == 7 || i == 8))
                e = P / L;
            if ((i == 1 && j == 7) || (i == 7 && j == 1) || (i == 2 && j == 8) ||
                (i == 8 && j == 2))
                e = -P / L;
            EXPECT_NEAR(kg(i, j), e, 1e-14) << i << "," << j;
        }
    EXPECT_EQ(maxAbs(t.getInitialGlobalStiffMatrix(zero)), 0.0);
}

TEST(PDeltaCrdTransf3d, GeometricStiffnessIsTheDerivativeOfThePDeltaForce) {
    NodePair nodes(0.5, -1, 2, 3.5, 3, -1);
    PDeltaCrdTransf3d t(1, vec({0, 0.4, 1}), vec({0.1, 0.3, -0.2}), vec({-0.2, 0.15, 0.1}));
    ASSERT_EQ(t.initialize(nodes.I.get(), nodes.J.get()), 0);
    Vector q = vec({7.0, 0, 0, 0, 0, 0});
    Matrix zero(6, 6);
    // Formed before any displacement is set, as in the plane test; here t^T t is summed over both
    // transverse directions, with offsets at both ends entering through the rotations.
    Matrix kg = t.getGlobalStiffMatrix(zero, q);
    Vector ug(12);
    for (int i = 0; i < 12; i++)
        ug(i) = pseudoRandom(40 + i);
    nodes.set(ug);
    t.update();
    Vector withU = t.getGlobalResistingForce(q, Vector(5));
    nodes.set(Vector(12));
    t.update();
    Vector atZero = t.getGlobalResistingForce(q, Vector(5));
    Vector expected(12);
    expected.addMatrixVector(0.0, kg, ug, 1.0);
    for (int i = 0; i < 12; i++)
        EXPECT_NEAR(withU(i) - atZero(i), expected(i), 1e-13) << i;
}

// A transformation sent and received into a blank one of its class has its
// tag, length and offsets back; the nodes come back with the next
// initialize.
TEST(LinearTransformations, SentAndReceivedIntoBlankOnes) {
    struct Case {
        std::string name;
        // The two must be of the same class, because the data is read into the existing blank
        // object and the test makes no other one. The base pointer lets plane and spatial kinds
        // share one loop.
        std::unique_ptr<CrdTransf> sent, blank;
        std::unique_ptr<NodePair> nodes;
    };
    std::vector<Case> cases;
    cases.push_back({"Linear2d", std::make_unique<LinearCrdTransf2d>(7, vec({0.5, 0}), vec({0, 0})),
                     std::make_unique<LinearCrdTransf2d>(),
                     std::make_unique<NodePair>(0, 0, 4, 0)});
    cases.push_back(
        {"PDelta2d", std::make_unique<PDeltaCrdTransf2d>(7, vec({0, 0}), vec({-0.5, 0})),
         std::make_unique<PDeltaCrdTransf2d>(), std::make_unique<NodePair>(0, 0, 4, 0)});
    cases.push_back(
        {"Linear3d",
         std::make_unique<LinearCrdTransf3d>(7, vec({0, 0, 1}), vec({0.5, 0, 0}), vec({0, 0, 0})),
         std::make_unique<LinearCrdTransf3d>(), std::make_unique<NodePair>(0, 0, 0, 4, 0, 0)});
    cases.push_back(
        {"PDelta3d",
         std::make_unique<PDeltaCrdTransf3d>(7, vec({0, 0, 1}), vec({0, 0, 0}), vec({-0.5, 0, 0})),
         std::make_unique<PDeltaCrdTransf3d>(), std::make_unique<NodePair>(0, 0, 0, 4, 0, 0)});
    for (Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.sent->initialize(c.nodes->I.get(), c.nodes->J.get()), 0);
        EXPECT_DOUBLE_EQ(c.sent->getInitialLength(), 3.5);
        c.sent->setDbTag(3);
        // The receiver gets the sender's database tag and reads with the same commit tag 1, so
        // both calls refer to the same record.
        c.blank->setDbTag(3);
        MemoryChannel channel;
        ASSERT_GE(c.sent->sendSelf(1, channel), 0);
        class NoBroker : public FEM_ObjectBroker {
        } broker;
        ASSERT_GE(c.blank->recvSelf(1, channel, broker), 0);
        EXPECT_EQ(c.blank->getTag(), 7);
        // The blank object has not seen any nodes yet, so this length can only have come with the
        // received data.
        EXPECT_DOUBLE_EQ(c.blank->getInitialLength(), 3.5);
        ASSERT_EQ(c.blank->initialize(c.nodes->I.get(), c.nodes->J.get()), 0);
        // Now the length is formed again from the nodes and the received offsets; had the offsets
        // been lost it would be 4.
        EXPECT_DOUBLE_EQ(c.blank->getInitialLength(), 3.5);
    }
}
