/*
 * Checks the general and the symmetric positive definite band systems on matrices of two to four
 * equations whose solutions or failures can be worked out by hand. Each solved case builds a graph
 * of the coupled equations, passes it to setSize, adds matrix and right-hand side, then calls
 * solve and reads getX. The sizing has to come first, because the band is taken from the graph.
 * The failure cases compare the return code, and mostly the exact console text too.
 */
#include <gtest/gtest.h>

#include "core/RecordingStream.h"
#include "equations/BandGenLinLapackSolver.h"
#include "equations/BandGenLinSOE.h"
#include "equations/BandSPDLinLapackSolver.h"
#include "equations/BandSPDLinSOE.h"
#include "equations/SystemBuilders.h"

namespace {

// [[4, 1, 0], [2, 5, 1], [0, 3, 6]] (1, 2, 3) = (6, 15, 24), assembled from
// two unsymmetric 2 x 2 blocks and a diagonal term.
void assembleUnsymmetric(LinearSOE &system) {
    system.addA(makeMatrix(2, 2, {4.0, 1.0, 2.0, 2.0}), makeID({0, 1}));
    // Both blocks reach equation 1, so its diagonal must accumulate: 2 + 3 = 5.
    system.addA(makeMatrix(2, 2, {3.0, 1.0, 3.0, 6.0}), makeID({1, 2}));
    system.addB(makeVector({6.0, 15.0, 24.0}), makeID({0, 1, 2}));
}

TEST(BandGenLinSOE, SolvesAnUnsymmetricSystem) {
    BandGenLinSOE system(*new BandGenLinLapackSolver());
    Graph graph(3);
    buildEquationGraph(graph, 3, {makeID({0, 1}), makeID({1, 2})});
    ASSERT_EQ(system.setSize(graph), 0);
    assembleUnsymmetric(system);
    ASSERT_EQ(system.solve(), 0);
    EXPECT_NEAR(system.getX()(0), 1.0, 1e-14);
    EXPECT_NEAR(system.getX()(1), 2.0, 1e-14);
    EXPECT_NEAR(system.getX()(2), 3.0, 1e-14);
}

// [[0, 1], [1, 1]] x = (1, 2) needs a row exchange: x = (1, 1).
TEST(BandGenLinSOE, PivotsAcrossTheBand) {
    BandGenLinSOE system(*new BandGenLinLapackSolver());
    Graph graph(2);
    buildEquationGraph(graph, 2, {makeID({0, 1})});
    ASSERT_EQ(system.setSize(graph), 0);
    // The first pivot is 0, so elimination without an exchange would divide by zero.
    system.addA(makeMatrix(2, 2, {0.0, 1.0, 1.0, 1.0}), makeID({0, 1}));
    system.addB(makeVector({1.0, 2.0}), makeID({0, 1}));
    ASSERT_EQ(system.solve(), 0);
    EXPECT_NEAR(system.getX()(0), 1.0, 1e-15);
    EXPECT_NEAR(system.getX()(1), 1.0, 1e-15);
}

// Equations 0 and 3 coupled: a band of three super- and sub-diagonals.
TEST(BandGenLinSOE, BandFollowsTheNumbering) {
    BandGenLinSOE system(*new BandGenLinLapackSolver());
    Graph graph(4);
    buildEquationGraph(graph, 4, {makeID({0, 3})});
    ASSERT_EQ(system.setSize(graph), 0);
    // The ID lists equation 3 first, so the block's entries land as K(3,3) = 2, K(3,0) = 1, K(0,3)
    // = 3 and K(0,0) = 4.
    system.addA(makeMatrix(2, 2, {2.0, 1.0, 3.0, 4.0}), makeID({3, 0}));
    // Equations 1 and 2 get unit diagonals; without them their rows would be zero and the matrix
    // singular.
    system.addA(makeMatrix(2, 2, {1.0, 0.0, 0.0, 1.0}), makeID({1, 2}));
    // Row 0: 4 x0 + 3 x3 = 7; row 3: x0 + 2 x3 = 3.
    system.addB(makeVector({7.0, 1.0, 1.0, 3.0}), makeID({0, 1, 2, 3}));
    ASSERT_EQ(system.solve(), 0);
    EXPECT_NEAR(system.getX()(0), 1.0, 1e-14);
    EXPECT_NEAR(system.getX()(3), 1.0, 1e-14);
}

TEST(BandGenLinSOE, SingularMatrixFails) {
    BandGenLinSOE system(*new BandGenLinLapackSolver());
    Graph graph(2);
    buildEquationGraph(graph, 2, {makeID({0, 1})});
    ASSERT_EQ(system.setSize(graph), 0);
    // The second row is twice the first. With 2 as pivot, the other row leaves 2 - 0.5 * 4 = 0,
    // exact in floating point, so the second pivot is zero and LAPACK returns 2.
    system.addA(makeMatrix(2, 2, {1.0, 2.0, 2.0, 4.0}), makeID({0, 1}));
    ConsoleRecorder console;
    EXPECT_EQ(system.solve(), -2);
    EXPECT_EQ(console.text(),
              "WARNING BandGenLinLapackSolver::solve() -LAPACK routine returned 2\n");
}

TEST(BandGenLinSOE, SolverNeedsItsSystemAndPivotSpace) {
    BandGenLinLapackSolver alone;
    ConsoleRecorder console;
    EXPECT_EQ(alone.solve(), -1);
    EXPECT_EQ(console.text(), "WARNING BandGenLinLapackSolver::solve(void)-  No LinearSOE object "
                              "has been set\n");
    EXPECT_EQ(alone.getDeterminant(), 1.0);

    // A system told of its size while the solver was not.
    BandGenLinLapackSolver *solver = new BandGenLinLapackSolver();
    BandGenLinSOE system(*solver);
    Graph graph(3);
    buildEquationGraph(graph, 3, {});
    ASSERT_EQ(system.setSize(graph), 0);
    BandGenLinSOE other(*new BandGenLinLapackSolver());
    Graph larger(5);
    buildEquationGraph(larger, 5, {});
    ASSERT_EQ(other.setSize(larger), 0);
    // The solver was sized for 3 equations and now faces 5 without a setSize of its own, so its
    // pivot array is too short.
    solver->setLinearSOE(other);
    // Drops the message of the first failure, so that the next comparison sees only the new one.
    console.clear();
    // The code is the same -1 as for a missing system; only the text tells the two apart.
    EXPECT_EQ(solver->solve(), -1);
    EXPECT_EQ(console.text(), "WARNING BandGenLinLapackSolver::solve(void)-  iPiv not large "
                              "enough - has setSize() been called?\n");
}

TEST(BandSPDLinSOE, GraphWithoutEdgesGivesADiagonalSystem) {
    BandSPDLinSOE system(*new BandSPDLinLapackSolver());
    Graph graph(3);
    buildEquationGraph(graph, 3, {});
    ASSERT_EQ(system.setSize(graph), 0);
    // The coupling terms fall outside the band and are dropped.
    system.addA(makeMatrix(3, 3, {2.0, 1.0, 1.0, 1.0, 4.0, 1.0, 1.0, 1.0, 8.0}), makeID({0, 1, 2}));
    // The right-hand side equals the diagonal, so x = (1, 1, 1) holds only if the couplings were
    // left out; with them the row sums would be 4, 6 and 10.
    system.addB(makeVector({2.0, 4.0, 8.0}), makeID({0, 1, 2}));
    ASSERT_EQ(system.solve(), 0);
    for (int i = 0; i < 3; i++)
        EXPECT_NEAR(system.getX()(i), 1.0, 1e-15);
}

TEST(BandSPDLinSOE, MatrixThatIsNotPositiveDefiniteFails) {
    BandSPDLinSOE system(*new BandSPDLinLapackSolver());
    Graph graph(2);
    buildEquationGraph(graph, 2, {makeID({0, 1})});
    ASSERT_EQ(system.setSize(graph), 0);
    // Cholesky passes the first pivot, 1, and fails at the second, 1 - 2 * 2 = -3, hence the 2 in
    // the message and -2 as result.
    system.addA(makeMatrix(2, 2, {1.0, 2.0, 2.0, 1.0}), makeID({0, 1}));
    ConsoleRecorder console;
    EXPECT_EQ(system.solve(), -2);
    EXPECT_EQ(console.text(),
              "WARNING BandSPDLinLapackSolver::solve() - the LAPACK routines returned 2\n");

    BandSPDLinSOE negative(*new BandSPDLinLapackSolver());
    ASSERT_EQ(negative.setSize(graph), 0);
    // Here the very first pivot is negative, so the result moves to -1: it follows the column
    // where the factorisation stops.
    negative.addA(makeMatrix(2, 2, {-1.0, 0.0, 0.0, 1.0}), makeID({0, 1}));
    EXPECT_EQ(negative.solve(), -1);
}

TEST(BandSPDLinSOE, SolverWithoutSystem) {
    BandSPDLinLapackSolver alone;
    ConsoleRecorder console;
    EXPECT_EQ(alone.solve(), -1);
    EXPECT_EQ(console.text(), "WARNING BandSPDLinLapackSolver::solve(void)-  No LinearSOE object "
                              "has been set\n");
}

} // namespace
