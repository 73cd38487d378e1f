// The beam-integration rules and the quadrature tables: the published
// points and weights as stored, the hinge rules' layouts and the elastic
// interiors against their closed forms, member-load deformations against
// virtual work on the interior, parameters, printing and the refusal of
// orders the tables do not hold.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/ID.h"
#include "core/Information.h"
#include "core/Matrix.h"
#include "core/RecordingStream.h"
#include "core/Vector.h"
#include "domain/Beam2dPointLoad.h"
#include "domain/Beam2dUniformLoad.h"
#include "domain/Beam3dUniformLoad.h"
#include "domain/MemoryChannel.h"
#include "element/geometry/GaussLobattoQuadRule1d01.h"
#include "element/geometry/GaussQuadRule1d01.h"
#include "element/geometry/HingeMidpointBeamIntegration2d.h"
#include "element/geometry/HingeMidpointBeamIntegration3d.h"
#include "element/geometry/HingeRadauBeamIntegration2d.h"
#include "element/geometry/HingeRadauTwoBeamIntegration2d.h"
#include "element/geometry/HingeRadauTwoBeamIntegration3d.h"
#include "element/geometry/LobattoBeamIntegration.h"
#include "element/geometry/UserDefinedBeamIntegration.h"
#include "element/geometry/UserDefinedHingeIntegration2d.h"
#include "element/geometry/UserDefinedHingeIntegration3d.h"
#include "persistence/FEM_ObjectBroker.h"

namespace {

Vector vec(std::initializer_list<double> values) {
    Vector v(static_cast<int>(values.size()));
    int i = 0;
    for (double x : values)
        v(i++) = x;
    return v;
}

ID oneElement() {
    ID tags(1);
    tags(0) = 1;
    return tags;
}

} // namespace

// Every Lobatto rule from 2 to 10 sections: end points at 0 and 1, a middle
// point for odd counts, symmetric, weights summing to 1 within the stored
// rounding (2e-10); 4 sections sit at 0.2763932 exactly as stored.
TEST(LobattoBeamIntegration, PointsAndWeightsOfEveryCount) {
    LobattoBeamIntegration rule;
    for (int n = 2; n <= 10; n++) {
        SCOPED_TRACE(n);
        double xi[10], wt[10];
        rule.getSectionLocations(n, 120.0, xi);
        rule.getSectionWeights(n, 1.0, wt);
        EXPECT_EQ(xi[0], 0.0);
        EXPECT_EQ(xi[n - 1], 1.0);
        double sum = 0.0;
        for (int i = 0; i < n; i++) {
            EXPECT_NEAR(xi[i] + xi[n - 1 - i], 1.0, 1e-15);
            EXPECT_EQ(wt[i], wt[n - 1 - i]);
            sum += wt[i];
        }
        EXPECT_NEAR(sum, 1.0, 2e-10);
        if (n % 2 == 1) {
            EXPECT_EQ(xi[n / 2], 0.5);
        }
    }
    double xi[4], wt[4];
    rule.getSectionLocations(4, 1.0, xi);
    rule.getSectionWeights(4, 1.0, wt);
    EXPECT_DOUBLE_EQ(xi[1], (1.0 - 0.4472136) * 0.5);
    EXPECT_DOUBLE_EQ(wt[0], 0.166666666666667 * 0.5);
    RecordingStream out;
    rule.Print(out, 7);
    EXPECT_EQ(out.text, "Lobatto\n");
    EXPECT_EQ(rule.getClassTag(), 1);
}

// Gauss-Legendre integrates polynomials of degree 2n - 1 exactly on [0, 1];
// order 1 is the midpoint.
TEST(GaussQuadRule1d01, IntegratesPolynomialsOfDegree2nMinus1) {
    GaussQuadRule1d01 rule;
    for (int n = 1; n <= 10; n++) {
        SCOPED_TRACE(n);
        const Matrix &x = rule.getIntegrPointLocations(n);
        const Vector &w = rule.getIntegrPointWeights(n);
        ASSERT_EQ(x.noRows(), n);
        for (int p = 0; p <= 2 * n - 1; p++) {
            double sum = 0.0;
            for (int i = 0; i < n; i++)
                sum += w(i) * std::pow(x(i, 0), p);
            EXPECT_NEAR(sum, 1.0 / (p + 1), 5e-15);
        }
    }
    EXPECT_EQ(rule.getIntegrPointLocations(1)(0, 0), 0.5);
}

// The Lobatto rule of order 10 keeps its published rounding: its weights
// sum to 0.99999999982; order 3 gives 0, 0.5, 1 with weights 1/6, 2/3.
TEST(GaussLobattoQuadRule1d01, StoredTables) {
    GaussLobattoQuadRule1d01 rule;
    const Vector &w10 = rule.getIntegrPointWeights(10);
    double sum = 0.0;
    for (int i = 0; i < 10; i++)
        sum += w10(i);
    EXPECT_NEAR(sum, 0.99999999982, 1e-12);
    const Matrix &x3 = rule.getIntegrPointLocations(3);
    EXPECT_EQ(x3(0, 0), 0.0);
    EXPECT_EQ(x3(1, 0), 0.5);
    EXPECT_EQ(x3(2, 0), 1.0);
    EXPECT_EQ(rule.getIntegrPointWeights(3)(1), 0.6666666666666665);
}

// An order the tables do not hold is refused with the rule's message and
// leaves no table selected, so no caller reads an earlier order's points
// as if they were the ones it asked for.
TEST(QuadratureRules, RefuseOrdersTheyDoNotHold) {
    struct Case {
        TabulatedQuadRule1d *rule;
        int order;
        const char *message;
    };
    GaussQuadRule1d01 gauss;
    GaussLobattoQuadRule1d01 lobatto;
    Case cases[] = {
        {&gauss, 11, "GaussQuadRule1d01::setOrder() -- Invalid quadrature order, 11\n"},
        {&gauss, 0, "GaussQuadRule1d01::setOrder() -- Invalid quadrature order, 0\n"},
        {&lobatto, 1, "GaussLobattoQuadRule1d01::setOrder() -- Invalid quadrature order, 1\n"},
        {&lobatto, 11, "GaussLobattoQuadRule1d01::setOrder() -- Invalid quadrature order, 11\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        c.rule->setOrder(4);
        RecordingStream messages;
        MessageStream *saved = consoleStream;
        consoleStream = &messages;
        EXPECT_EQ(c.rule->setOrder(c.order), -1);
        EXPECT_EQ(c.rule->getIntegrPointLocations(c.order).noRows(), 0);
        EXPECT_EQ(c.rule->getIntegrPointWeights(c.order).Size(), 0);
        consoleStream = saved;
        EXPECT_NE(messages.text.find(c.message), std::string::npos);
        EXPECT_EQ(c.rule->getOrder(), 0);
    }
}

// The user's points and weights as given; out-of-range values are reported
// and kept, extra sections get 0 and 1.
TEST(UserDefinedBeamIntegration, KeepsWhatItIsGiven) {
    RecordingStream messages;
    MessageStream *saved = consoleStream;
    consoleStream = &messages;
    UserDefinedBeamIntegration rule(3, vec({-0.1, 0.5, 1.0}), vec({0.0, 1.0, 1.5}));
    consoleStream = saved;
    EXPECT_EQ(messages.text,
              "UserDefinedBeamIntegration::UserDefinedBeamIntegration -- point lies outside [0,1]\n"
              "UserDefinedBeamIntegration::UserDefinedBeamIntegration -- weight lies outside "
              "[0,1]\n");
    double xi[5], wt[5];
    rule.getSectionLocations(5, 1.0, xi);
    rule.getSectionWeights(5, 1.0, wt);
    EXPECT_EQ(xi[0], -0.1);
    EXPECT_EQ(wt[2], 1.5);
    EXPECT_EQ(xi[3], 0.0);
    EXPECT_EQ(wt[4], 1.0);
    RecordingStream out;
    rule.Print(out);
    EXPECT_EQ(out.text, "UserDefined\n Points: -0.1 0.5 1 \n Weights: 0 1 1.5 \n");
    MemoryChannel channel;
    FEM_ObjectBroker broker;
    rule.setDbTag(channel.newDbTag());
    EXPECT_EQ(rule.sendSelf(0, channel), 0);
    UserDefinedBeamIntegration restored;
    restored.setDbTag(rule.getDbTag());
    EXPECT_EQ(restored.recvSelf(0, channel, broker), 0);
    RecordingStream again;
    restored.Print(again);
    EXPECT_EQ(again.text, out.text);
}

// The hinge layouts of the plane rules.
TEST(HingeBeamIntegration2d, SectionLayouts) {
    const double L = 100.0, lpI = 10.0, lpJ = 20.0;
    HingeMidpointBeamIntegration2d midpoint(1, 1, 1, lpI, lpJ);
    HingeRadauBeamIntegration2d radau(1, 1, 1, lpI, lpJ);
    HingeRadauTwoBeamIntegration2d radauTwo(1, 1, 1, lpI, lpJ);
    double xi[5], wt[5];
    midpoint.getSectionLocations(3, L, xi);
    midpoint.getSectionWeights(3, L, wt);
    EXPECT_DOUBLE_EQ(xi[0], 0.05);
    EXPECT_DOUBLE_EQ(xi[1], 0.9);
    EXPECT_DOUBLE_EQ(wt[0], 0.1);
    EXPECT_DOUBLE_EQ(wt[1], 0.2);
    EXPECT_EQ(xi[2], 0.0);
    EXPECT_EQ(wt[2], 1.0);
    radau.getSectionLocations(2, L, xi);
    EXPECT_EQ(xi[0], 0.0);
    EXPECT_EQ(xi[1], 1.0);
    radauTwo.getSectionLocations(5, L, xi);
    radauTwo.getSectionWeights(5, L, wt);
    EXPECT_NEAR(xi[1], 2.0 / 3 * 0.1, 1e-15);
    EXPECT_NEAR(xi[2], 1.0 - 2.0 / 3 * 0.2, 1e-15);
    EXPECT_NEAR(wt[0] + wt[1], 0.1, 1e-15);
    EXPECT_NEAR(wt[1], 3 * wt[0], 1e-15);
    EXPECT_NEAR(wt[2] + wt[3], 0.2, 1e-15);
    EXPECT_EQ(xi[4], 0.0);
    EXPECT_EQ(wt[4], 1.0);
}

// With no hinges the midpoint interior is the whole elastic member: L/EA
// and L/6EI [[2, -1], [-1, 2]]; hinges spanning the member leave none.
TEST(HingeBeamIntegration2d, InteriorFlexibilityClosedForms) {
    const double L = 100.0, E = 29000.0, A = 10.0, I = 100.0;
    HingeMidpointBeamIntegration2d whole(E, A, I, 0.0, 0.0);
    Matrix f(3, 3);
    EXPECT_EQ(whole.addElasticFlexibility(L, f), -1);
    EXPECT_NEAR(f(0, 0), L / (E * A), 1e-18);
    EXPECT_NEAR(f(1, 1), L / (3 * E * I), 1e-18);
    EXPECT_NEAR(f(1, 2), -L / (6 * E * I), 1e-18);
    EXPECT_NEAR(f(2, 1), f(1, 2), 1e-20);
    HingeRadauTwoBeamIntegration2d none(E, A, I, 40.0, 60.0);
    Matrix g(3, 3);
    none.addElasticFlexibility(L, g);
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            EXPECT_NEAR(g(i, j), 0.0, 1e-18);
    // The interior of [lpI, L - lpJ] against the direct integral of b b^T / EI.
    HingeMidpointBeamIntegration2d part(E, A, I, 10.0, 30.0);
    Matrix h(3, 3);
    part.addElasticFlexibility(L, h);
    auto integral = [&](auto fn) {
        // Simpson on the quadratic integrand is exact.
        double a = 10.0, b = L - 30.0;
        return (b - a) / 6 * (fn(a) + 4 * fn((a + b) / 2) + fn(b)) / (E * I);
    };
    EXPECT_NEAR(h(1, 1), integral([&](double x) { return std::pow(x / L - 1, 2); }), 1e-15);
    EXPECT_NEAR(h(2, 2), integral([&](double x) { return std::pow(x / L, 2); }), 1e-15);
    EXPECT_NEAR(h(1, 2), integral([&](double x) { return (x / L - 1) * x / L; }), 1e-15);
    // The user hinge with the midpoint's weights has the midpoint's interior.
    UserDefinedHingeIntegration2d user(1, vec({0.05}), vec({0.1}), 1, vec({0.85}), vec({0.3}), E, A,
                                       I);
    Matrix u(3, 3);
    user.addElasticFlexibility(L, u);
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            EXPECT_NEAR(u(i, j), h(i, j), 1e-18);
}

// Member loads on the interior: the end rotations are the virtual-work
// integrals of the simply supported moment against b = x/L - 1 and x/L over
// [lpI, L - lpJ] (exact by Simpson for the uniform load's cubic integrand
// taken piecewise finely), the axial elongation that of N(x).
TEST(HingeBeamIntegration2d, MemberLoadDeformationsByVirtualWork) {
    const double L = 100.0, E = 29000.0, A = 10.0, I = 100.0, lpI = 10.0, lpJ = 20.0;
    HingeRadauBeamIntegration2d rule(E, A, I, lpI, lpJ);
    auto integrate = [&](auto fn) -> double {
        int n = 2000;
        double a = lpI, b = L - lpJ, h = (b - a) / n, sum = 0.0;
        for (int k = 0; k < n; k++) {
            double x0 = a + k * h;
            sum += h / 6 * (fn(x0) + 4 * fn(x0 + h / 2) + fn(x0 + h));
        }
        return sum;
    };
    {
        Beam2dUniformLoad load(1, 0.3, 0.2, oneElement());
        double vm[3] = {0, 0, 0};
        rule.addElasticDeformations(&load, 2.0, L, vm);
        double w = 0.6, wa = 0.4;
        auto M = [&](double x) { return w * x * (x - L) / 2; };
        EXPECT_NEAR(vm[0], integrate([&](double x) { return wa * (L - x); }) / (E * A), 1e-14);
        EXPECT_NEAR(vm[1], integrate([&](double x) { return (x / L - 1) * M(x); }) / (E * I),
                    1e-12);
        EXPECT_NEAR(vm[2], integrate([&](double x) { return x / L * M(x); }) / (E * I), 1e-12);
    }
    for (double aOverL : {0.05, 0.4, 0.9}) {
        SCOPED_TRACE(aOverL);
        Beam2dPointLoad load(1, 1.5, aOverL, oneElement(), 0.5);
        double vm[3] = {0, 0, 0};
        rule.addElasticDeformations(&load, 1.0, L, vm);
        double a = aOverL * L;
        auto M = [&](double x) {
            return x <= a ? -1.5 * (1 - aOverL) * x : -1.5 * aOverL * (L - x);
        };
        auto N = [&](double x) { return x <= a ? 0.5 : 0.0; };
        EXPECT_NEAR(vm[0], integrate(N) / (E * A), 1e-8);
        EXPECT_NEAR(vm[1], integrate([&](double x) { return (x / L - 1) * M(x); }) / (E * I), 1e-8);
        EXPECT_NEAR(vm[2], integrate([&](double x) { return x / L * M(x); }) / (E * I), 1e-8);
    }
}

// In space the y plane's moment under wz is the z plane's under wy with the
// sign turned; only the twist sees G J.
TEST(HingeBeamIntegration3d, PlanesAndTwist) {
    const double L = 100.0;
    HingeMidpointBeamIntegration3d rule(29000.0, 10.0, 100.0, 50.0, 11200.0, 150.0, 10.0, 20.0);
    Beam3dUniformLoad wy(1, 0.1, 0.0, 0.0, oneElement());
    Beam3dUniformLoad wz(2, 0.0, 0.1, 0.0, oneElement());
    double vy[5] = {0, 0, 0, 0, 0}, vz[5] = {0, 0, 0, 0, 0};
    rule.addElasticDeformations(&wy, 1.0, L, vy);
    rule.addElasticDeformations(&wz, 1.0, L, vz);
    EXPECT_EQ(vz[1], 0.0);
    EXPECT_EQ(vz[2], 0.0);
    // Iy is half of Iz: the y plane turns twice as much, the other way.
    EXPECT_NEAR(vz[3], -2.0 * vy[1], 1e-15);
    EXPECT_NEAR(vz[4], -2.0 * vy[2], 1e-15);
    Matrix f(6, 6);
    rule.addElasticFlexibility(L, f);
    EXPECT_NEAR(f(5, 5), 70.0 / (11200.0 * 150.0), 1e-18);
    EXPECT_NEAR(f(3, 3), 2.0 * f(1, 1), 1e-15);
    HingeRadauTwoBeamIntegration3d spanning(29000.0, 10.0, 100.0, 50.0, 11200.0, 150.0, 50.0, 50.0);
    Matrix g(6, 6);
    spanning.addElasticFlexibility(L, g);
    EXPECT_EQ(g(5, 5), 0.0);
    // The hinge rules come back from a channel with their values.
    MemoryChannel channel;
    rule.setDbTag(channel.newDbTag());
    ASSERT_EQ(rule.sendSelf(1, channel), 0);
    HingeMidpointBeamIntegration3d blank;
    blank.setDbTag(rule.getDbTag());
    FEM_ObjectBroker broker;
    ASSERT_EQ(blank.recvSelf(1, channel, broker), 0);
    Matrix fBack(6, 6);
    blank.addElasticFlexibility(L, fBack);
    EXPECT_EQ(fBack(5, 5), f(5, 5));
    EXPECT_EQ(fBack(3, 4), f(3, 4));
    // Tangent drift outside the hinge regions is exactly zero.
    EXPECT_EQ(rule.getTangentDriftI(L, 5.0, 1.0, 1.0, false), 0.0);
    EXPECT_EQ(rule.getTangentDriftJ(L, 90.0, 1.0, 1.0, true), 0.0);
}

// Parameter words: "Iz" is "I" in the plane, "I" is not a word in space.
TEST(HingeBeamIntegration, ParameterWords) {
    HingeRadauBeamIntegration2d plane(1, 1, 1, 1, 1);
    HingeMidpointBeamIntegration3d space(1, 1, 1, 1, 1, 1, 1, 1);
    Information info;
    struct Case {
        BeamIntegration *rule;
        const char *word;
        int id;
    } cases[] = {{&plane, "E", 1},   {&plane, "Iz", 3},  {&plane, "I", 3},
                 {&plane, "lpJ", 5}, {&plane, "Iy", -1}, {&space, "Iz", 3},
                 {&space, "I", -1},  {&space, "J", 6},   {&space, "lpJ", 8}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.word);
        const char *argv[] = {c.word};
        EXPECT_EQ(c.rule->setParameter(argv, 1, info), c.id);
    }
    info.doubleValue = 40.0;
    EXPECT_EQ(plane.updateParameter(4, info), 0);
    double xi[2], wt[2];
    plane.getSectionWeights(2, 100.0, wt);
    plane.getSectionLocations(2, 100.0, xi);
    EXPECT_DOUBLE_EQ(wt[0], 0.4);
    EXPECT_EQ(plane.updateParameter(6, info), -1);
}

// The hinge lengths each rule reports on a member of length 10, and whether
// they fit it: negative hinges, or two longer than the member together,
// would give the interior a negative length. The user rules' hinges are
// their weights' sums times the length. Rules without hinges always fit.
TEST(BeamIntegration, HingeLengthsAndWhetherTheyFitTheMember) {
    const double L = 10.0;
    struct Case {
        const char *what;
        BeamIntegration *rule;
        bool hinged;
        double lpI, lpJ;
        bool fits;
    };
    Vector one = vec({0.05}), tenth = vec({0.1}), pt = vec({0.0}), ptJ = vec({1.0});
    Vector heavy = vec({0.3, 0.3}), pts = vec({0.1, 0.2}), light = vec({-0.05});
    Case cases[] = {
        {"midpoint", new HingeMidpointBeamIntegration2d(1, 1, 1, 2.0, 3.0), true, 2.0, 3.0, true},
        {"midpoint filling the member", new HingeMidpointBeamIntegration2d(1, 1, 1, 4.0, 6.0), true,
         4.0, 6.0, true},
        {"midpoint too long", new HingeMidpointBeamIntegration2d(1, 1, 1, 6.0, 6.0), true, 6.0, 6.0,
         false},
        {"midpoint negative", new HingeMidpointBeamIntegration2d(1, 1, 1, -0.5, 1.0), true, -0.5,
         1.0, false},
        {"space midpoint too long", new HingeMidpointBeamIntegration3d(1, 1, 1, 1, 1, 1, 9.0, 2.0),
         true, 9.0, 2.0, false},
        {"Radau", new HingeRadauBeamIntegration2d(1, 1, 1, 1.0, 1.0), true, 1.0, 1.0, true},
        {"two-point Radau too long", new HingeRadauTwoBeamIntegration2d(1, 1, 1, 5.0, 5.5), true,
         5.0, 5.5, false},
        {"space two-point Radau", new HingeRadauTwoBeamIntegration3d(1, 1, 1, 1, 1, 1, 0.5, 0.5),
         true, 0.5, 0.5, true},
        {"user hinges", new UserDefinedHingeIntegration2d(1, pt, one, 1, ptJ, tenth, 1, 1, 1), true,
         0.5, 1.0, true},
        {"user hinges too heavy",
         new UserDefinedHingeIntegration2d(2, pts, heavy, 2, pts, heavy, 1, 1, 1), true, 6.0, 6.0,
         false},
        {"space user hinge of negative weight",
         new UserDefinedHingeIntegration3d(1, pt, light, 1, ptJ, tenth, 1, 1, 1, 1, 1, 1), true,
         -0.5, 1.0, false},
        {"Lobatto", new LobattoBeamIntegration(), false, 0.0, 0.0, true},
    };
    for (Case &c : cases) {
        SCOPED_TRACE(c.what);
        double lpI = -1.0, lpJ = -1.0;
        EXPECT_EQ(c.rule->getHingeLengths(L, lpI, lpJ), c.hinged);
        EXPECT_NEAR(lpI, c.lpI, 1e-12);
        EXPECT_NEAR(lpJ, c.lpJ, 1e-12);
        EXPECT_EQ(c.rule->hingesFit(L, lpI, lpJ), c.fits);
        delete c.rule;
    }
}
