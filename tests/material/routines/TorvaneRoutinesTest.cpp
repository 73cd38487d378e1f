#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "material/routines/TorvaneRoutines.h"

namespace {

// One call of a routine on histories of the given size.
struct Call {
    explicit Call(int historySize)
        : committed(static_cast<std::size_t>(historySize), 0.0),
          trial(static_cast<std::size_t>(historySize), 0.0) {}
    void run(torvane::Routine routine, const std::vector<double> &data, double epsP, double sigP,
             double dEps, int request) {
        routine(data.data(), committed.data(), trial.data(), epsP, sigP, dEps, stress, tangent,
                request);
    }
    std::vector<double> committed;
    std::vector<double> trial;
    double stress = 0.0;
    double tangent = 0.0;
};

// The size query answers the model's data and history counts; the
// hardening law has none and computes instead.
TEST(TorvaneRoutines, SizeQueryGivesTheCounts) {
    struct Case {
        const char *name;
        torvane::Routine routine;
        int numData;
        int numHistory;
    };
    const Case cases[] = {
        {"Steel2", torvaneSteel2, 10, 8},   {"Steel1", torvaneSteel1, 7, 7},
        {"Concr1", torvaneConcr1, 4, 3},    {"Concr2", torvaneConcr2, 7, 2},
        {"Concr3", torvaneConcr3, 10, 2},   {"Bond1", torvaneBond1, 12, 6},
        {"Bond2", torvaneBond2, 15, 27},    {"Hyster1", torvaneHyster1, 12, 6},
        {"Hyster2", torvaneHyster2, 16, 6},
    };
    for (const Case &c : cases) {
        Call call(30);
        std::vector<double> data(20, 1.0);
        call.run(c.routine, data, 0.0, 0.0, 0.0, torvane::sizeQuery);
        EXPECT_EQ(call.committed[0], c.numData) << c.name;
        EXPECT_EQ(call.trial[0], c.numHistory) << c.name;
    }
    Call hardening(3);
    hardening.run(torvaneHardening, {200.0, 2.0, 0.0, 0.0}, 0.0, 0.0, 0.005, torvane::sizeQuery);
    EXPECT_DOUBLE_EQ(hardening.stress, 1.0);
}

TEST(TorvaneRoutines, Steel2RequestCodes) {
    const std::vector<double> steel = {60, 30000, 0.02, 15, 0.925, 0.15, 0, 1, 0, 1};
    // Not yet loaded: no stress, the elastic tangent, still virgin.
    Call virgin(8);
    virgin.run(torvaneSteel2, steel, 0.0, 0.0, 0.0, torvane::tangentRequest);
    EXPECT_EQ(virgin.stress, 0.0);
    EXPECT_EQ(virgin.tangent, 30000.0);
    EXPECT_EQ(virgin.trial[7], 0.0);

    Call first(8);
    first.run(torvaneSteel2, steel, 0.0, 0.0, 0.001, torvane::tangentRequest);
    EXPECT_EQ(first.trial[7], 1.0);
    EXPECT_DOUBLE_EQ(first.trial[2], 0.002);
    EXPECT_DOUBLE_EQ(first.trial[3], 60.0);
    EXPECT_EQ(first.trial[4], 0.0);
    EXPECT_EQ(first.trial[5], 0.0);

    Call secant(8);
    secant.run(torvaneSteel2, steel, 0.0, 0.0, 0.001, torvane::incrementalSecantRequest);
    EXPECT_DOUBLE_EQ(secant.tangent, secant.stress / 0.001);
    // The total secant at the reversal strain itself is the curve's
    // tangent.
    Call atReversal(8);
    atReversal.run(torvaneSteel2, steel, 0.0, 0.0, 0.0, torvane::totalSecantRequest);
    EXPECT_EQ(atReversal.tangent, 30000.0);
}

TEST(TorvaneRoutines, Steel1BranchesByStrainMagnitude) {
    // Slopes 100, 200, 50 with limits 0 and 0.01.
    const std::vector<double> data = {100, 200, 50, 0.0, 0.01, 0, 0};
    Call call(7);
    call.committed[2] = 2.7;
    call.run(torvaneSteel1, data, 0.0, 0.0, 0.0, torvane::tangentRequest);
    EXPECT_EQ(call.stress, 0.0);
    EXPECT_EQ(call.tangent, 200.0);
    EXPECT_EQ(call.trial[2], 2.0);
    call.run(torvaneSteel1, data, 0.0, 0.0, -0.02, torvane::totalSecantRequest);
    EXPECT_DOUBLE_EQ(call.stress, -(200.0 * 0.01 + 50.0 * 0.01));
    EXPECT_EQ(call.tangent, 50.0);
}

TEST(TorvaneRoutines, HardeningTotalSecantAtZeroStrainIsTheTangent) {
    Call call(3);
    call.run(torvaneHardening, {200.0, 2.0, 0.0, 0.0}, 0.0, 0.0, 0.0, torvane::totalSecantRequest);
    EXPECT_EQ(call.tangent, 200.0);
    call.run(torvaneHardening, {200.0, 2.0, 0.0, 0.0}, 0.0, 0.0, 0.02, torvane::totalSecantRequest);
    EXPECT_DOUBLE_EQ(call.tangent, 2.0 / 0.02);
}

// Drives the energy-damage bond law round growing cycles with heavy
// damage weights: its strengths must stay on their own side of zero, and an
// increment below machine precision must leave every damage value alone.
TEST(TorvaneRoutines, Bond2DamageKeepsStrengthsOnTheirSides) {
    const double E = (3.0 - 1.0) * (10.0 + 2.0) * 0.5 + 10.0 * 0.5 + 10.0 * 0.5 / 1.5;
    const std::vector<double> data = {0.5, 10, 1, 3, 2, -0.5, -10, -1, -3, -2, 50, 0.5, 5, 5, E};
    Call call(27);
    double eps = 0.0;
    double sig = 0.0;
    double amplitude = 0.2;
    for (int cycle = 0; cycle < 8; cycle++, amplitude *= 1.5) {
        for (double target : {amplitude, -amplitude}) {
            for (int k = 0; k < 20; k++) {
                double dEps = (target - eps) / (20 - k);
                call.run(torvaneBond2, data, eps, sig, dEps, torvane::tangentRequest);
                ASSERT_TRUE(std::isfinite(call.stress));
                EXPECT_GE(call.trial[6], 1e-8);
                EXPECT_LE(call.trial[9], -1e-8);
                call.committed = call.trial;
                eps += dEps;
                sig = call.stress;
            }
        }
    }
    // The damage has grown.
    EXPECT_GT(call.committed[19], 0.0);
    EXPECT_GT(call.committed[20], 0.0);

    Call tiny = call;
    tiny.run(torvaneBond2, data, eps, sig, 1e-17, torvane::tangentRequest);
    for (int slot = 13; slot < 27; slot++)
        EXPECT_EQ(tiny.trial[static_cast<std::size_t>(slot)],
                  call.committed[static_cast<std::size_t>(slot)])
            << slot;
}

// A first slip too short to measure as an excursion (above machine
// precision, below the excursion threshold) must not damage anything: the
// reversal that follows meets the virgin negative envelope,
// q1n xi (2 - xi) with slope 2 |q1n / u1n| (1 - xi), here at xi = 1/2.
TEST(TorvaneRoutines, Bond2TinyFirstSlipLeavesTheStrengthsWhole) {
    const std::vector<double> data = {0.1,  10, 0.3, 1.0, 4, -0.1, -10, -0.3,
                                      -1.0, -4, 5,   0.5, 1, 1,    1.0};
    Call call(27);
    call.run(torvaneBond2, data, 0.0, 0.0, 1e-13, torvane::tangentRequest);
    for (double value : call.trial)
        ASSERT_TRUE(std::isfinite(value));
    EXPECT_EQ(call.trial[9], -10.0); // q1n*
    EXPECT_EQ(call.trial[10], -4.0); // q3n*
    EXPECT_EQ(call.trial[20], 0.0);  // Dn
    call.committed = call.trial;
    call.run(torvaneBond2, data, 1e-13, call.stress, -0.05 - 1e-13, torvane::tangentRequest);
    EXPECT_NEAR(call.stress, -7.5, 1e-9);
    EXPECT_NEAR(call.tangent, 100.0, 1e-6);
}

// With full stress pinching (py = 1) the pinching point is the extreme
// itself. Reloading to exactly the last extreme (the bilinear law only
// leaves for the envelope beyond it) must land on the extreme's envelope
// stress, s1p + E2p (0.02 - e1p) = 12.5, on either side and whatever px.
TEST(TorvaneRoutines, HystereticReloadToTheExtremeWithFullPinching) {
    for (double px : {1.0, 0.5}) {
        const std::vector<double> data = {10,  0.01,  15, 0.03, -10, -0.01,
                                          -15, -0.03, px, 1.0,  0,   0};
        Call call(6);
        double eps = 0.0;
        double sig = 0.0;
        for (double target : {0.02, -0.02, 0.0, 0.02, -0.02}) {
            call.run(torvaneHyster1, data, eps, sig, target - eps, torvane::tangentRequest);
            ASSERT_TRUE(std::isfinite(call.stress)) << "px " << px << " at " << target;
            ASSERT_TRUE(std::isfinite(call.tangent)) << "px " << px << " at " << target;
            call.committed = call.trial;
            eps = target;
            sig = call.stress;
            if (target != 0.0) {
                EXPECT_NEAR(sig, target > 0 ? 12.5 : -12.5, 1e-12)
                    << "px " << px << " at " << target;
            }
        }
    }
}

// A softening envelope (s2p < s1p) that has reached zero stress: after a
// jump there from the negative side, a step of no strain (a converged
// Newton iteration) reloads from zero onto that extreme. The reload has
// nowhere to go and the stress stays 0.
TEST(TorvaneRoutines, HystereticStepOfNoStrainAtASoftenedExtreme) {
    const std::vector<double> data = {10, 0.01, 8, 0.03, -10, -0.01, -8, -0.03, 0, 0, 0, 0};
    Call call(6);
    double eps = 0.0;
    double sig = 0.0;
    for (double target : {-0.02, 0.5, 0.5}) {
        call.run(torvaneHyster1, data, eps, sig, target - eps, torvane::tangentRequest);
        ASSERT_TRUE(std::isfinite(call.stress)) << target;
        ASSERT_TRUE(std::isfinite(call.tangent)) << target;
        call.committed = call.trial;
        eps = target;
        sig = call.stress;
    }
    EXPECT_EQ(sig, 0.0);
}

// d1 = d2 = 0: the targeted extremes do not move at reversals.
TEST(TorvaneRoutines, HystereticWithoutDamageKeepsItsExtremes) {
    const std::vector<double> data = {10, 0.01, 15, 0.03, -10, -0.01, -15, -0.03, 0.5, 0.5, 0, 0};
    Call call(6);
    call.run(torvaneHyster1, data, 0.0, 0.0, 0.02, torvane::tangentRequest);
    call.committed = call.trial;
    double sig = call.stress;
    EXPECT_DOUBLE_EQ(sig, 12.5);
    call.run(torvaneHyster1, data, 0.02, sig, -0.01, torvane::tangentRequest);
    EXPECT_EQ(call.trial[0], 0.02);
    EXPECT_EQ(call.trial[5], 2.0);
    EXPECT_DOUBLE_EQ(call.trial[2], 0.02 - 12.5 / 1000.0);
}

} // namespace
