/*
 * Numbers the vertices of a graph by breadth-first walks that fill the result from its last entry
 * down, which yields the reversed order directly. The result array doubles as the queue of the
 * walk: current is the entry being expanded, next the highest free slot, and a vertex whose tmp is
 * -1 is not numbered yet. Entries are tags during a walk and become refs in storePositionsAndRefs,
 * which therefore runs last. The overload taking a list tries each listed vertex as the start and
 * then repeats the walk of the best one.
 */
#include "analysis/MyRCM.h"

#include <climits>
#include <new>
#include <unordered_set>

#include "core/ClassTags.h"
#include "core/ID.h"
#include "core/MessageStream.h"
#include "graph/Graph.h"
#include "graph/Vertex.h"
#include "graph/VertexIter.h"

MyRCM::MyRCM(int startVertex, bool minDegreeFlag)
    : GraphNumberer(classTags::graphNumberer::MyRCM), numVertex(-1), theRefResult(nullptr),
      startVertex(startVertex), minDegreeFlag(minDegreeFlag) {}

MyRCM::~MyRCM() {
    delete theRefResult;
}

// Sizes the result to the graph and reuses the array while the vertex count stays the same. The
// array belongs to this object, so a reference returned by number holds its contents only until
// the next call. False means there is nothing to number, either because the graph is empty or
// because the allocation failed.
bool MyRCM::prepareResult(Graph &theGraph) {
    int n = theGraph.getNumVertex();
    if (n != numVertex) {
        delete theRefResult;
        theRefResult = new (std::nothrow) ID(n);
        if (theRefResult == nullptr) {
            *consoleStream << "ERROR:  MyRCM::number - Out of Memory\n";
            // The empty array gives number something valid to return, and the count of 0 makes the
            // next non-empty graph allocate again.
            theRefResult = new ID(0);
            numVertex = 0;
            return false;
        }
        numVertex = n;
    }
    return n != 0;
}

// The tmp fields outlive a walk and hold positions or slots from the previous one, so each walk
// has to reset them before -1 can mean unnumbered.
static void clearMarks(Graph &theGraph) {
    VertexIter &vertices = theGraph.getVertices();
    Vertex *vertex;
    while ((vertex = vertices()) != nullptr)
        vertex->setTmp(-1);
}

// The result holds tags while the walks run; at the end each entry is
// replaced by the ref of the vertex it names.
void MyRCM::storePositionsAndRefs(Graph &theGraph) {
    ID &result = *theRefResult;
    for (int i = 0; i < numVertex; i++) {
        // The tag must be looked up before the slot is overwritten, because tag and ref share it.
        Vertex *vertex = theGraph.getVertexPtr(result(i));
        if (vertex != nullptr) {
            vertex->setTmp(i + 1);
            result(i) = vertex->getRef();
        }
    }
}

const ID &MyRCM::number(Graph &theGraph, int newStartVertex) {
    if (!prepareResult(theGraph))
        return *theRefResult;

    clearMarks(theGraph);
    // A given start is stored, so a later call with -1 uses it again.
    if (newStartVertex != -1)
        startVertex = newStartVertex;

    Vertex *start = nullptr;
    if (startVertex != -1) {
        start = theGraph.getVertexPtr(startVertex);
        if (start == nullptr) {
            *consoleStream << "WARNING:  MyRCM::number - No vertex with tag " << startVertex
                           << "Exists - using first come from iter\n";
            startVertex = -1;
        }
    }
    // The same iterator supplies the fallback start and later the roots of further components. It
    // never needs to go back: a vertex it has passed is already numbered, and marks are not
    // cleared during the walk.
    VertexIter &vertices = theGraph.getVertices();
    if (start == nullptr)
        start = vertices();

    ID &result = *theRefResult;
    int current = numVertex - 1;
    result(current) = start->getTag();
    // Slots are never negative, so storing one is enough to mark the vertex as numbered.
    start->setTmp(current);
    int next = numVertex - 2;

    // For a path of tags 7-8-9 started at 7, slot 2 gets 7; expanding it puts 8 in slot 1, and
    // expanding 8 puts 9 in slot 0. The walk then ends with next at -1.
    while (next >= 0) {
        Vertex *expanded = theGraph.getVertexPtr(result(current));
        const ID &adjacency = expanded->getAdjacency();
        for (int i = 0; i < adjacency.Size(); i++) {
            int otherTag = adjacency(i);
            Vertex *other = theGraph.getVertexPtr(otherTag);
            if (other != nullptr && other->getTmp() == -1) {
                other->setTmp(next);
                result(next) = otherTag;
                next--;
            }
        }
        current--;
        // When current meets next, every numbered vertex has been expanded and this slot is still
        // free. The next unmarked vertex takes it as the root of another component.
        if (current == next && current >= 0) {
            *consoleStream << "WARNING:  MyRCM::number - Disconnected graph\n";
            Vertex *root;
            while ((root = vertices()) != nullptr && root->getTmp() != -1) {
            }
            if (root == nullptr)
                break; // only an inconsistent graph runs out of vertices here
            root->setTmp(current);
            result(current) = root->getTag();
            next--;
        }
    }

    storePositionsAndRefs(theGraph);
    return result;
}

// One ordering with the listed vertices last, starting from listed[first]:
// phase 1 numbers the listed vertices among themselves, phase 2 the rest of
// the graph from them. Returns the profile (see RCM); the walk stops early,
// with complete false, once the profile reaches cutoff.
long long MyRCM::numberListedLast(Graph &theGraph, const std::vector<Vertex *> &listed,
                                  std::size_t first, long long cutoff, bool warn, bool &complete) {
    ID &result = *theRefResult;
    const int numListed = static_cast<int>(listed.size());
    complete = true;

    clearMarks(theGraph);
    VertexIter &vertices = theGraph.getVertices();

    // A listed vertex is one whose tag is in the list; it is numbered exactly
    // when its mark is set, so the mark doubles as the list's flag.
    std::unordered_set<int> listedTags;
    listedTags.reserve(listed.size());
    for (Vertex *vertex : listed)
        listedTags.insert(vertex->getTag());

    Vertex *start = listed[first];
    int current = numVertex - 1;
    start->setTmp(current);
    result(current) = start->getTag();
    int next = numVertex - 2;
    int numbered = 1;
    // A vertex adds the distance from its slot to that of the vertex that reached it, and a new
    // root adds nothing. With the start in slot 4 and its neighbours in slots 3 and 2, the profile
    // grows from 1 to 1 + 1 + 2 = 4.
    long long profile = 1;
    std::size_t firstUnnumbered = 0;

    while (numbered < numListed) {
        Vertex *expanded = theGraph.getVertexPtr(result(current));
        const ID &adjacency = expanded->getAdjacency();
        for (int i = 0; i < adjacency.Size(); i++) {
            int otherTag = adjacency(i);
            if (listedTags.count(otherTag) == 0)
                continue;
            // No null check is needed, since tags in the set come from vertices the caller found
            // in this graph.
            Vertex *other = theGraph.getVertexPtr(otherTag);
            if (other->getTmp() == -1) {
                other->setTmp(next);
                result(next) = otherTag;
                numbered++;
                profile += current - next;
                next--;
            }
        }
        current--;
        if (current == next) {
            // This exit must come before the scan below, which would run past the end of the list
            // once every listed vertex is marked.
            if (numbered >= numListed)
                break;
            while (listed[firstUnnumbered]->getTmp() != -1)
                firstUnnumbered++;
            Vertex *root = listed[firstUnnumbered];
            root->setTmp(current);
            result(current) = root->getTag();
            numbered++;
            next--;
        }
    }
    // The profile only grows, so a walk that has reached the cutoff cannot beat it any more.
    if (profile >= cutoff) {
        complete = false;
        return profile;
    }

    // Phase 2 goes back to the top and expands the listed vertices again, this time for their
    // unlisted neighbours. The listed ones fill the highest slots: with 10 vertices and 3 listed,
    // the first free slot is 6.
    current = numVertex - 1;
    next = numVertex - numListed - 1;
    while (next >= 0) {
        Vertex *expanded = theGraph.getVertexPtr(result(current));
        const ID &adjacency = expanded->getAdjacency();
        for (int i = 0; i < adjacency.Size(); i++) {
            int otherTag = adjacency(i);
            Vertex *other = theGraph.getVertexPtr(otherTag);
            if (other != nullptr && other->getTmp() == -1) {
                other->setTmp(next);
                result(next) = otherTag;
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
            if (warn)
                *consoleStream << "WARNING:  MyRCM::number - Disconnected graph ";
            Vertex *root;
            while ((root = vertices()) != nullptr && root->getTmp() != -1) {
            }
            if (root == nullptr)
                break;
            root->setTmp(current);
            result(current) = root->getTag();
            next--;
        }
    }
    return profile;
}

const ID &MyRCM::number(Graph &theGraph, const ID &lastVertices) {
    if (!prepareResult(theGraph))
        return *theRefResult;

    // The walks count on every listed tag naming one distinct vertex: a
    // repeated tag is taken once, a tag without a vertex is left out.
    std::vector<Vertex *> listed;
    std::unordered_set<int> seen;
    for (int k = 0; k < lastVertices.Size(); k++) {
        int tag = lastVertices(k);
        if (!seen.insert(tag).second)
            continue;
        Vertex *vertex = theGraph.getVertexPtr(tag);
        if (vertex == nullptr) {
            *consoleStream << "WARNING:  MyRCM::number - No vertex with tag " << tag
                           << "Exists - leaving it out of the vertices to number last\n";
            continue;
        }
        listed.push_back(vertex);
    }
    if (listed.empty())
        return number(theGraph, -1);

    // As in RCM, a candidate's walk is abandoned once its profile reaches the
    // best one found; the earlier candidate wins on equal profiles.
    std::size_t winner = 0;
    // With this cutoff the first candidate's walk is not cut short, and it sets the mark for the
    // others.
    long long minProfile = LLONG_MAX;
    for (std::size_t k = 0; k < listed.size(); k++) {
        bool complete;
        long long profile = numberListedLast(theGraph, listed, k, minProfile, false, complete);
        if (complete && profile < minProfile) {
            minProfile = profile;
            winner = k;
        }
    }

    // Later trials have overwritten the shared result and marks, so the winner is walked once
    // more, without a cutoff and with the warnings the trials kept quiet.
    bool complete;
    numberListedLast(theGraph, listed, winner, LLONG_MAX, true, complete);
    storePositionsAndRefs(theGraph);
    return *theRefResult;
}

int MyRCM::sendSelf(int, ObjectChannel &) {
    return 0;
}

int MyRCM::recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) {
    return 0;
}
