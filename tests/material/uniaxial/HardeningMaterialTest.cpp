#include <gtest/gtest.h>

#include <memory>

#include "core/Information.h"
#include "core/RecordingStream.h"
#include "domain/CurrentTimeStep.h"
#include "material/uniaxial/HardeningMaterial.h"
#include "material/uniaxial/MaterialTestSupport.h"

namespace {

double stressAt(UniaxialMaterial &m, double strain) {
    m.setTrialStrain(strain, 0.0);
    return m.getStress();
}

// Sets the current time step for one test and puts the old one back.
class TimeStep {
public:
    explicit TimeStep(double dt) : saved(currentTimeStep) { currentTimeStep = dt; }
    ~TimeStep() { currentTimeStep = saved; }

private:
    double saved;
};

// E 1000, sigmaY 10, Hkin 100: at 0.02 the elastic predictor 20 exceeds the
// yield surface by 10, the return takes dl = 10 / 1100, and the stress is
// 20 - 1000 dl = 10.909...
TEST(HardeningMaterial, KinematicHardeningReturnMapping) {
    HardeningMaterial m(1, 1000.0, 10.0, 0.0, 100.0, 0.0);
    EXPECT_NEAR(stressAt(m, 0.005), 5.0, 1e-12);
    EXPECT_EQ(m.getTangent(), 1000.0);
    EXPECT_NEAR(stressAt(m, 0.02), 20.0 - 1000.0 * 10.0 / 1100.0, 1e-12);
    EXPECT_NEAR(m.getStress(), 10.909, 1e-3);
    EXPECT_NEAR(m.getTangent(), 1000.0 * 100.0 / 1100.0, 1e-9);

    // Back stress 100 dl: reversed loading yields at 10.909 - 2 * 10 = -9.09
    // in stress, and a trial at -0.01 returns to exactly -10.
    m.commitState();
    EXPECT_NEAR(stressAt(m, 0.01), 1000.0 * (0.01 - 10.0 / 1100.0), 1e-12);
    EXPECT_EQ(m.getTangent(), 1000.0);
    EXPECT_NEAR(stressAt(m, -0.01), -10.0, 1e-12);
}

TEST(HardeningMaterial, IsotropicHardeningGrowsTheYieldStress) {
    HardeningMaterial m(1, 1000.0, 10.0, 100.0, 0.0, 0.0);
    strainAndCommit(m, 0.02);
    double alpha = 10.0 / 1100.0;
    EXPECT_NEAR(m.getStress(), 10.0 + 100.0 * alpha, 1e-12);
    // Reversed: the trial -19.09 exceeds the grown surface 10 + 100 alpha;
    // the stress lands on it, grown by the new plastic strain.
    double trial = 1000.0 * (-0.01 - alpha);
    double dl = (-trial - (10.0 + 100.0 * alpha)) / 1100.0;
    EXPECT_NEAR(stressAt(m, -0.01), -(10.0 + 100.0 * (alpha + dl)), 1e-12);
}

TEST(HardeningMaterial, AsecondTrialAtTheSameStrainChangesNothing) {
    HardeningMaterial m(1, 1000.0, 10.0, 0.0, 100.0, 0.0);
    strainAndCommit(m, 0.02);
    double stress = m.getStress();
    double tangent = m.getTangent();
    m.setTrialStrain(0.02, 0.0);
    EXPECT_EQ(m.getStress(), stress);
    EXPECT_EQ(m.getTangent(), tangent);
}

TEST(HardeningMaterial, ViscosityRaisesTheStressAndMoreSoForAShorterStep) {
    HardeningMaterial rateIndependent(1, 1000.0, 10.0, 0.0, 100.0, 0.0);
    HardeningMaterial viscous(2, 1000.0, 10.0, 0.0, 100.0, 10.0);
    double reference = stressAt(rateIndependent, 0.02);
    {
        TimeStep dt(1.0);
        // v = eta / dt = 10: dl = 10 / 1110.
        EXPECT_NEAR(stressAt(viscous, 0.02), 20.0 - 1000.0 * 10.0 / 1110.0, 1e-12);
        EXPECT_GT(viscous.getStress(), reference);
        EXPECT_NEAR(viscous.getTangent(), 1000.0 * 110.0 / 1110.0, 1e-9);
    }
    viscous.revertToStart();
    {
        TimeStep dt(0.5);
        EXPECT_NEAR(stressAt(viscous, 0.02), 20.0 - 1000.0 * 10.0 / 1120.0, 1e-12);
    }
    viscous.revertToStart();
    {
        // No time step: the viscous term is left out rather than infinite.
        TimeStep dt(0.0);
        EXPECT_NEAR(stressAt(viscous, 0.02), reference, 1e-12);
    }
}

TEST(HardeningMaterial, OnlyTheLastTrialOfAStepIsCommitted) {
    HardeningMaterial m(1, 1000.0, 10.0, 0.0, 100.0, 0.0);
    m.setTrialStrain(0.02, 0.0);  // plastic
    m.setTrialStrain(0.005, 0.0); // elastic
    m.commitState();
    // Still virgin: 0.015 exceeds yield by 5.
    EXPECT_NEAR(stressAt(m, 0.015), 15.0 - 1000.0 * 5.0 / 1100.0, 1e-12);
}

TEST(HardeningMaterial, RevertToStartAndCopy) {
    HardeningMaterial m(4, 1000.0, 10.0, 0.0, 100.0, 0.0);
    strainAndCommit(m, 0.02);
    std::unique_ptr<UniaxialMaterial> copy(m.getCopy());
    EXPECT_EQ(copy->getTag(), 4);
    EXPECT_EQ(copy->getStress(), m.getStress());
    EXPECT_NEAR(stressAt(*copy, 0.01), 1000.0 * (0.01 - 10.0 / 1100.0), 1e-12);

    m.revertToStart();
    EXPECT_EQ(m.getStress(), 0.0);
    EXPECT_EQ(m.getTangent(), 1000.0);
    EXPECT_NEAR(stressAt(m, 0.01), 10.0, 1e-12);
}

TEST(HardeningMaterial, Parameters) {
    ConsoleRecorder console;
    HardeningMaterial m(1, 1000.0, 10.0, 0.0, 100.0, 0.0);
    Information info;
    struct Case {
        const char *name;
        int id;
    } cases[] = {{"sigmaY", 1}, {"fy", 1}, {"E", 2}, {"H_kin", 3}, {"H_iso", 4}};
    for (const Case &c : cases) {
        const char *words[] = {c.name};
        EXPECT_EQ(m.setParameter(words, 1, info), c.id) << c.name;
        EXPECT_EQ(info.kind, 2);
    }
    const char *bad[] = {"Hkin"};
    EXPECT_EQ(m.setParameter(bad, 1, info), -1);
    EXPECT_EQ(console.text(), "WARNING: Could not set parameter in HardeningMaterial. \n");

    info.setDouble(20.0);
    EXPECT_EQ(m.updateParameter(1, info), 0);
    EXPECT_EQ(m.updateParameter(5, info), -1);
    EXPECT_NEAR(stressAt(m, 0.02), 20.0, 1e-12); // yield now at 20
}

} // namespace
