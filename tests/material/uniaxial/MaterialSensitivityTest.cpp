// Direct-differentiation sensitivities of the uniaxial materials: closed
// forms on single branches, and the derivative of the stress at the end of a
// cyclic strain path, each parameter against a central finite difference of
// two materials driven along the same path.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Information.h"
#include "core/RecordingStream.h"
#include "material/uniaxial/BoucWenMaterial.h"
#include "material/uniaxial/Concrete01.h"
#include "material/uniaxial/ENTMaterial.h"
#include "material/uniaxial/ElasticMaterial.h"
#include "material/uniaxial/HardeningMaterial.h"
#include "material/uniaxial/Steel01.h"

namespace {

using Factory = std::function<UniaxialMaterial *()>;

int parameterId(UniaxialMaterial &m, const char *word) {
    Information info;
    const char *words[] = {word};
    return m.setParameter(words, 1, info);
}

void setValue(UniaxialMaterial &m, int id, double value) {
    Information info;
    info.doubleValue = value;
    ASSERT_EQ(m.updateParameter(id, info), 0);
}

// The stress at the end of the path with the parameter at value.
double finalStress(const Factory &make, const char *word, double value,
                   const std::vector<double> &strains) {
    std::unique_ptr<UniaxialMaterial> m(make());
    setValue(*m, parameterId(*m, word), value);
    for (double strain : strains) {
        m->setTrialStrain(strain, 0.0);
        m->commitState();
    }
    return m->getStress();
}

// The same derivative by direct differentiation: the strain path does not
// depend on the parameter, so every commit takes a zero strain derivative.
double finalStressSensitivity(const Factory &make, const char *word, double value,
                              const std::vector<double> &strains) {
    std::unique_ptr<UniaxialMaterial> m(make());
    int id = parameterId(*m, word);
    setValue(*m, id, value);
    m->activateParameter(id);
    double result = 0.0;
    for (double strain : strains) {
        m->setTrialStrain(strain, 0.0);
        result = m->getStressSensitivity(1, true);
        EXPECT_EQ(m->commitSensitivity(0.0, 1, 1), 0);
        m->commitState();
    }
    return result;
}

struct PathCase {
    const char *name;
    Factory make;
    // The word, the value the material was made with, and the step of the
    // difference: small enough to stay on each branch of the path, large
    // enough that the last digits of an iteration (Bouc-Wen's z) do not
    // enter the difference.
    struct Parameter {
        const char *word;
        double value;
        double step;
    };
    std::vector<Parameter> parameters;
    std::vector<double> strains;
};

TEST(MaterialSensitivity, EveryParameterAlongACyclicPathAgreesWithFiniteDifferences) {
    const PathCase cases[] = {
        // Yield at 0.002; hardening, unloading, reverse yield, reloading.
        {"Steel01",
         [] { return new Steel01(1, 60.0, 30000.0, 0.02, 0.0, 55.0, 0.0, 55.0); },
         {{"sigmaY", 60.0, 6e-5}, {"E", 30000.0, 3e-2}, {"b", 0.02, 2e-8}},
         {0.001, 0.003, 0.006, 0.004, 0.0, -0.004, -0.002, 0.003}},
        // Given positive, held negated: the parabola, the descent, unloading
        // to the end strain and past it, reloading onto the envelope.
        {"Concrete01",
         [] { return new Concrete01(1, 5.0, 0.002, 4.0, 0.006); },
         {{"fc", 5.0, 5e-6}, {"epsco", 0.002, 2e-9}, {"fcu", 4.0, 4e-6}, {"epscu", 0.006, 6e-9}},
         {-0.001, -0.0025, -0.004, -0.003, -0.001, 0.001, -0.0025, -0.0032, -0.005, -0.0045}},
        {"HardeningMaterial",
         [] { return new HardeningMaterial(1, 1000.0, 10.0, 50.0, 100.0, 0.0); },
         {{"sigmaY", 10.0, 1e-5},
          {"E", 1000.0, 1e-3},
          {"H_kin", 100.0, 1e-4},
          {"H_iso", 50.0, 5e-5}},
         {0.005, 0.02, 0.03, 0.01, -0.02, -0.01, 0.015}},
        // The viscous term (the current time step is 1.0) in the return
        // mapping.
        {"HardeningMaterial viscous",
         [] { return new HardeningMaterial(1, 1000.0, 10.0, 50.0, 100.0, 20.0); },
         {{"sigmaY", 10.0, 1e-5},
          {"E", 1000.0, 1e-3},
          {"H_kin", 100.0, 1e-4},
          {"H_iso", 50.0, 5e-5}},
         {0.005, 0.02, 0.03, 0.01, -0.02, -0.01, 0.015}},
        // Degrading, with a smoothness exponent other than 1 so that its
        // derivative (through ln|z|) counts.
        {"BoucWenMaterial",
         [] {
             return new BoucWenMaterial(1, 0.1, 1000.0, 1.5, 0.4, 0.6, 1.0, 0.05, 0.02, 0.03, 1e-14,
                                        50);
         },
         {{"alpha", 0.1, 1e-5},
          {"ko", 1000.0, 1e-2},
          {"n", 1.5, 1e-5},
          {"gamma", 0.4, 1e-5},
          {"beta", 0.6, 1e-5},
          {"Ao", 1.0, 1e-5},
          {"deltaA", 0.05, 1e-5},
          {"deltaNu", 0.02, 1e-5},
          {"deltaEta", 0.03, 1e-5}},
         {0.5, 1.5, 3.0, 2.0, 0.0, -2.0, -1.0}},
    };
    for (const PathCase &c : cases) {
        for (const PathCase::Parameter &p : c.parameters) {
            double h = p.step;
            double fd = (finalStress(c.make, p.word, p.value + h, c.strains) -
                         finalStress(c.make, p.word, p.value - h, c.strains)) /
                        (2.0 * h);
            double ddm = finalStressSensitivity(c.make, p.word, p.value, c.strains);
            EXPECT_NEAR(ddm, fd, 1e-5 * std::fabs(fd) + 1e-9) << c.name << " " << p.word;
        }
    }
}

// One step from zero to the strain, the parameter active.
double oneStepSensitivity(UniaxialMaterial &m, const char *word, double strain) {
    m.activateParameter(parameterId(m, word));
    m.setTrialStrain(strain, 0.0);
    return m.getStressSensitivity(1, true);
}

TEST(MaterialSensitivity, ClosedFormsOnOneBranch) {
    struct Case {
        const char *name;
        Factory make;
        const char *word;
        double strain;
        double expected;
    };
    // Steel01 fy 60, E0 29000, b 0.02 (yield strain 0.00207): on the
    // hardening line s = b E0 e + (1 - b) fy, so ds/dfy = 1 - b,
    // ds/dE0 = b e and ds/db = E0 e - fy; on the elastic line ds/dE0 = e.
    // The hardening material without hardening sits on its plateau sigmaY.
    // The elastic material: ds/dE = e.
    const Case cases[] = {
        {"Steel01 hardening fy", [] { return new Steel01(1, 60.0, 29000.0, 0.02, 0, 55, 0, 55); },
         "sigmaY", 0.01, 0.98},
        {"Steel01 hardening E0", [] { return new Steel01(1, 60.0, 29000.0, 0.02, 0, 55, 0, 55); },
         "E", 0.01, 0.02 * 0.01},
        {"Steel01 hardening b", [] { return new Steel01(1, 60.0, 29000.0, 0.02, 0, 55, 0, 55); },
         "b", 0.01, 29000.0 * 0.01 - 60.0},
        {"Steel01 elastic E0", [] { return new Steel01(1, 60.0, 29000.0, 0.02, 0, 55, 0, 55); },
         "E", 0.001, 0.001},
        {"Steel01 elastic fy", [] { return new Steel01(1, 60.0, 29000.0, 0.02, 0, 55, 0, 55); },
         "sigmaY", 0.001, 0.0},
        {"Hardening plateau sigmaY",
         [] { return new HardeningMaterial(1, 29000.0, 60.0, 0.0, 0.0, 0.0); }, "sigmaY", 0.01,
         1.0},
        {"Hardening elastic E",
         [] { return new HardeningMaterial(1, 29000.0, 60.0, 0.0, 0.0, 0.0); }, "E", 0.001, 0.001},
        {"Elastic E", [] { return new ElasticMaterial(1, 29000.0, 0.0); }, "E", 0.0034, 0.0034},
        {"ENT compression E", [] { return new ENTMaterial(1, 29000.0); }, "E", -0.002, -0.002},
        {"ENT tension E", [] { return new ENTMaterial(1, 29000.0); }, "E", 0.002, 0.0},
    };
    for (const Case &c : cases) {
        std::unique_ptr<UniaxialMaterial> m(c.make());
        EXPECT_NEAR(oneStepSensitivity(*m, c.word, c.strain), c.expected, 1e-12) << c.name;
    }
}

TEST(MaterialSensitivity, ElasticDampingAndInitialTangentDerivatives) {
    ElasticMaterial m(1, 200.0, 3.0);
    m.activateParameter(parameterId(m, "eta"));
    m.setTrialStrain(0.01, 0.5);
    EXPECT_DOUBLE_EQ(m.getStressSensitivity(1, true), 0.5);
    EXPECT_EQ(m.getInitialTangentSensitivity(1), 0.0);
    m.activateParameter(parameterId(m, "E"));
    EXPECT_DOUBLE_EQ(m.getStressSensitivity(1, true), 0.01);
    EXPECT_EQ(m.getInitialTangentSensitivity(1), 1.0);
    m.activateParameter(0);
    EXPECT_EQ(m.getStressSensitivity(1, true), 0.0);
    EXPECT_EQ(m.commitSensitivity(0.0, 1, 1), 0);
}

// A history asked for more gradients later keeps the ones it held: in the
// elastic branch the E0 derivative of gradient 1 builds on its last commit.
TEST(MaterialSensitivity, HistoryGrowsWithTheGradientsAskedAndKeepsTheOldOnes) {
    Steel01 m(1, 60.0, 29000.0, 0.02, 0.0, 55.0, 0.0, 55.0);
    m.activateParameter(parameterId(m, "E"));
    m.setTrialStrain(0.001, 0.0);
    EXPECT_EQ(m.commitSensitivity(0.0, 1, 1), 0);
    EXPECT_EQ(m.commitSensitivity(0.0, 3, 3), 0);
    m.commitState();
    m.setTrialStrain(0.0015, 0.0);
    EXPECT_NEAR(m.getStressSensitivity(1, true), 0.0015, 1e-15);
    EXPECT_NEAR(m.getStressSensitivity(3, true), 0.0015, 1e-15);
    // Gradient 2 was never committed: it starts from nothing.
    EXPECT_NEAR(m.getStressSensitivity(2, true), 0.0005, 1e-15);

    ConsoleRecorder console;
    EXPECT_EQ(m.commitSensitivity(0.0, 4, 3), -1);
    EXPECT_NE(console.text().find("gradient 4 is not one of 1..3"), std::string::npos);

    // Back to the start the history is gone with the state.
    m.revertToStart();
    m.setTrialStrain(0.0005, 0.0);
    EXPECT_NEAR(m.getStressSensitivity(1, true), 0.0005, 1e-15);
}

// A history left over from the last analysis must not enter the next one.
TEST(MaterialSensitivity, ConcreteHistoryGoesBackToTheStartWithTheState) {
    Concrete01 fresh(1, 5.0, 0.002, 4.0, 0.006);
    Concrete01 reused(1, 5.0, 0.002, 4.0, 0.006);
    const int id = parameterId(fresh, "fc");
    fresh.activateParameter(id);
    reused.activateParameter(id);
    for (double strain : {-0.003, -0.001}) {
        reused.setTrialStrain(strain, 0.0);
        reused.commitSensitivity(0.0, 1, 1);
        reused.commitState();
    }
    reused.revertToStart();
    for (Concrete01 *m : {&fresh, &reused}) {
        for (double strain : {-0.002, -0.001}) {
            m->setTrialStrain(strain, 0.0);
            m->commitSensitivity(0.0, 1, 1);
            m->commitState();
        }
    }
    fresh.setTrialStrain(-0.0008, 0.0);
    reused.setTrialStrain(-0.0008, 0.0);
    EXPECT_DOUBLE_EQ(reused.getStressSensitivity(1, true), fresh.getStressSensitivity(1, true));
}

TEST(MaterialSensitivity, BoucWenParameterWordsAndTheirValues) {
    BoucWenMaterial m(1, 0.1, 1000.0, 1.0, 0.5, 0.5, 1.0, 0.0, 0.0, 0.0, 1e-8, 20);
    const char *names[] = {"alpha", "ko",     "n",       "gamma",   "beta",
                           "Ao",    "deltaA", "deltaNu", "deltaEta"};
    for (int i = 0; i < 9; i++)
        EXPECT_EQ(parameterId(m, names[i]), i + 1) << names[i];
    ConsoleRecorder console;
    EXPECT_EQ(parameterId(m, "Alpha"), -1);
    EXPECT_EQ(console.text(), "WARNING: Could not set parameter in BoucWenMaterial. \n");
    Information info;
    info.doubleValue = 2.0;
    EXPECT_EQ(m.updateParameter(6, info), 0);
    EXPECT_DOUBLE_EQ(m.getInitialTangent(), 1000.0 * (0.1 + 0.9 * 2.0));
    EXPECT_EQ(m.updateParameter(10, info), -1);

    // At z = 0 the derivative is reported and stays finite.
    m.activateParameter(3);
    m.setTrialStrain(0.0, 0.0);
    console.clear();
    EXPECT_TRUE(std::isfinite(m.getStressSensitivity(1, true)));
    EXPECT_NE(console.text().find("zero hysteretic deformation"), std::string::npos);
}

} // namespace
