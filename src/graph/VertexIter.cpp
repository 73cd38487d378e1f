/*
 * Walks a storage's components as vertices, using the iterator the storage hands out, which is
 * held by reference and not deleted here.
 */
#include "graph/VertexIter.h"

#include "core/TaggedObjectIter.h"
#include "core/TaggedObjectStorage.h"
#include "graph/Vertex.h"

VertexIter::VertexIter(TaggedObjectStorage *theStorage) : myIter(theStorage->getComponents()) {}

VertexIter::~VertexIter() = default;

void VertexIter::reset() {
    myIter.reset();
}

Vertex *VertexIter::operator()() {
    // The graph stores nothing but vertices.
    return static_cast<Vertex *>(myIter());
}
