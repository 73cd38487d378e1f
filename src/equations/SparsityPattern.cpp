#include "equations/SparsityPattern.h"

#include <algorithm>

#include "core/ID.h"
#include "graph/Graph.h"
#include "graph/Vertex.h"

int SparsityPattern::build(Graph &theGraph, int n, bool withDiagonal, bool symmetric) {
    missingVertex = -1;
    start.assign(static_cast<std::size_t>(n) + 1, 0);
    index.clear();

    // Pass 1: the length of every list (an upper bound when symmetric: an
    // edge seen from both ends is counted twice).
    std::vector<Vertex *> vertices(n, nullptr);
    for (int a = 0; a < n; a++) {
        Vertex *vertex = theGraph.getVertexPtr(a);
        if (vertex == nullptr) {
            missingVertex = a;
            return -1;
        }
        vertices[a] = vertex;
        if (withDiagonal)
            start[a + 1]++;
        const ID &adjacency = vertex->getAdjacency();
        for (int k = 0; k < vertex->getDegree(); k++) {
            int b = adjacency(k);
            if (b < 0 || b >= n || b == a)
                continue;
            start[a + 1]++;
            if (symmetric)
                start[b + 1]++;
        }
    }
    for (int a = 0; a < n; a++)
        start[a + 1] += start[a];

    // Pass 2: fill, then sort every list and drop repeats.
    index.resize(static_cast<std::size_t>(start[n]));
    std::vector<int> fill(start.begin(), start.end() - 1);
    for (int a = 0; a < n; a++) {
        if (withDiagonal)
            index[fill[a]++] = a;
        const ID &adjacency = vertices[a]->getAdjacency();
        for (int k = 0; k < vertices[a]->getDegree(); k++) {
            int b = adjacency(k);
            if (b < 0 || b >= n || b == a)
                continue;
            index[fill[a]++] = b;
            if (symmetric)
                index[fill[b]++] = a;
        }
    }
    int write = 0;
    for (int a = 0; a < n; a++) {
        auto first = index.begin() + start[a];
        auto last = index.begin() + start[a + 1];
        std::sort(first, last);
        last = std::unique(first, last);
        start[a] = write;
        for (auto it = first; it != last; ++it)
            index[write++] = *it;
    }
    start[n] = write;
    index.resize(static_cast<std::size_t>(write));
    return 0;
}
