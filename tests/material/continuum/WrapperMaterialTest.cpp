#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/RecordingStream.h"
#include "domain/MemoryChannel.h"
#include "material/continuum/BeamFiberMaterial.h"
#include "material/continuum/ContinuumTestSupport.h"
#include "material/continuum/ElasticIsotropic3D.h"
#include "material/continuum/ElasticIsotropicMaterial.h"
#include "material/continuum/J2Plasticity.h"
#include "material/continuum/PlaneStressMaterial.h"
#include "material/continuum/PlateFiberMaterial.h"
#include "persistence/FEM_ObjectBroker.h"

namespace {

using Owned = std::unique_ptr<NDMaterial>;

// A three-dimensional elastic material that reports a tangent twenty times
// too soft in the normal directions: a Newton iteration built on it
// overshoots and diverges.
class SoftTangentMaterial : public ElasticIsotropic3D {
public:
    SoftTangentMaterial() : ElasticIsotropic3D(1, 1.0, 0.25, 0.0) {}
    const Matrix &getTangent() override {
        soft = ElasticIsotropic3D::getTangent();
        for (int i = 0; i < 6; i++)
            for (int j = 0; j < 6; j++)
                soft(i, j) *= 0.05;
        return soft;
    }
    NDMaterial *getCopy(const char *) override { return new SoftTangentMaterial(); }
    NDMaterial *getCopy() override { return new SoftTangentMaterial(); }

private:
    Matrix soft{6, 6};
};

TEST(PlaneStressMaterial, CondensesAnElasticMaterialToPlaneStress) {
    ElasticIsotropicMaterial elastic(1, 1.0, 0.25, 3.0);
    PlaneStressMaterial m(2, elastic);
    ASSERT_TRUE(m.hasMaterial());
    ASSERT_EQ(m.setTrialStrain(vec({0.001, 0.0005, 0.002})), 0);
    const double c = 1.0 / (1 - 0.0625);
    const Matrix &D = m.getTangent();
    EXPECT_NEAR(D(0, 0), c, 1e-12);
    EXPECT_NEAR(D(0, 1), 0.25 * c, 1e-12);
    EXPECT_NEAR(D(2, 2), 0.75 / 2 * c, 1e-12);
    EXPECT_NEAR(D(0, 2), 0.0, 1e-12);
    EXPECT_NEAR(m.getStress()(0), c * (0.001 + 0.25 * 0.0005), 1e-12);
    EXPECT_EQ(m.getDensity(), 3.0);
    EXPECT_STREQ(m.getType(), "PlaneStress");
    EXPECT_EQ(m.getOrder(), 3);
}

TEST(BeamFiberMaterial, CondensesAnElasticMaterialToEAndG) {
    ElasticIsotropicMaterial elastic(1, 200.0, 0.25, 0.0);
    BeamFiberMaterial m(2, elastic);
    ASSERT_EQ(m.setTrialStrain(vec({0.001, 0.002, 0.003})), 0);
    const Matrix &D = m.getTangent();
    EXPECT_NEAR(D(0, 0), 200.0, 1e-9);
    EXPECT_NEAR(D(1, 1), 80.0, 1e-9);
    EXPECT_NEAR(D(2, 2), 80.0, 1e-9);
    EXPECT_NEAR(D(0, 1), 0.0, 1e-9);
    EXPECT_NEAR(m.getInitialTangent()(0, 0), 200.0, 1e-9);
    Owned other(m.getCopy("PlateFiber"));
    EXPECT_EQ(other, nullptr);
    Owned same(m.getCopy("BeamFiber"));
    EXPECT_NE(same, nullptr);
}

TEST(PlateFiberMaterial, CondensesAnElasticMaterialToThePlateFiberForm) {
    ElasticIsotropicMaterial elastic(1, 1.0, 0.25, 0.0);
    PlateFiberMaterial m(2, elastic);
    ASSERT_EQ(m.setTrialStrain(vec({0.001, 0.0, 0.0, 0.0, 0.0})), 0);
    const double c = 1.0 / (1 - 0.0625);
    EXPECT_NEAR(m.getTangent()(0, 0), c, 1e-12);
    EXPECT_NEAR(m.getTangent()(3, 3), 0.5 / 1.25, 1e-12);
    Owned any(m.getCopy("ThreeDimensional"));
    ASSERT_NE(any, nullptr);
    EXPECT_STREQ(any->getType(), "PlateFiber");
}

TEST(ContinuumWrappers, TangentsAreStressDerivativesAroundJ2) {
    J2Plasticity proto(1, 0, 100.0, 50.0, 1.0, 1.5, 3.0, 5.0, 0.0);
    PlaneStressMaterial planeStress(2, proto);
    expectTangentIsStressDerivative(planeStress, vec({0.012, -0.004, 0.015}), 1e-7, 1e-5);
    PlateFiberMaterial plateFiber(3, proto);
    expectTangentIsStressDerivative(plateFiber, vec({0.012, -0.004, 0.015, -0.006, 0.003}), 1e-7,
                                    1e-5);
    BeamFiberMaterial beamFiber(4, proto);
    expectTangentIsStressDerivative(beamFiber, vec({0.012, 0.015, -0.006}), 1e-7, 1e-5);
}

TEST(ContinuumWrappers, ADivergingIterationFailsTheTrial) {
    SoftTangentMaterial soft;
    ConsoleRecorder console;
    PlaneStressMaterial planeStress(1, soft);
    EXPECT_EQ(planeStress.setTrialStrain(vec({0.001, 0.0, 0.0})), -1);
    BeamFiberMaterial beamFiber(1, soft);
    EXPECT_EQ(beamFiber.setTrialStrain(vec({0.001, 0.0, 0.0})), -1);
    PlateFiberMaterial plateFiber(1, soft);
    EXPECT_EQ(plateFiber.setTrialStrain(vec({0.001, 0.0, 0.0, 0.0, 0.0})), -1);
    EXPECT_NE(console.text().find("PlateFiberMaterial::setTrialStrain - no convergence"),
              std::string::npos);
}

TEST(ContinuumWrappers, ConvergenceIsRelativeToTheStressLevel) {
    // Stresses of 1e8 (a modulus in pascals): an absolute 1e-8 on the
    // out-of-plane stress would be below the rounding of the stress itself.
    ElasticIsotropicMaterial elastic(1, 2.0e11, 0.3, 0.0);
    PlaneStressMaterial m(1, elastic);
    EXPECT_EQ(m.setTrialStrain(vec({0.001, 0.0007, 0.0003})), 0);
    EXPECT_NEAR(m.getStress()(0), 2.0e11 / 0.91 * (0.001 + 0.3 * 0.0007), 1e-3);
}

TEST(ContinuumWrappers, WithoutAThreeDimensionalCopyEveryTrialFails) {
    J2Plasticity proto(1, 0, 100.0, 50.0, 1.0, 1.0, 0.0, 0.0, 0.0);
    Owned plateForm(proto.getCopy("PlateFiber"));
    ConsoleRecorder console;
    // A plate-fiber J2 form has every form but "BeamFiber"; the cross
    // check is a wrapper around a material without a 3-D form.
    class NoThreeD : public ElasticIsotropic3D {
    public:
        NoThreeD() : ElasticIsotropic3D(1, 1.0, 0.2, 0.0) {}
        NDMaterial *getCopy(const char *) override { return nullptr; }
    } none;
    BeamFiberMaterial m(1, none);
    EXPECT_FALSE(m.hasMaterial());
    EXPECT_EQ(m.setTrialStrain(vec({0.001, 0.0, 0.0})), -1);
    EXPECT_EQ(m.getCopy(), nullptr);
    EXPECT_NE(console.text().find("BeamFiberMaterial::BeamFiberMaterial -- failed to get copy of "
                                  "material\n"),
              std::string::npos);
}

TEST(PlaneStressMaterial, CopiesKeepTheSolvedStrainsButTheMaterialStartsAfresh) {
    J2Plasticity proto(1, 0, 100.0, 50.0, 1.0, 1.0, 0.0, 0.0, 0.0);
    PlaneStressMaterial m(2, proto);
    m.setTrialStrain(vec({0.03, 0.0, 0.0}));
    m.commitState();
    Owned copy(m.getCopy());
    // The copy's J2 has no plastic strain: an elastic step from its virgin
    // state at the same strain gives a larger stress than the yielded one.
    copy->setTrialStrain(vec({0.001, 0.0, 0.0}));
    m.setTrialStrain(vec({0.001, 0.0, 0.0}));
    EXPECT_NE(copy->getStress()(0), m.getStress()(0));
}

TEST(PlaneStressMaterial, SendsTheCommittedSolvedStrainsAndItsMaterial) {
    ElasticIsotropicMaterial elastic(1, 1.0, 0.25, 0.0);
    PlaneStressMaterial m(2, elastic);
    m.setTrialStrain(vec({0.001, 0.0, 0.0}));
    m.commitState();
    MemoryChannel channel;
    m.setDbTag(9);
    ASSERT_EQ(m.sendSelf(1, channel), 0);
    EXPECT_EQ(channel.sends('I', 3), 1);
    EXPECT_EQ(channel.sends('V', 3), 1);
    EXPECT_EQ(channel.sends('V', 4), 1);

    // A broker that knows no continuum material: the receiver says so.
    PlaneStressMaterial blank;
    blank.setDbTag(9);
    FEM_ObjectBroker none;
    ConsoleRecorder console;
    EXPECT_EQ(blank.recvSelf(1, channel, none), -1);
    EXPECT_EQ(console.text(), "PlaneStressMaterial::recvSelf() - failed to get a material of "
                              "type: 16\n");
}

} // namespace
