#ifndef TARVELIN_ANALYSIS_GRAPHNUMBERER_H
#define TARVELIN_ANALYSIS_GRAPHNUMBERER_H

// Puts the vertices of a Graph in an order; the DOF numberer gives equation
// numbers in that order, so the graph numberer decides the bandwidth and the
// profile of the system matrix. The returned ID belongs to the numberer and
// is overwritten by its next call.

#include "core/TransmittableObject.h"

class Graph;
class ID;

class GraphNumberer : public TransmittableObject {
public:
    explicit GraphNumberer(int classTag);
    ~GraphNumberer() override;

    // lastVertex: the vertex to number last, -1 to let the numberer choose.
    virtual const ID &number(Graph &theGraph, int lastVertex) = 0;
    virtual const ID &number(Graph &theGraph, const ID &lastVertices) = 0;
};

#endif
