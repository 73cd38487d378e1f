/*
 * Solves small dense systems with known answers through the LAPACK solver and checks what is
 * particular to full storage. The usual order is setSize from a graph, then assembly, then solve;
 * after zeroB alone a further solve works on the matrix already there. The failure tests record
 * the console and compare the whole text as well as the return value.
 */
#include <gtest/gtest.h>

#include "core/RecordingStream.h"
#include "equations/FullGenLinLapackSolver.h"
#include "equations/FullGenLinSOE.h"
#include "equations/SystemBuilders.h"

namespace {

// [[0, 2, 1], [1, 0, 0], [3, 1, 2]] (1, -1, 2) = (0, 1, 6): the first pivot is
// zero, so the factorisation must exchange rows. The graph gives only the
// size: the full matrix is stored whatever it couples.
TEST(FullGenLinSOE, SolvesAnUnsymmetricSystemThatNeedsPivoting) {
    // The system deletes the solver it is given, so the solver must come from new and gets no
    // delete here.
    FullGenLinSOE system(*new FullGenLinLapackSolver());
    Graph graph(3);
    buildEquationGraph(graph, 3, {});
    ASSERT_EQ(system.setSize(graph), 0);
    system.addA(makeMatrix(3, 3, {0.0, 2.0, 1.0, 1.0, 0.0, 0.0, 3.0, 1.0, 2.0}), makeID({0, 1, 2}));
    system.addB(makeVector({0.0, 1.0, 6.0}), makeID({0, 1, 2}));
    ASSERT_EQ(system.solve(), 0);
    EXPECT_NEAR(system.getX()(0), 1.0, 1e-15);
    EXPECT_NEAR(system.getX()(1), -1.0, 1e-15);
    EXPECT_NEAR(system.getX()(2), 2.0, 1e-15);

    // The same factors serve a second right-hand side: A (0, 1, 1) = (3, 0, 3).
    system.zeroB();
    system.addB(makeVector({3.0, 0.0, 3.0}), makeID({0, 1, 2}));
    ASSERT_EQ(system.solve(), 0);
    EXPECT_NEAR(system.getX()(0), 0.0, 1e-15);
    EXPECT_NEAR(system.getX()(1), 1.0, 1e-15);
    EXPECT_NEAR(system.getX()(2), 1.0, 1e-15);
}

TEST(FullGenLinSOE, AddBWithMinusOneSubtracts) {
    FullGenLinSOE system(*new FullGenLinLapackSolver());
    Graph graph(2);
    buildEquationGraph(graph, 2, {});
    ASSERT_EQ(system.setSize(graph), 0);
    system.addB(makeVector({3.0, 4.0}), makeID({0, 1}));
    // 3 - 1 = 2 and 4 - 6 = -2 are exact in floating point, so no tolerance is needed.
    system.addB(makeVector({1.0, 6.0}), makeID({0, 1}), -1.0);
    EXPECT_EQ(system.getB()(0), 2.0);
    EXPECT_EQ(system.getB()(1), -2.0);
}

TEST(FullGenLinSOE, ViewsKeepTheCapacityAfterAShrink) {
    FullGenLinSOE system(*new FullGenLinLapackSolver());
    SpringChain large(10), small(4);
    ASSERT_EQ(system.setSize(large.graph), 0);
    large.assemble(system);
    ASSERT_EQ(system.solve(), 0);

    ASSERT_EQ(system.setSize(small.graph), 0);
    small.assemble(system);
    ASSERT_EQ(system.solve(), 0);
    const Vector &x = system.getX();
    // The vector keeps the 10 places of the larger system. Only the first 4 belong to the present
    // equations, and the rest must read zero, not the old solution.
    ASSERT_EQ(x.Size(), 10);
    for (int i = 0; i < 4; i++)
        EXPECT_NEAR(x(i), small.exact(i), 1e-14);
    for (int i = 4; i < 10; i++)
        EXPECT_EQ(x(i), 0.0);
    EXPECT_EQ(system.getNumEqn(), 4);
}

TEST(FullGenLinSOE, ZeroMatrixFails) {
    FullGenLinSOE system(*new FullGenLinLapackSolver());
    Graph graph(2);
    buildEquationGraph(graph, 2, {});
    ASSERT_EQ(system.setSize(graph), 0);
    ConsoleRecorder console;
    // Nothing was assembled, so the matrix is all zero and has no pivot. The caller gets -1; the 1
    // in the message is LAPACK's number of the pivot that failed.
    EXPECT_EQ(system.solve(), -1);
    EXPECT_EQ(console.text(),
              "WARNING FullGenLinLapackSolver::solve() - lapack solver failed - 1 returned\n");
}

TEST(FullGenLinSOE, SolverWithoutSystem) {
    FullGenLinLapackSolver alone;
    ConsoleRecorder console;
    EXPECT_EQ(alone.solve(), -1);
    EXPECT_EQ(console.text(), "WARNING FullGenLinLapackSolver::solve(void)-  No LinearSOE object "
                              "has been set\n");
}

} // namespace
