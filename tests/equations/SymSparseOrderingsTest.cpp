// The fill-reducing orderings of the symmetric sparse package.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "equations/SymSparseFactor.h"
#include "equations/SymSparseOrderings.h"

namespace {

// Compressed symmetric adjacency built from an edge list.
struct Adjacency {
    // Enters each edge in the lists of both its ends, so the caller gives an undirected edge once
    // and no edge from a vertex to itself. With n = 3 and the edges {0, 1} and {1, 2} the lists
    // are {1}, {0, 2}, {1}, which become xadj = 0, 1, 3, 4 and adjncy = 1, 0, 2, 1.
    Adjacency(int n, const std::vector<std::pair<int, int>> &edges) : n(n) {
        std::vector<std::vector<int>> lists(n);
        for (auto [a, b] : edges) {
            lists[a].push_back(b);
            lists[b].push_back(a);
        }
        // The leading 0 gives xadj n + 1 entries: the neighbours of v are adjncy[xadj[v]] up to,
        // but not including, adjncy[xadj[v + 1]]. A lone equation has two equal offsets.
        xadj.push_back(0);
        for (auto &list : lists) {
            // Ascending neighbours make the arrays independent of the order in which the edges
            // were listed.
            std::sort(list.begin(), list.end());
            adjncy.insert(adjncy.end(), list.begin(), list.end());
            xadj.push_back(int(adjncy.size()));
        }
    }
    int n;
    std::vector<int> xadj, adjncy;
};

// Gives n - 1 edges, and none for n = 1.
std::vector<std::pair<int, int>> pathEdges(int n) {
    std::vector<std::pair<int, int>> edges;
    for (int i = 0; i + 1 < n; i++)
        edges.push_back({i, i + 1});
    return edges;
}

// Point (i, j) has the number i + nx * j. It contributes just the edges to its successors in i and
// in j, so no edge comes twice: a 6 by 5 grid has 5 * 5 + 6 * 4 = 49 edges.
std::vector<std::pair<int, int>> gridEdges(int nx, int ny) {
    std::vector<std::pair<int, int>> edges;
    for (int j = 0; j < ny; j++)
        for (int i = 0; i < nx; i++) {
            // Without this bound the last point of a row would be joined to the first of the next,
            // 5 to 6 when nx = 6.
            if (i + 1 < nx)
                edges.push_back({i + nx * j, i + 1 + nx * j});
            if (j + 1 < ny)
                edges.push_back({i + nx * j, i + nx * (j + 1)});
        }
    return edges;
}

// These values start at 0 and serve order() alone. SymSparseFactor::symbolicFactor counts the same
// three orderings from 1, so a Kind must not be passed to it.
enum Kind { MinimumDegree, NestedDissection, ReverseCuthillMcKee };

// Returns perm, where perm[k] is the equation numbered k-th. Both arrays start at -1, so an entry
// the ordering leaves unwritten fails isPermutation. Only minimum degree fills the inverse; for
// the other kinds it comes back as all -1.
std::vector<int> order(Kind kind, const Adjacency &g, std::vector<int> *inverse = nullptr) {
    std::vector<int> perm(g.n, -1), inv(g.n, -1);
    // Keeps the line that nestedDissection prints out of the test output. Googletest allows one
    // stderr capture at a time, so order() must not be called while another is open.
    testing::internal::CaptureStderr();
    if (kind == MinimumDegree)
        multipleMinimumDegree(g.n, g.xadj.data(), g.adjncy.data(), perm.data(), inv.data());
    else if (kind == NestedDissection)
        nestedDissection(g.n, g.xadj.data(), g.adjncy.data(), perm.data());
    else
        reverseCuthillMcKee(g.n, g.xadj.data(), g.adjncy.data(), perm.data());
    testing::internal::GetCapturedStderr();
    if (inverse != nullptr)
        *inverse = inv;
    return perm;
}

// Once sorted, a permutation of 0 .. n-1 has i at place i. A repeat, a gap or a leftover -1 breaks
// that: {0, 2, 2} fails at i = 1.
bool isPermutation(const std::vector<int> &perm) {
    std::vector<int> sorted(perm);
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < int(sorted.size()); i++)
        if (sorted[i] != i)
            return false;
    return true;
}

TEST(SymSparseOrderings, EveryOrderingIsAPermutation) {
    // The grid takes equations 0 to 29 and the shifted path 30 to 38, which leaves 39, 40 and 41
    // without edges in the graph of 42.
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
                // The inverse has to undo perm entry by entry; this is checked for the one
                // ordering that returns it.
                for (int i = 0; i < g.graph.n; i++)
                    EXPECT_EQ(inv[perm[i]], i) << g.name;
            }
        }
    }
}

TEST(SymSparseOrderings, MinimumDegreeNumbersLoneEquationsFirstAndLeavesBeforeTheCentre) {
    // Lone equations 1 and 4; a star with centre 2 and leaves 0, 3, 5, 6.
    Adjacency g(7, {{2, 0}, {2, 3}, {2, 5}, {2, 6}});
    // The lone equations have degree 0 and may come in either order, hence the sort. The leaves
    // have degree 1 and the centre 4. After three leaves are gone the centre also has degree 1,
    // and the test still expects it after the fourth.
    std::vector<int> perm = order(MinimumDegree, g);
    std::vector<int> first(perm.begin(), perm.begin() + 2);
    std::sort(first.begin(), first.end());
    EXPECT_EQ(first, (std::vector<int>{1, 4}));
    EXPECT_EQ(perm[6], 2);
}

TEST(SymSparseOrderings, ReverseCuthillMcKeeNumbersAPathFromOneEnd) {
    Adjacency g(12, pathEdges(12));
    std::vector<int> perm = order(ReverseCuthillMcKee, g);
    // Either end may come first. From there, steps of one in a permutation can only run straight
    // to the other end.
    ASSERT_TRUE(perm[0] == 0 || perm[0] == 11);
    for (int i = 0; i + 1 < 12; i++)
        EXPECT_EQ(std::abs(perm[i + 1] - perm[i]), 1);
}

// Each piece is numbered as a whole, one after the other.
TEST(SymSparseOrderings, ReverseCuthillMcKeeOrdersPieceByPiece) {
    // Evens and odds form two paths of ten equations each whose numbers interleave, so an ordering
    // that merely followed the equation numbers would change piece at every step.
    std::vector<std::pair<int, int>> edges;
    for (int i = 0; i + 2 < 20; i += 2) {
        edges.push_back({i, i + 2});     // evens: one path
        edges.push_back({i + 1, i + 3}); // odds: another
    }
    Adjacency g(21, edges); // 20 alone
    std::vector<int> perm = order(ReverseCuthillMcKee, g);
    // 20 is even, so it has to be singled out before the parity test or it would count with the
    // evens.
    auto piece = [](int v) { return v == 20 ? 2 : v % 2; };
    int changes = 0;
    for (int i = 0; i + 1 < 21; i++)
        if (piece(perm[i]) != piece(perm[i + 1]))
            changes++;
    // Three pieces, each numbered without interruption, meet at two places whatever their order.
    EXPECT_EQ(changes, 2);
}

TEST(SymSparseOrderings, NestedDissectionReportsWhenItIsDone) {
    Adjacency g(400, gridEdges(20, 20));
    std::vector<int> perm(400);
    testing::internal::CaptureStderr();
    nestedDissection(g.n, g.xadj.data(), g.adjncy.data(), perm.data());
    std::string out = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(isPermutation(perm));
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // Together with the newline count it demands a single report per call, whose nums equals
    // neqns: all 400 equations were numbered.
    EXPECT_EQ(out.rfind("breaking out at i ", 0), 0u) << out;
    EXPECT_NE(out.find(" nums 400 neqns 400\n"), std::string::npos) << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1);
}

// The point of the orderings: on a grid, minimum degree and nested
// dissection leave far less fill than a banded numbering.
TEST(SymSparseOrderings, MinimumDegreeAndNestedDissectionBeatABandOnAGrid) {
    Adjacency g(900, gridEdges(30, 30));
    // Indexed by the ordering number given to symbolicFactor, 1 to 3; entry 0 stays zero.
    long long fill[4] = {0, 0, 0, 0};
    for (int ordering = 1; ordering <= 3; ordering++) {
        SymSparseFactor factor;
        testing::internal::CaptureStderr();
        factor.symbolicFactor(g.xadj.data(), g.adjncy.data(), g.n, ordering);
        testing::internal::GetCapturedStderr();
        // The entries of L below the diagonal are held in two places, the segments and the
        // envelope of each row, and both must be added. The 900 diagonal entries are left out for
        // all three orderings alike.
        fill[ordering] = static_cast<long long>(factor.getNumSegmentEntries());
        for (int i = 0; i < g.n; i++)
            fill[ordering] += factor.getEnvelopeLength(i);
    }
    // Reverse Cuthill-McKee numbers the grid by anti-diagonals: about two
    // thirds of the 900 x 30 entries of the full band.
    EXPECT_GT(fill[3], 15000);
    // Multiplying before dividing keeps the percentage in whole numbers: a band fill of 18000
    // gives the limits 9900 and 11700, whereas 55 / 100 alone would be 0.
    EXPECT_LT(fill[1], fill[3] * 55 / 100) << fill[1] << " " << fill[3];
    EXPECT_LT(fill[2], fill[3] * 65 / 100) << fill[2] << " " << fill[3];
}

TEST(SymSparseOrderings, LevelStructuresOfAPath) {
    Adjacency g(7, pathEdges(7));
    // A mask of 0 lets an equation take part. xls has one entry more than there are equations,
    // because a structure of 7 levels needs 8 offsets.
    std::vector<int> mask(7, 0), xls(8), ls(7);
    // From the middle: levels {3}, {2, 4}, {1, 5}, {0, 6}.
    EXPECT_EQ(
        rootedLevelStructure(3, g.xadj.data(), g.adjncy.data(), mask.data(), xls.data(), ls.data()),
        3);
    // Level k occupies ls from xls[k] up to xls[k + 1], so the level sizes 1, 2, 2, 2 add up to
    // these offsets. The returned 3 is the index of the last level, not the number of levels.
    EXPECT_EQ(std::vector<int>(xls.begin(), xls.begin() + 5), (std::vector<int>{0, 1, 3, 5, 7}));
    // The search leaves the mask as it found it, so the same array serves the next call.
    EXPECT_EQ(mask, std::vector<int>(7, 0));

    // A masked equation cuts the path.
    mask[5] = -1;
    // Masking 5 also cuts off 6. The levels become {3}, {2, 4}, {1}, {0}: the last index is still
    // 3, but five equations are reached instead of seven.
    EXPECT_EQ(
        rootedLevelStructure(3, g.xadj.data(), g.adjncy.data(), mask.data(), xls.data(), ls.data()),
        3);
    EXPECT_EQ(xls[4], 5); // 3, 2, 4, 1, 0
    // Left masked, 5 would shorten the path to 0 .. 4 and the root found next would be 0 or 4.
    mask[5] = 0;

    // A pseudo-peripheral root of a path is one of its ends.
    int lastLevel = 0;
    int root = pseudoPeripheralRoot(3, g.xadj.data(), g.adjncy.data(), mask.data(), lastLevel,
                                    xls.data(), ls.data());
    EXPECT_TRUE(root == 0 || root == 6);
    EXPECT_EQ(lastLevel, 6);

    // componentDegrees: the piece and each equation's unmasked neighbours.
    std::vector<int> degree(7, -1), work(7, 0);
    // With 0 masked the piece around 4 is 1 .. 6, six equations. Equation 1 loses a neighbour and
    // drops to degree 1, as at the true end 6.
    mask[0] = -1;
    EXPECT_EQ(componentDegrees(4, g.xadj.data(), g.adjncy.data(), mask.data(), degree.data(),
                               ls.data(), work.data()),
              6);
    EXPECT_EQ(degree[1], 1);
    EXPECT_EQ(degree[4], 2);
    EXPECT_EQ(degree[6], 1);
    // The work array goes in as zeros and must come back as zeros.
    EXPECT_EQ(work, std::vector<int>(7, 0));
}

} // namespace

namespace {

// Random graphs of a few loosely joined pieces.
Adjacency randomAdjacency(unsigned seed) {
    // The generator's sequence is fixed by the C++ standard and is reduced with % alone, so a seed
    // gives the same graph with every library. There are 1 to 60 vertices, and each pair a < b is
    // joined with a chance of 8 in 100.
    std::mt19937 random(seed);
    int n = 1 + int(random() % 60);
    std::vector<std::pair<int, int>> edges;
    for (int a = 0; a < n; a++)
        for (int b = a + 1; b < n; b++)
            if (random() % 100 < 8)
                edges.push_back({a, b});
    return Adjacency(n, edges);
}

// The entries of L by plain symbolic elimination on a dense boolean matrix.
long long eliminatedEntries(const Adjacency &g, const std::vector<int> &perm) {
    int n = g.n;
    std::vector<int> inv(n);
    for (int i = 0; i < n; i++)
        inv[perm[i]] = i;
    // f is indexed by position in the ordering, not by equation, and is kept symmetric so that
    // column k can be read for all later rows.
    std::vector<std::vector<bool>> f(n, std::vector<bool>(n, false));
    for (int a = 0; a < n; a++)
        for (int p = g.xadj[a]; p < g.xadj[a + 1]; p++)
            f[inv[a]][inv[g.adjncy[p]]] = true;
    // Starts with the diagonal; the loop adds what lies below it.
    long long entries = n;
    for (int k = 0; k < n; k++)
        for (int i = k + 1; i < n; i++)
            if (f[i][k]) {
                entries++;
                // Eliminating k joins all its later neighbours to each other, which is the fill.
                // The writes touch only rows and columns after k, so column k does not change
                // while it is being counted.
                for (int j = k + 1; j < n; j++)
                    if (f[j][k])
                        f[i][j] = f[j][i] = true;
            }
    return entries;
}

} // namespace

TEST(SymSparseOrderings, FactorEntriesCountTheFillOfAnyOrder) {
    for (unsigned seed = 1; seed <= 40; seed++) {
        Adjacency g = randomAdjacency(seed);
        std::vector<int> perm(g.n);
        for (int i = 0; i < g.n; i++)
            perm[i] = i;
        std::mt19937 random(seed);
        for (int shuffle = 0; shuffle < 3; shuffle++) {
            EXPECT_EQ(factorEntries(g.n, g.xadj.data(), g.adjncy.data(), perm.data()),
                      eliminatedEntries(g, perm))
                << "seed " << seed;
            // Shuffling after the comparison makes the first round the graph's own numbering and
            // the next two shuffled ones, 120 comparisons over the 40 seeds.
            std::shuffle(perm.begin(), perm.end(), random);
        }
    }
    // A path of five numbered from one end has no fill: 5 diagonal and 4
    // path entries. In the order 2 1 3 0 4, eliminating 2 joins 1 and 3,
    // then 1 joins 3 and 0, then 3 joins 0 and 4: three entries more.
    Adjacency path(5, pathEdges(5));
    // By columns, the second order leaves 2, 2, 2, 1 and 0 entries below the diagonal, which with
    // the 5 on it make 12.
    std::vector<int> fromEnd = {0, 1, 2, 3, 4}, fromMiddle = {2, 1, 3, 0, 4};
    EXPECT_EQ(factorEntries(5, path.xadj.data(), path.adjncy.data(), fromEnd.data()), 9);
    EXPECT_EQ(factorEntries(5, path.xadj.data(), path.adjncy.data(), fromMiddle.data()), 12);
}

// The libraries' orderings are permutations, and the symbolic phase keeps
// whichever of them and our own leaves less fill.
TEST(SymSparseOrderings, TheLibrariesOrderingsAreTakenOnlyForLessFill) {
    Adjacency g(900, gridEdges(30, 30));
    for (bool dissection : {false, true}) {
        std::vector<int> library(g.n), ours(g.n), inv(g.n);
        bool made =
            dissection
                ? multilevelNestedDissection(g.n, g.xadj.data(), g.adjncy.data(), library.data())
                : approximateMinimumDegree(g.n, g.xadj.data(), g.adjncy.data(), library.data());
        // Without a library ordering there is nothing to compare with, so the test ends here.
        ASSERT_TRUE(made);
        EXPECT_TRUE(isPermutation(library));
        // One capture covers both our own ordering and symbolicFactor, since nested dissection
        // reports on stderr.
        testing::internal::CaptureStderr();
        if (dissection)
            nestedDissection(g.n, g.xadj.data(), g.adjncy.data(), ours.data());
        else
            multipleMinimumDegree(g.n, g.xadj.data(), g.adjncy.data(), ours.data(), inv.data());

        SymSparseFactor factor;
        factor.symbolicFactor(g.xadj.data(), g.adjncy.data(), g.n, dissection ? 2 : 1);
        testing::internal::GetCapturedStderr();
        // factorEntries counts the diagonal while the segment and envelope counts do not, so n is
        // added before the two are compared.
        long long stored = static_cast<long long>(factor.getNumSegmentEntries()) + g.n;
        for (int i = 0; i < g.n; i++)
            stored += factor.getEnvelopeLength(i);
        // The smaller count is expected whichever side it comes from, so a symbolic phase that
        // ignored one candidate would fail wherever that one has less fill.
        long long best =
            std::min(factorEntries(g.n, g.xadj.data(), g.adjncy.data(), ours.data()),
                     factorEntries(g.n, g.xadj.data(), g.adjncy.data(), library.data()));
        EXPECT_EQ(stored, best) << (dissection ? "nested dissection" : "minimum degree");
    }
}
