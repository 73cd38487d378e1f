#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/RecordingStream.h"
#include "domain/MemoryChannel.h"
#include "element/continuum/ContinuumModel.h"
#include "element/continuum/ShellMITC4.h"
#include "element/continuum/ShellMITC4Kinematics.h"
#include "material/continuum/J2Plasticity.h"
#include "material/section/ElasticMembranePlateSection.h"
#include "material/section/ElasticPlateSection.h"
#include "material/section/MembranePlateFiberSection.h"
#include "persistence/FEM_ObjectBroker.h"

namespace {

// A square plate a = 10, h = 0.1, v = 0.3 with D = E h^3 / (12 (1 - v^2)) =
// 1000 under a centre load 1, modelled by a quarter of 8 x 8 shells (the
// 16 x 16 mesh of the whole plate) with symmetry at x = y = 5. Kirchhoff's
// centre deflections: 0.0116 P a^2 / D simply supported, 0.0056 clamped.
double plateCentre(bool clamped) {
    const double a = 10.0, h = 0.1, nu = 0.3;
    const double E = 1000.0 * 12.0 * (1 - nu * nu) / (h * h * h);
    const int n = 8;
    ContinuumModel model;
    ElasticMembranePlateSection section(1, E, nu, h, 0.0);
    auto tagOf = [](int i, int j) { return 1 + i + (n + 1) * j; };
    for (int j = 0; j <= n; j++)
        for (int i = 0; i <= n; i++) {
            const int tag = tagOf(i, j);
            model.node(tag, 6, 0.5 * a * i / n, 0.5 * a * j / n, 0.0);
            // Bending only: no membrane or drilling motion.
            model.fix(tag, 0);
            model.fix(tag, 1);
            model.fix(tag, 5);
            if (i == 0 || j == 0)
                model.fix(tag, 2);
            // Hard supports hold the rotation about the edge's normal;
            // clamped edges hold both rotations.
            if (i == 0 || (clamped && j == 0))
                model.fix(tag, 3);
            if (j == 0 || (clamped && i == 0))
                model.fix(tag, 4);
            if (i == n)
                model.fix(tag, 4);
            if (j == n)
                model.fix(tag, 3);
        }
    int tag = 1;
    for (int j = 0; j < n; j++)
        for (int i = 0; i < n; i++)
            model.element(new ShellMITC4(tag++, tagOf(i, j), tagOf(i + 1, j), tagOf(i + 1, j + 1),
                                         tagOf(i, j + 1), section));
    model.load(tagOf(n, n), 2, 0.25);
    EXPECT_GT(model.solve(), 0);
    return model.disp(tagOf(n, n), 2);
}

TEST(ShellMITC4, PlateUnderACentreLoadMatchesKirchhoff) {
    EXPECT_NEAR(plateCentre(false) / 1.160e-3, 1.0, 0.02);
    EXPECT_NEAR(plateCentre(true) / 5.60e-4, 1.0, 0.02);
}

TEST(ShellMITC4, CantileverStripBendsAsABeam) {
    // L = 10, b = 1, h = 0.1, v = 0, E = 1e7: P L^3 / (3 E I) = 0.4.
    const double E = 1.0e7, h = 0.1;
    ContinuumModel model;
    ElasticMembranePlateSection section(1, E, 0.0, h, 0.0);
    for (int i = 0; i <= 10; i++)
        for (int j = 0; j < 2; j++) {
            const int tag = 1 + 2 * i + j;
            model.node(tag, 6, i, j, 0.0);
            if (i == 0)
                for (int dof = 0; dof < 6; dof++)
                    model.fix(tag, dof);
        }
    for (int i = 0; i < 10; i++)
        model.element(new ShellMITC4(i + 1, 1 + 2 * i, 3 + 2 * i, 4 + 2 * i, 2 + 2 * i, section));
    model.load(21, 2, 0.5);
    model.load(22, 2, 0.5);
    ASSERT_GT(model.solve(), 0);
    const double I = h * h * h / 12.0;
    EXPECT_NEAR(model.disp(21, 2) / (1000.0 / (3 * E * I)), 1.0, 0.01);
    EXPECT_NEAR(model.disp(22, 2), model.disp(21, 2), 1e-9);
}

// One flat shell in a tilted plane, for the single-element checks.
ShellMITC4 *tiltedShell(ContinuumModel &model, SectionForceDeformation &section) {
    // The unit square (with one corner pulled out) rotated 30 degrees about x.
    const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
    const double p[4][2] = {{0, 0}, {1.2, 0}, {1.1, 0.9}, {0, 1}};
    for (int i = 0; i < 4; i++)
        model.node(i + 1, 6, p[i][0], c * p[i][1], s * p[i][1]);
    auto *shell = new ShellMITC4(1, 1, 2, 3, 4, section);
    model.element(shell);
    return shell;
}

TEST(ShellMITC4, BasisAndDrillingStiffness) {
    const double E = 1000.0, nu = 0.25, h = 0.2;
    ElasticMembranePlateSection section(1, E, nu, h, 0.0);
    ContinuumModel model;
    ShellMITC4 *shell = tiltedShell(model, section);
    EXPECT_NEAR(shell->getDrillingStiffness(), E * h / (2 * (1 + nu)), 1e-9);
    const double *g1 = shell->getBasis(1), *g2 = shell->getBasis(2), *g3 = shell->getBasis(3);
    double d12 = 0, d13 = 0, n3 = 0;
    for (int k = 0; k < 3; k++) {
        d12 += g1[k] * g2[k];
        d13 += g1[k] * g3[k];
        n3 += g3[k] * g3[k];
    }
    EXPECT_NEAR(d12, 0.0, 1e-15);
    EXPECT_NEAR(d13, 0.0, 1e-15);
    EXPECT_NEAR(n3, 1.0, 1e-15);
    // The normal of the plane rotated 30 degrees about x.
    EXPECT_NEAR(g3[1], -std::sin(M_PI / 6), 1e-12);
    EXPECT_NEAR(g3[2], std::cos(M_PI / 6), 1e-12);
}

TEST(ShellMITC4, RigidBodyMotionsStrainNothing) {
    ElasticMembranePlateSection section(1, 1000.0, 0.25, 0.2, 0.0);
    ContinuumModel model;
    ShellMITC4 *shell = tiltedShell(model, section);
    Matrix K(shell->getTangentStiff());
    Node **nodes = shell->getNodePtrs();
    for (int mode = 0; mode < 6; mode++) {
        Vector u(24);
        for (int i = 0; i < 4; i++) {
            const Vector &x = nodes[i]->getCoords();
            if (mode < 3) {
                u(6 * i + mode) = 1.0;
            } else {
                // A small rotation about axis mode - 3: u = theta x r.
                double t[3] = {0, 0, 0};
                t[mode - 3] = 1.0;
                u(6 * i + 0) = t[1] * x(2) - t[2] * x(1);
                u(6 * i + 1) = t[2] * x(0) - t[0] * x(2);
                u(6 * i + 2) = t[0] * x(1) - t[1] * x(0);
                for (int k = 0; k < 3; k++)
                    u(6 * i + 3 + k) = t[k];
            }
        }
        Vector f(24);
        f.addMatrixVector(0.0, K, u, 1.0);
        EXPECT_LT(f.Norm(), 1e-9 * K(2, 2)) << "mode " << mode;
    }
}

// The rigid motions of the six kinds (three translations, three small
// rotations about the global axes) at the nodes of a shell.
Vector rigidMotion(Node **nodes, int mode) {
    Vector u(24);
    for (int i = 0; i < 4; i++) {
        const Vector &x = nodes[i]->getCoords();
        if (mode < 3) {
            u(6 * i + mode) = 1.0;
        } else {
            // A small rotation about axis mode - 3: u = theta x r.
            double t[3] = {0, 0, 0};
            t[mode - 3] = 1.0;
            u(6 * i + 0) = t[1] * x(2) - t[2] * x(1);
            u(6 * i + 1) = t[2] * x(0) - t[0] * x(2);
            u(6 * i + 2) = t[0] * x(1) - t[1] * x(0);
            for (int k = 0; k < 3; k++)
                u(6 * i + 3 + k) = t[k];
        }
    }
    return u;
}

TEST(ShellMITC4, RigidBodyMotionsOfAWarpedShellStrainNothing) {
    // A unit square whose corners are lifted alternately by +-w out of its
    // plane, then turned about two axes so that no node lies on a global
    // coordinate plane.
    ElasticMembranePlateSection section(1, 1000.0, 0.25, 0.05, 0.0);
    for (double warp : {0.01, 0.1}) {
        ContinuumModel model;
        const double p[4][3] = {{0, 0, warp}, {1, 0, -warp}, {1, 1, warp}, {0, 1, -warp}};
        const double a = 0.4, b = 0.7;
        for (int i = 0; i < 4; i++) {
            const double x = p[i][0], y = std::cos(a) * p[i][1] - std::sin(a) * p[i][2],
                         z = std::sin(a) * p[i][1] + std::cos(a) * p[i][2];
            model.node(i + 1, 6, std::cos(b) * x + std::sin(b) * z, y,
                       -std::sin(b) * x + std::cos(b) * z);
        }
        auto *shell = new ShellMITC4(1, 1, 2, 3, 4, section);
        model.element(shell);
        Matrix K(shell->getTangentStiff());
        Node **nodes = shell->getNodePtrs();
        for (int mode = 0; mode < 6; mode++) {
            const Vector u = rigidMotion(nodes, mode);
            Vector f(24);
            f.addMatrixVector(0.0, K, u, 1.0);
            EXPECT_LT(f.Norm(), 1e-9 * K(2, 2)) << "warp " << warp << ", mode " << mode;
            // The resisting force of the displaced element says the same.
            for (int i = 0; i < 4; i++)
                for (int q = 0; q < 6; q++)
                    nodes[i]->setTrialDisp(1e-3 * u(6 * i + q), q);
            EXPECT_LT(shell->getResistingForce().Norm(), 1e-12 * K(2, 2))
                << "warp " << warp << ", mode " << mode;
        }
    }
}

// The twisted cantilever of MacNeal and Harder (a standard set of problems to
// test finite element accuracy, 1985): length 12, width 1.1, thickness t,
// twisted by 90 degrees from root to tip, E = 29e6, v = 0.22, meshed by 12 x 2
// shells, every element warped. The tip displacement along a tip load P in
// the width direction of the tip (in-plane) and of the root (out-of-plane).
double twistedBeamTip(double t, double P, int loadDirection) {
    const int along = 12, across = 2;
    ContinuumModel model;
    ElasticMembranePlateSection section(1, 29.0e6, 0.22, t, 0.0);
    auto tagOf = [](int i, int j) { return 1 + j + (across + 1) * i; };
    for (int i = 0; i <= along; i++) {
        const double x = 12.0 * i / along, phi = 0.5 * M_PI * i / along;
        for (int j = 0; j <= across; j++) {
            const double s = 1.1 * (static_cast<double>(j) / across - 0.5);
            model.node(tagOf(i, j), 6, x, s * std::cos(phi), s * std::sin(phi));
            if (i == 0)
                for (int dof = 0; dof < 6; dof++)
                    model.fix(tagOf(i, j), dof);
        }
    }
    int tag = 1;
    for (int i = 0; i < along; i++)
        for (int j = 0; j < across; j++)
            model.element(new ShellMITC4(tag++, tagOf(i, j), tagOf(i + 1, j),
                                         tagOf(i + 1, j + 1), tagOf(i, j + 1), section));
    // The tip load shared by the edge's nodes as a uniform shear would be.
    for (int j = 0; j <= across; j++)
        model.load(tagOf(along, j), loadDirection, P * (j == 0 || j == across ? 0.25 : 0.5));
    EXPECT_GT(model.solve(), 0);
    double tip = 0.0;
    for (int j = 0; j <= across; j++)
        tip += model.disp(tagOf(along, j), loadDirection) / (across + 1);
    return tip;
}

TEST(ShellMITC4, TwistedBeamReachesItsReference) {
    // The tip's width lies along z, the root's along y. Without the links
    // of the warped elements to their mean planes the thick beam reached a
    // quarter of its reference and the thin one nothing. What is left of the
    // gap is the bilinear membrane's stiffness in bending in its own plane:
    // an untwisted strip of this mesh, bent in its plane, is as stiff.
    struct Case {
        const char *what;
        double t, P;
        int direction;
        double reference;
    } cases[] = {
        {"thick, in-plane", 0.32, 1.0, 2, 5.424e-3},
        {"thick, out-of-plane", 0.32, 1.0, 1, 1.754e-3},
        {"thin, in-plane", 0.0032, 1.0e-6, 2, 5.256e-3},
        {"thin, out-of-plane", 0.0032, 1.0e-6, 1, 1.294e-3},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(twistedBeamTip(c.t, c.P, c.direction) / c.reference, 1.0, 0.1) << c.what;
}

TEST(ShellMITC4, TangentIsTheForceDerivativeWithYieldedFibers) {
    J2Plasticity j2(1, 0, 100.0, 50.0, 1.0, 1.5, 3.0, 5.0, 0.0);
    MembranePlateFiberSection section(1, 0.3, j2);
    ContinuumModel model;
    ShellMITC4 *shell = tiltedShell(model, section);
    Node **nodes = shell->getNodePtrs();
    nodes[2]->setTrialDisp(0.02, 0);
    nodes[2]->setTrialDisp(0.05, 2);
    nodes[1]->setTrialDisp(0.08, 4);
    nodes[3]->setTrialDisp(-0.03, 3);
    expectTangentIsForceDerivative(*shell, 1e-8, 1e-5);
}

TEST(ShellMITC4, JacobiEigenvaluesOfThePlaneStressMembrane) {
    const double E = 1.0, h = 1.0, nu = 0.3, c = E * h / (1 - nu * nu);
    Matrix m(3, 3);
    m(0, 0) = m(1, 1) = c;
    m(0, 1) = m(1, 0) = c * nu;
    m(2, 2) = c * (1 - nu) / 2;
    Vector values = jacobiEigenvalues(m);
    EXPECT_NEAR(values(0) + values(1), E * h / (1 - nu) + E * h / (1 + nu), 1e-12);
    EXPECT_NEAR(std::fmax(values(0), values(1)), E * h / (1 - nu), 1e-12);
    EXPECT_NEAR(values(2), E * h / (2 * (1 + nu)), 1e-12);
    Matrix diag(3, 3);
    diag(0, 0) = 3, diag(1, 1) = 1, diag(2, 2) = 2;
    Vector same = jacobiEigenvalues(diag);
    EXPECT_EQ(same(0), 3.0);
    EXPECT_EQ(same(2), 2.0);
}

TEST(ShellMITC4, RefusesSectionsOfAnotherOrderAndNodesOfAnotherKind) {
    ElasticPlateSection plateOnly(1, 1000.0, 0.3, 0.1);
    ConsoleRecorder console;
    ShellMITC4 shell(1, 1, 2, 3, 4, plateOnly);
    EXPECT_FALSE(shell.isComplete());
    EXPECT_EQ(console.text(),
              "ShellMITC4::constructor - failed to get a material of type: ShellSection\n");

    ElasticMembranePlateSection section(1, 1000.0, 0.3, 0.1, 0.0);
    ContinuumModel model;
    for (int i = 0; i < 3; i++)
        model.node(i + 1, 3, i, 0, 0);
    auto *lonely = new ShellMITC4(1, 1, 2, 3, 4, section);
    console.clear();
    model.element(lonely);
    EXPECT_NE(console.text().find("ShellMITC4::setDomain - no node 4 exists in the model\n"),
              std::string::npos);
    EXPECT_NE(lonely->update(), 0);
    EXPECT_EQ(lonely->getTangentStiff()(0, 0), 0.0);
}

TEST(ShellMITC4, MassPrintAndPersistence) {
    ElasticMembranePlateSection section(1, 1000.0, 0.3, 0.1, 0.0);
    ContinuumModel model;
    for (int i = 0; i < 4; i++)
        model.node(11 + i, 6, i == 1 || i == 2, i >= 2, 0.0);
    auto *shell = new ShellMITC4(7, 11, 12, 13, 14, section);
    model.element(shell);
    EXPECT_EQ(shell->getMass()(0, 0), 0.0);
    EXPECT_EQ(shell->addInertiaLoadToUnbalance(Vector(6)), 0);
    ConsoleRecorder console;
    shell->Print(*consoleStream, -1);
    EXPECT_EQ(console.text(), "EL_QUAD4\t7\t7\t1\t11\t12\t13\t14\t0.00\n"
                              "PROP_2D\t7\t7\t1\t-1\tSHELL\t1.0\n");
    console.clear();
    shell->Print(*consoleStream, -3);
    EXPECT_EQ(console.text().find("STRESS\t7\t2\t0\tTOP\t"), 0u);

    MemoryChannel channel;
    shell->setDbTag(4);
    ASSERT_EQ(shell->sendSelf(1, channel), 0);
    class SectionBroker : public FEM_ObjectBroker {
    public:
        SectionForceDeformation *getNewSection(int classTag) override {
            return classTag == 14 ? new ElasticMembranePlateSection() : nullptr;
        }
    } broker;
    ShellMITC4 blank;
    blank.setDbTag(4);
    ASSERT_EQ(blank.recvSelf(1, channel, broker), 0);
    EXPECT_EQ(blank.getTag(), 7);
    EXPECT_NEAR(blank.getDrillingStiffness(), shell->getDrillingStiffness(), 1e-12);
    EXPECT_TRUE(blank.isComplete());
}

} // namespace
