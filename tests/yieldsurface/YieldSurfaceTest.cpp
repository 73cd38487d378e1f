// The two-dimensional yield surfaces: the force transformation, drift and
// location, return to the surface, commit, and each concrete surface
// against its own closed form.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "YieldSurfaceTestSupport.h"
#include "core/Matrix.h"
#include "core/RecordingStream.h"
#include "yieldsurface/Attalla2D.h"
#include "yieldsurface/ElTawil2D.h"
#include "yieldsurface/ElTawil2DUnSym.h"
#include "yieldsurface/Hajjar2D.h"
#include "yieldsurface/NullEvolution.h"
#include "yieldsurface/NullYS2D.h"
#include "yieldsurface/Orbison2D.h"

namespace {

int count(const std::string &text, const std::string &part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        n++;
    return n;
}

// The x of the Orbison curve at height y: x^2 (1 + 3.67 y^2) = 1 - 1.15 y^2 + 0.15 y^6.
double orbisonX(double y) {
    return std::sqrt((1.0 - 1.15 * y * y + 0.15 * std::pow(y, 6)) / (1.0 + 3.67 * y * y));
}

struct OrbisonFixture : ::testing::Test {
    NullEvolution still{1, 1.0, 1.0};
    Orbison2D prototype{1, 100.0, 200.0, still};
    std::unique_ptr<YieldSurface_BC> ys = plainCopy(prototype);
    YieldSurface_BC2D &surface = static_cast<YieldSurface_BC2D &>(*ys);
};

TEST_F(OrbisonFixture, DriftIsTheRadialDistanceOutsideTheInnerDiamond) {
    EXPECT_DOUBLE_EQ(surface.getSurfaceDrift(0.0, 0.0), -1.0);
    EXPECT_NEAR(surface.getSurfaceDrift(1.0, 0.0), 0.0, 1e-15);
    EXPECT_NEAR(surface.getSurfaceDrift(0.0, 1.0), 0.0, 1e-15);
    // Well inside: the polynomial; beyond the diamond: the distance to (1, 0).
    struct Case {
        double x, y, drift;
    } cases[] = {{0.0, 0.0, -1.0},  {0.5, 0.0, -0.75},    {2.0, 0.0, 1.0},
                 {1.05, 0.0, 0.05}, {0.995, 0.0, -0.005}, {0.0, 3.0, 2.0}};
    for (const Case &c : cases)
        EXPECT_NEAR(surface.getDrift(c.x, c.y), c.drift, 2e-7) << c.x << ", " << c.y;
    // Along the diagonal the distance is to the curve's own point there.
    double r = 1.5;
    double s = std::sqrt(0.5);
    double onCurve = 0.0;
    // x = y = t on the curve: 2.15 t^2 - 0.15 t^6 + 3.67 t^4 = 1, by bisection.
    double lo = 0.0, hi = 1.0;
    for (int i = 0; i < 200; i++) {
        double t = 0.5 * (lo + hi);
        double f = 2.15 * t * t - 0.15 * std::pow(t, 6) + 3.67 * std::pow(t, 4) - 1.0;
        (f > 0.0 ? hi : lo) = t;
    }
    onCurve = std::sqrt(2.0) * lo;
    EXPECT_NEAR(surface.getDrift(r * s, r * s), r - onCurve, 1e-6);
}

TEST_F(OrbisonFixture, LocationBandIsMinusOneTenthMicroToTenMicro) {
    struct Case {
        double drift;
        int location;
    } cases[] = {{-1e-7, -1}, {-0.5e-7, 0}, {0.0, 0}, {1e-5, 0}, {1.00001e-5, 1}, {-0.3, -1}};
    for (const Case &c : cases)
        EXPECT_EQ(surface.driftLocation(c.drift), c.location) << c.drift;
}

TEST_F(OrbisonFixture, ReturnAlongMomentKeepsTheAxialForce) {
    // (2, 0.5) in surface axes returns to the curve at y = 0.5: x = 0.61057.
    Vector force = vec({200.0, 100.0});
    surface.returnToSurface(force, YieldSurface_BC::returnAlongX, 0);
    EXPECT_NEAR(force(0) / 100.0, orbisonX(0.5), 1e-6);
    EXPECT_NEAR(force(0) / 100.0, 0.61057, 1e-5);
    EXPECT_DOUBLE_EQ(force(1), 100.0);
    EXPECT_EQ(surface.trialForceLocation(force), 0);
}

TEST_F(OrbisonFixture, RadialReturnScalesTowardsTheCentre) {
    Vector force = vec({200.0, 0.0});
    double u = surface.returnToSurface(force, YieldSurface_BC::returnRadial, 0);
    EXPECT_NEAR(u, 0.5, 1e-7);
    EXPECT_NEAR(force(0), 100.0, 1e-5);
    EXPECT_EQ(force(1), 0.0);

    // A force on the surface is left bit for bit.
    Vector on = vec({100.0 * orbisonX(0.5), 100.0});
    Vector before = on;
    EXPECT_EQ(surface.returnToSurface(on, YieldSurface_BC::returnRadial, 0), 0.0);
    EXPECT_EQ(on(0), before(0));
    EXPECT_EQ(on(1), before(1));
}

TEST_F(OrbisonFixture, GradientOnTheSurfaceAndZeroOffIt) {
    double gx = 0.0, gy = 0.0;
    surface.getGradient(gx, gy, 1.0, 0.0);
    EXPECT_DOUBLE_EQ(gx, 2.0 / 100.0);
    EXPECT_DOUBLE_EQ(gy, 0.0);

    ConsoleRecorder console;
    Matrix G(2, 1);
    G(0, 0) = G(1, 0) = 7.0;
    surface.trialGradient(G, vec({50.0, 0.0}));
    EXPECT_EQ(G(0, 0), 0.0);
    EXPECT_EQ(G(1, 0), 0.0);
    EXPECT_NE(console.text().find("Force point not on the yield surface"), std::string::npos);
}

TEST_F(OrbisonFixture, InterpolationEndsAndRefusals) {
    EXPECT_EQ(surface.interpolate(0.0, 0.0, 0.5, 0.0), 1.0);
    ConsoleRecorder console;
    EXPECT_EQ(surface.interpolate(2.0, 0.0, 3.0, 0.0), 0.0);
    EXPECT_NE(console.text().find("point 1 is outside"), std::string::npos);
    EXPECT_NEAR(surface.interpolate(0.0, 0.0, 2.0, 0.0), 0.5, 1e-7);
}

TEST_F(OrbisonFixture, CommitOutsideIsReportedAndStillCommitted) {
    ConsoleRecorder console;
    EXPECT_EQ(ys->commitState(vec({150.0, 0.0})), -1);
    EXPECT_NE(console.text().find("Can't commit with force outside the surface"),
              std::string::npos);
    EXPECT_EQ(ys->committedForceLocation(), 1);
    Matrix G(2, 1);
    ys->committedGradient(G);
    EXPECT_EQ(G(0, 0), 0.0);
    EXPECT_EQ(G(1, 0), 0.0);

    // On the surface: committed gradient of the curve there.
    EXPECT_EQ(ys->commitState(vec({100.0, 0.0})), 0);
    EXPECT_EQ(ys->committedForceLocation(), 0);
    ys->committedGradient(G);
    EXPECT_NEAR(G(0, 0), 0.02, 1e-9);
}

TEST_F(OrbisonFixture, ModifyRefusesForcesOffTheSurface) {
    ConsoleRecorder console;
    Matrix G(2, 1);
    EXPECT_EQ(ys->modifySurface(0.1, vec({50.0, 0.0}), G, 0), 0);
    EXPECT_NE(console.text().find("Can't modify surface with Force Location = -1"),
              std::string::npos);
}

TEST(YieldSurfaceTransformation, BeamEndAxesAndTheirInverse) {
    NullEvolution still(1, 1.0, 1.0);
    Orbison2D prototype(1, 100.0, 200.0, still);
    std::unique_ptr<YieldSurface_BC> ys(prototype.getCopy());
    ys->setTransformation(2, 0, -1, 1);

    Vector f = vec({10.0, 20.0, 30.0, 40.0, 50.0, 60.0});
    double x = 0.0, y = 0.0;
    ys->toSurfaceAxes(f, x, y, true, true);
    EXPECT_DOUBLE_EQ(x, -0.3);
    EXPECT_DOUBLE_EQ(y, 0.05);

    ys->toElementForces(f, 0.5, 0.25, true, true);
    Vector expected = vec({50.0, 20.0, -50.0, 40.0, 50.0, 60.0});
    for (int i = 0; i < 6; i++)
        EXPECT_DOUBLE_EQ(f(i), expected(i)) << i;

    ConsoleRecorder console;
    ys->setTransformation(0, 1);
    EXPECT_NE(console.text().find("setTransformation(int xDof)\nTransforation already set"),
              std::string::npos);
    ys->toSurfaceAxes(f, x, y, false, false);
    EXPECT_DOUBLE_EQ(x, -50.0);
}

TEST(YieldSurfaceTransformation, CapsAndClaims) {
    NullEvolution still(1, 1.0, 1.0);
    ElTawil2D prototype(4, 100.0, 0.0, 1000.0, -1000.0, still);
    std::unique_ptr<YieldSurface_BC> ys(prototype.getCopy());
    EXPECT_EQ(ys->getCap(0), 100.0);
    EXPECT_EQ(ys->getCap(1), 1000.0);
    EXPECT_EQ(ys->getCap(2), -1.0);
    ConsoleRecorder console;
    EXPECT_EQ(ys->getCap(3), 1.0);
    EXPECT_NE(console.text().find("dir not valid"), std::string::npos);

    console.clear();
    ys->Print(*consoleStream);
    EXPECT_NE(console.text().find(" type: ElTawil2D\n"), std::string::npos);
    EXPECT_NE(console.text().find("Element Tag = -1\t Location = -1"), std::string::npos);

    // Without a transformation nothing is read, and the owner is told.
    console.clear();
    double x = 5.0, y = 6.0;
    ys->toSurfaceAxes(vec({1.0, 2.0}), x, y, true, true);
    EXPECT_EQ(x, 5.0);
    EXPECT_NE(console.text().find("use setTransformation"), std::string::npos);
}

TEST(Hajjar2D, SquashLoadOfTheFilledTube) {
    // D = b = 0.5, t = 0.02: Ac = 0.46^2 = 0.2116, As = 0.0384;
    // P0 = 0.2116 * 30 + 0.0384 * 350 = 19.788.
    ConsoleRecorder console;
    NullEvolution still(1, 1.0, 1.0);
    Hajjar2D prototype(1, still, 0.5, 0.5, 0.02, 30.0, 350.0);
    EXPECT_NEAR(prototype.getCap(1), 19.788, 1e-12);
    EXPECT_GT(prototype.getCap(0), 0.0);
    // Every construction, the copies too, reports its coefficients.
    std::unique_ptr<YieldSurface_BC> ys = plainCopy(prototype);
    EXPECT_EQ(count(console.text(), " capY = 19.788"), 2);

    // The surface reaches its extents along the axes, about the plastic
    // centroid (the rule's initial translation).
    auto &surface = static_cast<YieldSurface_BC2D &>(*ys);
    const Vector &extent = surface.extentVector();
    EXPECT_NEAR(surface.getSurfaceDrift(extent(0), 0.0), 0.0, 1e-12);
    EXPECT_NEAR(surface.getSurfaceDrift(0.0, extent(2)), 0.0, 1e-12);
    double centroid = prototype.getCentroidY();
    EXPECT_EQ(ys->trialForceLocation(vec({0.0, (centroid + 0.9 * extent(2)) * 19.788})), -1);
    EXPECT_EQ(ys->trialForceLocation(vec({0.0, (centroid + 1.1 * extent(2)) * 19.788})), 1);
}

TEST(Attalla2D, PolynomialAndItsAxialCaps) {
    NullEvolution still(1, 1.0, 1.0);
    Attalla2D prototype(3, 100.0, 500.0, still);
    std::unique_ptr<YieldSurface_BC> ys = plainCopy(prototype);
    auto &surface = static_cast<YieldSurface_BC2D &>(*ys);
    EXPECT_DOUBLE_EQ(surface.getDrift(0.0, 0.0), -1.0);
    // Inside the cap cone, the cap: 0.96 + 0.02 - 1.
    EXPECT_NEAR(surface.getSurfaceDrift(0.0, 0.96), -0.02, 1e-15);
    // |0.1| > 0.96 * 0.0569: the polynomial with the default coefficients.
    double x = 0.1, y = 0.96;
    double polynomial = 0.19 * std::pow(y, 6) + 0.54 * std::pow(x, 6) - 1.4 * std::pow(y, 4) -
                        1.64 * std::pow(x, 4) + 2.21 * y * y + 2.1 * x * x - 1.0;
    EXPECT_NEAR(surface.getSurfaceDrift(x, y), polynomial, 1e-15);
    // The default coefficients make the pure-moment capacity 1.
    EXPECT_NEAR(surface.getSurfaceDrift(1.0, 0.0), 0.0, 1e-12);
}

// yBal = 300, yPos = 1000, yNeg = -400: in reference axes the curve spans
// (yNeg - yBal)/yPos = -0.7 to (yPos - yBal)/yPos = 0.7.
TEST(ElTawil2D, BalancePointAndCapsAtTheAxialCapacities) {
    NullEvolution still(1, 1.0, 1.0);
    ElTawil2D prototype(1, 100.0, 300.0, 1000.0, -400.0, still);
    std::unique_ptr<YieldSurface_BC> ys = plainCopy(prototype);

    EXPECT_NEAR(ys->trialDrift(vec({100.0, 300.0})), 0.0, 1e-7);
    EXPECT_EQ(ys->trialForceLocation(vec({50.0, 300.0})), -1);
    // The squash load and the tension capacity bound the surface (less the
    // cap offset of 0.005 yPos).
    struct Case {
        double P;
        int location;
    } cases[] = {{990.0, -1}, {1010.0, 1}, {1200.0, 1}, {-390.0, -1}, {-410.0, 1}, {-600.0, 1}};
    for (const Case &c : cases)
        EXPECT_EQ(ys->trialForceLocation(vec({0.0, c.P})), c.location) << c.P;
}

TEST(ElTawil2DUnSym, EachBranchThroughItsBalancePoint) {
    NullEvolution still(1, 1.0, 1.0);
    ConsoleRecorder console;
    ElTawil2DUnSym prototype(1, 100.0, 300.0, -80.0, 200.0, 1000.0, -400.0, still);
    EXPECT_EQ(console.text().find("yBalance < 0"), std::string::npos);
    std::unique_ptr<YieldSurface_BC> ys = plainCopy(prototype);

    EXPECT_NEAR(ys->trialDrift(vec({100.0, 300.0})), 0.0, 1e-7);
    EXPECT_NEAR(ys->trialDrift(vec({-80.0, 200.0})), 0.0, 1e-7);
    // The branch is chosen by the sign of the moment.
    EXPECT_EQ(ys->trialForceLocation(vec({90.0, 300.0})), -1);
    EXPECT_EQ(ys->trialForceLocation(vec({-90.0, 200.0})), 1);
    EXPECT_EQ(ys->trialForceLocation(vec({0.0, 980.0})), -1);
    EXPECT_EQ(ys->trialForceLocation(vec({0.0, 1020.0})), 1);
    EXPECT_EQ(ys->trialForceLocation(vec({0.0, -420.0})), 1);

    console.clear();
    ElTawil2DUnSym negative(2, 100.0, -10.0, -80.0, 200.0, 1000.0, -400.0, still);
    EXPECT_NE(console.text().find("WARNING - ElTawil2DUnSym() - yBalance < 0\n"),
              std::string::npos);
}

TEST(NullYS2D, NeverReachedAndCheapFarAway) {
    NullYS2D prototype(1);
    std::unique_ptr<YieldSurface_BC> ys = plainCopy(prototype);
    Vector force = vec({1.0e6, -3.0e5});
    EXPECT_EQ(ys->trialForceLocation(force), -1);
    ys->returnToSurface(force, YieldSurface_BC::returnRadial, 0);
    EXPECT_EQ(force(0), 1.0e6);
    EXPECT_EQ(force(1), -3.0e5);

    // Far from the origin of its reference space the drift search ends where
    // no surface can lie, and its complaint comes once per step.
    auto &surface = static_cast<YieldSurface_BC2D &>(*ys);
    ConsoleRecorder console;
    for (int i = 0; i < 20; i++)
        EXPECT_EQ(surface.getDrift(1.0e6, -3.0e5), -1.0);
    EXPECT_EQ(count(console.text(), "not converging"), 1);
    ys->commitState(vec({0.0, 0.0}));
    console.clear();
    surface.getDrift(1.0e6, -3.0e5);
    EXPECT_EQ(count(console.text(), "not converging"), 1);
}

} // namespace
