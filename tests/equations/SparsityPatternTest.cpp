#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

#include "equations/SparsityPattern.h"
#include "graph/Graph.h"
#include "graph/Vertex.h"

namespace {

// A graph of n vertices whose lists are given as they stand: one-sided
// edges, repeats, the vertex itself and numbers outside 0 .. n-1 included.
void buildRaw(Graph &graph, const std::vector<std::vector<int>> &lists) {
    for (int v = 0; v < static_cast<int>(lists.size()); v++) {
        auto *vertex = new Vertex(v, v);
        for (int b : lists[v])
            vertex->addEdge(b);
        ASSERT_TRUE(graph.addVertex(vertex, false));
    }
}

// The pattern written from its description: every list sorted, each entry
// once, only equations 0 .. n-1 other than the equation itself, plus the
// equation when withDiagonal, plus a for every b that lists a when
// symmetric.
std::vector<std::vector<int>> expected(const std::vector<std::vector<int>> &lists,
                                       bool withDiagonal, bool symmetric) {
    int n = static_cast<int>(lists.size());
    std::vector<std::set<int>> sets(n);
    for (int a = 0; a < n; a++) {
        if (withDiagonal)
            sets[a].insert(a);
        for (int b : lists[a]) {
            if (b < 0 || b >= n || b == a)
                continue;
            sets[a].insert(b);
            if (symmetric)
                sets[b].insert(a);
        }
    }
    std::vector<std::vector<int>> result;
    for (const auto &s : sets)
        result.emplace_back(s.begin(), s.end());
    return result;
}

std::vector<std::vector<int>> listsOf(const SparsityPattern &pattern, int n) {
    std::vector<std::vector<int>> result(n);
    for (int a = 0; a < n; a++)
        result[a].assign(pattern.index.begin() + pattern.start[a],
                         pattern.index.begin() + pattern.start[a + 1]);
    return result;
}

TEST(SparsityPattern, SortsEveryListAndMakesItSymmetricOnRequest) {
    std::mt19937 random(31);
    for (int trial = 0; trial < 80; trial++) {
        int n = 1 + trial % 23;
        std::uniform_int_distribution<int> entry(-2, n + 1), length(0, 9);
        std::vector<std::vector<int>> lists(n);
        for (auto &list : lists)
            for (int k = length(random); k > 0; k--)
                list.push_back(entry(random));
        Graph graph(n);
        buildRaw(graph, lists);
        for (bool withDiagonal : {false, true})
            for (bool symmetric : {false, true}) {
                SparsityPattern pattern;
                ASSERT_EQ(pattern.build(graph, n, withDiagonal, symmetric), 0);
                EXPECT_EQ(listsOf(pattern, n), expected(lists, withDiagonal, symmetric))
                    << trial << " " << withDiagonal << " " << symmetric;
                EXPECT_EQ(pattern.start[n], static_cast<int>(pattern.index.size()));
            }
    }
}

TEST(SparsityPattern, NamesTheFirstEquationWithoutAVertex) {
    Graph graph(4);
    buildRaw(graph, {{1}, {0, 3}});
    graph.addVertex(new Vertex(3, 3), false);
    SparsityPattern pattern;
    EXPECT_EQ(pattern.build(graph, 4, true, true), -1);
    EXPECT_EQ(pattern.missingVertex, 2);
}

} // namespace
