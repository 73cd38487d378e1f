#include "equations/SymSparseLinSOE.h"

#include <algorithm>
#include <new>

#include "core/ID.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "equations/NumericalSingularity.h"
#include "equations/SparsityPattern.h"
#include "equations/SymSparseLinSolver.h"
#include "graph/Graph.h"

namespace {

const DenseVectorsLinSOE::Messages systemMessages = {
    "SymSparseLinSOE::addA()  - Matrix and ID not of similar sizes\n",
    "SymSparseLinSOE::addB()  - Vector and ID not of similar sizes\n",
    "WARNING SymSparseLinSOE::setB() -",
    "FATAL SymSparseLinSOE::getX - vectX == 0",
    "FATAL SymSparseLinSOE::getB - vectB == 0",
    "WARNING SymSparseLinSOE::SymSparseLinSOE :",
    "WARNING:SymSparseLinSOE::setSize :",
};

} // namespace

SymSparseLinSOE::SymSparseLinSOE(SymSparseLinSolver &theSolver, int ordering)
    : DenseVectorsLinSOE(theSolver, 11, systemMessages), nnz(0), colA(nullptr), rowStartA(nullptr),
      ordering(ordering), numBlocks(0) {
    theSolver.setLinearSOE(*this);
    // A mechanism's pivots keep none of their diagonal's digits: such a
    // matrix is refused rather than solved to meaningless displacements.
    factor.setRelativePivotTolerance(dense::singularPivot);
}

SymSparseLinSOE::~SymSparseLinSOE() {
    delete[] colA;
    delete[] rowStartA;
}

int SymSparseLinSOE::setSize(Graph &theGraph) {
    int result = 0;
    int oldSize = size;
    size = theGraph.getNumVertex();
    factored = false;

    // The neighbour lists. They are made symmetric whatever the graph says:
    // the ordering and the elimination tree rely on it.
    SparsityPattern pattern;
    int built = 0;
    try {
        built = pattern.build(theGraph, size, false, true);
    } catch (const std::bad_alloc &) {
        built = -2;
    }
    nnz = built == 0 ? pattern.start[size] : 0;
    if (built == -1) {
        *consoleStream << messages.setSize << " vertex " << pattern.missingVertex
                       << " not in graph! - size set to 0\n";
        result = -1;
    } else if (built == -2) {
        *consoleStream << "WARNING SymSparseLinSOE::SymSparseLinSOE :"
                       << " ran out of memory for colA with nnz = " << nnz << " \n";
        result = -1;
    }
    if (result < 0)
        size = 0;

    delete[] colA;
    colA = new (std::nothrow) int[nnz];
    if (colA == nullptr) {
        *consoleStream << "WARNING SymSparseLinSOE::SymSparseLinSOE :"
                       << " ran out of memory for colA with nnz = " << nnz << " \n";
        size = 0;
        nnz = 0;
        result = -1;
    }

    if (!growVectors(rowStartA)) {
        nnz = 0;
        result = -1;
    }

    // The symbolic phase; the structure of the previous size goes.
    if (size > 0 && ordering < 1) {
        *consoleStream << "WARNING SymSparseLinSOE::setSize :"
                       << " ordering " << ordering
                       << " unknown (1 minimum degree, 2 nested dissection,"
                       << " 3 reverse Cuthill-McKee)\n";
        size = 0;
        result = -1;
    }
    factor.clear();
    record.forget();
    assembledIsFactored = false;
    places.clear(0);
    numBlocks = 0;
    lowerStart.assign(1, 0);
    lowerColumn.clear();
    assembled.clear();
    if (size > 0) {
        std::copy(pattern.start.begin(), pattern.start.end(), rowStartA);
        std::copy(pattern.index.begin(), pattern.index.end(), colA);
    }
    // The pattern was built with room for every edge twice: it goes before
    // the factor's storage comes.
    std::vector<int>().swap(pattern.index);
    if (size > 0) {
        try {
            work.assign(size, 0.0);
            numBlocks = factor.symbolicFactor(rowStartA, colA, size, ordering);
            buildAssembly();
            // The places may take as much memory as the factor and the
            // assembled matrix.
            places.clear(2 * (factor.getNumStoredValues() + assembled.size()));
        } catch (const std::bad_alloc &) {
            *consoleStream << "WARNING SymSparseLinSOE::SymSparseLinSOE :"
                           << " ran out of memory for the factor structure (size) (" << size
                           << ") \n";
            factor.clear();
            lowerStart.assign(1, 0);
            lowerColumn.clear();
            assembled.clear();
            size = 0;
            result = -1;
        }
    }

    // Nothing reads the neighbour lists again before the next setSize: they
    // are not kept beside the factor.
    delete[] colA;
    colA = nullptr;

    // B and X once the size is final: the symbolic phase may still fail.
    resetVectors(oldSize);
    return result;
}

int SymSparseLinSOE::addA(const Matrix &m, const ID &id, double fact) {
    int idSize = id.Size();
    if (fact == 0.0 || idSize == 0)
        return 0;
    if (!fitsID(m, id))
        return -1;
    // Added to after its factorisation: no longer the values of the factors.
    assembledIsFactored = false;

    // The lower triangle in the factor's numbering, entry (j, i) of m at row
    // ri, column rj <= ri: its place in assembled, the diagonal first.
    const int *newNumber = factor.getNewNumber();
    auto factorRow = [&](int k) {
        int eqn = id(k);
        return eqn >= 0 && eqn < size ? newNumber[eqn] : -1;
    };
    auto locate = [&](int i, int j) {
        int ri = factorRow(i);
        int rj = factorRow(j);
        if (ri < 0 || rj < 0 || rj > ri)
            return ScatterPlaces::dropped;
        if (rj == ri)
            return ri;
        const int *first = lowerColumn.data() + lowerStart[ri];
        const int *last = lowerColumn.data() + lowerStart[ri + 1];
        const int *place = std::lower_bound(first, last, rj);
        if (place == last || *place != rj)
            return ScatterPlaces::dropped;
        return size + static_cast<int>(place - lowerColumn.data());
    };
    double *values = assembled.data();
    places.scatter(id, locate, [&](int place, int i, int j) { values[place] += fact * m(j, i); });
    return 0;
}

void SymSparseLinSOE::zeroA() {
    beginAssembly();
    places.restart();
    // The values of the factors at hand go into the record only now, as
    // they are about to be cleared: the first factorisation, the largest
    // need of memory of most analyses, runs without the copy.
    if (assembledIsFactored)
        record.record(assembled.data(), assembled.size());
    assembledIsFactored = false;
    std::fill(assembled.begin(), assembled.end(), 0.0);
    factored = false;
}

// The pattern of the assembled matrix in the factor's numbering. The
// columns are taken in increasing order, each given to the rows below it
// that it couples, so that every row's list comes out sorted.
void SymSparseLinSOE::buildAssembly() {
    const int *newNumber = factor.getNewNumber();
    std::vector<int> equationAt(size);
    for (int i = 0; i < size; i++)
        equationAt[newNumber[i]] = i;
    lowerStart.assign(static_cast<std::size_t>(size) + 1, 0);
    for (int i = 0; i < size; i++)
        for (int p = rowStartA[i]; p < rowStartA[i + 1]; p++)
            if (newNumber[colA[p]] < newNumber[i])
                lowerStart[newNumber[i] + 1]++;
    for (int r = 0; r < size; r++)
        lowerStart[r + 1] += lowerStart[r];
    lowerColumn.assign(lowerStart[size], 0);
    std::vector<int> next(lowerStart.begin(), lowerStart.end() - 1);
    for (int c = 0; c < size; c++) {
        const int i = equationAt[c];
        for (int p = rowStartA[i]; p < rowStartA[i + 1]; p++) {
            const int r = newNumber[colA[p]];
            if (r > c)
                lowerColumn[next[r]++] = c;
        }
    }
    assembled.assign(static_cast<std::size_t>(size) + lowerColumn.size(), 0.0);
}

int SymSparseLinSOE::factorise() {
    if (record.matches(assembled.data(), assembled.size()))
        return 0;
    record.forget();
    factor.loadMatrix(assembled.data(), lowerStart.data(), lowerColumn.data(),
                      assembled.data() + size);
    int result = factor.numericFactor();
    // Recorded at the next zeroA, while the values are still these.
    assembledIsFactored = result == 0;
    return result;
}
