#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "analysis/AnalysisModel.h"
#include "core/RecordingStream.h"
#include "eigen/BandArpackSOE.h"
#include "eigen/BandArpackSolver.h"
#include "eigen/SymArpackSOE.h"
#include "eigen/SymArpackSolver.h"
#include "equations/SystemBuilders.h"
#include "graph/Graph.h"

// The modes of a mass on a few equations, found by condensing the stiffness
// onto them, on either ARPACK system: each gives them from its own factor.

namespace {

// One of the two ARPACK systems with its solver.
struct Route {
    std::string name;
    std::unique_ptr<EigenSystemSolver> solver;
    std::unique_ptr<EigenSOE> system;
    int linearSolves() const {
        if (auto *band = dynamic_cast<BandArpackSolver *>(solver.get()))
            return band->getNumLinearSolves();
        return static_cast<SymArpackSolver *>(solver.get())->getNumLinearSolves();
    }
};

Route makeRoute(bool sparse, int numModes, AnalysisModel &model, double shift) {
    Route route;
    if (sparse) {
        auto *solver = new SymArpackSolver(numModes);
        route.solver.reset(solver);
        route.system.reset(new SymArpackSOE(*solver, model, shift));
        route.name = "SymArpackSOE";
    } else {
        auto *solver = new BandArpackSolver(numModes);
        route.solver.reset(solver);
        route.system.reset(new BandArpackSOE(*solver, model, shift));
        route.name = "BandArpackSOE";
    }
    return route;
}

// A chain of unit springs along equations 0 .. n-1, fixed before 0 when
// fixedEnd, and free after n-1; the masses (local matrices on the pairs or
// single equations given) are assembled with addM.
struct Mass {
    ID equations;
    Matrix matrix;
};
void assembleChain(EigenSOE &system, int n, bool fixedEnd, const std::vector<Mass> &masses) {
    std::vector<ID> springs;
    if (fixedEnd)
        springs.push_back(makeID({-1, 0}));
    for (int e = 1; e < n; e++)
        springs.push_back(makeID({e - 1, e}));
    // A mass couples its equations as its element's stiffness does.
    std::vector<ID> coupled = springs;
    for (const Mass &mass : masses)
        coupled.push_back(mass.equations);
    Graph graph;
    buildEquationGraph(graph, n, coupled);
    ASSERT_EQ(system.setSize(graph), 0);
    system.zeroA();
    system.zeroM();
    for (const ID &spring : springs)
        ASSERT_EQ(system.addA(makeMatrix(2, 2, {1, -1, -1, 1}), spring, 1.0), 0);
    for (const Mass &mass : masses)
        ASSERT_EQ(system.addM(mass.matrix, mass.equations, 1.0), 0);
}

class CondensedModesTest : public ::testing::TestWithParam<bool> {};

// Three springs from a wall, K = [[2, -1, 0], [-1, 2, -1], [0, -1, 1]], with
// unit masses on equations 0 and 2 and none on the middle one. Condensed by
// hand, K_c = [[1.5, -0.5], [-0.5, 0.5]], and with M = I: lambda^2 - 2
// lambda + 0.5 = 0, lambda = 1 -+ sqrt(0.5). The middle follows statically,
// (phi_0 + phi_2) / 2, and phi_0^2 + phi_2^2 = 1. The condensation takes one
// solve for each equation with mass and one for each mode.
TEST_P(CondensedModesTest, TheChainWithAMasslessMiddle) {
    AnalysisModel model;
    Route route = makeRoute(GetParam(), 2, model, 0.0);
    const Matrix unit = makeMatrix(1, 1, {1.0});
    assembleChain(*route.system, 3, true, {{makeID({0}), unit}, {makeID({2}), unit}});
    ASSERT_EQ(route.system->solve(2), 0) << route.name;
    EXPECT_EQ(route.linearSolves(), 2 + 2) << route.name;
    const double root = std::sqrt(0.5);
    const double expected[] = {1.0 - root, 1.0 + root};
    for (int mode = 1; mode <= 2; mode++) {
        EXPECT_NEAR(route.system->getEigenvalue(mode), expected[mode - 1], 1e-14) << route.name;
        const Vector &phi = route.system->getEigenvector(mode);
        EXPECT_NEAR(phi(0) * phi(0) + phi(2) * phi(2), 1.0, 1e-14) << route.name;
        EXPECT_NEAR(phi(1), 0.5 * (phi(0) + phi(2)), 1e-14) << route.name;
        // (K_c - lambda) phi_m = 0, first row.
        EXPECT_NEAR((1.5 - expected[mode - 1]) * phi(0) - 0.5 * phi(2), 0.0, 1e-14) << route.name;
    }
}

// The same chain with one consistent mass [[1, 1], [1, 1]] joining
// equations 0 and 2, of rank 1 = v v^T with v = (1, 1): F = K_c^-1 =
// [[1, 1], [1, 3]], nu = v^T F v = 6, one finite mode lambda = 1 / 6 whose
// shape is F v / 6 = (1/3, 2/3) on the masses, 1/2 between them. A second
// mode is refused with the count.
TEST_P(CondensedModesTest, AConsistentMassOfRankOne) {
    const Mass coupled{makeID({0, 2}), makeMatrix(2, 2, {1, 1, 1, 1})};
    {
        AnalysisModel model;
        Route route = makeRoute(GetParam(), 1, model, 0.0);
        assembleChain(*route.system, 3, true, {coupled});
        ASSERT_EQ(route.system->solve(1), 0) << route.name;
        EXPECT_NEAR(route.system->getEigenvalue(1), 1.0 / 6.0, 1e-14) << route.name;
        const Vector &phi = route.system->getEigenvector(1);
        const double sign = phi(0) > 0.0 ? 1.0 : -1.0;
        EXPECT_NEAR(sign * phi(0), 1.0 / 3.0, 1e-14) << route.name;
        EXPECT_NEAR(sign * phi(1), 0.5, 1e-14) << route.name;
        EXPECT_NEAR(sign * phi(2), 2.0 / 3.0, 1e-14) << route.name;
    }
    AnalysisModel model;
    Route route = makeRoute(GetParam(), 2, model, 0.0);
    assembleChain(*route.system, 3, true, {coupled});
    ConsoleRecorder console;
    EXPECT_EQ(route.system->solve(2), -3) << route.name;
    EXPECT_NE(console.text().find("::solve() - 2 modes asked of a model with 1 finite modes\n"),
              std::string::npos)
        << console.text();
}

// A free chain of four unit springs with unit masses at its two ends only:
// K is singular (the rigid mode), and the condensation needs its factor.
// Shifted by -1, K + M is definite; the modes are the rigid one, 0, and the
// two masses on the four springs in series (stiffness 1/4), lambda =
// 2 (1/4) / 1 = 0.5, the middle nodes on the straight line between them.
TEST_P(CondensedModesTest, AFreeBodyWithAShift) {
    AnalysisModel model;
    Route route = makeRoute(GetParam(), 2, model, -1.0);
    const Matrix unit = makeMatrix(1, 1, {1.0});
    assembleChain(*route.system, 5, false, {{makeID({0}), unit}, {makeID({4}), unit}});
    ASSERT_EQ(route.system->solve(2), 0) << route.name;
    EXPECT_NEAR(route.system->getEigenvalue(1), 0.0, 1e-14) << route.name;
    EXPECT_NEAR(route.system->getEigenvalue(2), 0.5, 1e-14) << route.name;
    const Vector rigid = route.system->getEigenvector(1);
    const Vector flexible = route.system->getEigenvector(2);
    for (int i = 0; i < 5; i++) {
        EXPECT_NEAR(std::fabs(rigid(i)), std::sqrt(0.5), 1e-13) << route.name << " " << i;
        EXPECT_NEAR(flexible(i), flexible(0) + (flexible(4) - flexible(0)) * i / 4.0, 1e-13)
            << route.name << " " << i;
    }
    EXPECT_NEAR(flexible(0), -flexible(4), 1e-13) << route.name;
}

INSTANTIATE_TEST_SUITE_P(EitherArpackSystem, CondensedModesTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return info.param ? std::string("SymArpack")
                                               : std::string("BandArpack");
                         });

// The band system serves an indefinite A too (the sparse one needs a
// definite factor): shifted by 1.5, the three-spring chain's A = K - 1.5 M
// factorises by LU, and the mode nearest the shift, 1 + sqrt(0.5), is the
// one found, as the shift-invert iteration would find it.
TEST(CondensedModes, TheModeNearestAShiftOfAnIndefinitePencil) {
    AnalysisModel model;
    Route route = makeRoute(false, 1, model, 1.5);
    const Matrix unit = makeMatrix(1, 1, {1.0});
    assembleChain(*route.system, 3, true, {{makeID({0}), unit}, {makeID({2}), unit}});
    ASSERT_EQ(route.system->solve(1), 0);
    EXPECT_FALSE(static_cast<BandArpackSolver &>(*route.solver).factorisedByCholesky());
    EXPECT_NEAR(route.system->getEigenvalue(1), 1.0 + std::sqrt(0.5), 1e-14);
}

} // namespace
