#ifndef TARVELIN_ANALYSIS_RCM_H
#define TARVELIN_ANALYSIS_RCM_H

// Reverse Cuthill-McKee ordering of a graph: a breadth-first walk from a
// start vertex whose order is reversed, so that the start vertex comes last
// and the vertices farthest from it first. With the search switched on (GPS),
// the start vertex is chosen among the farthest vertices of a first walk as
// the one whose ordering has the smallest profile; on a large graph the
// candidates' walks are shared out among a few threads, which changes
// nothing in the result. The result holds vertex tags; every vertex's tmp
// field ends holding its 1-based position.

#include <vector>

#include "analysis/GraphNumberer.h"

class Vertex;

class RCM : public GraphNumberer {
public:
    explicit RCM(bool GPS = true);
    ~RCM() override;

    RCM(const RCM &) = delete;
    RCM &operator=(const RCM &) = delete;

    const ID &number(Graph &theGraph, int lastVertex) override;
    // Numbers from the listed start vertex whose ordering has the smallest
    // profile (the earliest on equal profiles).
    const ID &number(Graph &theGraph, const ID &lastVertices) override;

    int sendSelf(int commitTag, ObjectChannel &theChannel) override;
    int recvSelf(int commitTag, ObjectChannel &theChannel, FEM_ObjectBroker &theBroker) override;

private:
    bool prepareResult(Graph &theGraph);
    void copyGraph(Graph &theGraph);
    int indexOf(Graph &theGraph, int tag);
    long long numberFrom(int start, long long cutoff, bool &complete);
    int lastLevelStart(int start);
    const ID &storeResult();
    const ID &numberFromCandidates(Graph &theGraph, const std::vector<int> &candidates);
    bool searchInParallel(const std::vector<int> &candidates, int &winner);

    int numVertex;
    ID *theRefResult;
    bool GPS;

    // The graph copied into flat arrays for the walks: vertex i is the i-th
    // of the graph's order, its neighbours adjacency[adjacencyStart[i] ..
    // adjacencyStart[i+1]) in the graph's adjacency order.
    std::vector<Vertex *> vertexAt;
    std::vector<int> adjacencyStart;
    std::vector<int> adjacency;
    // Whether the walk has given a vertex its position yet: a byte each, so
    // that the flags of a large mesh stay in the processor's nearest cache.
    std::vector<unsigned char> seen;
    std::vector<int> order; // vertex index at each position
};

#endif
