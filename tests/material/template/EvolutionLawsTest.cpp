#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/RecordingStream.h"
#include "material/template/DruckerPragerPotentialSurface.h"
#include "material/template/EvolutionLaw_NL_EijMD.h"
#include "material/template/LinearScalarEvolutionLaw.h"
#include "material/template/LinearTensorialEvolutionLaw.h"
#include "material/template/NonlinearScalarEvolutionLaw.h"
#include "material/template/TemplateTestSupport.h"
#include "material/template/VonMisesPotentialSurface.h"

using namespace template_test;

namespace {

const double pi = 3.14159265358979323846;

const stresstensor hydrostatic = stressOf({-100, 0, 0, 0, -100, 0, 0, 0, -100});

EvolutionLaw_NL_EijMD sandLaw() {
    return EvolutionLaw_NL_EijMD(1.14, 1.14, 3.975, 4.2, 2.0, 0.07, 1200.0, 0.0, 2.64, 100.0,
                                 100.0);
}

// A sand state: m, D; alpha, n, F; under a triaxial compression stress.
EPState sandState(const stresstensor &stress, double eo = 0.8, double ec = 0.75) {
    return stateOf(1e4, 0.3, stress, {0.05, 0.0},
                   {stresstensor(0.0), stresstensor(0.0), stresstensor(0.0)}, eo, ec);
}

} // namespace

TEST(ScalarEvolutionLaws, HardeningFunctions) {
    // A deviator-free flow direction gives the linear law nothing.
    EPState axis = stateOf(1e4, 0.3, hydrostatic, {100.0});
    DruckerPragerPotentialSurface cone(0.3);
    // (to the rounding of the library's deviator)
    EXPECT_NEAR(LinearScalarEvolutionLaw(2.0).h_s(&axis, &cone), 0.0, 1e-8);
    // Von Mises flow at diag(10, 0, 0) is diag(20, -10, -10):
    // h_s = sqrt(2/3 * 600) = 20.
    EPState uniaxial = stateOf(1e4, 0.3, stressOf({10, 0, 0, 0, 0, 0, 0, 0, 0}), {5.0});
    VonMisesPotentialSurface vm;
    EXPECT_NEAR(LinearScalarEvolutionLaw(1.0).h_s(&uniaxial, &vm), 20.0, 1e-6);
    // Cam Clay: eo = 0.8, lambda = 0.2, kappa = 0.05, p0 = 100 and
    // dQ = -delta (a Drucker-Prager potential of alfa2 = -1 on the axis):
    // p(dQ) = 1 and h_s = 1.8 * 100 / 0.15 = 1200.
    DruckerPragerPotentialSurface inward(-1.0);
    EXPECT_NEAR(NonlinearScalarEvolutionLaw(0.8, 0.2, 0.05).h_s(&axis, &inward), 1200.0, 1e-6);
}

TEST(TensorialEvolutionLaws, LinearAndBaseLaws) {
    EPState s =
        stateOf(1e4, 0.3, stressOf({10, 0, 0, 0, 0, 0, 0, 0, 0}), {5.0}, {stresstensor(0.0)});
    VonMisesPotentialSurface vm;
    const stresstensor h = LinearTensorialEvolutionLaw(0.5).h_t(&s, &vm);
    const stresstensor dq = vm.dQods(&s);
    for (int k = 0; k < 9; k++)
        EXPECT_NEAR(h.data()[k], 0.5 * dq.data()[k], 1e-12);
    const stresstensor none = LinearTensorialEvolutionLaw(0.0).h_t(&s, &vm);
    for (int k = 0; k < 9; k++)
        EXPECT_EQ(none.data()[k], 0.0);
    TensorialEvolutionLaw base;
    EXPECT_EQ(base.updateModelState(&s, 0.01, 1.0), 0);
    EXPECT_EQ(s.getStress().value(1, 1), 10.0);
    EXPECT_EQ(s.gete(), 0.8);
    for (int k = 0; k < 9; k++)
        EXPECT_EQ(base.h_t(&s, &vm).data()[k], 0.0);
}

TEST(EvolutionLaw_NL_EijMD, InterpolatesBetweenCompressionAndExtension) {
    EXPECT_DOUBLE_EQ(EvolutionLaw_NL_EijMD::MDInterpolation(0.0, 0.7), 1.0);
    EXPECT_NEAR(EvolutionLaw_NL_EijMD::MDInterpolation(pi / 3, 0.7), 0.7, 1e-15);
}

// An elastic step (dlambda = 0): the void ratio, psi, n and D move, the
// fabric does not.
TEST(EvolutionLaw_NL_EijMD, ElasticStepKeepsTheFabric) {
    EvolutionLaw_NL_EijMD law = sandLaw();
    EPState s = sandState(stressOf({-130, 0, 0, 0, -85, 0, 0, 0, -85}));
    const double stVol = 1e-3; // compression
    EXPECT_EQ(law.updateModelState(&s, stVol, 0.0), 0);
    const double e = 0.8 - 1.8 * stVol;
    EXPECT_NEAR(s.gete(), e, 1e-15);
    const double p = 100.0;
    EXPECT_NEAR(s.getpsi(), e - (0.75 - 0.025 * std::log(p / 0.5)), 1e-12);
    // n is the unit direction of s / p (alpha = 0): diag(-2, 1, 1)/sqrt(6).
    const stresstensor n = s.getTensorVar(2);
    EXPECT_NEAR(n.value(1, 1), -2 / std::sqrt(6.0), 1e-8);
    EXPECT_NEAR(n.value(2, 2), 1 / std::sqrt(6.0), 1e-8);
    for (int k = 0; k < 9; k++)
        EXPECT_EQ(s.getTensorVar(3).data()[k], 0.0);
    EXPECT_NE(s.getScalarVar(2), 0.0);
    EXPECT_EQ(s.getScalarVar(2), law.getD());
}

TEST(EvolutionLaw_NL_EijMD, DilatancyIsRestrictedOnTheLooseSide) {
    // Just loose (psi > 0) with a back-stress ratio beyond the dilatancy
    // line, 1.2 times the unit direction of the stress ratio (whose size is
    // 1.53): the dilatancy would be negative and is held at zero.
    EvolutionLaw_NL_EijMD law = sandLaw();
    const stresstensor sigma = stressOf({-300, 0, 0, 0, -50, 0, 0, 0, -50});
    EPState s = sandState(sigma, 0.62, 0.75);
    const stresstensor dev = sigma.deviator();
    const double size =
        std::sqrt(dev.value(1, 1) * dev.value(1, 1) + 2 * dev.value(2, 2) * dev.value(2, 2));
    stresstensor alpha(0.0);
    for (int k = 0; k < 9; k++)
        alpha.data()[k] = 1.2 * dev.data()[k] / size;
    s.setTensorVar(1, alpha);
    ConsoleRecorder console;
    law.updateModelState(&s, 0.0, 0.0);
    EXPECT_GT(s.getpsi(), 0.0);
    EXPECT_NE(console.text().find("Restriction !\n "), std::string::npos);
    EXPECT_EQ(s.getScalarVar(2), 0.0);
}

// On the hydrostatic axis with no back stress the loading direction is
// undefined: no hardening, and the direction and dilatancy stay.
TEST(EvolutionLaw_NL_EijMD, UndefinedDirectionGivesNoHardening) {
    EvolutionLaw_NL_EijMD law = sandLaw();
    EPState s = sandState(hydrostatic);
    VonMisesPotentialSurface unused;
    for (int k = 0; k < 9; k++)
        EXPECT_EQ(law.h_t(&s, &unused).data()[k], 0.0);
    EXPECT_EQ(law.updateModelState(&s, 1e-4, 0.1), 0);
    EXPECT_EQ(s.getScalarVar(2), 0.0);
    EXPECT_TRUE(std::isfinite(s.getpsi()));
    // Tension: nothing defined, nothing breaks.
    EPState t = sandState(stressOf({20, 0, 0, 0, 10, 0, 0, 0, 10}));
    for (int k = 0; k < 9; k++)
        EXPECT_EQ(law.h_t(&t, &unused).data()[k], 0.0);
    law.updateModelState(&t, 0.0, 0.0);
    EXPECT_TRUE(std::isfinite(t.getpsi()));
}

// The dilatancy and fabric are the law's own state: a copy carries them,
// and a revert brings back the committed ones.
TEST(EvolutionLaw_NL_EijMD, CopiesCommitsAndRevertsItsDilatancyAndFabric) {
    EvolutionLaw_NL_EijMD law = sandLaw();
    EPState s = sandState(stressOf({-130, 0, 0, 0, -85, 0, 0, 0, -85}));
    law.updateModelState(&s, 1e-4, 0.0);
    const double committedD = law.getD();
    law.commitState();
    // Dense, on the compression side of the interpolation (theta = 0): the
    // dilatancy turns negative, and the next plastic step grows the fabric.
    EPState dense = sandState(stressOf({-300, 0, 0, 0, -300, 0, 0, 0, -50}), 0.3, 0.75);
    law.updateModelState(&dense, 0.0, 0.0);
    ASSERT_LT(law.getD(), 0.0);
    law.updateModelState(&dense, 0.0, 0.01);
    EXPECT_NE(law.getF().value(1, 1), 0.0);
    std::unique_ptr<TensorialEvolutionLaw> copy(law.getCopy());
    auto &md = static_cast<EvolutionLaw_NL_EijMD &>(*copy);
    EXPECT_EQ(md.getD(), law.getD());
    EXPECT_EQ(md.getF().value(1, 1), law.getF().value(1, 1));
    law.revertToLastCommit();
    EXPECT_EQ(law.getD(), committedD);
    EXPECT_EQ(law.getF().value(1, 1), 0.0);
    md.revertToStart();
    EXPECT_EQ(md.getD(), 0.0);
}
