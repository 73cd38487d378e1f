#include "equations/SparsityPattern.h"

#include <algorithm>

#include "core/ID.h"
#include "graph/Graph.h"
#include "graph/Vertex.h"

namespace {

// The transpose of the lists first[a] .. (a = 0 .. n-1) by a counting pass:
// list b of the result holds every a whose list holds b, in increasing
// order of a, since the a are taken in that order.
void transpose(int n, const std::vector<int> &start, const std::vector<int> &index,
               std::vector<int> &transposedStart, std::vector<int> &transposed) {
    transposedStart.assign(static_cast<std::size_t>(n) + 1, 0);
    for (int b : index)
        transposedStart[b + 1]++;
    for (int b = 0; b < n; b++)
        transposedStart[b + 1] += transposedStart[b];
    transposed.resize(index.size());
    std::vector<int> fill(transposedStart.begin(), transposedStart.end() - 1);
    for (int a = 0; a < n; a++)
        for (int p = start[a]; p < start[a + 1]; p++)
            transposed[fill[index[p]]++] = a;
}

} // namespace

int SparsityPattern::build(Graph &theGraph, int n, bool withDiagonal, bool symmetric) {
    missingVertex = -1;
    start.assign(static_cast<std::size_t>(n) + 1, 0);
    index.clear();

    // Every vertex's own neighbours that are equations of the system, in
    // the graph's order.
    std::vector<Vertex *> vertices(n, nullptr);
    for (int a = 0; a < n; a++) {
        Vertex *vertex = theGraph.getVertexPtr(a);
        if (vertex == nullptr) {
            missingVertex = a;
            return -1;
        }
        vertices[a] = vertex;
        const ID &adjacency = vertex->getAdjacency();
        for (int k = 0; k < vertex->getDegree(); k++) {
            int b = adjacency(k);
            if (b >= 0 && b < n && b != a)
                start[a + 1]++;
        }
    }
    for (int a = 0; a < n; a++)
        start[a + 1] += start[a];
    std::vector<int> own(static_cast<std::size_t>(start[n]));
    for (int a = 0, p = 0; a < n; a++) {
        const ID &adjacency = vertices[a]->getAdjacency();
        for (int k = 0; k < vertices[a]->getDegree(); k++) {
            int b = adjacency(k);
            if (b >= 0 && b < n && b != a)
                own[p++] = b;
        }
    }
    std::vector<Vertex *>().swap(vertices);

    // Sorted without a comparison: the transpose has its lists in
    // increasing order, and so has the transpose of the transpose, which
    // holds the own lists again. Symmetric, each list is the union of its
    // own and its transposed one, both sorted.
    std::vector<int> inStart, in, sortedStart, sorted;
    transpose(n, start, own, inStart, in);
    std::vector<int>().swap(own);
    transpose(n, inStart, in, sortedStart, sorted);
    if (!symmetric) {
        std::vector<int>().swap(in);
        inStart.assign(static_cast<std::size_t>(n) + 1, 0);
    }

    // The union of the sorted lists (and the diagonal), repeats dropped:
    // counted first, then written.
    auto merge = [&](int a, auto &&emit) {
        int p = sortedStart[a], pEnd = sortedStart[a + 1];
        int q = inStart[a], qEnd = inStart[a + 1];
        bool diagonal = withDiagonal;
        int last = -1;
        while (p < pEnd || q < qEnd || diagonal) {
            int next = n;
            if (p < pEnd)
                next = sorted[p];
            if (q < qEnd && in[q] < next)
                next = in[q];
            if (diagonal && a < next) {
                next = a;
                diagonal = false;
            }
            if (p < pEnd && sorted[p] == next)
                p++;
            if (q < qEnd && in[q] == next)
                q++;
            if (next != last)
                emit(next);
            last = next;
        }
    };
    for (int a = 0; a < n; a++) {
        int count = 0;
        merge(a, [&](int) { count++; });
        start[a + 1] = start[a] + count;
    }
    index.resize(static_cast<std::size_t>(start[n]));
    for (int a = 0; a < n; a++) {
        int p = start[a];
        merge(a, [&](int b) { index[p++] = b; });
    }
    return 0;
}
