// The fill-reducing orderings of the symmetric sparse package.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "equations/SymSparseFactor.h"
#include "equations/SymSparseOrderings.h"

namespace {

// Compressed symmetric adjacency built from an edge list.
struct Adjacency {
    Adjacency(int n, const std::vector<std::pair<int, int>> &edges) : n(n) {
        std::vector<std::vector<int>> lists(n);
        for (auto [a, b] : edges) {
            lists[a].push_back(b);
            lists[b].push_back(a);
        }
        xadj.push_back(0);
        for (auto &list : lists) {
            std::sort(list.begin(), list.end());
            adjncy.insert(adjncy.end(), list.begin(), list.end());
            xadj.push_back(int(adjncy.size()));
        }
    }
    int n;
    std::vector<int> xadj, adjncy;
};

std::vector<std::pair<int, int>> pathEdges(int n) {
    std::vector<std::pair<int, int>> edges;
    for (int i = 0; i + 1 < n; i++)
        edges.push_back({i, i + 1});
    return edges;
}

std::vector<std::pair<int, int>> gridEdges(int nx, int ny) {
    std::vector<std::pair<int, int>> edges;
    for (int j = 0; j < ny; j++)
        for (int i = 0; i < nx; i++) {
            if (i + 1 < nx)
                edges.push_back({i + nx * j, i + 1 + nx * j});
            if (j + 1 < ny)
                edges.push_back({i + nx * j, i + nx * (j + 1)});
        }
    return edges;
}

enum Kind { MinimumDegree, NestedDissection, ReverseCuthillMcKee };

std::vector<int> order(Kind kind, const Adjacency &g, std::vector<int> *inverse = nullptr) {
    std::vector<int> perm(g.n, -1), inv(g.n, -1);
    testing::internal::CaptureStdout();
    if (kind == MinimumDegree)
        multipleMinimumDegree(g.n, g.xadj.data(), g.adjncy.data(), perm.data(), inv.data());
    else if (kind == NestedDissection)
        nestedDissection(g.n, g.xadj.data(), g.adjncy.data(), perm.data());
    else
        reverseCuthillMcKee(g.n, g.xadj.data(), g.adjncy.data(), perm.data());
    testing::internal::GetCapturedStdout();
    if (inverse != nullptr)
        *inverse = inv;
    return perm;
}

bool isPermutation(const std::vector<int> &perm) {
    std::vector<int> sorted(perm);
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < int(sorted.size()); i++)
        if (sorted[i] != i)
            return false;
    return true;
}

TEST(SymSparseOrderings, EveryOrderingIsAPermutation) {
    std::vector<std::pair<int, int>> pieces = gridEdges(6, 5);
    for (auto [a, b] : pathEdges(9))
        pieces.push_back({a + 30, b + 30}); // a second piece, then 3 lone equations
    const struct {
        const char *name;
        Adjacency graph;
    } graphs[] = {
        {"one equation", Adjacency(1, {})},
        {"two lone equations", Adjacency(2, {})},
        {"a path", Adjacency(17, pathEdges(17))},
        {"a grid", Adjacency(143, gridEdges(13, 11))},
        {"a complete graph",
         Adjacency(
             5, {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}})},
        {"a grid, a path and three lone equations", Adjacency(42, pieces)},
    };
    for (const auto &g : graphs) {
        for (Kind kind : {MinimumDegree, NestedDissection, ReverseCuthillMcKee}) {
            std::vector<int> inv;
            std::vector<int> perm = order(kind, g.graph, &inv);
            EXPECT_TRUE(isPermutation(perm)) << g.name << " ordering " << kind;
            if (kind == MinimumDegree) {
                for (int i = 0; i < g.graph.n; i++)
                    EXPECT_EQ(inv[perm[i]], i) << g.name;
            }
        }
    }
}

TEST(SymSparseOrderings, MinimumDegreeNumbersLoneEquationsFirstAndLeavesBeforeTheCentre) {
    // Lone equations 1 and 4; a star with centre 2 and leaves 0, 3, 5, 6.
    Adjacency g(7, {{2, 0}, {2, 3}, {2, 5}, {2, 6}});
    std::vector<int> perm = order(MinimumDegree, g);
    std::vector<int> first(perm.begin(), perm.begin() + 2);
    std::sort(first.begin(), first.end());
    EXPECT_EQ(first, (std::vector<int>{1, 4}));
    EXPECT_EQ(perm[6], 2);
}

TEST(SymSparseOrderings, ReverseCuthillMcKeeNumbersAPathFromOneEnd) {
    Adjacency g(12, pathEdges(12));
    std::vector<int> perm = order(ReverseCuthillMcKee, g);
    ASSERT_TRUE(perm[0] == 0 || perm[0] == 11);
    for (int i = 0; i + 1 < 12; i++)
        EXPECT_EQ(std::abs(perm[i + 1] - perm[i]), 1);
}

// Each piece is numbered as a whole, one after the other.
TEST(SymSparseOrderings, ReverseCuthillMcKeeOrdersPieceByPiece) {
    std::vector<std::pair<int, int>> edges;
    for (int i = 0; i + 2 < 20; i += 2) {
        edges.push_back({i, i + 2});     // evens: one path
        edges.push_back({i + 1, i + 3}); // odds: another
    }
    Adjacency g(21, edges); // 20 alone
    std::vector<int> perm = order(ReverseCuthillMcKee, g);
    auto piece = [](int v) { return v == 20 ? 2 : v % 2; };
    int changes = 0;
    for (int i = 0; i + 1 < 21; i++)
        if (piece(perm[i]) != piece(perm[i + 1]))
            changes++;
    EXPECT_EQ(changes, 2);
}

TEST(SymSparseOrderings, NestedDissectionReportsWhenItIsDone) {
    Adjacency g(400, gridEdges(20, 20));
    std::vector<int> perm(400);
    testing::internal::CaptureStdout();
    nestedDissection(g.n, g.xadj.data(), g.adjncy.data(), perm.data());
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(isPermutation(perm));
    EXPECT_EQ(out.rfind("breaking out at i ", 0), 0u) << out;
    EXPECT_NE(out.find(" nums 400 neqns 400\n"), std::string::npos) << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1);
}

// The point of the orderings: on a grid, minimum degree and nested
// dissection leave far less fill than a banded numbering.
TEST(SymSparseOrderings, MinimumDegreeAndNestedDissectionBeatABandOnAGrid) {
    Adjacency g(900, gridEdges(30, 30));
    long long fill[4] = {0, 0, 0, 0};
    for (int ordering = 1; ordering <= 3; ordering++) {
        SymSparseFactor factor;
        testing::internal::CaptureStdout();
        factor.symbolicFactor(g.xadj.data(), g.adjncy.data(), g.n, ordering);
        testing::internal::GetCapturedStdout();
        fill[ordering] = static_cast<long long>(factor.getNumSegmentEntries());
        for (int i = 0; i < g.n; i++)
            fill[ordering] += factor.getEnvelopeLength(i);
    }
    // Reverse Cuthill-McKee numbers the grid by anti-diagonals: about two
    // thirds of the 900 x 30 entries of the full band.
    EXPECT_GT(fill[3], 15000);
    EXPECT_LT(fill[1], fill[3] * 55 / 100) << fill[1] << " " << fill[3];
    EXPECT_LT(fill[2], fill[3] * 65 / 100) << fill[2] << " " << fill[3];
}

TEST(SymSparseOrderings, LevelStructuresOfAPath) {
    Adjacency g(7, pathEdges(7));
    std::vector<int> mask(7, 0), xls(8), ls(7);
    // From the middle: levels {3}, {2, 4}, {1, 5}, {0, 6}.
    EXPECT_EQ(
        rootedLevelStructure(3, g.xadj.data(), g.adjncy.data(), mask.data(), xls.data(), ls.data()),
        3);
    EXPECT_EQ(std::vector<int>(xls.begin(), xls.begin() + 5), (std::vector<int>{0, 1, 3, 5, 7}));
    EXPECT_EQ(mask, std::vector<int>(7, 0));

    // A masked equation cuts the path.
    mask[5] = -1;
    EXPECT_EQ(
        rootedLevelStructure(3, g.xadj.data(), g.adjncy.data(), mask.data(), xls.data(), ls.data()),
        3);
    EXPECT_EQ(xls[4], 5); // 3, 2, 4, 1, 0
    mask[5] = 0;

    // A pseudo-peripheral root of a path is one of its ends.
    int lastLevel = 0;
    int root = pseudoPeripheralRoot(3, g.xadj.data(), g.adjncy.data(), mask.data(), lastLevel,
                                    xls.data(), ls.data());
    EXPECT_TRUE(root == 0 || root == 6);
    EXPECT_EQ(lastLevel, 6);

    // componentDegrees: the piece and each equation's unmasked neighbours.
    std::vector<int> degree(7, -1), work(7, 0);
    mask[0] = -1;
    EXPECT_EQ(componentDegrees(4, g.xadj.data(), g.adjncy.data(), mask.data(), degree.data(),
                               ls.data(), work.data()),
              6);
    EXPECT_EQ(degree[1], 1);
    EXPECT_EQ(degree[4], 2);
    EXPECT_EQ(degree[6], 1);
    EXPECT_EQ(work, std::vector<int>(7, 0));
}

} // namespace
