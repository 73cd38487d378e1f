/*
 * Sizes, fills and clears the band matrix of a symmetric system, leaving the vectors and the
 * solver's sizing to inherited helpers. setSize derives the band height from the graph and so
 * fixes the layout that addA relies on. addA hands each term to the reuse object with a lookup
 * that refuses places outside the stored band. zeroA opens a new assembly and asks that same
 * object whether the array has to be cleared.
 */
#include "equations/BandSPDLinSOE.h"

#include "core/ID.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "equations/BandSPDLinSolver.h"
#include "graph/Graph.h"
#include "graph/Vertex.h"
#include "graph/VertexIter.h"

namespace {

const DenseVectorsLinSOE::Messages systemMessages = {
    "BandSPDLinSOE::addA()\t- Matrix and ID not of similar sizes\n",
    "BandSPDLinSOE::addB()\t- Vector and ID not of similar sizes\n",
    "WARNING BandGenLinSOE::setB() -",
    "FATAL BandSPDLinSOE::getX - vectX == 0",
    "FATAL BandSPDLinSOE::getB - vectB == 0",
    "WARNING BandSPDLinSOE::setSize():",
    "WARNING:BandSPDLinSOE::setSize :",
};

} // namespace

BandSPDLinSOE::BandSPDLinSOE(BandSPDLinSolver &theSolver)
    : DenseVectorsLinSOE(theSolver, 3, systemMessages), bandRows(0), A(nullptr), Asize(0) {
    theSolver.setLinearSOE(*this);
}

BandSPDLinSOE::~BandSPDLinSOE() {
    delete[] A;
}

int BandSPDLinSOE::setSize(Graph &theGraph) {
    // What was kept for reuse belongs to the old layout, which changes below.
    reuse.forget();
    int result = 0;
    int oldSize = size;
    size = theGraph.getNumVertex();

    // The widest coupling above the diagonal.
    int numSuperD = 0;
    VertexIter &vertices = theGraph.getVertices();
    Vertex *vertex;
    while ((vertex = vertices()) != nullptr) {
        int vertexNum = vertex->getTag();
        if (vertexNum < 0 || vertexNum >= size)
            continue; // not an equation of this system
        const ID &adjacency = vertex->getAdjacency();
        for (int i = 0; i < adjacency.Size(); i++) {
            int otherNum = adjacency(i);
            // A pair is measured from its higher-numbered end: vertex 5 next to vertex 2 gives 3,
            // hence bandRows 4.
            if (otherNum >= 0 && vertexNum - otherNum > numSuperD)
                numSuperD = vertexNum - otherNum;
        }
    }
    bandRows = numSuperD + 1;

    if (!growValues(A, Asize, static_cast<long long>(bandRows) * size)) {
        *consoleStream << "WARNING BandSPDLinSOE::setSize() :"
                       << " ran out of memory for A (size,ku) (" << size << ", " << bandRows - 1
                       << ") \n";
        // With size 0 the clearing loop below covers no entries, so A is not written after a
        // failed allocation.
        size = 0;
        result = -1;
    }
    long long used = static_cast<long long>(bandRows) * size;
    for (long long i = 0; i < used; i++)
        A[i] = 0.0;
    factored = false;

    if (!growVectors())
        result = -1;
    resetVectors(oldSize);
    return sizeSolver(result);
}

int BandSPDLinSOE::addA(const Matrix &m, const ID &id, double fact) {
    if (fact == 0.0)
        return 0;

    if (!fitsID(m, id))
        return -1;

    // Entry (row, col) sits at diagonal[row - col], the diagonal of column
    // col at col * bandRows + bandRows - 1.
    auto offset = [&](int i, int j) -> long long {
        int col = id(i);
        int row = id(j);
        // Of two mirrored terms only the one with row <= col gets an offset, so a pair is not
        // added twice.
        if (col < 0 || col >= size || row < 0 || row > col || col - row >= bandRows)
            return -1;
        // With bandRows 4, entry (2, 5) lands at 20 + 3 - 3 = 20 and the diagonal (5, 5) at 23.
        return static_cast<long long>(col) * bandRows + bandRows - 1 + row - col;
    };
    reuse.addMatrix(A, static_cast<std::size_t>(bandRows) * size, m, id, fact, offset);
    return 0;
}

void BandSPDLinSOE::zeroA() {
    beginAssembly();
    long long used = static_cast<long long>(bandRows) * size;
    // A true result leaves A as it stands; factored is passed before it drops to false below.
    if (!reuse.keepFactors(factored)) {
        for (long long i = 0; i < used; i++)
            A[i] = 0.0;
    }
    factored = false;
}
