// The evolution rules: the null rule's fixed scaling, how the plastic
// hardening rules keep the two sides of an axis, the frozen state, the
// direction of translation, the deformable flag a user gives, and the
// residual that the limiting surface gives the kinematic stiffness.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "YieldSurfaceTestSupport.h"
#include "core/RecordingStream.h"
#include "yieldsurface/CombinedIsoKin2D01.h"
#include "yieldsurface/Isotropic2D01.h"
#include "yieldsurface/Kinematic2D01.h"
#include "yieldsurface/Kinematic2D02.h"
#include "yieldsurface/MultiLinear.h"
#include "yieldsurface/NullEvolution.h"
#include "yieldsurface/NullPlasticHardeningMaterial.h"
#include "yieldsurface/Orbison2D.h"

namespace {

TEST(NullEvolution, ScalesByItsFixedFactorsAndNeverChanges) {
    NullEvolution rule(1, 1.2, 0.8);
    double x = 1.0, y = 1.0;
    rule.mapToDeformed(x, y);
    EXPECT_DOUBLE_EQ(x, 1.2);
    EXPECT_DOUBLE_EQ(y, 0.8);
    rule.mapToReference(x, y);
    EXPECT_DOUBLE_EQ(x, 1.0);
    EXPECT_DOUBLE_EQ(y, 1.0);

    Vector g = vec({1.0, 1.0}), f = vec({1.0, 0.0});
    EXPECT_EQ(rule.evolveSurface(nullptr, 0.5, g, f, 0), 0);
    EXPECT_EQ(rule.getEquiPlasticStiffness()(0), 0.0);
    EXPECT_EQ(rule.getEquiPlasticStiffness().Size(), 2);
    std::unique_ptr<YS_Evolution> copy(rule.getCopy());
    EXPECT_DOUBLE_EQ(copy->trialIsotropicFactor(0), 1.2);
    EXPECT_DOUBLE_EQ(copy->trialIsotropicFactor(1), 0.8);
    EXPECT_DOUBLE_EQ(copy->committedIsotropicFactor(1), 0.8);
}

TEST(PlasticHardening2D, OppositeFlowUnwindsTheOtherSide) {
    MultiLinear kp(1, vec({0.0, 1.0}), vec({10.0, 20.0}));
    Kinematic2D01 rule(1, 0.1, kp, kp, 0.0);
    Vector f = vec({1.0, 0.0});
    rule.setTrialPlasticDeformation(0.02, f, vec({1.0, 0.0}));
    EXPECT_DOUBLE_EQ(rule.getTrialPlasticStrains(0), 0.02);
    rule.commitState();
    rule.setTrialPlasticDeformation(0.03, f, vec({-1.0, 0.0}));
    rule.commitState();
    // x negative now holds 0.03 and drives; x positive fell back to 0.
    EXPECT_DOUBLE_EQ(rule.getTrialPlasticStrains(0), 0.03);
    EXPECT_DOUBLE_EQ(rule.getIsoPlasticStiffness(0), 10.0 + 10.0 * 0.03);
    rule.setTrialPlasticDeformation(0.0, f, vec({1.0, 0.0}));
    EXPECT_DOUBLE_EQ(rule.getTrialPlasticStrains(0), 0.0);
    EXPECT_DOUBLE_EQ(rule.getKinPlasticStiffness(0), 10.0);
}

TEST(PlasticHardening2D, DirectionOfTranslation) {
    NullPlasticHardeningMaterial none(1);
    Vector K = vec({0.5, 0.7});
    Kinematic2D01 radial(1, 0.1, none, none, 0.0);
    EXPECT_EQ(radial.getDirectionPoint(K)(1), 0.0);
    Kinematic2D01 alongMoment(2, 0.1, none, none, 1.0);
    EXPECT_DOUBLE_EQ(alongMoment.getDirectionPoint(K)(1), 0.7);
    EXPECT_EQ(alongMoment.getDirectionPoint(K)(0), 0.0);

    ConsoleRecorder console;
    Kinematic2D01 tooFar(3, 0.1, none, none, 1.5);
    EXPECT_NE(console.text().find("Dir should be between -1 and +1\nSet to 0 \n"),
              std::string::npos);
    EXPECT_EQ(tooFar.getDirectionPoint(K)(1), 0.0);
}

// A softening rule whose factor would fall below its limit freezes: the
// factors stay, the plastic deformation is still recorded, and the rule
// stays frozen until it is committed.
TEST(YS_Evolution2D, FreezesAtTheLowerLimitUntilTheCommit) {
    MultiLinear softening(1, vec({0.0, 1.0}), vec({-2.0, -2.0}));
    Isotropic2D01 prototype(1, 0.9, softening, softening);
    NullEvolution still(2, 1.0, 1.0);
    Orbison2D surfacePrototype(1, 1.0, 1.0, prototype);
    std::unique_ptr<YieldSurface_BC> ys = plainCopy(surfacePrototype);
    YS_Evolution2D &rule = static_cast<YS_Evolution2D &>(*ys->getEvolutionModel());

    Vector g = vec({2.0, 0.0}), f = vec({1.0, 0.0});
    rule.evolveSurface(ys.get(), 0.1, g, f, 0);
    EXPECT_TRUE(rule.isFrozen());
    EXPECT_DOUBLE_EQ(rule.trialIsotropicFactor(0), 1.0);
    EXPECT_DOUBLE_EQ(rule.getTrialPlasticStrains(0), 0.2);
    EXPECT_EQ(rule.getEquiPlasticStiffness()(0), 0.0);
    rule.revertToLastCommit();
    EXPECT_TRUE(rule.isFrozen());
    rule.commitState();
    EXPECT_FALSE(rule.isFrozen());
}

TEST(YS_Evolution2D, TheDeformableFlagOfTheUserStays) {
    NullPlasticHardeningMaterial none(1);
    CombinedIsoKin2D01 deformable(1, 0.5, 0.5, 0.5, 0.5, 0.1, none, none, none, none, true, 0.0);
    Kinematic2D01 automatic(2, 0.1, none, none, 0.0);
    Orbison2D a(1, 1.0, 1.0, deformable), b(2, 1.0, 1.0, automatic);
    std::unique_ptr<YieldSurface_BC> userFlag = plainCopy(a), autoFlag = plainCopy(b);

    // Far from the axial capacity: the user's rule stays deformable; the
    // other is not.
    userFlag->commitState(vec({1.0, 0.0}));
    autoFlag->commitState(vec({1.0, 0.0}));
    EXPECT_TRUE(userFlag->getEvolutionModel()->isDeformable());
    EXPECT_FALSE(autoFlag->getEvolutionModel()->isDeformable());
    // Near it both scale their axes independently, and the automatic one
    // lets go again when the force comes back down.
    double x = std::sqrt((1.0 - 1.15 * 0.81 + 0.15 * std::pow(0.9, 6)) / (1.0 + 3.67 * 0.81));
    autoFlag->commitState(vec({x, 0.9}));
    EXPECT_TRUE(autoFlag->getEvolutionModel()->isDeformable());
    autoFlag->commitState(vec({1.0, 0.0}));
    EXPECT_FALSE(autoFlag->getEvolutionModel()->isDeformable());
    // A reset keeps what the user asked for.
    userFlag->revertToStart();
    EXPECT_TRUE(userFlag->getEvolutionModel()->isDeformable());
}

// The residual of the back stress from an Orbison limiting surface of
// capacity 1, and a kinematic material Kp = 1000 R: with algorithm 3 the
// stiffness follows the distance inside and is 0 at the limit.
struct BackStressProbe : Kinematic2D02 {
    using Kinematic2D02::Kinematic2D02;
    void placeBackStress(double x, double y) {
        translate_hist(0) = x;
        translate_hist(1) = y;
    }
};

TEST(BkStressLimSurface2D, KinematicStiffnessFromTheDistanceToTheLimit) {
    NullEvolution still(1, 1.0, 1.0);
    Orbison2D limit(1, 1.0, 1.0, still);
    MultiLinear kin(1, vec({0.0, 2.0}), vec({0.0, 2000.0}));
    BackStressProbe rule(1, 0.1, limit, kin, kin, 3, 1.0, 1.0, 0.0);
    Vector f = vec({1.0, 0.0}), g = vec({1.0, 0.0});

    struct Case {
        double x, y, stiffness;
    } cases[] = {
        {0.0, 0.0, 1000.0}, // the drift of the limit at its centre is -1
        {0.5, 0.0, 750.0},  // inside the inner diamond: 1 - 0.5^2
        {1.2, 0.0, 0.0},    // at or beyond the limit
    };
    for (const Case &c : cases) {
        rule.placeBackStress(c.x, c.y);
        rule.setTrialPlasticDeformation(0.01, f, g);
        EXPECT_NEAR(rule.getKinPlasticStiffness(0), c.stiffness, 1e-9) << c.x;
        EXPECT_NEAR(rule.getKinPlasticStiffness(1), c.stiffness, 1e-9) << c.x;
    }
    // The member's degradation halves the kinematic stiffness only.
    rule.setResidualFactor(0.5);
    rule.placeBackStress(0.5, 0.0);
    rule.setTrialPlasticDeformation(0.01, f, g);
    EXPECT_NEAR(rule.getKinPlasticStiffness(0), 375.0, 1e-9);
    EXPECT_EQ(rule.getIsoPlasticStiffness(0), 0.0);

    ConsoleRecorder console;
    BackStressProbe unknown(2, 0.1, limit, kin, kin, 7, 1.0, 1.0, 0.0);
    unknown.placeBackStress(0.5, 0.0);
    unknown.setTrialPlasticDeformation(0.01, f, g);
    unknown.setTrialPlasticDeformation(0.01, f, g);
    EXPECT_NE(console.text().find("WARNING - Unknown residual algo\n"), std::string::npos);
    EXPECT_NEAR(unknown.getKinPlasticStiffness(0), 750.0, 1e-9);
}

TEST(BkStressLimSurface2D, VariableDirectionFollowsTheBackStress) {
    NullEvolution still(1, 1.0, 1.0);
    Orbison2D limit(1, 1.0, 1.0, still);
    NullPlasticHardeningMaterial none(1);
    ConsoleRecorder console;
    BackStressProbe rule(1, 0.1, limit, none, none, 3, 1.0, 1.0, -2.0);
    EXPECT_NE(console.text().find("Set to variable \n"), std::string::npos);
    Vector f = vec({1.0, 0.0}), g = vec({1.0, 0.0}), K = vec({0.5, 0.6});
    rule.placeBackStress(0.0, 0.5);
    rule.setTrialPlasticDeformation(0.0, f, g);
    EXPECT_DOUBLE_EQ(rule.getDirectionPoint(K)(1), 0.5 * 0.6);
    rule.placeBackStress(0.0, 0.85);
    rule.setTrialPlasticDeformation(0.0, f, g);
    EXPECT_DOUBLE_EQ(rule.getDirectionPoint(K)(1), 0.6);
    // Its copy keeps the variable direction.
    std::unique_ptr<YS_Evolution> copy(rule.getCopy());
    EXPECT_EQ(console.text().find("Set to variable \n", console.text().find("variable") + 1),
              std::string::npos);
}

} // namespace

namespace {

// Evolutions of one trial: with flag 0 each starts again from the committed
// state, with flag 1 it continues; a new trial forgets them all.
TEST(YS_Evolution2D, PlasticDeformationOfATrialReplacedContinuedAndForgotten) {
    MultiLinear kp(1, vec({0.0, 1.0}), vec({500.0, 500.0}));
    Kinematic2D01 prototype(1, 0.1, kp, kp, 0.0);
    Orbison2D surface(1, 100.0, 100.0, prototype);
    std::unique_ptr<YieldSurface_BC> ys = plainCopy(surface);
    YS_Evolution2D &rule = static_cast<YS_Evolution2D &>(*ys->getEvolutionModel());
    Vector F = vec({1.0, 0.0}), G = vec({0.02, 0.0});

    rule.evolveSurface(ys.get(), 0.5, G, F, 0);
    EXPECT_DOUBLE_EQ(rule.getTrialPlasticStrains(0), 0.01);
    rule.evolveSurface(ys.get(), 0.5, G, F, 0);
    EXPECT_DOUBLE_EQ(rule.getTrialPlasticStrains(0), 0.01);
    rule.evolveSurface(ys.get(), 0.5, G, F, 1);
    EXPECT_DOUBLE_EQ(rule.getTrialPlasticStrains(0), 0.02);
    rule.restoreTrial(0);
    EXPECT_EQ(rule.getTrialPlasticStrains(0), 0.0);
}

} // namespace
