#include "eigen/BandArpackSOE.h"

#include <algorithm>
#include <climits>
#include <new>

#include "core/ID.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "eigen/BandArpackSolver.h"
#include "graph/Graph.h"
#include "graph/Vertex.h"
#include "graph/VertexIter.h"

BandArpackSOE::BandArpackSOE(BandArpackSolver &theSolver, AnalysisModel &model, double theShift)
    : EigenSOE(theSolver, 1), size(0), numSuperD(0), numSubD(0), A(nullptr), Asize(0),
      factored(false), shift(theShift), theModel(&model) {
    theSolver.setEigenSOE(*this);
}

BandArpackSOE::~BandArpackSOE() {
    delete[] A;
}

int BandArpackSOE::sendSelf(int, ObjectChannel &) {
    return 0;
}

int BandArpackSOE::recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) {
    return 0;
}

int BandArpackSOE::getNumEqn() const {
    return size;
}

double BandArpackSOE::getShift() const {
    return shift;
}

int BandArpackSOE::setSize(Graph &theGraph) {
    int result = 0;
    size = theGraph.getNumVertex();

    numSuperD = 0;
    numSubD = 0;
    VertexIter &vertices = theGraph.getVertices();
    Vertex *vertex;
    while ((vertex = vertices()) != nullptr) {
        int vertexNum = vertex->getTag();
        if (vertexNum < 0 || vertexNum >= size)
            continue;
        const ID &adjacency = vertex->getAdjacency();
        for (int i = 0; i < adjacency.Size(); i++) {
            int otherNum = adjacency(i);
            if (otherNum < 0 || otherNum >= size)
                continue;
            int diff = vertexNum - otherNum;
            if (diff > 0) {
                if (diff > numSuperD)
                    numSuperD = diff;
            } else if (diff < numSubD) {
                numSubD = diff;
            }
        }
    }
    numSubD = -numSubD;

    long long required = (numSuperD + 2LL * numSubD + 1) * size;
    if (required > Asize) {
        delete[] A;
        A = required <= INT_MAX ? new (std::nothrow) double[required] : nullptr;
        if (A == nullptr) {
            *consoleStream << "WARNING BandGenLinSOE::BandGenLinSOE :"
                           << " ran out of memory for A (size,super,sub) (" << size << ", "
                           << numSuperD << ", " << numSubD << ") \n";
            Asize = 0;
            size = 0;
            numSubD = 0;
            numSuperD = 0;
            result = -1;
        } else {
            Asize = static_cast<int>(required);
        }
    }
    zeroA();

    // Without room for M itself the products come from the model.
    mass.setSize(theGraph, size);
    int solverOK = static_cast<BandArpackSolver *>(theSolver)->setSize();
    if (solverOK < 0) {
        *consoleStream << "WARNING:BandArpackSOE::setSize :"
                       << " solver failed setSize()\n";
        return solverOK;
    }
    return result;
}

int BandArpackSOE::addA(const Matrix &m, const ID &id, double fact) {
    if (fact == 0.0)
        return 0;
    int idSize = id.Size();
    if (idSize != m.noRows() || idSize != m.noCols()) {
        *consoleStream << "BandArpackSOE::addA()\t- Matrix and ID not of similar sizes\n";
        return -1;
    }
    int ldA = numSuperD + 2 * numSubD + 1;
    for (int i = 0; i < idSize; i++) {
        int col = id(i);
        if (col < 0 || col >= size)
            continue;
        double *diagonal = A + static_cast<long long>(col) * ldA + numSubD + numSuperD;
        for (int j = 0; j < idSize; j++) {
            int row = id(j);
            if (row < 0 || row >= size)
                continue;
            int diff = col - row;
            if ((diff >= 0 && diff <= numSuperD) || (diff < 0 && -diff <= numSubD))
                diagonal[row - col] += fact * m(j, i);
        }
    }
    return 0;
}

int BandArpackSOE::addM(const Matrix &m, const ID &id, double) {
    mass.add(m, id);
    return addA(m, id, -shift);
}

// Only the rows of each column that hold the matrix are zeroed: the first
// numSubD rows are room for the band LU's fill, which the factorisation
// sets itself, and left untouched they take no memory while the matrix is
// factorised by band Cholesky instead (see BandArpackSolver).
void BandArpackSOE::zeroA() {
    const long long ldA = numSuperD + 2LL * numSubD + 1;
    if (ldA * size <= Asize)
        for (long long j = 0; j < size; j++)
            std::fill(A + j * ldA + numSubD, A + (j + 1) * ldA, 0.0);
    factored = false;
}

void BandArpackSOE::zeroM() {
    mass.zero();
}
