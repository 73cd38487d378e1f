/*
 * Builds and fills a sparse matrix held as sorted index lists, one per column or per row. setSize
 * turns the graph into a pattern, grows the arrays to fit it, copies the pattern in and then sizes
 * the solver. addA searches those lists for the place of each term and adds the value there, so it
 * depends on the pattern setSize left behind. zeroA clears the values for a new assembly but
 * leaves the pattern alone.
 */
#include "equations/CompressedSparseLinSOE.h"

#include <algorithm>
#include <new>

#include "core/ID.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "equations/SparsityPattern.h"
#include "graph/Graph.h"

CompressedSparseLinSOE::CompressedSparseLinSOE(LinearSystemSolver &theSolver, int classTag,
                                               const Messages &messages, bool byColumns,
                                               const char *indexName)
    : DenseVectorsLinSOE(theSolver, classTag, messages), nnz(0), A(nullptr), indexA(nullptr),
      startA(nullptr), Asize(0), byColumns(byColumns), indexName(indexName) {}

CompressedSparseLinSOE::~CompressedSparseLinSOE() {
    delete[] A;
    delete[] indexA;
    delete[] startA;
}

int CompressedSparseLinSOE::setSize(Graph &theGraph) {
    int result = 0;
    int oldSize = size;
    size = theGraph.getNumVertex();

    SparsityPattern pattern;
    int built = 0;
    try {
        built = pattern.build(theGraph, size, true, false);
    } catch (const std::bad_alloc &) {
        // Uses the code for running out of memory, so an exception is reported by the same branch
        // below as a returned -2.
        built = -2;
    }
    // The starts are running totals and the last one is the count: lists of 2, 3 and 2 entries
    // give 0, 2, 5, 7 and nnz 7. After a failed build the pattern is not read.
    nnz = built == 0 ? pattern.start[size] : 0;
    reportPattern();
    if (built == -1) {
        *consoleStream << messages.setSize << " vertex " << pattern.missingVertex
                       << " not in graph! - size set to 0\n";
        result = -1;
    } else if (built == -2) {
        *consoleStream << messages.outOfMemory << " ran out of memory for A and " << indexName
                       << " with nnz = " << nnz << " \n";
        result = -1;
    }
    if (result < 0)
        size = 0;

    // The arrays grow but never shrink here; a smaller pattern reuses the capacity already held.
    if (nnz > Asize) {
        delete[] A;
        delete[] indexA;
        A = new (std::nothrow) double[nnz];
        indexA = new (std::nothrow) int[nnz];
        if (A == nullptr || indexA == nullptr) {
            *consoleStream << messages.outOfMemory << " ran out of memory for A and " << indexName
                           << " with nnz = " << nnz << " \n";
            // One of the two allocations may have succeeded, so both are released and Asize
            // returns to 0 to match the null pointers.
            delete[] A;
            delete[] indexA;
            A = nullptr;
            indexA = nullptr;
            size = 0;
            Asize = 0;
            nnz = 0;
            result = -1;
        } else {
            Asize = nnz;
        }
    }
    for (int i = 0; i < Asize; i++)
        A[i] = 0.0;
    factored = false;

    if (!growVectors(startA)) {
        nnz = 0;
        result = -1;
    }
    resetVectors(oldSize);

    if (size > 0) {
        std::copy(pattern.start.begin(), pattern.start.end(), startA);
        std::copy(pattern.index.begin(), pattern.index.end(), indexA);
    }
    // The places may take as much memory as the values and their indices.
    places.clear(3 * static_cast<std::size_t>(size > 0 ? nnz : 0));
    // After a failure the solver is not asked to size itself.
    if (result < 0)
        return result;
    return sizeSolver(result);
}

int CompressedSparseLinSOE::addA(const Matrix &m, const ID &id, double fact) {
    if (fact == 0.0)
        return 0;

    if (!fitsID(m, id))
        return -1;

    // Entry (j, i) of m goes to list id(i) at place id(j) by columns, the
    // other way round by rows. Each list is sorted: a binary search finds
    // every place the first time.
    auto locate = [&](int i, int j) {
        int list = id(i);
        int place = id(j);
        if (list < 0 || list >= size || place < 0 || place >= size)
            return ScatterPlaces::dropped;
        const int *first = indexA + startA[list];
        const int *last = indexA + startA[list + 1];
        // The search gives the first index not below place. If a list occupies 4 to 6 with indices
        // 1, 3, 8, place 3 returns 5, while place 4 stops at the 8 and is dropped.
        const int *found = std::lower_bound(first, last, place);
        if (found == last || *found != place)
            return ScatterPlaces::dropped;
        return static_cast<int>(found - indexA);
    };
    // The list number comes from id(i), which is a column in one case and a row in the other, so
    // the subscripts of m swap.
    if (byColumns)
        places.scatter(id, locate, [&](int at, int i, int j) { A[at] += fact * m(j, i); });
    else
        places.scatter(id, locate, [&](int at, int i, int j) { A[at] += fact * m(i, j); });
    return 0;
}

void CompressedSparseLinSOE::zeroA() {
    beginAssembly();
    places.restart();
    // Clears the whole capacity, which may extend beyond nnz.
    for (int i = 0; i < Asize; i++)
        A[i] = 0.0;
    factored = false;
}
