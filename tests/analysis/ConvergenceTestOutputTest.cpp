/*
 * Drives six convergence tests through one scripted step of fixed corrections and unbalances, and
 * compares return codes, console text, stored history and sent messages with a table of
 * expectations. Each table row becomes the parameter of a fixture, which owns a one-equation
 * system and an algorithm linked to it. The numbers are written straight into that system, so
 * nothing is assembled or solved. A test has to be given the algorithm first, then started, then
 * tested, and the cases also check what happens when one of these is left out.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "SpySystem.h"
#include "analysis/AnalysisModel.h"
#include "analysis/CTestEnergyIncr.h"
#include "analysis/CTestNormDispIncr.h"
#include "analysis/CTestNormUnbalance.h"
#include "analysis/CTestRelativeEnergyIncr.h"
#include "analysis/CTestRelativeNormDispIncr.h"
#include "analysis/CTestRelativeNormUnbalance.h"
#include "analysis/Linear.h"
#include "analysis/LoadControl.h"
#include "core/RecordingStream.h"
#include "domain/MemoryChannel.h"
#include "persistence/FEM_ObjectBroker.h"

// The six tests share their bookkeeping but each speaks its own words: every
// message and progress line is checked here to the letter, for one step of
// the same corrections and unbalances, so that a shared frame cannot hand one
// class another's text, value or history slot.

namespace {

// One step at tolerance 0.5: at start X = 1, B = 2 (the reference of the
// relative unbalance test is 2), then three tests with
//   X = 4,   B = 8:    norms 4 and 8, energy 16
//   X = 3,   B = 6:    norms 3 and 6, energy 9
//   X = 0.5, B = 0.25: norms 0.5 and 0.25, energy 0.0625
// Every test converges on the third; the two that take their reference from
// the first test (4 for the correction, 16 for the energy) compare ratios
// 0.75 and 0.125, or 0.5625 and 0.00390625.
struct Values {
    // With one equation a norm is just the magnitude of the entry, and the energy is half the
    // product: 0.5 x 4 x 8 = 16 for the first step.
    double x, b;
};
// The relative unbalance test divides by this B, which gives the ratios 8 / 2 = 4, 6 / 2 = 3 and
// 0.25 / 2 = 0.125 in its expected lines. No other class shows a start value in its history.
const Values atStart = {1.0, 2.0};
// Every value, product and ratio here is an exact binary fraction, for example 0.0625 / 16 =
// 0.00390625, so histories can be compared with EXPECT_EQ and printed numbers to the last digit.
const Values steps[] = {{4.0, 8.0}, {3.0, 6.0}, {0.5, 0.25}};

// What one class is expected to say and store, and how to make it. The rows below are filled by
// position, so a field added or moved here must be added or moved in every row.
struct Texts {
    const char *name;
    // Takes the tolerance, the iteration limit and the print flag, in that order. The result comes
    // from a plain new, so the caller must take ownership.
    std::function<ConvergenceTest *(double, int, int)> make;
    int extraHistory;            // 1 where the value at start takes the first slot
    // Holds 3 + extraHistory entries. The relative classes keep the undivided norms or energies
    // here, not the ratios they compare and print: 8, 6, 0.25 rather than 4, 3, 0.125.
    std::vector<double> history; // after the three tests
    const char *noSystem;        // setEquiSolnAlgo without a system
    // Printed by start() when no system could be found; the call returns -1.
    const char *noSystemAtStart;
    // Printed by test() when a system is linked but start() has not run; the call returns -2.
    const char *neverStarted;
    // Expected from a failed recvSelf() as well as from a failed sendSelf().
    const char *sendFailure;
    // Output of the whole three-test step. Flag 1 gives a line per test and a closing blank line,
    // flag 2 only the line of the converged test, and flag 4 adds norms and vectors to each line.
    // The two classes that take their reference from the first test print nothing for it, so their
    // texts begin at iteration 2.
    std::string flag1, flag2, flag4;
    std::string goingOn; // flag 5, limit 2, at the second test
};

// Joins the pieces without adding anything between them, so each piece has to bring its own
// newline. This lets an expected output be laid out one printed line at a time.
std::string text(std::initializer_list<const char *> parts) {
    std::string s;
    for (const char *part : parts)
        s += part;
    return s;
}

// Spacing, tabs and spelling are part of what is compared, and they differ between classes: the
// energy tests put a space before deltaR under flag 4 and the norm tests do not. Changing a string
// here without changing the class that prints it makes the comparison fail.
const Texts classes[] = {
    {"NormUnbalance",
     [](double t, int m, int p) { return new CTestNormUnbalance(t, m, p); },
     0,
     {8.0, 6.0, 0.25},
     "WARNING: CTestNormUnbalance::setEquiSolnAlgo - no SOE\n",
     "WARNING: CTestNormUnbalance::test() - no SOE returning true\n",
     "WARNING: CTestNormDisp::test() - start() was never invoked.\n",
     "CTestNormUnbalance::sendSelf() - failed to send data\n",
     text({"\t CTestNormUnbalance::test() - iteration: 1 current Norm: 8 (max: 0.5 residual "
           "disp incr: 4)\n",
           "\t CTestNormUnbalance::test() - iteration: 2 current Norm: 6 (max: 0.5 residual "
           "disp incr: 3)\n",
           "\t CTestNormUnbalance::test() - iteration: 3 current Norm: 0.25 (max: 0.5 residual "
           "disp incr: 0.5)\n",
           "\n"}),
     text({"\t CTestNormUnbalance::test() - iteration: 3 current Norm: 0.25 (max: 0.5 residual "
           "disp incr: 0.5)\n"}),
     text({"\t CTestNormUnbalance::test() - iteration: 1 current Norm: 8 (max: 0.5)\n",
           " Norm deltaX: 4  Norm deltaR: 8\n", "deltaX: 4 \ndeltaR: 8 \n",
           "\t CTestNormUnbalance::test() - iteration: 2 current Norm: 6 (max: 0.5)\n",
           " Norm deltaX: 3  Norm deltaR: 6\n", "deltaX: 3 \ndeltaR: 6 \n",
           "\t CTestNormUnbalance::test() - iteration: 3 current Norm: 0.25 (max: 0.5)\n",
           " Norm deltaX: 0.5  Norm deltaR: 0.25\n", "deltaX: 0.5 \ndeltaR: 0.25 \n"}),
     text({"WARNING: CTestUnbalanceIncr::test() - failed to converge but going on - ",
           " current Norm: 6 (max: 0.5)\n", " Norm deltaX: 3  Norm deltaR: 6\n"})},

    {"NormDispIncr",
     [](double t, int m, int p) { return new CTestNormDispIncr(t, m, p); },
     0,
     {4.0, 3.0, 0.5},
     "WARNING: CTestNormDisp::setEquiSolnAlgo() - no SOE\n",
     "WARNING: CTestNormDispIncr::test() - no SOE returning true\n",
     "WARNING: CTestNormDisp::test() - start() was never invoked.\n",
     "CTestNormDispIncr::sendSelf() - failed to send data\n",
     text({"\t CTestNormDispIncr::test() - iteration: 1 current Norm: 4 (max: 0.5 residual "
           "Norm: 8)\n",
           "\t CTestNormDispIncr::test() - iteration: 2 current Norm: 3 (max: 0.5 residual "
           "Norm: 6)\n",
           "\t CTestNormDispIncr::test() - iteration: 3 current Norm: 0.5 (max: 0.5 residual "
           "Norm: 0.25)\n",
           "\n"}),
     text({"\t CTestNormDispIncr::test() - iteration: 3 current Norm: 0.5 (max: 0.5 residual "
           "Norm: 0.25)\n"}),
     text({"\t CTestNormDispIncr::test() - iteration: 1 current Norm: 4 (max: 0.5)\n",
           " Norm deltaX: 4  Norm deltaR: 8\n", "deltaX: 4 \ndeltaR: 8 \n",
           "\t CTestNormDispIncr::test() - iteration: 2 current Norm: 3 (max: 0.5)\n",
           " Norm deltaX: 3  Norm deltaR: 6\n", "deltaX: 3 \ndeltaR: 6 \n",
           "\t CTestNormDispIncr::test() - iteration: 3 current Norm: 0.5 (max: 0.5)\n",
           " Norm deltaX: 0.5  Norm deltaR: 0.25\n", "deltaX: 0.5 \ndeltaR: 0.25 \n"}),
     // This one says its residual on the same line and no norms after it.
     text({"WARNING: CTestDispIncr::test() - failed to converge but going on - ",
           " current Norm: 3 (max: 0.5 residual Norm: 6)\n"})},

    {"EnergyIncr",
     [](double t, int m, int p) { return new CTestEnergyIncr(t, m, p); },
     0,
     {16.0, 9.0, 0.0625},
     "WARNING: CTestEnergyIncr::setEquiSolnAlgo - no SOE\n",
     "WARNING: CTestEnergyIncr::test() - no SOE returning true\n",
     "WARNING: CTestEnergyIncr::test() - start() was never invoked.\n",
     "CTestEnergyIncr::sendSelf() - failed to send data\n",
     text({"CTestEnergyIncr::test() - iteration: 1 current Product: 16 (max: 0.5)\n",
           "CTestEnergyIncr::test() - iteration: 2 current Product: 9 (max: 0.5)\n",
           "CTestEnergyIncr::test() - iteration: 3 current Product: 0.0625 (max: 0.5)\n", "\n"}),
     text({"CTestEnergyIncr::test() - iteration: 3 last incr: 0.0625 (max permissable: 0.5)\n"}),
     text({"CTestEnergyIncr::test() - iteration: 1 current Product: 16 (max: 0.5)\n",
           " Norm deltaX: 4  Norm deltaR: 8\n", "deltaX: 4 \n deltaR: 8 \n",
           "CTestEnergyIncr::test() - iteration: 2 current Product: 9 (max: 0.5)\n",
           " Norm deltaX: 3  Norm deltaR: 6\n", "deltaX: 3 \n deltaR: 6 \n",
           "CTestEnergyIncr::test() - iteration: 3 current Product: 0.0625 (max: 0.5)\n",
           " Norm deltaX: 0.5  Norm deltaR: 0.25\n", "deltaX: 0.5 \n deltaR: 0.25 \n"}),
     text({"WARNING: CTestEnergyIncr::test() - failed to converge but goin on - ",
           " current Product: 9 (max: 0.5)\n", " Norm deltaX: 3  Norm deltaR: 6\n"})},

    {"RelativeNormUnbalance",
     [](double t, int m, int p) { return new CTestRelativeNormUnbalance(t, m, p); },
     1,
     {2.0, 8.0, 6.0, 0.25},
     "WARNING: CTestRelativeNormUnbalance::setEquiSolnAlgo - no SOE\n",
     "WARNING: CTestRelativeNormUnbalance::test() - no SOE returning true\n",
     "WARNING: CTestNormDisp::test() - start() was never invoked.\n",
     "CTestRelativeNormUnbalance::sendSelf() - failed to send data\n",
     text({"\t CTestRelativeNormUnbalance::test() - iteration: 1 norm: 8 norm0: 2 current ratio "
           "(|dR|/|dR0|): 4 (max: 0.5)\n",
           "\t CTestRelativeNormUnbalance::test() - iteration: 2 norm: 6 norm0: 2 current ratio "
           "(|dR|/|dR0|): 3 (max: 0.5)\n",
           "\t CTestRelativeNormUnbalance::test() - iteration: 3 norm: 0.25 norm0: 2 current "
           "ratio (|dR|/|dR0|): 0.125 (max: 0.5)\n",
           "\n"}),
     text({"\t CTestRelativeNormUnbalance::test() - iteration: 3 last ratio (|dR|/|dR0|): 0.125 "
           "(max: 0.5)\n"}),
     text({"\t CTestRelativeNormUnbalance::test() - iteration: 1 current ratio (|dR|/|dR0|): 4 "
           "(max: 0.5)\n",
           " Norm deltaX: 4  Norm deltaR: 8\n", "deltaX: 4 \ndeltaR: 8 \n",
           "\t CTestRelativeNormUnbalance::test() - iteration: 2 current ratio (|dR|/|dR0|): 3 "
           "(max: 0.5)\n",
           " Norm deltaX: 3  Norm deltaR: 6\n", "deltaX: 3 \ndeltaR: 6 \n",
           "\t CTestRelativeNormUnbalance::test() - iteration: 3 current ratio (|dR|/|dR0|): "
           "0.125 (max: 0.5)\n",
           " Norm deltaX: 0.5  Norm deltaR: 0.25\n", "deltaX: 0.5 \ndeltaR: 0.25 \n"}),
     text({"WARNING: CTestUnbalanceIncr::test() - failed to converge but going on - ",
           " current ratio (dR/dR0): 3 (max: 0.5)\n", " Norm deltaX: 3  Norm deltaR: 6\n"})},

    {"RelativeNormDispIncr",
     [](double t, int m, int p) { return new CTestRelativeNormDispIncr(t, m, p); },
     0,
     {4.0, 3.0, 0.5},
     "WARNING: CTestRelativeNormDisp::setEquiSolnAlgo() - no SOE\n",
     "WARNING: CTestRelativeNormDispIncr::test() - no SOE returning true\n",
     "WARNING: CTestRelativeNormDisp::test() - start() was never invoked.\n",
     "CTestRelativeNormDispIncr::sendSelf() - failed to send data\n",
     text({"\t CTestRelativeNormDispIncr::test() - iteration: 2 last ratio (|dR|/|dR1|): 0.75 "
           "(max: 0.5)\n",
           "\t CTestRelativeNormDispIncr::test() - iteration: 3 last ratio (|dR|/|dR1|): 0.125 "
           "(max: 0.5)\n",
           "\n"}),
     text({"\t CTestRelativeNormDispIncr::test() - iteration: 3 current ratio (|dR|/|dR1|): "
           "0.125 (max: 0.5)\n"}),
     text({"\t CTestRelativeNormDispIncr::test() - iteration: 2 current ratio (|dR|/|dR1|): "
           "0.75 (max: 0.5)\n",
           " Norm deltaX: 3  Norm deltaR: 6\n", "deltaX: 3 \ndeltaR: 6 \n",
           "\t CTestRelativeNormDispIncr::test() - iteration: 3 current ratio (|dR|/|dR1|): "
           "0.125 (max: 0.5)\n",
           " Norm deltaX: 0.5  Norm deltaR: 0.25\n", "deltaX: 0.5 \ndeltaR: 0.25 \n"}),
     text({"WARNING: CTestDispIncr::test() - failed to converge but going on - ",
           " current ratio (|dR|/|dR1|): 0.75 (max: 0.5)\n", " Norm deltaX: 3  Norm deltaR: 6\n"})},

    {"RelativeEnergyIncr",
     [](double t, int m, int p) { return new CTestRelativeEnergyIncr(t, m, p); },
     0,
     {16.0, 9.0, 0.0625},
     "WARNING: CTestRelativeEnergyIncr::setEquiSolnAlgo - no SOE\n",
     "WARNING: CTestRelativeEnergyIncr::test() - no SOE returning true\n",
     "WARNING: CTestRelativeEnergyIncr::test() - start() was never invoked.\n",
     "CTestRelativeEnergyIncr::sendSelf() - failed to send data\n",
     text({"CTestRelativeEnergyIncr::test() - iteration: 2 current ratio (dX.dR/dX1.dR1): 0.5625 "
           "(max: 0.5)\n",
           "CTestRelativeEnergyIncr::test() - iteration: 3 current ratio (dX.dR/dX1.dR1): "
           "0.00390625 (max: 0.5)\n",
           "\n"}),
     text({"CTestRelativeEnergyIncr::test() - iteration: 3 last ratio (dX.dR/dX1.dR1): "
           "0.00390625 (max: 0.5)\n"}),
     text({"CTestRelativeEnergyIncr::test() - iteration: 2 current ratio (dX.dR/dX1.dR1): 0.5625 "
           "(max: 0.5)\n",
           " Norm deltaX: 3  Norm deltaR: 6\n", "deltaX: 3 \n deltaR: 6 \n",
           "CTestRelativeEnergyIncr::test() - iteration: 3 current ratio (dX.dR/dX1.dR1): "
           "0.00390625 (max: 0.5)\n",
           " Norm deltaX: 0.5  Norm deltaR: 0.25\n", "deltaX: 0.5 \n deltaR: 0.25 \n"}),
     text({"WARNING: CTestRelativeEnergyIncr::test() - failed to converge but goin on - ",
           " current ratio (dX.dR/dX1.dR1): 0.5625 (max: 0.5)\n",
           " Norm deltaX: 3  Norm deltaR: 6\n"})},
};

// Googletest builds a new fixture for every case and class, so values left in the system by one
// case never reach another.
class EachTestSpeaks : public testing::TestWithParam<Texts> {
protected:
    // The convergence tests are handed only the algorithm, so the system has to be linked into it
    // here before setEquiSolnAlgo() can find it.
    EachTestSpeaks() : system(1), integrator(1.0, 1, 1.0, 1.0) {
        algorithm.setLinks(model, integrator, system);
    }

    // Overwrites solution and right-hand side directly; the next start() or test() sees just these
    // two numbers.
    void set(Values v) {
        system.X(0) = v.x;
        system.B(0) = v.b;
    }

    // Starts the test and runs it over the first `count` steps; returns the
    // result of the last.
    int run(ConvergenceTest &test, int count) {
        set(atStart);
        // The start values must already be set, because the relative unbalance test takes its
        // reference from B during this call.
        EXPECT_EQ(test.start(), 0);
        int result = 0;
        for (int k = 0; k < count; k++) {
            set(steps[k]);
            // Results before the last are dropped. The last is the iteration number when the step
            // ends well, so three tests give 3.
            result = test.test();
        }
        return result;
    }

    // Makes the class under test and connects it to the fixture's system, ready for start(). Cases
    // that need an unlinked test call make directly.
    std::unique_ptr<ConvergenceTest> linked(double tol, int maxIter, int flag) {
        std::unique_ptr<ConvergenceTest> test(GetParam().make(tol, maxIter, flag));
        EXPECT_EQ(test->setEquiSolnAlgo(algorithm), 0);
        return test;
    }

    // These three are declared before the algorithm that is linked to them, so they are destroyed
    // after it.
    SpySystem system;
    AnalysisModel model;
    LoadControl integrator;
    Linear algorithm;
};

// Becomes the last part of each test's name, so it has to be unique among the rows and made only
// of letters, digits and underscores.
std::string nameOf(const testing::TestParamInfo<Texts> &info) {
    return info.param.name;
}

// Googletest finds this by argument lookup when it describes a parameter; without it a failure
// would show the raw bytes of the struct.
void PrintTo(const Texts &texts, std::ostream *os) {
    *os << texts.name;
}

} // namespace

// Runs every TEST_P below once for each row of the table, so a new convergence test needs only a
// new row.
INSTANTIATE_TEST_SUITE_P(ConvergenceTest, EachTestSpeaks, testing::ValuesIn(classes), nameOf);

TEST_P(EachTestSpeaks, PrintsItsOwnLinesUnderEachFlag) {
    const Texts &t = GetParam();
    // Flag 5 is silent here because the step converges on its third test, well inside the limit of
    // 10; its words are checked in the next case. Flags 0 and 3 print nothing in a converging step
    // either.
    const std::pair<int, std::string> flags[] = {{0, ""}, {1, t.flag1}, {2, t.flag2},
                                                 {3, ""}, {4, t.flag4}, {5, ""}};
    for (const auto &[flag, expected] : flags) {
        auto original = linked(0.5, 10, flag);
        // A copy keeps the print flag and the tolerance; this one also lifts
        // the limit of a test that would fail at its first iteration.
        std::unique_ptr<ConvergenceTest> copy(linked(0.5, 1, flag)->getCopy(10));
        // The copy is never linked here, and the test it was made from is already destroyed, so it
        // must carry the link to the system itself for start() to return 0.
        for (ConvergenceTest *test : {original.get(), copy.get()}) {
            // A new recorder for each run keeps the lines of the original out of the text compared
            // for the copy.
            ConsoleRecorder console;
            EXPECT_EQ(run(*test, 3), 3) << "flag " << flag;
            EXPECT_EQ(console.text(), expected) << "flag " << flag;
        }
    }
}

// At the second test no class is within 0.5: the smallest value compared is the energy ratio 9 /
// 16 = 0.5625. Flag 5 still makes that test return its iteration number, 2, as if it had
// converged.
TEST_P(EachTestSpeaks, GoesOnAtItsLimitWithItsOwnWords) {
    auto test = linked(0.5, 2, 5);
    ConsoleRecorder console;
    EXPECT_EQ(run(*test, 2), 2);
    EXPECT_EQ(console.text(), GetParam().goingOn);
}

TEST_P(EachTestSpeaks, KeepsTheValuesOfTheStepInItsHistory) {
    const Texts &t = GetParam();
    auto test = linked(0.5, 10, 0);
    // The history has its full size before start() is called: one slot per allowed iteration, plus
    // one where the start value is kept.
    EXPECT_EQ(test->getNormHistory().Size(), 10 + t.extraHistory);
    run(*test, 3);
    const Vector &history = test->getNormHistory();
    ASSERT_EQ(history.Size(), 10 + t.extraHistory);
    for (int i = 0; i < history.Size(); i++) {
        // Slots the step did not reach must read zero: with a limit of 10 and three tests, the
        // last seven.
        double expected = i < static_cast<int>(t.history.size()) ? t.history[i] : 0.0;
        EXPECT_EQ(history(i), expected) << "entry " << i;
    }

    // A new step starts from a clean history.
    test->start();
    // The first slot is skipped where start() fills it again. The system still holds the last
    // step's B, so the relative unbalance test has a new reference there rather than zero.
    for (int i = t.extraHistory; i < history.Size(); i++)
        EXPECT_EQ(history(i), 0.0) << "entry " << i;
}

// With a limit of 1 there is room for the first test's value alone, so the history stays {4} for
// the displacement norm and {2, 8} for the relative unbalance, however many tests follow.
TEST_P(EachTestSpeaks, StoresNoValuePastItsLimit) {
    const Texts &t = GetParam();
    auto test = linked(0.5, 1, 0);
    // Catches what the failing tests print; the text is not compared in this case.
    ConsoleRecorder console;
    run(*test, 3); // fails at the limit; the later tests only count on
    const Vector &history = test->getNormHistory();
    ASSERT_EQ(history.Size(), 1 + t.extraHistory);
    for (int i = 0; i < history.Size(); i++)
        EXPECT_EQ(history(i), t.history[i]) << "entry " << i;
}

// Walks through the wrong orders of calls on a single object: linking to an algorithm without a
// system, starting without a system, then testing without a start.
TEST_P(EachTestSpeaks, ReportsAMissingSystemAndAMissingStartInItsOwnWords) {
    const Texts &t = GetParam();
    std::unique_ptr<ConvergenceTest> test(t.make(0.5, 5, 0));
    // setLinks() is never called on this one, so it has no system to offer.
    Linear unlinked;
    ConsoleRecorder console;
    EXPECT_EQ(test->setEquiSolnAlgo(unlinked), -1);
    EXPECT_EQ(console.text(), t.noSystem);

    // Cleared before each call, so that every comparison sees one message only.
    console.clear();
    EXPECT_EQ(test->start(), -1);
    EXPECT_EQ(console.text(), t.noSystemAtStart);

    console.clear();
    // The earlier failures must not stick: the same object accepts a proper algorithm afterwards,
    // and only the missing start is left to report.
    EXPECT_EQ(test->setEquiSolnAlgo(algorithm), 0);
    EXPECT_EQ(test->test(), -2);
    EXPECT_EQ(console.text(), t.neverStarted);
}

TEST_P(EachTestSpeaks, SendsToleranceAndLimitAndNamesItselfOnFailure) {
    const Texts &t = GetParam();
    std::unique_ptr<ConvergenceTest> test(t.make(0.125, 7, 2));
    // Sender and receiver need the same database tag, since messages are filed under it.
    test->setDbTag(4);
    MemoryChannel channel;
    ASSERT_EQ(test->sendSelf(3, channel), 0);
    // The key repeats the message length 2, the database tag 4 and the commit tag 3 passed to
    // sendSelf().
    const std::vector<double> *message = channel.message('V', 2, 4, 3);
    ASSERT_NE(message, nullptr);
    // The limit travels as a double beside the tolerance. The print flag, 2 here, is not part of
    // the message.
    EXPECT_EQ(*message, (std::vector<double>{0.125, 7.0}));

    // Built with another tolerance and limit than the sender, so the 7 checked below can only have
    // come from the message.
    std::unique_ptr<ConvergenceTest> received(t.make(1.0, 1, 0));
    received->setDbTag(4);
    FEM_ObjectBroker broker;
    ASSERT_EQ(received->recvSelf(3, channel, broker), 0);
    EXPECT_EQ(received->getMaxIterations(), 7);
    // Receiving a new limit must also resize the history, from 1 slot to 7, plus the start slot
    // where there is one.
    EXPECT_EQ(received->getNormHistory().Size(), 7 + t.extraHistory);

    ConsoleRecorder console;
    // Switched on only after the successful exchange above, which needs a working channel.
    channel.failSends = true;
    EXPECT_LT(test->sendSelf(4, channel), 0);
    EXPECT_EQ(console.text(), t.sendFailure);
    console.clear();
    // Nothing was ever sent under commit tag 9, so there is no message to receive.
    EXPECT_LT(received->recvSelf(9, channel, broker), 0);
    EXPECT_EQ(console.text(), t.sendFailure); // the receive says "send" too
}

TEST(ConvergenceTest, TheBrokersBlankTestsHoldOneHistorySlotAndNoLimit) {
    std::unique_ptr<ConvergenceTest> blanks[] = {std::make_unique<CTestNormUnbalance>(),
                                                 std::make_unique<CTestNormDispIncr>(),
                                                 std::make_unique<CTestEnergyIncr>()};
    // The tags are expected to be 1, 2 and 3 in the order of the array, so its entries cannot be
    // reordered freely.
    int classTag = 1;
    for (auto &blank : blanks) {
        EXPECT_EQ(blank->getClassTag(), classTag++);
        EXPECT_EQ(blank->getMaxIterations(), 0);
        EXPECT_EQ(blank->getNumIterations(), 0);
        // One slot exists even though the limit is zero, so the size is not simply the limit for a
        // default-constructed test.
        EXPECT_EQ(blank->getNormHistory().Size(), 1);
    }
}
