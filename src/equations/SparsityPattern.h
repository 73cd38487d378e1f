#ifndef TARVELIN_EQUATIONS_SPARSITYPATTERN_H
#define TARVELIN_EQUATIONS_SPARSITYPATTERN_H

// The pattern of a sparse system, compressed equation by equation, read from
// the graph of equation numbers: equation i lists index[start[i]] ..
// index[start[i+1]-1] in increasing order. Adjacent tags outside 0 .. n-1
// are not equations of the system and are left out.

#include <vector>

class Graph;

class SparsityPattern {
public:
    // 0, or -1 when some equation 0 .. n-1 has no vertex (its number is then
    // in missingVertex). withDiagonal puts every equation in its own list;
    // symmetric adds j to i's list whenever i is in j's, so that a graph
    // with a one-sided edge still gives a symmetric pattern. Throws
    // std::bad_alloc when memory runs out.
    int build(Graph &theGraph, int n, bool withDiagonal, bool symmetric);

    std::vector<int> start;
    std::vector<int> index;
    int missingVertex = -1;
};

#endif
