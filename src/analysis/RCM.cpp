#include "analysis/RCM.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <exception>
#include <new>
#include <thread>

#include "core/ClassTags.h"
#include "core/ID.h"
#include "core/MessageStream.h"
#include "core/ThreadLimit.h"
#include "graph/Graph.h"
#include "graph/Vertex.h"
#include "graph/VertexIter.h"

RCM::RCM(bool GPS)
    : GraphNumberer(classTags::graphNumberer::RCM), numVertex(-1), theRefResult(nullptr), GPS(GPS) {
}

RCM::~RCM() {
    delete theRefResult;
}

// Sizes the result for the graph; false when there is nothing to number
// (no vertex, or no memory for the result, which is then empty).
bool RCM::prepareResult(Graph &theGraph) {
    int n = theGraph.getNumVertex();
    if (n != numVertex) {
        delete theRefResult;
        theRefResult = new (std::nothrow) ID(n);
        if (theRefResult == nullptr) {
            *consoleStream << "ERROR:  RCM::number - Out of Memory\n";
            theRefResult = new ID(0);
            numVertex = 0;
            return false;
        }
        numVertex = n;
    }
    return n != 0;
}

// The search may walk the whole graph once per candidate, so the walks run
// on a flat copy of it rather than through tag lookups. While the copy is
// made, each vertex's tmp holds its index (the numberer's marks go there
// anyway); a neighbour that names no vertex of the graph is left out, as the
// walk would skip it.
void RCM::copyGraph(Graph &theGraph) {
    vertexAt.clear();
    VertexIter &vertices = theGraph.getVertices();
    Vertex *vertex;
    while ((vertex = vertices()) != nullptr && static_cast<int>(vertexAt.size()) < numVertex) {
        vertex->setTmp(static_cast<int>(vertexAt.size()));
        vertexAt.push_back(vertex);
    }

    adjacencyStart.assign(vertexAt.size() + 1, 0);
    adjacency.clear();
    for (std::size_t i = 0; i < vertexAt.size(); i++) {
        const ID &tags = vertexAt[i]->getAdjacency();
        for (int k = 0; k < tags.Size(); k++) {
            Vertex *other = theGraph.getVertexPtr(tags(k));
            if (other != nullptr)
                adjacency.push_back(other->getTmp());
        }
        adjacencyStart[i + 1] = static_cast<int>(adjacency.size());
    }
    seen.assign(vertexAt.size(), 0);
    order.assign(numVertex, 0);
}

// The index of the vertex with the tag, -1 when the graph has none.
int RCM::indexOf(Graph &theGraph, int tag) {
    Vertex *vertex = theGraph.getVertexPtr(tag);
    return vertex == nullptr ? -1 : vertex->getTmp();
}

namespace {

// The reverse breadth-first walk from start over the flat graph of the given
// number of vertices, into the given seen flags and order: the positions of
// the order are given from n-1 downwards (a vertex's mark in the description
// of the ordering is its position); a disconnected graph restarts at the
// first vertex of the graph's order not yet seen. Returns the profile of the
// ordering, the sum over every vertex reached through an adjacency of (mark
// of the vertex expanded - mark given). The profile only grows, so once it
// reaches cutoff the ordering cannot win a comparison and the walk stops
// early with complete false.
long long walkFrom(int n, int vertices, const int *adjacencyStart, const int *adjacency, int start,
                   long long cutoff, unsigned char *seen, int *order, bool &complete) {
    std::fill(seen, seen + vertices, 0);
    int current = n - 1;
    order[current] = start;
    seen[start] = 1;
    int next = n - 2;
    int restart = 0;
    long long profile = 0;
    complete = true;

    while (next >= 0) {
        int expanded = order[current];
        for (int k = adjacencyStart[expanded]; k < adjacencyStart[expanded + 1]; k++) {
            int other = adjacency[k];
            if (!seen[other]) {
                seen[other] = 1;
                order[next] = other;
                profile += current - next;
                next--;
            }
        }
        if (profile >= cutoff) {
            complete = false;
            return profile;
        }
        current--;
        if (current == next && current >= 0) {
            while (restart < vertices && seen[restart])
                restart++;
            if (restart == vertices)
                break; // only an inconsistent graph runs out of vertices here
            seen[restart] = 1;
            order[current] = restart;
            next--;
        }
    }
    return profile;
}

// Below this many adjacency entries walked in all (candidates times the
// adjacency of the graph) the search runs in the calling thread: starting
// threads would cost more than they save.
constexpr double parallelSearchEntries = 4.0e6;
constexpr unsigned maxSearchThreads = 8;

} // namespace

long long RCM::numberFrom(int start, long long cutoff, bool &complete) {
    return walkFrom(numVertex, static_cast<int>(vertexAt.size()), adjacencyStart.data(),
                    adjacency.data(), start, cutoff, seen.data(), order.data(), complete);
}

// The walk of the start-vertex search: the same reverse breadth-first walk,
// keeping beside it the position below which the level being numbered
// begins. The walk stops the moment every vertex has a mark, even in the
// middle of a level and before the marker moves on: the marker then still
// names where the last level began, and the vertices at positions
// 0 .. (returned value - 1), the far ends of the graph, are the candidates.
// (Moved on, the marker would pass below 0 whenever the last level is
// complete, which in a mesh it nearly always is, and the search would
// never run.)
int RCM::lastLevelStart(int start) {
    std::fill(seen.begin(), seen.end(), 0);
    int current = numVertex - 1;
    order[current] = start;
    seen[start] = 1;
    int next = numVertex - 2;
    int levelStart = numVertex - 2;
    int restart = 0;

    while (next >= 0) {
        int expanded = order[current];
        for (int k = adjacencyStart[expanded]; k < adjacencyStart[expanded + 1]; k++) {
            int other = adjacency[k];
            if (!seen[other]) {
                seen[other] = 1;
                order[next] = other;
                next--;
            }
        }
        if (next < 0)
            break;
        current--;
        if (levelStart == current)
            levelStart = next;
        if (current == next && current >= 0) {
            while (restart < static_cast<int>(seen.size()) && seen[restart])
                restart++;
            if (restart == static_cast<int>(seen.size()))
                break;
            seen[restart] = 1;
            order[current] = restart;
            next--;
            levelStart = next;
        }
    }
    return levelStart;
}

// Copies the order of the last walk into the result as vertex tags, and
// leaves in every vertex's tmp its 1-based position. The flat copy of the
// graph goes: it is as large as the graph's adjacency, and the next call
// copies its own graph anyway.
const ID &RCM::storeResult() {
    ID &result = *theRefResult;
    for (int i = 0; i < numVertex; i++) {
        Vertex *vertex = vertexAt[order[i]];
        result(i) = vertex->getTag();
        vertex->setTmp(i + 1);
    }
    std::vector<Vertex *>().swap(vertexAt);
    std::vector<int>().swap(adjacencyStart);
    std::vector<int>().swap(adjacency);
    std::vector<unsigned char>().swap(seen);
    std::vector<int>().swap(order);
    return result;
}

// Candidates are vertex indices, -1 for the first vertex of the graph.
const ID &RCM::numberFromCandidates(Graph &, const std::vector<int> &candidates) {
    int winner = 0;
    bool orderHoldsWinner = false;
    if (!searchInParallel(candidates, winner)) {
        // Each candidate costs a walk over the whole graph; a walk is
        // abandoned as soon as its profile reaches the best one found, which
        // it then can no longer beat (the earlier candidate wins on equal
        // profiles).
        long long minProfile = LLONG_MAX;
        for (int candidate : candidates) {
            int start = candidate < 0 ? 0 : candidate;
            bool complete;
            long long profile = numberFrom(start, minProfile, complete);
            orderHoldsWinner = complete && profile < minProfile;
            if (orderHoldsWinner) {
                minProfile = profile;
                winner = start;
            }
        }
    }
    if (!orderHoldsWinner) {
        bool complete;
        numberFrom(winner, LLONG_MAX, complete);
    }
    return storeResult();
}

// The candidates' walks are independent of each other, and on a large mesh
// the search walks the whole graph a thousand times and more: the walks are
// shared out among threads, each with flags and an order of its own. As the
// profiles of the candidates differ by a few per cent only, a walk can be
// abandoned only near its end whatever the order in which the candidates are
// tried, so the cutoff alone does not make the search cheap.
//
// The winner is the same as in one thread: a thread abandons a walk only
// once its profile exceeds the smallest complete one found so far by any
// thread, so every walk of the smallest profile runs to its end, and the
// earliest of those in the list wins. False when the search is too small to
// be worth threads or they cannot be started (the caller then searches
// alone); otherwise the winner is in winner.
bool RCM::searchInParallel(const std::vector<int> &candidates, int &winner) {
    unsigned threads = std::min(static_cast<unsigned>(ThreadLimit::maxThreads()), maxSearchThreads);
    threads = std::min<std::size_t>(threads, candidates.size() / 2);
    if (threads < 2 ||
        double(candidates.size()) * double(adjacency.size() + numVertex) < parallelSearchEntries)
        return false;

    const int n = numVertex;
    std::vector<long long> profiles;
    const int vertices = static_cast<int>(vertexAt.size());
    std::vector<std::vector<unsigned char>> seen;
    std::vector<std::vector<int>> orders;
    try {
        profiles.assign(candidates.size(), LLONG_MAX);
        seen.assign(threads, std::vector<unsigned char>(vertexAt.size()));
        orders.assign(threads, std::vector<int>(static_cast<std::size_t>(n)));
    } catch (const std::bad_alloc &) {
        return false;
    }
    std::atomic<std::size_t> nextCandidate{0};
    std::atomic<long long> best{LLONG_MAX};
    auto search = [&](unsigned t) {
        for (std::size_t k; (k = nextCandidate.fetch_add(1)) < candidates.size();) {
            int start = candidates[k] < 0 ? 0 : candidates[k];
            long long bound = best.load();
            // Stop only beyond the best: a walk that ties it must finish.
            long long cutoff = bound == LLONG_MAX ? LLONG_MAX : bound + 1;
            bool complete;
            long long profile = walkFrom(n, vertices, adjacencyStart.data(), adjacency.data(),
                                         start, cutoff, seen[t].data(), orders[t].data(), complete);
            if (!complete)
                continue;
            profiles[k] = profile;
            while (profile < bound && !best.compare_exchange_weak(bound, profile)) {
            }
        }
    };
    std::vector<std::thread> workers;
    try {
        for (unsigned t = 1; t < threads; t++)
            workers.emplace_back(search, t);
    } catch (const std::exception &) {
        // Fewer threads than planned: the ones started and this one share
        // the candidates all the same.
    }
    search(0);
    for (std::thread &worker : workers)
        worker.join();

    std::size_t first = 0;
    for (std::size_t k = 1; k < candidates.size(); k++)
        if (profiles[k] < profiles[first])
            first = k;
    winner = candidates[first] < 0 ? 0 : candidates[first];
    return true;
}

const ID &RCM::number(Graph &theGraph, int startVertex) {
    if (!prepareResult(theGraph))
        return *theRefResult;
    copyGraph(theGraph);

    int start = 0; // the first vertex of the graph's order
    if (startVertex != -1) {
        start = indexOf(theGraph, startVertex);
        if (start < 0) {
            *consoleStream << "WARNING:  RCM::number - No vertex with tag " << startVertex
                           << "Exists - using first come from iter\n";
            start = 0;
            startVertex = -1;
        }
    }

    if (startVertex == -1 && GPS) {
        int levelStart = lastLevelStart(start);
        if (levelStart > 0)
            return numberFromCandidates(
                theGraph, std::vector<int>(order.begin(), order.begin() + levelStart));
    }

    bool complete;
    numberFrom(start, LLONG_MAX, complete);
    return storeResult();
}

const ID &RCM::number(Graph &theGraph, const ID &startVertices) {
    if (!prepareResult(theGraph))
        return *theRefResult;
    copyGraph(theGraph);

    // A tag that names no vertex (after a warning) and -1 stand for the
    // first vertex of the graph; an empty list leaves the choice to it too.
    std::vector<int> candidates;
    for (int k = 0; k < startVertices.Size(); k++) {
        int tag = startVertices(k);
        int index = -1;
        if (tag != -1) {
            index = indexOf(theGraph, tag);
            if (index < 0)
                *consoleStream << "WARNING:  RCM::number - No vertex with tag " << tag
                               << "Exists - using first come from iter\n";
        }
        candidates.push_back(index);
    }
    if (candidates.empty())
        candidates.push_back(-1);
    return numberFromCandidates(theGraph, candidates);
}

int RCM::sendSelf(int, ObjectChannel &) {
    return 0;
}

int RCM::recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) {
    return 0;
}
