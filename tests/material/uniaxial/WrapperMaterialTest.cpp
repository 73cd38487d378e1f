// Path-independent, strain-limit and fatigue wrappers.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/RecordingStream.h"
#include "material/uniaxial/ElasticMaterial.h"
#include "material/uniaxial/FatigueMaterial.h"
#include "material/uniaxial/MaterialTestSupport.h"
#include "material/uniaxial/MinMaxMaterial.h"
#include "material/uniaxial/PathIndependentMaterial.h"
#include "material/uniaxial/Steel01.h"

namespace {

double stressAt(UniaxialMaterial &m, double strain) {
    m.setTrialStrain(strain, 0.0);
    return m.getStress();
}

TEST(PathIndependentMaterial, UnloadingRetracesTheLoadingCurve) {
    Steel01 steel(1, 60.0, 30000.0, 0.02, 0.0, 55.0, 0.0, 55.0);
    PathIndependentMaterial m(2, steel);
    strainAndCommit(m, 0.003);
    EXPECT_NEAR(m.getStress(), 60.6, 1e-10);
    EXPECT_NEAR(stressAt(m, 0.001), 30.0, 1e-10); // not 60.6 - 60
    EXPECT_EQ(m.getTangent(), 30000.0);
    EXPECT_EQ(m.getInitialTangent(), 30000.0);
    EXPECT_EQ(m.getStrain(), 0.001);
    EXPECT_EQ(m.revertToLastCommit(), 0);
    EXPECT_EQ(m.revertToStart(), 0);

    std::unique_ptr<UniaxialMaterial> copy(m.getCopy());
    EXPECT_NEAR(stressAt(*copy, 0.003), 60.6, 1e-10);

    RecordingStream s;
    m.Print(s, 0);
    EXPECT_EQ(s.text, "PathIndependentMaterial tag: 2\n\tmaterial: 1\n");
}

TEST(MinMaxMaterial, FailsOutsideTheOpenWindow) {
    ElasticMaterial elastic(1, 100.0, 0.0);
    MinMaxMaterial m(2, elastic, -0.01, 0.01);
    EXPECT_DOUBLE_EQ(stressAt(m, 0.005), 0.5);
    EXPECT_EQ(m.getTangent(), 100.0);

    for (double strain : {0.01, -0.01, 0.02}) {
        EXPECT_EQ(stressAt(m, strain), 0.0) << strain;
        EXPECT_DOUBLE_EQ(m.getTangent(), 1.0e-8 * 100.0);
        EXPECT_EQ(m.getDampingTangent(), 0.0);
    }

    // Not committed: back inside the window it recovers.
    EXPECT_DOUBLE_EQ(stressAt(m, -0.005), -0.5);
}

TEST(MinMaxMaterial, ACommittedFailureIsPermanentUntilRevertToStart) {
    ElasticMaterial elastic(1, 100.0, 0.0);
    MinMaxMaterial m(2, elastic, -0.01, 0.01);
    strainAndCommit(m, 0.005);
    strainAndCommit(m, 0.012);
    EXPECT_EQ(stressAt(m, 0.005), 0.0);
    EXPECT_EQ(m.revertToLastCommit(), 0);
    EXPECT_EQ(stressAt(m, 0.0), 0.0);

    std::unique_ptr<UniaxialMaterial> copy(m.getCopy());
    EXPECT_EQ(stressAt(*copy, 0.005), 0.0);

    m.revertToStart();
    EXPECT_DOUBLE_EQ(stressAt(m, 0.005), 0.5);

    RecordingStream s;
    m.Print(s, 0);
    EXPECT_EQ(s.text,
              "MinMaxMaterial tag: 2\n\tMaterial: 1\n\tMin strain: -0.01\n\tMax strain: 0.01\n");
}

// Fatigue with Nf 10 cycles at the reference range E0 0.002 and the default
// exponent: a half cycle of range r adds 0.5 / N(r), N(r) = Nf (r / E0)^(1/FE).
class FatigueTest : public ::testing::Test {
protected:
    const double Nf = 10.0;
    const double E0 = 0.002;
    const double FE = -0.4329004329004329;
    ElasticMaterial elastic{1, 100.0, 0.0};
    FatigueMaterial fatigue{2, elastic, 1.0, Nf, E0, FE};

    // Cycles between +E0/2 and -E0/2 from zero, one committed step per peak,
    // and returns the 1-based number of the step that failed (0: none).
    // Before each final trial the step can make a zig-zag of trials that
    // the count must ignore.
    int cycleUntilFailure(int maxSteps, bool zigzag) {
        for (int step = 1; step <= maxSteps; step++) {
            double peak = (step % 2 == 1) ? 0.5 * E0 : -0.5 * E0;
            if (zigzag) {
                fatigue.setTrialStrain(-peak, 0.0);
                fatigue.setTrialStrain(0.3 * peak, 0.0);
            }
            fatigue.setTrialStrain(peak, 0.0);
            fatigue.commitState();
            if (fatigue.getStress() == 0.0)
                return step;
        }
        return 0;
    }
};

// The first two reversals count the ranges E0 (0.5 / Nf = 0.05) and E0 / 2
// (0.5 / N(E0/2)); every later one adds 0.05. Step k fails when the damage
// after step k-1 plus the 0.05 of its own half cycle passes 1:
// 0.05 + 0.5 / N(E0/2) + 0.05 (k - 4) + 0.05 > 1.
int expectedFailingStep(double Nf, double FE) {
    double smallHalf = 0.5 / (Nf * std::pow(0.5, 1.0 / FE));
    int k = 4;
    while (0.05 + smallHalf + 0.05 * (k - 4) + 0.05 <= 1.0)
        k++;
    return k;
}

TEST_F(FatigueTest, ConstantAmplitudeCyclingFailsAfterAboutTwiceNfHalfCycles) {
    ConsoleRecorder console;
    int expected = expectedFailingStep(Nf, FE);
    EXPECT_EQ(expected, 22);
    EXPECT_EQ(cycleUntilFailure(100, false), expected);
    EXPECT_EQ(console.text(), "Fail!\n");
    EXPECT_DOUBLE_EQ(fatigue.getTangent(), 1.0e-8 * 100.0);
    // Failed for good.
    EXPECT_EQ(stressAt(fatigue, 0.0001), 0.0);
}

TEST_F(FatigueTest, IterationsWithinAStepAddNoDamage) {
    ConsoleRecorder console;
    EXPECT_EQ(cycleUntilFailure(100, true), expectedFailingStep(Nf, FE));
}

TEST_F(FatigueTest, RevertedTrialsAddNoDamage) {
    ConsoleRecorder console;
    for (int i = 0; i < 200; i++) {
        fatigue.setTrialStrain((i % 2 == 0) ? 0.01 : -0.01, 0.0);
        fatigue.revertToLastCommit();
    }
    EXPECT_EQ(cycleUntilFailure(100, false), expectedFailingStep(Nf, FE));
}

TEST_F(FatigueTest, RevertToStartGivesAVirginMaterial) {
    ConsoleRecorder console;
    int expected = expectedFailingStep(Nf, FE);
    ASSERT_EQ(cycleUntilFailure(100, false), expected);
    fatigue.revertToStart();
    EXPECT_NEAR(stressAt(fatigue, 0.001), 0.1, 1e-15);
    fatigue.revertToLastCommit();
    EXPECT_EQ(cycleUntilFailure(100, false), expected);
}

TEST_F(FatigueTest, MonotonicLoadingFailsOnlyWhenOneHalfCycleWould) {
    // One half cycle from 0 to r fails when 0.5 / N(r) > Dmax, that is for
    // r > E0 (0.5 / Nf)^FE.
    ConsoleRecorder console;
    const double limit = E0 * std::pow(0.5 / Nf, FE);
    double strain = 0.0;
    int steps = 0;
    while (true) {
        strain += 0.0001;
        strainAndCommit(fatigue, strain);
        if (fatigue.getStress() == 0.0)
            break;
        ASSERT_LT(++steps, 1000);
    }
    EXPECT_GT(strain, limit);
    EXPECT_LE(strain - 0.0001, limit);
}

TEST_F(FatigueTest, PassesThroughBeforeFailureAndPrints) {
    EXPECT_DOUBLE_EQ(stressAt(fatigue, 0.0005), 0.05);
    EXPECT_EQ(fatigue.getTangent(), 100.0);
    EXPECT_EQ(fatigue.getInitialTangent(), 100.0);
    EXPECT_EQ(fatigue.getStrain(), 0.0005);

    std::unique_ptr<UniaxialMaterial> copy(fatigue.getCopy());
    EXPECT_EQ(copy->getTag(), 2);
    EXPECT_EQ(copy->getClassTag(), 20);

    RecordingStream s;
    fatigue.Print(s, 0);
    EXPECT_EQ(s.text.rfind("FatigueMaterial tag: 2\n\tMaterial: 1\n\tD: 0 Dmax: 1\nNf: 10 E0: "
                           "0.002 FE: -0.4329 b: ",
                           0),
              0u);
}

} // namespace
