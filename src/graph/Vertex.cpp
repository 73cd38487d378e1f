#include "graph/Vertex.h"

#include "core/MessageStream.h"

// Most vertices of a finite-element graph have a handful of neighbours; room
// for eight saves the first few regrowths of the adjacency list.
static const int initialAdjacencyCapacity = 8;

Vertex::Vertex(int tag, int ref, double weight, int color)
    : TaggedObject(tag), ref(ref), weight(weight), color(color), degree(0), tmp(0),
      adjacency(0, initialAdjacencyCapacity) {}

Vertex::~Vertex() = default;

void Vertex::setWeight(double newWeight) {
    weight = newWeight;
}

void Vertex::setColor(int newColor) {
    color = newColor;
}

void Vertex::setTmp(int newTmp) {
    tmp = newTmp;
}

int Vertex::getRef() const {
    return ref;
}

double Vertex::getWeight() const {
    return weight;
}

int Vertex::getColor() const {
    return color;
}

int Vertex::getTmp() const {
    return tmp;
}

int Vertex::addEdge(int otherTag) {
    // A vertex is never its own neighbour: the numberers walk adjacency lists
    // and a self loop would only cost them a useless lookup.
    if (otherTag == getTag())
        return 0;
    if (adjacency.getLocation(otherTag) >= 0)
        return 1;
    adjacency[degree] = otherTag;
    degree++;
    return 0;
}

int Vertex::getDegree() const {
    return degree;
}

const ID &Vertex::getAdjacency() const {
    return adjacency;
}

void Vertex::setAdjacency(const int *tags, int count) {
    // A view of the tags, copied into the vertex's own array (made exactly
    // as long when the first room does not hold them).
    ID view(const_cast<int *>(tags), count);
    adjacency = view;
    degree = adjacency.Size();
}

void Vertex::Print(MessageStream &s, int flag) {
    s << getTag() << " " << ref << " ";
    if (flag == 1)
        s << weight << " ";
    else if (flag == 2)
        s << color << " ";
    else if (flag == 3)
        s << weight << " " << color << " ";
    s << "ADJACENCY: " << adjacency;
}
