/*
 * Gathers element matrices into the upper band of a symmetric matrix, which the solver reads
 * directly as a friend. setSize() has to run first: it takes the half bandwidth from the graph,
 * allocates and clears A, then makes the solver size itself. addA() accumulates terms into that
 * storage. Solving overwrites A, so another solve needs zeroA() and a fresh assembly.
 */
#include "eigen/SymBandEigenSOE.h"

#include <climits>
#include <cmath>
#include <new>

#include "core/ID.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "eigen/SymBandEigenSolver.h"
#include "graph/Graph.h"
#include "graph/Vertex.h"
#include "graph/VertexIter.h"

SymBandEigenSOE::SymBandEigenSOE(SymBandEigenSolver &theSolver, AnalysisModel &model)
    : EigenSOE(theSolver, 3), size(0), numSuperD(0), A(nullptr), Asize(0), factored(false),
      theModel(&model) {
    theSolver.setEigenSOE(*this);
}

SymBandEigenSOE::~SymBandEigenSOE() {
    delete[] A;
}

int SymBandEigenSOE::sendSelf(int, ObjectChannel &) {
    return 0;
}

int SymBandEigenSOE::recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) {
    return 0;
}

int SymBandEigenSOE::getNumEqn() const {
    return size;
}

int SymBandEigenSOE::setSize(Graph &theGraph) {
    int result = 0;
    size = theGraph.getNumVertex();

    numSuperD = 0;
    VertexIter &vertices = theGraph.getVertices();
    Vertex *vertex;
    while ((vertex = vertices()) != nullptr) {
        int vertexNum = vertex->getTag();
        const ID &adjacency = vertex->getAdjacency();
        for (int i = 0; i < adjacency.Size(); i++) {
            // The band must reach the farthest coupled pair of equations: a vertex tagged 7 with
            // neighbours 3 and 9 gives differences 4 and 2, so numSuperD becomes at least 4.
            int diff = vertexNum - adjacency(i);
            if (diff < 0)
                diff = -diff;
            if (diff > numSuperD)
                numSuperD = diff;
        }
    }

    // 1LL widens the product, so a large system cannot overflow int before the INT_MAX test. The
    // buffer only grows; a smaller system reuses the longer one.
    long long required = (numSuperD + 1LL) * size;
    if (required > Asize) {
        delete[] A;
        A = required <= INT_MAX ? new (std::nothrow) double[required] : nullptr;
        if (A == nullptr) {
            *consoleStream << "SymBandEigenSOE::setSize() -- ran out of memory for A, size = "
                           << size << " and numSuperD = : " << numSuperD << "\n";
            // Zero sizes match the null A, and the solver below is then sized for an empty system.
            Asize = 0;
            size = 0;
            numSuperD = 0;
            result = -1;
        } else {
            Asize = static_cast<int>(required);
        }
    }
    for (int i = 0; i < Asize; i++)
        A[i] = 0.0;
    factored = false;
    added.reset();

    int solverOK = static_cast<SymBandEigenSolver *>(theSolver)->setSize();
    if (solverOK < 0) {
        *consoleStream << "SymBandEigenSOE::setSize() -- solver failed in setSize()\n";
        return solverOK;
    }
    if (result == 0)
        *consoleStream << "SymBandEigenSOE::setSize() -- size = " << size
                       << ", numSuperD = " << numSuperD << "\n";
    return result;
}

int SymBandEigenSOE::addA(const Matrix &m, const ID &id, double fact) {
    if (fact == 0.0)
        return 0;
    int idSize = id.Size();
    if (idSize != m.noRows() || idSize != m.noCols()) {
        *consoleStream << "SymBandEigenSOE::addA() -- Matrix and ID not of similar sizes,\n";
        return -1;
    }
    int ldA = numSuperD + 1;
    for (int i = 0; i < idSize; i++) {
        int col = id(i);
        if (col < 0 || col >= size)
            continue;
        for (int j = 0; j < idSize; j++) {
            int row = id(j);
            // Terms with row > col are dropped because the band holds only the upper triangle, so
            // m has to be symmetric. With numSuperD = 2, entry (1, 3) goes to 4 * 3 - 2 - 1 = 9,
            // the top slot of column 3, whose diagonal sits at 11.
            if (row < 0 || row >= size || row > col || col - row > numSuperD)
                continue;
            // Entry (row, col) of the upper band.
            A[static_cast<long long>(col + 1) * ldA - (col - row) - 1] += fact * m(j, i);
            added.see(fact * m(j, i));
        }
    }
    return 0;
}

int SymBandEigenSOE::addM(const Matrix &, const ID &, double) {
    return 0;
}

void SymBandEigenSOE::zeroA() {
    for (int i = 0; i < Asize; i++)
        A[i] = 0.0;
    factored = false;
    added.reset();
}

int SymBandEigenSOE::nonFiniteEntry(double &value) const {
    if (!added.mayHoldNonFinite())
        return -1;
    const long long ldA = numSuperD + 1LL;
    // Each column takes ldA slots, so k / ldA is the column. Slots past ldA * size are left over
    // from a larger system.
    for (long long k = 0; k < ldA * size; k++)
        if (!std::isfinite(A[k])) {
            value = A[k];
            return static_cast<int>(k / ldA);
        }
    return -1;
}

void SymBandEigenSOE::zeroM() {}
