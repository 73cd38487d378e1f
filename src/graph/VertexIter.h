#ifndef TARVELIN_GRAPH_VERTEXITER_H
#define TARVELIN_GRAPH_VERTEXITER_H

// Walks the vertices of a Graph in the order of its storage (increasing tag
// for the graphs of this system, whose vertices sit at their tags).

class TaggedObjectIter;
class TaggedObjectStorage;
class Vertex;

class VertexIter {
public:
    explicit VertexIter(TaggedObjectStorage *theStorage);
    virtual ~VertexIter();

    virtual void reset();
    // The next vertex, null at the end.
    virtual Vertex *operator()();

private:
    TaggedObjectIter &myIter;
};

#endif
