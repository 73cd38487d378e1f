#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <numeric>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "analysis/MyRCM.h"
#include "analysis/RCM.h"
#include "analysis/SimpleNumberer.h"
#include "core/ID.h"
#include "core/RecordingStream.h"
#include "graph/Graph.h"
#include "graph/Vertex.h"
#include "graph/VertexIter.h"

namespace {

using Edges = std::vector<std::pair<int, int>>;

// A graph with the given vertex tags (ref = tag + refOffset) and edges added
// in order.
void build(Graph &graph, const std::vector<int> &tags, const Edges &edges, int refOffset = 0) {
    for (int tag : tags)
        ASSERT_TRUE(graph.addVertex(new Vertex(tag, tag + refOffset), false));
    for (const auto &e : edges)
        ASSERT_GE(graph.addEdge(e.first, e.second), 0);
}

std::vector<int> range(int n) {
    std::vector<int> tags(n);
    std::iota(tags.begin(), tags.end(), 0);
    return tags;
}

std::vector<int> toVector(const ID &id) {
    std::vector<int> v;
    for (int i = 0; i < id.Size(); i++)
        v.push_back(id(i));
    return v;
}

// ---------------------------------------------------------------------------
// A plain rendering of the orderings, written from their description with no
// shortcut: every candidate is walked to the end. The numberers must give
// exactly the same orders.

struct Adjacency {
    std::vector<int> order;             // vertex tags in the graph's order
    std::map<int, std::vector<int>> of; // adjacency by tag
};

Adjacency adjacencyOf(Graph &graph) {
    Adjacency a;
    VertexIter &vertices = graph.getVertices();
    Vertex *v;
    while ((v = vertices()) != nullptr) {
        a.order.push_back(v->getTag());
        a.of[v->getTag()] = toVector(v->getAdjacency());
    }
    return a;
}

struct Walk {
    std::vector<int> result;
    long long profile = 0;
    int levelStart = 0;
};

// The reverse breadth-first walk; with stopAtLastMark the walk of the
// start-vertex search, which tracks the level marker.
Walk reverseWalk(const Adjacency &a, int start) {
    int n = static_cast<int>(a.order.size());
    std::map<int, int> mark;
    for (int t : a.order)
        mark[t] = -1;
    Walk w;
    w.result.assign(n, -1);
    int current = n - 1, next = n - 2, level = n - 2;
    w.result[current] = start;
    mark[start] = current;
    std::size_t iter = 0;
    while (next >= 0) {
        for (int t : a.of.at(w.result[current])) {
            if (mark[t] == -1) {
                mark[t] = next;
                w.result[next] = t;
                w.profile += current - next;
                next--;
            }
        }
        // Once every vertex has its mark the level marker stays where the
        // last level began.
        if (next < 0)
            break;
        current--;
        if (level == current)
            level = next;
        if (current == next && current >= 0) {
            while (mark[a.order[iter]] != -1)
                iter++;
            int root = a.order[iter];
            mark[root] = current;
            w.result[current] = root;
            next--;
            level = next;
        }
    }
    w.levelStart = level;
    return w;
}

std::vector<int> referenceRCMList(const Adjacency &a, const std::vector<int> &starts) {
    Walk best;
    bool found = false;
    for (int s : starts) {
        Walk w = reverseWalk(a, a.of.count(s) ? s : a.order[0]);
        if (!found || w.profile < best.profile) {
            best = w;
            found = true;
        }
    }
    return best.result;
}

std::vector<int> referenceRCM(const Adjacency &a, bool search) {
    Walk first = reverseWalk(a, a.order[0]);
    if (search && first.levelStart > 0)
        return referenceRCMList(
            a, std::vector<int>(first.result.begin(), first.result.begin() + first.levelStart));
    return first.result;
}

// The listed vertices last; refs are tag + refOffset.
std::vector<int> referenceMyRCMList(const Adjacency &a, const std::vector<int> &listed,
                                    int refOffset) {
    int n = static_cast<int>(a.order.size());
    int m = static_cast<int>(listed.size());
    std::set<int> inList(listed.begin(), listed.end());
    std::vector<int> best;
    long long bestProfile = LLONG_MAX;
    for (int k = 0; k < m; k++) {
        std::map<int, int> mark;
        for (int t : a.order)
            mark[t] = -1;
        std::vector<int> flag(m, 0), result(n, -1);
        flag[k] = 1;
        mark[listed[k]] = n - 1;
        result[n - 1] = listed[k];
        int current = n - 1, next = n - 2, numbered = 1;
        long long p = 1;
        while (numbered < m) {
            for (int t : a.of.at(result[current])) {
                if (inList.count(t) && mark[t] == -1) {
                    mark[t] = next;
                    flag[std::find(listed.begin(), listed.end(), t) - listed.begin()] = 1;
                    result[next] = t;
                    numbered++;
                    p += current - next;
                    next--;
                }
            }
            current--;
            if (current == next) {
                if (numbered >= m)
                    break;
                int q = 0;
                while (flag[q])
                    q++;
                mark[listed[q]] = current;
                flag[q] = 1;
                result[current] = listed[q];
                numbered++;
                next--;
            }
        }
        current = n - 1;
        next = n - m - 1;
        std::size_t iter = 0;
        while (next >= 0) {
            for (int t : a.of.at(result[current])) {
                if (mark[t] == -1) {
                    mark[t] = next;
                    result[next] = t;
                    p += current - next;
                    next--;
                }
            }
            current--;
            if (current == next && current >= 0) {
                while (mark[a.order[iter]] != -1)
                    iter++;
                mark[a.order[iter]] = current;
                result[current] = a.order[iter];
                next--;
            }
        }
        if (p < bestProfile) {
            bestProfile = p;
            best = result;
        }
    }
    for (int &t : best)
        t += refOffset;
    return best;
}

// Mesh-like random graphs: a grid of the given size with some extra chords,
// some edges dropped (which can split it) and the tags shuffled so that the
// first vertex is anywhere.
void buildRandomMesh(Graph &graph, std::mt19937 &random, int rows, int cols, int refOffset = 0) {
    int n = rows * cols;
    std::vector<int> tagOf = range(n);
    std::shuffle(tagOf.begin(), tagOf.end(), random);
    Edges edges;
    std::uniform_real_distribution<double> u(0.0, 1.0);
    for (int r = 0; r < rows; r++)
        for (int c = 0; c < cols; c++) {
            int i = r * cols + c;
            if (c + 1 < cols && u(random) < 0.9)
                edges.push_back({tagOf[i], tagOf[i + 1]});
            if (r + 1 < rows && u(random) < 0.9)
                edges.push_back({tagOf[i], tagOf[i + cols]});
            if (r + 1 < rows && c + 1 < cols && u(random) < 0.3)
                edges.push_back({tagOf[i], tagOf[i + cols + 1]});
        }
    std::shuffle(edges.begin(), edges.end(), random);
    build(graph, range(n), edges, refOffset);
}

// Half-bandwidth of the order: the largest position difference of an edge.
int bandwidth(Graph &graph, const ID &order) {
    std::vector<int> position(order.Size());
    for (int i = 0; i < order.Size(); i++)
        position[order(i)] = i;
    int band = 0;
    VertexIter &vertices = graph.getVertices();
    Vertex *v;
    while ((v = vertices()) != nullptr) {
        const ID &adj = v->getAdjacency();
        for (int i = 0; i < adj.Size(); i++)
            band = std::max(band, std::abs(position[v->getTag()] - position[adj(i)]));
    }
    return band;
}

bool isPermutation(const ID &order, int n) {
    std::vector<int> v = toVector(order);
    std::sort(v.begin(), v.end());
    return v == range(n);
}

// ---------------------------------------------------------------------------

TEST(RCM, PathFromItsEndNumbersTheStartLast) {
    for (bool search : {false, true}) {
        Graph graph(4);
        build(graph, range(4), {{0, 1}, {1, 2}, {2, 3}});
        RCM rcm(search);
        const ID &order = search ? rcm.number(graph, -1) : rcm.number(graph, 0);
        EXPECT_EQ(toVector(order), std::vector<int>({3, 2, 1, 0})) << "search " << search;
        // tmp holds each vertex's 1-based position.
        for (int tag = 0; tag < 4; tag++)
            EXPECT_EQ(graph.getVertexPtr(tag)->getTmp(), 4 - tag);
    }
}

// The walk from the centre of a star numbers all three leaves while it
// expands the centre, so the leaves are the last level: the leaves 3 and 2
// are the candidates (positions 0 and 1), both start walks of profile
// 1 + 1 + 2 = 4, and the earlier, 3, wins. The centre then sits at position
// 2, one away from its farthest leaf less than when numbered last.
TEST(RCM, StarAndDisconnectedGraphs) {
    Graph star(4);
    build(star, range(4), {{0, 1}, {0, 2}, {0, 3}});
    RCM searching(true);
    EXPECT_EQ(toVector(searching.number(star, -1)), std::vector<int>({2, 1, 0, 3}));

    // 0 gets 3, 1 gets 2, the restart takes 2 (mark 1) and 3 gets 0.
    Graph pairs(4);
    build(pairs, range(4), {{0, 1}, {2, 3}});
    RCM plain(false);
    EXPECT_EQ(toVector(plain.number(pairs, -1)), std::vector<int>({3, 2, 1, 0}));
}

// A path of five vertices whose first vertex is its middle (tag 0): the
// search starts the numbering from one end, so every edge joins neighbouring
// positions.
TEST(RCM, SearchStartsAPathFromAnEnd) {
    Graph graph(5);
    build(graph, range(5), {{3, 1}, {1, 0}, {0, 2}, {2, 4}});
    RCM searching(true);
    const ID &order = searching.number(graph, -1);
    EXPECT_EQ(bandwidth(graph, order), 1);
    EXPECT_TRUE(order(4) == 3 || order(4) == 4);

    // Without the search the numbering starts from the middle.
    RCM plain(false);
    EXPECT_EQ(bandwidth(graph, plain.number(graph, -1)), 2);
}

// 0-1, 1-2, 1-3, 2-4, 2-5: the walk from 0 stops while the level {2, 3} is
// being expanded, after 2 has found 4 and 5. The marker then stands at
// position 1, so the one candidate is the vertex at position 0, 5; the walk
// from 5 reaches 2, then 1 and 4, then 0 and 3.
TEST(RCM, SearchStartsFromTheFarLevel) {
    const Edges edges = {{0, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}};
    Graph graph(6);
    build(graph, range(6), edges);
    RCM searching(true);
    EXPECT_EQ(toVector(searching.number(graph, -1)), std::vector<int>({3, 0, 4, 1, 2, 5}));

    Graph again(6);
    build(again, range(6), edges);
    RCM plain(false);
    EXPECT_EQ(toVector(plain.number(again, -1)), std::vector<int>({5, 4, 3, 2, 1, 0}));
}

// On the path 0-1-2-3 the walk from an end has profile 1 + 1 + 1 = 3 and the
// walk from 1 has profile 1 + 2 + 1 = 4.
TEST(RCM, ListedStartWithTheSmallestProfileWinsTheEarlierOnTies) {
    const struct {
        std::vector<int> starts;
        std::vector<int> expected;
    } cases[] = {
        {{1, 0}, {3, 2, 1, 0}},
        {{0, 3}, {3, 2, 1, 0}},
        {{3, 0}, {0, 1, 2, 3}},
        {{1}, {3, 2, 0, 1}},
    };
    for (const auto &c : cases) {
        Graph graph(4);
        build(graph, range(4), {{0, 1}, {1, 2}, {2, 3}});
        ID starts(static_cast<int>(c.starts.size()));
        for (std::size_t i = 0; i < c.starts.size(); i++)
            starts(static_cast<int>(i)) = c.starts[i];
        RCM rcm(true);
        EXPECT_EQ(toVector(rcm.number(graph, starts)), c.expected);
    }
}

TEST(RCM, UnknownStartVertexFallsBackToTheFirst) {
    Graph graph(4);
    build(graph, range(4), {{0, 1}, {1, 2}, {2, 3}});
    RCM rcm(false);
    ConsoleRecorder console;
    EXPECT_EQ(toVector(rcm.number(graph, 9)), std::vector<int>({3, 2, 1, 0}));
    EXPECT_EQ(console.text(),
              "WARNING:  RCM::number - No vertex with tag 9Exists - using first come from iter\n");
}

TEST(RCM, ResultIsReusedWhileTheSizeStays) {
    RCM rcm(true);
    Graph a(3), b(3), c(5);
    build(a, range(3), {{0, 1}});
    build(b, range(3), {{1, 2}});
    build(c, range(5), {{0, 4}});
    const ID *first = &rcm.number(a, -1);
    EXPECT_EQ(&rcm.number(b, -1), first);
    EXPECT_EQ(rcm.number(c, -1).Size(), 5);

    Graph empty(0);
    EXPECT_EQ(rcm.number(empty, -1).Size(), 0);
}

TEST(RCM, AgreesWithTheUnabridgedSearchOnRandomMeshes) {
    std::mt19937 random(12345);
    int searchesWithCandidates = 0;
    for (int trial = 0; trial < 200; trial++) {
        int rows = 1 + trial % 9, cols = 1 + (trial / 9) % 11;
        Graph graph(rows * cols);
        buildRandomMesh(graph, random, rows, cols);
        Adjacency a = adjacencyOf(graph);
        if (reverseWalk(a, a.order[0]).levelStart > 0)
            searchesWithCandidates++;

        RCM searching(true), plain(false);
        EXPECT_EQ(toVector(searching.number(graph, -1)), referenceRCM(a, true)) << trial;
        EXPECT_EQ(toVector(plain.number(graph, -1)), referenceRCM(a, false)) << trial;

        // A list of random candidates, some repeated.
        std::uniform_int_distribution<int> pick(0, rows * cols - 1);
        std::vector<int> starts;
        for (int k = 0; k < 6; k++)
            starts.push_back(pick(random));
        ID list(6);
        for (int k = 0; k < 6; k++)
            list(k) = starts[k];
        EXPECT_EQ(toVector(searching.number(graph, list)), referenceRCMList(a, starts)) << trial;
    }
    // The comparison means something only if the search had choices to make.
    EXPECT_GT(searchesWithCandidates, 20);
}

// Graph families whose walks take every turn of the search: lists longer
// and shorter than the eight neighbours the walk reads at once, lists whose
// neighbours are all seen or all new, ties of width and of profile (the
// complete graph, the cycle, the wheel, the ladder), pieces that force
// restarts (isolated vertices first, two stars, a forest of paths), and tags
// that do not follow the edges. The search and the listed candidates give
// the unabridged search's numbering, vertex for vertex.
TEST(RCM, AgreesWithTheUnabridgedSearchOnAFamilyOfGraphs) {
    auto complete = [](int n) {
        Edges e;
        for (int a = 0; a < n; a++)
            for (int b = a + 1; b < n; b++)
                e.push_back({a, b});
        return e;
    };
    auto star = [](int centre, int first, int leaves) {
        Edges e;
        for (int k = 0; k < leaves; k++)
            e.push_back({centre, first + k});
        return e;
    };
    auto cycle = [](int first, int n) {
        Edges e;
        for (int k = 0; k < n; k++)
            e.push_back({first + k, first + (k + 1) % n});
        return e;
    };
    auto join = [](Edges a, const Edges &b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    Edges ladder;
    for (int k = 0; k < 30; k++) {
        ladder.push_back({2 * k, 2 * k + 1});
        if (k + 1 < 30) {
            ladder.push_back({2 * k, 2 * k + 2});
            ladder.push_back({2 * k + 1, 2 * k + 3});
        }
    }
    Edges wheel = join(star(0, 1, 24), cycle(1, 24));
    Edges forest;
    for (int p = 0; p < 5; p++)
        for (int k = 0; k < 7; k++)
            forest.push_back({3 + 8 * p + k, 3 + 8 * p + k + 1});
    // Every list from 1 to 20 entries long: vertex k joined to the k
    // vertices after it (mod 41).
    Edges growing;
    for (int a = 0; a < 21; a++)
        for (int k = 1; k <= a; k++)
            growing.push_back({a, (a + 20 * k) % 41});
    const struct {
        const char *name;
        int n;
        Edges edges;
    } cases[] = {
        {"one vertex", 1, {}},
        {"isolated vertices only", 6, {}},
        {"complete graph of 20", 20, complete(20)},
        {"star of 50 leaves", 51, star(0, 1, 50)},
        {"star whose centre comes last", 51, star(50, 0, 50)},
        {"two stars and loose vertices", 40, join(star(3, 4, 17), star(22, 23, 16))},
        {"cycle of 40", 40, cycle(0, 40)},
        {"wheel of 24", 25, wheel},
        {"ladder of 30 rungs", 60, ladder},
        {"loose vertices before a forest of paths", 43, forest},
        {"lists of every length up to 20", 41, growing},
    };
    std::mt19937 random(5);
    for (const auto &c : cases)
        for (bool shuffled : {false, true}) {
            // The tags may be handed out in another order than the edges
            // suggest; the graph's order stays that of the tags.
            std::vector<int> tagOf = range(c.n);
            if (shuffled)
                std::shuffle(tagOf.begin(), tagOf.end(), random);
            Edges edges;
            for (const auto &e : c.edges)
                edges.push_back({tagOf[e.first], tagOf[e.second]});
            Graph graph(c.n);
            build(graph, range(c.n), edges);
            Adjacency a = adjacencyOf(graph);
            RCM searching(true), plain(false);
            EXPECT_EQ(toVector(searching.number(graph, -1)), referenceRCM(a, true))
                << c.name << (shuffled ? ", shuffled" : "");
            EXPECT_EQ(toVector(plain.number(graph, -1)), referenceRCM(a, false))
                << c.name << (shuffled ? ", shuffled" : "");
            std::vector<int> starts = range(c.n);
            ID list(c.n);
            for (int k = 0; k < c.n; k++)
                list(k) = starts[k];
            EXPECT_EQ(toVector(searching.number(graph, list)), referenceRCMList(a, starts))
                << c.name << (shuffled ? ", shuffled" : "");
        }
}

// Graphs of the size of a real model, where the search has hundreds of
// candidates (and shares them out among threads): the numbering is the
// unabridged search's, vertex for vertex. The periodic lattice looks the
// same from every vertex, so many candidates tie; the loose vertices and
// the two blocks make the walks restart.
struct LatticeGraph {
    int nx, ny, nz;
    bool periodic;
};

void buildLattice(Graph &graph, const LatticeGraph &l, int offset, std::vector<int> &tagOf) {
    auto index = [&](int i, int j, int k) {
        if (l.periodic) {
            i = (i + l.nx) % l.nx;
            j = (j + l.ny) % l.ny;
            k = (k + l.nz) % l.nz;
        } else if (i < 0 || j < 0 || k < 0 || i >= l.nx || j >= l.ny || k >= l.nz) {
            return -1;
        }
        return offset + i + l.nx * (j + l.ny * k);
    };
    // Every vertex joined to its 26 neighbours, each pair once.
    for (int k = 0; k < l.nz; k++)
        for (int j = 0; j < l.ny; j++)
            for (int i = 0; i < l.nx; i++)
                for (int dk = -1; dk <= 1; dk++)
                    for (int dj = -1; dj <= 1; dj++)
                        for (int di = -1; di <= 1; di++) {
                            int a = index(i, j, k), b = index(i + di, j + dj, k + dk);
                            if (b > a) {
                                ASSERT_GE(graph.addEdge(tagOf[a], tagOf[b]), 0);
                            }
                        }
}

TEST(RCM, AgreesWithTheUnabridgedSearchOnLargeMeshes) {
    const struct {
        const char *name;
        std::vector<LatticeGraph> blocks;
        int looseVertices;
        bool shuffled;
    } cases[] = {
        {"lattice", {{10, 10, 10, false}}, 0, false},
        {"lattice, shuffled tags", {{11, 9, 10, false}}, 0, true},
        {"periodic lattice (ties)", {{9, 9, 9, true}}, 0, false},
        {"two blocks and loose vertices", {{8, 8, 8, false}, {9, 7, 8, false}}, 3, true},
    };
    std::mt19937 random(99);
    for (const auto &c : cases) {
        int n = c.looseVertices;
        for (const LatticeGraph &l : c.blocks)
            n += l.nx * l.ny * l.nz;
        // The loose vertices come first, so that the walks begin with
        // restarts; the blocks' tags may be shuffled.
        std::vector<int> tagOf = range(n);
        if (c.shuffled)
            std::shuffle(tagOf.begin() + c.looseVertices, tagOf.end(), random);
        Graph graph(n);
        for (int i = 0; i < n; i++)
            ASSERT_TRUE(graph.addVertex(new Vertex(i, i), false));
        int offset = c.looseVertices;
        for (const LatticeGraph &l : c.blocks) {
            buildLattice(graph, l, offset, tagOf);
            offset += l.nx * l.ny * l.nz;
        }
        Adjacency a = adjacencyOf(graph);
        // The search has many candidates to choose among.
        EXPECT_GT(reverseWalk(a, a.order[0]).levelStart, 50) << c.name;

        RCM searching(true);
        EXPECT_EQ(toVector(searching.number(graph, -1)), referenceRCM(a, true)) << c.name;

        // Every fifth vertex a candidate, after a -1 and an unknown tag, both
        // of which stand for the first vertex.
        std::vector<int> starts = {-1, n + 5};
        for (std::size_t k = 0; k < a.order.size(); k += 5)
            starts.push_back(a.order[k]);
        ID list(static_cast<int>(starts.size()));
        for (std::size_t k = 0; k < starts.size(); k++)
            list(static_cast<int>(k)) = starts[k];
        ConsoleRecorder console;
        EXPECT_EQ(toVector(searching.number(graph, list)),
                  referenceRCMList(a, std::vector<int>(starts.begin(), starts.end())))
            << c.name;
    }
}

// A model of 200 x 200 nodes joined by four-node elements: the numbering of
// its node graph gives a band close to the width of the mesh, however the
// nodes are tagged. (Its speed is measured by the numbering benchmark; a
// search quadratic in the size would also run into the test's time limit.)
TEST(RCM, NumbersA200By200Grid) {
    const int side = 200, n = side * side;
    std::mt19937 random(7);
    for (bool shuffled : {false, true}) {
        std::vector<int> tagOf = range(n);
        if (shuffled)
            std::shuffle(tagOf.begin(), tagOf.end(), random);
        Graph graph(n);
        for (int i = 0; i < n; i++)
            ASSERT_TRUE(graph.addVertex(new Vertex(i, i), false));
        for (int r = 0; r + 1 < side; r++)
            for (int c = 0; c + 1 < side; c++) {
                int quad[4] = {tagOf[r * side + c], tagOf[r * side + c + 1],
                               tagOf[(r + 1) * side + c + 1], tagOf[(r + 1) * side + c]};
                for (int j = 0; j < 4; j++)
                    for (int k = 0; k < 4; k++)
                        if (j != k)
                            graph.addEdge(quad[j], quad[k]);
            }

        RCM rcm(true);
        const ID &order = rcm.number(graph, -1);
        ASSERT_TRUE(isPermutation(order, n));
        EXPECT_LE(bandwidth(graph, order), 2 * side + 2) << "shuffled " << shuffled;
    }
}

TEST(SimpleNumberer, KeepsTheGraphOrderAndGivesRefs) {
    Graph refs(3);
    refs.addVertex(new Vertex(0, 5));
    refs.addVertex(new Vertex(1, 8));
    refs.addVertex(new Vertex(2, 9));

    SimpleNumberer numberer;
    ConsoleRecorder console;
    EXPECT_EQ(toVector(numberer.number(refs, -1)), std::vector<int>({5, 8, 9}));
    for (int tag = 0; tag < 3; tag++)
        EXPECT_EQ(refs.getVertexPtr(tag)->getColor(), tag + 1);
    EXPECT_EQ(console.text(), "");

    EXPECT_EQ(toVector(numberer.number(refs, 4)), std::vector<int>({5, 8, 9}));
    EXPECT_EQ(console.text(), "WARNING:  SimpleNumberer::number - - does not deal with lastVertex");

    console.clear();
    ID list(1);
    list(0) = 2;
    EXPECT_EQ(toVector(numberer.number(refs, list)), std::vector<int>({5, 8, 9}));
    EXPECT_EQ(console.text(), "");
}

TEST(MyRCM, NumbersFromItsStartVertexAndGivesRefs) {
    Graph graph(4);
    build(graph, range(4), {{0, 1}, {1, 2}, {2, 3}}, 10);
    MyRCM numberer(3, false);
    EXPECT_EQ(toVector(numberer.number(graph, -1)), std::vector<int>({10, 11, 12, 13}));
    EXPECT_EQ(graph.getVertexPtr(0)->getTmp(), 1);
    EXPECT_EQ(graph.getVertexPtr(3)->getTmp(), 4);

    // A new start vertex replaces the stored one.
    EXPECT_EQ(toVector(numberer.number(graph, 0)), std::vector<int>({13, 12, 11, 10}));
    EXPECT_EQ(toVector(numberer.number(graph, -1)), std::vector<int>({13, 12, 11, 10}));
}

TEST(MyRCM, WarnsAboutUnknownStartsAndDisconnectedGraphs) {
    Graph graph(4);
    build(graph, range(4), {{0, 1}, {2, 3}});
    MyRCM numberer(7, false);
    ConsoleRecorder console;
    EXPECT_EQ(toVector(numberer.number(graph, -1)), std::vector<int>({3, 2, 1, 0}));
    EXPECT_EQ(console.text(),
              "WARNING:  MyRCM::number - No vertex with tag 7Exists - using first come from iter\n"
              "WARNING:  MyRCM::number - Disconnected graph\n");

    // The unknown start was forgotten: no warning about it any more.
    console.clear();
    numberer.number(graph, -1);
    EXPECT_EQ(console.text(), "WARNING:  MyRCM::number - Disconnected graph\n");
}

// Path 0-1-2-3 with 3 listed: 3 takes the last position, then the walk from
// it gives 2, 1 and 0 the positions before.
TEST(MyRCM, ListedVerticesComeLast) {
    Graph graph(4);
    build(graph, range(4), {{0, 1}, {1, 2}, {2, 3}}, 10);
    MyRCM numberer(-1, false);
    ID last(1);
    last(0) = 3;
    EXPECT_EQ(toVector(numberer.number(graph, last)), std::vector<int>({10, 11, 12, 13}));

    // Listing 1 and 2 puts them at the end in either order of the list; the
    // start among them with the smaller profile wins.
    ID middle(2);
    middle(0) = 1;
    middle(1) = 2;
    std::vector<int> order = toVector(numberer.number(graph, middle));
    std::vector<int> tail(order.begin() + 2, order.end());
    std::sort(tail.begin(), tail.end());
    EXPECT_EQ(tail, std::vector<int>({11, 12}));
}

TEST(MyRCM, UnknownAndRepeatedListedTagsAreLeftOut) {
    Graph graph(4);
    build(graph, range(4), {{0, 1}, {1, 2}, {2, 3}});
    MyRCM numberer(-1, false);
    ID last(3);
    last(0) = 3;
    last(1) = 8;
    last(2) = 3;
    ConsoleRecorder console;
    EXPECT_EQ(toVector(numberer.number(graph, last)), std::vector<int>({0, 1, 2, 3}));
    EXPECT_NE(console.text().find("No vertex with tag 8"), std::string::npos);
}

TEST(MyRCM, AgreesWithTheUnabridgedSearchOnRandomMeshes) {
    std::mt19937 random(999);
    for (int trial = 0; trial < 150; trial++) {
        int rows = 1 + trial % 7, cols = 2 + (trial / 7) % 9;
        int n = rows * cols;
        Graph graph(n);
        buildRandomMesh(graph, random, rows, cols, 100);
        Adjacency a = adjacencyOf(graph);

        std::vector<int> tags = range(n);
        std::shuffle(tags.begin(), tags.end(), random);
        int m = 1 + trial % std::min(n, 5);
        std::vector<int> listed(tags.begin(), tags.begin() + m);
        ID list(m);
        for (int k = 0; k < m; k++)
            list(k) = listed[k];

        MyRCM numberer(-1, false);
        ConsoleRecorder quiet; // disconnected meshes warn
        EXPECT_EQ(toVector(numberer.number(graph, list)), referenceMyRCMList(a, listed, 100))
            << trial;
    }
}

} // namespace
