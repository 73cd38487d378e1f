#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/AnalysisModel.h"
#include "core/RecordingStream.h"
#include "eigen/BandArpackSOE.h"
#include "eigen/BandArpackSolver.h"
#include "eigen/SymArpackSOE.h"
#include "eigen/SymArpackSolver.h"
#include "eigen/SymBandEigenSOE.h"
#include "eigen/SymBandEigenSolver.h"
#include "equations/SystemBuilders.h"
#include "graph/Graph.h"

namespace {

const double pi = std::acos(-1.0);

// The chain of n + 1 unit springs between fixed ends, K = tridiag(-1, 2, -1),
// assembled spring by spring into the eigen system: eigenvalues
// 4 sin^2(k pi / (2 (n + 1))), mode k with components sin(k j pi / (n + 1)).
void assembleChain(EigenSOE &system, int n) {
    Graph graph;
    std::vector<ID> springs;
    for (int e = 0; e <= n; e++)
        springs.push_back(makeID({e - 1, e < n ? e : -1}));
    buildEquationGraph(graph, n, springs);
    ASSERT_EQ(system.setSize(graph), 0);
    system.zeroA();
    Matrix k = makeMatrix(2, 2, {1, -1, -1, 1});
    for (const ID &spring : springs)
        ASSERT_EQ(system.addA(k, spring, 1.0), 0);
    // Masses are ignored by the standard problem.
    EXPECT_EQ(system.addM(makeMatrix(1, 1, {100.0}), makeID({0}), 1.0), 0);
}

TEST(SymBandEigenSolver, TheLowestModesOfTheFixedChain) {
    SymBandEigenSolver solver;
    AnalysisModel model;
    SymBandEigenSOE system(solver, model);
    ConsoleRecorder console;
    assembleChain(system, 10);
    EXPECT_EQ(console.text(), "SymBandEigenSOE::setSize() -- size = 10, numSuperD = 1\n");
    EXPECT_EQ(system.getNumEqn(), 10);

    ASSERT_EQ(system.solve(3), 0);
    for (int mode = 1; mode <= 3; mode++) {
        double expected = 4.0 * std::pow(std::sin(mode * pi / 22.0), 2);
        EXPECT_NEAR(system.getEigenvalue(mode), expected, 1e-13) << mode;
    }
    // Unit-norm mode shapes, sin(j pi / 11) up to the sign.
    const Vector &phi = system.getEigenvector(1);
    double norm = 0.0;
    for (int j = 1; j <= 10; j++)
        norm += std::pow(std::sin(j * pi / 11.0), 2);
    double sign = phi(0) > 0.0 ? 1.0 : -1.0;
    for (int j = 1; j <= 10; j++)
        EXPECT_NEAR(sign * phi(j - 1), std::sin(j * pi / 11.0) / std::sqrt(norm), 1e-12) << j;
}

TEST(SymBandEigenSolver, AskingForMoreModesThanEquations) {
    SymBandEigenSolver solver;
    AnalysisModel model;
    SymBandEigenSOE system(solver, model);
    ConsoleRecorder console;
    assembleChain(system, 4);
    console.clear();
    ASSERT_EQ(system.solve(6), 0);
    EXPECT_EQ(console.text(), "");
    EXPECT_NEAR(system.getEigenvalue(4), 4.0 * std::pow(std::sin(4 * pi / 10.0), 2), 1e-13);

    EXPECT_EQ(system.getEigenvalue(5), 0.0);
    EXPECT_EQ(console.text(),
              "SymBandEigenSolver::getEigenvalue() -- mode 5 is out of range (1 - 4)\n");
    console.clear();
    const Vector &beyond = system.getEigenvector(5);
    EXPECT_EQ(console.text(),
              "SymBandEigenSolver::getEigenVector() -- mode 5 is out of range (1 - 4)\n");
    ASSERT_EQ(beyond.Size(), 4);
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(beyond(i), 0.0);

    EXPECT_EQ(system.solve(0), 0);
    EXPECT_EQ(system.getEigenvalue(1), 0.0);
}

TEST(SymBandEigenSolver, MismatchedContributionsAndMissingSystem) {
    SymBandEigenSolver lonely;
    ConsoleRecorder console;
    EXPECT_EQ(lonely.solve(2), -1);
    EXPECT_EQ(console.text(), "SymBandEigenSolver::solve() -- no EigenSOE has been set yet\n");

    SymBandEigenSolver solver;
    AnalysisModel model;
    SymBandEigenSOE system(solver, model);
    assembleChain(system, 3);
    console.clear();
    EXPECT_EQ(system.addA(makeMatrix(2, 2, {1, 0, 0, 1}), makeID({0}), 1.0), -1);
    EXPECT_EQ(console.text(), "SymBandEigenSOE::addA() -- Matrix and ID not of similar sizes,\n");
}

TEST(BandArpackSolver, QueriesBeforeASolveAndOutOfRange) {
    BandArpackSolver solver(3);
    ConsoleRecorder console;
    EXPECT_EQ(solver.getEigenvalue(0), -1.0);
    EXPECT_EQ(console.text(), "BandArpackSOE::getEigenvalue() - mode is out of range(1 - nev)");
    console.clear();
    EXPECT_EQ(solver.getEigenvalue(2), -2.0);
    EXPECT_EQ(console.text(), "BandArpackSOE::getEigenvalue() - eigenvalues not yet determined");
    console.clear();
    EXPECT_EQ(solver.solve(), -1);
    EXPECT_EQ(console.text(), "WARNING BandGenLinLapackSolver::solve(void)-  No LinearSOE object "
                              "has been set\n");
}

TEST(BandArpackSOE, MassesEnterAsMinusTheShift) {
    BandArpackSolver solver(1);
    AnalysisModel model;
    BandArpackSOE system(solver, model, 2.0);
    EXPECT_EQ(system.getShift(), 2.0);
    Graph graph;
    buildEquationGraph(graph, 2, {makeID({0, 1})});
    ASSERT_EQ(system.setSize(graph), 0);
    EXPECT_EQ(system.getNumEqn(), 2);
    // With a shift of 0 the masses add nothing: A holds K alone.
    BandArpackSolver other(1);
    BandArpackSOE unshifted(other, model, 0.0);
    ASSERT_EQ(unshifted.setSize(graph), 0);
    EXPECT_EQ(unshifted.addM(makeMatrix(1, 1, {1.0}), makeID({0}), 1.0), 0);
    ConsoleRecorder console;
    EXPECT_EQ(system.addA(makeMatrix(1, 1, {1.0}), makeID({0, 1}), 1.0), -1);
    EXPECT_EQ(console.text(), "BandArpackSOE::addA()\t- Matrix and ID not of similar sizes\n");
}

// K - shift M is factorised by Cholesky when it is positive definite and by
// band LU when it is not; the modes are those of the matrix either way. The
// chain of ten springs with unit masses has the eigenvalues
// 4 sin^2(k pi / 22): 0.081, 0.317, 0.690, 1.169, 1.715, ... A shift of 0
// finds the lowest two; a shift of 1.4 makes the matrix indefinite (the
// Cholesky factorisation stops at its second pivot, 0.6 - 1 / 0.6), and the
// two eigenvalues nearest the shift, the fourth and fifth, come out all the
// same. Numbered along the chain the band is dense; numbered 0 5 1 6 2 7 ...
// it is five wide with three entries a row, the sparse band of a mesh.
// One spring may come as two contributions that are not symmetric, the
// spring's matrix plus and minus [[0, 1/4], [-1/4, 0]], whose sum is the
// spring's: the system then holds the general band from that contribution
// on, its entries so far mirrored, and solves by LU with the same modes.
// K = [[1, 2], [2, 1]] (eigenvalues -1 and 3) is indefinite without a shift.
TEST(BandArpackSolver, SolvesDefiniteIndefiniteAndUnsymmetricMatrices) {
    auto chainValue = [](int k) { return 4.0 * std::pow(std::sin(k * pi / 22.0), 2); };
    const std::vector<int> numberings[] = {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
                                           {0, 5, 1, 6, 2, 7, 3, 8, 4, 9}};
    const struct {
        double shift;
        bool splitSpring;
        int lower, upper; // the eigenvalues found
    } cases[] = {{0.0, false, 1, 2}, {1.4, false, 4, 5}, {0.0, true, 1, 2}, {1.4, true, 4, 5}};
    for (const std::vector<int> &equation : numberings) {
        for (const auto &c : cases) {
            BandArpackSolver solver(2);
            AnalysisModel model;
            BandArpackSOE system(solver, model, c.shift);
            // Spring e joins chain nodes e - 1 and e; the chain's ends are fixed.
            std::vector<ID> springs;
            for (int e = 0; e <= 10; e++)
                springs.push_back(
                    makeID({e > 0 ? equation[e - 1] : -1, e < 10 ? equation[e] : -1}));
            Graph graph;
            buildEquationGraph(graph, 10, springs);
            ASSERT_EQ(system.setSize(graph), 0);
            const std::string what = "shift " + std::to_string(c.shift) +
                                     (c.splitSpring ? ", a split spring" : "") +
                                     ", equation of node 1: " + std::to_string(equation[1]);
            // The second round assembles again into the system of the first.
            for (int round = 0; round < 2; round++) {
                system.zeroA();
                system.zeroM();
                for (int e = 0; e <= 10; e++) {
                    if (c.splitSpring && e == 6) {
                        ASSERT_EQ(system.addA(makeMatrix(2, 2, {1, -0.75, -1.25, 1}), springs[e]),
                                  0);
                        ASSERT_EQ(system.addA(makeMatrix(2, 2, {0, -0.25, 0.25, 0}), springs[e]),
                                  0);
                    } else {
                        ASSERT_EQ(system.addA(makeMatrix(2, 2, {1, -1, -1, 1}), springs[e]), 0);
                    }
                }
                for (int i = 0; i < 10; i++)
                    ASSERT_EQ(system.addM(makeMatrix(1, 1, {1.0}), makeID({i}), 1.0), 0);
                // A system made general stays so.
                EXPECT_EQ(system.holdsUpperEnvelope(),
                          !c.splitSpring && (round == 0 || c.shift == 0.0))
                    << what;
                ASSERT_EQ(system.solve(2), 0) << what;
                EXPECT_EQ(solver.factorisedByCholesky(), !c.splitSpring && c.shift == 0.0) << what;

                int lowerMode = system.getEigenvalue(1) < system.getEigenvalue(2) ? 1 : 2;
                EXPECT_NEAR(system.getEigenvalue(lowerMode), chainValue(c.lower), 1e-12) << what;
                EXPECT_NEAR(system.getEigenvalue(3 - lowerMode), chainValue(c.upper), 1e-12)
                    << what;
                // Node j of the lower mode moves as sin(k j pi / 11).
                const Vector &phi = system.getEigenvector(lowerMode);
                double ratio = phi(equation[0]) / std::sin(c.lower * pi / 11.0);
                for (int j = 1; j <= 10; j++)
                    EXPECT_NEAR(phi(equation[j - 1]), ratio * std::sin(c.lower * j * pi / 11.0),
                                1e-10)
                        << what;
            }
        }
    }

    BandArpackSolver solver(1);
    AnalysisModel model;
    BandArpackSOE system(solver, model, 0.0);
    Graph graph;
    buildEquationGraph(graph, 2, {makeID({0, 1})});
    ASSERT_EQ(system.setSize(graph), 0);
    system.zeroA();
    ASSERT_EQ(system.addA(makeMatrix(2, 2, {1.0, 2.0, 2.0, 1.0}), makeID({0, 1}), 1.0), 0);
    system.zeroM();
    ASSERT_EQ(system.addM(makeMatrix(2, 2, {1.0, 0.0, 0.0, 1.0}), makeID({0, 1}), 1.0), 0);
    ASSERT_EQ(system.solve(1), 0);
    EXPECT_FALSE(solver.factorisedByCholesky());
    EXPECT_NEAR(system.getEigenvalue(1), -1.0, 1e-12);
}

// A contribution the graph did not foresee, within the band but above a
// column's envelope, is kept as the general band keeps it: the system turns
// general. The chain of ten numbered 0 5 1 6 ... with one more spring
// between equations 0 and 4 then has the modes it has when the graph knows
// that spring.
TEST(BandArpackSOE, AnEntryAboveTheEnvelopeWithinTheBandIsKept) {
    const std::vector<int> equation = {0, 5, 1, 6, 2, 7, 3, 8, 4, 9};
    std::vector<ID> springs;
    for (int e = 0; e <= 10; e++)
        springs.push_back(makeID({e > 0 ? equation[e - 1] : -1, e < 10 ? equation[e] : -1}));
    double values[2][2];
    for (int known = 0; known < 2; known++) {
        BandArpackSolver solver(2);
        AnalysisModel model;
        BandArpackSOE system(solver, model, 0.0);
        std::vector<ID> graphed = springs;
        if (known)
            graphed.push_back(makeID({0, 4}));
        Graph graph;
        buildEquationGraph(graph, 10, graphed);
        ASSERT_EQ(system.setSize(graph), 0);
        system.zeroA();
        system.zeroM();
        for (const ID &spring : springs)
            ASSERT_EQ(system.addA(makeMatrix(2, 2, {1, -1, -1, 1}), spring, 1.0), 0);
        ASSERT_EQ(system.addA(makeMatrix(2, 2, {1, -1, -1, 1}), makeID({0, 4}), 1.0), 0);
        EXPECT_EQ(system.holdsUpperEnvelope(), known == 1);
        for (int i = 0; i < 10; i++)
            ASSERT_EQ(system.addM(makeMatrix(1, 1, {1.0}), makeID({i}), 1.0), 0);
        ASSERT_EQ(system.solve(2), 0);
        values[known][0] = std::min(system.getEigenvalue(1), system.getEigenvalue(2));
        values[known][1] = std::max(system.getEigenvalue(1), system.getEigenvalue(2));
    }
    EXPECT_NEAR(values[0][0], values[1][0], 1e-13);
    EXPECT_NEAR(values[0][1], values[1][1], 1e-13);
    // The extra spring stiffens the chain.
    EXPECT_GT(values[0][0], 4.0 * std::pow(std::sin(pi / 22.0), 2) + 1e-3);
}

// A chain long enough that its envelope spans many blocks: 300 nodes whose
// equations run in three interleaved streams, node j having equation
// (j mod 3) 100 + j / 3, so that each column reaches about 100 rows up.
// With unit masses the eigenvalues are 4 sin^2(k pi / 602); a shift of 0
// gives the lowest two by Cholesky, a shift halfway between the tenth and
// the eleventh those two by LU, from the general band the envelope becomes.
TEST(BandArpackSolver, ALongChainByCholeskyAndByLU) {
    const int n = 300;
    auto chainValue = [](int k) { return 4.0 * std::pow(std::sin(k * pi / 602.0), 2); };
    auto equation = [](int node) { return node % 3 * 100 + node / 3; };
    const struct {
        double shift;
        int lower, upper;
        bool cholesky;
    } cases[] = {{0.0, 1, 2, true}, {0.5 * (chainValue(10) + chainValue(11)), 10, 11, false}};
    for (const auto &c : cases) {
        BandArpackSolver solver(2);
        AnalysisModel model;
        BandArpackSOE system(solver, model, c.shift);
        std::vector<ID> springs;
        for (int e = 0; e <= n; e++)
            springs.push_back(makeID({e > 0 ? equation(e - 1) : -1, e < n ? equation(e) : -1}));
        Graph graph;
        buildEquationGraph(graph, n, springs);
        ASSERT_EQ(system.setSize(graph), 0);
        system.zeroA();
        system.zeroM();
        for (const ID &spring : springs)
            ASSERT_EQ(system.addA(makeMatrix(2, 2, {1, -1, -1, 1}), spring, 1.0), 0);
        for (int i = 0; i < n; i++)
            ASSERT_EQ(system.addM(makeMatrix(1, 1, {1.0}), makeID({i}), 1.0), 0);
        ASSERT_EQ(system.solve(2), 0) << c.shift;
        EXPECT_EQ(solver.factorisedByCholesky(), c.cholesky) << c.shift;
        double low = std::min(system.getEigenvalue(1), system.getEigenvalue(2));
        double high = std::max(system.getEigenvalue(1), system.getEigenvalue(2));
        EXPECT_NEAR(low, chainValue(c.lower), 1e-12) << c.shift;
        EXPECT_NEAR(high, chainValue(c.upper), 1e-12) << c.shift;
    }
}

// The sparse solver's queries fail with their message and leave the program
// running, out of range as well as before a solve.
TEST(SymArpackSolver, QueriesBeforeASolveAndOutOfRange) {
    SymArpackSolver solver(3);
    ConsoleRecorder console;
    EXPECT_EQ(solver.getEigenvalue(0), -1.0);
    EXPECT_EQ(console.text(), "BandArpackSOE::mode is out of range(1 - nev)");
    console.clear();
    EXPECT_EQ(solver.getEigenvector(4).Size(), 1);
    EXPECT_EQ(console.text(), "BandArpackSOE::mode is out of range(1 - nev)");
    console.clear();
    EXPECT_EQ(solver.getEigenvalue(2), -2.0);
    EXPECT_EQ(console.text(), "BandArpackSOE::getEigenvalue() - eigenvalues not yet determined");
    console.clear();
    EXPECT_EQ(solver.solve(), -1);
    EXPECT_EQ(console.text(), "WARNING SymArpackSolver::solve(void)-  No EigenSOE object has "
                              "been set\n");
}

TEST(SymArpackSOE, SizingAndAssembly) {
    SymArpackSolver solver(1);
    AnalysisModel model;
    SymArpackSOE system(solver, model, 2.0);
    EXPECT_EQ(system.getShift(), 2.0);
    EXPECT_EQ(system.getNumEqn(), 0);
    // Nothing to solve yet.
    EXPECT_EQ(system.solve(1), 0);

    // A star of four equations: minimum degree orders the leaves first.
    Graph graph;
    buildEquationGraph(graph, 4, {makeID({0, 1}), makeID({0, 2}), makeID({0, 3})});
    ASSERT_EQ(system.setSize(graph), 0);
    EXPECT_EQ(system.getNumEqn(), 4);
    EXPECT_EQ(system.getFactor().getNewNumber()[0], 3);
    ConsoleRecorder console;
    EXPECT_EQ(solver.getEigenvector(1).Size(), 4);
    EXPECT_EQ(console.text(), "BandArpackSOE::getEigenvalue() - eigenvectors not yet determined");

    console.clear();
    EXPECT_EQ(system.addA(makeMatrix(1, 1, {1.0}), makeID({0, 1}), 1.0), -1);
    EXPECT_EQ(console.text(), "SymArpackSOE::addA()  - Matrix and ID not of similar sizes\n");
    // Equations the system does not have are skipped.
    EXPECT_EQ(system.addA(makeMatrix(2, 2, {1, -1, -1, 1}), makeID({-1, 7}), 1.0), 0);

    // An equation without a vertex: no system.
    Graph gappy;
    gappy.addVertex(new Vertex(0, 0), false);
    gappy.addVertex(new Vertex(2, 2), false);
    console.clear();
    EXPECT_EQ(system.setSize(gappy), -1);
    EXPECT_EQ(console.text(), "WARNING:SymArpackSOE::setSize : vertex 1 not in graph! - size set "
                              "to 0\n");
    EXPECT_EQ(system.getNumEqn(), 0);
}

} // namespace
