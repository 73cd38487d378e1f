#include <gtest/gtest.h>

#include <memory>

#include "core/Information.h"
#include "core/RecordingStream.h"
#include "material/uniaxial/Concrete01.h"
#include "material/uniaxial/MaterialTestSupport.h"

namespace {

// fpc 5 at epsc0 0.002, fpcu 1 at epscu 0.006 (given positive, stored
// negative): Ec0 = 2 fpc / epsc0 = 5000, descending slope
// (fpc - fpcu) / (epsc0 - epscu) = -4 / 0.004 = -1000.
Concrete01 concrete() {
    return Concrete01(1, 5.0, 0.002, 1.0, 0.006);
}

double stressAt(UniaxialMaterial &m, double strain) {
    m.setTrialStrain(strain, 0.0);
    return m.getStress();
}

TEST(Concrete01, EnvelopeParabolaDescentAndResidual) {
    Concrete01 m = concrete();
    EXPECT_DOUBLE_EQ(m.getInitialTangent(), 5000.0);
    EXPECT_DOUBLE_EQ(m.getTangent(), 5000.0);

    // Parabola: h = strain / epsc0, stress = fpc (2h - h^2), tangent Ec0 (1 - h).
    EXPECT_NEAR(stressAt(m, -0.001), -5.0 * (1.0 - 0.25), 1e-12);
    EXPECT_NEAR(m.getTangent(), 2500.0, 1e-9);
    EXPECT_NEAR(stressAt(m, -0.0019), -5.0 * (1.9 - 0.9025), 1e-12);
    EXPECT_NEAR(m.getTangent(), 250.0, 1e-9);

    // The peak.
    EXPECT_NEAR(stressAt(m, -0.002), -5.0, 1e-12);

    // Straight descent, then the residual stress.
    EXPECT_NEAR(stressAt(m, -0.004), -3.0, 1e-12);
    EXPECT_NEAR(m.getTangent(), -1000.0, 1e-9);
    EXPECT_EQ(stressAt(m, -0.008), -1.0);
    EXPECT_EQ(m.getTangent(), 0.0);
}

TEST(Concrete01, NoTension) {
    Concrete01 m = concrete();
    double stress = 1.0, tangent = 1.0;
    m.setTrialStrainWithResult(0.001, stress, tangent, 0.0);
    EXPECT_EQ(stress, 0.0);
    EXPECT_EQ(tangent, 0.0);
}

TEST(Concrete01, UnloadsWithTheDegradedStiffnessAndReloadsAlongIt) {
    // From -0.004 on the envelope (stress -3): h = 2, so the end strain is
    // 0.834 epsc0 = -0.001668, and the unloading slope is
    // -3 / (-0.004 + 0.001668).
    const double endStrain = 0.834 * -0.002;
    const double slope = -3.0 / (-0.004 - endStrain);
    Concrete01 m = concrete();
    strainAndCommit(m, -0.002);
    strainAndCommit(m, -0.004);

    EXPECT_NEAR(stressAt(m, -0.003), -3.0 + slope * 0.001, 1e-10);
    EXPECT_NEAR(m.getTangent(), slope, 1e-6);

    // Past the end strain the stress is zero, also into tension.
    EXPECT_EQ(stressAt(m, -0.001), 0.0);
    EXPECT_EQ(m.getTangent(), 0.0);
    strainAndCommit(m, 0.001);
    EXPECT_EQ(m.getStress(), 0.0);

    // Reloading: zero until the end strain, then the unloading line.
    EXPECT_EQ(stressAt(m, -0.0015), 0.0);
    EXPECT_NEAR(stressAt(m, -0.003), slope * (-0.003 - endStrain), 1e-10);
    EXPECT_NEAR(m.getTangent(), slope, 1e-6);

    // Beyond the previous minimum the envelope takes over again.
    EXPECT_NEAR(stressAt(m, -0.005), -2.0, 1e-12);
}

TEST(Concrete01, SmallExcursionsUnloadWithTheInitialStiffness) {
    // At -0.0005 the end-strain rule would give a slope steeper than Ec0, so
    // the end strain moves to min - stress / Ec0 and the slope is Ec0.
    Concrete01 m = concrete();
    strainAndCommit(m, -0.0005);
    const double peak = -5.0 * (0.5 - 0.0625);
    EXPECT_NEAR(m.getStress(), peak, 1e-12);
    EXPECT_NEAR(stressAt(m, -0.0003), peak + 5000.0 * 0.0002, 1e-10);
    EXPECT_DOUBLE_EQ(m.getTangent(), 5000.0);
    EXPECT_EQ(stressAt(m, -0.00006), 0.0); // past min - stress / Ec0 = -0.0000625
}

TEST(Concrete01, ADiscardedTrialLeavesNoHistoryBehind) {
    // A trial to a new minimum followed, in the same step, by a trial into
    // tension: the committed minimum must stay where the last commit put it.
    Concrete01 m = concrete();
    strainAndCommit(m, -0.003);
    m.setTrialStrain(-0.005, 0.0);
    m.setTrialStrain(0.001, 0.0);
    m.commitState();
    // -0.004 lies beyond the committed minimum -0.003: on the envelope.
    EXPECT_NEAR(stressAt(m, -0.004), -3.0, 1e-12);
}

TEST(Concrete01, RevertToLastCommitAndToStart) {
    Concrete01 m = concrete();
    strainAndCommit(m, -0.004);
    m.setTrialStrain(-0.006, 0.0);
    m.revertToLastCommit();
    EXPECT_NEAR(m.getStress(), -3.0, 1e-12);
    EXPECT_EQ(m.getStrain(), -0.004);

    m.revertToStart();
    EXPECT_EQ(m.getStress(), 0.0);
    EXPECT_DOUBLE_EQ(m.getTangent(), 5000.0);
    EXPECT_NEAR(stressAt(m, -0.001), -3.75, 1e-12);
}

TEST(Concrete01, CopyContinuesFromTheCommittedHistory) {
    const double endStrain = 0.834 * -0.002;
    const double slope = -3.0 / (-0.004 - endStrain);
    Concrete01 m = concrete();
    strainAndCommit(m, -0.004);
    std::unique_ptr<UniaxialMaterial> copy(m.getCopy());
    EXPECT_EQ(copy->getTag(), 1);
    EXPECT_NEAR(stressAt(*copy, -0.003), -3.0 + slope * 0.001, 1e-10);
}

TEST(Concrete01, Parameters) {
    ConsoleRecorder console;
    Concrete01 m = concrete();
    Information info;
    const char *names[] = {"fc", "epsco", "fcu", "epscu"};
    for (int i = 0; i < 4; i++) {
        const char *words[] = {names[i]};
        EXPECT_EQ(m.setParameter(words, 1, info), i + 1);
        EXPECT_EQ(info.kind, 2);
    }
    const char *bad[] = {"fpc"};
    EXPECT_EQ(m.setParameter(bad, 1, info), -1);
    EXPECT_EQ(console.text(), "WARNING: Could not set parameter in Concrete01! \n");

    // A positive value is stored negated and the tangents follow.
    info.setDouble(6.0);
    EXPECT_EQ(m.updateParameter(1, info), 0);
    EXPECT_DOUBLE_EQ(m.getInitialTangent(), 6000.0);
    EXPECT_DOUBLE_EQ(m.getTangent(), 6000.0);
    EXPECT_NEAR(stressAt(m, -0.002), -6.0, 1e-12);

    // Any other ID changes nothing but still resets the tangents.
    m.setTrialStrain(-0.004, 0.0);
    EXPECT_EQ(m.updateParameter(9, info), 0);
    EXPECT_DOUBLE_EQ(m.getTangent(), 6000.0);
}

TEST(Concrete01, PrintText) {
    RecordingStream s;
    Concrete01 m = concrete();
    m.Print(s, 0);
    EXPECT_EQ(s.text,
              "Concrete01, tag: 1\n  fpc: -5\n  epsc0: -0.002\n  fpcu: -1\n  epscu: -0.006\n");
}

} // namespace
