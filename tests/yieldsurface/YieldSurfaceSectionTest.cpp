// The yield-surface sections in bending against the closed forms of
// elasto-plastic moment-curvature: E I = 1000 and an Orbison surface of
// capacity 100, so M = 1000 kappa up to 100; beyond it the plastic
// stiffness Kp of the hardening rule acts in series with E I, giving the
// slope 1000 Kp / (1000 + Kp). Kinematic hardening keeps the elastic range
// 2 Mp wide (reverse yield at M_peak - 200); isotropic hardening grows it to
// both sides (reverse yield at -M_peak).

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "YieldSurfaceTestSupport.h"
#include "core/Matrix.h"
#include "core/RecordingStream.h"
#include "yieldsurface/Isotropic2D01.h"
#include "yieldsurface/Kinematic2D01.h"
#include "yieldsurface/MultiLinear.h"
#include "yieldsurface/NullEvolution.h"
#include "yieldsurface/Orbison2D.h"
#include "yieldsurface/YS_Section2D01.h"
#include "yieldsurface/YS_Section2D02.h"

namespace {

const double EI = 1000.0, Mp = 100.0, Kp = 500.0;
const double hardeningSlope = EI * Kp / (EI + Kp);

double momentAt(SectionForceDeformation &section, double kappa) {
    EXPECT_EQ(section.setTrialSectionDeformation(vec({0.0, kappa})), 0) << kappa;
    EXPECT_EQ(section.commitState(), 0) << kappa;
    return section.getStressResultant()(1);
}

// The curvatures from a to b in steps of h (b included).
std::vector<double> path(double a, double b, double h) {
    std::vector<double> k;
    int n = static_cast<int>(std::round(std::fabs(b - a) / h));
    for (int i = 1; i <= n; i++)
        k.push_back(a + (b - a) * i / n);
    return k;
}

struct Rules {
    MultiLinear kp{1, vec({0.0, 1.0}), vec({Kp, Kp})};
    NullEvolution still{2, 1.0, 1.0};
    Kinematic2D01 kinematic{3, 0.1, kp, kp, 0.0};
    Isotropic2D01 isotropic{4, 0.1, kp, kp};
};

TEST(YieldSurfaceSection, PerfectlyPlasticPlateauAndReversal) {
    Rules rules;
    Orbison2D ys(1, Mp, Mp, rules.still);
    YS_Section2D01 section(1, EI, 1.0, 1.0, &ys);
    for (double k : path(0.0, 0.2, 0.02))
        EXPECT_NEAR(momentAt(section, k), std::min(EI * k, Mp), 1e-4) << k;
    EXPECT_NEAR(section.getSectionTangent()(1, 1), 0.0, 1e-9);
    // Unloading is elastic from the plateau, then yields at -Mp.
    for (double k : path(0.2, -0.1, 0.02))
        EXPECT_NEAR(momentAt(section, k), std::max(Mp - EI * (0.2 - k), -Mp), 1e-4) << k;
}

TEST(YieldSurfaceSection, KinematicHardeningReversesAtPeakLessTwiceThePlasticMoment) {
    Rules rules;
    Orbison2D ys(1, Mp, Mp, rules.kinematic);
    YS_Section2D01 section(1, EI, 1.0, 1.0, &ys);
    for (double k : path(0.0, 0.2, 0.01)) {
        double expected = k <= 0.1 ? EI * k : Mp + hardeningSlope * (k - 0.1);
        EXPECT_NEAR(momentAt(section, k), expected, 1e-4) << k;
    }
    double peak = Mp + hardeningSlope * 0.1;
    double reverseYield = peak - 2.0 * Mp;
    double kReverse = 0.2 - 2.0 * Mp / EI;
    for (double k : path(0.2, -0.1, 0.01)) {
        double expected =
            k >= kReverse ? peak - EI * (0.2 - k) : reverseYield - hardeningSlope * (kReverse - k);
        EXPECT_NEAR(momentAt(section, k), expected, 1e-4) << k;
    }
}

TEST(YieldSurfaceSection, IsotropicHardeningReversesAtMinusThePeak) {
    Rules rules;
    Orbison2D ys(1, Mp, Mp, rules.isotropic);
    YS_Section2D01 section(1, EI, 1.0, 1.0, &ys);
    for (double k : path(0.0, 0.2, 0.01))
        momentAt(section, k);
    double peak = Mp + hardeningSlope * 0.1;
    EXPECT_NEAR(section.getStressResultant()(1), peak, 1e-4);
    double kReverse = 0.2 - 2.0 * peak / EI;
    for (double k : path(0.2, -0.12, 0.01)) {
        double expected =
            k >= kReverse ? peak - EI * (0.2 - k) : -peak - hardeningSlope * (kReverse - k);
        EXPECT_NEAR(momentAt(section, k), expected, 1e-3) << k;
    }
}

TEST(YieldSurfaceSection, ElasticTangentOnRequestAndItsOwnInitialTangent) {
    Rules rules;
    Orbison2D ys(1, Mp, Mp, rules.kinematic);
    YS_Section2D01 elasticTangent(1, EI, 1.0, 1.0, &ys, false);
    for (double k : path(0.0, 0.2, 0.02))
        momentAt(elasticTangent, k);
    EXPECT_NEAR(elasticTangent.getStressResultant()(1), Mp + hardeningSlope * 0.1, 1e-4);
    EXPECT_DOUBLE_EQ(elasticTangent.getSectionTangent()(1, 1), EI);

    YS_Section2D01 section(2, EI, 1.0, 1.0, &ys);
    for (double k : path(0.0, 0.2, 0.02))
        momentAt(section, k);
    EXPECT_NEAR(section.getSectionTangent()(1, 1), hardeningSlope, 1e-6);
    // Asking for the initial tangent leaves the current one alone.
    EXPECT_DOUBLE_EQ(section.getInitialTangent()(1, 1), EI);
    EXPECT_NEAR(section.getSectionTangent()(1, 1), hardeningSlope, 1e-6);
    EXPECT_DOUBLE_EQ(section.getInitialFlexibility()(1, 1), 1.0 / EI);
}

TEST(YieldSurfaceSection, PerfectlyPlasticFlexibilityStaysFinite) {
    Rules rules;
    Orbison2D ys(1, Mp, Mp, rules.still);
    YS_Section2D01 section(1, EI, 1.0, 1.0, &ys);
    for (double k : path(0.0, 0.2, 0.05))
        momentAt(section, k);
    const Matrix &f = section.getSectionFlexibility();
    EXPECT_DOUBLE_EQ(f(1, 1), 1.0 / EI);
    EXPECT_DOUBLE_EQ(f(0, 0), 1.0 / EI);
}

TEST(YieldSurfaceSection, RevertToStartForgetsTheHardening) {
    Rules rules;
    Orbison2D ys(1, Mp, Mp, rules.kinematic);
    YS_Section2D01 section(1, EI, 1.0, 1.0, &ys);
    for (double k : path(0.0, 0.2, 0.02))
        momentAt(section, k);
    EXPECT_EQ(section.revertToStart(), 0);
    EXPECT_EQ(section.getStressResultant()(1), 0.0);
    // A fresh section again: elastic to 100 and plastic from there.
    EXPECT_NEAR(momentAt(section, 0.05), 50.0, 1e-9);
    EXPECT_NEAR(momentAt(section, 0.12), Mp + hardeningSlope * 0.02, 1e-4);
}

TEST(YieldSurfaceSection, TrialsStartAgainFromTheCommittedState) {
    Rules rules;
    Orbison2D ys(1, Mp, Mp, rules.kinematic);
    YS_Section2D01 section(1, EI, 1.0, 1.0, &ys);
    momentAt(section, 0.1);
    // Many trials in one step, then the one that is committed.
    for (double k : {0.3, 0.15, 0.25, 0.12})
        section.setTrialSectionDeformation(vec({0.0, k}));
    EXPECT_NEAR(momentAt(section, 0.12), Mp + hardeningSlope * 0.02, 1e-4);
    section.setTrialSectionDeformation(vec({0.0, 0.5}));
    section.revertToLastCommit();
    EXPECT_NEAR(momentAt(section, 0.14), Mp + hardeningSlope * 0.04, 1e-4);
}

TEST(YS_Section2D02, BendingStiffnessDegradesWithThePeakPlasticRotation) {
    Rules rules;
    Orbison2D ys(1, Mp, Mp, rules.kinematic);
    ConsoleRecorder console;
    YS_Section2D02 section(1, EI, 1.0, 1.0, 0.1, &ys);
    // To first yield, then past it in one step with the undegraded E I: the
    // plastic curvature is (0.2 - 0.1) EI / (EI + Kp) = 0.0667 of 0.1.
    momentAt(section, 0.1);
    EXPECT_DOUBLE_EQ(section.getDegradationFactor(), 1.0);
    double M = momentAt(section, 0.2);
    EXPECT_NEAR(M, Mp + hardeningSlope * 0.1, 1e-4);
    double plastic = 0.1 * EI / (EI + Kp);
    EXPECT_NEAR(section.getDegradationFactor(), 1.0 - plastic / 0.1, 1e-6);
    // The next step unloads with the degraded stiffness.
    EXPECT_NEAR(momentAt(section, 0.19) - M, -0.01 * EI * (1.0 - plastic / 0.1), 1e-6);

    // Past 98 % of the limit the factor stays at 0.02.
    for (double k : path(0.19, 0.5, 0.01))
        momentAt(section, k);
    EXPECT_DOUBLE_EQ(section.getDegradationFactor(), 0.02);

    console.clear();
    YS_Section2D02 never(2, EI, 1.0, 1.0, -1.0, &ys);
    EXPECT_NE(console.text().find("Input maxPlstkRot <= 0.0 ... setting to 0.0"),
              std::string::npos);
    for (double k : path(0.0, 0.3, 0.05))
        momentAt(never, k);
    EXPECT_DOUBLE_EQ(never.getDegradationFactor(), 1.0);
}

TEST(YS_Section2D01, NonPositivePropertiesBecomeOne) {
    Rules rules;
    Orbison2D ys(1, Mp, Mp, rules.still);
    ConsoleRecorder console;
    YS_Section2D01 section(1, 0.0, -1.0, 0.0, &ys);
    EXPECT_NE(console.text().find("Input E <= 0.0 ... setting E to 1.0\n"), std::string::npos);
    EXPECT_NE(console.text().find("Input A <= 0.0 ... setting A to 1.0\n"), std::string::npos);
    EXPECT_NE(console.text().find("Input I <= 0.0 ... setting I to 1.0"), std::string::npos);
    EXPECT_DOUBLE_EQ(section.getInitialTangent()(0, 0), 1.0);
    EXPECT_EQ(section.getOrder(), 2);
    EXPECT_EQ(section.getType()(0), 2);
    EXPECT_EQ(section.getType()(1), 1);
}

} // namespace
