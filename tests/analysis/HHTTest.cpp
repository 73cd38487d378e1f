#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "DynamicsModels.h"
#include "analysis/HHT.h"
#include "analysis/HHT1.h"
#include "core/RecordingStream.h"
#include "domain/MemoryChannel.h"
#include "persistence/FEM_ObjectBroker.h"

using namespace dynamics;

namespace {

std::string printed(TransientIntegrator &integrator) {
    RecordingStream out;
    integrator.Print(out);
    return out.text;
}

struct HHTOscillator : ::testing::Test {
    void SetUp() override {
        addOscillator(domain, 1.0, 4.0 * pi * pi);
        addConstantLoad(domain, 1, 1, 1.0);
    }
    void TearDown() override { domain.clearAll(); }
    Domain domain;
};

TEST_F(HHTOscillator, GammaAndBetaFollowFromAlphaUnlessGiven) {
    {
        HHT *hht = new HHT(0.9);
        TransientRun run(domain, hht);
        EXPECT_NE(printed(*hht).find("\t alpha = 0.9\n\t beta  = 0.3025\n\t gamma = 0.6\n"),
                  std::string::npos)
            << printed(*hht);
    }
    {
        HHT1 *hht1 = new HHT1(0.9);
        TransientRun run(domain, hht1);
        EXPECT_NE(printed(*hht1).find(" alpha: 0.9 gamma: 0.6  beta: 0.3025\n"), std::string::npos)
            << printed(*hht1);
    }
    {
        // The explicit form takes alpha, then beta, then gamma.
        HHT *generalized = new HHT(0.8, 0.3, 0.7);
        TransientRun run(domain, generalized);
        EXPECT_NE(printed(*generalized).find("\t alpha = 0.8\n\t beta  = 0.3\n\t gamma = 0.7\n"),
                  std::string::npos)
            << printed(*generalized);
    }
    HHT alone(0.9);
    EXPECT_EQ(printed(alone), "\t HHT - no associated AnalysisModel\n");
}

TEST_F(HHTOscillator, TheDomainSeesAlphaWeightedDisplacementsUntilTheCommit) {
    HHT *hht = new HHT(0.9);
    TransientRun run(domain, hht);
    ASSERT_EQ(run.analysis->initialize(), 0);
    ASSERT_EQ(hht->newStep(0.1), 0);
    ASSERT_EQ(hht->update(vector({0.01})), 0);
    EXPECT_NEAR(domain.getNode(1)->getTrialDisp()(0), 0.9 * 0.01, 1e-15);
    ASSERT_EQ(hht->update(vector({0.01})), 0);
    EXPECT_NEAR(domain.getNode(1)->getTrialDisp()(0), 0.9 * 0.02, 1e-15);
    ASSERT_EQ(hht->commit(), 0);
    EXPECT_NEAR(domain.getNode(1)->getDisp()(0), 0.02, 1e-15);
}

TEST_F(HHTOscillator, SizeMismatchAndMissingLinksAreRefused) {
    ConsoleRecorder console;
    HHT1 *hht1 = new HHT1(0.9);
    TransientRun run(domain, hht1);
    ASSERT_EQ(run.analysis->initialize(), 0);
    ASSERT_EQ(hht1->newStep(0.1), 0);
    double before = domain.getNode(1)->getTrialDisp()(0);
    EXPECT_EQ(hht1->update(vector({1.0, 2.0})), -3);
    EXPECT_EQ(console.text(), "WARNING HHT1::update() - Vectors of incompatable size "
                              " expecting 1 obtained 2\n");
    EXPECT_EQ(domain.getNode(1)->getTrialDisp()(0), before);

    HHT unlinked(0.9);
    console.clear();
    EXPECT_EQ(unlinked.commit(), -1);
    EXPECT_EQ(unlinked.newStep(0.0), -2);
    EXPECT_EQ(console.text(), "WARNING HHT::commit() - no AnalysisModel set\n"
                              "HHT::newStep() - error in variable\ndT = 0\n");
}

// A failed step (a garbage correction, then the analysis's revert) must
// leave no trace: the next steps match those of a clean run.
TEST_F(HHTOscillator, AFailedStepIsUndoneByBothForms) {
    struct Case {
        const char *name;
        std::function<TransientIntegrator *()> make;
    };
    const Case cases[] = {{"HHT", [] { return new HHT(0.9); }},
                          {"HHT1", [] { return new HHT1(0.9); }}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        double clean = 0.0;
        {
            TransientRun run(domain, c.make());
            ASSERT_EQ(run.analyze(5, 0.1), 0);
            clean = domain.getNode(1)->getDisp()(0);
            domain.revertToStart();
        }
        TransientRun run(domain, c.make());
        ASSERT_EQ(run.analyze(2, 0.1), 0);
        ASSERT_EQ(run.integrator->newStep(0.1), 0);
        ASSERT_EQ(run.integrator->update(vector({7.0})), 0);
        domain.revertToLastCommit();
        ASSERT_EQ(run.integrator->revertToLastCommit(), 0);
        ASSERT_EQ(run.analyze(3, 0.1), 0);
        EXPECT_NEAR(domain.getNode(1)->getDisp()(0), clean, 1e-14);
        domain.revertToStart();
    }
}

TEST(HHTPersistence, TheParametersComeBackFromTheMessage) {
    MemoryChannel channel;
    FEM_ObjectBroker broker;
    HHT sent(0.8, 0.3, 0.7, 0.1, 0.2, 0.3, 0.4);
    sent.setDbTag(channel.newDbTag());
    ASSERT_EQ(sent.sendSelf(1, channel), 0);
    EXPECT_EQ(channel.sends('V', 8), 1);

    Domain domain;
    addOscillator(domain, 1.0, 1.0);
    HHT *received = new HHT(1.0);
    received->setDbTag(sent.getDbTag());
    ASSERT_EQ(received->recvSelf(1, channel, broker), 0);
    TransientRun run(domain, received);
    std::string text = printed(*received);
    EXPECT_NE(text.find("\t alpha = 0.8\n\t beta  = 0.3\n\t gamma = 0.7\n"), std::string::npos);
    EXPECT_NE(text.find("alphaM: 0.1  betaK: 0.2   betaKi: 0.3\n"), std::string::npos) << text;

    ConsoleRecorder console;
    HHT1 missing(0.5);
    EXPECT_EQ(missing.recvSelf(2, channel, broker), -1);
    EXPECT_EQ(console.text(), "WARNING HHT1::recvSelf() - could not receive data\n");
    domain.clearAll();
}

} // namespace

// A damped oscillator (m 1, k 4 pi^2, c = alphaM m + betaK k from the
// integrator's Rayleigh factors, on the node and on the element) under a
// constant load of 1, from rest: one Linear solve per step must give the
// HHT recurrence exactly, since the residual is linear in the correction
// once the tangent weighs every term as the residual does. The recurrence,
// written here on its own: with u_a = (1 - alpha) u0 + alpha u1, likewise
// v_a, and the load at the end of the step,
//   m a1 + c v_a + k u_a = F,
//   u1 = u0 + dt v0 + dt^2 ((1/2 - beta) a0 + beta a1),
//   v1 = v0 + dt ((1 - gamma) a0 + gamma a1).
TEST_F(HHTOscillator, ALinearSolvePerStepFollowsTheRecurrence) {
    struct Case {
        const char *name;
        double alpha, beta, gamma;
        std::function<HHT *()> make;
    };
    const double alphaM = 0.4, betaK = 0.02;
    const Case cases[] = {
        {"HHT", 0.9, 0.3025, 0.6, [=] { return new HHT(0.9, alphaM, betaK, 0.0, 0.0); }},
        {"GeneralizedHHT", 0.8, 0.3, 0.7,
         [=] { return new HHT(0.8, 0.3, 0.7, alphaM, betaK, 0.0, 0.0); }},
    };
    const double m = 1.0, k = 4.0 * pi * pi, c = alphaM * m + betaK * k, F = 1.0, dt = 0.05;
    for (const Case &cs : cases) {
        SCOPED_TRACE(cs.name);
        TransientRun run(domain, cs.make());
        double u = 0.0, v = 0.0, a = 0.0;
        for (int step = 1; step <= 60; step++) {
            ASSERT_EQ(run.analyze(1, dt), 0);
            double uP = u + dt * v + dt * dt * (0.5 - cs.beta) * a;
            double vP = v + dt * (1.0 - cs.gamma) * a;
            double a1 = (F - c * ((1.0 - cs.alpha) * v + cs.alpha * vP) -
                         k * ((1.0 - cs.alpha) * u + cs.alpha * uP)) /
                        (m + c * cs.alpha * cs.gamma * dt + k * cs.alpha * cs.beta * dt * dt);
            u = uP + cs.beta * dt * dt * a1;
            v = vP + cs.gamma * dt * a1;
            a = a1;
            EXPECT_NEAR(domain.getNode(1)->getDisp()(0), u, 1e-12) << "step " << step;
            EXPECT_NEAR(domain.getNode(1)->getVel()(0), v, 1e-11) << "step " << step;
        }
        domain.revertToStart();
    }
}
