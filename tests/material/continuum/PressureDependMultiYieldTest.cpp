// The pressure-dependent soil: its stages, strength, sub-stepping, the
// tension cut-off, the liquefaction of a contractive sand sheared at
// constant volume, and persistence. Parameters of a medium sand in kPa.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/Information.h"
#include "core/Matrix.h"
#include "core/RecordingStream.h"
#include "domain/MemoryChannel.h"
#include "material/continuum/ContinuumTestSupport.h"
#include "material/continuum/PressureDependMultiYield.h"
#include "persistence/FEM_ObjectBroker.h"

namespace {

const double G = 9.0e4, K = 2.2e5, phi = 31.4, pRef = 80.0, phiPT = 26.5;
const double pi = 3.14159265358979;

struct Sand {
    double contraction = 0.067;
    double dilation1 = 0.23;
    double dilation2 = 0.06;
    double liquefaction1 = 27.0;
    double cohesion = 0.0;
    int nd = 3;

    std::unique_ptr<PressureDependMultiYield> make() const {
        auto m = std::make_unique<PressureDependMultiYield>(
            1, nd, 2.0, G, K, phi, 0.1, pRef, 0.5, phiPT, contraction, dilation1, dilation2,
            liquefaction1, 5.0, 1.0, 20, nullptr, 0.6, 0.9, 0.02, 0.7, 101.0, cohesion);
        EXPECT_TRUE(m->isComplete());
        return m;
    }
};

void setStage(NDMaterial &m, int stage) {
    Information none;
    ASSERT_EQ(m.updateParameter(stage, none), 0);
}

// Isotropic compression to the mean p in stage 0 (three dimensions),
// committed.
void consolidate(NDMaterial &m, double p) {
    const double e = -p / (3.0 * K);
    ASSERT_EQ(m.setTrialStrain(vec({e, e, e, 0, 0, 0})), 0);
    ASSERT_EQ(m.commitState(), 0);
}

double frictionRatio(double degrees) {
    const double s = std::sin(degrees * pi / 180.0);
    return 6.0 * s / (3.0 - s);
}

TEST(PressureDependMultiYield, StageZeroIsElasticWithTheReferenceModuli) {
    auto m = Sand().make();
    consolidate(*m, 50.0);
    EXPECT_NEAR(m->getStress()(0), -50.0, 1e-9);
    ASSERT_EQ(
        m->setTrialStrain(vec({-50.0 / (3 * K), -50.0 / (3 * K), -50.0 / (3 * K), 1e-4, 0, 0})), 0);
    EXPECT_NEAR(m->getStress()(3), G * 1e-4, 1e-9);
    EXPECT_DOUBLE_EQ(m->getTangent()(3, 3), G);

    // -refG reaches a copy made before.
    std::unique_ptr<NDMaterial> copy(m->getCopy("ThreeDimensional"));
    Information modulus(5000.0);
    ASSERT_EQ(m->updateParameter(10, modulus), 0);
    EXPECT_DOUBLE_EQ(copy->getTangent()(3, 3), 5000.0);
    Information none;
    EXPECT_EQ(m->updateParameter(11, none), -1);
}

TEST(PressureDependMultiYield, StageTwoFreezesTheModuliAtTheSwitchConfinement) {
    auto m = Sand().make();
    consolidate(*m, 20.0);
    setStage(*m, 2);
    // (p + pr) / (pRef + pr) to the power 0.5, pr = 0.01 without cohesion.
    const double factor = std::sqrt((20.0 + 0.01) / (pRef + 0.01));
    EXPECT_NEAR(m->getTangent()(3, 3), G * factor, 1e-6 * G);
    // The moduli stay frozen when the confinement changes.
    const double e = -20.0 / (3 * K);
    ASSERT_EQ(m->setTrialStrain(vec({e - 1e-4, e - 1e-4, e - 1e-4, 0, 0, 0})), 0);
    ASSERT_EQ(m->commitState(), 0);
    EXPECT_NEAR(m->getTangent()(3, 3), G * factor, 1e-6 * G);
    EXPECT_NEAR(m->getStress()(0), -20.0 - 3.0 * K * factor * 1e-4, 1e-6);
}

// Without contraction or dilation the mean stays constant in shear, and the
// stress saturates on the outermost cone: q = M (p + pr), tau = q / sqrt(3).
TEST(PressureDependMultiYield, DrainedShearSaturatesOnTheFailureCone) {
    Sand sand;
    sand.contraction = 0.0;
    sand.dilation1 = 0.0;
    sand.liquefaction1 = 0.0;
    auto m = sand.make();
    const double p = 100.0;
    consolidate(*m, p);
    setStage(*m, 1);
    const double e = -p / (3 * K);
    double previous = 0.0;
    for (int i = 1; i <= 200; i++) {
        const double gamma = 0.001 * i;
        ASSERT_EQ(m->setTrialStrain(vec({e, e, e, gamma, 0, 0})), 0);
        const double tau = m->getStress()(3);
        EXPECT_GE(tau, previous - 1e-9);
        EXPECT_NEAR(m->getStress()(0), -p, 1e-6);
        ASSERT_EQ(m->commitState(), 0);
        previous = tau;
    }
    const double M = frictionRatio(phi);
    EXPECT_NEAR(previous, M * (p + 0.01) / std::sqrt(3.0), 1e-6 * p);
    // On the outermost surface the whole increment is one sub-step.
    EXPECT_EQ(m->getLastSubStepCount(), 1);
    EXPECT_NEAR(m->getCommittedStress()(6), 1.0, 1e-6);
    EXPECT_NEAR(m->getCommittedSurface(20).size(), M, 1e-12);
}

TEST(PressureDependMultiYield, SubStepCountsFollowTheIncrement) {
    auto m = Sand().make();
    consolidate(*m, 100.0);
    setStage(*m, 1);
    const double e = -100.0 / (3 * K);
    // A zero increment keeps the committed stress.
    ASSERT_EQ(m->setTrialStrain(vec({e, e, e, 0, 0, 0})), 0);
    EXPECT_NEAR(m->getStress()(0), -100.0, 1e-9);
    EXPECT_EQ(m->getLastSubStepCount(), 0);
    // An engineering octahedral shear increment of 0.01: gamma_xy 0.01 /
    // sqrt(2/3) gives at least 100 sub-steps.
    ASSERT_EQ(m->setTrialStrain(vec({e, e, e, 0.01 / std::sqrt(2.0 / 3.0), 0, 0})), 0);
    EXPECT_GE(m->getLastSubStepCount(), 100);
    // An expansion of mean 0.001 with a shear that crosses the first
    // surface: at least 99.
    ASSERT_EQ(m->setTrialStrain(vec({e + 0.001, e + 0.001, e + 0.001, 2e-4, 0, 0})), 0);
    EXPECT_GE(m->getLastSubStepCount(), 99);
    // The expansion would make the mean tensile: it stops at 0.
    EXPECT_EQ(m->getStress()(0) + m->getStress()(1) + m->getStress()(2), 0.0);
    // An increment that would need more than the cap fails the trial.
    ConsoleRecorder console;
    EXPECT_EQ(m->setTrialStrain(vec({e, e, e, 100.0, 0, 0})), -1);
    EXPECT_NE(console.text().find("sub-steps, more than 100000; the trial fails"),
              std::string::npos);
    // The material goes on from its committed state.
    ASSERT_EQ(m->setTrialStrain(vec({e, e, e, 0, 0, 0})), 0);
    EXPECT_NEAR(m->getStress()(0), -100.0, 1e-9);
}

// Sheared cyclically at constant volume below the phase-transformation
// line, a contractive sand loses its effective confinement (the undrained
// pore pressure build-up); without contraction it keeps it.
TEST(PressureDependMultiYield, ContractiveSandLosesConfinementUnderConstantVolumeCycles) {
    for (double contraction : {0.067, 0.0}) {
        Sand sand;
        sand.contraction = contraction;
        sand.dilation1 = 0.0;
        auto m = sand.make();
        const double p = 100.0;
        consolidate(*m, p);
        setStage(*m, 1);
        const double e = -p / (3 * K);
        const double amplitude = 4e-4;
        double mean = -p;
        for (int cycle = 0; cycle < 10; cycle++)
            for (int i = 1; i <= 40; i++) {
                const double gamma = amplitude * std::sin(2 * pi * i / 40.0);
                ASSERT_EQ(m->setTrialStrain(vec({e, e, e, gamma, 0, 0})), 0);
                ASSERT_EQ(m->commitState(), 0);
                const Vector &s = m->getCommittedStress();
                mean = (s(0) + s(1) + s(2)) / 3.0;
                EXPECT_LE(mean, 0.0);
            }
        if (contraction > 0.0)
            EXPECT_GT(mean, -0.7 * p) << "the confinement was expected to fall";
        else
            EXPECT_NEAR(mean, -p, 1e-6 * p);
    }
}

TEST(PressureDependMultiYield, PlaneStrainTangentHasNoNormalShearCoupling) {
    Sand sand;
    sand.nd = 2;
    auto m = sand.make();
    const double e = -100.0 / (2 * (K + G / 3.0));
    ASSERT_EQ(m->setTrialStrain(vec({e, e, 0})), 0);
    ASSERT_EQ(m->commitState(), 0);
    setStage(*m, 1);
    for (int i = 1; i <= 10; i++) {
        ASSERT_EQ(m->setTrialStrain(vec({e, e, 3e-4 * i})), 0);
        ASSERT_EQ(m->commitState(), 0);
    }
    const Matrix &D = m->getTangent();
    ASSERT_EQ(D.noRows(), 3);
    EXPECT_EQ(D(0, 2), 0.0);
    EXPECT_EQ(D(1, 2), 0.0);
    EXPECT_EQ(D(2, 0), 0.0);
    EXPECT_LT(D(2, 2), G); // plastic
    EXPECT_EQ(m->getCommittedStress().Size(), 5);
}

TEST(PressureDependMultiYield, InputIsRefusedOrCorrected) {
    ConsoleRecorder console;
    struct Case {
        double friction, pt, volLimit1, rho, e;
        bool complete;
        const char *message;
    };
    const Case cases[] = {
        {90, 26, 0.9, 2, 0.6, false, "FATAL:PressureDependMultiYield:: frictionAngle >= 90"},
        {0, 26, 0.9, 2, 0.6, false, "FATAL:PressureDependMultiYield:: frictionAngle <= 0"},
        {31, 0, 0.9, 2, 0.6, false, "phaseTransformAng <= 0"},
        {30, 35, 0.9, 2, 0.6, true, "Will set phaseTransformAng = frictionAng."},
        {31, 26, -1, 2, 0.6, true, "Will reset volLimit to 0.8"},
        {31, 26, 0.9, 0, 0, true, ""},
        {31, 26, 0.9, -0.1, 0.6, false, "FATAL:PressureDependMultiYield:: rho <= 0"},
        {31, 26, 0.9, 2, -0.1, false, "FATAL:PressureDependMultiYield:: e <= 0"},
    };
    for (const Case &c : cases) {
        console.clear();
        PressureDependMultiYield m(3, 2, c.rho, G, K, c.friction, 0.1, pRef, 0.5, c.pt, 0.067, 0.23,
                                   0.06, 27, 5, 1, 20, nullptr, c.e, c.volLimit1);
        EXPECT_EQ(m.isComplete(), c.complete) << c.message;
        EXPECT_NE(console.text().find(c.message), std::string::npos) << console.text();
        if (c.complete && c.pt > c.friction) {
            EXPECT_NEAR(m.getPhaseTransformRatio(), frictionRatio(c.friction), 1e-12);
        }
    }
    console.clear();
    PressureDependMultiYield solid(3, 4, 2, G, K, 31, 0.1, pRef, 0.5, 26, 0.067, 0.23, 0.06, 27, 5,
                                   1);
    EXPECT_FALSE(solid.isComplete());
    EXPECT_NE(console.text().find("Dimension has to be 2 or 3, you give nd= 4"), std::string::npos);
}

TEST(PressureDependMultiYield, UserBackboneSetsTheFrictionAngle) {
    ConsoleRecorder console;
    // Three points of G/Gmax; the last shear stress G r gamma decides the
    // strength: sqrt(3) tau_n = X pRef with X = 6 sin(phi) / (3 - sin(phi))
    // when there is no cohesion.
    const double curve[6] = {1e-4, 0.9, 1e-3, 0.4, 1e-2, 0.05};
    PressureDependMultiYield m(3, 2, 2, G, K, 31, 0.1, pRef, 0.5, 20, 0.067, 0.23, 0.06, 27, 5, 1,
                               3, curve, 0.6, 0.9, 0.02, 0.7, 101.0, 0.0);
    ASSERT_TRUE(m.isComplete());
    const double X = std::sqrt(3.0) * G * 0.05 * 1e-2 / pRef;
    const double sinPhi = 3 * X / (X + 6);
    EXPECT_NE(console.text().find("Friction angle is "), std::string::npos);
    EXPECT_NEAR(m.getCommittedSurface(3).size(), std::sqrt(3.0) * G * 0.05 * 1e-2 / (pRef + 0.01),
                1e-12);
    EXPECT_NEAR(6 * sinPhi / (3 - sinPhi), X, 1e-12);
    // A curve whose strength needs a friction angle above 90 degrees.
    console.clear();
    const double strong[2] = {1.0, 1.0};
    PressureDependMultiYield bad(3, 2, 2, G, K, 31, 0.1, pRef, 0.5, 20, 0.067, 0.23, 0.06, 27, 5, 1,
                                 1, strong);
    EXPECT_FALSE(bad.isComplete());
    EXPECT_NE(console.text().find("Invalid friction angle"), std::string::npos);
    // A curve that ends at no shear stress, without cohesion: no cone at
    // all.
    console.clear();
    const double flat[4] = {1e-4, 0.9, 1e-2, 0.0};
    PressureDependMultiYield none(3, 2, 2, G, K, 31, 0.1, pRef, 0.5, 20, 0.067, 0.23, 0.06, 27, 5,
                                  1, 2, flat, 0.6, 0.9, 0.02, 0.7, 101.0, 0.0);
    EXPECT_FALSE(none.isComplete());
    EXPECT_NE(console.text().find("NDMaterial 3: Invalid friction angle, please modify ref. "
                                  "pressure or G/Gmax curve.\n"),
              std::string::npos);
}

struct SandBroker : FEM_ObjectBroker {
    NDMaterial *getNewNDMaterial(int) override { return new PressureDependMultiYield(); }
};

TEST(PressureDependMultiYield, ReceivedMaterialGoesOnAsTheOneSent) {
    auto m = Sand().make();
    consolidate(*m, 60.0);
    setStage(*m, 1);
    const double e = -60.0 / (3 * K);
    auto cycle = [&](NDMaterial &material, int from, int to, Vector *stresses) {
        for (int i = from; i < to; i++) {
            const double gamma = 5e-4 * std::sin(2 * pi * i / 30.0);
            ASSERT_EQ(material.setTrialStrain(vec({e, e, e, gamma, 0, 0})), 0);
            if (stresses != nullptr)
                (*stresses)(i - from) = material.getStress()(3);
            ASSERT_EQ(material.commitState(), 0);
        }
    };
    cycle(*m, 0, 45, nullptr);
    MemoryChannel channel;
    m->setDbTag(3);
    ASSERT_GE(m->sendSelf(1, channel), 0);
    SandBroker broker;
    std::unique_ptr<NDMaterial> received(broker.getNewNDMaterial(101));
    received->setDbTag(3);
    ASSERT_GE(received->recvSelf(1, channel, broker), 0);
    Vector a(30), b(30);
    cycle(*m, 45, 75, &a);
    cycle(*received, 45, 75, &b);
    for (int i = 0; i < 30; i++)
        EXPECT_DOUBLE_EQ(a(i), b(i)) << i;
    // And both return to the virgin state.
    ASSERT_EQ(received->revertToStart(), 0);
    EXPECT_EQ(received->getStress()(0), 0.0);
}

} // namespace
