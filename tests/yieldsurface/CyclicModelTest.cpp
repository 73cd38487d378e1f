// The cyclic degradation models driven through one loading history:
// elastic loading, first yield, loading on, a first unloading that opens a
// task towards the opposite first-yield point, and the crossing of zero
// force. Forces and deformations are measured in units of the last point
// before the first yield (20, 0.02), so that k_init is 1.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/RecordingStream.h"
#include "yieldsurface/BilinearCyclic.h"
#include "yieldsurface/LinearCyclic.h"
#include "yieldsurface/QuadraticCyclic.h"

namespace {

struct Point {
    double f, d;
    bool yielding;
    double resFactor;
};

// Elastic, yield at (1, 1), on to (1.25, 2), unload to (0.75, 1.5) and
// (0.25, 0.5), then cross zero force to (-0.5, 0.25).
const Point history[] = {{10.0, 0.01, false, 0.5}, {20.0, 0.02, true, 0.8},
                         {25.0, 0.04, true, 0.7},  {15.0, 0.03, false, 0.6},
                         {5.0, 0.01, false, 0.5},  {-10.0, 0.005, false, 0.4}};

// The factor after each commit.
std::vector<double> drive(CyclicModel &model, int points = 6) {
    std::vector<double> factors;
    for (int i = 0; i < points; i++) {
        const Point &p = history[i];
        model.update(p.f, p.d, p.yielding);
        model.commitState(p.resFactor);
        factors.push_back(model.getFactor());
    }
    return factors;
}

TEST(CyclicModel, UndamagedUntilTheFirstYield) {
    LinearCyclic model(1);
    for (double d : {0.01, 0.0, -0.02, 0.03}) {
        model.update(d == 0.0 ? 0.0 : 1000.0 * d, d, false);
        model.commitState(0.3);
        EXPECT_EQ(model.getFactor(), 1.0) << d;
    }
}

TEST(LinearCyclic, TasksTakeThePreviousCommitsFactor) {
    ConsoleRecorder console;
    LinearCyclic model(1);
    std::vector<double> f = drive(model, 5);
    EXPECT_EQ(f[0], 1.0);
    EXPECT_EQ(f[1], 1.0);
    EXPECT_EQ(f[2], 1.0);
    // The first unloading opens the full-cycle task.
    EXPECT_NE(console.text().find("Creating new full-cycle task\n"), std::string::npos);
    EXPECT_DOUBLE_EQ(f[3], 0.7);
    EXPECT_DOUBLE_EQ(f[4], 0.6);

    // In the trial step of a first unloading the member's own factor counts.
    LinearCyclic trial(2);
    drive(trial, 3);
    trial.update(15.0, 0.03, false);
    EXPECT_DOUBLE_EQ(trial.getFactor(), 0.7);
}

TEST(BilinearCyclic, BlendsTheSecantOnceTheTaskCrossesZeroForce) {
    // At (-0.5, 0.25) towards the target (-1, -1): secant 0.5 / 1.25.
    double secant = 0.5 / 1.25;
    struct Case {
        double weight, factor;
    } cases[] = {{0.0, 0.5}, {1.0, secant}, {0.5, 0.5 * 0.5 + 0.5 * secant}};
    for (const Case &c : cases) {
        BilinearCyclic model(1, c.weight);
        std::vector<double> f = drive(model);
        // Before the crossing the task returns the member's factor.
        EXPECT_DOUBLE_EQ(f[3], 0.7) << c.weight;
        EXPECT_DOUBLE_EQ(f[4], 0.6) << c.weight;
        EXPECT_NEAR(f[5], c.factor, 1e-12) << c.weight;
    }
}

TEST(QuadraticCyclic, NoParabolaThroughCoincidentPoints) {
    // forceRatio 1 puts the second fitting point on the first.
    ConsoleRecorder console;
    QuadraticCyclic model(1, 1.0, 1.0);
    std::vector<double> f = drive(model, 4);
    EXPECT_NE(console.text().find("createFullCycleTask failed"), std::string::npos);
    EXPECT_DOUBLE_EQ(f[3], 0.7);
}

TEST(CyclicModel, CopiesAndResetsStartFresh) {
    BilinearCyclic model(1, 1.0);
    drive(model);
    std::unique_ptr<CyclicModel> copy(model.getCopy());
    EXPECT_EQ(copy->getFactor(), 1.0);
    ConsoleRecorder console;
    copy->Print(*consoleStream);
    EXPECT_NE(console.text().find("|  k_init  : 0\n"), std::string::npos);
    EXPECT_NE(console.text().find("+BilinearCyclic\n"), std::string::npos);

    model.revertToStart();
    EXPECT_EQ(model.getFactor(), 1.0);
    std::vector<double> again = drive(model);
    BilinearCyclic fresh(2, 1.0);
    std::vector<double> expected = drive(fresh);
    for (size_t i = 0; i < again.size(); i++)
        EXPECT_DOUBLE_EQ(again[i], expected[i]) << i;
}

} // namespace
