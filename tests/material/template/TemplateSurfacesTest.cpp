/*
 * Checks the closed-form derivatives of the template yield and potential surfaces against central
 * differences, and their values against states worked by hand. Each yield surface is paired with a
 * state whose hardening variables sit in the order that surface reads them, and the same pairs
 * feed both derivative tests. Perturbed copies of a state go through the function under test, and
 * the slope is compared with the symmetric part of the analytic tensor. Stress is tension positive
 * while the mean pressure p is compression positive, so most states have negative diagonals.
 * Tensor indices and variable numbers start at 1, raw data() indices at 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "material/template/CamClayPotentialSurface.h"
#include "material/template/CamClayYieldSurface.h"
#include "material/template/DruckerPragerPotentialSurface.h"
#include "material/template/DruckerPragerYieldSurface.h"
#include "material/template/MDPotentialSurface.h"
#include "material/template/ManzariDafaliasYieldSurface.h"
#include "material/template/RoundedMohrCoulombPotentialSurface.h"
#include "material/template/RoundedMohrCoulombYieldSurface.h"
#include "material/template/TemplateTestSupport.h"
#include "material/template/VonMisesPotentialSurface.h"
#include "material/template/VonMisesYieldSurface.h"
#include "material/template/WillamWarnke.h"

using namespace template_test;

namespace {

const double pi = 3.14159265358979323846;

// A general compressive stress, away from the ends of the Lode angle.
stresstensor generalStress() {
    // The diagonal sums to -275, so p = 91.67. The three shears are nonzero and differ, so a
    // swapped or dropped off-diagonal term in a gradient shows up.
    return stressOf({-120, 15, -8, 15, -60, 11, -8, 11, -95});
}

// A deviatoric back stress and the direction of s - p alpha for the
// Manzari-Dafalias cone.
stresstensor backStressRatio() {
    // The diagonal sums to zero (0.05 - 0.02 - 0.03), as a deviatoric tensor requires. Entries are
    // ratios to p, not stresses: p = 91.67 turns 0.05 into about 4.6.
    return stressOf({0.05, 0.01, 0, 0.01, -0.02, 0.015, 0, 0.015, -0.03});
}

// Returns (s - p alpha) divided by its Euclidean norm over all nine entries, so each shear counts
// twice. The caller must pass a stress whose deviator differs from p alpha, since the norm is the
// divisor.
stresstensor directionOf(const stresstensor &sigma, const stresstensor &alpha) {
    const double p = sigma.p_mean();
    stresstensor r = sigma.deviator();
    double norm = 0.0;
    for (int k = 0; k < 9; k++) {
        r.data()[k] -= p * alpha.data()[k];
        norm += r.data()[k] * r.data()[k];
    }
    norm = std::sqrt(norm);
    for (int k = 0; k < 9; k++)
        r.data()[k] /= norm;
    return r;
}

// One surface with a state that fits it. The name only labels failure messages, because the tests
// loop over all the cases in one body.
struct SurfaceCase {
    std::string name;
    std::shared_ptr<TemplateYieldSurface> surface;
    EPState state;
};

// Builds the cases afresh on each call, all at the same stress. The list positions matter: a
// surface finds its scalars and tensors by number, so reordering them changes the material being
// tested.
std::vector<SurfaceCase> surfaceCases() {
    const stresstensor sigma = generalStress();
    const stresstensor alpha = backStressRatio();
    std::vector<SurfaceCase> cases;
    // Scalar 1 is the pressure coefficient alpha, scalar 2 the strength k.
    cases.push_back({"Drucker-Prager", std::make_shared<DruckerPragerYieldSurface>(),
                     stateOf(1e4, 0.3, sigma, {0.2, 10.0})});
    // Scalar 1 is k and tensor 1 the back stress, whose diagonal 4 - 3 - 1 sums to zero.
    cases.push_back({"von Mises", std::make_shared<VonMisesYieldSurface>(),
                     stateOf(1e4, 0.3, sigma, {5.0}, {stressOf({4, 1, 0, 1, -3, 2, 0, 2, -1})})});
    // Scalar 1 is the friction angle in degrees, scalar 2 the cohesion c0.
    cases.push_back({"rounded Mohr-Coulomb", std::make_shared<RoundedMohrCoulombYieldSurface>(),
                     stateOf(1e4, 0.3, sigma, {30.0, 5.0})});
    // Scalar 1 is the cone size m; tensor 1 is the back stress ratio and tensor 2 the unit
    // direction n, computed here so that it agrees with the stress and alpha.
    cases.push_back({"Manzari-Dafalias", std::make_shared<ManzariDafaliasYieldSurface>(),
                     stateOf(1e4, 0.3, sigma, {0.05}, {alpha, directionOf(sigma, alpha)})});
    // The slope M is a constant of the surface object, while p0 = 200 is a state variable. With p
    // = 91.67 the state is off p0/2, so the pressure part of the gradient does not vanish.
    cases.push_back({"Cam Clay", std::make_shared<CamClayYieldSurface>(1.2),
                     stateOf(1e4, 0.3, sigma, {200.0})});
    return cases;
}

// d f / d (scalar variable i), by central differences.
double scalarDerivative(const TemplateYieldSurface &ys, const EPState &state, int i, double h) {
    // The state is const and serves further variables afterwards, so each side of the difference
    // gets its own copy.
    EPState up(state), down(state);
    up.setScalarVar(i, state.getScalarVar(i) + h);
    down.setScalarVar(i, state.getScalarVar(i) - h);
    return (ys.f(&up) - ys.f(&down)) / (2.0 * h);
}

// d f / d (tensorial variable i)_mn for a symmetric perturbation.
double tensorDerivative(const TemplateYieldSurface &ys, const EPState &state, int i, int m, int n,
                        double h) {
    auto shifted = [&](double sign) {
        EPState s(state);
        stresstensor t(0.0);
        const stresstensor old = state.getTensorVar(i);
        for (int k = 0; k < 9; k++)
            t.data()[k] = old.data()[k];
        // Off the diagonal both mirrored entries move by half of h, which changes f by h (G_mn +
        // G_nm) / 2. Dividing the two-sided difference by 2h therefore yields the symmetric part
        // of the gradient G. With h = 1e-6, entries (1,2) and (2,1) each move by 5e-7.
        const double step = (m == n ? h : 0.5 * h) * sign;
        t.entry(m, n) += step;
        // On the diagonal the two entries are the same one, and a second addition would double the
        // step.
        if (m != n)
            t.entry(n, m) += step;
        s.setTensorVar(i, t);
        return ys.f(&s);
    };
    return (shifted(1.0) - shifted(-1.0)) / (2.0 * h);
}

} // namespace

TEST(TemplateYieldSurface, GradientsMatchFiniteDifferencesOfF) {
    for (const SurfaceCase &c : surfaceCases()) {
        const TemplateYieldSurface &ys = *c.surface;
        const stresstensor grad = ys.dFods(&c.state);
        // The largest gradient entry sets the tolerance, because the surfaces differ in units:
        // some f are stresses, others squares of stresses.
        double scale = 0.0;
        for (int k = 0; k < 9; k++)
            scale = std::fmax(scale, std::fabs(grad.data()[k]));
        // Adapts f, which takes a pointer, to the reference form that stressDerivative calls.
        auto f = [&](const EPState &s) { return ys.f(&s); };
        for (int m = 1; m <= 3; m++)
            for (int n = 1; n <= 3; n++)
                EXPECT_NEAR(symmetricPart(grad, m, n), stressDerivative(f, c.state, m, n, 1e-4),
                            1e-6 * scale)
                    << c.name << " " << m << n;
    }
}

TEST(TemplateYieldSurface, HardeningDerivativesMatchFiniteDifferences) {
    for (const SurfaceCase &c : surfaceCases()) {
        const TemplateYieldSurface &ys = *c.surface;
        // Entry i - 1 holds the derivative for scalar variable i. Calls go through the base
        // reference and still reach the concrete surface. The table has four entries, so a case
        // may carry at most four scalars.
        double (TemplateYieldSurface::*scalar[4])(const EPState *)
            const = {&TemplateYieldSurface::dFodScalar1, &TemplateYieldSurface::dFodScalar2,
                     &TemplateYieldSurface::dFodScalar3, &TemplateYieldSurface::dFodScalar4};
        for (int i = 1; i <= c.state.getNScalarVar(); i++) {
            const double exact = (ys.*scalar[i - 1])(&c.state);
            // The step grows with the variable but has a floor: p0 = 200 gives h = 2e-3, while m =
            // 0.05 gives 1e-5. Without the floor a variable at zero would get a zero step and a
            // division by zero.
            const double h = 1e-5 * std::fmax(1.0, std::fabs(c.state.getScalarVar(i)));
            EXPECT_NEAR(exact, scalarDerivative(ys, c.state, i, h), 1e-6 * (1.0 + std::fabs(exact)))
                << c.name << " scalar " << i;
        }
        // The back stress is the only tensorial variable any surface
        // differentiates; the Manzari-Dafalias direction n is held by the
        // model's law, not by f.
        if (c.state.getNTensorVar() >= 1) {
            const stresstensor exact = ys.dFodTensor1(&c.state);
            for (int m = 1; m <= 3; m++)
                for (int n = 1; n <= 3; n++)
                    EXPECT_NEAR(symmetricPart(exact, m, n),
                                tensorDerivative(ys, c.state, 1, m, n, 1e-6), 1e-5)
                        << c.name << " tensor " << m << n;
        }
    }
}

TEST(TemplateYieldSurface, ValuesAtKnownStates) {
    // Drucker-Prager alpha = 0, k = 10 on the hydrostatic axis: f = -10 and
    // only the (zero) axial part of the gradient.
    {
        // The deviator is zero here, so the usual s / (2 sqrt(J2D)) would be 0/0. The surface has
        // to return exact zeros instead, not NaN.
        EPState s = stateOf(1e4, 0.3, stressOf({-100, 0, 0, 0, -100, 0, 0, 0, -100}), {0.0, 10.0});
        DruckerPragerYieldSurface dp;
        EXPECT_NEAR(dp.f(&s), -10.0, 1e-9);
        for (int k = 0; k < 9; k++)
            EXPECT_EQ(dp.dFods(&s).data()[k], 0.0);
    }
    // Drucker-Prager alpha = 0.1, k = 0 at diag(10, 0, 0): I1 = 10,
    // J2D = 100/3.
    {
        EPState s = stateOf(1e4, 0.3, stressOf({10, 0, 0, 0, 0, 0, 0, 0, 0}), {0.1, 0.0});
        // f = alpha I1 + sqrt(J2D) - k. With s = diag(20, -10, -10)/3, J2D = (400 + 100 + 100) /
        // 18 = 100/3.
        EXPECT_NEAR(DruckerPragerYieldSurface().f(&s), 1.0 + std::sqrt(100.0 / 3.0), 1e-9);
    }
    // Von Mises k = 5 at diag(10, 0, 0): d = diag(20, -10, -10)/3,
    // f = 1.5 * 600/9 - 25 = 75, df/dk = -10.
    {
        // The state has no tensorial variable, so this also covers the surface without a back
        // stress: d is then the plain deviator.
        EPState s = stateOf(1e4, 0.3, stressOf({10, 0, 0, 0, 0, 0, 0, 0, 0}), {5.0});
        VonMisesYieldSurface vm;
        EXPECT_NEAR(vm.f(&s), 75.0, 1e-6);
        EXPECT_DOUBLE_EQ(vm.dFodScalar1(&s), -10.0);
    }
    // Rounded Mohr-Coulomb with phi = 0: a = 0, e = 1, g = 1, so f = q - 2 c0.
    {
        // With a = 0 the pressure drops out and with g = 1 the Lode angle does too, so q and c0 =
        // 7 alone fix the expected value.
        EPState s = stateOf(1e4, 0.3, generalStress(), {0.0, 7.0});
        EXPECT_NEAR(RoundedMohrCoulombYieldSurface().f(&s), generalStress().q_deviatoric() - 14.0,
                    1e-9);
    }
    // Manzari-Dafalias at an isotropic p = 100 with alpha = 0, m = 0.01:
    // f = -0.8165 m p (to the rounding of the library's deviator, whose
    // third is 0.333333333).
    {
        EPState s = stateOf(1e4, 0.3, stressOf({-100, 0, 0, 0, -100, 0, 0, 0, -100}), {0.01},
                            {stresstensor(0.0), stresstensor(0.0)});
        // The tolerance pins the four-digit factor: an exact sqrt(2/3) would give -0.8164966,
        // about 3.4e-6 away. The rounded third leaves about 1e-7 in each diagonal entry of the
        // deviator, which 1e-6 does cover.
        EXPECT_NEAR(ManzariDafaliasYieldSurface().f(&s), -0.8165, 1e-6);
    }
}

// The top of the Cam Clay ellipse: f = 0 at (p0/2, M p0/2), where the
// pressure term of the gradient vanishes and the flow is purely
// deviatoric (2 q dq/dsigma = 3 s).
TEST(TemplateYieldSurface, CamClayEllipsePeaksAtHalfThePreconsolidationPressure) {
    // This gives p = 100 and q = 120, hence an axial stress of -180 and laterals of -60: their
    // mean is -100 and their difference 120.
    const double M = 1.2, p0 = 200.0;
    const double p = p0 / 2, q = M * p0 / 2;
    // Triaxial compression: sigma_axial = -(p + 2q/3), lateral -(p - q/3).
    EPState s = stateOf(
        1e4, 0.3, stressOf({-(p + 2 * q / 3), 0, 0, 0, -(p - q / 3), 0, 0, 0, -(p - q / 3)}), {p0});
    CamClayYieldSurface cc(M);
    // f is in stress squared, so the tolerance scales with q * q.
    EXPECT_NEAR(cc.f(&s), 0.0, 1e-9 * q * q);
    // Since q^2 = 1.5 s:s, its derivative is 3 s: the axial deviator of -80 gives -240 and the
    // lateral 40 gives 120.
    const stresstensor grad = cc.dFods(&s);
    const stresstensor dev = s.getStress().deviator();
    for (int k = 0; k < 9; k++)
        EXPECT_NEAR(grad.data()[k], 3.0 * dev.data()[k], 1e-9);
    // Still finite where the ellipse is usually entered, on the axis.
    EPState axis = stateOf(1e4, 0.3, stressOf({-150, 0, 0, 0, -150, 0, 0, 0, -150}), {p0});
    // At q = 0 the derivative of q alone is 0/0, so only finiteness is asked of the gradient here.
    for (int k = 0; k < 9; k++)
        EXPECT_TRUE(std::isfinite(cc.dFods(&axis).data()[k]));
}

// The extension meridian lies inside the compression meridian, by the
// eccentricity (3 - sin phi) / (3 + sin phi), between 0.5 and 1.
TEST(TemplateYieldSurface, RoundedMohrCoulombMeridiansFollowMohrCoulomb) {
    RoundedMohrCoulombYieldSurface rmc;
    for (double phi : {0.0, 10.0, 30.0, 45.0, 60.0}) {
        const double c0 = 5.0, p = 100.0;
        // q at yield along compression (theta = pi/3) and extension
        // (theta = 0) at mean pressure p, by bisection on f.
        auto yieldQ = [&](bool compression) {
            // The bracket needs f below zero at lo and above zero at hi. The largest root, at phi
            // = 60, is about 250, far below 1e4, and 200 halvings go past double precision.
            double lo = 0.0, hi = 1e4;
            for (int it = 0; it < 200; it++) {
                const double q = 0.5 * (lo + hi);
                // The increments a + 2b sum to zero, so the mean pressure stays at p while q
                // varies. For q = 30 in compression, a = -20 and b = 10; extension flips both
                // signs.
                const double a = compression ? -2 * q / 3 : 2 * q / 3;
                const double b = compression ? q / 3 : -q / 3;
                EPState s = stateOf(1e4, 0.3, stressOf({-p + a, 0, 0, 0, -p + b, 0, 0, 0, -p + b}),
                                    {phi, c0});
                (rmc.f(&s) > 0 ? hi : lo) = q;
            }
            return 0.5 * (lo + hi);
        };
        const double sphi = std::sin(phi * pi / 180.0), cphi = std::cos(phi * pi / 180.0);
        const double qc = yieldQ(true), qe = yieldQ(false);
        // The compression meridian of Mohr-Coulomb, compression positive.
        EXPECT_NEAR(qc, (6 * sphi * p + 6 * c0 * cphi) / (3 - sphi), 1e-6 * qc) << phi;
        // For phi = 30 the ratio is 2.5 / 3.5 = 0.714, and for phi = 0 it is 1, where both
        // meridians coincide. The upper bound below needs its small slack for that case.
        const double e = qe / qc;
        EXPECT_NEAR(e, (3 - sphi) / (3 + sphi), 1e-6) << phi;
        // The Willam-Warnke curve is convex only for an eccentricity from 0.5 to 1. The steepest
        // angle tried, 60 degrees, gives 0.552.
        EXPECT_GE(e, 0.5);
        EXPECT_LE(e, 1.0 + 1e-12);
    }
}

TEST(WillamWarnke, EndValuesAndDerivatives) {
    // g multiplies q in the yield function, so 1/e at theta = 0 lowers the extension strength to e
    // times the compression strength, where g = 1.
    EXPECT_NEAR(WillamWarnke_g(0.0, 0.7), 1.0 / 0.7, 1e-12);
    EXPECT_NEAR(WillamWarnke_g(pi / 3, 0.7), 1.0, 1e-12);
    // The angles and eccentricities below keep clear of the range ends, so a step of h stays
    // inside 0 to pi/3 and 0.5 to 1.
    const double h = 1e-5;
    for (double e : {0.55, 0.7, 0.9})
        for (double theta : {0.2, 0.6, 0.9}) {
            const double g1 =
                (WillamWarnke_g(theta + h, e) - WillamWarnke_g(theta - h, e)) / (2 * h);
            // Differences the analytic first derivative instead of g twice, which would divide
            // rounding errors by h squared. The result relies on WillamWarnke_dg, which is itself
            // checked against g below.
            const double g2 =
                (WillamWarnke_dg(theta + h, e) - WillamWarnke_dg(theta - h, e)) / (2 * h);
            const double ge =
                (WillamWarnke_g(theta, e + h) - WillamWarnke_g(theta, e - h)) / (2 * h);
            EXPECT_NEAR(WillamWarnke_dg(theta, e), g1, 1e-8) << e << " " << theta;
            EXPECT_NEAR(WillamWarnke_d2g(theta, e), g2, 1e-7) << e << " " << theta;
            EXPECT_NEAR(WillamWarnke_dgde(theta, e), ge, 1e-8) << e << " " << theta;
        }
}

TEST(TemplatePotentialSurface, SecondDerivativesMatchFiniteDifferencesOfTheFirst) {
    const stresstensor sigma = generalStress();
    struct Case {
        std::string name;
        std::shared_ptr<TemplatePotentialSurface> surface;
        EPState state;
    };
    // The potentials need fewer variables than the yield surfaces: Drucker-Prager gets its
    // coefficient from the constructor, von Mises runs without scalars, and rounded Mohr-Coulomb
    // needs only the friction angle, not c0.
    const Case cases[] = {
        {"Drucker-Prager", std::make_shared<DruckerPragerPotentialSurface>(0.3),
         stateOf(1e4, 0.3, sigma)},
        {"von Mises", std::make_shared<VonMisesPotentialSurface>(), stateOf(1e4, 0.3, sigma)},
        {"rounded Mohr-Coulomb", std::make_shared<RoundedMohrCoulombPotentialSurface>(),
         stateOf(1e4, 0.3, sigma, {30.0})},
    };
    for (const Case &c : cases) {
        // The fourth-order tensor has 3^4 = 81 entries; the largest sets the tolerance.
        const VKtensor hessian = c.surface->d2Qods2(&c.state);
        double scale = 0.0;
        for (int k = 0; k < 81; k++)
            scale = std::fmax(scale, std::fabs(hessian.data()[k]));
        for (int i = 1; i <= 3; i++)
            for (int j = 1; j <= 3; j++) {
                // Picks one component of the flow direction as the scalar to differentiate. Only
                // the last index pair of the Hessian is averaged afterwards, because only the
                // stress is perturbed symmetrically.
                auto dq = [&](const EPState &s) { return c.surface->dQods(&s).value(i, j); };
                for (int m = 1; m <= 3; m++)
                    for (int n = 1; n <= 3; n++)
                        EXPECT_NEAR(0.5 * (hessian.value(i, j, m, n) + hessian.value(i, j, n, m)),
                                    stressDerivative(dq, c.state, m, n, 1e-3), 1e-5 * scale)
                            << c.name << " " << i << j << m << n;
            }
    }
}

// Where a potential is its yield surface, the flow is associated: dQ/dsigma
// equals df/dsigma.
TEST(TemplatePotentialSurface, AssociatedPairsGiveTheYieldGradient) {
    // The 0.25 here must equal the constructor argument of the Drucker-Prager potential below, as
    // the yield surface reads it from the state. For Cam Clay it is M = 1.2 that must be the same
    // in both constructors.
    const EPState dp = stateOf(1e4, 0.3, generalStress(), {0.25, 10.0});
    const EPState vm = stateOf(1e4, 0.3, generalStress(), {5.0});
    const EPState rmc = stateOf(1e4, 0.3, generalStress(), {30.0, 5.0});
    const EPState cc = stateOf(1e4, 0.3, generalStress(), {200.0});
    const std::pair<stresstensor, stresstensor> pairs[] = {
        {DruckerPragerYieldSurface().dFods(&dp), DruckerPragerPotentialSurface(0.25).dQods(&dp)},
        {VonMisesYieldSurface().dFods(&vm), VonMisesPotentialSurface().dQods(&vm)},
        {RoundedMohrCoulombYieldSurface().dFods(&rmc),
         RoundedMohrCoulombPotentialSurface().dQods(&rmc)},
        {CamClayYieldSurface(1.2).dFods(&cc), CamClayPotentialSurface(1.2).dQods(&cc)},
    };
    for (const auto &p : pairs)
        for (int k = 0; k < 9; k++)
            EXPECT_NEAR(p.first.data()[k], p.second.data()[k],
                        1e-12 * (1 + std::fabs(p.first.data()[k])));
}

TEST(TemplatePotentialSurface, FlowDirectionsAtKnownStates) {
    const stresstensor uniaxial = stressOf({10, 0, 0, 0, 0, 0, 0, 0, 0});
    // Drucker-Prager alfa2 = 0.2 on the axis: 0.2 delta.
    {
        // The deviatoric part is zero on the axis, leaving only alfa2 times the gradient of I1,
        // which is the identity.
        EPState s = stateOf(1e4, 0.3, stressOf({-50, 0, 0, 0, -50, 0, 0, 0, -50}));
        const stresstensor d = DruckerPragerPotentialSurface(0.2).dQods(&s);
        for (int i = 1; i <= 3; i++)
            for (int j = 1; j <= 3; j++)
                EXPECT_NEAR(d.value(i, j), i == j ? 0.2 : 0.0, 1e-12);
    }
    // Drucker-Prager alfa2 = 0 at diag(10, 0, 0): s / (2 sqrt(100/3)).
    {
        EPState s = stateOf(1e4, 0.3, uniaxial);
        const stresstensor d = DruckerPragerPotentialSurface(0.0).dQods(&s);
        // This is 6.667 / 11.547 = 0.577; the next line expects half of it with the opposite sign,
        // so the trace is zero.
        EXPECT_NEAR(d.value(1, 1), (20.0 / 3) / (2 * std::sqrt(100.0 / 3)), 1e-6);
        EXPECT_NEAR(d.value(2, 2), (-10.0 / 3) / (2 * std::sqrt(100.0 / 3)), 1e-6);
    }
    // Von Mises at diag(10, 0, 0): diag(20, -10, -10), volume-preserving.
    {
        EPState s = stateOf(1e4, 0.3, uniaxial);
        const stresstensor d = VonMisesPotentialSurface().dQods(&s);
        // The flow is 3 s, with s = diag(20, -10, -10)/3.
        EXPECT_NEAR(d.value(1, 1), 20.0, 1e-6);
        EXPECT_NEAR(d.value(2, 2), -10.0, 1e-6);
        EXPECT_NEAR(d.value(3, 3), -10.0, 1e-6);
        EXPECT_NEAR(d.first_invariant(), 0.0, 1e-6);
    }
    // Rounded Mohr-Coulomb with phi = 0: dq/dsigma.
    {
        EPState s = stateOf(1e4, 0.3, generalStress(), {0.0});
        const stresstensor d = RoundedMohrCoulombPotentialSurface().dQods(&s);
        const VKtensor dq = generalStress().dq_dsigma();
        for (int k = 0; k < 9; k++)
            EXPECT_NEAR(d.data()[k], dq.data()[k], 1e-9);
    }
    // Manzari-Dafalias with D = 0.3 and n = diag(0, 1, -1)/sqrt(2): n + 0.1
    // delta, whose trace is the dilatancy.
    {
        const double r = 1 / std::sqrt(2.0);
        // The dilatancy D is scalar 2 and the direction n is tensor 2, after m and the back
        // stress. As n has no trace, adding D/3 = 0.1 to each diagonal entry makes the trace 0.3.
        EPState s = stateOf(1e4, 0.3, generalStress(), {0.05, 0.3},
                            {stresstensor(0.0), stressOf({0, 0, 0, 0, r, 0, 0, 0, -r})});
        const stresstensor d = MDPotentialSurface().dQods(&s);
        EXPECT_NEAR(d.value(2, 2), r + 0.1, 1e-12);
        EXPECT_NEAR(d.first_invariant(), 0.3, 1e-12);
    }
    // Cam Clay at p = p0/2: 2 q dq/dsigma only.
    {
        const double p0 = 200;
        // The mean pressure is (140 + 80 + 80) / 3 = 100 = p0/2. Here q = 60, so the point is
        // inside the ellipse: the pressure term vanishes by p alone.
        EPState s = stateOf(1e4, 0.3, stressOf({-140, 0, 0, 0, -80, 0, 0, 0, -80}), {p0});
        const stresstensor d = CamClayPotentialSurface(1.2).dQods(&s);
        const stresstensor dev = s.getStress().deviator();
        for (int k = 0; k < 9; k++)
            EXPECT_NEAR(d.data()[k], 3.0 * dev.data()[k], 1e-9);
    }
    // The Cam Clay and Manzari-Dafalias curvatures are zero whatever the
    // state, tension included.
    EPState tension = stateOf(1e4, 0.3, stressOf({30, 5, 0, 5, 10, 0, 0, 0, 20}), {100.0, 0.1},
                              {stresstensor(0.0), stresstensor(0.0)});
    // One state serves both potentials: scalar 1 fills the place of p0 for Cam Clay and scalar 2
    // that of D for Manzari-Dafalias. Its mean pressure is -20.
    for (const VKtensor &h :
         {CamClayPotentialSurface(1.2).d2Qods2(&tension), MDPotentialSurface().d2Qods2(&tension)})
        for (int k = 0; k < 81; k++)
            EXPECT_EQ(h.data()[k], 0.0);
}

TEST(TemplateSurfaces, CopiesKeepTheirConstants) {
    const EPState s = stateOf(1e4, 0.3, generalStress(), {200.0});
    CamClayYieldSurface ys(1.35);
    // The caller owns what getCopy returns, hence the unique_ptr.
    std::unique_ptr<TemplateYieldSurface> yc(ys.getCopy());
    // With p = 91.67 between 0 and p0 = 200, f depends on M, so a copy with another M would
    // differ. Equal constants give identical arithmetic, which allows exact comparison.
    EXPECT_EQ(yc->f(&s), ys.f(&s));
    CamClayPotentialSurface ps(1.35);
    std::unique_ptr<TemplatePotentialSurface> pc(ps.getCopy());
    EXPECT_EQ(pc->dQods(&s).value(1, 2), ps.dQods(&s).value(1, 2));
    // The source is a temporary that ends with this statement, so the copy has to carry alfa2
    // itself. The cast below is needed because getCopy returns the base type.
    std::unique_ptr<TemplatePotentialSurface> dp(DruckerPragerPotentialSurface(0.4).getCopy());
    EXPECT_EQ(static_cast<DruckerPragerPotentialSurface &>(*dp).getalfa2(), 0.4);
}
