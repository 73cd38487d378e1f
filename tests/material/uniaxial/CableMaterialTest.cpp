#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "material/uniaxial/CableMaterial.h"

namespace {

double stressAt(UniaxialMaterial &m, double strain) {
    m.setTrialStrain(strain, 0.0);
    return m.getStress();
}

TEST(CableMaterial, WithoutSagThePrestressedCableIsLinearUntilSlack) {
    // eps(s) = (s - 10) / 1000: the stress is 10 + 1000 strain above -0.01.
    CableMaterial m(1, 10.0, 1000.0, 0.0, 5.0);
    EXPECT_NEAR(stressAt(m, 0.01), 20.0, 20.0 * 1e-7);
    EXPECT_NEAR(stressAt(m, 0.0), 10.0, 10.0 * 1e-7);
    EXPECT_NEAR(stressAt(m, -0.005), 5.0, 5.0 * 1e-7);
    EXPECT_EQ(stressAt(m, -0.02), 0.0);
    EXPECT_DOUBLE_EQ(m.getTangent(), 1000.0);
    EXPECT_EQ(m.getInitialTangent(), 1.0e-8);
}

TEST(CableMaterial, SagReducesTheStressAndKeepsASlackCableInTension) {
    // Ps 10, E 1000, Mue L = 2 (A = 4): eps(s) = (1 + 1 / (6 s)) (s - 10) / 1000.
    CableMaterial m(1, 10.0, 1000.0, 1.0, 2.0);
    const double strainFor12 = (1.0 + 4.0 / (24.0 * 12.0)) * 2.0 / 1000.0;
    EXPECT_NEAR(stressAt(m, strainFor12), 12.0, 12.0 * 1e-7);
    EXPECT_LT(m.getStress(), 10.0 + 1000.0 * strainFor12);

    // At strain -0.01 the root of 6 s^2 + s - 10 = 0.
    const double slack = (-1.0 + std::sqrt(241.0)) / 12.0;
    EXPECT_NEAR(stressAt(m, -0.01), slack, slack * 1e-7);
}

TEST(CableMaterial, TheTangentIsOneConstant) {
    // h = A / (24 Ps^2) - Ps / E; D = A / (12 h^3) + (1 - (1 - 2 Ps / h) A / (24 h^2)) / E.
    const double A = 4.0, Ps = 10.0, E = 1000.0;
    const double h = A / (24.0 * Ps * Ps) - Ps / E;
    const double D = A / (12.0 * h * h * h) + (1.0 - (1.0 - 2.0 * Ps / h) * A / (24.0 * h * h)) / E;
    CableMaterial m(1, Ps, E, 1.0, 2.0);
    EXPECT_DOUBLE_EQ(m.getTangent(), 1.0 / D); // before the first trial too
    for (double strain : {-0.02, 0.0, 0.003, 0.5}) {
        double stress = 0.0, tangent = 0.0;
        EXPECT_EQ(m.setTrialStrainWithResult(strain, stress, tangent, 0.0), 0);
        EXPECT_EQ(stress, m.getStress());
        EXPECT_DOUBLE_EQ(tangent, 1.0 / D) << strain;
    }
}

TEST(CableMaterial, LargeStrainConvergesBelowTheUnsaggedStress) {
    CableMaterial m(1, 10.0, 1000.0, 1.0, 2.0);
    double s = stressAt(m, 0.5);
    EXPECT_GT(s, 0.0);
    EXPECT_LT(s, 10.0 + 1000.0 * 0.5);
    // It satisfies the strain-of-stress relation.
    EXPECT_NEAR((1.0 + 4.0 / (24.0 * s)) * (s - 10.0) / 1000.0, 0.5, 1e-8);
}

TEST(CableMaterial, AResultThatConvergesOnTheLastHalvingIsKept) {
    // Ps 10, E 1000, Mue 1.8e-9, L 1 at strain -1: the root is tiny
    // (about 1.4e-21, 73 halvings below Ps) and the bisection meets its
    // tolerance on exactly the 100th halving. The root of
    // 24 s^2 + (23760 + A) s - 10 A = 0, A = Mue^2:
    const double A = 1.8e-9 * 1.8e-9;
    const double B = 23760.0 + A;
    const double root = 20.0 * A / (B + std::sqrt(B * B + 960.0 * A));
    CableMaterial m(1, 10.0, 1000.0, 1.8e-9, 1.0);
    EXPECT_NEAR(stressAt(m, -1.0), root, root * 1e-7);

    // With a root ten times smaller 100 halvings are not enough: no stress.
    CableMaterial tinier(1, 10.0, 1000.0, 1.8e-9 / std::sqrt(10.0), 1.0);
    EXPECT_EQ(stressAt(tinier, -1.0), 0.0);
}

TEST(CableMaterial, CopyCarriesTheTrialStrain) {
    CableMaterial m(3, 10.0, 1000.0, 0.0, 5.0);
    m.setTrialStrain(0.01, 0.0);
    std::unique_ptr<UniaxialMaterial> copy(m.getCopy());
    EXPECT_EQ(copy->getTag(), 3);
    EXPECT_EQ(copy->getStrain(), 0.01);
    m.revertToStart();
    EXPECT_EQ(m.getStrain(), 0.0);
}

} // namespace
