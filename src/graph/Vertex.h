#ifndef TARVELIN_GRAPH_VERTEX_H
#define TARVELIN_GRAPH_VERTEX_H

// One vertex of a Graph: its tag, a reference number chosen by whoever built
// the graph (an equation number, a DOF group or node tag), free weight and
// colour fields, a scratch mark for the numberers, and the tags it is joined to.

#include "core/ID.h"
#include "core/TaggedObject.h"

class Vertex : public TaggedObject {
public:
    Vertex(int tag, int ref, double weight = 0.0, int color = 0);
    ~Vertex() override;

    void Print(MessageStream &s, int flag = 0) override;

    virtual void setWeight(double newWeight);
    virtual void setColor(int newColor);
    virtual void setTmp(int newTmp);

    virtual int getRef() const;
    virtual double getWeight() const;
    virtual int getColor() const;
    virtual int getTmp() const;

    // 0 when added or when otherTag is this vertex's own tag, 1 when the
    // edge is already there.
    virtual int addEdge(int otherTag);
    virtual int getDegree() const;
    // Adjacent tags in the order the edges were added.
    virtual const ID &getAdjacency() const;

    // For a builder that knows the whole list at once: the adjacency becomes
    // the count tags (no repeats, not this vertex's own tag), held in an
    // array of exactly that length.
    void setAdjacency(const int *tags, int count);

private:
    int ref;
    double weight;
    int color;
    int degree;
    int tmp;
    ID adjacency;
};

#endif
