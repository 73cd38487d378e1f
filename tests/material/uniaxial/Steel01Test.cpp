#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/Information.h"
#include "core/RecordingStream.h"
#include "material/uniaxial/MaterialTestSupport.h"
#include "material/uniaxial/Steel01.h"

namespace {

// fy 60, E0 30000, b 0.02: yield strain 0.002, hardening slope 600, and
// F = (1 - b) fy = 58.8 between each bound and the hardening line.
Steel01 bar(int tag = 1) {
    return Steel01(tag, 60.0, 30000.0, 0.02, 0.0, 55.0, 0.0, 55.0);
}

TEST(Steel01, MonotonicTensionIsElasticThenHardens) {
    Steel01 m = bar();
    m.setTrialStrain(0.001, 0.0);
    EXPECT_DOUBLE_EQ(m.getStress(), 30.0);
    EXPECT_EQ(m.getTangent(), 30000.0);
    m.setTrialStrain(0.002, 0.0);
    EXPECT_NEAR(m.getStress(), 60.0, 1e-12);
    m.setTrialStrain(0.01, 0.0);
    EXPECT_NEAR(m.getStress(), 60.0 + 600.0 * 0.008, 1e-12);
    EXPECT_DOUBLE_EQ(m.getTangent(), 600.0);
    EXPECT_EQ(m.getInitialTangent(), 30000.0);
}

TEST(Steel01, CycleThroughYieldInBothDirections) {
    // Bounds 600 e +- 58.8: at 0.003 the upper bound 60.6; back to -0.003 the
    // elastic predictor 60.6 - 180 is below the lower bound -60.6; back to 0
    // the elastic line 60.6 - ... gives -60.6 + 90 = 29.4.
    Steel01 m = bar();
    const double strains[] = {0.003, -0.003, 0.0};
    const double stresses[] = {60.6, -60.6, 29.4};
    const double tangents[] = {600.0, 600.0, 30000.0};
    for (int i = 0; i < 3; i++) {
        double stress = 0.0, tangent = 0.0;
        EXPECT_EQ(m.setTrialStrainWithResult(strains[i], stress, tangent, 0.0), 0);
        EXPECT_NEAR(stress, stresses[i], 1e-10) << i;
        EXPECT_DOUBLE_EQ(tangent, tangents[i]) << i;
        m.commitState();
    }
}

TEST(Steel01, TrialsAreMeasuredFromTheCommittedState) {
    Steel01 m = bar();
    strainAndCommit(m, 0.003);
    m.setTrialStrain(-0.003, 0.0);
    m.setTrialStrain(0.0025, 0.0); // from the committed 60.6, elastic
    EXPECT_NEAR(m.getStress(), 60.6 - 30000.0 * 0.0005, 1e-10);
    m.revertToLastCommit();
    EXPECT_NEAR(m.getStress(), 60.6, 1e-10);
    EXPECT_EQ(m.getStrain(), 0.003);
}

TEST(Steel01, IsotropicHardeningMovesTheOppositeBoundAfterAReversal) {
    // a1 = 0.5, a2 = 2: after the reversal from a maximum of 0.006 the
    // negative bound moves by 1 + 0.5 (0.006 / (2 * 2 * 0.002))^0.8.
    Steel01 m(1, 60.0, 30000.0, 0.02, 0.5, 2.0, 0.0, 55.0);
    strainAndCommit(m, 0.006);
    strainAndCommit(m, 0.005); // reversal: the shift applies from now on
    double shiftN = 1.0 + 0.5 * std::pow(0.006 / (2.0 * 2.0 * 0.002), 0.8);
    m.setTrialStrain(-0.01, 0.0);
    EXPECT_NEAR(m.getStress(), 600.0 * -0.01 - 58.8 * shiftN, 1e-10);
}

TEST(Steel01, WithoutIsotropicHardeningTheBoundsNeverMove) {
    // a1 = a3 = 0 with zero reference strains too: the bounds stay put rather
    // than turning into 0 * infinity.
    Steel01 m(1, 60.0, 30000.0, 0.02, 0.0, 0.0, 0.0, 0.0);
    for (int cycle = 0; cycle < 3; cycle++) {
        strainAndCommit(m, 0.01);
        EXPECT_NEAR(m.getStress(), 6.0 + 58.8, 1e-10);
        strainAndCommit(m, -0.01);
        EXPECT_NEAR(m.getStress(), -6.0 - 58.8, 1e-10);
    }
}

TEST(Steel01, ZeroIncrementsDoNotDisturbTheLoadingHistory) {
    // The isotropic case above with steps of zero increment on the way: at
    // the start, at the peak and after the reversal. Same bound shift.
    Steel01 m(1, 60.0, 30000.0, 0.02, 0.5, 2.0, 0.0, 55.0);
    strainAndCommit(m, 0.0);
    strainAndCommit(m, 0.006);
    strainAndCommit(m, 0.006);
    strainAndCommit(m, 0.005);
    strainAndCommit(m, 0.005);
    double shiftN = 1.0 + 0.5 * std::pow(0.006 / (2.0 * 2.0 * 0.002), 0.8);
    m.setTrialStrain(-0.01, 0.0);
    EXPECT_NEAR(m.getStress(), 600.0 * -0.01 - 58.8 * shiftN, 1e-10);
}

TEST(Steel01, RevertToStartRestoresTheVirginState) {
    Steel01 m(1, 60.0, 30000.0, 0.02, 0.5, 2.0, 0.5, 2.0);
    strainAndCommit(m, 0.01);
    strainAndCommit(m, -0.01);
    strainAndCommit(m, 0.004);
    m.revertToStart();
    EXPECT_EQ(m.getStress(), 0.0);
    EXPECT_EQ(m.getTangent(), 30000.0);
    m.setTrialStrain(0.01, 0.0);
    EXPECT_NEAR(m.getStress(), 6.0 + 58.8, 1e-10);
}

TEST(Steel01, CopyCarriesCommittedAndTrialState) {
    Steel01 m = bar(9);
    strainAndCommit(m, 0.003);
    m.setTrialStrain(0.001, 0.0);
    std::unique_ptr<UniaxialMaterial> copy(m.getCopy());
    EXPECT_EQ(copy->getTag(), 9);
    EXPECT_NEAR(copy->getStress(), 0.6, 1e-10);
    copy->revertToLastCommit();
    EXPECT_NEAR(copy->getStress(), 60.6, 1e-10);
}

TEST(Steel01, Parameters) {
    ConsoleRecorder console;
    Steel01 m = bar();
    Information info;
    const char *names[] = {"sigmaY", "E", "b", "a1", "a2", "a3", "a4"};
    for (int i = 0; i < 7; i++) {
        const char *words[] = {names[i]};
        EXPECT_EQ(m.setParameter(words, 1, info), i + 1) << names[i];
        EXPECT_EQ(info.kind, 2);
    }
    EXPECT_EQ(console.text(), "");
    const char *bad[] = {"fy"};
    EXPECT_EQ(m.setParameter(bad, 1, info), -1);
    EXPECT_EQ(console.text(), "WARNING: Could not set parameter in Steel01. \n");
    EXPECT_EQ(m.setParameter(bad, 0, info), -1);

    info.setDouble(40.0);
    EXPECT_EQ(m.updateParameter(1, info), 0);
    info.setDouble(20000.0);
    EXPECT_EQ(m.updateParameter(2, info), 0);
    EXPECT_EQ(m.getTangent(), 20000.0);
    EXPECT_EQ(m.updateParameter(8, info), -1);
    m.setTrialStrain(0.01, 0.0);
    EXPECT_NEAR(m.getStress(), 400.0 * 0.01 + 0.98 * 40.0, 1e-10);
}

TEST(Steel01, PrintText) {
    RecordingStream s;
    Steel01 m = bar(3);
    m.Print(s, 0);
    EXPECT_EQ(s.text, "Steel01 tag: 3\n  fy: 60   E0: 30000   b:  0.02   a1: 0   a2: 55   a3: 0 "
                      "  a4: 55 ");
}

} // namespace
