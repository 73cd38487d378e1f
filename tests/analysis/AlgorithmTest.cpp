/*
 * Runs the equation solution algorithms against scripted collaborators and checks the order of
 * their calls, their return codes, their console messages and what their recorders receive. The
 * integrator, convergence test and recorder doubles append short tokens to one shared log, so a
 * comparison of that log with an expected list fixes the sequence across objects. Links holds the
 * log, model, system and integrator of one scenario, and link() has to run before
 * solveCurrentStep(), which otherwise returns -5. Linear solves are not logged; the system counts
 * them in numSolves. Failures are injected through flags that the doubles read at the moment they
 * are called.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SpySystem.h"
#include "analysis/AnalysisModel.h"
#include "analysis/BFGS.h"
#include "analysis/BisectionLineSearch.h"
#include "analysis/Broyden.h"
#include "analysis/ConvergenceTest.h"
#include "analysis/IncrementalIntegrator.h"
#include "analysis/InitialInterpolatedLineSearch.h"
#include "analysis/KrylovNewton.h"
#include "analysis/Linear.h"
#include "analysis/ModifiedNewton.h"
#include "analysis/NewtonLineSearch.h"
#include "analysis/NewtonRaphson.h"
#include "analysis/PeriodicNewton.h"
#include "analysis/RegulaFalsiLineSearch.h"
#include "analysis/SecantLineSearch.h"
#include "core/RecordingStream.h"
#include "domain/Recorder.h"

namespace {

using Log = std::vector<std::string>;

// Records the calls an algorithm makes; any of them can be told to fail.
class SpyIntegrator : public IncrementalIntegrator {
public:
    explicit SpyIntegrator(Log &log) : IncrementalIntegrator(97), log(log) {}

    // The flag becomes part of the token, so "T0" and "T1" show which kind of tangent was asked
    // for. The call is logged before the failure flag is read, so a failing call still appears in
    // the log.
    int formTangent(int flag) override {
        log.push_back("T" + std::to_string(flag));
        return failTangent ? -1 : 0;
    }
    // The unbalance logs an upper case "U" and update() a lower case "u". Comparisons are case
    // sensitive, so the two must stay distinct for the filters below to count updates alone.
    int formUnbalance() override {
        log.push_back("U");
        return failUnbalance ? -1 : 0;
    }
    int update(const Vector &) override {
        log.push_back("u");
        return failUpdate ? -1 : 0;
    }

    // These overrides report success without a log entry, so the expected logs list only tangents,
    // unbalances and updates from the integrator.
    int formEleTangent(FE_Element *) override { return 0; }
    int formNodTangent(DOF_Group *) override { return 0; }
    int formEleResidual(FE_Element *) override { return 0; }
    int formNodUnbalance(DOF_Group *) override { return 0; }
    int sendSelf(int, ObjectChannel &) override { return 0; }
    int recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) override { return 0; }
    void Print(MessageStream &, int) override {}

    // A reference, not a copy: the log has to outlive the integrator, and entries from the other
    // doubles interleave with these in call order.
    Log &log;
    // Read at each call, so a test may set them after linking and up to the moment it solves.
    bool failTangent = false, failUnbalance = false, failUpdate = false;
};

// Answers test() from a script: -1 until the iteration given, then it.
class ScriptedTest : public ConvergenceTest {
public:
    // A negative convergeAt makes each test() fail, while 0 and 1 both converge at the first call,
    // because the iteration is counted before it is compared.
    ScriptedTest(Log &log, int convergeAt)
        : ConvergenceTest(96), log(log), convergeAt(convergeAt) {}

    // The copy an algorithm keeps for its own cycles logs as "cycle-start"
    // and "cycle-test" and converges at copyConvergeAt.
    ConvergenceTest *getCopy(int) override {
        // The copy writes to the same log, which is what lets a cycle's entries be checked in
        // sequence with the algorithm's own. It takes its convergence point from copyConvergeAt as
        // it stands now, so a later change does not reach a copy already made. The failStart flag
        // is not handed on.
        auto *copy = new ScriptedTest(log, copyConvergeAt);
        copy->prefix = "cycle-";
        return copy;
    }
    int setEquiSolnAlgo(EquiSolnAlgo &) override { return 0; }
    int start() override {
        // The count goes back to zero here, so one object can serve several steps in a row and
        // converge at the same iteration in each.
        log.push_back(prefix + "start");
        iteration = 0;
        return failStart ? -1 : 0;
    }
    int test() override {
        // Counting comes before comparing: with convergeAt 3 the successive answers are -1, -1 and
        // 3, and the algorithms hand that positive number back as the result of the step.
        iteration++;
        log.push_back(prefix + "test");
        // The value -2 stands apart from the -1 that means another iteration is wanted, so the
        // algorithm ends the step with an error instead of iterating on.
        if (convergeAt < 0)
            return -2;
        return iteration >= convergeAt ? iteration : -1;
    }
    int getNumIterations() override { return iteration; }
    int getMaxIterations() override { return 100; }
    double getIterationRatio() override { return 0.0; }
    const Vector &getNormHistory() override { return none; }
    int sendSelf(int, ObjectChannel &) override { return 0; }
    int recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) override { return 0; }

    Log &log;
    int convergeAt;
    // Far above the number of corrections in the cycles used here, so a cycle runs to its own
    // limit unless a test lowers this value first.
    int copyConvergeAt = 1000;
    // Empty for the test that a case builds itself, which therefore logs plain "start" and "test".
    std::string prefix;
    int iteration = 0;
    bool failStart = false;
    Vector none;
};

// Logs each call as name(tag,time). std::to_string writes a double with six decimals, so a time of
// zero appears as "0.000000" in the expected logs.
class CountingRecorder : public Recorder {
public:
    CountingRecorder(Log &log, const std::string &name) : log(log), name(name) {}
    int record(int commitTag, double time) override {
        log.push_back(name + "(" + std::to_string(commitTag) + "," + std::to_string(time) + ")");
        return 0;
    }
    int playback(int) override { return 0; }
    int restart() override { return 0; }
    Log &log;
    std::string name;
};

// Bundles the collaborators of one scenario. A ScriptedTest is built separately on the same log,
// after the Links object, so that the log exists before it and outlives it.
struct Links {
    explicit Links(int numEquations = 1) : system(numEquations), integrator(log) {}
    void link(EquiSolnAlgo &algorithm) { algorithm.setLinks(model, integrator, system); }

    // Declared ahead of the integrator, which binds a reference to it: members are constructed in
    // declaration order and destroyed in reverse.
    Log log;
    AnalysisModel model;
    SpySystem system;
    SpyIntegrator integrator;
};

} // namespace

// The unbalance is formed once before start(), and each of the three iterations then runs tangent,
// update, unbalance and test. The recorder comes after the test, also for the converged iteration,
// with a tag that counts from 0.
TEST(NewtonRaphson, FormsATangentAtEveryIterationUntilTheTestConverges) {
    Links l;
    ScriptedTest test(l.log, 3);
    NewtonRaphson algorithm(test);
    l.link(algorithm);
    algorithm.addRecorder(*new CountingRecorder(l.log, "r"));
    EXPECT_EQ(algorithm.solveCurrentStep(), 3);
    EXPECT_EQ(l.log, Log({"U", "start", "T0", "u", "U", "test", "r(0,0.000000)", "T0", "u", "U",
                          "test", "r(1,0.000000)", "T0", "u", "U", "test", "r(2,0.000000)"}));
    EXPECT_EQ(l.system.numSolves, 3);
}

TEST(NewtonRaphson, InitialThenCurrentStartsEveryStepWithTheInitialTangent) {
    Links l;
    ScriptedTest test(l.log, 2);
    NewtonRaphson algorithm(test, 3);
    l.link(algorithm);
    // The second step shows that the choice of tangent starts afresh: its first iteration asks for
    // flag 1 again, and its second for flag 0. The log is cleared each time so that both steps
    // compare with the same list.
    for (int step = 0; step < 2; step++) {
        l.log.clear();
        EXPECT_EQ(algorithm.solveCurrentStep(), 2);
        EXPECT_EQ(l.log, Log({"U", "start", "T1", "u", "U", "test", "T0", "u", "U", "test"}));
    }
}

TEST(NewtonRaphson, WithoutLinksOrTestItRefuses) {
    ConsoleRecorder console;
    // This constructor receives no convergence test, and no links are set either. The algorithm
    // gives one code, -5, and one message for both conditions.
    NewtonRaphson blank(0);
    EXPECT_EQ(blank.solveCurrentStep(), -5);
    EXPECT_EQ(console.text(), "WARNING NewtonRaphson::solveCurrentStep() - setLinks() has not "
                              "been called - or no ConvergenceTest has been set\n");
}

TEST(NewtonRaphson, EachFailureHasItsCodeAndMessage) {
    // The what field picks the one failure to inject. A failed solve, start and test share the
    // code -3, so only the message tells them apart.
    struct Case {
        const char *what;
        int expected;
        const char *message;
    };
    const Case cases[] = {
        {"tangent", -1,
         "WARNING NewtonRaphson::solveCurrentStep() -the Integrator failed in formTangent()\n"},
        {"unbalance", -2,
         "WARNING NewtonRaphson::solveCurrentStep() -the Integrator failed in formUnbalance()\n"},
        {"solve", -3,
         "WARNING NewtonRaphson::solveCurrentStep() -the LinearSysOfEqn failed in solve()\n"},
        {"update", -4,
         "WARNING NewtonRaphson::solveCurrentStep() -the Integrator failed in update()\n"},
        {"start", -3,
         "NewtnRaphson::solveCurrentStep() -the ConvergenceTest object failed in start()\n"},
        {"test", -3,
         "NewtnRaphson::solveCurrentStep() -the ConvergenceTest object failed in test()\n"},
    };
    for (const Case &c : cases) {
        Links l;
        // With -1 the scripted test answers -2 at its first call. With 1 the step would converge
        // at once, so the injected failure is the sole reason for a negative result.
        ScriptedTest test(l.log, std::string(c.what) == "test" ? -1 : 1);
        NewtonRaphson algorithm(test);
        l.link(algorithm);
        std::string what = c.what;
        l.integrator.failTangent = what == "tangent";
        l.integrator.failUnbalance = what == "unbalance";
        l.integrator.failUpdate = what == "update";
        l.system.failSolve = what == "solve";
        test.failStart = what == "start";
        ConsoleRecorder console;
        EXPECT_EQ(algorithm.solveCurrentStep(), c.expected) << c.what;
        EXPECT_EQ(console.text(), c.message) << c.what;
    }
}

// The other Newton algorithms report the same failures with the same codes
// under their own names, and without links or test they refuse alike.
TEST(NewtonFamily, EachFailureHasItsCodeAndTheAlgorithmsMessage) {
    // Pairs a class name, which is also the prefix of its messages, with a factory. A fresh
    // algorithm is made for each case because each case links it to its own doubles.
    struct Algorithm {
        const char *name;
        std::function<EquiSolnAlgo *(ConvergenceTest &)> make;
    };
    const Algorithm algorithms[] = {
        {"ModifiedNewton", [](ConvergenceTest &t) { return new ModifiedNewton(t); }},
        {"PeriodicNewton", [](ConvergenceTest &t) { return new PeriodicNewton(t, 0, 3); }},
        {"KrylovNewton", [](ConvergenceTest &t) { return new KrylovNewton(t, 0, 3); }},
        {"BFGS", [](ConvergenceTest &t) { return new BFGS(t, 0, 3); }},
        {"Broyden", [](ConvergenceTest &t) { return new Broyden(t, 0, 3); }},
        {"NewtonLineSearch",
         [](ConvergenceTest &t) {
             return new NewtonLineSearch(t, new BisectionLineSearch(0.8, 10, 0.1, 10.0, 1));
         }},
    };
    // The testHead field marks the failures of the convergence test itself, whose messages begin
    // with the algorithm's name and carry no "WARNING " in front.
    struct Case {
        const char *what;
        int expected;
        const char *reason;
        bool testHead;
    };
    const Case cases[] = {
        {"tangent", -1, "the Integrator failed in formTangent()\n", false},
        {"unbalance", -2, "the Integrator failed in formUnbalance()\n", false},
        {"solve", -3, "the LinearSysOfEqn failed in solve()\n", false},
        {"update", -4, "the Integrator failed in update()\n", false},
        {"start", -3, "the ConvergenceTest object failed in start()\n", true},
        {"test", -3, "the ConvergenceTest object failed in test()\n", true},
    };
    for (const Algorithm &a : algorithms) {
        std::string name = a.name;
        {
            // Here the algorithm has a convergence test but no links, which is already enough for
            // the refusal with -5.
            ConsoleRecorder console;
            Links l;
            ScriptedTest test(l.log, 1);
            std::unique_ptr<EquiSolnAlgo> unlinked(a.make(test));
            EXPECT_EQ(unlinked->solveCurrentStep(), -5);
            EXPECT_EQ(console.text(), "WARNING " + name +
                                          "::solveCurrentStep() - setLinks() has not "
                                          "been called - or no ConvergenceTest has been set\n");
        }
        for (const Case &c : cases) {
            // Building everything anew per case keeps a failure flag, a log entry or an iteration
            // count from reaching the next case.
            Links l;
            ScriptedTest test(l.log, std::string(c.what) == "test" ? -1 : 1);
            std::unique_ptr<EquiSolnAlgo> algorithm(a.make(test));
            l.link(*algorithm);
            std::string what = c.what;
            l.integrator.failTangent = what == "tangent";
            l.integrator.failUnbalance = what == "unbalance";
            l.integrator.failUpdate = what == "update";
            l.system.failSolve = what == "solve";
            test.failStart = what == "start";
            ConsoleRecorder console;
            EXPECT_EQ(algorithm->solveCurrentStep(), c.expected) << name << " " << c.what;
            // For BFGS a failed update is expected to begin "WARNING BFGS::solveCurrentStep() -",
            // and a failed start() "BFGS::solveCurrentStep() -"; the reason from the table is then
            // appended.
            std::string head = c.testHead ? name + "::solveCurrentStep() -"
                                          : "WARNING " + name + "::solveCurrentStep() -";
            EXPECT_EQ(console.text(), head + c.reason) << name << " " << c.what;
        }
    }
}

// ModifiedNewton and PeriodicNewton record an iteration before they test it.
TEST(NewtonFamily, TheFixedTangentFormsRecordBeforeTheyTest) {
    {
        Links l;
        ScriptedTest test(l.log, 2);
        ModifiedNewton algorithm(test);
        l.link(algorithm);
        algorithm.addRecorder(*new CountingRecorder(l.log, "r"));
        EXPECT_EQ(algorithm.solveCurrentStep(), 2);
        // The single tangent is formed before start(). Within an iteration "r" stands ahead of
        // "test", the reverse of what NewtonRaphson does.
        EXPECT_EQ(l.log, Log({"U", "T0", "start", "u", "U", "r(0,0.000000)", "test", "u", "U",
                              "r(1,0.000000)", "test"}));
    }
    {
        Links l;
        ScriptedTest test(l.log, 2);
        // A maximum count of 0 makes a tangent follow each tested iteration, so the expected log
        // ends in "T0" even though the second test has converged.
        PeriodicNewton algorithm(test, 0, 0);
        l.link(algorithm);
        algorithm.addRecorder(*new CountingRecorder(l.log, "r"));
        EXPECT_EQ(algorithm.solveCurrentStep(), 2);
        EXPECT_EQ(l.log, Log({"U", "T0", "start", "u", "U", "r(0,0.000000)", "test", "T0", "u", "U",
                              "r(1,0.000000)", "test", "T0"}));
    }
}

TEST(ModifiedNewton, FormsOneTangentPerStep) {
    Links l;
    ScriptedTest test(l.log, 4);
    ModifiedNewton algorithm(test);
    l.link(algorithm);
    EXPECT_EQ(algorithm.solveCurrentStep(), 4);
    // Counts entries by their first letter, so a tangent formed with any flag would be included.
    int tangents = 0;
    for (const std::string &entry : l.log)
        tangents += entry[0] == 'T';
    EXPECT_EQ(tangents, 1);
    // Four iterations mean four solves, all on the one tangent counted above.
    EXPECT_EQ(l.system.numSolves, 4);
    EXPECT_EQ((Log(l.log.begin(), l.log.begin() + 3)), Log({"U", "T0", "start"}));
}

TEST(PeriodicNewton, ReformsTheTangentAfterEveryMaxCountPlusOneIterations) {
    // The step takes six iterations. With maxCount 0 that gives 1 + 6/1 = 7 tangents, and with
    // maxCount 2 it gives 1 + 6/3 = 3.
    for (auto [maxCount, expected] :
         {std::pair<int, Log>{0, {"T0", "T0", "T0", "T0", "T0", "T0", "T0"}},
          std::pair<int, Log>{2, {"T0", "T0", "T0"}}}) {
        Links l;
        ScriptedTest test(l.log, 6);
        PeriodicNewton algorithm(test, 0, maxCount);
        l.link(algorithm);
        EXPECT_EQ(algorithm.solveCurrentStep(), 6);
        Log tangents;
        for (const std::string &entry : l.log)
            if (entry[0] == 'T')
                tangents.push_back(entry);
        // One at the start of the step, then one after every maxCount + 1
        // iterations: the converged sixth iteration still forms one.
        EXPECT_EQ(tangents, expected) << "maxCount " << maxCount;
    }
}

TEST(Linear, SolvesOnceWithoutATestAndRecordsNothing) {
    Links l;
    Linear algorithm;
    l.link(algorithm);
    algorithm.addRecorder(*new CountingRecorder(l.log, "r"));
    EXPECT_EQ(algorithm.solveCurrentStep(), 0);
    // The tangent comes before the unbalance here, unlike in the Newton algorithms. The recorder
    // was added and yet leaves no entry, and the result is 0 because there is no iteration number
    // to return.
    EXPECT_EQ(l.log, Log({"T0", "U", "u"}));
    EXPECT_EQ(l.system.numSolves, 1);

    ConsoleRecorder console;
    ScriptedTest test(l.log, 1);
    // The offered test is turned down with a warning and not kept, which is why getTest() still
    // gives a null pointer.
    algorithm.setTest(test);
    EXPECT_EQ(algorithm.getTest(), nullptr);
    EXPECT_EQ(console.text(), " WARNINGLinear::setTest() - linear algorithm does not use a "
                              "ConvergenceTest\n");

    Linear unlinked;
    // The recorder still holds the warning from setTest(), so it is emptied before the next
    // message is compared.
    console.clear();
    EXPECT_EQ(unlinked.solveCurrentStep(), -5);
    EXPECT_EQ(console.text(), "WARNING Linear::solveCurrentStep() -setLinks() has not been "
                              "called.\n");
}

TEST(SolutionAlgorithm, RecordersRecordInTheOrderAdded) {
    Log log;
    Linear algorithm;
    for (const char *name : {"a", "b", "c"})
        EXPECT_EQ(algorithm.addRecorder(*new CountingRecorder(log, name)), 0);
    // One call reaches all three recorders with the same tag. The distinct names make the order
    // visible in the log.
    algorithm.record(5);
    EXPECT_EQ(log, Log({"a(5,0.000000)", "b(5,0.000000)", "c(5,0.000000)"}));
}

TEST(EquiSolnAlgo, PrintWritesTheAlgorithmsName) {
    Log log;
    ScriptedTest test(log, 1);
    NewtonRaphson newton(test);
    ModifiedNewton modified(test);
    PeriodicNewton periodic(test, 0, 3);
    Linear linear;
    ConsoleRecorder console;
    // Both flags are printed to show the difference: Linear writes its line for 0 and for 1, while
    // the other three write only for 0. That is why the Linear text appears twice at the end.
    for (int flag : {0, 1}) {
        newton.Print(*consoleStream, flag);
        modified.Print(*consoleStream, flag);
        periodic.Print(*consoleStream, flag);
        linear.Print(*consoleStream, flag);
    }
    EXPECT_EQ(console.text(), "NewtonRaphson\nModifiedNewtonPeriodicNewton\nMax count: 3\n"
                              "\t Linear algorithm\t Linear algorithm");
}

namespace {

// The entries of a log that begin with the prefix.
Log entriesStartingWith(const Log &log, const std::string &prefix) {
    Log found;
    // The match is case sensitive and anchored at the start: "u" finds updates but not "U", and
    // "cycle-test" does not pick up a plain "test". Order is kept, so the result can be compared
    // as a sequence.
    for (const std::string &entry : log)
        if (entry.compare(0, prefix.size(), prefix) == 0)
            found.push_back(entry);
    return found;
}

} // namespace

// Each tangent is followed by the Newton step and at most maxUpdates
// corrected steps; the cycle's own test is asked after each corrected step
// but the last. Here the step converges in the second cycle.
TEST(QuasiNewton, EachTangentServesTheNewtonStepAndMaxUpdatesCorrections) {
    for (const char *name : {"BFGS", "Broyden"}) {
        SCOPED_TRACE(name);
        Links l;
        // The algorithm's own test needs two calls, and the copy keeps its high default, so both
        // cycles run through all their corrections.
        ScriptedTest test(l.log, 2);
        std::unique_ptr<EquiSolnAlgo> algorithm;
        if (std::string(name) == "BFGS")
            algorithm.reset(new BFGS(test, 0, 2));
        else
            algorithm.reset(new Broyden(test, 0, 2));
        l.link(*algorithm);
        EXPECT_EQ(algorithm->solveCurrentStep(), 2);
        // One tangent's work with a limit of 2: the first "u" is the Newton step, the next two are
        // the corrections. Only the first correction is followed by "cycle-test", so three updates
        // share a tangent.
        Log cycle = {"U", "u", "U", "cycle-start", "u", "U", "cycle-test", "u", "U"};
        Log expected = {"start", "T0"};
        expected.insert(expected.end(), cycle.begin(), cycle.end());
        // The first "test" does not converge, which brings a new tangent and a second identical
        // cycle; the "test" after that one returns 2.
        expected.insert(expected.end(), {"test", "T0"});
        expected.insert(expected.end(), cycle.begin(), cycle.end());
        expected.push_back("test");
        EXPECT_EQ(l.log, expected);
    }
}

// The solve for an update's residual change (the third solve of a step)
// fails the step: an update built on it would be no correction.
TEST(QuasiNewton, AFailedSolveForTheUpdateFailsTheStep) {
    for (const char *name : {"BFGS", "Broyden"}) {
        SCOPED_TRACE(name);
        Links l;
        l.system.failSolveAt = 3;
        ScriptedTest test(l.log, 2);
        std::unique_ptr<EquiSolnAlgo> algorithm;
        if (std::string(name) == "BFGS")
            algorithm.reset(new BFGS(test, 0, 2));
        else
            algorithm.reset(new Broyden(test, 0, 2));
        l.link(*algorithm);
        ConsoleRecorder console;
        EXPECT_EQ(algorithm->solveCurrentStep(), -3);
        EXPECT_EQ(console.text(),
                  "WARNING " + std::string(name) +
                      "::solveCurrentStep() -the LinearSysOfEqn failed in solve()\n");
        // One update has been made, that of the Newton step. The failure is noticed before a
        // corrected step reaches the integrator.
        EXPECT_EQ(entriesStartingWith(l.log, "u"), Log({"u"}));
    }
}

// A cycle whose own test converges after the first corrected step ends
// there, and the algorithm's test decides.
TEST(QuasiNewton, ACycleEndsWhenItsOwnTestConverges) {
    Links l;
    ScriptedTest test(l.log, 1);
    // Set before the algorithm is built, since the value has to be in place when the copy is made.
    test.copyConvergeAt = 1;
    BFGS algorithm(test, 0, 10);
    l.link(algorithm);
    EXPECT_EQ(algorithm.solveCurrentStep(), 1);
    // Two updates, the Newton step and one correction, although the limit of 10 would allow more.
    EXPECT_EQ(entriesStartingWith(l.log, "u"), Log({"u", "u"}));
    EXPECT_EQ(entriesStartingWith(l.log, "cycle-test"), Log({"cycle-test"}));
}

// With maxDimension 3 one tangent serves four iterations: it is formed at
// the start of the step and before the 5th and 9th; iterations are recorded
// from 1. With 0, every iteration after the first forms its own.
TEST(KrylovNewton, FormsATangentEveryMaxDimensionPlusOneIterations) {
    for (auto [dimension, tangentsBefore] :
         {std::pair<int, std::vector<int>>{3, {1, 5, 9}},
          std::pair<int, std::vector<int>>{0, {1, 2, 3, 4, 5, 6, 7, 8, 9}}}) {
        SCOPED_TRACE(dimension);
        // Five equations are more than the largest dimension tried here, 3, so the size of the
        // model does not lower it.
        Links l(5);
        for (int i = 0; i < 5; i++)
            l.system.nextX(i) = 1.0 + i;
        ScriptedTest test(l.log, 9);
        KrylovNewton algorithm(test, 0, dimension);
        l.link(algorithm);
        algorithm.addRecorder(*new CountingRecorder(l.log, "r"));
        EXPECT_EQ(algorithm.solveCurrentStep(), 9);

        std::vector<int> formedBefore;
        // Holds the number of the iteration not yet recorded. A "T0" found after "r(4,...)" is
        // therefore noted as formed before iteration 5, and one formed after the ninth record
        // would show up as 10 and fail the comparison.
        int iteration = 1;
        for (const std::string &entry : l.log) {
            if (entry == "T0")
                formedBefore.push_back(iteration);
            if (entry[0] == 'r') {
                EXPECT_EQ(entry, "r(" + std::to_string(iteration++) + ",0.000000)");
            }
        }
        EXPECT_EQ(formedBefore, tangentsBefore);
    }
}

// A model with fewer equations than the subspace lowers it for good.
TEST(KrylovNewton, ASmallModelLowersTheSubspace) {
    // Two equations against a requested dimension of 3: after one step getMaxDimension() gives 2,
    // and Print() reports the lowered value too.
    Links l(2);
    ScriptedTest test(l.log, 1);
    KrylovNewton algorithm(test, 0, 3);
    l.link(algorithm);
    EXPECT_EQ(algorithm.solveCurrentStep(), 1);
    EXPECT_EQ(algorithm.getMaxDimension(), 2);
    ConsoleRecorder console;
    algorithm.Print(*consoleStream, 1);
    EXPECT_EQ(console.text(), "KrylovNewton\n\tMax subspace dimension: 2\n\tNumber of "
                              "equations: 2\n");
}

// NewtonLineSearch records every iteration with commit tag 0, always on the
// current tangent.
TEST(NewtonLineSearch, RecordsEveryIterationWithTagZero) {
    Links l;
    ScriptedTest test(l.log, 3);
    NewtonLineSearch algorithm(test, new InitialInterpolatedLineSearch(0.8, 10, 0.1, 10.0, 1));
    l.link(algorithm);
    algorithm.addRecorder(*new CountingRecorder(l.log, "r"));
    EXPECT_EQ(algorithm.solveCurrentStep(), 3);
    // The tag stays 0 for all three iterations, where NewtonRaphson would count 0, 1, 2.
    EXPECT_EQ(entriesStartingWith(l.log, "r"),
              Log({"r(0,0.000000)", "r(0,0.000000)", "r(0,0.000000)"}));
    EXPECT_EQ(entriesStartingWith(l.log, "T"), Log({"T0", "T0", "T0"}));
}

TEST(EquiSolnAlgo, PrintWritesTheAcceleratedAlgorithmsAndTheirRules) {
    Log log;
    ScriptedTest test(log, 1);
    BFGS bfgs(test, 0, 10);
    Broyden broyden(test, 0, 5);
    NewtonLineSearch regulaFalsi(test, new RegulaFalsiLineSearch(0.8, 10, 0.1, 10.0, 1));
    // The arguments 0.5, 7 and 4.0 differ from one another, so the printed text shows which is the
    // tolerance, which the iteration limit and which the bound on eta. The third and fifth
    // arguments do not appear in the output.
    NewtonLineSearch secant(test, new SecantLineSearch(0.5, 7, 0.1, 4.0, 1));
    NewtonLineSearch bisection(test, new BisectionLineSearch(0.8, 10, 0.1, 10.0, 1));
    NewtonLineSearch interpolated(test, new InitialInterpolatedLineSearch(0.25, 10, 0.1, 10.0, 1));
    ConsoleRecorder console;
    for (EquiSolnAlgo *algorithm : std::initializer_list<EquiSolnAlgo *>{
             &bfgs, &broyden, &regulaFalsi, &secant, &bisection, &interpolated})
        algorithm->Print(*consoleStream, 0);
    // NewtonLineSearch writes its own name and then lets its line search describe itself. The
    // interpolated search prints its tolerance alone, without the two limits.
    EXPECT_EQ(console.text(), "BFGS\n  Number of Iterations = 10\n"
                              "Broyden\n  Number of Iterations = 5\n"
                              "NewtonLineSearch\n"
                              "RegulaFalsiLineSearch :: Line Search Tolerance = 0.8\n"
                              "                         max num Iterations = 10\n"
                              "                         max value on eta = 10\n"
                              "NewtonLineSearch\n"
                              "SecantLineSearch :: Line Search Tolerance = 0.5\n"
                              "                       max num Iterations = 7\n"
                              "                         max value on eta = 4\n"
                              "NewtonLineSearch\n"
                              "BisectionLineSearch :: Line Search Tolerance = 0.8\n"
                              "                         max num Iterations = 10\n"
                              "                         max value on eta = 10\n"
                              "NewtonLineSearch\n"
                              "InitialInterpolatedLineSearch :: Line Search Tolerance = 0.25\n");
    console.clear();
    // With flag 1 neither the quasi-Newton algorithm nor the line search form writes a thing, not
    // even a name.
    broyden.Print(*consoleStream, 1);
    regulaFalsi.Print(*consoleStream, 1);
    EXPECT_EQ(console.text(), "");
}
