#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "DynamicsModels.h"
#include "analysis/ConvergenceTest.h"
#include "analysis/HHT.h"
#include "analysis/HHT1.h"
#include "analysis/IncrementalIntegrator.h"
#include "analysis/Newmark.h"
#include "analysis/Newmark1.h"
#include "analysis/TransformationConstraintHandler.h"
#include "analysis/WilsonTheta.h"
#include "core/RecordingStream.h"
#include "domain/GroundMotion.h"
#include "domain/ImposedMotionSP.h"
#include "domain/ImposedMotionSP1.h"
#include "domain/LinearSeries.h"
#include "domain/MultiSupportPattern.h"
#include "domain/UniformExcitation.h"
#include "equations/LinearSOE.h"

using namespace dynamics;

namespace {

// A convergence test that reports the iteration count it is told.
class CountingTest : public ConvergenceTest {
public:
    CountingTest() : ConvergenceTest(999), history(1) {}
    ConvergenceTest *getCopy(int) override { return new CountingTest(); }
    int setEquiSolnAlgo(EquiSolnAlgo &) override { return 0; }
    int start() override { return 0; }
    int test() override { return iterations; }
    int getNumIterations() override { return iterations; }
    int getMaxIterations() override { return 25; }
    double getIterationRatio() override { return 0.0; }
    const Vector &getNormHistory() override { return history; }
    int sendSelf(int, ObjectChannel &) override { return 0; }
    int recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) override { return 0; }

    int iterations = 1;
    Vector history;
};

// An algorithm that follows a script: each entry is the iteration count of a
// converged step (solved exactly, the model being linear), or minus the count
// of a step that fails after corrupting the integrator's trial state. It
// notes the time step of every attempt.
class ScriptedAlgorithm : public EquiSolnAlgo {
public:
    ScriptedAlgorithm(std::deque<int> script, CountingTest &test)
        : EquiSolnAlgo(998), script(std::move(script)), theTest(&test) {}

    int solveCurrentStep() override {
        IncrementalIntegrator *integrator = getIntegrator();
        LinearSOE *system = getSystem();
        double now = getModel()->getCurrentDomainTime();
        steps.push_back(now - lastConverged);
        int outcome = script.empty() ? 1 : script.front();
        if (!script.empty())
            script.pop_front();
        if (outcome < 0) {
            Vector garbage(system->getNumEqn());
            garbage += 1.0e3;
            integrator->update(garbage);
            theTest->iterations = -outcome;
            return -3;
        }
        integrator->formTangent(0);
        integrator->formUnbalance();
        system->solve();
        integrator->update(system->getX());
        theTest->iterations = outcome;
        lastConverged = now;
        return outcome;
    }
    void setTest(ConvergenceTest &) override {}
    ConvergenceTest *getTest() override { return theTest; }
    void Print(MessageStream &, int) override {}
    int sendSelf(int, ObjectChannel &) override { return 0; }
    int recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) override { return 0; }

    std::vector<double> steps;

private:
    std::deque<int> script;
    CountingTest *theTest;
    double lastConverged = 0.0;
};

struct Oscillator : ::testing::Test {
    void SetUp() override {
        addOscillator(domain, 1.0, 4.0 * pi * pi);
        addConstantLoad(domain, 1, 1, 1.0);
    }
    void TearDown() override { domain.clearAll(); }
    double u() { return domain.getNode(1)->getDisp()(0); }
    Domain domain;
};

TEST_F(Oscillator, NoStepsChangeNothing) {
    TransientRun run(domain, new Newmark(0.5, 0.25));
    EXPECT_EQ(run.analyze(0, 0.1), 0);
    EXPECT_EQ(domain.getCurrentTime(), 0.0);
    EXPECT_EQ(u(), 0.0);
}

TEST_F(Oscillator, AFailedNewStepLeavesTheDomainAtItsLastCommit) {
    TransientRun run(domain, new Newmark(0.5, 0.25));
    ASSERT_EQ(run.analyze(2, 0.1), 0);
    double committed = u();
    ConsoleRecorder console;
    EXPECT_EQ(run.analyze(1, 0.0), -2);
    EXPECT_NE(console.text().find("DirectIntegrationAnalysis::analyze() - the Integrator failed"
                                  " at time 0.2\n"),
              std::string::npos)
        << console.text();
    EXPECT_NEAR(domain.getCurrentTime(), 0.2, 1e-15);
    EXPECT_EQ(u(), committed);
}

TEST_F(Oscillator, AFailedSolveRevertsTheDomainAndTheIntegrator) {
    CountingTest test;
    ScriptedAlgorithm *script = new ScriptedAlgorithm({1, -3, 1, 1}, test);
    TransientRun run(domain, new Newmark(0.5, 0.25), new PlainHandler(), script);
    ASSERT_EQ(run.analyze(1, 0.1), 0);
    ConsoleRecorder console;
    EXPECT_EQ(run.analyze(1, 0.1), -3);
    EXPECT_NE(console.text().find("DirectIntegrationAnalysis::analyze() - the Algorithm failed"
                                  " at time 0.2\n"),
              std::string::npos);
    EXPECT_NEAR(domain.getCurrentTime(), 0.1, 1e-15);
    ASSERT_EQ(run.analyze(2, 0.1), 0);
    // Back on the exact recurrence: u at step 3 of the average-acceleration rule.
    Domain reference;
    addOscillator(reference, 1.0, 4.0 * pi * pi);
    addConstantLoad(reference, 1, 1, 1.0);
    TransientRun clean(reference, new Newmark(0.5, 0.25));
    ASSERT_EQ(clean.analyze(3, 0.1), 0);
    EXPECT_NEAR(u(), reference.getNode(1)->getDisp()(0), 1e-15);
    reference.clearAll();
}

TEST_F(Oscillator, ANewIntegratorLeavesTheOldOneAlive) {
    Newmark *first = new Newmark(0.5, 0.25);
    TransientRun run(domain, first);
    ASSERT_EQ(run.analyze(1, 0.1), 0);
    ASSERT_EQ(run.analysis->setIntegrator(*new HHT(1.0)), 0);
    run.integrator = nullptr;
    ASSERT_EQ(run.analyze(4, 0.1), 0);
    EXPECT_NEAR(u(), 0.0475693335, 1e-10);
    RecordingStream out;
    first->Print(out);
    EXPECT_EQ(out.text.find("\t Newmark - currentTime: 0.5"), 0u) << out.text;
    delete first;
}

// The variable-step analysis with steps whose iteration counts are scripted.
TEST_F(Oscillator, StepsFollowTheIterationCount) {
    CountingTest test;
    // Jd 3: 3 iterations keep the step, 6 halve it, 1 triples it up to dtMax;
    // the last step is not cut to land on the span of 0.1.
    ScriptedAlgorithm *script = new ScriptedAlgorithm({3, 6, 1, 1, 1}, test);
    TransientRun run(domain, new Newmark(0.5, 0.25), new PlainHandler(), script, true);
    ASSERT_EQ(run.variableAnalysis->analyze(5, 0.02, 0.001, 0.09, 3), 0);
    const double expected[] = {0.02, 0.02, 0.01, 0.03, 0.09};
    ASSERT_EQ(script->steps.size(), 5u);
    for (size_t i = 0; i < 5; i++)
        EXPECT_NEAR(script->steps[i], expected[i], 1e-12) << i;
    EXPECT_NEAR(domain.getCurrentTime(), 0.17, 1e-12);
}

TEST_F(Oscillator, AStepBelowTheSmallestEndsTheAnalysis) {
    CountingTest test;
    // 10 iterations with Jd 1 cut the step below dtMin; that step then fails.
    ScriptedAlgorithm *script = new ScriptedAlgorithm({10, -1}, test);
    TransientRun run(domain, new Newmark(0.5, 0.25), new PlainHandler(), script, true);
    ConsoleRecorder console;
    EXPECT_EQ(run.variableAnalysis->analyze(10, 0.01, 0.005, 0.1, 1), -3);
    ASSERT_EQ(script->steps.size(), 2u);
    EXPECT_NEAR(script->steps[1], 0.005 - 2.220446e-16, 1e-17);
    EXPECT_NE(console.text().find("VariableTimeStepDirectIntegrationAnalysis::analyze() - "
                                  " failed at time 0.01\n"),
              std::string::npos)
        << console.text();
    EXPECT_NEAR(domain.getCurrentTime(), 0.01, 1e-15);
}

// A step that fails at its first iteration (as on a singular tangent) would
// by the iteration rule alone be retried with a larger step, for ever: every
// retry is smaller than the one before, halving where the rule would not
// shrink it, until the floor ends the run.
TEST_F(Oscillator, RetriesShrinkStrictlyDownToTheFloor) {
    CountingTest test;
    ScriptedAlgorithm *script = new ScriptedAlgorithm(std::deque<int>(50, -1), test);
    TransientRun run(domain, new Newmark(0.5, 0.25), new PlainHandler(), script, true);
    ConsoleRecorder console;
    EXPECT_EQ(run.variableAnalysis->analyze(10, 0.01, 0.001, 0.02, 3), -3);
    const double expected[] = {0.01, 0.005, 0.0025, 0.00125, 0.001 - 2.220446e-16};
    ASSERT_EQ(script->steps.size(), 5u);
    for (size_t i = 0; i < 5; i++)
        EXPECT_NEAR(script->steps[i], expected[i], 1e-17) << i;
    EXPECT_EQ(domain.getCurrentTime(), 0.0);

    // A floor far below the first step still ends the retries.
    CountingTest again;
    ScriptedAlgorithm *endless = new ScriptedAlgorithm(std::deque<int>(10000, -1), again);
    TransientRun deep(domain, new Newmark(0.5, 0.25), new PlainHandler(), endless, true);
    EXPECT_EQ(deep.variableAnalysis->analyze(10, 0.01, 1e-300, 0.02, 3), -3);
    EXPECT_LE(endless->steps.size(), 101u);
    EXPECT_EQ(domain.getCurrentTime(), 0.0);
}

// Bounds that would let the step shrink for ever, or clamp it outside
// themselves, are refused before any step is tried.
TEST_F(Oscillator, StepBoundsThatCannotEndAreRefused) {
    const double nan = std::nan("");
    const double inf = HUGE_VAL;
    struct Case {
        double dt, dtMin, dtMax;
        int Jd;
    };
    const Case cases[] = {{0.01, 0.0, 0.02, 3},   {0.01, -0.001, 0.02, 3}, {0.01, 0.001, 0.0, 3},
                          {0.01, 0.01, 0.001, 3}, {0.01, nan, 0.02, 3},    {0.01, 0.001, inf, 3},
                          {0.01, 0.001, 0.02, 0}, {0.0, 0.001, 0.02, 3},   {-0.01, 0.001, 0.02, 3}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.dt) + " " + std::to_string(c.dtMin) + " " +
                     std::to_string(c.dtMax) + " " + std::to_string(c.Jd));
        CountingTest test;
        ScriptedAlgorithm *script = new ScriptedAlgorithm({}, test);
        TransientRun run(domain, new Newmark(0.5, 0.25), new PlainHandler(), script, true);
        ConsoleRecorder console;
        EXPECT_EQ(run.variableAnalysis->analyze(10, c.dt, c.dtMin, c.dtMax, c.Jd), -2);
        EXPECT_TRUE(script->steps.empty());
        EXPECT_NE(console.text().find("needs 0 < dtMin <= dtMax"), std::string::npos)
            << console.text();
        EXPECT_EQ(domain.getCurrentTime(), 0.0);
    }
    // A span beyond the doubles is never reached either.
    CountingTest test;
    ScriptedAlgorithm *script = new ScriptedAlgorithm({}, test);
    TransientRun run(domain, new Newmark(0.5, 0.25), new PlainHandler(), script, true);
    ConsoleRecorder console;
    EXPECT_EQ(run.variableAnalysis->analyze(10, 1e308, 0.001, 0.02, 3), -2);
    EXPECT_TRUE(script->steps.empty());
}

// Steps that converge ever more slowly may shrink until they no longer move
// the time on; the analysis then ends instead of running for ever.
TEST_F(Oscillator, AStepTooSmallToAdvanceTheTimeEndsTheAnalysis) {
    CountingTest test;
    ScriptedAlgorithm *script =
        new ScriptedAlgorithm({1, 1000000000, 1000000000, 1000000000}, test);
    TransientRun run(domain, new Newmark(0.5, 0.25), new PlainHandler(), script, true);
    ConsoleRecorder console;
    EXPECT_EQ(run.variableAnalysis->analyze(5, 1.0, 1e-300, 1.0, 1), -2);
    // Steps 1, 1, 1e-9 and 1e-18, the last lost beside the time done of 2.
    EXPECT_EQ(script->steps.size(), 4u);
    EXPECT_NE(console.text().find("no longer advances the time done"), std::string::npos)
        << console.text();
}

// A failed step is retried with a smaller step from the committed state: the
// result equals a fixed-step run with that smaller step, for every integrator.
TEST_F(Oscillator, RetriesStartFromTheCommittedState) {
    struct Case {
        const char *name;
        std::function<TransientIntegrator *()> make;
        double theta;
    };
    const Case cases[] = {
        {"Newmark", [] { return new Newmark(0.5, 0.25); }, 1.0},
        {"Newmark1", [] { return new Newmark1(0.5, 0.25); }, 1.0},
        {"HHT", [] { return new HHT(0.9); }, 1.0},
        {"HHT1", [] { return new HHT1(0.9); }, 1.0},
        {"WilsonTheta", [] { return new WilsonTheta(1.4); }, 1.4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        double fixed = 0.0;
        {
            CountingTest test;
            TransientRun run(domain, c.make(), new PlainHandler(), new ScriptedAlgorithm({}, test));
            ASSERT_EQ(run.analyze(4, 0.05), 0);
            fixed = u();
            domain.revertToStart();
        }
        CountingTest test;
        // The first attempt (dt 0.1) fails after 6 iterations: Jd 3 halves it.
        ScriptedAlgorithm *script = new ScriptedAlgorithm({-6, 3, 3, 3, 3}, test);
        TransientRun run(domain, c.make(), new PlainHandler(), script, true);
        ASSERT_EQ(run.variableAnalysis->analyze(2, 0.1, 0.01, 0.1, 3), 0);
        // Wilson-theta iterates at t + theta dt.
        ASSERT_EQ(script->steps.size(), 5u);
        EXPECT_NEAR(script->steps[0], 0.1 * c.theta, 1e-15);
        EXPECT_NEAR(script->steps[1], 0.05 * c.theta, 1e-15);
        EXPECT_NEAR(u(), fixed, 1e-13);
        domain.revertToStart();
    }
}

// The oscillator m = 1, k = 4 pi^2 under a constant ground acceleration of
// 1: u(t) = -(1 - cos wt) / w^2, -2 / (4 pi^2) = -0.0506606 at t = 0.5.
TEST(SupportExcitation, UniformExcitationOfTheOscillator) {
    for (bool elementMass : {false, true}) {
        SCOPED_TRACE(elementMass ? "mass in the element" : "mass at the node");
        Domain domain;
        addOscillator(domain, 1.0, 4.0 * pi * pi, elementMass);
        GroundMotion *motion = new GroundMotion(nullptr, nullptr, new ConstantSeries(1.0));
        ASSERT_TRUE(domain.addLoadPattern(new UniformExcitation(*motion, 0, 1)));
        TransientRun run(domain, new Newmark(0.5, 0.25));
        ASSERT_EQ(run.analyze(500, 0.001), 0);
        EXPECT_NEAR(domain.getNode(1)->getDisp()(0), -0.0506606, 0.005 * 0.0506606);
        domain.clearAll();
    }
}

// A mass on a spring whose support moves at unit speed from rest:
// x(t) = t - sin(wt) / w, w = 2 pi.
TEST(SupportExcitation, MultipleSupportMotionOfTheOscillator) {
    struct Case {
        const char *name;
        bool transformation;
        bool handlerForm;
    };
    const Case cases[] = {{"ImposedMotionSP, plain handler", false, false},
                          {"ImposedMotionSP, transformation handler", true, false},
                          {"ImposedMotionSP1, transformation handler", true, true}};
    const double w = 2.0 * pi;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Domain domain;
        domain.addNode(new Node(1, 1, 0.0));
        Node *mass = new Node(2, 1, 1.0);
        mass->setMass(matrix(1, 1, {1.0}));
        domain.addNode(mass);
        domain.addElement(new MassSpringElement(
            1, ids({1, 2}), matrix(2, 2, {w * w, -w * w, -w * w, w * w}), Matrix(2, 2)));
        MultiSupportPattern *pattern = new MultiSupportPattern(1);
        GroundMotion *motion = new GroundMotion(new LinearSeries(1.0), new ConstantSeries(1.0),
                                                new ConstantSeries(0.0));
        ASSERT_EQ(pattern->addMotion(*motion, 1), 0);
        SP_Constraint *sp =
            c.handlerForm
                ? static_cast<SP_Constraint *>(new ImposedMotionSP1(0, 1, 0, motion, false))
                : new ImposedMotionSP(0, 1, 0, motion, false);
        ASSERT_TRUE(pattern->addSP_Constraint(sp));
        ASSERT_TRUE(domain.addLoadPattern(pattern));

        ConstraintHandler *handler =
            c.transformation
                ? static_cast<ConstraintHandler *>(new TransformationConstraintHandler())
                : new PlainHandler();
        TransientRun run(domain, new Newmark(0.5, 0.25), handler);
        ASSERT_EQ(run.analyze(250, 0.001), 0);
        EXPECT_NEAR(domain.getNode(1)->getDisp()(0), 0.25, 1e-12);
        EXPECT_NEAR(mass->getDisp()(0), 0.25 - std::sin(w * 0.25) / w, 2e-5);
        ASSERT_EQ(run.analyze(125, 0.001), 0);
        EXPECT_NEAR(mass->getDisp()(0), 0.375 - std::sin(w * 0.375) / w, 2e-5);
        domain.clearAll();
    }
}

} // namespace

// The same for the transient analyses, fixed and variable steps: the step
// that would drop the load fails and the Domain stays at its last commit.
TEST_F(Oscillator, AStepWhoseLoadDoesNotFitItsNodeFails) {
    domain.addNodalLoad(new NodalLoad(2, 1, Vector(3)), 1);
    for (bool variable : {false, true}) {
        SCOPED_TRACE(variable ? "variable" : "fixed");
        TransientRun run(domain, new Newmark(0.5, 0.25), new PlainHandler(), nullptr, variable);
        ConsoleRecorder console;
        int result =
            variable ? run.variableAnalysis->analyze(2, 0.1, 0.01, 0.1, 1) : run.analyze(2, 0.1);
        EXPECT_EQ(result, -2);
        EXPECT_EQ(domain.getCurrentTime(), 0.0);
        EXPECT_EQ(u(), 0.0);
        EXPECT_NE(console.text().find("a nodal load does not fit its node"), std::string::npos)
            << console.text();
    }
}
