/*
 * Runs the same set of checks over six convergence tests, then a few cases that belong to single
 * classes. Each row of the table supplies a factory, the expected messages and the quantity
 * compared; the fixture puts chosen values into the B and X of a one-equation system and checks
 * what test() answers. That answer is -1 to carry on, -2 for failure, and a positive iteration
 * count for acceptance. A test needs its algorithm before start(), and start() before test(),
 * because the relative kinds take their reference during those calls.
 */
#include <gtest/gtest.h>

#include <climits>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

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

namespace {

// What a test compares, and when it takes its reference.
enum class Measure { unbalance, correction, energy };
// With atFirstTest the first call of test() only sets the reference and cannot converge. It still
// counts as an iteration, so several expectations below are one higher for those kinds.
enum class Reference { none, atStart, atFirstTest };

struct Kind {
    const char *name;
    int classTag;
    Measure measure;
    Reference reference;
    // Takes tolerance, iteration limit and print flag, in that order. The caller owns the returned
    // object.
    std::function<ConvergenceTest *(double, int, int)> make;
    // Only the start of the message: the cases append "after: N iterations" and compare the whole
    // console text.
    const char *failure;
    // Matched as a prefix only, so whatever numbers follow it are not pinned down.
    const char *goingOn;
};

// The messages are compared character for character, trailing spaces included, so a row must
// repeat exactly what its class prints even where two rows share a text.
const Kind kinds[] = {
    {"NormUnbalance", 1, Measure::unbalance, Reference::none,
     [](double t, int m, int p) { return new CTestNormUnbalance(t, m, p); },
     "WARNING: CTestNormUnbalance::test() - failed to converge \n",
     "WARNING: CTestUnbalanceIncr::test() - failed to converge but going on - "},
    {"NormDispIncr", 2, Measure::correction, Reference::none,
     [](double t, int m, int p) { return new CTestNormDispIncr(t, m, p); },
     "WARNING: CTestDispIncr::test() - failed to converge \n",
     "WARNING: CTestDispIncr::test() - failed to converge but going on - "},
    {"EnergyIncr", 3, Measure::energy, Reference::none,
     [](double t, int m, int p) { return new CTestEnergyIncr(t, m, p); },
     "WARNING: CTestEnergyIncr::test() - failed to converge \n",
     "WARNING: CTestEnergyIncr::test() - failed to converge but goin on - "},
    {"RelativeNormUnbalance", 4, Measure::unbalance, Reference::atStart,
     [](double t, int m, int p) { return new CTestRelativeNormUnbalance(t, m, p); },
     "WARNING: CTestRelativeNormUnbalance::test() - failed to converge \n",
     "WARNING: CTestUnbalanceIncr::test() - failed to converge but going on - "},
    {"RelativeNormDispIncr", 5, Measure::correction, Reference::atFirstTest,
     [](double t, int m, int p) { return new CTestRelativeNormDispIncr(t, m, p); },
     "WARNING: CTestDispIncr::test() - failed to converge \n",
     "WARNING: CTestDispIncr::test() - failed to converge but going on - "},
    {"RelativeEnergyIncr", 6, Measure::energy, Reference::atFirstTest,
     [](double t, int m, int p) { return new CTestRelativeEnergyIncr(t, m, p); },
     "WARNING: CTestRelativeEnergyIncr::test() - failed to converge \n",
     "WARNING: CTestRelativeEnergyIncr::test() - failed to converge but goin on - "},
};

// One equation is enough here: the norm of a one-entry vector is the absolute value of that entry,
// so a case can choose the measured value directly.
class EveryTest : public testing::TestWithParam<Kind> {
protected:
    EveryTest() : system(1), integrator(1.0, 1, 1.0, 1.0) {
        algorithm.setLinks(model, integrator, system);
    }

    // Makes the measured value v (B and X both set so that the norm or
    // energy the test reads is exactly v).
    void setValue(double v) {
        switch (GetParam().measure) {
        case Measure::unbalance:
            system.B(0) = v;
            // The vector that is not measured gets 1.0 rather than v, so a test that read the
            // wrong one would not see the small values the cases use for convergence.
            system.X(0) = 1.0;
            break;
        case Measure::correction:
            system.X(0) = v;
            system.B(0) = 1.0;
            break;
        case Measure::energy:
            // The energy is half the product of X and B, hence the factor 2: v = 0.25 gives X =
            // 0.5, and 0.5 * 0.5 * 1.0 is 0.25 again.
            system.X(0) = 2.0 * v;
            system.B(0) = 1.0;
            break;
        }
    }

    // A linked, started test whose reference value is 1.0.
    std::unique_ptr<ConvergenceTest> started(double tol, int maxIter, int flag) {
        std::unique_ptr<ConvergenceTest> test(GetParam().make(tol, maxIter, flag));
        test->setEquiSolnAlgo(algorithm);
        // Must come before start(), where the atStart kinds take their reference. Dividing by 1.0
        // changes nothing, so the same tolerances serve the absolute and the relative kinds.
        setValue(1.0);
        test->start();
        // Uses up the first iteration to set the reference; the test handed back is then about to
        // do iteration 2.
        if (GetParam().reference == Reference::atFirstTest) {
            EXPECT_EQ(test->test(), -1);
        }
        return test;
    }

    SpySystem system;
    AnalysisModel model;
    LoadControl integrator;
    Linear algorithm;
};

// GoogleTest accepts only unique names of letters, digits and underscores here, which a new row's
// name has to respect.
std::string nameOf(const testing::TestParamInfo<Kind> &info) {
    return info.param.name;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(ConvergenceTest, EveryTest, testing::ValuesIn(kinds), nameOf);

TEST_P(EveryTest, AValueEqualToTheToleranceConverges) {
    // 0.5 and 0.25 are exact in binary, so the comparison at equality is not blurred by rounding.
    // The value 0.25 is seen at iteration 2, or at 3 where started() has already spent one, giving
    // ratios of 0.2 and 0.3.
    auto test = started(0.25, 10, 0);
    setValue(0.5);
    EXPECT_EQ(test->test(), -1);
    setValue(0.25);
    int expected = GetParam().reference == Reference::atFirstTest ? 3 : 2;
    EXPECT_EQ(test->test(), expected);
    EXPECT_EQ(test->getNumIterations(), expected);
    EXPECT_DOUBLE_EQ(test->getIterationRatio(), expected / 10.0);
}

TEST_P(EveryTest, TheLastAllowedIterationFailsOrUnderFlagFiveIsAccepted) {
    // Leaves exactly one iteration after started(), whichever kind is running.
    int limit = GetParam().reference == Reference::atFirstTest ? 2 : 1;
    ConsoleRecorder console;
    auto test = started(1.0e-3, limit, 0);
    setValue(0.5);
    EXPECT_EQ(test->test(), -2);
    EXPECT_EQ(console.text(), std::string(GetParam().failure) + "after: " + std::to_string(limit) +
                                  " iterations\n");

    // Under flag 5 the same exhausted limit yields the positive count instead of -2, so the caller
    // goes on as if the step had converged.
    auto lenient = started(1.0e-3, limit, 5);
    console.clear();
    setValue(0.5);
    EXPECT_EQ(lenient->test(), limit);
    // rfind() with position 0 can match only at the beginning, which makes this a starts-with
    // check.
    EXPECT_EQ(console.text().rfind(GetParam().goingOn, 0), 0u) << console.text();
}

TEST_P(EveryTest, AValueThatIsNotANumberNeverConverges) {
    for (double bad :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        ConsoleRecorder console;
        // Neither the 25 allowed iterations nor flag 5 helps: the bad value must fail at once. A
        // comparison with NaN is false, so "greater than the tolerance" alone would not catch it.
        auto test = started(1.0e-3, 25, 5);
        setValue(bad);
        EXPECT_EQ(test->test(), -2) << bad;
        EXPECT_EQ(console.text(), std::string(GetParam().failure) +
                                      "after: " + std::to_string(test->getNumIterations() - 1) +
                                      " iterations\n");
    }
}

TEST_P(EveryTest, TestingBeforeStartOrWithoutASystemFails) {
    std::unique_ptr<ConvergenceTest> test(GetParam().make(1.0, 5, 0));
    ConsoleRecorder console;
    // Without an algorithm test() fails silently, and it is start() that reports the missing
    // system. Once linked but not started, test() fails with a message of its own.
    EXPECT_EQ(test->test(), -2);
    EXPECT_EQ(console.text(), "");
    EXPECT_EQ(test->start(), -1);
    EXPECT_NE(console.text().find("no SOE returning true"), std::string::npos);

    console.clear();
    test->setEquiSolnAlgo(algorithm);
    EXPECT_EQ(test->test(), -2);
    EXPECT_NE(console.text().find("start() was never invoked."), std::string::npos);
}

TEST_P(EveryTest, ACopyKeepsTheToleranceAndTheSystemWithItsOwnLimit) {
    auto test = started(0.5, 10, 0);
    std::unique_ptr<ConvergenceTest> copy(test->getCopy(3));
    EXPECT_EQ(copy->getMaxIterations(), 3);
    // The copy is never given an algorithm, so this works only if the link came along. The value
    // is still 1.0 at this point, which becomes the reference of the atStart kind.
    copy->start();
    setValue(0.5);
    if (GetParam().reference == Reference::atFirstTest) {
        setValue(1.0);
        EXPECT_EQ(copy->test(), -1);
        setValue(0.5);
    }
    EXPECT_GT(copy->test(), 0);
}

TEST_P(EveryTest, CarriesTheClassTagTheBrokerKnowsItBy) {
    std::unique_ptr<ConvergenceTest> test(GetParam().make(1.0, 1, 0));
    EXPECT_EQ(test->getClassTag(), GetParam().classTag);
}

TEST_P(EveryTest, ReceivesToleranceAndATruncatedLimit) {
    MemoryChannel channel;
    Vector data(2);
    data(0) = 0.125;
    // Truncated to 7, not rounded to 8.
    data(1) = 7.9;
    // Stored under database tag 5 and commit tag 1; the receiver finds it only with the same pair,
    // hence setDbTag(5) below.
    channel.sendVector(5, 1, data);

    std::unique_ptr<ConvergenceTest> test(GetParam().make(1.0, 1, 0));
    test->setDbTag(5);
    FEM_ObjectBroker broker;
    ConsoleRecorder console;
    EXPECT_EQ(test->recvSelf(1, channel, broker), 0);
    EXPECT_EQ(test->getMaxIterations(), 7);

    // Nothing was sent under commit tag 2, so the receive fails and the limit falls back to 25
    // instead of keeping the 7.
    EXPECT_LT(test->recvSelf(2, channel, broker), 0);
    EXPECT_EQ(test->getMaxIterations(), 25);
}

TEST(CTestRelativeNormDispIncr, NeverConvergesOnItsFirstTestEvenWithAZeroCorrection) {
    SpySystem system(1);
    AnalysisModel model;
    LoadControl integrator(1.0, 1, 1.0, 1.0);
    Linear algorithm;
    algorithm.setLinks(model, integrator, system);
    // The casts give both list entries one common type, without which the braced list could not be
    // deduced.
    for (ConvergenceTest *test :
         {static_cast<ConvergenceTest *>(new CTestRelativeNormDispIncr(1.0, 1, 0)),
          static_cast<ConvergenceTest *>(new CTestRelativeEnergyIncr(1.0, 1, 0))}) {
        test->setEquiSolnAlgo(algorithm);
        test->start();
        // The limit is 1, yet taking the reference is not counted as a failure, and the next call
        // may still converge as iteration 2.
        EXPECT_EQ(test->test(), -1);
        EXPECT_EQ(test->test(), 2); // 0 / 0: the plain value is compared
        delete test;
    }
}

TEST(CTestRelativeNormUnbalance, AZeroResidualAtStartComparesThePlainNorm) {
    SpySystem system(1);
    AnalysisModel model;
    LoadControl integrator(1.0, 1, 1.0, 1.0);
    Linear algorithm;
    algorithm.setLinks(model, integrator, system);
    CTestRelativeNormUnbalance test(0.1, 5, 0);
    test.setEquiSolnAlgo(algorithm);
    test.start();
    // With a zero reference the values are compared undivided: 0.2 exceeds the tolerance 0.1, 0.05
    // does not.
    system.B(0) = 0.2;
    EXPECT_EQ(test.test(), -1);
    system.B(0) = 0.05;
    EXPECT_EQ(test.test(), 2);
    // Entry 0 is the norm found by start(); the iterations follow from entry 1.
    EXPECT_EQ(test.getNormHistory()(0), 0.0);
    EXPECT_EQ(test.getNormHistory()(1), 0.2);
    EXPECT_EQ(test.getNormHistory()(2), 0.05);
}

TEST(CTestNormUnbalance, PrintsItsProgressUnderFlagOneAndTwo) {
    SpySystem system(1);
    AnalysisModel model;
    LoadControl integrator(1.0, 1, 1.0, 1.0);
    Linear algorithm;
    algorithm.setLinks(model, integrator, system);
    ConsoleRecorder console;
    CTestNormUnbalance verbose(0.5, 5, 1);
    verbose.setEquiSolnAlgo(algorithm);
    verbose.start();
    system.B(0) = 0.25;
    system.X(0) = 2.0;
    EXPECT_EQ(verbose.test(), 1);
    EXPECT_EQ(console.text(), "\t CTestNormUnbalance::test() - iteration: 1 current Norm: 0.25 "
                              "(max: 0.5 residual disp incr: 2)\n\n");

    console.clear();
    CTestNormUnbalance quiet(0.5, 5, 2);
    quiet.setEquiSolnAlgo(algorithm);
    quiet.start();
    system.B(0) = 1.0;
    // Flag 2 stays silent until the test converges, then prints one line. X still holds 2.0 from
    // the first half, which is why the increment reads 2 again.
    EXPECT_EQ(quiet.test(), -1);
    EXPECT_EQ(console.text(), "");
    system.B(0) = 0.25;
    EXPECT_EQ(quiet.test(), 2);
    EXPECT_EQ(console.text(), "\t CTestNormUnbalance::test() - iteration: 2 current Norm: 0.25 "
                              "(max: 0.5 residual disp incr: 2)\n");
}

// A limit near 2^31 is a bound on the iterations, not a size: the history
// is kept for the first values only, and the test runs as any other.
TEST(ToleranceTest, AHugeIterationLimitKeepsABoundedHistory) {
    SpySystem system(1);
    AnalysisModel model;
    LoadControl integrator(1.0, 1, 1.0, 1.0);
    Linear algorithm;
    algorithm.setLinks(model, integrator, system);
    CTestNormUnbalance test(0.1, INT_MAX, 0);
    EXPECT_LE(test.getNormHistory().Size(), 1000);
    test.setEquiSolnAlgo(algorithm);
    test.start();
    // Runs well past the 1000 values the history may hold, so an unguarded write would land
    // outside it.
    for (int i = 0; i < 1500; i++) {
        system.B(0) = 1.0;
        ASSERT_EQ(test.test(), -1);
    }
    system.B(0) = 0.05;
    EXPECT_EQ(test.test(), 1501);
    // Index 999 exists only if the history has its full 1000 entries, and it still holds 1.0: the
    // later 0.05 has not overwritten it.
    EXPECT_EQ(test.getNormHistory()(999), 1.0);
    EXPECT_EQ(test.getMaxIterations(), INT_MAX);
}
