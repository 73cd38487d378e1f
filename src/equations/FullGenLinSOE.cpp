/*
 * Stores a full square matrix by columns and assembles element matrices into it. setSize takes
 * only the vertex count from the graph, then sizes the matrix, the vectors and the solver. Each
 * later assembly starts with zeroA, which may leave old factors in A while the reuse object
 * gathers the new contributions, and the solver decides later whether those factors still hold.
 */
#include "equations/FullGenLinSOE.h"

#include "core/ID.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "equations/FullGenLinSolver.h"
#include "graph/Graph.h"

namespace {

const DenseVectorsLinSOE::Messages systemMessages = {
    "FullGenLinSOE::addA()\t- Matrix and ID not of similar sizes\n",
    "FullGenLinSOE::addB()\t- Vector and ID not of similar sizes\n",
    "WARNING BandGenLinSOE::setB() -",
    "FATAL FullGenLinSOE::getX - vectX == 0",
    "FATAL FullGenLinSOE::getB - vectB == 0",
    "WARNING FullGenLinSOE::FullGenLinSOE :",
    "WARNING:FullGenLinSOE::setSize :",
};

} // namespace

FullGenLinSOE::FullGenLinSOE(FullGenLinSolver &theSolver)
    : DenseVectorsLinSOE(theSolver, 1, systemMessages), A(nullptr), Asize(0) {
    theSolver.setLinearSOE(*this);
}

FullGenLinSOE::~FullGenLinSOE() {
    delete[] A;
}

int FullGenLinSOE::setSize(Graph &theGraph) {
    reuse.forget();
    int result = 0;
    int oldSize = size;
    size = theGraph.getNumVertex();

    if (!growValues(A, Asize, static_cast<long long>(size) * size)) {
        *consoleStream << "WARNING FullGenLinSOE::FullGenLinSOE :"
                       << " ran out of memory for A (size,size) (" << size << ", " << size
                       << ") \n";
        // An empty system lets the remaining steps run without touching a matrix, and the -1 still
        // reaches the caller unless the solver reports its own failure.
        size = 0;
        result = -1;
    }
    for (int i = 0; i < Asize; i++)
        A[i] = 0.0;
    factored = false;

    if (!growVectors())
        result = -1;
    // The views cover the whole capacity.
    resetVectors(oldSize, true);
    return sizeSolver(result);
}

int FullGenLinSOE::addA(const Matrix &m, const ID &id, double fact) {
    if (fact == 0.0)
        return 0;

    if (!fitsID(m, id))
        return -1;

    auto offset = [&](int i, int j) -> long long {
        int col = id(i);
        int row = id(j);
        if (col < 0 || col >= size || row < 0 || row >= size)
            return -1;
        // Column times size plus row: for size 4, column 2 and row 1 give offset 9. Equations
        // outside the system give -1 instead.
        return static_cast<long long>(col) * size + row;
    };
    reuse.addMatrix(A, static_cast<std::size_t>(size) * size, m, id, fact, offset);
    return 0;
}

void FullGenLinSOE::zeroA() {
    beginAssembly();
    long long used = static_cast<long long>(size) * size;
    // When the factors are kept, A must not be zeroed, since it still holds them. The flag is
    // cleared only afterwards because keepFactors needs its old value.
    if (!reuse.keepFactors(factored)) {
        for (long long i = 0; i < used; i++)
            A[i] = 0.0;
    }
    factored = false;
}
