// The plastic hardening materials: the piecewise-linear and the
// exponential laws with their factors, and the accumulated value.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "YieldSurfaceTestSupport.h"
#include "core/RecordingStream.h"
#include "yieldsurface/ExponReducingPlasticMaterial.h"
#include "yieldsurface/MultiLinear.h"
#include "yieldsurface/NullPlasticHardeningMaterial.h"

namespace {

// Between two points the stiffness is interpolated: at 0.005, halfway from 10 to 5, it is 7.5.
// Past the last point it stays at that point's value, so 0.5 still gives 0.
TEST(MultiLinear, PiecewiseLinearBetweenItsBreakPoints) {
    MultiLinear kp(1, vec({0.0, 0.01, 0.02}), vec({10.0, 5.0, 0.0}));
    struct Case {
        double v, K;
    } cases[] = {{0.0, 10.0}, {0.005, 7.5}, {0.01, 5.0}, {0.015, 2.5}, {0.02, 0.0}, {0.5, 0.0}};
    for (const Case &c : cases) {
        kp.setTrialSum(c.v, 1.0);
        EXPECT_DOUBLE_EQ(kp.getTangent(), c.K) << c.v;
        // The residual factor scales the law's result, 7.5 becoming 3.75 at 0.005. It persists
        // until set again, so the loop puts it back to 1 before the next case.
        kp.setResidualFactor(0.5);
        EXPECT_DOUBLE_EQ(kp.getTangent(), 0.5 * c.K) << c.v;
        kp.setResidualFactor(1.0);
    }
    // A stiffness factor of the step overrides the law: 0.2 * Kp(0).
    kp.setTrialSum(0.005, 0.2);
    // The value 0.2 * 10 shows that the accumulated 0.005 plays no part; scaling the interpolated
    // stiffness would give 0.2 * 7.5 = 1.5.
    EXPECT_DOUBLE_EQ(kp.getTangent(), 2.0);
    kp.setTrialSum(0.0, 0.2);
    EXPECT_DOUBLE_EQ(kp.getTangent(), 2.0);
    kp.revertToLastCommit();
    // Reverting leaves the step's stiffness factor in force. The commit below ends it, and the law
    // applies again at an accumulated value of 0.
    EXPECT_DOUBLE_EQ(kp.getTangent(), 2.0);
    kp.commitState();
    EXPECT_DOUBLE_EQ(kp.getTangent(), 10.0);
}

TEST(MultiLinear, PrintShowsTheExtensionPoint) {
    MultiLinear kp(1, vec({0.0, 0.01, 0.02}), vec({10.0, 5.0, 0.0}));
    ConsoleRecorder console;
    kp.Print(*consoleStream);
    // One point more than was given is printed: 20, with the last stiffness repeated, which keeps
    // the law flat beyond 0.02.
    EXPECT_NE(console.text().find("SumPlasDefo Vector = 0 0.01 0.02 20 \n"), std::string::npos);
    EXPECT_NE(console.text().find("Kp Vector          = 10 5 0 0 \n"), std::string::npos);
}

TEST(MultiLinear, ReportsBadPointsAndReadsNoFurther) {
    ConsoleRecorder console;
    // One construction sets off all three messages: three deformations against two stiffnesses, a
    // negative value, and a first point that is not 0.
    MultiLinear uneven(1, vec({0.1, -0.2, 0.3}), vec({10.0, 5.0}));
    EXPECT_NE(console.text().find("ERROR MultiLinear() - incompatible vector sizes\n"),
              std::string::npos);
    EXPECT_NE(console.text().find("ERROR MultiLinear() -  sumPlasDefo < 0\n"), std::string::npos);
    EXPECT_NE(console.text().find("WARNING MultiLinear() -  sumPlasDefo(0) != 0\n"),
              std::string::npos);
    // The two common points are kept: beyond the last one, its stiffness.
    EXPECT_EQ(uneven.getTangent(), 5.0);
}

TEST(PlasticHardeningMaterial, AccumulationIsNeverNegative) {
    MultiLinear kp(1, vec({0.0, 1.0}), vec({1.0, 1.0}));
    kp.setTrialSum(0.2, 1.0);
    kp.commitState();
    kp.setTrialIncrement(-0.5);
    // Increments count from the committed 0.2, so this one would reach -0.3 and is held at 0.
    EXPECT_EQ(kp.trialValue(), 0.0);
    kp.setTrialIncrement(std::nan(""));
    // A NaN increment also ends at 0 instead of spreading into later sums.
    EXPECT_EQ(kp.trialValue(), 0.0);
    kp.setTrialIncrement(0.1);
    // 0.2 + 0.1: the two rejected trials left the committed value untouched.
    EXPECT_DOUBLE_EQ(kp.trialValue(), 0.3);
    kp.revertToStart();
    EXPECT_EQ(kp.trialValue(), 0.0);
    EXPECT_EQ(kp.committedValue(), 0.0);
    std::unique_ptr<PlasticHardeningMaterial> copy(kp.getCopy());
    EXPECT_EQ(copy->trialValue(), 0.0);
}

TEST(ExponReducingPlasticMaterial, RisesTowardsKp0AboveItsFloor) {
    ExponReducingPlasticMaterial kp(1, 100.0, 50.0);
    kp.setTrialSum(0.0, 1.0);
    EXPECT_EQ(kp.getTangent(), 0.0);
    kp.setTrialSum(0.1, 1.0);
    // The law is Kp0 * (1 - exp(-50 * v)), which is 0 at v = 0 and has nearly reached Kp0 at 0.1.
    EXPECT_DOUBLE_EQ(kp.getTangent(), 100.0 * (1.0 - std::exp(-5.0)));

    ExponReducingPlasticMaterial floored(2, 100.0, 50.0, 0.3);
    floored.setTrialSum(0.001, 1.0);
    // The law alone would give about 4.9 here, so the floor 0.3 * 100 decides.
    EXPECT_DOUBLE_EQ(floored.getTangent(), 30.0);

    // A softening law falls towards Kp0 but not below Kp0 * res_fact, and
    // reports its negative stiffness once per step.
    ExponReducingPlasticMaterial softening(3, -100.0, 50.0, 0.5);
    ConsoleRecorder console;
    softening.setTrialSum(0.001, 1.0);
    EXPECT_NEAR(softening.getTangent(), -100.0 * (1.0 - std::exp(-0.05)), 1e-12);
    softening.setTrialSum(1.0, 1.0);
    // Unlimited, the law would be practically -100; the limit 0.5 * -100 holds it at -50.
    EXPECT_DOUBLE_EQ(softening.getTangent(), -50.0);
    softening.getTangent();
    // Equal first and last positions mean at most one message, although the tangent was asked for
    // three times without a commit. The next check rules out that both searches found nothing.
    EXPECT_EQ(console.text().find("Ri = "), console.text().rfind("Ri = "));
    EXPECT_NE(console.text().find("Ri = "), std::string::npos);
}

TEST(NullPlasticHardeningMaterial, NoStiffnessWhateverTheFactors) {
    NullPlasticHardeningMaterial kp(1);
    kp.setTrialSum(1.0, 0.3);
    EXPECT_EQ(kp.getTangent(), 0.0);
}

} // namespace
