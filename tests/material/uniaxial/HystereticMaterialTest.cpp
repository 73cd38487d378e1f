/*
 * Drives a hysteretic uniaxial material along short strain paths and compares stress and tangent
 * with values worked out by hand from its backbone. Where history matters, a test builds it with
 * strainAndCommit and then probes it with stressAt, which only sets a trial, so several probes in
 * a row start from the same committed state. Pinching, damage and stiffness degradation are first
 * switched on one at a time; later tests compare two materials, undo steps and feed in unusable
 * backbones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/RecordingStream.h"
#include "material/uniaxial/HystereticMaterial.h"
#include "material/uniaxial/MaterialTestSupport.h"

namespace {

// A symmetric trilinear backbone: (0.001, 10), (0.003, 15), (0.006, 18), so
// E1 = 10000, E2 = 2500, E3 = 1000.
HystereticMaterial backbone(double pinchX, double pinchY, double damfc1, double damfc2,
                            double beta) {
    return HystereticMaterial(1, 10.0, 0.001, 15.0, 0.003, 18.0, 0.006, -10.0, -0.001, -15.0,
                              -0.003, -18.0, -0.006, pinchX, pinchY, damfc1, damfc2, beta);
}

double stressAt(UniaxialMaterial &m, double strain) {
    m.setTrialStrain(strain, 0.0);
    return m.getStress();
}

TEST(HystereticMaterial, MonotonicLoadingFollowsTheBackbone) {
    HystereticMaterial m = backbone(1.0, 1.0, 0.0, 0.0, 0.0);
    EXPECT_EQ(m.getInitialTangent(), 10000.0);
    const double strains[] = {0.0005, 0.002, 0.005, 0.008, -0.0005, -0.002, -0.005, -0.008};
    const double stresses[] = {5.0, 12.5, 17.0, 20.0, -5.0, -12.5, -17.0, -20.0};
    const double tangents[] = {10000.0, 2500.0, 1000.0, 1000.0, 10000.0, 2500.0, 1000.0, 1000.0};
    // Nothing is committed between the strains, so the negative ones still meet an unused
    // backbone. At 0.005 the third branch gives 15 + 1000 * 0.002 = 17; at 0.008, past the last
    // point, the same slope runs on to 18 + 1000 * 0.002 = 20.
    for (int i = 0; i < 8; i++) {
        EXPECT_NEAR(stressAt(m, strains[i]), stresses[i], 1e-12) << strains[i];
        EXPECT_NEAR(m.getTangent(), tangents[i], 1e-8) << strains[i];
    }
}

TEST(HystereticMaterial, BeyondASofteningThirdBranchTheStressStaysAtMom3) {
    HystereticMaterial m(1, 10.0, 0.001, 15.0, 0.003, 12.0, 0.006, -10.0, -0.001, -15.0, -0.003,
                         -12.0, -0.006, 1.0, 1.0, 0.0, 0.0, 0.0);
    EXPECT_NEAR(stressAt(m, 0.0045), 13.5, 1e-12);
    EXPECT_NEAR(m.getTangent(), -1000.0, 1e-9);
    // Extending the slope of -1000 to 0.01 would give 15 - 7 = 8, but the stress holds at 12. The
    // tangent becomes a tiny positive 1e-9 E1 = 1e-5 instead of exactly zero.
    EXPECT_EQ(stressAt(m, 0.01), 12.0);
    EXPECT_NEAR(m.getTangent(), 1.0e-9 * 10000.0, 1e-18);
    EXPECT_EQ(stressAt(m, -0.01), -12.0);
}

// Load to 0.004 (stress 16), unload to 0.003, then into the negative range.
void firstHalfCycle(HystereticMaterial &m) {
    // Both steps are committed: the first records the peak (0.004, 16), the second leaves the
    // material at 0.003, where later trials begin.
    strainAndCommit(m, 0.004);
    strainAndCommit(m, 0.003);
}

TEST(HystereticMaterial, WithoutPinchingOrDamageReloadingAimsAtThePreviousPeak) {
    HystereticMaterial m = backbone(1.0, 1.0, 0.0, 0.0, 0.0);
    firstHalfCycle(m);
    EXPECT_NEAR(m.getStress(), 16.0 - 10000.0 * 0.001, 1e-12); // elastic unloading

    // Zero force at 0.004 - 16 / E1 = 0.0024; from there the line to the
    // first negative yield point (-0.001, -10).
    const double zero = 0.0024;
    EXPECT_NEAR(stressAt(m, -0.0005), -10.0 * (-0.0005 - zero) / (-0.001 - zero), 1e-10);
    // The reversal point has to be committed, because the reloading branch below is built from it.
    strainAndCommit(m, -0.001);
    EXPECT_NEAR(m.getStress(), -10.0, 1e-12);

    // Reloading from -10 at -0.001: zero force at 0.0 (-0.001 + 10 / E1),
    // then straight at the previous peak (0.004, 16).
    EXPECT_EQ(stressAt(m, 0.0), 0.0);
    EXPECT_NEAR(stressAt(m, 0.002), 16.0 * 0.002 / 0.004, 1e-10);
    EXPECT_NEAR(m.getTangent(), 16.0 / 0.004, 1e-8);
    EXPECT_NEAR(stressAt(m, 0.004), 16.0, 1e-10);
    EXPECT_NEAR(stressAt(m, 0.005), 17.0, 1e-12); // back on the backbone
}

TEST(HystereticMaterial, PinchingBreaksTheReloadingBranchAtThePinchPoint) {
    // pinchX 0.5, pinchY 0.25: with the zero-force strain 0.0 and the target
    // (0.004, 16), the branch rises to pinchY * 16 = 4 at
    // x1 + pinchX (0.004 - (1 - pinchY) 16 / E1 - x1), x1 = pinchY * 0.004,
    // then goes straight to the target.
    HystereticMaterial m = backbone(0.5, 0.25, 0.0, 0.0, 0.0);
    firstHalfCycle(m);
    strainAndCommit(m, -0.001);
    const double x1 = 0.25 * 0.004;
    const double pinch = x1 + 0.5 * (0.004 - 0.75 * 16.0 / 10000.0 - x1);
    EXPECT_NEAR(pinch, 0.0019, 1e-15);
    // These probes take the soft rise (4 * 0.001 / 0.0019 = 2.11), the kink itself and the steeper
    // run to the target. At 0.003 that is 4 + 12 * 0.0011 / 0.0021 = 10.29, below the 12 of an
    // unpinched line.
    EXPECT_NEAR(stressAt(m, 0.001), 4.0 * 0.001 / pinch, 1e-10);
    EXPECT_NEAR(stressAt(m, pinch), 4.0, 1e-10);
    EXPECT_NEAR(stressAt(m, 0.003), 4.0 + 12.0 * (0.003 - pinch) / (0.004 - pinch), 1e-10);
    EXPECT_NEAR(stressAt(m, 0.004), 16.0, 1e-10);
}

TEST(HystereticMaterial, DamageEnlargesTheReloadingTarget) {
    // Committed path 0 -> 0.004 -> 0.003 -> -0.002 (on the negative backbone,
    // -12.5). Dissipated energy by the trapezoids of the committed steps:
    // 0.5 (16)(0.004) + 0.5 (16 + 6)(-0.001) + 0.5 (6 - 12.5)(-0.005).
    // The reversal enlarges the positive target by
    // 1 + damfc2 (W - 0.5 12.5^2 / E1) / energyA + damfc1 (0.004 / 0.001 - 1).
    const double damfc1 = 0.01, damfc2 = 0.1;
    HystereticMaterial m = backbone(1.0, 1.0, damfc1, damfc2, 0.0);
    firstHalfCycle(m);
    strainAndCommit(m, -0.002);
    EXPECT_NEAR(m.getStress(), -12.5, 1e-12);

    // The terms are 0.032 - 0.011 + 0.01625 = 0.03725. The trapezoids use only committed end
    // points, so an extra commit on the way to -0.002 would change W and the expected target.
    const double W = 0.5 * 16.0 * 0.004 + 0.5 * 22.0 * -0.001 + 0.5 * -6.5 * -0.005;
    const double energyA = 0.5 * (25.0 * 0.002 + 33.0 * 0.003 + 25.0 * 0.002 + 33.0 * 0.003 +
                                  10.0 * 0.001 + 10.0 * 0.001);
    // Taking the elastic part 0.0078 off W leaves about 1 + 0.0185 + 0.03 = 1.0485, which moves
    // the target from 0.004 to about 0.00419.
    const double factor =
        1.0 + damfc2 * (W - 0.5 * 12.5 * 12.5 / 10000.0) / energyA + damfc1 * (4.0 - 1.0);
    const double target = factor * 0.004;
    const double targetStress = 15.0 + 1000.0 * (target - 0.003);
    const double zero = -0.002 + 12.5 / 10000.0;
    EXPECT_NEAR(stressAt(m, 0.002), targetStress * (0.002 - zero) / (target - zero), 1e-9);
    EXPECT_NEAR(stressAt(m, target), targetStress, 1e-9);
}

TEST(HystereticMaterial, BetaDegradesTheUnloadingStiffnessWithDuctility) {
    // Ductility 4 and beta 0.5: unloading with E1 / 2.
    HystereticMaterial m = backbone(1.0, 1.0, 0.0, 0.0, 0.5);
    strainAndCommit(m, 0.004);
    // The divisor is 4^0.5 = 2, so the stress drops by 5 to 11, where undegraded unloading would
    // reach 6.
    EXPECT_NEAR(stressAt(m, 0.003), 16.0 - 5000.0 * 0.001, 1e-12);
    EXPECT_NEAR(m.getTangent(), 5000.0, 1e-9);
}

TEST(HystereticMaterial, TwoPointBackboneEqualsThreePointsWithMidpoints) {
    // The two-point form puts its middle point at the average of its ends, (0.0035, 14), which the
    // second constructor spells out. Pinching, damage and beta are all nonzero so that a
    // difference in their history terms can show up.
    HystereticMaterial two(1, 10.0, 0.001, 18.0, 0.006, -10.0, -0.001, -18.0, -0.006, 0.8, 0.3,
                           0.01, 0.05, 0.2);
    HystereticMaterial three(1, 10.0, 0.001, 14.0, 0.0035, 18.0, 0.006, -10.0, -0.001, -14.0,
                             -0.0035, -18.0, -0.006, 0.8, 0.3, 0.01, 0.05, 0.2);
    const double path[] = {0.002, 0.005, 0.001, -0.003, -0.007, 0.0, 0.004, 0.008, -0.002};
    for (double strain : path) {
        strainAndCommit(two, strain);
        strainAndCommit(three, strain);
        EXPECT_DOUBLE_EQ(two.getStress(), three.getStress()) << strain;
        EXPECT_DOUBLE_EQ(two.getTangent(), three.getTangent()) << strain;
    }
}

TEST(HystereticMaterial, BackAtTheCommittedStrainGivesTheCommittedStress) {
    HystereticMaterial m = backbone(1.0, 1.0, 0.0, 0.0, 0.0);
    firstHalfCycle(m);
    double committed = m.getStress();
    // An excursion that is never committed must leave no trace, so the comparison with the
    // committed stress is exact.
    m.setTrialStrain(0.001, 0.0);
    m.setTrialStrain(0.003, 0.0);
    EXPECT_EQ(m.getStress(), committed);
}

TEST(HystereticMaterial, RevertAndCopy) {
    HystereticMaterial m = backbone(0.5, 0.25, 0.0, 0.0, 0.0);
    firstHalfCycle(m);
    strainAndCommit(m, -0.001);
    std::unique_ptr<UniaxialMaterial> copy(m.getCopy());
    // 0.0019 is the pinch point of this history, so equal stresses show that the copy took over
    // the reversal and not just the backbone.
    EXPECT_DOUBLE_EQ(stressAt(*copy, 0.0019), stressAt(m, 0.0019));

    m.revertToLastCommit();
    EXPECT_NEAR(m.getStress(), -10.0, 1e-12);
    m.revertToStart();
    EXPECT_EQ(m.getStress(), 0.0);
    EXPECT_EQ(m.getTangent(), 10000.0);
    EXPECT_NEAR(stressAt(m, 0.002), 12.5, 1e-12);
}

// A backbone that is not one-to-one (an infinite rotation makes the two-point
// form's midpoint meet its end) is reported, and the material refuses every
// trial strain: the analysis fails, the program goes on.
TEST(HystereticMaterial, ABackboneThatIsNotOneToOneRefusesEveryTrial) {
    const double inf = HUGE_VAL;
    const char *message =
        "HystereticMaterial::HystereticMaterial -- input backbone is not unique (one-to-one)\n";
    {
        // The message comes from the constructor, so the recorder has to exist before the material
        // does.
        ConsoleRecorder console;
        HystereticMaterial m(1, 10.0, 0.001, 15.0, 0.001, 18.0, 0.006, -10.0, -0.001, -15.0, -0.003,
                             -18.0, -0.006, 1.0, 1.0, 0.0, 0.0, 0.0);
        EXPECT_EQ(console.text(), message);
        EXPECT_LT(m.setTrialStrain(0.0005), 0);
        EXPECT_EQ(m.getStress(), 0.0);
    }
    {
        ConsoleRecorder console;
        HystereticMaterial m(1, 10.0, 0.001, 18.0, inf, -10.0, -0.001, -18.0, -0.006, 1.0, 1.0, 0.0,
                             0.0, 0.0);
        EXPECT_EQ(console.text(), message);
        EXPECT_LT(m.setTrialStrain(0.0005), 0);
    }
    EXPECT_TRUE(HystereticMaterial::isOneToOne(0.001, 0.003, 0.006, -0.001, -0.003, -0.006));
    EXPECT_FALSE(HystereticMaterial::isOneToOne(0.001, 0.003, inf, -0.001, -0.003, -0.006));
    // NaN compares false with every number, so a check that only looked for wrongly ordered pairs
    // would let it through.
    EXPECT_FALSE(
        HystereticMaterial::isOneToOne(0.001, std::nan(""), 0.006, -0.001, -0.003, -0.006));
}

} // namespace
