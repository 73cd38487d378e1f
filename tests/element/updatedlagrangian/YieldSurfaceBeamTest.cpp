// The yield-surface beams: elastic inside both surfaces, the balance of the
// end axial forces, and plastic collapse against the mechanisms of plastic
// analysis, with an Orbison surface of plastic moment Mp = capX at each
// end: a cantilever of length L carries at most Mp / L at its tip (0.61057
// Mp / L under half the axial capacity), a fixed-fixed beam of span L at
// most 8 Mp / L at mid-span. The members are stiff enough that the second
// order effect of the axial force stays below the tolerances.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "PlaneFrameSolver.h"
#include "core/Information.h"
#include "core/RecordingStream.h"
#include "domain/ResponseHandle.h"
#include "element/updatedlagrangian/Elastic2dGNL.h"
#include "element/updatedlagrangian/Inelastic2DYS01.h"
#include "element/updatedlagrangian/Inelastic2DYS02.h"
#include "element/updatedlagrangian/Inelastic2DYS03.h"
#include "yieldsurface/Kinematic2D01.h"
#include "yieldsurface/LinearCyclic.h"
#include "yieldsurface/NullEvolution.h"
#include "yieldsurface/NullPlasticHardeningMaterial.h"
#include "yieldsurface/Orbison2D.h"
#include "yieldsurface/SurfaceDrawingRecorder.h"

namespace {

const double Mp = 100.0, Py = 1000.0;
const double L = 10.0, E = 1.0e9, A = 1.0, I = 1.0;

struct Surfaces {
    NullEvolution still{1, 1.0, 1.0};
    Orbison2D orbison{1, Mp, Py, still};
};

double orbisonX(double y) {
    return std::sqrt((1.0 - 1.15 * y * y + 0.15 * std::pow(y, 6)) / (1.0 + 3.67 * y * y));
}

TEST(Inelastic2DYS01, InsideBothSurfacesItIsTheElasticBeam) {
    Surfaces s;
    PlaneFrame frame;
    frame.node(1, 0.0, 0.0);
    frame.node(2, 3.0, 4.0);
    auto *beam = new Inelastic2DYS01(1, 2.0, 200.0, 3.0, 1, 2, &s.orbison, &s.orbison, 1);
    frame.element(beam);
    Elastic2dGNL elastic(2, 2.0, 200.0, 3.0, 1, 2, false);
    elastic.setDomain(&frame.model);
    const Matrix &K = beam->getTangentStiff();
    Matrix Ke(elastic.getTangentStiff());
    for (int i = 0; i < 6; i++)
        for (int j = 0; j < 6; j++)
            EXPECT_NEAR(K(i, j), Ke(i, j), 1e-9 * std::fabs(Ke(0, 0))) << i << j;
}

TEST(InelasticYS2DGNL, ForceBalanceAlgorithms) {
    Surfaces s;
    PlaneFrame frame;
    frame.node(1, 0.0, 0.0);
    frame.node(2, 10.0, 0.0);
    auto *beam = new Inelastic2DYS01(1, A, E, I, 1, 2, &s.orbison, &s.orbison, 1);
    frame.element(beam);
    struct Case {
        int algo;
        double N;
    } cases[] = {{1, 80.0}, {2, 60.0}, {3, 100.0}};
    for (const Case &c : cases) {
        Vector f(6);
        f(0) = 100.0;
        f(3) = -60.0;
        f(2) = 30.0;
        f(5) = 20.0;
        beam->forceBalance(f, c.algo);
        EXPECT_DOUBLE_EQ(f(0), c.N) << c.algo;
        EXPECT_DOUBLE_EQ(f(3), -c.N) << c.algo;
        EXPECT_DOUBLE_EQ(f(1), 5.0) << c.algo;
        EXPECT_DOUBLE_EQ(f(4), -5.0) << c.algo;
    }
    ConsoleRecorder console;
    Vector f(6);
    f(0) = 100.0;
    f(3) = -60.0;
    beam->forceBalance(f, 7);
    beam->forceBalance(f, 7);
    EXPECT_EQ(f(0), 100.0);
    EXPECT_NE(console.text().find("unkown algo"), std::string::npos);
    EXPECT_EQ(console.text().find("unkown algo"), console.text().rfind("unkown algo"));
}

TEST(InelasticYS2DGNL, VanishingAxialForcesBecomeZero) {
    Surfaces s;
    PlaneFrame frame;
    frame.node(1, 0.0, 0.0);
    frame.node(2, L, 0.0);
    auto *beam = new Inelastic2DYS01(1, A, E, I, 1, 2, &s.orbison, &s.orbison, 1);
    frame.element(beam);
    // N = EA / L * 1e-18 = 1e-10, below the threshold of 1e-8.
    frame.setDisp(2, 0, 1.0e-18);
    EXPECT_EQ(beam->update(), 0);
    EXPECT_EQ(beam->getLocalForce()(0), 0.0);
    EXPECT_EQ(beam->getLocalForce()(3), 0.0);
}

// A cantilever fixed at node 1, its tip displaced across in steps; the tip
// axial force is held at -axial. The tip force across for each step.
std::vector<double> cantileverPush(Surfaces &s, double axial, int steps, double step) {
    PlaneFrame frame;
    frame.node(1, 0.0, 0.0);
    frame.node(2, L, 0.0);
    frame.element(new Inelastic2DYS01(1, A, E, I, 1, 2, &s.orbison, &s.orbison, 1));
    for (int dof = 0; dof < 3; dof++)
        frame.free(2, dof);
    frame.load(2, 0, -axial);
    EXPECT_TRUE(frame.solve());
    std::vector<double> forces;
    for (int k = 1; k <= steps; k++) {
        frame.displace(2, 1, k * step);
        EXPECT_TRUE(frame.solve()) << k;
        forces.push_back(frame.force(2, 1));
    }
    return forces;
}

TEST(Inelastic2DYS01, CantileverCollapsesAtThePlasticMomentOverTheLength) {
    Surfaces s;
    double yieldDisp = Mp / L * L * L * L / (3.0 * E * I);
    std::vector<double> H = cantileverPush(s, 0.0, 12, 0.25 * yieldDisp);
    for (int k = 1; k <= 12; k++) {
        double elastic = 3.0 * E * I / (L * L * L) * k * 0.25 * yieldDisp;
        EXPECT_NEAR(H[k - 1], std::min(elastic, Mp / L), 1e-6 * Mp / L) << k;
    }
}

TEST(Inelastic2DYS01, HalfTheAxialCapacityLowersTheCollapseLoad) {
    Surfaces s;
    double collapse = orbisonX(0.5) * Mp / L;
    EXPECT_NEAR(collapse / (Mp / L), 0.61057, 1e-5);
    double yieldDisp = collapse * L * L * L / (3.0 * E * I);
    std::vector<double> H = cantileverPush(s, 0.5 * Py, 12, 0.25 * yieldDisp);
    for (int k = 8; k <= 12; k++)
        EXPECT_NEAR(H[k - 1], collapse, 1e-4 * collapse) << k;
}

TEST(Inelastic2DYS01, FixedBeamCollapsesAtEightTimesThePlasticMomentOverTheSpan) {
    Surfaces s;
    PlaneFrame frame;
    frame.node(1, 0.0, 0.0);
    frame.node(2, L / 2.0, 0.0);
    frame.node(3, L, 0.0);
    frame.element(new Inelastic2DYS01(1, A, E, I, 1, 2, &s.orbison, &s.orbison, 1));
    frame.element(new Inelastic2DYS01(2, A, E, I, 2, 3, &s.orbison, &s.orbison, 1));
    for (int dof = 0; dof < 3; dof++)
        frame.free(2, dof);
    double collapse = 8.0 * Mp / L;
    // Elastic: the mid-span deflection P L^3 / 192 E I; all three hinges
    // form at once.
    double yieldDisp = collapse * L * L * L / (192.0 * E * I);
    for (int k = 1; k <= 12; k++) {
        double d = -0.25 * k * yieldDisp;
        frame.displace(2, 1, d);
        ASSERT_TRUE(frame.solve()) << k;
        double expected = std::min(-d * 192.0 * E * I / (L * L * L), collapse);
        EXPECT_NEAR(-frame.force(2, 1), expected, 1e-6 * collapse) << k;
    }
}

// Pushes the tip of the frame's cantilever to d in steps of a quarter of
// the yield displacement, as the return to the surfaces expects.
void pushTo(PlaneFrame &frame, double from, double to, double yieldDisp) {
    int n = static_cast<int>(std::ceil(std::fabs(to - from) / (0.25 * yieldDisp)));
    for (int k = 1; k <= n; k++) {
        frame.displace(2, 1, from + (to - from) * k / n);
        ASSERT_TRUE(frame.solve()) << k;
    }
}

// Past yield the cantilever turns about its base hinge: the tip rotates
// rigidly with the chord and the plastic rotation the end surface records is
// the hinge's, (u - uy) / L.
TEST(InelasticYS2DGNL, TheHingeRotationOfTheMechanism) {
    NullPlasticHardeningMaterial none(1);
    Kinematic2D01 rule(1, 0.1, none, none, 0.0);
    Orbison2D orbison(1, Mp, Py, rule);
    PlaneFrame frame;
    frame.node(1, 0.0, 0.0);
    frame.node(2, L, 0.0);
    auto *beam = new Inelastic2DYS01(1, A, E, I, 1, 2, &orbison, &orbison, 1);
    frame.element(beam);
    for (int dof = 0; dof < 3; dof++)
        frame.free(2, dof);
    double yieldDisp = Mp / L * L * L * L / (3.0 * E * I);
    double yieldRotation = Mp / L * L * L / (2.0 * E * I);
    for (int k = 1; k <= 16; k++) {
        double u = 0.25 * k * yieldDisp;
        frame.displace(2, 1, u);
        ASSERT_TRUE(frame.solve()) << k;
        double hinge = std::max(0.0, (u - yieldDisp) / L);
        double recorded = beam->getSurface(1)->getEvolutionModel()->getTrialPlasticStrains(0);
        EXPECT_NEAR(recorded, hinge, 1e-6 * yieldDisp / L) << k;
        double rotation = u <= yieldDisp ? 3.0 * u / (2.0 * L) : yieldRotation + hinge;
        EXPECT_NEAR(frame.disp(2, 2), rotation, 1e-6 * yieldRotation) << k;
    }
}

TEST(InelasticYS2DGNL, UnloadingFromTheSurfaceIsElastic) {
    Surfaces s;
    double yieldDisp = Mp / L * L * L * L / (3.0 * E * I);
    PlaneFrame frame;
    frame.node(1, 0.0, 0.0);
    frame.node(2, L, 0.0);
    auto *beam = new Inelastic2DYS01(1, A, E, I, 1, 2, &s.orbison, &s.orbison, 1);
    frame.element(beam);
    for (int dof = 0; dof < 3; dof++)
        frame.free(2, dof);
    pushTo(frame, 0.0, 2.0 * yieldDisp, yieldDisp);
    EXPECT_TRUE(beam->isEnd1Plastic());
    EXPECT_NEAR(frame.force(2, 1), Mp / L, 1e-6 * Mp / L);
    frame.displace(2, 1, 1.5 * yieldDisp);
    ASSERT_TRUE(frame.solve());
    EXPECT_FALSE(beam->isEnd1Plastic());
    EXPECT_NEAR(frame.force(2, 1), Mp / L - 3.0 * E * I / (L * L * L) * 0.5 * yieldDisp,
                1e-6 * Mp / L);
}

TEST(InelasticYS2DGNL, RevertToStartForgetsThePlasticHistory) {
    Surfaces s;
    double yieldDisp = Mp / L * L * L * L / (3.0 * E * I);
    PlaneFrame frame;
    frame.node(1, 0.0, 0.0);
    frame.node(2, L, 0.0);
    auto *beam = new Inelastic2DYS01(1, A, E, I, 1, 2, &s.orbison, &s.orbison, 1);
    frame.element(beam);
    for (int dof = 0; dof < 3; dof++)
        frame.free(2, dof);
    pushTo(frame, 0.0, 3.0 * yieldDisp, yieldDisp);
    beam->revertToStart();
    EXPECT_EQ(beam->getSurface(1)->committedForceLocation(), -1);
    for (int i = 1; i <= 2; i++) {
        Node *n = frame.model.getNode(i);
        n->revertToStart();
    }
    frame.displace(2, 1, 0.5 * yieldDisp);
    ASSERT_TRUE(frame.solve());
    EXPECT_NEAR(frame.force(2, 1), 0.5 * Mp / L, 1e-6 * Mp / L);
}

TEST(InelasticYS2DGNL, DrawsItsSurfacesOrItselfWithItsHinges) {
    Surfaces s;
    double yieldDisp = Mp / L * L * L * L / (3.0 * E * I);
    PlaneFrame frame;
    frame.node(1, 0.0, 0.0);
    frame.node(2, L, 0.0);
    auto *beam = new Inelastic2DYS01(1, A, E, I, 1, 2, &s.orbison, &s.orbison, 1);
    frame.element(beam);
    for (int dof = 0; dof < 3; dof++)
        frame.free(2, dof);
    pushTo(frame, 0.0, 2.0 * yieldDisp, yieldDisp);

    // The display mode of the "ysVisual" response: both end surfaces, each
    // with its axes, committed force and boundary.
    SurfaceDrawingRecorder r;
    EXPECT_EQ(beam->displaySelf(r, InelasticYS2DGNL::ysVisualMode, 1.0f), 0);
    EXPECT_EQ(r.count(0.8, 0.8, 0.8), 2 * 84);
    EXPECT_EQ(r.count(0, 0, 0), 2 * 40);
    EXPECT_EQ(r.points.size(), 2u);

    // Mode 1: the member in blue, and a red mark 5 % in from the plastic
    // end I.
    r.clear();
    EXPECT_EQ(beam->displaySelf(r, 1, 1.0f), 0);
    EXPECT_EQ(r.count(0, 0, 1), 1);
    ASSERT_EQ(r.points.size(), 1u);
    EXPECT_EQ(r.points[0].r, 1.0);
    EXPECT_NEAR(r.points[0].x, 0.05 * L, 1e-9);
    // Unloaded, the end that yielded is marked green.
    frame.displace(2, 1, 1.5 * yieldDisp);
    ASSERT_TRUE(frame.solve());
    r.clear();
    beam->displaySelf(r, 1, 1.0f);
    ASSERT_EQ(r.points.size(), 1u);
    EXPECT_EQ(r.points[0].g, 0.9);
}

TEST(InelasticYS2DGNL, YsVisualResponseGivesItsDisplayMode) {
    Surfaces s;
    Inelastic2DYS01 beam(1, A, E, I, 1, 2, &s.orbison, &s.orbison, 1);
    const char *words[] = {"ysVisual"};
    Information info;
    std::unique_ptr<ResponseHandle> response(beam.setResponse(words, 1, info));
    ASSERT_NE(response, nullptr);
    EXPECT_EQ(response->getResponse(), 2745);
    EXPECT_EQ(beam.getResponse(2745, info), 2745);
    const char *other[] = {"plasticRotation"};
    EXPECT_EQ(beam.setResponse(other, 1, info), nullptr);
}

TEST(Inelastic2DYS02, UndamagedBeforeYieldAndAMinimumOfOneNeverDegrades) {
    Surfaces s;
    LinearCyclic cyclic(1);
    PlaneFrame frame;
    frame.node(1, 0.0, 0.0);
    frame.node(2, L, 0.0);
    auto *beam =
        new Inelastic2DYS02(1, A, E, I, 1, 2, &s.orbison, &s.orbison, &cyclic, 1.0, 2.0, 1.0);
    frame.element(beam);
    Inelastic2DYS01 plain(2, A, E, I, 1, 2, &s.orbison, &s.orbison, 1);
    plain.setDomain(&frame.model);
    Matrix Kp(plain.getTangentStiff());
    const Matrix &K = beam->getTangentStiff();
    for (int i = 0; i < 6; i++)
        EXPECT_NEAR(K(i, i), Kp(i, i), 1e-9 * Kp(0, 0)) << i;

    for (int dof = 0; dof < 3; dof++)
        frame.free(2, dof);
    double yieldDisp = Mp / L * L * L * L / (3.0 * E * I);
    double at = 0.0;
    for (double d : {2.0, 3.0, 2.0, 0.0}) {
        pushTo(frame, at, d * yieldDisp, yieldDisp);
        at = d * yieldDisp;
        EXPECT_EQ(beam->getResidualFactor(), 1.0) << d;
    }
}

// The two-part flexibility of the member split at its inflection point,
// integrated numerically (Simpson, 2000 panels) and inverted.
void splitStiffness(double a, double I1, double I2, double &k11, double &k12, double &k22) {
    int n = 2000;
    double f11 = 0.0, f12 = 0.0, f22 = 0.0;
    for (int i = 0; i <= n; i++) {
        double x = static_cast<double>(i) / n;
        double w = (i == 0 || i == n) ? 1.0 : (i % 2 ? 4.0 : 2.0);
        double inertia = x < a ? I1 : I2;
        if (x == a)
            inertia = 2.0 / (1.0 / I1 + 1.0 / I2); // the jump, averaged
        f11 += w * (1 - x) * (1 - x) / inertia;
        f22 += w * x * x / inertia;
        f12 -= w * x * (1 - x) / inertia;
    }
    double h = L / (3.0 * n * E);
    f11 *= h;
    f22 *= h;
    f12 *= h;
    double det = f11 * f22 - f12 * f12;
    k11 = f22 / det;
    k22 = f11 / det;
    k12 = -f12 / det;
}

TEST(Inelastic2DYS03, DoubleCurvatureSplitsTheMemberAtItsInflectionPoint) {
    Surfaces s;
    ConsoleRecorder console;
    PlaneFrame frame;
    frame.node(1, 0.0, 0.0);
    frame.node(2, L, 0.0);
    auto *beam = new Inelastic2DYS03(1, 2.0, 1.0, E, 1.0, 3.0, 1, 2, &s.orbison, &s.orbison, 1);
    frame.element(beam);
    // Equal end rotations of one sign: the split is at mid-length, end I
    // (theta1 > 0) bends with IzNeg = 3, end J with IzPos = 1.
    Vector u(3);
    u(2) = 1.0e-3;
    frame.model.getNode(1)->setTrialDisp(u);
    frame.model.getNode(2)->setTrialDisp(u);
    Matrix K(6, 6);
    beam->getLocalStiff(K);
    double k11, k12, k22;
    splitStiffness(0.5, 3.0, 1.0, k11, k12, k22);
    EXPECT_NEAR(K(2, 2), k11, 1e-6 * k11);
    EXPECT_NEAR(K(5, 5), k22, 1e-6 * k11);
    EXPECT_NEAR(K(2, 5), k12, 1e-6 * k11);
    // Elongation zero counts as tension: A_ten.
    EXPECT_DOUBLE_EQ(K(0, 0), E * 2.0 / L);

    // Equal properties give the constant-section matrix whatever the state.
    Inelastic2DYS03 uniform(2, A, A, E, I, I, 1, 2, &s.orbison, &s.orbison, 1);
    uniform.setDomain(&frame.model);
    Inelastic2DYS01 plain(3, A, E, I, 1, 2, &s.orbison, &s.orbison, 1);
    plain.setDomain(&frame.model);
    Matrix Ku(6, 6), Kp(6, 6);
    uniform.getLocalStiff(Ku);
    plain.getLocalStiff(Kp);
    for (int i = 0; i < 6; i++)
        for (int j = 0; j < 6; j++)
            EXPECT_NEAR(Ku(i, j), Kp(i, j), 1e-9 * Kp(0, 0)) << i << j;
}

} // namespace
