/*
 * Stores a general band matrix for a solver that factorises it in place. setSize takes the
 * bandwidths from the graph and sizes the arrays, zeroA opens an assembly, and addA places each
 * block by column and distance from the diagonal. The reuse object takes part in every step, so
 * that factors from an earlier solve can outlive zeroA; the array must therefore not be assumed to
 * hold zeros after it.
 */
#include "equations/BandGenLinSOE.h"

#include "core/ID.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "equations/BandGenLinSolver.h"
#include "graph/Graph.h"
#include "graph/Vertex.h"
#include "graph/VertexIter.h"

namespace {

const DenseVectorsLinSOE::Messages systemMessages = {
    "BandGenLinSOE::addA()\t- Matrix and ID not of similar sizes\n",
    "BandGenLinSOE::addB()\t- Vector and ID not of similar sizes\n",
    "WARNING BandGenLinSOE::setB() -",
    "FATAL BandGenLinSOE::getX - vectX == 0!",
    "FATAL BandGenLinSOE::getB - vectB == 0!",
    "WARNING BandGenLinSOE::BandGenLinSOE :",
    "WARNING:BandGenLinSOE::setSize :",
};

} // namespace

BandGenLinSOE::BandGenLinSOE(BandGenLinSolver &theSolver)
    : DenseVectorsLinSOE(theSolver, 2, systemMessages), numSuperD(0), numSubD(0), A(nullptr),
      Asize(0) {
    // The solver keeps this address, so it must not solve once this system is destroyed.
    theSolver.setLinearSOE(*this);
}

BandGenLinSOE::~BandGenLinSOE() {
    delete[] A;
}

int BandGenLinSOE::setSize(Graph &theGraph) {
    reuse.forget();
    int result = 0;
    int oldSize = size;
    size = theGraph.getNumVertex();

    // The widest coupling above and below the diagonal.
    numSuperD = 0;
    numSubD = 0;
    VertexIter &vertices = theGraph.getVertices();
    Vertex *vertex;
    while ((vertex = vertices()) != nullptr) {
        int vertexNum = vertex->getTag();
        if (vertexNum < 0 || vertexNum >= size)
            continue; // not an equation of this system
        const ID &adjacency = vertex->getAdjacency();
        for (int i = 0; i < adjacency.Size(); i++) {
            int otherNum = adjacency(i);
            if (otherNum < 0 || otherNum >= size)
                continue;
            // The vertex is taken as the column and its neighbour as the row. Vertex 7 with
            // neighbours 3 and 9 gives 4 and -2, so at least 4 superdiagonals and 2 subdiagonals.
            int diff = vertexNum - otherNum;
            if (diff > 0) {
                if (diff > numSuperD)
                    numSuperD = diff;
            } else if (diff < numSubD) {
                numSubD = diff;
            }
        }
    }
    // The scan kept the lower width as a negative minimum; from here on it is a count.
    numSubD = -numSubD;

    // The LL constant makes the product 64 bits wide. Widths 4 and 2 need 4 + 4 + 1 = 9 rows, so
    // 900 values for 100 equations.
    if (!growValues(A, Asize, (numSuperD + 2LL * numSubD + 1) * size)) {
        *consoleStream << "WARNING BandGenLinSOE::BandGenLinSOE :"
                       << " ran out of memory for A (size,super,sub) (" << size << ", " << numSuperD
                       << ", " << numSubD << ") \n";
        size = 0;
        numSubD = 0;
        numSuperD = 0;
        result = -1;
    }
    for (int i = 0; i < Asize; i++)
        A[i] = 0.0;
    factored = false;

    if (!growVectors()) {
        numSubD = 0;
        numSuperD = 0;
        result = -1;
    }
    resetVectors(oldSize);
    return sizeSolver(result);
}

int BandGenLinSOE::addA(const Matrix &m, const ID &id, double fact) {
    if (fact == 0.0)
        return 0;

    if (!fitsID(m, id))
        return -1;

    // Entry (row, col) sits at diagonal[row - col], the diagonal of column
    // col at col * ldA + numSubD + numSuperD.
    int ldA = numSuperD + 2 * numSubD + 1;
    // Gives the position of m(j, i), with i choosing the column and j the row, or -1 for an entry
    // outside the system or the band. With numSuperD = 2 and numSubD = 1, ldA is 5, and row 1 of
    // column 3 sits at 15 + 3 - 2 = 16, two places above the diagonal at 18.
    auto offset = [&](int i, int j) -> long long {
        int col = id(i);
        int row = id(j);
        if (col < 0 || col >= size || row < 0 || row >= size)
            return -1;
        int diff = col - row;
        if (!((diff >= 0 && diff <= numSuperD) || (diff < 0 && -diff <= numSubD)))
            return -1;
        return static_cast<long long>(col) * ldA + numSubD + numSuperD + row - col;
    };
    reuse.addMatrix(A, static_cast<std::size_t>(ldA) * size, m, id, fact, offset);
    return 0;
}

void BandGenLinSOE::zeroA() {
    beginAssembly();
    long long used = (numSuperD + 2LL * numSubD + 1) * size;
    // keepFactors needs the flag as the last solve left it, so factored is cleared only
    // afterwards. When it returns true, the array keeps its contents.
    if (!reuse.keepFactors(factored)) {
        for (long long i = 0; i < used; i++)
            A[i] = 0.0;
    }
    factored = false;
}
