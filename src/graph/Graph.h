#ifndef TARVELIN_GRAPH_GRAPH_H
#define TARVELIN_GRAPH_GRAPH_H

// A set of vertices kept by tag, each listing the tags it is adjacent to.
// Graphs describe connectivity: the Domain's node and element graphs, the
// analysis graphs of DOF groups and of equations from which the numberers
// choose an order and the systems of equations derive their storage.
// The graph owns its vertices.

#include <cstddef>
#include <functional>

class CliqueAdjacency;
class MessageStream;
class TaggedObjectStorage;
class Vertex;
class VertexIter;

class Graph {
public:
    Graph();
    // Storage sized for numVertex vertices, so that tags 0 .. numVertex-1
    // index it directly.
    explicit Graph(int numVertex);
    virtual ~Graph();

    Graph(const Graph &) = delete;
    Graph &operator=(const Graph &) = delete;

    // Takes ownership of the vertex when it returns true. With
    // checkAdjacency, every tag already in the vertex's adjacency must name
    // a vertex of the graph.
    virtual bool addVertex(Vertex *vertexPtr, bool checkAdjacency = true);
    // 0 added, 1 already there, -1 a vertex missing, -2 only half added.
    virtual int addEdge(int vertexTag, int otherVertexTag);

    virtual Vertex *getVertexPtr(int vertexTag);
    // Resets the graph's one iterator and returns it: one walk at a time.
    virtual VertexIter &getVertices();
    virtual int getNumVertex() const;
    virtual int getNumEdges() const;

    // With flag false the vertex leaves the graph and the caller owns it;
    // edges are never removed, other vertices keep its tag.
    virtual Vertex *removeVertex(int tag, bool flag = true);

    virtual void Print(MessageStream &s, int flag = 0);

protected:
    // For a builder that joins the vertices itself (setAdjacency): the
    // count addEdge would have reached.
    void setNumEdges(int count) { numEdge = count; }
    // For a builder whose edges join the members of cliques: addCliques
    // gives them to the adjacency, then vertex v of 0 .. count-1 is made
    // (tag v, reference refOf(v)) with its neighbours there, and the edge
    // count set, as addEdge would have made them. Without memory the
    // vertices made so far stay, without edges, after shortage(made) has
    // written the builder's message.
    void addVerticesOfCliques(CliqueAdjacency &adjacency, int count,
                              const std::function<void()> &addCliques,
                              const std::function<int(int)> &refOf,
                              const std::function<void(std::size_t made)> &shortage);

private:
    TaggedObjectStorage *myVertices;
    VertexIter *theVertexIter;
    int numEdge;
};

#endif
