// The force-based plane beam-column against closed forms: the elastic
// cantilever under tip and uniform loads with every integration rule, the
// plastic collapse of a fiber rectangle and of each hinge rule, and the
// element's loads, responses, persistence and refusals.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CantileverSupport.h"
#include "ConstantSection.h"
#include "TestSections.h"
#include "core/Information.h"
#include "core/RecordingStream.h"
#include "domain/Beam2dPointLoad.h"
#include "domain/Beam2dUniformLoad.h"
#include "domain/ResponseHandle.h"
#include "element/frame/ForceBeamColumn2d.h"
#include "element/geometry/HingeMidpointBeamIntegration2d.h"
#include "element/geometry/HingeRadauBeamIntegration2d.h"
#include "element/geometry/HingeRadauTwoBeamIntegration2d.h"
#include "element/geometry/LobattoBeamIntegration.h"
#include "element/geometry/UserDefinedBeamIntegration.h"
#include "element/geometry/UserDefinedHingeIntegration2d.h"

using namespace cantilever;

namespace {

const Vector noOffset = vec({0, 0});

ConstantSection elasticSection(int tag = 1) {
    return ConstantSection(tag, {{2, E * A}, {1, E * I}});
}

ForceBeamColumn2d *forceBeam(int tag, int nodeI, int nodeJ, int numSections,
                             SectionForceDeformation &section, BeamIntegration &rule,
                             double rho = 0.0, int maxIters = 10, double tol = 1e-12) {
    std::vector<SectionForceDeformation *> sections(numSections, &section);
    LinearCrdTransf2d linear(1, noOffset, noOffset);
    return new ForceBeamColumn2d(tag, nodeI, nodeJ, numSections, sections.data(), rule, linear, rho,
                                 maxIters, tol);
}

// One global Newton iteration from rest under a unit tip load: the
// element's first tangent, one solve, and the unbalance it leaves.
struct OneIteration {
    double tip;
    double unbalance;
};

OneIteration tipLoadOnce(PlaneCantilever &beam) {
    Vector F(3);
    F(1) = 1.0;
    beam.updateAll();
    Vector du(3);
    beam.tangent().Solve(F, du);
    beam.u = du;
    beam.setFree(du);
    beam.updateAll();
    Vector r = F;
    r -= beam.resisting();
    return {du(1), r.Norm()};
}

} // namespace

// P L^3 / 3EI = 0.198621 in the first global iteration with 3 to 10
// Lobatto points (they integrate the quadratic b^T f b exactly), and 1.5
// times that with 2 (the trapezoid rule gives 1/2 for the integral 1/3 of
// (x - 1)^2). The tables keep the points as published to 7-15 digits (the
// 4-point rule's 0.4472136), which is as close as the deflection comes:
// within 1e-9 of it.
TEST(ForceBeamColumn2d, ElasticCantileverTipLoadWithLobattoPoints) {
    for (int n = 2; n <= 10; n++) {
        SCOPED_TRACE(n);
        PlaneCantilever beam(1);
        ConstantSection section = elasticSection();
        LobattoBeamIntegration lobatto;
        beam.add(forceBeam(1, 1, 2, n, section, lobatto));
        OneIteration once = tipLoadOnce(beam);
        double expected = n == 2 ? 1.5 * tipDeflection : tipDeflection;
        EXPECT_NEAR(once.tip, expected, 1e-9);
        EXPECT_NEAR(once.unbalance, 0.0, 1e-9);
    }
    EXPECT_NEAR(tipDeflection, 0.198621, 1e-6);
    EXPECT_NEAR(1.5 * tipDeflection, 0.297931, 1e-6);
}

// Sections of the largest order the element takes (16: P, Mz and fourteen
// components no basic force reaches) fit its work storage, and leave the
// elastic cantilever its P L^3 / 3EI.
TEST(ForceBeamColumn2d, SectionsOfTheLargestOrderLeaveTheBeamFormula) {
    ConstantSection section(1, {{2, E * A},
                                {1, E * I},
                                {0, 1.0},
                                {0, 1.0},
                                {0, 1.0},
                                {0, 1.0},
                                {0, 1.0},
                                {0, 1.0},
                                {0, 1.0},
                                {0, 1.0},
                                {0, 1.0},
                                {0, 1.0},
                                {0, 1.0},
                                {0, 1.0},
                                {0, 1.0},
                                {0, 1.0}});
    const int largest = ForceBeamColumn2d::maxSectionOrder;
    ASSERT_EQ(section.getOrder(), largest);
    PlaneCantilever beam(1);
    LobattoBeamIntegration lobatto;
    ForceBeamColumn2d *element = forceBeam(1, 1, 2, 5, section, lobatto);
    beam.add(element);
    OneIteration once = tipLoadOnce(beam);
    EXPECT_NEAR(once.tip, tipDeflection, 1e-9);
    EXPECT_NEAR(once.unbalance, 0.0, 1e-9);
}

// Points 1/6, 1/2, 5/6 with weights 1/3 (the midpoint rule on thirds) give
// 35/108 for the integral 1/3 of (x - 1)^2: 35/36 of the exact deflection.
TEST(ForceBeamColumn2d, ElasticCantileverWithUserDefinedPoints) {
    PlaneCantilever beam(1);
    ConstantSection section = elasticSection();
    UserDefinedBeamIntegration user(3, vec({1.0 / 6, 0.5, 5.0 / 6}),
                                    vec({1.0 / 3, 1.0 / 3, 1.0 / 3}));
    beam.add(forceBeam(1, 1, 2, 3, section, user));
    OneIteration once = tipLoadOnce(beam);
    EXPECT_NEAR(once.tip, 35.0 / 36.0 * tipDeflection, 1e-10);
    EXPECT_NEAR(once.tip, 0.193103, 1e-6);
}

// w L^4 / 8EI = 0.893793 under w = 0.1 for 3 or more Lobatto points: the
// load's moment enters every section exactly, as does the fixed end's
// reaction w L.
TEST(ForceBeamColumn2d, ElasticCantileverUnderUniformLoad) {
    for (int n = 3; n <= 10; n++) {
        SCOPED_TRACE(n);
        PlaneCantilever beam(1);
        ConstantSection section = elasticSection();
        LobattoBeamIntegration lobatto;
        ForceBeamColumn2d *element = forceBeam(1, 1, 2, n, section, lobatto);
        beam.add(element);
        const double w = 0.1;
        Beam2dUniformLoad load(1, w, 0.0, tags({1}));
        element->zeroLoad();
        element->addLoad(&load, 1.0);
        ASSERT_TRUE(beam.solve(Vector(3)));
        EXPECT_NEAR(beam.tip(1), w * std::pow(L, 4) / (8 * E * I), 1e-8);
        EXPECT_NEAR(beam.tip(1), 0.893793, 1e-6);
        EXPECT_NEAR(beam.tip(2), w * std::pow(L, 3) / (6 * E * I), 1e-10);
        // The fixed end carries w L up and w L^2 / 2.
        const Vector &R = element->getResistingForce();
        EXPECT_NEAR(R(1), -w * L, 1e-9);
        EXPECT_NEAR(R(2), -w * L * L / 2, 1e-7);
    }
}

// A point load P at a = L/3: the section moments P (a - x) are exact at
// the sections, so the tip deflection is the rule's sum of M (L - x) / EI
// over the five Lobatto points (0, 0.1726731650, 0.5, ...), done by hand.
TEST(ForceBeamColumn2d, ElasticCantileverUnderPointLoad) {
    PlaneCantilever beam(1);
    ConstantSection section = elasticSection();
    LobattoBeamIntegration lobatto;
    ForceBeamColumn2d *element = forceBeam(1, 1, 2, 5, section, lobatto);
    beam.add(element);
    Beam2dPointLoad load(1, 1.0, 1.0 / 3, tags({1}));
    element->zeroLoad();
    element->addLoad(&load, 1.0);
    ASSERT_TRUE(beam.solve(Vector(3)));
    double a = L / 3;
    double xi[5] = {0.0, 0.172673165, 0.5, 0.827326835, 1.0};
    double wt[5] = {0.05, 0.2722222222, 0.35555555555, 0.2722222222, 0.05};
    double sum = 0.0;
    for (int i = 0; i < 5; i++) {
        double x = xi[i] * L;
        sum += wt[i] * L * (x <= a ? a - x : 0.0) * (L - x);
    }
    EXPECT_NEAR(beam.tip(1), sum / (E * I), 1e-9);
}

namespace {

// The rectangle of the plastic tests: b = 6, h = 12, sy = 50, 20 fibers:
// Mp = sy b h^2 / 4 = 10800 exactly, first yield at sy b h^2 / 6 (1 + 1/n).
const double b = 6.0, h = 12.0, sy = 50.0;
const int numFibers = 20;
const double Mp = sy * b * h * h / 4.0;
const double Myield = sy * b * h * h / 6.0 * (1.0 + 1.0 / numFibers);
// The fibers' own moment of inertia, b h^3 / 12 (1 - 1/n^2).
const double Ifibers = b * h * h * h / 12.0 * (1.0 - 1.0 / (numFibers * numFibers));

FiberRectangle rectangle() {
    return FiberRectangle(1, b, h, numFibers, E, sy);
}

// Pushes the tip on in equal steps, committing each, until the tip load
// reaches the target (or maxSteps pass), and gives the tip loads. The
// pushes stop short of the last fiber's yield: a section whose every fiber
// has yielded has no flexibility to offer, and the default inversion of its
// zero tangent answers a zero one.
std::vector<double> pushover(PlaneCantilever &beam, double step, double target,
                             int maxSteps = 400) {
    std::vector<double> loads;
    for (int k = 1; k <= maxSteps; k++) {
        bool ok = beam.pushTip(beam.tip(1) + step);
        EXPECT_TRUE(ok) << "step " << k;
        if (!ok)
            break;
        loads.push_back(beam.tipLoad());
        beam.commit();
        if (loads.back() >= target)
            break;
    }
    return loads;
}

} // namespace

// The first-yield and plastic moments of the rectangle: 7200 and 10800 in
// the continuum, in the form the fibers give them. The tip load stays
// elastic below P = Myield / L, then rises to Mp / L = 90 and no further.
TEST(ForceBeamColumn2d, FiberRectangleYieldsAtTheBaseAndSaturatesAtMp) {
    EXPECT_NEAR(sy * b * h * h / 6.0, 7200.0, 1e-9);
    EXPECT_NEAR(Mp, 10800.0, 1e-9);
    PlaneCantilever beam(1);
    FiberRectangle section = rectangle();
    LobattoBeamIntegration lobatto;
    beam.add(forceBeam(1, 1, 2, 5, section, lobatto));

    double elasticTip = L * L * L / (3 * E * Ifibers); // per unit load
    double yieldTip = Myield / L * elasticTip;
    // Just below first yield the response is the elastic one.
    for (int k = 1; k <= 10; k++) {
        ASSERT_TRUE(beam.pushTip(0.099 * k * yieldTip));
        beam.commit();
    }
    EXPECT_NEAR(beam.tipLoad(), 0.99 * Myield / L, 1e-7);
    EXPECT_GT(0.99 * Myield, 7200.0);

    std::vector<double> loads = pushover(beam, 0.02 * yieldTip, 0.995 * Mp / L);
    ASSERT_FALSE(loads.empty());
    for (size_t k = 1; k < loads.size(); k++) {
        EXPECT_LE(loads[k], Mp / L + 1e-9);
        EXPECT_GE(loads[k], loads[k - 1] - 1e-9);
    }
    EXPECT_GE(loads.back(), 0.995 * Mp / L);
    // Past first yield the load rises ever more slowly.
    EXPECT_GT(beam.tip(1), 2.0 * yieldTip);
    EXPECT_NEAR(Mp / L, 90.0, 1e-12);
}

// Elastic hinges of the interior's stiffness: the Radau rules reproduce
// the exact flexibility, so the tip deflects P L^3 / 3EI; the midpoint rule
// integrates each hinge at its middle, which the hand sum below repeats
// (one section at lp/2 and at L - lp/2, weight lp, the interior exact).
TEST(ForceBeamColumn2d, ElasticHingeRulesAgainstTheirClosedForms) {
    const double lp = 12.0;
    double r = lp / L;
    double f11 = (lp * std::pow(r / 2 - 1, 2) + lp * std::pow(r / 2, 2) +
                  L / 3 * (std::pow(1 - r, 3) - std::pow(r, 3))) /
                 (E * I);
    double midpointTip = L * L * f11;

    HingeRadauBeamIntegration2d radau(E, A, I, lp, lp);
    HingeRadauTwoBeamIntegration2d radauTwo(E, A, I, lp, lp);
    HingeMidpointBeamIntegration2d midpoint(E, A, I, lp, lp);
    UserDefinedHingeIntegration2d user(1, vec({r / 2}), vec({r}), 1, vec({1 - r / 2}), vec({r}), E,
                                       A, I);
    struct Case {
        const char *name;
        BeamIntegration *rule;
        int numSections;
        double tip;
    } cases[] = {{"Radau", &radau, 2, tipDeflection},
                 {"RadauTwo", &radauTwo, 4, tipDeflection},
                 {"Midpoint", &midpoint, 2, midpointTip},
                 {"UserHinge", &user, 2, midpointTip}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PlaneCantilever beam(1);
        ConstantSection section = elasticSection();
        beam.add(forceBeam(1, 1, 2, c.numSections, section, *c.rule));
        OneIteration once = tipLoadOnce(beam);
        EXPECT_NEAR(once.tip, c.tip, 1e-12);
        EXPECT_NEAR(once.unbalance, 0.0, 1e-9);
    }
    // The midpoint rule's error is of order (lp/L)^3: 0.198621 to 4 digits.
    EXPECT_NEAR(midpointTip, 0.198621, 1e-4);
}

// Plastic hinges on an elastic interior: the base section yields when its
// moment P (L - x) reaches Mp, at x = lp/2 for the midpoint rule and at the
// very end for both Radau rules.
TEST(ForceBeamColumn2d, PlasticHingeRulesCollapseAtTheirHandLoads) {
    const double lp = 12.0;
    const double Ar = b * h, Ir = b * h * h * h / 12.0;
    HingeRadauBeamIntegration2d radau(E, Ar, Ir, lp, lp);
    HingeRadauTwoBeamIntegration2d radauTwo(E, Ar, Ir, lp, lp);
    HingeMidpointBeamIntegration2d midpoint(E, Ar, Ir, lp, lp);
    struct Case {
        const char *name;
        BeamIntegration *rule;
        int numSections;
        double collapse;
    } cases[] = {{"Radau", &radau, 2, Mp / L},
                 {"RadauTwo", &radauTwo, 4, Mp / L},
                 {"Midpoint", &midpoint, 2, Mp / (L - lp / 2)}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PlaneCantilever beam(1);
        FiberRectangle section = rectangle();
        beam.add(forceBeam(1, 1, 2, c.numSections, section, *c.rule));
        double elasticTip = L * L * L / (3 * E * Ir);
        std::vector<double> loads =
            pushover(beam, 0.02 * c.collapse * elasticTip, 0.99 * c.collapse);
        ASSERT_FALSE(loads.empty());
        for (double P : loads)
            EXPECT_LE(P, c.collapse + 1e-9);
        EXPECT_GE(loads.back(), 0.99 * c.collapse);
    }
}
