#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/RecordingStream.h"
#include "material/uniaxial/BoucWenMaterial.h"

namespace {

// alpha 0, ko 10, n 1, gamma = beta = 0.5, A 1 and no degradation: while z
// and the step are positive dz/deps = 1 - z, so under monotonic loading
// z = 1 - exp(-eps) and the stress is 10 (1 - exp(-eps)). The material
// integrates it implicitly: z_k+1 = (z_k + h) / (1 + h) for a step h.
std::unique_ptr<BoucWenMaterial> plainModel(double alpha = 0.0, int maxIter = 20) {
    return std::make_unique<BoucWenMaterial>(1, alpha, 10.0, 1.0, 0.5, 0.5, 1.0, 0.0, 0.0, 0.0,
                                             1.0e-8, maxIter);
}

TEST(BoucWenMaterial, MonotonicLoadingApproachesTheClosedForm) {
    auto material = plainModel();
    const double h = 1.0e-4;
    double zImplicit = 0.0;
    for (int k = 1; k <= 20000; k++) {
        const double strain = k * h;
        ASSERT_EQ(material->setTrialStrain(strain), 0);
        material->commitState();
        zImplicit = (zImplicit + h) / (1.0 + h);

        if (k % 5000 == 0) {
            EXPECT_NEAR(material->getStress(), 10.0 * zImplicit, 1.0e-7) << strain;
            EXPECT_NEAR(material->getStress(), 10.0 * (1.0 - std::exp(-strain)), 1.0e-3) << strain;
            // Consistent tangent: d(10 z)/d(eps) of the implicit step,
            // 10 (1 - z) / (1 + h); in the limit 10 exp(-eps).
            EXPECT_NEAR(material->getTangent(), 10.0 * (1.0 - zImplicit) / (1.0 + h), 1.0e-7);
            EXPECT_NEAR(material->getTangent(), 10.0 * std::exp(-strain), 1.0e-3);
        }
    }
}

TEST(BoucWenMaterial, UnloadsWithTheInitialStiffness) {
    // With gamma = beta the loop shape term vanishes on unloading, so z
    // follows the strain one for one and the slope is ko.
    auto material = plainModel();
    for (int k = 1; k <= 100; k++) {
        ASSERT_EQ(material->setTrialStrain(k * 0.01), 0);
        material->commitState();
    }
    const double peak = material->getStress();
    ASSERT_EQ(material->setTrialStrain(0.99), 0);
    EXPECT_NEAR(material->getStress(), peak - 10.0 * 0.01, 1.0e-9);
    EXPECT_NEAR(material->getTangent(), 10.0, 1.0e-9);
}

TEST(BoucWenMaterial, ElasticShareAddsLinearly) {
    // alpha 0.4: stress = ko (0.4 eps + 0.6 z) with the same z as before.
    auto material = plainModel(0.4);
    ASSERT_EQ(material->setTrialStrain(0.1), 0);
    const double z = 0.1 / 1.1;
    EXPECT_NEAR(material->getStress(), 10.0 * (0.4 * 0.1 + 0.6 * z), 1.0e-9);
}

TEST(BoucWenMaterial, EnergyDegradesStrengthInTheStep) {
    // deltaA 0.5, alpha 0, ko 10 and one step de = 0.1 from the virgin
    // state: e = ko de z = z, A = 1 - 0.5 z, so z - (1 - 1.5 z) 0.1 = 0, that
    // is z = de / (1 + de + 5 de^2) = 0.1 / 1.15. Its derivative
    // (1 - 5 de^2) / (1 + de + 5 de^2)^2 times ko is the tangent.
    BoucWenMaterial material(1, 0.0, 10.0, 1.0, 0.5, 0.5, 1.0, 0.5, 0.0, 0.0, 1.0e-10, 20);
    ASSERT_EQ(material.setTrialStrain(0.1), 0);
    EXPECT_NEAR(material.getStress(), 10.0 * 0.1 / 1.15, 1.0e-9);
    EXPECT_NEAR(material.getTangent(), 10.0 * 0.95 / (1.15 * 1.15), 1.0e-9);
}

TEST(BoucWenMaterial, InitialTangentAndStart) {
    BoucWenMaterial material(3, 0.2, 10.0, 1.0, 0.5, 0.5, 1.5, 0.0, 0.0, 0.0, 1.0e-8, 20);
    EXPECT_DOUBLE_EQ(material.getInitialTangent(), 10.0 * (0.2 + 0.8 * 1.5));
    EXPECT_DOUBLE_EQ(material.getTangent(), 14.0);
    material.setTrialStrain(0.05);
    material.commitState();
    material.revertToStart();
    EXPECT_EQ(material.getStrain(), 0.0);
    EXPECT_EQ(material.getStress(), 0.0);
    EXPECT_DOUBLE_EQ(material.getTangent(), 14.0);
}

TEST(BoucWenMaterial, TrialsStartFromTheCommittedState) {
    auto material = plainModel();
    auto reference = plainModel();
    material->setTrialStrain(0.5);
    material->setTrialStrain(0.1);
    reference->setTrialStrain(0.1);
    EXPECT_DOUBLE_EQ(material->getStress(), reference->getStress());

    // Reverting changes nothing that is reported, and the trial equal to
    // the committed strain gives back the committed z.
    material->commitState();
    const double committed = material->getStress();
    material->setTrialStrain(0.3);
    material->revertToLastCommit();
    EXPECT_DOUBLE_EQ(material->getStrain(), 0.3);
    ASSERT_EQ(material->setTrialStrain(0.1), 0);
    EXPECT_NEAR(material->getStress(), committed, 1.0e-12);
}

TEST(BoucWenMaterial, LocalIterationThatDoesNotConvergeFailsTheTrial) {
    // With n = 1 Newton needs a second pass to see that it has converged, so
    // one allowed iteration never converges.
    ConsoleRecorder console;
    auto material = plainModel(0.0, 1);
    EXPECT_LT(material->setTrialStrain(0.5), 0);
    EXPECT_NE(console.text().find("WARNING: BoucWenMaterial::setTrialStrain() -- did not\n "
                                  "find the root z_{i+1}, after 1 iterations\n and norm: "),
              std::string::npos);

    console.clear();
    auto converging = plainModel(0.0, 2);
    EXPECT_EQ(converging->setTrialStrain(0.5), 0);
    EXPECT_EQ(console.text(), "");

    // No pass at all is no answer either.
    auto none = plainModel(0.0, 0);
    EXPECT_LT(none->setTrialStrain(0.5), 0);
}

TEST(BoucWenMaterial, CopyCarriesTheState) {
    auto material = plainModel();
    material->setTrialStrain(0.2);
    material->commitState();
    material->setTrialStrain(0.25);
    std::unique_ptr<UniaxialMaterial> copy(material->getCopy());
    EXPECT_EQ(copy->getTag(), 1);
    EXPECT_EQ(copy->getClassTag(), 17);
    EXPECT_DOUBLE_EQ(copy->getStress(), material->getStress());
    EXPECT_DOUBLE_EQ(copy->getTangent(), material->getTangent());

    material->setTrialStrain(0.3);
    copy->setTrialStrain(0.3);
    EXPECT_DOUBLE_EQ(copy->getStress(), material->getStress());
}

TEST(BoucWenMaterial, Prints) {
    BoucWenMaterial material(7, 0.1, 10.0, 2.0, 0.4, 0.6, 1.0, 0.01, 0.02, 0.03, 1.0e-8, 20);
    RecordingStream s;
    material.Print(s);
    EXPECT_EQ(s.text, "BoucWenMaterial, tag: 7\n  alpha: 0.1\n  ko: 10\n  n: 2\n  gamma: 0.4\n"
                      "  beta: 0.6\n  Ao: 1\n  deltaA: 0.01\n  deltaNu: 0.02\n  deltaEta: 0.03\n");
}

} // namespace
