#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "core/RecordingStream.h"
#include "core/Vector.h"
#include "material/uniaxial/MaterialTestSupport.h"
#include "material/uniaxial/TorvaneMaterials.h"

namespace {

double stressAt(UniaxialMaterial &m, double strain) {
    m.setTrialStrain(strain, 0.0);
    return m.getStress();
}

std::string printed(UniaxialMaterial &m) {
    RecordingStream s;
    m.Print(s);
    return s.text;
}

// Bond data shared by the bond tests: peak 10 at slip 0.5, plateau to 1,
// residual 2 from 3; the negative side mirrored; s0 = 50, bb = 0.5.
std::unique_ptr<TorvaneBond1Material> bond1() {
    return std::unique_ptr<TorvaneBond1Material>(new TorvaneBond1Material(
        1, 0.5, 10.0, 1.0, 3.0, 2.0, -0.5, -10.0, -1.0, -3.0, -2.0, 50.0, 0.5));
}

// A model must start on its initial tangent, so that the first stiffness an
// element forms before any trial is not singular; its copies too.
TEST(TorvaneMaterial, EveryModelStartsOnItsInitialTangent) {
    struct Case {
        const char *name;
        std::function<TorvaneMaterial *()> make;
        double initialTangent; // from the data, by hand
    };
    const Case cases[] = {
        {"Bond1",
         [] {
             return new TorvaneBond1Material(1, 0.5, 10, 1, 3, 2, -0.5, -10, -1, -3, -2, 50, 0.5);
         },
         20.0},
        {"Bond2",
         [] {
             return new TorvaneBond2Material(1, 0.5, 10, 1, 3, 2, -0.5, -10, -1, -3, -2, 50, 0.5, 1,
                                             1);
         },
         20.0},
        {"Concrete1", [] { return new TorvaneConcr1Material(1, -5, -0.002, -1, -0.006); }, 5000.0},
        {"Concrete2",
         [] { return new TorvaneConcr2Material(1, -5, -0.002, -1, -0.006, 0.1, 0.5, 250); },
         5000.0},
        {"Concrete3",
         [] {
             return new TorvaneConcr3Material(1, -5, -0.002, -1, -0.006, 0.1, 0.5, 0.0005, 0.1, 1.0,
                                              0.001);
         },
         5000.0},
        {"Hardening", [] { return new TorvaneHardeningMaterial(1, 200, 2, 0, 0); }, 200.0},
        {"Hysteretic1",
         [] {
             return new TorvaneHyster1Material(1, 10, 0.01, 15, 0.03, -10, -0.01, -15, -0.03, 0.5,
                                               0.5, 0, 0);
         },
         1000.0},
        {"Hysteretic2",
         [] {
             return new TorvaneHyster2Material(1, 10, 0.01, 15, 0.03, 5, 0.05, -10, -0.01, -15,
                                               -0.03, -5, -0.05, 0.5, 0.5, 0, 0);
         },
         1000.0},
        {"Steel1", [] { return new TorvaneSteel1Material(1, 60, 30000, 0.02); }, 30000.0},
        {"Steel2", [] { return new TorvaneSteel2Material(1, 60, 30000, 0.02); }, 30000.0},
    };
    for (const Case &c : cases) {
        std::unique_ptr<TorvaneMaterial> m(c.make());
        EXPECT_DOUBLE_EQ(m->getInitialTangent(), c.initialTangent) << c.name;
        EXPECT_DOUBLE_EQ(m->getTangent(), c.initialTangent) << c.name;
        std::unique_ptr<UniaxialMaterial> copy(m->getCopy());
        EXPECT_DOUBLE_EQ(copy->getTangent(), c.initialTangent) << c.name;
        EXPECT_EQ(printed(*m), std::string("TorvaneMaterial, type: ") + c.name + "\n");
        EXPECT_EQ(copy->getClassTag(), m->getClassTag()) << c.name;
    }
}

TEST(TorvaneMaterial, SteelShortFormsTakeTheDefaultCurvatureAndNoIsotropicHardening) {
    TorvaneSteel2Material steel(1, 60.0, 30000.0, 0.02);
    const double expected[10] = {60, 30000, 0.02, 15.0, 0.925, 0.15, 0, 1, 0, 1};
    ASSERT_EQ(steel.getData().size(), 10u);
    for (int i = 0; i < 10; i++)
        EXPECT_EQ(steel.getData()[static_cast<std::size_t>(i)], expected[i]) << i;
    TorvaneSteel1Material steel1(1, 60.0, 30000.0, 0.02);
    const double expected1[7] = {60, 30000, 0.02, 0, 1, 0, 1};
    for (int i = 0; i < 7; i++)
        EXPECT_EQ(steel1.getData()[static_cast<std::size_t>(i)], expected1[i]) << i;
}

// Menegotto-Pinto from the virgin state: with the asymptotes through
// (ey, fy) and R = R0 = 15, the stress at strain ratio r = eps / ey is
// fy (b r + (1 - b) r / (1 + r^R)^(1/R)): 64.8 minus a hair at r = 5.
TEST(TorvaneMaterial, Steel2FollowsTheMenegottoPintoCurve) {
    TorvaneSteel2Material steel(1, 60.0, 30000.0, 0.02);
    auto curve = [](double r) {
        return 60.0 * (0.02 * r + 0.98 * r / std::pow(1.0 + std::pow(r, 15.0), 1.0 / 15.0));
    };
    EXPECT_NEAR(stressAt(steel, 0.001), curve(0.5), 1e-12);
    EXPECT_LT(steel.getStress(), 30000.0 * 0.001);
    EXPECT_GT(steel.getStress(), 30000.0 * 0.001 - 0.01);

    strainAndCommit(steel, 0.01);
    EXPECT_NEAR(steel.getStress(), curve(5.0), 1e-12);
    EXPECT_GT(steel.getStress(), 64.79);
    EXPECT_LT(steel.getStress(), 64.8);
    EXPECT_NEAR(steel.getTangent(), 0.02 * 30000.0, 1e-6);

    // Unloading starts on the elastic slope...
    stressAt(steel, 0.01 - 1e-7);
    EXPECT_NEAR(steel.getTangent(), 30000.0, 30.0);
    // ...and far out the curve lies on the lower hardening line through
    // (-ey, -fy): -60 + 600 (eps + 0.002).
    EXPECT_NEAR(stressAt(steel, -1.0), -60.0 + 600.0 * (-1.0 + 0.002), 0.05);
}

TEST(TorvaneMaterial, HardeningReturnsToTheYieldSurface) {
    TorvaneHardeningMaterial perfect(2, 200.0, 2.0, 0.0, 0.0);
    EXPECT_DOUBLE_EQ(stressAt(perfect, 0.005), 1.0);
    EXPECT_EQ(perfect.getTangent(), 200.0);
    // Exactly at first yield the step is still elastic.
    EXPECT_DOUBLE_EQ(stressAt(perfect, 0.01), 2.0);
    EXPECT_EQ(perfect.getTangent(), 200.0);
    EXPECT_DOUBLE_EQ(stressAt(perfect, 0.02), 2.0);
    EXPECT_EQ(perfect.getTangent(), 0.0);
    EXPECT_DOUBLE_EQ(stressAt(perfect, -0.02), -2.0);

    // E 1000, sigY 10, Hkin 100: at 0.02 the predictor 20 exceeds the
    // surface by 10 and returns by 1000 * 10 / 1100; the back stress
    // 100 * 10 / 1100 then makes the reversed trial at -0.01 land on -10.
    TorvaneHardeningMaterial kinematic(3, 1000.0, 10.0, 0.0, 100.0);
    strainAndCommit(kinematic, 0.02);
    EXPECT_NEAR(kinematic.getStress(), 20.0 - 1000.0 * 10.0 / 1100.0, 1e-12);
    EXPECT_NEAR(kinematic.getTangent(), 1000.0 * 100.0 / 1100.0, 1e-9);
    EXPECT_NEAR(stressAt(kinematic, 0.01), 1000.0 * (0.01 - 10.0 / 1100.0), 1e-12);
    EXPECT_EQ(kinematic.getTangent(), 1000.0);
    EXPECT_NEAR(stressAt(kinematic, -0.01), -10.0, 1e-12);
}

TEST(TorvaneMaterial, Concrete1CrushesAndUnloadsTowardsItsZeroStressStrain) {
    TorvaneConcr1Material concrete(3, -5.0, -0.002, -1.0, -0.006);
    // On the parabola: fpc (2 eta - eta^2) at eta = 1/2, slope Ec0 (1 - eta).
    EXPECT_DOUBLE_EQ(stressAt(concrete, -0.001), -3.75);
    EXPECT_DOUBLE_EQ(concrete.getTangent(), 2500.0);
    // No tension.
    EXPECT_EQ(stressAt(concrete, 0.001), 0.0);
    EXPECT_EQ(concrete.getTangent(), 0.0);

    // From the peak (r = 1) the unloading line reaches zero stress at
    // epsc0 (0.145 + 0.13) = -0.00055, so its slope is 5 / 0.00145.
    strainAndCommit(concrete, -0.002);
    EXPECT_DOUBLE_EQ(concrete.getStress(), -5.0);
    const double Eu = -5.0 / (-0.002 + 0.00055);
    EXPECT_NEAR(stressAt(concrete, -0.0015), -5.0 + Eu * 0.0005, 1e-12);
    EXPECT_NEAR(concrete.getTangent(), Eu, 1e-9);
    EXPECT_EQ(stressAt(concrete, -0.0005), 0.0);
}

TEST(TorvaneMaterial, TensionConcretesCrackAndSoften) {
    // Ec0 = 5000, cracking strain ft / Ec0 = 0.0001.
    TorvaneConcr2Material linear(4, -5.0, -0.002, -1.0, -0.006, 0.1, 0.5, 250.0);
    EXPECT_DOUBLE_EQ(stressAt(linear, 0.00005), 0.25);
    EXPECT_DOUBLE_EQ(linear.getTangent(), 5000.0);
    EXPECT_NEAR(stressAt(linear, 0.0002), 0.5 - 250.0 * 0.0001, 1e-12);
    EXPECT_EQ(linear.getTangent(), -250.0);
    // At epsc0 exactly: the parabola's top for one law, the start of the
    // descending line for the other.
    EXPECT_DOUBLE_EQ(stressAt(linear, -0.002), -5.0);
    EXPECT_EQ(linear.getTangent(), 0.0);
    TorvaneConcr3Material nonlinear(5, -5.0, -0.002, -1.0, -0.006, 0.1, 0.5, 0.0005, 0.1, 1.0,
                                    0.001);
    EXPECT_DOUBLE_EQ(stressAt(nonlinear, -0.002), -5.0);
    EXPECT_DOUBLE_EQ(nonlinear.getTangent(), (-1.0 + 5.0) / (-0.006 + 0.002));
    // Past epst0 the tension falls linearly to zero at epstu.
    EXPECT_NEAR(stressAt(nonlinear, 0.00075), 0.1 * 0.5, 1e-12);
    EXPECT_EQ(stressAt(nonlinear, 0.002), 0.0);
}

TEST(TorvaneMaterial, Bond1UnloadsOnItsReloadingStiffness) {
    auto bond = bond1();
    // Virgin, halfway to the peak: q1p xi (2 - xi), slope 2 (q1p / u1p)(1 - xi).
    EXPECT_DOUBLE_EQ(stressAt(*bond, 0.25), 7.5);
    EXPECT_DOUBLE_EQ(bond->getTangent(), 20.0);
    // The unloading stiffness is the larger of s0 = 50 and the secant 30.
    strainAndCommit(*bond, 0.25);
    EXPECT_DOUBLE_EQ(stressAt(*bond, 0.2), 7.5 - 50.0 * 0.05);
    EXPECT_EQ(bond->getTangent(), 50.0);
    // Beyond u3n on the negative side from the virgin state: the residual.
    auto fresh = bond1();
    EXPECT_DOUBLE_EQ(stressAt(*fresh, -4.0), -2.0);
    EXPECT_EQ(fresh->getTangent(), 0.0);
}

TEST(TorvaneMaterial, Bond2ReferenceEnergyIsTheLargerEnvelopeEnergy) {
    // (u3 - u2)(q1 + q3)/2 + q1 (u2 - u1) + q1 u1 / (bb + 1) on each side.
    const double E = (3.0 - 1.0) * (10.0 + 2.0) * 0.5 + 10.0 * 0.5 + 10.0 * 0.5 / 1.5;
    TorvaneBond2Material symmetric(1, 0.5, 10, 1, 3, 2, -0.5, -10, -1, -3, -2, 50, 0.5, 1, 1);
    EXPECT_NEAR(symmetric.getData()[14], E, 1e-12);
    TorvaneBond2Material stronger(1, 0.5, 10, 1, 3, 2, -0.5, -20, -1, -3, -2, 50, 0.5, 1, 1);
    EXPECT_GT(stronger.getData()[14], E);
    // Its first loading follows the same envelope as the plain law.
    EXPECT_DOUBLE_EQ(stressAt(symmetric, 0.25), 7.5);
    // The data form copies the values as they are.
    Vector data(15);
    for (int i = 0; i < 15; i++)
        data(i) = i + 1.0;
    EXPECT_EQ(TorvaneBond2Material(2, data).getData()[14], 15.0);
}

TEST(TorvaneMaterial, Hysteretic2FollowsItsEnvelopeAndReloadsThroughThePinchingPoint) {
    // E1 = 1000, E2 = 250, E3 = -500: the envelope reaches zero at 0.06.
    TorvaneHyster2Material h(1, 10, 0.01, 15, 0.03, 5, 0.05, -10, -0.01, -15, -0.03, -5, -0.05, 1.0,
                             1.0, 0.0, 0.0);
    EXPECT_DOUBLE_EQ(stressAt(h, 0.0), 0.0);
    EXPECT_EQ(h.getTangent(), 1000.0);
    EXPECT_DOUBLE_EQ(stressAt(h, 0.005), 5.0);
    EXPECT_DOUBLE_EQ(stressAt(h, 0.02), 12.5);
    EXPECT_DOUBLE_EQ(stressAt(h, 0.04), 10.0);
    EXPECT_EQ(stressAt(h, 0.07), 0.0);
    EXPECT_EQ(h.getTangent(), 0.0);

    // Unloading from (0.02, 12.5) on E1 towards eunP = 0.0075, then (px = py
    // = 1) reloading straight from (0.0075, 0) to the last negative extreme
    // (-0.01, -10).
    strainAndCommit(h, 0.02);
    EXPECT_DOUBLE_EQ(stressAt(h, 0.015), 7.5);
    EXPECT_EQ(h.getTangent(), 1000.0);
    EXPECT_NEAR(stressAt(h, 0.005), -10.0 * (0.0075 - 0.005) / (0.0075 + 0.01), 1e-12);
    EXPECT_NEAR(h.getTangent(), 10.0 / 0.0175, 1e-9);
}

TEST(TorvaneMaterial, CopiesAndMessagesCarryTheCommittedState) {
    TorvaneConcr1Material concrete(7, -5.0, -0.002, -1.0, -0.006);
    strainAndCommit(concrete, -0.002);
    std::unique_ptr<UniaxialMaterial> copy(concrete.getCopy());
    // The copy has no trial yet; its tangent is the committed one.
    EXPECT_EQ(copy->getStress(), 0.0);
    EXPECT_EQ(copy->getStrain(), 0.0);
    EXPECT_EQ(copy->getTangent(), concrete.getTangent());
    EXPECT_DOUBLE_EQ(stressAt(*copy, -0.0015), stressAt(concrete, -0.0015));

    std::unique_ptr<UniaxialMaterial> received = roundTrip(concrete);
    ASSERT_NE(received, nullptr);
    EXPECT_EQ(received->getTag(), 7);
    EXPECT_DOUBLE_EQ(stressAt(*received, -0.0015), stressAt(concrete, -0.0015));
    EXPECT_DOUBLE_EQ(stressAt(*received, -0.003), stressAt(concrete, -0.003));
}

TEST(TorvaneMaterial, RevertToStartForgetsTheHistoryButNotTheLastTrial) {
    TorvaneHardeningMaterial m(1, 200.0, 2.0, 0.0, 0.0);
    strainAndCommit(m, 0.02);
    m.setTrialStrain(0.03);
    m.revertToStart();
    EXPECT_DOUBLE_EQ(m.getStress(), 2.0);
    // A virgin history again: elastic up to yield.
    EXPECT_DOUBLE_EQ(stressAt(m, 0.005), 1.0);
}

TEST(TorvaneMaterial, UnknownModelsAndWrongDataAreRefused) {
    ConsoleRecorder console;
    TorvaneMaterial unknown(1, 42, 0, 0);
    EXPECT_EQ(unknown.setTrialStrain(0.01), -1);
    EXPECT_EQ(console.text(), "TorvaneMaterial::invokeSubroutine -- unknown material type\n");
    EXPECT_EQ(unknown.getStrain(), 0.01);
    EXPECT_EQ(unknown.getStress(), 0.0);
    EXPECT_EQ(printed(unknown), "TorvaneMaterial, type: Material identifier = 42\n");

    console.clear();
    Vector tooShort(3);
    TorvaneConcr1Material refused(1, tooShort);
    EXPECT_EQ(console.text(),
              "TorvaneConcr1Material::TorvaneConcr1Material -- not enough input arguments\n");
    for (double d : refused.getData())
        EXPECT_EQ(d, 0.0);
    EXPECT_EQ(TorvaneMaterial::newBlank(42), nullptr);
}

} // namespace
