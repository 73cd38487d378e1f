#include "analysis/RCM.h"

#include <algorithm>
#include <climits>
#include <new>

#include "core/ClassTags.h"
#include "core/ID.h"
#include "core/MessageStream.h"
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
    mark.assign(vertexAt.size(), -1);
    order.assign(numVertex, 0);
}

// The index of the vertex with the tag, -1 when the graph has none.
int RCM::indexOf(Graph &theGraph, int tag) {
    Vertex *vertex = theGraph.getVertexPtr(tag);
    return vertex == nullptr ? -1 : vertex->getTmp();
}

// The reverse breadth-first walk from start: marks run from n-1 downwards and
// a vertex's position in the order equals its mark; a disconnected graph
// restarts at the first unmarked vertex of the graph's order. Returns the
// profile of the ordering, the sum over every vertex reached through an
// adjacency of (mark of the vertex expanded - mark given). The profile only
// grows, so once it reaches cutoff the ordering cannot win a comparison and
// the walk stops early with complete false.
long long RCM::numberFrom(int start, long long cutoff, bool &complete) {
    std::fill(mark.begin(), mark.end(), -1);
    int current = numVertex - 1;
    order[current] = start;
    mark[start] = current;
    int next = numVertex - 2;
    int restart = 0;
    long long profile = 0;
    complete = true;

    while (next >= 0) {
        int expanded = order[current];
        for (int k = adjacencyStart[expanded]; k < adjacencyStart[expanded + 1]; k++) {
            int other = adjacency[k];
            if (mark[other] == -1) {
                mark[other] = next;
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
            while (restart < numVertex && mark[restart] != -1)
                restart++;
            if (restart == numVertex)
                break; // only an inconsistent graph runs out of vertices here
            mark[restart] = current;
            order[current] = restart;
            next--;
        }
    }
    return profile;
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
    std::fill(mark.begin(), mark.end(), -1);
    int current = numVertex - 1;
    order[current] = start;
    mark[start] = current;
    int next = numVertex - 2;
    int levelStart = numVertex - 2;
    int restart = 0;

    while (next >= 0) {
        int expanded = order[current];
        for (int k = adjacencyStart[expanded]; k < adjacencyStart[expanded + 1]; k++) {
            int other = adjacency[k];
            if (mark[other] == -1) {
                mark[other] = next;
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
            while (restart < numVertex && mark[restart] != -1)
                restart++;
            if (restart == numVertex)
                break;
            mark[restart] = current;
            order[current] = restart;
            next--;
            levelStart = next;
        }
    }
    return levelStart;
}

// Copies the order of the last walk into the result as vertex tags, and
// leaves in every vertex's tmp its 1-based position.
const ID &RCM::storeResult() {
    ID &result = *theRefResult;
    for (int i = 0; i < numVertex; i++) {
        Vertex *vertex = vertexAt[order[i]];
        result(i) = vertex->getTag();
        vertex->setTmp(i + 1);
    }
    return result;
}

// Candidates are vertex indices, -1 for the first vertex of the graph.
const ID &RCM::numberFromCandidates(Graph &, const std::vector<int> &candidates) {
    // Each candidate costs a walk over the whole graph; a walk is abandoned
    // as soon as its profile reaches the best one found, which it then can
    // no longer beat (the earlier candidate wins on equal profiles).
    int winner = 0;
    long long minProfile = LLONG_MAX;
    bool orderHoldsWinner = false;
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
    if (!orderHoldsWinner) {
        bool complete;
        numberFrom(winner, LLONG_MAX, complete);
    }
    return storeResult();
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
