/*
 * Checks the Wilson theta integrator against hand-computed steps, its tangent coefficients, its
 * error codes and its stored form. The fixture holds a single oscillator under a constant load,
 * and each test drives it through a TransientRun or calls newStep, update and commit itself. A
 * direct newStep needs the integrator to have been set up by an earlier analyze or initialize.
 * Where two runs share the Domain, it is taken back to the start between them.
 */
#include <gtest/gtest.h>

#include <string>

#include "DynamicsModels.h"
#include "analysis/FE_Element.h"
#include "analysis/Newmark.h"
#include "analysis/WilsonTheta.h"
#include "core/RecordingStream.h"
#include "domain/MemoryChannel.h"
#include "persistence/FEM_ObjectBroker.h"

using namespace dynamics;

namespace {

struct WilsonOscillator : ::testing::Test {
    void SetUp() override {
        // With mass 1 and stiffness 4 pi^2 the circular frequency is 2 pi, so the period is 1 and
        // the steps of the tests are fractions of it.
        spring = addOscillator(domain, 1.0, 4.0 * pi * pi);
        addConstantLoad(domain, 1, 1, 1.0);
    }
    void TearDown() override { domain.clearAll(); }
    Domain domain;
    MassSpringElement *spring = nullptr;
};

// The linear acceleration method by hand: m a + k u = p with
// u1 = u + dt v + dt^2 (a / 3 + a1 / 6), v1 = v + dt (a + a1) / 2.
std::vector<double> linearAcceleration(double m, double k, double p, double dt, int steps) {
    std::vector<double> u;
    // The acceleration starts at zero and not at p / m, so the first step already ramps from 0 to
    // a1.
    double d = 0.0, v = 0.0, a = 0.0;
    for (int n = 0; n < steps; n++) {
        // Putting u1 into m a1 + k u1 = p and solving for a1. In the first step with dt = 0.05
        // this gives a1 = 1 / (1 + 0.01645) = 0.984 and d = 0.0025 * 0.984 / 6, about 0.00041.
        double a1 = (p - k * (d + dt * v + dt * dt * a / 3.0)) / (m + k * dt * dt / 6.0);
        // The order matters: d needs the old v, and both need the old a, which is replaced last.
        d += dt * v + dt * dt * (a / 3.0 + a1 / 6.0);
        v += dt * (a + a1) / 2.0;
        a = a1;
        u.push_back(d);
    }
    return u;
}

TEST_F(WilsonOscillator, ThetaOneIsTheLinearAccelerationMethod) {
    std::vector<double> expected = linearAcceleration(1.0, 4.0 * pi * pi, 1.0, 0.05, 10);
    for (bool wilson : {true, false}) {
        SCOPED_TRACE(wilson ? "WilsonTheta 1.0" : "Newmark 0.5, 1/6");
        // The cast gives both branches of the conditional a common pointer type.
        TransientIntegrator *integrator =
            wilson ? static_cast<TransientIntegrator *>(new WilsonTheta(1.0))
                   : new Newmark(0.5, 1.0 / 6.0);
        TransientRun run(domain, integrator);
        for (int n = 0; n < 10; n++) {
            ASSERT_EQ(run.analyze(1, 0.05), 0);
            EXPECT_NEAR(domain.getNode(1)->getDisp()(0), expected[static_cast<size_t>(n)], 1e-12);
            EXPECT_NEAR(domain.getCurrentTime(), 0.05 * (n + 1), 1e-12);
        }
        // The second integrator has to start from rest at time zero to meet the same expected
        // values.
        domain.revertToStart();
    }
}

TEST_F(WilsonOscillator, TheStepRunsOverTheExtendedInterval) {
    WilsonTheta *wilson = new WilsonTheta(1.4);
    TransientRun run(domain, wilson);
    // Besides moving the time to 0.01, this sets the integrator up for the direct newStep that
    // follows.
    ASSERT_EQ(run.analyze(1, 0.01), 0);
    ASSERT_EQ(wilson->newStep(0.01), 0);
    // The trial time is 0.024, the end of the extended interval; the commit brings it back to the
    // end of the real step, 0.02.
    EXPECT_NEAR(domain.getCurrentTime(), 0.01 + 1.4 * 0.01, 1e-15);
    ASSERT_EQ(wilson->commit(), 0);
    EXPECT_NEAR(domain.getCurrentTime(), 0.02, 1e-15);
}

TEST_F(WilsonOscillator, CoefficientsOfTheTangent) {
    // An element of mass 1 and damping alphaM M = M, no stiffness: its
    // tangent is c2 + c3 with c2 = 3 / (theta dt), c3 = 6 / (theta dt)^2.
    spring->K(0, 0) = 0.0;
    spring->M(0, 0) = 1.0;
    spring->setRayleighDampingFactors(1.0, 0.0, 0.0, 0.0);
    WilsonTheta *wilson = new WilsonTheta(1.4);
    TransientRun run(domain, wilson);
    // Sets the integrator up without taking a step; newStep would otherwise answer -3.
    ASSERT_EQ(run.analysis->initialize(), 0);
    ASSERT_EQ(wilson->newStep(0.01), 0);
    AnalysisModel model;
    FE_Element fe(spring);
    // About 214.3 + 30612.2 = 30826.5, which is why the tolerance is relative.
    double expected = 3.0 / 0.014 + 6.0 / (0.014 * 0.014);
    EXPECT_NEAR(fe.getTangent(wilson)(0, 0), expected, 1e-8 * expected);
}

TEST_F(WilsonOscillator, BadThetaAndStepAreRefused) {
    ConsoleRecorder console;
    WilsonTheta *wilson = new WilsonTheta(0.0);
    TransientRun run(domain, wilson);
    EXPECT_EQ(wilson->newStep(0.01), -1);
    EXPECT_EQ(console.text(), "Newton::newStep() - error in variable\ntheta: 0 <= 0.0\n");
    WilsonTheta good(1.4);
    console.clear();
    // This integrator has not been set up either, yet the answer is -2: the step length is checked
    // before the set-up.
    EXPECT_EQ(good.newStep(0.0), -2);
    EXPECT_EQ(console.text(), "Newton::newStep() - error in variable\ndT = 0\n");
    console.clear();
    EXPECT_EQ(good.newStep(0.01), -3);
    EXPECT_EQ(console.text(), "Newton::newStep() - domainChange() failed or hasn't been called\n");
}

// After a failed step the integrator restarts from the committed response,
// not from the failed trial values.
TEST_F(WilsonOscillator, AFailedStepIsUndone) {
    double clean = 0.0;
    {
        TransientRun run(domain, new WilsonTheta(1.4));
        ASSERT_EQ(run.analyze(4, 0.1), 0);
        // Four undisturbed steps give the reference for the run that is interrupted after two.
        clean = domain.getNode(1)->getDisp()(0);
        domain.revertToStart();
    }
    TransientRun run(domain, new WilsonTheta(1.4));
    ASSERT_EQ(run.analyze(2, 0.1), 0);
    ASSERT_EQ(run.integrator->newStep(0.1), 0);
    // A large increment pushes the trial response far from the committed one, and nothing commits
    // it.
    ASSERT_EQ(run.integrator->update(vector({3.0})), 0);
    // The Domain goes back first, so that the integrator finds the committed response in the nodes
    // when it reverts.
    domain.revertToLastCommit();
    ASSERT_EQ(run.integrator->revertToLastCommit(), 0);
    ASSERT_EQ(run.analyze(2, 0.1), 0);
    EXPECT_NEAR(domain.getNode(1)->getDisp()(0), clean, 1e-14);
}

TEST(WilsonThetaPersistence, TheFactorsComeBackFromTheMessage) {
    MemoryChannel channel;
    FEM_ObjectBroker broker;
    WilsonTheta sent(1.3, 0.1, 0.2, 0.3, 0.4);
    sent.setDbTag(channel.newDbTag());
    ASSERT_EQ(sent.sendSelf(1, channel), 0);
    ASSERT_EQ(sent.sendSelf(2, channel), 0);
    // Each send is one Vector of five numbers, as many as the constructor takes: theta and four
    // damping factors.
    EXPECT_EQ(channel.sends('V', 5), 2);

    Domain domain;
    addOscillator(domain, 1.0, 1.0);
    WilsonTheta *received = new WilsonTheta(1.0);
    // The receiver finds the message by the database tag together with the commit tag, so it takes
    // over the sender's tag. Its own theta of 1.0 must give way to 1.3.
    received->setDbTag(sent.getDbTag());
    ASSERT_EQ(received->recvSelf(1, channel, broker), 0);
    TransientRun run(domain, received);
    RecordingStream out;
    received->Print(out);
    EXPECT_NE(
        out.text.find(" theta: 1.3\n  Rayleigh Damping - alphaM: 0.1  betaK: 0.2  betaKi: 0.3\n"),
        std::string::npos)
        << out.text;

    ConsoleRecorder console;
    WilsonTheta missing(1.0);
    // Nothing was sent under commit tag 3, so the receive fails and reports -1.
    EXPECT_EQ(missing.recvSelf(3, channel, broker), -1);
    EXPECT_EQ(console.text(), "WilsonTheta::recvSelf() -  failed to receive the Vector\n");
    domain.clearAll();
}

} // namespace
