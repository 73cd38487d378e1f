// The block structure of the symmetric sparse package: it must hold exactly
// the fill of the ordered matrix, and its factors must solve.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "equations/SymSparseFactor.h"
#include "equations/SymSparseLinSOE.h"
#include "equations/SymSparseLinSolver.h"
#include "equations/SystemBuilders.h"

namespace {

// A graph as neighbour lists, with what the package and the systems need.
struct TestGraph {
    explicit TestGraph(int n) : n(n), neighbours(n) {}

    void addEdge(int a, int b) {
        if (a == b)
            return;
        for (int c : neighbours[a])
            if (c == b)
                return;
        neighbours[a].push_back(b);
        neighbours[b].push_back(a);
        edges.push_back(makeID({a, b}));
    }

    // Compressed, each list increasing.
    void compress(std::vector<int> &start, std::vector<int> &index) const {
        start.assign(1, 0);
        index.clear();
        for (int i = 0; i < n; i++) {
            std::vector<int> list = neighbours[i];
            std::sort(list.begin(), list.end());
            index.insert(index.end(), list.begin(), list.end());
            start.push_back(int(index.size()));
        }
    }

    int n;
    std::vector<std::vector<int>> neighbours;
    std::vector<ID> edges;
};

// Random graphs of a few pieces: a random number of equations, some joined
// at random, some left alone.
TestGraph randomGraph(unsigned seed) {
    std::mt19937 random(seed);
    int n = 1 + int(random() % 40);
    TestGraph graph(n);
    int pieces = 1 + int(random() % 3);
    double density = 0.05 + 0.3 * (random() % 100) / 100.0;
    for (int a = 0; a < n; a++)
        for (int b = a + 1; b < n; b++)
            if (a % pieces == b % pieces && (random() % 1000) < 1000 * density)
                graph.addEdge(a, b);
    return graph;
}

// The filled pattern of the matrix in the factor's numbering, by plain
// symbolic Gaussian elimination on a dense boolean matrix.
std::vector<std::vector<bool>> denseFill(const TestGraph &graph, const int *newNumber) {
    int n = graph.n;
    std::vector<std::vector<bool>> f(n, std::vector<bool>(n, false));
    for (int a = 0; a < n; a++)
        for (int b : graph.neighbours[a])
            f[newNumber[a]][newNumber[b]] = true;
    for (int k = 0; k < n; k++)
        for (int i = k + 1; i < n; i++)
            if (f[i][k])
                for (int j = k + 1; j < n; j++)
                    if (f[j][k])
                        f[i][j] = f[j][i] = true;
    return f;
}

TEST(SymSparseFactor, HoldsExactlyTheFillOfTheOrderedMatrix) {
    for (unsigned seed = 1; seed <= 60; seed++) {
        TestGraph graph = randomGraph(seed);
        std::vector<int> start, index;
        graph.compress(start, index);
        for (int ordering = 1; ordering <= 4; ordering++) {
            SymSparseFactor factor;
            testing::internal::CaptureStderr();
            int numBlocks = factor.symbolicFactor(start.data(), index.data(), graph.n, ordering);
            testing::internal::GetCapturedStderr();
            ASSERT_GE(numBlocks, 1);

            std::vector<std::vector<bool>> fill = denseFill(graph, factor.getNewNumber());
            long long fillCount = 0, stored = 0;
            for (int i = 0; i < graph.n; i++) {
                stored += factor.getEnvelopeLength(i);
                for (int j = 0; j < i; j++) {
                    if (!fill[i][j])
                        continue;
                    fillCount++;
                    ASSERT_NE(factor.entry(i, j), nullptr)
                        << "seed " << seed << " ordering " << ordering << " (" << i << ", " << j
                        << ")";
                }
            }
            stored += static_cast<long long>(factor.getNumSegmentEntries());
            // A profile (ordering 4) may hold zeros inside its envelopes;
            // the tree-based structures hold the fill and nothing else.
            if (ordering <= 3)
                EXPECT_EQ(stored, fillCount) << "seed " << seed << " ordering " << ordering;
            else
                EXPECT_GE(stored, fillCount);
        }
    }
}

// Random symmetric positive definite matrices on those graphs: the solution
// must satisfy the equations.
TEST(SymSparseFactor, SolvesRandomPositiveDefiniteSystems) {
    for (unsigned seed = 1; seed <= 60; seed++) {
        TestGraph graph = randomGraph(seed);
        int n = graph.n;
        std::mt19937 random(seed + 1000);
        std::uniform_real_distribution<double> uniform(-1.0, 1.0);
        // Off-diagonal couplings, then a diagonal that dominates them.
        std::vector<double> coupling(graph.edges.size());
        std::vector<double> diagonal(n, 0.5);
        for (std::size_t e = 0; e < graph.edges.size(); e++) {
            coupling[e] = uniform(random);
            diagonal[graph.edges[e](0)] += std::fabs(coupling[e]);
            diagonal[graph.edges[e](1)] += std::fabs(coupling[e]);
        }
        std::vector<double> b(n);
        for (double &value : b)
            value = uniform(random);

        Graph equations(n);
        buildEquationGraph(equations, n, graph.edges);
        for (int ordering = 1; ordering <= 4; ordering++) {
            SymSparseLinSOE system(*new SymSparseLinSolver(), ordering);
            testing::internal::CaptureStderr();
            ASSERT_EQ(system.setSize(equations), 0);
            testing::internal::GetCapturedStderr();
            for (std::size_t e = 0; e < graph.edges.size(); e++)
                system.addA(makeMatrix(2, 2, {0.0, coupling[e], coupling[e], 0.0}), graph.edges[e]);
            for (int i = 0; i < n; i++) {
                system.addA(makeMatrix(1, 1, {diagonal[i]}), makeID({i}));
                system.addB(makeVector({b[i]}), makeID({i}));
            }
            ASSERT_EQ(system.solve(), 0) << "seed " << seed << " ordering " << ordering;

            // The residual b - K x, formed from the element terms.
            const Vector &x = system.getX();
            std::vector<double> r(b);
            for (int i = 0; i < n; i++)
                r[i] -= diagonal[i] * x(i);
            for (std::size_t e = 0; e < graph.edges.size(); e++) {
                int p = graph.edges[e](0), q = graph.edges[e](1);
                r[p] -= coupling[e] * x(q);
                r[q] -= coupling[e] * x(p);
            }
            for (int i = 0; i < n; i++)
                ASSERT_NEAR(r[i], 0.0, 1e-13) << "seed " << seed << " ordering " << ordering;
        }
    }
}

TEST(SymSparseFactor, ATridiagonalSystemInReverseCuthillMcKeeOrderIsOneChain) {
    TestGraph path(50);
    for (int i = 0; i + 1 < 50; i++)
        path.addEdge(i, i + 1);
    std::vector<int> start, index;
    path.compress(start, index);
    SymSparseFactor factor;
    testing::internal::CaptureStderr();
    EXPECT_EQ(factor.symbolicFactor(start.data(), index.data(), 50, 3), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "nozeros in row segments 0\n");
    EXPECT_EQ(factor.getBlockStart(0), 0);
    EXPECT_EQ(factor.getBlockStart(1), 50);
    EXPECT_EQ(factor.getEnvelopeLength(0), 0);
    for (int i = 1; i < 50; i++) {
        EXPECT_EQ(factor.getEnvelopeLength(i), 1);
        EXPECT_EQ(factor.getNumSegments(i), 0);
    }
}

// Ordering 4: the model's numbering as one block, each row's envelope
// reaching back to its smallest lower neighbour.
TEST(SymSparseFactor, OrderingFourKeepsTheModelsNumberingAsAProfile) {
    TestGraph graph(6);
    graph.addEdge(0, 3);
    graph.addEdge(1, 2);
    graph.addEdge(2, 4);
    graph.addEdge(1, 4);
    std::vector<int> start, index;
    graph.compress(start, index);
    SymSparseFactor factor;
    testing::internal::CaptureStderr();
    EXPECT_EQ(factor.symbolicFactor(start.data(), index.data(), 6, 4), 1);
    testing::internal::GetCapturedStderr();
    const int expected[6] = {0, 0, 1, 3, 3, 0};
    for (int i = 0; i < 6; i++) {
        EXPECT_EQ(factor.getNewNumber()[i], i);
        EXPECT_EQ(factor.getEnvelopeLength(i), expected[i]) << "row " << i;
    }
}

// A star of three leaves under minimum degree: the leaves come first, each
// a block of its own, and the centre row holds one segment for each.
TEST(SymSparseFactor, AStarGivesTheCentreOneSegmentPerLeaf) {
    TestGraph star(4);
    for (int leaf : {0, 1, 3})
        star.addEdge(2, leaf);
    std::vector<int> start, index;
    star.compress(start, index);
    SymSparseFactor factor;
    testing::internal::CaptureStderr();
    EXPECT_EQ(factor.symbolicFactor(start.data(), index.data(), 4, 1), 4);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "nozeros in row segments 3\n");
    EXPECT_EQ(factor.getNewNumber()[2], 3);
    EXPECT_EQ(factor.getNumSegments(3), 3);
    EXPECT_EQ(factor.getEnvelopeLength(3), 0);
}

TEST(SymSparseFactor, AnEmptySystemHasNoBlocks) {
    SymSparseFactor factor;
    testing::internal::CaptureStderr();
    EXPECT_EQ(factor.symbolicFactor(nullptr, nullptr, 0, 1), 0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(factor.numericFactor(), 0);
    EXPECT_EQ(factor.symbolicFactor(nullptr, nullptr, 0, 0), -1);
}

} // namespace

namespace {

// A 3-D grid of nodes with three equations each, every node coupled to its
// 26 neighbours: wide supernodes, updates large enough for the dense
// kernels, panels factorised in several groups of columns.
TestGraph latticeGraph(int side) {
    TestGraph graph(3 * side * side * side);
    auto node = [side](int i, int j, int k) { return i + side * (j + side * k); };
    for (int k = 0; k < side; k++)
        for (int j = 0; j < side; j++)
            for (int i = 0; i < side; i++)
                for (int dk = 0; dk <= 1; dk++)
                    for (int dj = -1; dj <= 1; dj++)
                        for (int di = -1; di <= 1; di++) {
                            int a = i + di, b = j + dj, c = k + dk;
                            if (a < 0 || b < 0 || a >= side || b >= side || c >= side)
                                continue;
                            if (dk == 0 && (dj < 0 || (dj == 0 && di < 0)))
                                continue;
                            for (int p = 0; p < 3; p++)
                                for (int q = 0; q < 3; q++)
                                    graph.addEdge(3 * node(i, j, k) + p, 3 * node(a, b, c) + q);
                        }
    return graph;
}

} // namespace

// The solution of a diagonally dominant system on the lattice satisfies the
// equations with every ordering, however the columns fall into supernodes.
TEST(SymSparseFactor, SolvesALatticeThroughWidePanels) {
    // Twice with each ordering, the second time with other values: the
    // factors of the first must not leak into the fill of the second.
    TestGraph graph = latticeGraph(9);
    int n = graph.n;
    std::mt19937 random(3);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    Graph equations(n);
    buildEquationGraph(equations, n, graph.edges);
    for (int ordering = 1; ordering <= 4; ordering++) {
        SymSparseLinSOE system(*new SymSparseLinSolver(), ordering);
        testing::internal::CaptureStderr();
        ASSERT_EQ(system.setSize(equations), 0);
        testing::internal::GetCapturedStderr();
        EXPECT_LT(system.getFactor().getNumSupernodes(), n / 3) << "ordering " << ordering;
        for (int round = 0; round < 2; round++) {
            std::vector<double> coupling(graph.edges.size());
            std::vector<double> diagonal(n, 1.0), b(n);
            for (std::size_t e = 0; e < graph.edges.size(); e++) {
                coupling[e] = uniform(random);
                diagonal[graph.edges[e](0)] += std::fabs(coupling[e]);
                diagonal[graph.edges[e](1)] += std::fabs(coupling[e]);
            }
            for (double &value : b)
                value = uniform(random);
            system.zeroA();
            system.zeroB();
            for (std::size_t e = 0; e < graph.edges.size(); e++)
                system.addA(makeMatrix(2, 2, {0.0, coupling[e], coupling[e], 0.0}), graph.edges[e]);
            for (int i = 0; i < n; i++) {
                system.addA(makeMatrix(1, 1, {diagonal[i]}), makeID({i}));
                system.addB(makeVector({b[i]}), makeID({i}));
            }
            ASSERT_EQ(system.solve(), 0) << "ordering " << ordering;
            const Vector &x = system.getX();
            std::vector<double> r(b);
            for (int i = 0; i < n; i++)
                r[i] -= diagonal[i] * x(i);
            for (std::size_t e = 0; e < graph.edges.size(); e++) {
                int p = graph.edges[e](0), q = graph.edges[e](1);
                r[p] -= coupling[e] * x(q);
                r[q] -= coupling[e] * x(p);
            }
            double largest = 0.0;
            for (double value : r)
                largest = std::max(largest, std::fabs(value));
            EXPECT_LT(largest, 1e-12) << "ordering " << ordering << ", round " << round;
        }
    }
}

// After the factorisation the diagonal holds the pivots D of L D L^T: for
// [[4, 2], [2, 3]] they are 4 and 3 - 2 * 2 / 4 = 2, in the factor's order.
TEST(SymSparseFactor, TheDiagonalHoldsThePivotsAfterTheFactorisation) {
    TestGraph pair(2);
    pair.addEdge(0, 1);
    std::vector<int> start, index;
    pair.compress(start, index);
    for (int ordering = 1; ordering <= 4; ordering++) {
        SymSparseFactor factor;
        testing::internal::CaptureStderr();
        factor.symbolicFactor(start.data(), index.data(), 2, ordering);
        testing::internal::GetCapturedStderr();
        int first = factor.getNewNumber()[0], second = factor.getNewNumber()[1];
        factor.diagonalEntry(first) = 4.0;
        factor.diagonalEntry(second) = 3.0;
        *factor.entry(std::max(first, second), std::min(first, second)) = 2.0;
        ASSERT_EQ(factor.numericFactor(), 0);
        double pivots[2] = {factor.diagonalEntry(0), factor.diagonalEntry(1)};
        if (first == 0) {
            EXPECT_EQ(pivots[0], 4.0);
            EXPECT_EQ(pivots[1], 2.0);
        } else {
            EXPECT_EQ(pivots[0], 3.0);
            EXPECT_NEAR(pivots[1], 4.0 - 4.0 / 3.0, 1e-15);
        }
    }
}

namespace {

// The panels start as zeros, small ones from the heap and large ones mapped
// from the system, and come back as zeros after being written and when
// allocated again.
TEST(PanelValues, StartAsZerosWhereverTheyComeFrom) {
    for (std::size_t count : {std::size_t(10), std::size_t(3) << 20}) {
        PanelValues values;
        values.allocate(count);
        ASSERT_EQ(values.size(), count);
        for (std::size_t i = 0; i < count; i += 4099)
            ASSERT_EQ(values[i], 0.0) << count;
        values[0] = values[count - 1] = 1.5;
        values.zero();
        EXPECT_EQ(values[0], 0.0);
        EXPECT_EQ(values[count - 1], 0.0);
        values[count / 2] = 2.5;
        values.allocate(count);
        EXPECT_EQ(values[count / 2], 0.0);
        values.release();
        EXPECT_EQ(values.size(), 0u);
        EXPECT_EQ(values.data(), nullptr);
    }
}

} // namespace
