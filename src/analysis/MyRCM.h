#ifndef TARVELIN_ANALYSIS_MYRCM_H
#define TARVELIN_ANALYSIS_MYRCM_H

// A reverse Cuthill-McKee variant that can put a given set of vertices last:
// the listed vertices are numbered first among themselves, then the walk
// spreads over the rest of the graph. The result holds vertex refs; every
// vertex's tmp field ends holding its 1-based position.

#include "analysis/GraphNumberer.h"

#include <vector>

class Vertex;

class MyRCM : public GraphNumberer {
public:
    MyRCM(int startVertex, bool minDegreeFlag);
    ~MyRCM() override;

    MyRCM(const MyRCM &) = delete;
    MyRCM &operator=(const MyRCM &) = delete;

    // A start vertex other than -1 replaces the stored one.
    const ID &number(Graph &theGraph, int startVertex) override;
    // The listed vertices come last, the ordering with the smallest profile
    // over the choice of the first listed vertex.
    const ID &number(Graph &theGraph, const ID &lastVertices) override;

    int sendSelf(int commitTag, ObjectChannel &theChannel) override;
    int recvSelf(int commitTag, ObjectChannel &theChannel, FEM_ObjectBroker &theBroker) override;

private:
    bool prepareResult(Graph &theGraph);
    long long numberListedLast(Graph &theGraph, const std::vector<Vertex *> &listed,
                               std::size_t first, long long cutoff, bool warn, bool &complete);
    void storePositionsAndRefs(Graph &theGraph);

    int numVertex;
    ID *theRefResult;
    int startVertex;
    [[maybe_unused]] bool minDegreeFlag; // kept for the object broker, unused
};

#endif
