#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "ContinuumTestSupport.h"
#include "core/ID.h"
#include "core/RecordingStream.h"
#include "domain/CurrentTimeStep.h"
#include "domain/MemoryChannel.h"
#include "material/continuum/SkelmMaterial.h"
#include "persistence/FEM_ObjectBroker.h"

namespace {

// Sets the process-wide time step for one test and puts the old one back.
class TimeStep {
public:
    explicit TimeStep(double dt) : saved(currentTimeStep) { currentTimeStep = dt; }
    ~TimeStep() { currentTimeStep = saved; }

private:
    double saved;
};

Vector shear(double gamma) {
    return vec({0, 0, 0, gamma, 0, 0});
}

// Von Mises: a pure shear yields at tau = sigY / sqrt(3); without hardening
// the shear stress stays there however far it is strained, and the
// consistent shear tangent is zero on the plateau.
TEST(SkelmMaterial, J2InPureShearPlateausAtTheShearYieldStress) {
    SkelmJ2Material m(1, 1000.0, 500.0, 10.0, 0.0);
    const double tauY = 10.0 / std::sqrt(3.0);
    for (int step = 1; step <= 40; step++) {
        double gamma = 0.001 * step;
        ASSERT_EQ(m.setTrialStrain(shear(gamma)), 0);
        double tau = m.getStress()(3);
        if (500.0 * gamma < tauY) {
            EXPECT_NEAR(tau, 500.0 * gamma, 1e-12) << gamma;
        } else {
            EXPECT_NEAR(tau, tauY, 1e-12) << gamma;
            // Within a plastic step the tangent is the consistent one.
            EXPECT_NEAR(m.getTangent()(3, 3), 0.0, 1e-9) << gamma;
        }
        m.commitState();
    }
    // A pure shear changes no volume and gives no normal stress.
    for (int i = 0; i < 3; i++)
        EXPECT_NEAR(m.getStress()(i), 0.0, 1e-12);
    EXPECT_NEAR(m.getTangent()(0, 0), 1000.0 + 4.0 / 3.0 * 500.0, 1e-9);
}

// Under a uniaxial strain the first plastic step returns the deviator onto
// the grown surface |s| = sqrt(2/3) (sigY + Hiso alpha), and its tangent is
// the derivative of its stress.
TEST(SkelmMaterial, J2ReturnsOntoTheHardenedSurface) {
    SkelmJ2Material m(1, 1000.0, 500.0, 10.0, 200.0);
    Vector strain = vec({0.05, 0, 0, 0, 0, 0});
    ASSERT_EQ(m.setTrialStrain(strain), 0);
    Vector s(m.getStress());
    double p = (s(0) + s(1) + s(2)) / 3.0;
    EXPECT_NEAR(p, 1000.0 * 0.05, 1e-9);
    double norm =
        std::sqrt((s(0) - p) * (s(0) - p) + (s(1) - p) * (s(1) - p) + (s(2) - p) * (s(2) - p));
    // alpha is sqrt(2/3) dgamma, dgamma = f / (2G + 2/3 Hiso).
    double trial = 2.0 * 500.0 * 0.05 * std::sqrt(2.0 / 3.0);
    double f = trial - std::sqrt(2.0 / 3.0) * 10.0;
    double alpha = std::sqrt(2.0 / 3.0) * f / (1000.0 + 2.0 / 3.0 * 200.0);
    EXPECT_NEAR(norm, std::sqrt(2.0 / 3.0) * (10.0 + 200.0 * alpha), 1e-9);
    expectTangentIsStressDerivative(m, strain, 1e-7, 1e-5);
}

TEST(SkelmMaterial, EvaluationsRestartFromTheCommittedHistory) {
    SkelmJ2Material m(1, 1000.0, 500.0, 10.0, 0.0);
    EXPECT_EQ(m.getStress()(0), 0.0);
    m.setTrialStrain(shear(0.05));
    Vector first(m.getStress());
    Vector second(m.getStress());
    EXPECT_EQ(first(3), second(3));
    // Back to a virgin history; the strain stays where it was.
    m.commitState();
    m.revertToStart();
    EXPECT_EQ(m.getStrain()(3), 0.05);
    m.setTrialStrain(shear(0.001));
    EXPECT_NEAR(m.getStress()(3), 0.5, 1e-12);
}

TEST(SkelmMaterial, FormulationsReduceStrainStressAndTangent) {
    SkelmJ2Material m(1, 1000.0, 500.0, 10.0, 0.0);
    std::unique_ptr<NDMaterial> plane(m.getCopy("PlaneStrain"));
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(plane->getOrder(), 3);
    EXPECT_STREQ(plane->getType(), "PlaneStrain");
    const Matrix &D = plane->getTangent();
    ASSERT_EQ(D.noRows(), 3);
    EXPECT_NEAR(D(0, 0), 1000.0 + 4.0 / 3.0 * 500.0, 1e-9);
    EXPECT_NEAR(D(0, 1), 1000.0 - 2.0 / 3.0 * 500.0, 1e-9);
    EXPECT_NEAR(D(2, 2), 500.0, 1e-9);
    EXPECT_EQ(D(0, 2), 0.0);
    ASSERT_EQ(plane->setTrialStrain(vec({0, 0, 0.002})), 0);
    EXPECT_NEAR(plane->getStress()(2), 1.0, 1e-12);

    std::unique_ptr<NDMaterial> axi(m.getCopy("AxiSymmetric2D"));
    EXPECT_EQ(axi->getOrder(), 4);
    EXPECT_EQ(axi->getTangent().noRows(), 4);
    std::unique_ptr<NDMaterial> solid(m.getCopy("3D"));
    EXPECT_EQ(solid->getOrder(), 6);
    EXPECT_EQ(solid->setTrialStrain(vec({0, 0, 0})), -1);

    ConsoleRecorder console;
    EXPECT_EQ(m.getCopy("Membrane"), nullptr);
    EXPECT_EQ(console.text(),
              "SkelmMaterial::getCopy -- Invalid type (Membrane) for SkelmMaterial\n");
}

TEST(SkelmMaterial, ElasticLawHasTheIsotropicModuli) {
    SkelmElasticMaterial noPoisson(1, 200.0, 0.0, 7.5);
    const Matrix &D0 = noPoisson.getTangent();
    EXPECT_DOUBLE_EQ(D0(0, 0), 200.0);
    EXPECT_EQ(D0(0, 1), 0.0);
    EXPECT_DOUBLE_EQ(D0(3, 3), 100.0);
    EXPECT_EQ(noPoisson.getDensity(), 7.5);

    // E 200, nu 0.25: lambda = 80, G = 80.
    SkelmElasticMaterial m(2, 200.0, 0.25, 0.0);
    const Matrix &D = m.getTangent();
    EXPECT_NEAR(D(0, 0), 240.0, 1e-12);
    EXPECT_NEAR(D(1, 2), 80.0, 1e-12);
    EXPECT_NEAR(D(5, 5), 80.0, 1e-12);
    RecordingStream s;
    m.Print(s);
    EXPECT_EQ(s.text, "SkelmMaterial, tag: 2\nMaterial formulation: ThreeDimensional\n"
                      "Material subroutine: matl01\nMaterial density: 0\n");
}

// A shear strain held after a step relaxes its viscous part by the implicit
// Euler factor 1 / (1 + dt / lambda) per step (theta = 1): tau_n = G (1 -
// mu) gamma + G mu gamma / (1 + dt / lambda)^n.
TEST(SkelmMaterial, ViscousShearRelaxesStepByStep) {
    TimeStep dt(0.1);
    SkelmViscousMaterial m(1, 300.0, 100.0, 0.0, 0.5, 1.0, 1.0, 1.0);
    const double gamma = 0.01;
    for (int n = 1; n <= 5; n++) {
        m.setTrialStrain(shear(gamma));
        double expected = 100.0 * 0.5 * gamma + 100.0 * 0.5 * gamma * std::pow(1.0 / 1.1, n);
        EXPECT_NEAR(m.getStress()(3), expected, 1e-12) << n;
        m.commitState();
    }
    // Without relaxing parts it is elastic with K and G.
    SkelmViscousMaterial elastic(2, 300.0, 100.0, 0.0, 0.0, 1.0, 1.0, 0.5);
    const Matrix &D = elastic.getTangent();
    EXPECT_NEAR(D(0, 0), 300.0 + 4.0 / 3.0 * 100.0, 1e-12);
    EXPECT_NEAR(D(0, 1), 300.0 - 2.0 / 3.0 * 100.0, 1e-12);
    EXPECT_NEAR(D(3, 3), 100.0, 1e-12);
}

class NoBroker : public FEM_ObjectBroker {};

TEST(SkelmMaterial, J2TravelsThroughTheBroker) {
    SkelmJ2Material m(5, 1000.0, 500.0, 10.0, 0.0);
    std::unique_ptr<NDMaterial> plane(m.getCopy("PlaneStrain"));
    plane->setTrialStrain(vec({0, 0, 0.05}));
    plane->getStress();
    plane->commitState();

    MemoryChannel channel;
    plane->setDbTag(channel.newDbTag());
    ASSERT_GE(plane->sendSelf(1, channel), 0);
    SkelmJ2Material blank;
    blank.setDbTag(plane->getDbTag());
    NoBroker broker;
    ASSERT_GE(blank.recvSelf(1, channel, broker), 0);
    EXPECT_EQ(blank.getTag(), 5);
    EXPECT_EQ(blank.getOrder(), 3);
    blank.setTrialStrain(vec({0, 0, 0.04}));
    plane->setTrialStrain(vec({0, 0, 0.04}));
    EXPECT_DOUBLE_EQ(blank.getStress()(2), plane->getStress()(2));

    // A message whose sizes are not the model's is refused, not read past.
    ID header(4);
    header(0) = 6;
    header(1) = 700;
    header(2) = 4;
    header(3) = 1;
    channel.sendID(99, 1, header);
    SkelmJ2Material other;
    other.setDbTag(99);
    ConsoleRecorder console;
    EXPECT_LT(other.recvSelf(1, channel, broker), 0);
    EXPECT_EQ(other.getTag(), 0);
}

} // namespace
