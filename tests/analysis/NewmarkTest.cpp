#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "DynamicsModels.h"
#include "SpySystem.h"
#include "analysis/CTestNormDispIncr.h"
#include "analysis/DOF_Group.h"
#include "analysis/FE_EleIter.h"
#include "analysis/FE_Element.h"
#include "analysis/HHT.h"
#include "analysis/HHT1.h"
#include "analysis/Newmark.h"
#include "analysis/Newmark1.h"
#include "analysis/NewtonRaphson.h"
#include "analysis/WilsonTheta.h"
#include "core/RecordingStream.h"
#include "domain/MemoryChannel.h"
#include "persistence/FEM_ObjectBroker.h"

using namespace dynamics;

namespace {

struct IntegratorCase {
    const char *name;
    std::function<TransientIntegrator *()> make;
};

// The oscillator m = 1, k = 4 pi^2 under a constant load 1 from rest, dt 0.1:
// the exact Newmark average-acceleration recurrence. Every form of that rule
// must reproduce it.
TEST(TransientIntegrators, AverageAccelerationFormsFollowTheExactRecurrence) {
    const IntegratorCase cases[] = {
        {"Newmark", [] { return new Newmark(0.5, 0.25); }},
        {"Newmark acceleration form", [] { return new Newmark(0.5, 0.25, false); }},
        {"Newmark1", [] { return new Newmark1(0.5, 0.25); }},
        {"HHT alpha 1", [] { return new HHT(1.0); }},
        {"HHT explicit", [] { return new HHT(1.0, 0.25, 0.5); }},
        {"HHT1 alpha 1", [] { return new HHT1(1.0); }},
    };
    for (const IntegratorCase &c : cases) {
        SCOPED_TRACE(c.name);
        Domain domain;
        addOscillator(domain, 1.0, 4.0 * pi * pi);
        addConstantLoad(domain, 1, 1, 1.0);
        TransientRun run(domain, c.make());
        Node *node = domain.getNode(1);

        ASSERT_EQ(run.analyze(1, 0.1), 0);
        EXPECT_NEAR(node->getDisp()(0), 0.0022754246, 1e-10);
        ASSERT_EQ(run.analyze(4, 0.1), 0);
        EXPECT_NEAR(node->getDisp()(0), 0.0475693335, 1e-10);
        ASSERT_EQ(run.analyze(5, 0.1), 0);
        EXPECT_NEAR(node->getDisp()(0), 0.0041189181, 1e-10);
        EXPECT_NEAR(domain.getCurrentTime(), 1.0, 1e-12);
        domain.clearAll();
    }
}

// With a small step every integrator approaches the exact response of the
// undamped oscillator to a suddenly applied load, u = (1 - cos wt) / k.
TEST(TransientIntegrators, SmallStepsApproachTheExactResponse) {
    const IntegratorCase cases[] = {
        {"Newmark", [] { return new Newmark(0.5, 0.25); }},
        {"Newmark linear acceleration", [] { return new Newmark(0.5, 1.0 / 6.0); }},
        {"Newmark1", [] { return new Newmark1(0.5, 0.25); }},
        {"HHT 0.9", [] { return new HHT(0.9); }},
        {"HHT1 0.9", [] { return new HHT1(0.9); }},
        {"WilsonTheta 1.4", [] { return new WilsonTheta(1.4); }},
    };
    const double k = 4.0 * pi * pi;
    for (const IntegratorCase &c : cases) {
        SCOPED_TRACE(c.name);
        Domain domain;
        addOscillator(domain, 1.0, k);
        addConstantLoad(domain, 1, 1, 1.0);
        // Start in equilibrium with the load: a(0) = p / m.
        domain.getNode(1)->setTrialAccel(vector({1.0}));
        domain.getNode(1)->commitState();
        // Newton iterations: HHT1's iteration matrix is not the exact Jacobian.
        CTestNormDispIncr test(1e-14, 25, 0);
        TransientRun run(domain, c.make(), new PlainHandler(), new NewtonRaphson(test));
        ASSERT_EQ(run.analyze(250, 0.001), 0);
        EXPECT_NEAR(domain.getNode(1)->getDisp()(0), 1.0 / k, 1e-4 / k);
        ASSERT_EQ(run.analyze(250, 0.001), 0);
        EXPECT_NEAR(domain.getNode(1)->getDisp()(0), 2.0 / k, 1e-4 / k);
        domain.clearAll();
    }
}

// The element tangent a transient integrator forms for a tangent request:
// the current stiffness for any request but the initial one, so a secant
// request keeps the element's stiffness.
TEST(TransientIntegrators, EverySecantRequestKeepsTheElementStiffness) {
    struct Case {
        const char *name;
        std::function<TransientIntegrator *()> make;
        double c1;
    };
    const Case cases[] = {
        {"Newmark", [] { return new Newmark(0.5, 0.25); }, 1.0},
        {"Newmark1", [] { return new Newmark1(0.5, 0.25); }, 1.0},
        {"HHT", [] { return new HHT(0.9); }, 0.9},
        {"HHT1", [] { return new HHT1(0.9); }, 1.0},
        {"WilsonTheta", [] { return new WilsonTheta(1.4); }, 1.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Domain domain;
        MassSpringElement *spring = addOscillator(domain, 1.0, 9.0);
        spring->K(0, 0) = 9.0;
        TransientRun run(domain, c.make());
        ASSERT_EQ(run.analysis->initialize(), 0);
        ASSERT_EQ(run.integrator->newStep(0.01), 0);
        for (int flag : {0, 1, 2, 3}) {
            SCOPED_TRACE(flag);
            ASSERT_EQ(run.integrator->formTangent(flag), 0);
            // The element has no mass: its tangent is c1 k alone.
            AnalysisModel model;
            FE_Element fe(spring);
            fe.setAnalysisModel(model);
            EXPECT_NEAR(fe.getTangent(run.integrator)(0, 0), c.c1 * 9.0, 1e-12);
        }
        domain.clearAll();
    }
}

// The nodal tangent every transient integrator forms, c3 M + c2 C, with the
// damping C = alphaM M that its Rayleigh factor gives the node, and the
// checks that begin every update, each in the integrator's own words.
TEST(TransientIntegrators, NodalTangentRayleighFactorAndUpdateChecks) {
    struct Case {
        const char *name;
        std::function<TransientIntegrator *()> make;
        // The weights of C and M in the tangent for dt 0.1, from the
        // coefficient tables; HHT weights its damping by alpha, as its
        // residual's damping acts on the alpha-weighted velocity.
        double c2, c3;
    };
    const double dt = 0.1;
    const double hhtGamma = 1.5 - 0.9, hhtBeta = (2.0 - 0.9) * (2.0 - 0.9) * 0.25;
    const Case cases[] = {
        {"Newmark", [] { return new Newmark(0.5, 0.25, 0.5, 0.0, 0.0, 0.0); }, 0.5 / (0.25 * dt),
         1.0 / (0.25 * dt * dt)},
        {"Newmark1", [] { return new Newmark1(0.5, 0.25, 0.5, 0.0, 0.0, 0.0); }, 0.5 / (0.25 * dt),
         1.0 / (0.25 * dt * dt)},
        {"HHT", [] { return new HHT(0.9, 0.5, 0.0, 0.0, 0.0); },
         0.9 * hhtGamma / (hhtBeta * dt), 1.0 / (hhtBeta * dt * dt)},
        {"HHT1", [] { return new HHT1(0.9, 0.5, 0.0, 0.0, 0.0); }, hhtGamma / (hhtBeta * dt),
         1.0 / (hhtBeta * dt * dt)},
        {"WilsonTheta", [] { return new WilsonTheta(1.4, 0.5, 0.0, 0.0, 0.0); }, 3.0 / (1.4 * dt),
         6.0 / (1.4 * dt * 1.4 * dt)},
    };
    const double m = 2.0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Domain domain;
        addOscillator(domain, m, 8.0);
        TransientRun run(domain, c.make());
        ASSERT_EQ(run.analysis->initialize(), 0);
        ASSERT_EQ(run.integrator->newStep(dt), 0);
        DOF_Group *group = domain.getNode(1)->getDOF_Group();
        EXPECT_NEAR(group->getTangent(run.integrator)(0, 0), c.c3 * m + c.c2 * 0.5 * m, 1e-9);

        ConsoleRecorder console;
        std::unique_ptr<TransientIntegrator> unlinked(c.make());
        EXPECT_EQ(unlinked->update(vector({1.0})), -1);
        AnalysisModel model;
        SpySystem system(1);
        unlinked->setLinks(model, system);
        EXPECT_EQ(unlinked->update(vector({1.0})), -2);
        EXPECT_EQ(run.integrator->update(vector({1.0, 2.0})), -3);
        std::string name = c.name;
        EXPECT_EQ(console.text(),
                  "WARNING " + name + "::update() - no AnalysisModel set\n" + "WARNING " + name +
                      "::update() - domainChange() failed or not called\n" + "WARNING " + name +
                      "::update() - Vectors of incompatable size  expecting 1 "
                      "obtained 2\n");
        domain.clearAll();
    }
}

// A model whose only analysis piece of interest is the integrator: the
// oscillator handled, numbered and sized, with the Newmark under test.
struct NewmarkOscillator : ::testing::Test {
    void SetUp() override { spring = addOscillator(domain, 2.0, 8.0); }
    void TearDown() override { domain.clearAll(); }
    Domain domain;
    MassSpringElement *spring = nullptr;
};

TEST_F(NewmarkOscillator, CoefficientsOfTheDisplacementForm) {
    Newmark *newmark = new Newmark(0.5, 0.25);
    TransientRun run(domain, newmark);
    ASSERT_EQ(run.analysis->initialize(), 0);
    ASSERT_EQ(newmark->newStep(0.01), 0);
    RecordingStream out;
    newmark->Print(out);
    EXPECT_NE(out.text.find(" c1: 1 c2: 200 c3: 40000\n"), std::string::npos) << out.text;
    EXPECT_EQ(out.text.find("\t Newmark - currentTime: 0.01  gamma: 0.5  beta: 0.25\n"), 0u)
        << out.text;
}

TEST_F(NewmarkOscillator, AZeroStepFailsOnlyInTheDisplacementForm) {
    ConsoleRecorder console;
    Newmark *displacement = new Newmark(0.5, 0.25);
    TransientRun run(domain, displacement);
    ASSERT_EQ(run.analysis->initialize(), 0);
    EXPECT_EQ(displacement->newStep(0.0), -2);
    EXPECT_EQ(console.text(), "Newton::newStep() - error in variable\ndT = 0\n");

    Newmark accelerationForm(0.5, 0.25, false);
    AnalysisModel model;
    ProfileSPDLinSOE system(*new ProfileSPDLinDirectSolver());
    accelerationForm.setLinks(model, system);
    console.clear();
    // Before domainChanged there is nothing to step: -3 after the coefficients.
    EXPECT_EQ(accelerationForm.newStep(0.0), -3);
    EXPECT_EQ(console.text(), "Newton::newStep() - domainChange() failed or hasn't been called\n");

    Newmark badGamma(0.0, 0.25);
    console.clear();
    EXPECT_EQ(badGamma.newStep(0.01), -1);
    EXPECT_EQ(console.text(), "Newton::newStep() - error in variable\ngamma = 0 beta= 0.25\n");
}

TEST_F(NewmarkOscillator, RayleighFactorsReachTheModelOnlyWhenGiven) {
    domain.setRayleighDampingFactors(0.1, 0.0, 0.0, 0.0);
    spring->M(0, 0) = 3.0;
    {
        TransientRun run(domain, new Newmark(0.5, 0.25));
        ASSERT_EQ(run.analysis->initialize(), 0);
        EXPECT_NEAR(spring->getDamp()(0, 0), 0.1 * 3.0, 1e-12);
    }
    {
        TransientRun run(domain, new Newmark(0.5, 0.25, 0.2, 0.0, 0.0, 0.0));
        ASSERT_EQ(run.analysis->initialize(), 0);
        EXPECT_NEAR(spring->getDamp()(0, 0), 0.2 * 3.0, 1e-12);
    }
}

TEST_F(NewmarkOscillator, SizeMismatchedCorrectionsAreRefused) {
    ConsoleRecorder console;
    Newmark *newmark = new Newmark(0.5, 0.25);
    TransientRun run(domain, newmark);
    ASSERT_EQ(run.analysis->initialize(), 0);
    ASSERT_EQ(newmark->newStep(0.01), 0);
    double before = domain.getNode(1)->getTrialDisp()(0);
    EXPECT_EQ(newmark->update(vector({1.0, 2.0})), -3);
    EXPECT_EQ(console.text(), "WARNING Newmark::update() - Vectors of incompatable size "
                              " expecting 1 obtained 2\n");
    EXPECT_EQ(domain.getNode(1)->getTrialDisp()(0), before);
}

TEST(NewmarkPersistence, TheFormComesBackFromTheMessage) {
    MemoryChannel channel;
    FEM_ObjectBroker broker;
    Newmark sent(0.6, 0.3, 0.1, 0.2, 0.3, 0.4, false);
    sent.setDbTag(channel.newDbTag());
    ASSERT_EQ(sent.sendSelf(1, channel), 0);

    Newmark received;
    received.setDbTag(sent.getDbTag());
    ASSERT_EQ(received.recvSelf(1, channel, broker), 0);
    {
        // The acceleration form takes a zero step past its checks (and stops
        // only because nothing was sized).
        AnalysisModel model;
        ProfileSPDLinSOE system(*new ProfileSPDLinDirectSolver());
        received.setLinks(model, system);
        EXPECT_EQ(received.newStep(0.0), -3);
    }
    Newmark1 other(0.5, 0.25);
    other.setDbTag(sent.getDbTag());
    ConsoleRecorder console;
    EXPECT_EQ(other.recvSelf(1, channel, broker), -1);
    EXPECT_EQ(console.text(), "WARNING Newmark1::recvSelf() - could not receive data\n");
}

TEST(Newmark1, RevertingReloadsTheCommittedResponse) {
    Domain domain;
    addOscillator(domain, 1.0, 4.0 * pi * pi);
    addConstantLoad(domain, 1, 1, 1.0);
    Newmark1 *integrator = new Newmark1(0.5, 0.25);
    TransientRun run(domain, integrator);
    ASSERT_EQ(run.analyze(1, 0.1), 0);
    ASSERT_EQ(integrator->newStep(0.1), 0);
    ASSERT_EQ(integrator->update(vector({5.0})), 0);
    domain.revertToLastCommit();
    ASSERT_EQ(integrator->revertToLastCommit(), 0);
    ASSERT_EQ(run.analyze(4, 0.1), 0);
    EXPECT_NEAR(domain.getNode(1)->getDisp()(0), 0.0475693335, 1e-10);
    domain.clearAll();
}

} // namespace
