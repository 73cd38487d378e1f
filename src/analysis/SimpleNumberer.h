#ifndef TARVELIN_ANALYSIS_SIMPLENUMBERER_H
#define TARVELIN_ANALYSIS_SIMPLENUMBERER_H

// Keeps the graph's own order: the result lists the vertex refs as the
// graph's iterator gives them, and each vertex's color becomes its 1-based
// position.

#include "analysis/GraphNumberer.h"

class SimpleNumberer : public GraphNumberer {
public:
    SimpleNumberer();
    ~SimpleNumberer() override;

    SimpleNumberer(const SimpleNumberer &) = delete;
    SimpleNumberer &operator=(const SimpleNumberer &) = delete;

    const ID &number(Graph &theGraph, int lastVertex) override;
    // The list is ignored.
    const ID &number(Graph &theGraph, const ID &lastVertices) override;

    int sendSelf(int commitTag, ObjectChannel &theChannel) override;
    int recvSelf(int commitTag, ObjectChannel &theChannel, FEM_ObjectBroker &theBroker) override;

private:
    int numVertex;
    ID *theRefResult;
};

#endif
