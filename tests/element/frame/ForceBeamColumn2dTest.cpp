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
#include "element/frame/ForceBeamColumn2d.h"
#include "element/geometry/HingeMidpointBeamIntegration2d.h"
#include "element/geometry/HingeRadauBeamIntegration2d.h"
#include "element/geometry/HingeRadauTwoBeamIntegration2d.h"
#include "element/geometry/LobattoBeamIntegration.h"
#include "element/geometry/UserDefinedBeamIntegration.h"
#include "element/geometry/UserDefinedHingeIntegration2d.h"
#include "output/ResponseHandle.h"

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
    return new ForceBeamColumn2d(tag, nodeI, nodeJ, numSections, sections.data(), rule, linear,
                                 rho, maxIters, tol);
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

// Points 1/6, 1/2, 5/6 with weights 1/3 (the midpoint rule on thirds) give
// 35/108 for the integral 1/3 of (x - 1)^2: 35/36 of the exact deflection.
TEST(ForceBeamColumn2d, ElasticCantileverWithUserDefinedPoints) {
    PlaneCantilever beam(1);
    ConstantSection section = elasticSection();
    UserDefinedBeamIntegration user(3, vec({1.0 / 6, 0.5, 5.0 / 6}), vec({1.0 / 3, 1.0 / 3, 1.0 / 3}));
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
