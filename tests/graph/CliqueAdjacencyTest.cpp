/*
 * Checks that CliqueAdjacency produces the same neighbour lists, in the same order, and the same
 * edge count as passing every pair of every clique to Graph::addEdge. byAddEdge builds the
 * reference and byCliques the result under test; both reduce it to a Built, so that the tests
 * compare plain values. The comparison covers chosen cliques with missing and repeated members and
 * then seeded random ones, each in both pair modes. Two further tests cover a build that is
 * stopped early and the replacement of a vertex's whole list.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "core/ID.h"
#include "graph/CliqueAdjacency.h"
#include "graph/Graph.h"
#include "graph/Vertex.h"

namespace {

using Clique = std::vector<int>;
using Pairs = CliqueAdjacency::Pairs;

// The neighbours stay in the order they were entered, unsorted, so comparing two of these also
// compares the order.
struct Built {
    std::vector<std::vector<int>> adjacency;
    long long edges = 0;
};

// The graph as addEdge makes it: every pair of every clique in turn.
Built byAddEdge(int n, const std::vector<Clique> &cliques, Pairs pairs) {
    Graph graph(n);
    for (int v = 0; v < n; v++)
        graph.addVertex(new Vertex(v, v), false);
    // Unordered asks for each pair of positions once, Ordered for both directions. Positions are
    // compared, not members: in {1, 0, 2, 1} the first and last place ask for the edge 1-1, which
    // adds no neighbour but does raise the edge count. Negative members are passed over.
    for (const Clique &m : cliques) {
        int size = static_cast<int>(m.size());
        for (int p = 0; p < size; p++)
            for (int q = pairs == Pairs::Unordered ? p + 1 : 0; q < size; q++)
                if (q != p && m[p] >= 0 && m[q] >= 0)
                    graph.addEdge(m[p], m[q]);
    }
    Built built;
    for (int v = 0; v < n; v++) {
        const ID &a = graph.getVertexPtr(v)->getAdjacency();
        built.adjacency.emplace_back();
        for (int k = 0; k < a.Size(); k++)
            built.adjacency.back().push_back(a(k));
        EXPECT_EQ(graph.getVertexPtr(v)->getDegree(), a.Size());
    }
    built.edges = graph.getNumEdges();
    return built;
}

// The callback must be given the vertices 0 .. n-1 in turn, those without neighbours included.
// expected checks the order during the build and, at the end, that none was left out.
Built byCliques(int n, const std::vector<Clique> &cliques, Pairs pairs) {
    CliqueAdjacency adjacency(pairs);
    for (const Clique &m : cliques)
        adjacency.addClique(m.data(), static_cast<int>(m.size()));
    Built built;
    built.adjacency.resize(n);
    int expected = 0;
    adjacency.build(n, [&](int v, const int *neighbours, int count) {
        EXPECT_EQ(v, expected++);
        built.adjacency[v].assign(neighbours, neighbours + count);
        return true;
    });
    EXPECT_EQ(expected, n);
    built.edges = adjacency.edgeCount();
    return built;
}

// Element-like cliques over n vertices: mostly distinct members, with
// members missing (-1) and members repeated (tied dofs) now and then.
std::vector<Clique> randomCliques(std::mt19937 &random, int n, int count, int largest) {
    // Sizes start at 0, so empty cliques occur as well.
    std::uniform_int_distribution<int> size(0, largest), vertex(0, n - 1), percent(0, 99);
    std::vector<Clique> cliques;
    for (int c = 0; c < count; c++) {
        Clique m;
        int s = size(random);
        for (int k = 0; k < s; k++) {
            // Of 100 rolls, 0 to 9 give a missing member and 10 to 17 repeat an earlier entry,
            // which may itself be -1. The rest draw a vertex. The check for an empty clique
            // matters because a distribution from 0 to -1 is not allowed.
            int roll = percent(random);
            if (roll < 10)
                m.push_back(-1);
            else if (roll < 18 && !m.empty())
                m.push_back(m[std::uniform_int_distribution<int>(0, int(m.size()) - 1)(random)]);
            else
                m.push_back(vertex(random));
        }
        cliques.push_back(m);
    }
    return cliques;
}

TEST(CliqueAdjacency, GivesTheListsAndEdgeCountOfAddEdge) {
    const struct {
        const char *name;
        int n;
        std::vector<Clique> cliques;
    } cases[] = {
        {"no clique", 3, {}},
        {"two bars sharing a node", 3, {{0, 1}, {1, 2}}},
        {"missing members", 4, {{-1, 2, -1, 0}, {3, -1}}},
        {"a member twice, first and last", 4, {{1, 0, 2, 1}, {3, 1}}},
        {"a member three times", 3, {{2, 2, 0, 2}}},
        {"the same clique twice", 4, {{0, 3, 1}, {0, 3, 1}}},
        {"isolated vertices", 6, {{4, 1}}},
    };
    // Both modes run on each case because they can differ in the edge count and in the order of
    // the neighbours.
    for (const auto &c : cases)
        for (Pairs pairs : {Pairs::Unordered, Pairs::Ordered}) {
            Built expected = byAddEdge(c.n, c.cliques, pairs);
            Built built = byCliques(c.n, c.cliques, pairs);
            EXPECT_EQ(built.adjacency, expected.adjacency) << c.name;
            EXPECT_EQ(built.edges, expected.edges) << c.name;
        }
}

TEST(CliqueAdjacency, AgreesWithAddEdgeOnRandomCliques) {
    std::mt19937 random(2024);
    // n runs from 1 to 40 and the number of cliques from 1 to 25. With n = 1 a clique can only
    // pair the vertex with itself.
    for (int trial = 0; trial < 60; trial++) {
        int n = 1 + trial % 40;
        std::vector<Clique> cliques = randomCliques(random, n, 1 + trial % 25, 9);
        for (Pairs pairs : {Pairs::Unordered, Pairs::Ordered}) {
            Built expected = byAddEdge(n, cliques, pairs);
            Built built = byCliques(n, cliques, pairs);
            EXPECT_EQ(built.adjacency, expected.adjacency) << trial;
            EXPECT_EQ(built.edges, expected.edges) << trial;
        }
    }
}

TEST(CliqueAdjacency, StopsWhenTheVertexIsRefused) {
    CliqueAdjacency adjacency(Pairs::Unordered);
    Clique m = {0, 1, 2};
    adjacency.addClique(m.data(), 3);
    int calls = 0;
    // Returns true for the first vertex and false for the second, so the third is never offered.
    adjacency.build(3, [&](int, const int *, int) { return ++calls < 2; });
    EXPECT_EQ(calls, 2);
}

TEST(Vertex, SetAdjacencyTakesTheWholeList) {
    Vertex vertex(4, 4);
    std::vector<int> many;
    for (int k = 0; k < 20; k++)
        many.push_back(100 + k);
    vertex.setAdjacency(many.data(), 20);
    EXPECT_EQ(vertex.getDegree(), 20);
    ASSERT_EQ(vertex.getAdjacency().Size(), 20);
    // The list is allocated at its exact length, with no room to spare.
    EXPECT_EQ(vertex.getAdjacency().Capacity(), 20);
    EXPECT_EQ(vertex.getAdjacency()(19), 119);
    // An edge added afterwards goes after the list, a repeat is refused.
    EXPECT_EQ(vertex.addEdge(7), 0);
    // 105 is among the 100 .. 119 set above, so it is found as a repeat and the degree rises only
    // for the 7.
    EXPECT_EQ(vertex.addEdge(105), 1);
    EXPECT_EQ(vertex.getDegree(), 21);
    // A count of zero empties the list, and no array is needed for it.
    vertex.setAdjacency(nullptr, 0);
    EXPECT_EQ(vertex.getDegree(), 0);
}

} // namespace
