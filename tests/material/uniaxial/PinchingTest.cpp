#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/RecordingStream.h"
#include "core/Vector.h"
#include "material/uniaxial/MaterialTestSupport.h"
#include "material/uniaxial/Pinching.h"
#include "persistence/FEM_ObjectBroker.h"

namespace {

// ke 1000, yield forces +-10 (yield at +-0.01), hardening 0.05, residual 0.2,
// cap slope -0.1 at +-0.05, pinching force ratios 0.3, deviation factor 0.4,
// no deterioration unless a test asks for it. By hand the backbone is
// 1000 d to 10 at 0.01, then 10 + 50 (d - 0.01) to 12 at the cap 0.05, then
// 12 - 100 (d - 0.05) down to the residual 0.2 x 10 = 2 at 0.15.
std::vector<double> baseValues() {
    return {1000.0, 10.0, -10.0, 0.05, 0.2, -0.1, 0.05, -0.05, 0.3, 0.3,
            0.4,    0.0,  0.0,   0.0,  0.0, 1.0,  1.0,  1.0,   1.0};
}

std::unique_ptr<Pinching> model(const std::vector<double> &values) {
    Vector input(static_cast<int>(values.size()));
    for (int i = 0; i < input.Size(); i++)
        input(i) = values[i];
    return std::make_unique<Pinching>(1, input);
}

// Moves to the target in equal committed steps.
void moveTo(UniaxialMaterial &m, double target, int steps) {
    const double start = m.getStrain();
    for (int i = 1; i <= steps; i++) {
        ASSERT_EQ(m.setTrialStrain(start + (target - start) * i / steps), 0);
        m.commitState();
    }
}

TEST(Pinching, BackboneOfTheFirstExcursion) {
    struct Case {
        double d, f, k;
    };
    const Case cases[] = {
        {0.005, 5.0, 1000.0}, {0.02, 10.5, 50.0},   {0.05, 12.0, 50.0},     {0.06, 11.0, -100.0},
        {0.2, 2.0, 0.0},      {-0.02, -10.5, 50.0}, {-0.06, -11.0, -100.0}, {-0.2, -2.0, 0.0},
    };
    for (const Case &c : cases) {
        auto m = model(baseValues());
        ASSERT_EQ(m->setTrialStrain(c.d), 0);
        EXPECT_NEAR(m->getStress(), c.f, 1.0e-12) << c.d;
        EXPECT_NEAR(m->getTangent(), c.k, 1.0e-12) << c.d;
    }
    EXPECT_EQ(model(baseValues())->getInitialTangent(), 1000.0);
}

TEST(Pinching, FlatCapHoldsItsForce) {
    std::vector<double> values = baseValues();
    values[5] = 0.0;
    auto m = model(values);
    ASSERT_EQ(m->setTrialStrain(0.1), 0);
    EXPECT_NEAR(m->getStress(), 12.0, 1.0e-12);
    EXPECT_EQ(m->getTangent(), 0.0);
}

TEST(Pinching, PeakOrientedLoopThroughThePinchingPoint) {
    auto m = model(baseValues());
    moveTo(*m, 0.02, 20);
    EXPECT_NEAR(m->getStress(), 10.5, 1.0e-12);

    // Unloading with ke to zero force at 0.02 - 10.5 / 1000 = 0.0095.
    moveTo(*m, 0.019, 1);
    EXPECT_NEAR(m->getStress(), 9.5, 1.0e-12);
    EXPECT_NEAR(m->getTangent(), 1000.0, 1.0e-12);

    // Then towards the negative peak (-0.01, -10) through the pinching
    // point: kp = 0.3 x -10 / (-0.01 - 0.0095) = 153.846; the deviation point
    // lies at 0.4 (dmin - fmin / ku) = 0, at force (0 - 0.0095) kp.
    const double zNeg = 0.0095;
    const double kp = -3.0 / (-0.01 - zNeg);
    const double fv = -zNeg * kp;
    moveTo(*m, 0.01, 9);
    moveTo(*m, 0.009, 1);
    EXPECT_NEAR(m->getStress(), (0.009 - zNeg) * kp, 1.0e-12);
    EXPECT_NEAR(m->getTangent(), kp, 1.0e-9);
    moveTo(*m, 0.0, 9);
    EXPECT_NEAR(m->getStress(), fv, 1.0e-12);
    moveTo(*m, -0.005, 5);
    EXPECT_NEAR(m->getStress(), fv + (-0.005) * (-10.0 - fv) / -0.01, 1.0e-12);
    EXPECT_NEAR(m->getTangent(), (-10.0 - fv) / -0.01, 1.0e-9);
    moveTo(*m, -0.01, 5);
    EXPECT_NEAR(m->getStress(), -10.0, 1.0e-12);
    moveTo(*m, -0.02, 10);
    EXPECT_NEAR(m->getStress(), -10.5, 1.0e-12);

    // Reloading aims at the positive peak (0.02, 10.5). Zero force at
    // -0.02 + 0.0105 = -0.0095; kp = 0.3 x 10.5 / (0.02 + 0.0095); the
    // deviation point at 0.4 (0.02 - 10.5 / 1000) = 0.0038.
    const double zPos = -0.0095;
    const double kpPos = 3.15 / (0.02 - zPos);
    const double dv = 0.4 * 0.0095;
    const double fvPos = (dv - zPos) * kpPos;
    moveTo(*m, -0.019, 1);
    EXPECT_NEAR(m->getTangent(), 1000.0, 1.0e-12);
    moveTo(*m, dv, 30);
    EXPECT_NEAR(m->getStress(), fvPos, 1.0e-9);
    moveTo(*m, 0.012, 10);
    EXPECT_NEAR(m->getStress(), fvPos + (0.012 - dv) * (10.5 - fvPos) / (0.02 - dv), 1.0e-9);
    moveTo(*m, 0.02, 8);
    EXPECT_NEAR(m->getStress(), 10.5, 1.0e-9);
    moveTo(*m, 0.03, 10);
    EXPECT_NEAR(m->getStress(), 11.0, 1.0e-9);
}

TEST(Pinching, UnloadingStiffnessDegradesWithTheEnergy) {
    // gamma 12 = 10: Ek = 10 x fyP x dyP = 1. Up to 0.02 the energy is
    // 0.05 + 0.5 (10 + 10.5) 0.01 = 0.1525; the elastic part released on
    // unloading is 10.5^2 / 2000 = 0.055125, so
    // bk = (0.1525 - 0.055125) / (1 - 0.1525 + 0.055125) and ku = (1 - bk) ke.
    std::vector<double> values = baseValues();
    values[12] = 10.0;
    auto m = model(values);
    moveTo(*m, 0.02, 20);
    const double bk = (0.1525 - 0.055125) / (1.0 - 0.1525 + 0.055125);
    ASSERT_EQ(m->setTrialStrain(0.019), 0);
    EXPECT_NEAR(m->getTangent(), (1.0 - bk) * 1000.0, 1.0e-9);
    EXPECT_NEAR(m->getStress(), 10.5 - (1.0 - bk), 1.0e-9);
}

TEST(Pinching, StrengthDeterioratesOncePerStepWhateverTheTrials) {
    // gamma 11 = 100: Es = 10. A first step to 0.005 dissipates
    // 0.5 x 5 x 0.005 = 0.0125, so bs = 0.0125 / (10 - 0.0125) and both the
    // yield force and the hardening ratio drop by (1 - bs). Repeating the
    // trial before the commit must not drop them again.
    std::vector<double> values = baseValues();
    values[11] = 100.0;
    auto m = model(values);
    for (int i = 0; i < 3; i++) {
        ASSERT_EQ(m->setTrialStrain(0.005), 0);
        EXPECT_NEAR(m->getStress(), 5.0, 1.0e-12);
    }
    m->commitState();

    const double bs = 0.0125 / (10.0 - 0.0125);
    const double fy = 10.0 * (1.0 - bs);
    const double a = 0.05 * (1.0 - bs);
    ASSERT_EQ(m->setTrialStrain(0.02), 0);
    EXPECT_NEAR(m->getStress(), fy + a * 1000.0 * (0.02 - fy / 1000.0), 1.0e-12);
    EXPECT_NEAR(m->getTangent(), a * 1000.0, 1.0e-12);
}

TEST(Pinching, ExhaustedUnloadingStiffnessRefusesTheReversal) {
    // An unloading stiffness at or below 1e-7 leaves nothing to follow.
    std::vector<double> values = baseValues();
    values[0] = 1.0e-8;
    values[1] = 1.0e-10;
    values[2] = -1.0e-10;
    auto m = model(values);
    moveTo(*m, 0.02, 4);
    const double committed = m->getStress();

    ConsoleRecorder console;
    EXPECT_LT(m->setTrialStrain(0.015), 0);
    EXPECT_EQ(console.text().rfind("Pinching::setTrialStrain - ", 0), 0u);
    EXPECT_EQ(m->getStrain(), 0.02);
    EXPECT_EQ(m->getStress(), committed);
}

TEST(Pinching, RevertCopyAndStart) {
    auto m = model(baseValues());
    moveTo(*m, 0.02, 20);
    m->setTrialStrain(0.0);
    m->revertToLastCommit();
    EXPECT_EQ(m->getStrain(), 0.02);
    EXPECT_NEAR(m->getStress(), 10.5, 1.0e-12);

    std::unique_ptr<UniaxialMaterial> copy(m->getCopy());
    EXPECT_EQ(copy->getTag(), 1);
    EXPECT_EQ(copy->getClassTag(), 21);
    for (double d : {0.015, 0.0, -0.015, 0.01}) {
        m->setTrialStrain(d);
        copy->setTrialStrain(d);
        EXPECT_EQ(copy->getStress(), m->getStress()) << d;
        m->commitState();
        copy->commitState();
    }

    m->revertToStart();
    EXPECT_EQ(m->getStress(), 0.0);
    EXPECT_EQ(m->getTangent(), 1000.0);
    m->setTrialStrain(0.02);
    EXPECT_NEAR(m->getStress(), 10.5, 1.0e-12);
}

TEST(Pinching, PrintsAndSavesItself) {
    auto m = model(baseValues());
    m->setTrialStrain(0.005);
    RecordingStream s;
    m->Print(s);
    EXPECT_EQ(s.text, "BondSlipMaterial Tag: 1\nD : 0.005\nEK: 1000\nF : 5\nInput Parameters:\n\n");

    MemoryChannel channel;
    FEM_ObjectBroker broker;
    EXPECT_EQ(m->sendSelf(0, channel), 0);
    EXPECT_EQ(m->recvSelf(0, channel, broker), 0);
}

TEST(Pinching, WarnsOfValuesOutsideTheirRanges) {
    struct Case {
        int index;
        double value;
        const char *message;
    };
    const Case cases[] = {
        {12, -1.0, "Error: Pinching::Pinching  : All gamma values must be >= 0\n\a"},
        {17, -1.0, "Error: Pinching::Pinching  : All 'c' values must be >= 0\n\a"},
        {5, 0.1, "Error: Pinching::Pinching  : CapSlope must be < 0\n\a"},
        {4, 1.5, "Error: Pinching::Pinching  : Residual must be > 0 and <= 1\n\a"},
        {10, -0.1, "Error: Pinching::Pinching  : kappad (dev. point)must be > 0 and <= 1\n\a"},
        {3, 0.9, "Error: Pinching::Pinching  : alpha must be < 0.8 and > -0.8\n\a"},
        {3, -0.1, "Error: Pinching::Pinching  : Error: alfa Hard. can not be equal to alfaCap\n\a"},
    };
    for (const Case &c : cases) {
        std::vector<double> values = baseValues();
        values[c.index] = c.value;
        ConsoleRecorder console;
        model(values);
        EXPECT_EQ(console.text(), c.message) << c.index;
    }

    // Zero cap slope, residual and deviation factor are accepted.
    std::vector<double> values = baseValues();
    values[4] = 0.0;
    values[5] = 0.0;
    values[10] = 0.0;
    ConsoleRecorder console;
    model(values);
    EXPECT_EQ(console.text(), "");
}

// Too few values are not read past: the model says so and refuses every
// trial deformation, which fails the analysis rather than the program.
TEST(Pinching, TooFewValuesRefuseEveryTrial) {
    std::vector<double> values = baseValues();
    values.pop_back();
    Vector short18(18);
    for (int i = 0; i < 18; i++)
        short18(i) = values[i];
    ConsoleRecorder console;
    EXPECT_FALSE(Pinching::checkInput(short18));
    EXPECT_EQ(console.text(), "Error: Pinching(): inputParam, size <19\n");
    auto m = model(values);
    EXPECT_LT(m->setTrialStrain(0.001), 0);
}

// The checks a command refuses values by: every failed one is written, and
// the values the model accepts pass them all.
TEST(Pinching, TheValueChecksNameEveryFault) {
    auto vectorOf = [](const std::vector<double> &values) {
        Vector v(static_cast<int>(values.size()));
        for (size_t i = 0; i < values.size(); i++)
            v(static_cast<int>(i)) = values[i];
        return v;
    };
    {
        ConsoleRecorder console;
        EXPECT_TRUE(Pinching::checkInput(vectorOf(baseValues())));
        EXPECT_EQ(console.text(), "");
    }
    std::vector<double> values = baseValues();
    values[3] = 0.9;   // hardening ratio
    values[11] = -1.0; // a gamma
    ConsoleRecorder console;
    EXPECT_FALSE(Pinching::checkInput(vectorOf(values)));
    EXPECT_EQ(console.text(), "Error: Pinching::Pinching  : All gamma values must be >= 0\n\a"
                              "Error: Pinching::Pinching  : alpha must be < 0.8 and > -0.8\n\a");
}

} // namespace
