/*
 * Checks a damper whose stress is C |rate|^alpha with the sign of the rate, including its damping
 * tangent, its treatment of a negative exponent and its copy.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/RecordingStream.h"
#include "material/uniaxial/ViscousMaterial.h"

namespace {

TEST(ViscousMaterial, LinearDamperForAlphaOne) {
    ViscousMaterial m(1, 3.0, 1.0);
    // The strain 0.5 has no effect: stress follows the rate alone, and getStrain reports zero.
    m.setTrialStrain(0.5, 2.0);
    EXPECT_DOUBLE_EQ(m.getStress(), 6.0);
    EXPECT_DOUBLE_EQ(m.getDampingTangent(), 3.0);
    EXPECT_EQ(m.getTrialStrainRate(), 2.0);
    EXPECT_EQ(m.getStrain(), 0.0);
    EXPECT_EQ(m.getTangent(), 0.0);
    EXPECT_EQ(m.getInitialTangent(), 0.0);
    m.setTrialStrain(0.5, -2.0);
    EXPECT_DOUBLE_EQ(m.getStress(), -6.0);
}

TEST(ViscousMaterial, PowerLawAndAFiniteTangentAtRest) {
    ViscousMaterial m(1, 3.0, 0.5);
    m.setTrialStrain(0.0, 4.0);
    EXPECT_DOUBLE_EQ(m.getStress(), 3.0 * 2.0);
    // alpha C |rate|^(alpha - 1) = 0.5 * 3 / sqrt(4) = 0.75.
    EXPECT_DOUBLE_EQ(m.getDampingTangent(), 0.5 * 3.0 / 2.0);
    m.setTrialStrain(0.0, -4.0);
    EXPECT_DOUBLE_EQ(m.getStress(), -6.0);

    m.setTrialStrain(0.0, 0.0);
    EXPECT_EQ(m.getStress(), 0.0);
    // For alpha below 1 the formula is infinite at zero rate, so 1.0e-11 stands in for the rate.
    EXPECT_DOUBLE_EQ(m.getDampingTangent(), 0.5 * 3.0 * std::pow(1.0e-11, -0.5));

    m.revertToStart();
    EXPECT_EQ(m.getTrialStrainRate(), 0.0);
}

TEST(ViscousMaterial, NegativeAlphaIsReplacedByOne) {
    ConsoleRecorder console;
    ViscousMaterial m(1, 3.0, -2.0);
    EXPECT_EQ(console.text(), "ViscousMaterial::ViscousMaterial -- Alpha < 0.0, setting to 1.0\n");
    m.setTrialStrain(0.0, 2.0);
    // Exponent 1 gives 3 * 2 = 6, where -2 would give 0.75.
    EXPECT_DOUBLE_EQ(m.getStress(), 6.0);
}

TEST(ViscousMaterial, CopyCarriesTheRate) {
    ViscousMaterial m(7, 3.0, 1.0);
    m.setTrialStrain(0.0, 2.0);
    std::unique_ptr<UniaxialMaterial> copy(m.getCopy());
    EXPECT_EQ(copy->getTag(), 7);
    EXPECT_DOUBLE_EQ(copy->getStress(), 6.0);
}

} // namespace
