/*
 * Keeps vertices in a tagged storage and records each undirected edge as two entries, one in each
 * end's adjacency list, with a running edge count beside them. Edges arrive either one at a time
 * through addEdge, which needs both vertices stored first, or in bulk through
 * addVerticesOfCliques, which creates vertices with finished lists and sets the count once at the
 * end. The storage and the single iterator over it are created together and live as long as the
 * graph.
 */
#include "graph/Graph.h"

#include <new>
#include <vector>

#include "core/ArrayOfTaggedObjects.h"
#include "core/MessageStream.h"
#include "graph/CliqueAdjacency.h"
#include "graph/Vertex.h"
#include "graph/VertexIter.h"

static const int defaultNumVertex = 32;

Graph::Graph()
    : myVertices(new ArrayOfTaggedObjects(defaultNumVertex)),
      theVertexIter(new VertexIter(myVertices)), numEdge(0) {}

Graph::Graph(int numVertex)
    : myVertices(new ArrayOfTaggedObjects(numVertex)), theVertexIter(new VertexIter(myVertices)),
      numEdge(0) {}

Graph::~Graph() {
    myVertices->clearAll(true);
    // The iterator was built from the storage and refers to it, so it goes first.
    delete theVertexIter;
    delete myVertices;
}

bool Graph::addVertex(Vertex *vertexPtr, bool checkAdjacency) {
    if (vertexPtr == nullptr) {
        *consoleStream << "WARNING ArrayGraph::addVertex"
                       << " - attempting to add a NULL vertex*\n";
        return false;
    }

    // Each listed tag is looked up before anything is stored, so a refusal leaves the graph
    // unchanged and the vertex with the caller.
    if (checkAdjacency && vertexPtr->getDegree() != 0) {
        const ID &adjacency = vertexPtr->getAdjacency();
        for (int i = 0; i < adjacency.Size(); i++) {
            if (getVertexPtr(adjacency(i)) == nullptr) {
                *consoleStream << "WARNING ArrayGraph::addVertex"
                               << " - vertex with adjacent vertex not in graph\n";
                return false;
            }
        }
    }

    bool stored = myVertices->addComponent(vertexPtr);
    if (!stored) {
        *consoleStream << "WARNING ArrayGraph::addVertex"
                       << " - vertex could not be stored in TaggedObjectStorage object\n";
    }
    return stored;
}

int Graph::addEdge(int vertexTag, int otherVertexTag) {
    Vertex *vertex1 = getVertexPtr(vertexTag);
    Vertex *vertex2 = getVertexPtr(otherVertexTag);
    if (vertex1 == nullptr || vertex2 == nullptr) {
        *consoleStream << "WARNING Graph::addEdge() - one or both of the vertices " << vertexTag
                       << " " << otherVertexTag << " not in Graph\n";
        return -1;
    }

    // Only the first vertex's list decides whether the edge is new; a 1 returns without touching
    // the second or the count. A self pair such as (3, 3) gets 0 from both calls, so it is counted
    // though no list grows.
    int result = vertex1->addEdge(otherVertexTag);
    if (result == 1)
        return 1;
    if (result == 0) {
        result = vertex2->addEdge(vertexTag);
        if (result == 0) {
            numEdge++;
        } else {
            *consoleStream << "WARNING Graph::addEdge() - " << vertexTag
                           << " has not been added to " << otherVertexTag
                           << " adjacency - yet vica-versa ok.\n";
            return -2;
        }
    }
    return result;
}

Vertex *Graph::getVertexPtr(int vertexTag) {
    return static_cast<Vertex *>(myVertices->getComponentPtr(vertexTag));
}

VertexIter &Graph::getVertices() {
    theVertexIter->reset();
    return *theVertexIter;
}

int Graph::getNumVertex() const {
    return myVertices->getNumComponents();
}

int Graph::getNumEdges() const {
    return numEdge;
}

Vertex *Graph::removeVertex(int tag, bool flag) {
    if (flag) {
        // The caller asked for the vertex to disappear together with its
        // edges, which the graph cannot do: it keeps the vertex (and owns it)
        // rather than lose it.
        *consoleStream << "Graph::removeVertex(int tag, bool flag = true)"
                       << " - no code to remove edges yet\n";
        return nullptr;
    }
    return static_cast<Vertex *>(myVertices->removeComponent(tag));
}

void Graph::Print(MessageStream &s, int flag) {
    myVertices->Print(s, flag);
}

void Graph::addVerticesOfCliques(CliqueAdjacency &adjacency, int count,
                                 const std::function<void()> &addCliques,
                                 const std::function<int(int)> &refOf,
                                 const std::function<void(std::size_t)> &shortage) {
    std::vector<Vertex *> made;
    auto withoutEdges = [&made]() {
        for (Vertex *vertex : made)
            vertex->setAdjacency(nullptr, 0);
    };
    try {
        addCliques();
        // Room for all count pointers is taken now, so push_back cannot throw after a vertex has
        // entered the graph, and withoutEdges reaches each recorded one.
        made.reserve(static_cast<std::size_t>(count));
        adjacency.build(count, [&](int v, const int *neighbours, int degree) {
            Vertex *vertexPtr = new (std::nothrow) Vertex(v, refOf(v), 0.0, 0);
            if (vertexPtr == nullptr) {
                shortage(made.size());
                // As when the vertices come first: no edge at all.
                withoutEdges();
                return false;
            }
            vertexPtr->setAdjacency(neighbours, degree);
            // The adjacency check must be off: vertex 0 may already list neighbour 2, which is
            // made two calls later.
            addVertex(vertexPtr, false);
            made.push_back(vertexPtr);
            return true;
        });
        // A walk stopped early leaves fewer than count vertices, and numEdge then keeps its
        // previous value, matching the emptied lists.
        if (static_cast<int>(made.size()) == count)
            setNumEdges(static_cast<int>(adjacency.edgeCount()));
    } catch (const std::bad_alloc &) {
        // Reached when the cliques, the reserve or the walk run out of memory; if addCliques
        // itself throws, the reported number is 0.
        shortage(made.size());
        withoutEdges();
    }
}
