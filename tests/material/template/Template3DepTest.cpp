#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/Matrix.h"
#include "core/RecordingStream.h"
#include "core/Vector.h"
#include "domain/MemoryChannel.h"
#include "material/template/CamClayPotentialSurface.h"
#include "material/template/CamClayYieldSurface.h"
#include "material/template/DruckerPragerPotentialSurface.h"
#include "material/template/DruckerPragerYieldSurface.h"
#include "material/template/EvolutionLaw_NL_EijMD.h"
#include "material/template/LinearScalarEvolutionLaw.h"
#include "material/template/LinearTensorialEvolutionLaw.h"
#include "material/template/MDPotentialSurface.h"
#include "material/template/ManzariDafaliasYieldSurface.h"
#include "material/template/NonlinearScalarEvolutionLaw.h"
#include "material/template/Template3Dep.h"
#include "material/template/TemplateTestSupport.h"
#include "material/template/VonMisesPotentialSurface.h"
#include "material/template/VonMisesYieldSurface.h"
#include "persistence/FEM_ObjectBroker.h"

using namespace template_test;

namespace {

const double E = 1000.0, nu = 0.25, G = E / (2 * (1 + nu));

// Von Mises with radius k and linear isotropic hardening a.
std::unique_ptr<Template3Dep> vonMises(double k, double a) {
    VonMisesYieldSurface ys;
    VonMisesPotentialSurface ps;
    LinearScalarEvolutionLaw law(a);
    EPState state = stateOf(E, nu, stresstensor(0.0), {k});
    return std::make_unique<Template3Dep>(1, &ys, &ps, &state, &law);
}

straintensor shear(double gamma) {
    return strainOf({0, gamma / 2, 0, gamma / 2, 0, 0, 0, 0, 0});
}

double tangent(NDMaterial &m, int i, int j, int k, int l) {
    return m.getTangentTensor().value(i, j, k, l);
}

} // namespace

TEST(Template3Dep, NamesAndEmptyVectorForms) {
    auto m = vonMises(5.0, 0.0);
    EXPECT_STREQ(m->getType(), "Template3Dep");
    EXPECT_EQ(m->getOrder(), 6);
    EXPECT_EQ(m->getTangent().noRows(), 0);
    EXPECT_EQ(m->getInitialTangent().noCols(), 0);
    EXPECT_EQ(m->getStress().Size(), 0);
    // The Vector forms change nothing; the tensor forms with a rate move
    // the strain only.
    Vector v(6);
    v(0) = 1.0;
    EXPECT_EQ(m->setTrialStrainIncr(v), 0);
    EXPECT_EQ(m->getStrainTensor().value(1, 1), 0.0);
    EXPECT_EQ(m->setTrialStrain(strainOf({2e-3, 0, 0, 0, 0, 0, 0, 0, 0})), 0);
    EXPECT_EQ(m->getStrainTensor().value(1, 1), 2e-3);
    EXPECT_EQ(m->setTrialStrainIncr(strainOf({1e-3, 0, 0, 0, 0, 0, 0, 0, 0}), straintensor()), 0);
    EXPECT_EQ(m->getStrainTensor().value(1, 1), 3e-3);
    EXPECT_EQ(m->getStressTensor().value(1, 1), 0.0);
}

TEST(Template3Dep, PressureDependentModulusHasAFloorOf500) {
    VonMisesYieldSurface ys;
    VonMisesPotentialSurface ps;
    const double Eo = 2e4, po = 100.0;
    auto modulusAt = [&](double p) {
        EPState state(Eo, Eo, nu, 0, stressOf({-p, 0, 0, 0, -p, 0, 0, 0, -p}), straintensor(),
                      straintensor(), straintensor(), 1, &p, 0, nullptr, 1, 0, 0, 0, 0.8, 0.75,
                      0.025, po, 0.5);
        Template3Dep m(1, &ys, &ps, &state);
        // C1111 = E (1 - nu) / ((1 + nu)(1 - 2 nu)).
        return m.ElasticStiffnessTensor().value(1, 1, 1, 1) * (1 + nu) * (1 - 2 * nu) / (1 - nu);
    };
    EXPECT_NEAR(modulusAt(100.0), Eo * std::sqrt(0.001 * 500 / po), 1e-9 * Eo);
    EXPECT_NEAR(modulusAt(2000.0), Eo * std::sqrt(2.0 / po), 1e-9 * Eo);
}

TEST(Template3Dep, StiffnessAndComplianceAreInverses) {
    auto m = vonMises(5.0, 0.0);
    const VKtensor C = m->ElasticStiffnessTensor();
    const VKtensor D = m->ElasticComplianceTensor();
    const straintensor e = strainOf({1e-3, 2e-4, -3e-4, 2e-4, -5e-4, 1e-4, -3e-4, 1e-4, 2e-4});
    for (int i = 1; i <= 3; i++)
        for (int j = 1; j <= 3; j++) {
            double back = 0.0;
            for (int k = 1; k <= 3; k++)
                for (int l = 1; l <= 3; l++) {
                    double sigma = 0.0;
                    for (int p = 1; p <= 3; p++)
                        for (int q = 1; q <= 3; q++)
                            sigma += C.value(k, l, p, q) * e.value(p, q);
                    back += D.value(i, j, k, l) * sigma;
                }
            EXPECT_NEAR(back, e.value(i, j), 1e-15);
        }
    // The isotropic flags that are not pressure dependent have no stiffness.
    m->getEPS()->setElasticflag(2);
    for (int k = 0; k < 81; k++)
        EXPECT_EQ(m->ElasticStiffnessTensor().data()[k], 0.0);
}

TEST(Template3Dep, ElasticStepGivesThePredictor) {
    auto m = vonMises(5.0, 0.0);
    ASSERT_EQ(m->setTrialStrainIncr(shear(1e-3)), 0);
    EXPECT_NEAR(m->getStressTensor().value(1, 2), G * 1e-3, 1e-12);
    EXPECT_NEAR(tangent(*m, 1, 2, 1, 2), G, 1e-9);
    EXPECT_EQ(m->getPlasticStrainTensor().value(1, 2), 0.0);
    EXPECT_NEAR(m->getEPS()->getElasticStrain().value(1, 2), 0.5e-3, 1e-18);
}

// A shear increment of three times the yield strain: the part up to the
// surface is elastic and the rest follows the hardening line exactly
// (radial flow, linear hardening), tau = tau_y + Gep (gamma - gamma_y) with
// Gep = G (a/3) / (G + a/3), which is also the tangent.
TEST(Template3Dep, StepThatCrossesTheSurfaceSplitsAtTheCrossing) {
    const double k = 5.0, a = 300.0;
    auto m = vonMises(k, a);
    const double tauY = k / std::sqrt(3.0), gammaY = tauY / G;
    const double Gep = G * (a / 3) / (G + a / 3);
    ASSERT_EQ(m->setTrialStrainIncr(shear(3 * gammaY)), 0);
    EXPECT_NEAR(m->getStressTensor().value(1, 2), tauY + Gep * 2 * gammaY, 1e-9);
    EXPECT_NEAR(tangent(*m, 1, 2, 1, 2), Gep, 1e-9);
    // The state stays on the grown surface, with the plastic shear strain
    // the hardening asks for.
    const double tau = m->getStressTensor().value(1, 2);
    EXPECT_NEAR(m->getEPS()->getScalarVar(1), std::sqrt(3.0) * tau, 1e-9);
    EXPECT_NEAR(2 * m->getPlasticStrainTensor().value(1, 2), 3 * gammaY - tau / G, 1e-12);
    // Later increments stay on the same line.
    m->commitState();
    ASSERT_EQ(m->setTrialStrainIncr(shear(gammaY)), 0);
    EXPECT_NEAR(m->getStressTensor().value(1, 2), tauY + Gep * 3 * gammaY, 1e-9);
}

// From outside the surface (f0 > 0) a step that lowers f is elastic.
TEST(Template3Dep, UnloadingFromOutsideIsElastic) {
    auto m = vonMises(5.0, 0.0);
    m->getEPS()->setStress(stressOf({0, 4, 0, 4, 0, 0, 0, 0, 0})); // f = 3*16 - 25 > 0
    ASSERT_EQ(m->setTrialStrainIncr(shear(-1e-3)), 0);
    EXPECT_NEAR(m->getStressTensor().value(1, 2), 4 - G * 1e-3, 1e-12);
    EXPECT_EQ(m->getPlasticStrainTensor().value(1, 2), 0.0);
}

// Drucker-Prager without hardening: the stress stays on the cone and only
// the variables with laws move.
TEST(Template3Dep, PerfectlyPlasticDruckerPragerStaysOnItsCone) {
    DruckerPragerYieldSurface ys;
    DruckerPragerPotentialSurface ps(0.1);
    EPState state = stateOf(E, nu, stresstensor(0.0), {0.1, 10.0});
    Template3Dep m(1, &ys, &ps, &state);
    ASSERT_EQ(m.setTrialStrainIncr(shear(0.05)), 0);
    EPState *s = m.getEPS();
    EXPECT_NEAR(ys.f(s), 0.0, 1e-9);
    EXPECT_EQ(s->getScalarVar(1), 0.1);
    EXPECT_EQ(s->getScalarVar(2), 10.0);
    // The flow is the potential's: dilatant by 3 * alfa2 per unit of
    // dlambda, dlambda from the shear part.
    const straintensor dp = m.getPlasticStrainTensor();
    const double dlambda = dp.value(1, 2) / ps.dQods(s).value(1, 2);
    EXPECT_NEAR(dp.first_invariant(), 3 * 0.1 * dlambda, 1e-12);
}

// Cam Clay on the hydrostatic axis, where it is usually entered: loading
// past p0 hardens p0 and the stress follows it.
TEST(Template3Dep, CamClayHardensUnderIsotropicCompression) {
    CamClayYieldSurface ys(1.2);
    CamClayPotentialSurface ps(1.2);
    NonlinearScalarEvolutionLaw law(0.8, 0.2, 0.05);
    EPState state = stateOf(E, nu, stressOf({-90, 0, 0, 0, -90, 0, 0, 0, -90}), {100.0});
    Template3Dep m(1, &ys, &ps, &state, &law);
    for (int step = 0; step < 5; step++) {
        ASSERT_EQ(m.setTrialStrainIncr(strainOf({-5e-3, 0, 0, 0, -5e-3, 0, 0, 0, -5e-3})), 0);
        m.commitState();
    }
    const EPState *s = m.getEPS();
    EXPECT_GT(s->getScalarVar(1), 100.0);
    EXPECT_NEAR(s->getStress().p_mean(), s->getScalarVar(1), 0.05 * s->getScalarVar(1));
    EXPECT_LT(s->getPlasticStrain().first_invariant(), 0.0);
    EXPECT_NEAR(s->getStress().q_deviatoric(), 0.0, 1e-6);
}

// The sand model runs through its own laws and keeps the void ratio with
// the volume change: de = (1 + eo) tr(de).
TEST(Template3Dep, SandModelFollowsItsVoidRatio) {
    ManzariDafaliasYieldSurface ys;
    MDPotentialSurface ps;
    EvolutionLaw_NL_EijMD law(1.14, 1.14, 3.975, 4.2, 2.0, 0.07, 1200.0, 0.0, 2.64, 100.0, 100.0);
    EPState state = stateOf(E, nu, stressOf({-100, 0, 0, 0, -100, 0, 0, 0, -100}), {0.05, 0.0},
                            {stresstensor(0.0), stresstensor(0.0), stresstensor(0.0)});
    Template3Dep m(1, &ys, &ps, &state, &law);
    double trace = 0.0;
    for (int step = 0; step < 20; step++) {
        const straintensor de = strainOf({-2e-4, 0, 0, 0, 0.5e-4, 0, 0, 0, 0.5e-4});
        ASSERT_EQ(m.setTrialStrainIncr(de), 0) << step;
        trace += de.first_invariant();
        m.commitState();
    }
    EXPECT_NEAR(m.getEPS()->gete(), 0.8 + 1.8 * trace, 1e-12);
    EXPECT_TRUE(std::isfinite(m.getStressTensor().value(1, 1)));
    EXPECT_GT(m.getStressTensor().q_deviatoric(), 0.0);
}

// Revert brings back every part of the state, and the tangent after a
// revert before any commit is the elastic one.
TEST(Template3Dep, RevertAndResetRestoreTheWholeStateAndAWorkingTangent) {
    auto m = vonMises(5.0, 300.0);
    ASSERT_EQ(m->revertToLastCommit(), 0);
    EXPECT_EQ(m->getTangentTensor().rank(), 4);
    EXPECT_NEAR(tangent(*m, 1, 2, 1, 2), G, 1e-9);
    ASSERT_EQ(m->setTrialStrainIncr(shear(0.02)), 0);
    m->commitState();
    const double tau = m->getStressTensor().value(1, 2);
    const double plastic = m->getPlasticStrainTensor().value(1, 2);
    const double k = m->getEPS()->getScalarVar(1);
    ASSERT_EQ(m->setTrialStrainIncr(shear(0.02)), 0);
    m->revertToLastCommit();
    EXPECT_EQ(m->getStressTensor().value(1, 2), tau);
    EXPECT_EQ(m->getPlasticStrainTensor().value(1, 2), plastic);
    EXPECT_EQ(m->getEPS()->getScalarVar(1), k);
    m->revertToStart();
    EXPECT_EQ(m->getStressTensor().value(1, 2), 0.0);
    EXPECT_EQ(m->getPlasticStrainTensor().value(1, 2), 0.0);
    EXPECT_EQ(m->getEPS()->getScalarVar(1), 5.0);
    EXPECT_NEAR(tangent(*m, 1, 2, 1, 2), G, 1e-9);
}

TEST(Template3Dep, CopiesAreSeparateMaterials) {
    auto m = vonMises(5.0, 300.0);
    ASSERT_EQ(m->setTrialStrainIncr(shear(0.02)), 0);
    std::unique_ptr<NDMaterial> copy(m->getCopy());
    EXPECT_EQ(copy->getStressTensor().value(1, 2), m->getStressTensor().value(1, 2));
    // The copy's tangent is the elastic one at its stress.
    EXPECT_NEAR(copy->getTangentTensor().value(1, 2, 1, 2), G, 1e-9);
    ASSERT_EQ(copy->setTrialStrainIncr(shear(0.01)), 0);
    EXPECT_NE(copy->getStressTensor().value(1, 2), m->getStressTensor().value(1, 2));
    // By type name: the initial state.
    std::unique_ptr<NDMaterial> fresh(m->getCopy("Template3Dep"));
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->getStressTensor().value(1, 2), 0.0);
    EXPECT_EQ(fresh->getPlasticStrainTensor().value(1, 2), 0.0);
    ConsoleRecorder console;
    EXPECT_EQ(m->getCopy("ThreeDimensional"), nullptr);
    EXPECT_NE(console.text().find("Template3Dep::getCopy failed to get model: ThreeDimensional"),
              std::string::npos);
}

// Steps that cannot be integrated fail and leave the state alone: a law for
// a variable the state lacks, a plastic modulus that vanishes (softening
// a = -3G cancels the von Mises K0 = 12 G k^2 against H = -4 a k^2), and a
// material made without its parts.
TEST(Template3Dep, StepsThatCannotBeIntegratedFail) {
    ConsoleRecorder console;
    {
        VonMisesYieldSurface ys;
        VonMisesPotentialSurface ps;
        LinearTensorialEvolutionLaw kinematic(100.0);
        EPState state = stateOf(E, nu, stresstensor(0.0), {5.0});
        Template3Dep m(1, &ys, &ps, &state, &kinematic);
        EXPECT_FALSE(m.isComplete());
        EXPECT_NE(console.text().find("Template3Dep:: the state of material 1 has 1 scalar and 0 "
                                      "tensorial hardening variables, too few for its tensorial "
                                      "law 1"),
                  std::string::npos);
        EXPECT_NE(m.setTrialStrainIncr(shear(0.05)), 0);
        EXPECT_EQ(m.getStressTensor().value(1, 2), 0.0);
    }
    {
        auto m = vonMises(5.0, -3 * G);
        EXPECT_NE(m->setTrialStrainIncr(shear(0.05)), 0);
        EXPECT_EQ(m->getStressTensor().value(1, 2), 0.0);
        EXPECT_NE(console.text().find("the plastic modulus vanishes"), std::string::npos);
    }
    {
        VonMisesYieldSurface ys;
        Template3Dep m(1, &ys, nullptr, nullptr);
        EXPECT_FALSE(m.isComplete());
        EXPECT_NE(m.setTrialStrainIncr(shear(1e-3)), 0);
        EXPECT_NE(
            console.text().find("Template3Dep:: Template3Dep failed to construct the template3Dep"),
            std::string::npos);
    }
    // Without a modulus, or with an elasticity that has no compliance, no
    // step is taken.
    for (int flag : {1, 2, 4}) {
        VonMisesYieldSurface ys;
        VonMisesPotentialSurface ps;
        LinearScalarEvolutionLaw law(100.0);
        EPState state = stateOf(flag == 1 ? 0.0 : E, nu, stresstensor(0.0), {5.0});
        state.setElasticflag(flag);
        Template3Dep m(1, &ys, &ps, &state, &law);
        console.clear();
        EXPECT_NE(m.setTrialStrainIncr(shear(1e-3)), 0) << flag;
        EXPECT_EQ(m.getStrainTensor().value(1, 2), 0.0) << flag;
        EXPECT_NE(console.text().find(flag == 1 ? "Ey = 0! Can't give you D!!"
                                                : "Eflag must be 1 or 3: "),
                  std::string::npos)
            << flag << ": " << console.text();
    }
}

TEST(Template3Dep, BrentFindsTheCrossingOrReportsAMissingBracket) {
    auto m = vonMises(5.0, 0.0);
    const stresstensor inside = stressOf({0, 1, 0, 1, 0, 0, 0, 0, 0});
    const stresstensor outside = stressOf({0, 10, 0, 10, 0, 0, 0, 0, 0});
    const double x = m->ZBRENTstress(inside, outside, 0.0, 1.0, 1e-12);
    EXPECT_NEAR(1 + 9 * x, 5 / std::sqrt(3.0), 1e-9);
    EXPECT_NEAR(m->YieldCrossingStress(inside, outside).value(1, 2), 5 / std::sqrt(3.0), 1e-8);
    ConsoleRecorder console;
    EXPECT_EQ(m->ZBRENTstress(outside, stressOf({0, 20, 0, 20, 0, 0, 0, 0, 0}), 0.0, 1.0, 1e-9),
              0.0);
    EXPECT_NE(console.text().find("Root must be bracketed in ZBRENTstress"), std::string::npos);
}

// Sent and received, a material goes on exactly as the original: parts,
// constants, committed state and the laws' own state.
TEST(Template3Dep, SentMaterialContinuesAsTheOriginal) {
    ManzariDafaliasYieldSurface ys;
    MDPotentialSurface ps;
    EvolutionLaw_NL_EijMD law(1.14, 1.14, 3.975, 4.2, 2.0, 0.07, 1200.0, 0.0, 2.64, 100.0, 100.0);
    LinearScalarEvolutionLaw cone(0.0);
    EPState state = stateOf(E, nu, stressOf({-100, 0, 0, 0, -100, 0, 0, 0, -100}), {0.05, 0.0},
                            {stresstensor(0.0), stresstensor(0.0), stresstensor(0.0)});
    Template3Dep original(7, &ys, &ps, &state, &cone, nullptr, nullptr, nullptr, &law, nullptr,
                          nullptr, nullptr);
    const straintensor de = strainOf({-2e-4, 0, 0, 0, 0.5e-4, 0, 0, 0, 0.5e-4});
    for (int step = 0; step < 5; step++) {
        ASSERT_EQ(original.setTrialStrainIncr(de), 0);
        original.commitState();
    }
    MemoryChannel channel;
    original.setDbTag(3);
    ASSERT_EQ(original.sendSelf(1, channel), 0);
    Template3Dep received;
    received.setDbTag(3);
    FEM_ObjectBroker broker;
    ASSERT_EQ(received.recvSelf(1, channel, broker), 0);
    EXPECT_EQ(received.getTag(), 7);
    for (int step = 0; step < 3; step++) {
        ASSERT_EQ(original.setTrialStrainIncr(de), 0);
        ASSERT_EQ(received.setTrialStrainIncr(de), 0);
        original.commitState();
        received.commitState();
    }
    for (int k = 0; k < 9; k++)
        EXPECT_EQ(received.getStressTensor().data()[k], original.getStressTensor().data()[k]);
    EXPECT_EQ(received.getEPS()->gete(), original.getEPS()->gete());
    EXPECT_EQ(received.getEPS()->getScalarVar(2), original.getEPS()->getScalarVar(2));
    received.revertToStart();
    EXPECT_EQ(received.getStressTensor().value(1, 1), -100.0);
}
