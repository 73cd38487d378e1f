// Elastic, elastic-perfectly-plastic, gap and no-tension materials.

#include <gtest/gtest.h>

#include <memory>

#include "core/Information.h"
#include "core/RecordingStream.h"
#include "material/uniaxial/ENTMaterial.h"
#include "material/uniaxial/EPPGapMaterial.h"
#include "material/uniaxial/ElasticMaterial.h"
#include "material/uniaxial/ElasticPPMaterial.h"
#include "material/uniaxial/MaterialTestSupport.h"

namespace {

TEST(ElasticMaterial, StressIsElasticPlusViscous) {
    ElasticMaterial m(1, 100.0, 0.5);
    EXPECT_EQ(m.setTrialStrain(0.01, 2.0), 0);
    // 1 from the spring plus 1 from the dashpot. The tangent stays 100, as the damping part is
    // reported separately by getDampingTangent().
    EXPECT_DOUBLE_EQ(m.getStress(), 100.0 * 0.01 + 0.5 * 2.0);
    EXPECT_EQ(m.getTangent(), 100.0);
    EXPECT_EQ(m.getInitialTangent(), 100.0);
    EXPECT_EQ(m.getDampingTangent(), 0.5);
    EXPECT_EQ(m.getTrialStrainRate(), 2.0);

    double stress = 0.0, tangent = 0.0;
    // The strain rate is the last argument, after the two results: 100 * -0.02 = -2 from strain
    // and 0.5 * -1 = -0.5 from rate.
    EXPECT_EQ(m.setTrialStrainWithResult(-0.02, stress, tangent, -1.0), 0);
    EXPECT_DOUBLE_EQ(stress, -2.0 - 0.5);
    EXPECT_EQ(tangent, 100.0);

    EXPECT_EQ(m.revertToStart(), 0);
    EXPECT_EQ(m.getStrain(), 0.0);
    // Zero stress needs the rate cleared as well as the strain; a rate left at -1 would still give
    // -0.5.
    EXPECT_EQ(m.getStress(), 0.0);
}

TEST(ElasticMaterial, CopyCarriesStrainAndRate) {
    ElasticMaterial m(3, 100.0, 0.5);
    m.setTrialStrain(0.01, 2.0);
    std::unique_ptr<UniaxialMaterial> copy(m.getCopy());
    EXPECT_EQ(copy->getTag(), 3);
    // 100 * 0.01 + 0.5 * 2 = 2, a value the copy reaches only if it has both strain and rate.
    EXPECT_DOUBLE_EQ(copy->getStress(), 2.0);
    EXPECT_EQ(copy->getTrialStrainRate(), 2.0);
}

TEST(ElasticMaterial, ParametersEAndEta) {
    ElasticMaterial m(1, 100.0, 0.0);
    Information info;
    const char *e[] = {"E"};
    const char *eta[] = {"eta"};
    const char *other[] = {"fy"};
    // setParameter() returns the ID that updateParameter() later expects, 1 for E and 2 for eta.
    // An unknown name or an empty word list gives -1.
    EXPECT_EQ(m.setParameter(e, 1, info), 1);
    EXPECT_EQ(info.kind, 2);
    EXPECT_EQ(m.setParameter(eta, 1, info), 2);
    EXPECT_EQ(m.setParameter(other, 1, info), -1);
    EXPECT_EQ(m.setParameter(e, 0, info), -1);

    info.setDouble(250.0);
    EXPECT_EQ(m.updateParameter(1, info), 0);
    info.setDouble(3.0);
    EXPECT_EQ(m.updateParameter(2, info), 0);
    // An ID that setParameter() never hands out is refused, and the values set before it stay in
    // force, as the stress below shows.
    EXPECT_EQ(m.updateParameter(3, info), -1);
    m.setTrialStrain(0.01, 1.0);
    EXPECT_DOUBLE_EQ(m.getStress(), 2.5 + 3.0);
}

TEST(ElasticMaterial, PrintText) {
    RecordingStream s;
    ElasticMaterial m(4, 100.0, 0.5);
    m.Print(s, 0);
    EXPECT_EQ(s.text, "Elastic tag: 4\n  E: 100 eta: 0.5\n");
}

TEST(ElasticPPMaterial, YieldsInTensionAndUnloadsShiftedByThePlasticStrain) {
    // E 1000, yield strain 0.01: fy 10.
    ElasticPPMaterial m(1, 1000.0, 0.01);
    m.setTrialStrain(0.005, 0.0);
    EXPECT_DOUBLE_EQ(m.getStress(), 5.0);
    EXPECT_EQ(m.getTangent(), 1000.0);

    // The elastic stress would be 30; it is capped at 10, and the excess 20 / 1000 = 0.02 becomes
    // plastic strain at the commit.
    strainAndCommit(m, 0.03);
    EXPECT_DOUBLE_EQ(m.getStress(), 10.0);
    EXPECT_EQ(m.getTangent(), 0.0);

    // ep = 0.02 after the commit: the elastic branch starts there.
    m.setTrialStrain(0.025, 0.0);
    EXPECT_NEAR(m.getStress(), 5.0, 1e-12);
    EXPECT_EQ(m.getTangent(), 1000.0);
    m.setTrialStrain(0.0, 0.0);
    // Measured from the plastic strain 0.02 the elastic stress is -20, which is capped at -10.
    EXPECT_DOUBLE_EQ(m.getStress(), -10.0); // compression yield reached again

    m.revertToStart();
    m.setTrialStrain(0.005, 0.0);
    // With the plastic strain 0.02 still in place this trial would end at the compression cap,
    // -10.
    EXPECT_DOUBLE_EQ(m.getStress(), 5.0);
}

TEST(ElasticPPMaterial, AsymmetricYieldAndInitialStrain) {
    // eyp 0.01, eyn -0.002, e0 0.001 with E 1000: fy+ 10, fy- -2.
    ElasticPPMaterial m(1, 1000.0, 0.01, -0.002, 0.001);
    m.setTrialStrain(0.001, 0.0);
    EXPECT_DOUBLE_EQ(m.getStress(), 0.0);
    m.setTrialStrain(-0.0005, 0.0);
    // The strain counts from e0: 1000 * (-0.0005 - 0.001) = -1.5, still inside the compression
    // limit of -2. None of these trials is committed, so no plastic strain carries over from one
    // to the next.
    EXPECT_DOUBLE_EQ(m.getStress(), -1.5);
    m.setTrialStrain(-0.01, 0.0);
    EXPECT_DOUBLE_EQ(m.getStress(), -2.0);
    m.setTrialStrain(0.05, 0.0);
    EXPECT_DOUBLE_EQ(m.getStress(), 10.0);
}

TEST(ElasticPPMaterial, WrongSignsOfTheYieldStrainsAreCorrectedWithAWarning) {
    // The recorder has to exist before the material, because the warnings come from the
    // constructor.
    ConsoleRecorder console;
    ElasticPPMaterial m(1, 1000.0, -0.01, 0.002, 0.0);
    EXPECT_EQ(console.text(), "ElasticPPMaterial::ElasticPPMaterial() - eyp < 0, setting > 0\n"
                              "ElasticPPMaterial::ElasticPPMaterial() - eyn > 0, setting < 0\n");
    m.setTrialStrain(0.05, 0.0);
    // The limits 10 and -2 show that the magnitudes given were kept and only the signs turned
    // round.
    EXPECT_DOUBLE_EQ(m.getStress(), 10.0);
    m.setTrialStrain(-0.05, 0.0);
    EXPECT_DOUBLE_EQ(m.getStress(), -2.0);
}

TEST(ElasticPPMaterial, CopyCarriesThePlasticStrain) {
    ElasticPPMaterial m(2, 1000.0, 0.01);
    strainAndCommit(m, 0.03);
    std::unique_ptr<UniaxialMaterial> copy(m.getCopy());
    copy->setTrialStrain(0.02, 0.0);
    // The copy is at its plastic strain of 0.02, hence no stress; a new material would be at yield
    // with 10.
    EXPECT_NEAR(copy->getStress(), 0.0, 1e-12);
}

class EPPGapTest : public ::testing::Test {
protected:
    // E 1000, fy 10, gap 0.02: contact at 0.02, yield at 0.03.
    double stressAt(EPPGapMaterial &m, double strain) {
        m.setTrialStrain(strain, 0.0);
        return m.getStress();
    }
};

TEST_F(EPPGapTest, NoForceUntilTheGapClosesThenElasticThenYield) {
    EPPGapMaterial m(1, 1000.0, 10.0, 0.02, 0);
    // At zero strain the gap is still open, so the initial tangent is 0 and not E.
    EXPECT_EQ(m.getInitialTangent(), 0.0);
    EXPECT_EQ(stressAt(m, 0.01), 0.0);
    EXPECT_EQ(m.getTangent(), 0.0);
    EXPECT_EQ(stressAt(m, -0.01), 0.0);
    // Only the strain past the gap counts: 1000 * (0.025 - 0.02) = 5. At 0.05 the same rule gives
    // 30, which is capped at 10.
    EXPECT_NEAR(stressAt(m, 0.025), 5.0, 1e-12);
    EXPECT_EQ(m.getTangent(), 1000.0);
    EXPECT_EQ(stressAt(m, 0.05), 10.0);
    EXPECT_EQ(m.getTangent(), 0.0);
}

TEST_F(EPPGapTest, PlasticDeformationMovesTheContactStrain) {
    EPPGapMaterial m(1, 1000.0, 10.0, 0.02, 0);
    // The commit at yield moves the contact strain to 0.05 - 10 / 1000 = 0.04, so 0.045 gives 5
    // and anything below 0.04 gives nothing.
    strainAndCommit(m, 0.05);
    EXPECT_NEAR(stressAt(m, 0.045), 5.0, 1e-12);
    EXPECT_NEAR(stressAt(m, 0.04), 0.0, 1e-12);
    EXPECT_EQ(stressAt(m, 0.035), 0.0);

    // Without damage a commit between the gap and the contact strain pulls
    // the contact strain back.
    strainAndCommit(m, 0.035);
    // Contact now starts at 0.035, the strain just committed: 1000 * (0.04 - 0.035) = 5.
    EXPECT_NEAR(stressAt(m, 0.04), 5.0, 1e-12);
}

TEST_F(EPPGapTest, WithDamageTheGapStaysWidened) {
    EPPGapMaterial m(1, 1000.0, 10.0, 0.02, 1);
    strainAndCommit(m, 0.05);
    // The same commit that pulls the contact strain back without damage leaves it at 0.04 here.
    strainAndCommit(m, 0.035);
    EXPECT_EQ(stressAt(m, 0.04), 0.0);
    EXPECT_NEAR(stressAt(m, 0.045), 5.0, 1e-12);

    // Starting over restores the initial gap.
    m.revertToStart();
    // Back to contact at 0.02; with the widened gap 0.025 would carry nothing.
    EXPECT_NEAR(stressAt(m, 0.025), 5.0, 1e-12);
}

TEST_F(EPPGapTest, NegativeYieldStressMirrorsTheGap) {
    EPPGapMaterial m(1, 1000.0, -10.0, -0.02, 0);
    EXPECT_EQ(stressAt(m, -0.01), 0.0);
    EXPECT_EQ(stressAt(m, 0.01), 0.0);
    EXPECT_NEAR(stressAt(m, -0.025), -5.0, 1e-12);
    EXPECT_EQ(stressAt(m, -0.05), -10.0);
    strainAndCommit(m, -0.05);
    // In the mirrored case the contact strain moves to -0.05 + 10 / 1000 = -0.04.
    EXPECT_NEAR(stressAt(m, -0.04), 0.0, 1e-12);
    EXPECT_NEAR(stressAt(m, -0.045), -5.0, 1e-12);
}

TEST_F(EPPGapTest, ZeroModulusIsReplacedFromTheYieldStress) {
    ConsoleRecorder console;
    EPPGapMaterial m(1, 0.0, 10.0, 0.01, 0);
    EXPECT_EQ(console.text(),
              "EPPGapMaterial::EPPGapMaterial -- E is zero, continuing with E = fy/0.002\n");
    // E = 5000, yield strain 0.01 + 0.002.
    EXPECT_NEAR(stressAt(m, 0.011), 5.0, 1e-12);
    // Past the yield strain 0.012 the stress stays at 10, where the elastic line would give 5000 *
    // 0.0025 = 12.5.
    EXPECT_EQ(stressAt(m, 0.0125), 10.0);
}

TEST_F(EPPGapTest, WarningsForOppositeSignsAndABadDamageSwitch) {
    ConsoleRecorder console;
    EPPGapMaterial m(1, 1000.0, 10.0, -0.01, 2);
    EXPECT_EQ(console.text(), "EPPGapMaterial::EPPGapMaterial -- Alternate signs on fy and E "
                              "encountered, continuing anyway\n"
                              "%s -- damage switch must be 0 or 1\n");
    // Any non-zero switch accumulates damage.
    strainAndCommit(m, 0.05);
    strainAndCommit(m, 0.0);
    EXPECT_EQ(stressAt(m, 0.04), 0.0);
}

// Nothing gives the yield strain: the material says so and refuses every trial.
TEST(EPPGapMaterial, ZeroModulusAndZeroYieldStressRefuseEveryTrial) {
    ConsoleRecorder console;
    // The replacement modulus is 0 / 0.002, again zero, so the second message follows the first.
    EPPGapMaterial m(1, 0.0, 0.0, 0.01, 0);
    EXPECT_EQ(console.text(),
              "EPPGapMaterial::EPPGapMaterial -- E is zero, continuing with E = fy/0.002\n"
              "EPPGapMaterial::EPPGapMaterial -- E and fy are zero\n");
    // The negative return is how a caller learns that the trial was refused; the stress stays at
    // 0.
    EXPECT_LT(m.setTrialStrain(0.02), 0);
    EXPECT_EQ(m.getStress(), 0.0);
}

TEST(EPPGapMaterial, CopyCarriesTheMovedContactStrain) {
    EPPGapMaterial m(1, 1000.0, 10.0, 0.02, 0);
    strainAndCommit(m, 0.05);
    std::unique_ptr<UniaxialMaterial> copy(m.getCopy());
    copy->setTrialStrain(0.045, 0.0);
    // The copy measures from the moved contact strain 0.04. From the initial gap of 0.02 it would
    // already be at yield with 10.
    EXPECT_NEAR(copy->getStress(), 5.0, 1e-12);
}

TEST(ENTMaterial, CarriesCompressionOnly) {
    ENTMaterial m(1, 200.0);
    m.setTrialStrain(0.0, 0.0);
    EXPECT_EQ(m.getStress(), 0.0);
    // Zero strain counts as the compression side: the stress is 0 but the stiffness is there,
    // while the slightest tension removes it.
    EXPECT_EQ(m.getTangent(), 200.0);
    m.setTrialStrain(1e-6, 0.0);
    EXPECT_EQ(m.getStress(), 0.0);
    EXPECT_EQ(m.getTangent(), 0.0);
    m.setTrialStrain(-0.01, 0.0);
    EXPECT_DOUBLE_EQ(m.getStress(), -2.0);
    EXPECT_EQ(m.getTangent(), 200.0);
    EXPECT_EQ(m.getInitialTangent(), 200.0);

    Information info;
    const char *e[] = {"E"};
    EXPECT_EQ(m.setParameter(e, 1, info), 1);
    info.setDouble(100.0);
    EXPECT_EQ(m.updateParameter(1, info), 0);
    // The new modulus acts on the trial strain already set, -0.01, without another call to
    // setTrialStrain().
    EXPECT_DOUBLE_EQ(m.getStress(), -1.0);
}

} // namespace
