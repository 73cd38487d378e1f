/*
 * Checks a cross-anisotropic elastic material against an isotropic one, a hand-worked uniaxial
 * stress state and a numerical derivative of its stress. Further cases fix how strain increments,
 * commit and copying by name behave. The last case interleaves calls on two objects to show that
 * neither uses the other's constants.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/RecordingStream.h"
#include "material/continuum/ContinuumTestSupport.h"
#include "material/continuum/ElasticCrossAnisotropic.h"
#include "material/continuum/ElasticIsotropic3D.h"

namespace {

TEST(ElasticCrossAnisotropic, IsotropicConstantsGiveTheIsotropicNormalBlock) {
    const double E = 100.0, v = 0.25;
    ElasticCrossAnisotropic m(1, E, E, v, v, E / (2 * (1 + v)), 2.0);
    Matrix D(m.getTangent());
    ElasticIsotropic3D iso(1, E, v, 0.0);
    const Matrix &Di = iso.getTangent();
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            EXPECT_NEAR(D(i, j), Di(i, j), 1e-10);
    // With engineering shear strains the shear entries are the shear
    // modulus, as in the isotropic material.
    for (int k = 3; k < 6; k++)
        EXPECT_NEAR(D(k, k), Di(k, k), 1e-10);
    // The tensor family agrees: s12 = 2 G e12 for a tensor shear e12 = e21.
    straintensor e;
    e.entry(1, 2) = e.entry(2, 1) = 0.0005;
    m.setTrialStrain(e);
    EXPECT_NEAR(m.getStressTensor().value(1, 2), E / (2 * (1 + v)) * 0.001, 1e-12);
    EXPECT_EQ(m.getDensity(), 0.0);
}

TEST(ElasticCrossAnisotropic, TransverselyIsotropicCompliance) {
    // Uniaxial vertical stress: the normal strains are s/Ev and -nuhv s/Ev.
    const double Eh = 50.0, Ev = 80.0, nuhv = 0.2, nuhh = 0.3, Ghv = 20.0;
    ElasticCrossAnisotropic m(1, Eh, Ev, nuhv, nuhh, Ghv, 0.0);
    const double s = 2.0;
    // The strain is worked back from the wanted stress: -0.2 x 2 / 80 = -0.005 sideways and 2 / 80
    // = 0.025 vertically, so the horizontal stresses must cancel to zero.
    Vector e = vec({-nuhv * s / Ev, -nuhv * s / Ev, s / Ev, 0.0, 0.0, 0.0});
    m.setTrialStrain(e);
    const Vector &stress = m.getStress();
    EXPECT_NEAR(stress(0), 0.0, 1e-12);
    EXPECT_NEAR(stress(1), 0.0, 1e-12);
    EXPECT_NEAR(stress(2), s, 1e-12);
    expectTangentIsStressDerivative(m, e, 1e-6, 1e-9);
}

TEST(ElasticCrossAnisotropic, IncrementsCountFromTheCommittedStrain) {
    ElasticCrossAnisotropic m(1, 50.0, 80.0, 0.2, 0.3, 20.0, 0.0);
    Vector dv = vec({0.001, 0, 0, 0, 0, 0});
    m.setTrialStrainIncr(dv);
    // The second increment replaces the first: both start from the committed strain 0, so the
    // trial is 0.001 and not 0.002.
    m.setTrialStrainIncr(dv);
    EXPECT_EQ(m.getStrain()(0), 0.001);
    m.commitState();
    m.setTrialStrainIncr(dv);
    EXPECT_EQ(m.getStrain()(0), 0.002);
    // revertToStart leaves the strain at 0.002 here.
    m.revertToStart();
    EXPECT_EQ(m.getStrain()(0), 0.002);
}

TEST(ElasticCrossAnisotropic, OnlyItsOwnWordGivesACopy) {
    ElasticCrossAnisotropic m(1, 50.0, 80.0, 0.2, 0.3, 20.0, 0.0);
    ConsoleRecorder console;
    EXPECT_EQ(m.getCopy("ThreeDimensional"), nullptr);
    EXPECT_EQ(console.text(),
              "ElasticCrossAnisotropic::getModel failed to get model ThreeDimensional\n");
    std::unique_ptr<NDMaterial> own(m.getCopy("ElasticCrossAnisotropic"));
    EXPECT_NE(own, nullptr);
}

TEST(ElasticCrossAnisotropic, EachObjectUsesItsOwnConstants) {
    ElasticCrossAnisotropic a(1, 50.0, 80.0, 0.2, 0.3, 20.0, 0.0);
    ElasticCrossAnisotropic b(2, 500.0, 800.0, 0.2, 0.3, 200.0, 0.0);
    a.setTrialStrain(vec({0, 0, 0, 0, 0.01, 0}));
    // This call comes between a's strain and a's stress on purpose: if b's constants leaked into
    // a, the stress would be 200 x 0.01 = 2 and not 0.2.
    b.getTangent();
    EXPECT_NEAR(a.getStress()(4), 20.0 * 0.01, 1e-12);
    // The tensor tangents too: the vertical-plane shear entries are Ghv.
    EXPECT_NEAR(a.getTangentTensor().value(2, 3, 2, 3), 20.0, 1e-12);
    EXPECT_NEAR(b.getTangentTensor().value(2, 3, 2, 3), 200.0, 1e-11);
    ElasticCrossAnisotropic c(3, 50.0, 80.0, 0.2, 0.3, 20.0, 0.0);
    // Equal constants share one tensor, even under different tags.
    EXPECT_TRUE(c.getTangentTensor().sharesStorageWith(a.getTangentTensor()));
}

} // namespace
