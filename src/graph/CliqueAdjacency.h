#ifndef TARVELIN_GRAPH_CLIQUEADJACENCY_H
#define TARVELIN_GRAPH_CLIQUEADJACENCY_H

// The adjacency of a graph whose edges join the members of each of a list
// of cliques (the equations or DOF groups that one element couples), exactly
// as Graph::addEdge makes it when it is called for the pairs of every clique
// in turn: each vertex's neighbours in the order in which they were first
// joined to it, each once and never the vertex itself, and the count of the
// calls that would have returned 0. addEdge searches the list of the vertex
// for every pair, which costs the degree each time; here a mark per vertex
// does it, and each list is made once, exactly as long as it is.

#include <cstddef>
#include <functional>
#include <vector>

class CliqueAdjacency {
public:
    // The pairs addEdge is called for in a clique of members m: Unordered,
    // (m[j], m[k]) for j < k; Ordered, (m[p], m[q]) for every p != q, p the
    // outer loop.
    enum class Pairs { Unordered, Ordered };

    explicit CliqueAdjacency(Pairs pairs) : pairs(pairs) {}

    // The next clique; a member is a vertex 0 .. n-1, or negative for none
    // (no edge to it). Throws std::bad_alloc.
    void addClique(const int *members, int size);

    // Hands every vertex 0 .. numVertex-1 in turn its neighbours; false from
    // the call stops the walk. Members of numVertex or more must not occur.
    // Throws std::bad_alloc.
    void build(int numVertex, const std::function<bool(int, const int *, int)> &vertex);

    // After build: the count of addEdge calls that return 0 (an edge added,
    // or a vertex paired with itself, which addEdge counts too).
    long long edgeCount() const { return edges; }

private:
    Pairs pairs;
    std::vector<std::size_t> cliqueStart{0};
    std::vector<int> members;
    long long edges = 0;
};

#endif
