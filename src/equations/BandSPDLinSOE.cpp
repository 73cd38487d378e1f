#include "equations/BandSPDLinSOE.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <new>

#include "analysis/Graph.h"
#include "analysis/Vertex.h"
#include "analysis/VertexIter.h"
#include "core/ID.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "equations/BandSPDLinSolver.h"

BandSPDLinSOE::BandSPDLinSOE(BandSPDLinSolver &theSolver)
    : LinearSOE(theSolver, 3), size(0), bandRows(0), A(nullptr), B(nullptr), X(nullptr),
      vectX(nullptr), vectB(nullptr), Asize(0), Bsize(0), factored(false) {
    theSolver.setLinearSOE(*this);
}

BandSPDLinSOE::~BandSPDLinSOE() {
    delete[] A;
    delete[] B;
    delete[] X;
    delete vectX;
    delete vectB;
}

int BandSPDLinSOE::sendSelf(int, ObjectChannel &) {
    return 0;
}

int BandSPDLinSOE::recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) {
    return 0;
}

int BandSPDLinSOE::getNumEqn() const {
    return size;
}

int BandSPDLinSOE::setSize(Graph &theGraph) {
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
            if (otherNum >= 0 && vertexNum - otherNum > numSuperD)
                numSuperD = vertexNum - otherNum;
        }
    }
    bandRows = numSuperD + 1;

    // A band beyond the int range cannot be stored: refused as if memory had
    // run out.
    long long required = static_cast<long long>(bandRows) * size;
    if (required > Asize) {
        delete[] A;
        A = required <= INT_MAX ? new (std::nothrow) double[required] : nullptr;
        if (A == nullptr) {
            *consoleStream << "WARNING BandSPDLinSOE::setSize() :"
                           << " ran out of memory for A (size,ku) (" << size << ", " << bandRows - 1
                           << ") \n";
            Asize = 0;
            size = 0;
            result = -1;
        } else {
            Asize = static_cast<int>(required);
        }
    }
    long long used = static_cast<long long>(bandRows) * size;
    for (long long i = 0; i < used; i++)
        A[i] = 0.0;
    factored = false;

    if (size > Bsize) {
        delete[] B;
        delete[] X;
        B = new (std::nothrow) double[size];
        X = new (std::nothrow) double[size];
        if (B == nullptr || X == nullptr) {
            *consoleStream << "WARNING BandSPDLinSOE::setSize():"
                           << " ran out of memory for vectors (size) (" << size << ") \n";
            delete[] B;
            delete[] X;
            B = nullptr;
            X = nullptr;
            size = 0;
            Bsize = 0;
            result = -1;
        } else {
            Bsize = size;
        }
    }
    for (int i = 0; i < size; i++) {
        B[i] = 0.0;
        X[i] = 0.0;
    }

    if (size != oldSize || vectX == nullptr) {
        delete vectX;
        delete vectB;
        vectX = new Vector(X, size);
        vectB = new Vector(B, size);
    }

    int solverOK = theSolver->setSize();
    if (solverOK < 0) {
        *consoleStream << "WARNING:BandSPDLinSOE::setSize :"
                       << " solver failed setSize()\n";
        return solverOK;
    }
    return result;
}

int BandSPDLinSOE::addA(const Matrix &m, const ID &id, double fact) {
    if (fact == 0.0)
        return 0;

    int idSize = id.Size();
    if (idSize != m.noRows() || idSize != m.noCols()) {
        *consoleStream << "BandSPDLinSOE::addA()\t- Matrix and ID not of similar sizes\n";
        return -1;
    }

    for (int i = 0; i < idSize; i++) {
        int col = id(i);
        if (col < 0 || col >= size)
            continue;
        // Entry (row, col) sits at diagonal[row - col].
        double *diagonal = A + static_cast<long long>(col) * bandRows + bandRows - 1;
        for (int j = 0; j < idSize; j++) {
            int row = id(j);
            if (row >= 0 && row <= col && col - row < bandRows)
                diagonal[row - col] += fact * m(j, i);
        }
    }
    return 0;
}

int BandSPDLinSOE::addB(const Vector &v, const ID &id, double fact) {
    if (fact == 0.0)
        return 0;

    int idSize = id.Size();
    if (idSize != v.Size()) {
        *consoleStream << "BandSPDLinSOE::addB()\t- Vector and ID not of similar sizes\n";
        return -1;
    }

    for (int i = 0; i < idSize; i++) {
        int pos = id(i);
        if (pos >= 0 && pos < size)
            B[pos] += fact * v(i);
    }
    return 0;
}

int BandSPDLinSOE::setB(const Vector &v, double fact) {
    if (fact == 0.0)
        return 0;

    if (v.Size() != size) {
        *consoleStream << "WARNING BandGenLinSOE::setB() -"
                       << " incomptable sizes " << size << " and " << v.Size() << "\n";
        return -1;
    }

    for (int i = 0; i < size; i++)
        B[i] = fact * v(i);
    return 0;
}

void BandSPDLinSOE::zeroA() {
    long long used = static_cast<long long>(bandRows) * size;
    for (long long i = 0; i < used; i++)
        A[i] = 0.0;
    factored = false;
}

void BandSPDLinSOE::zeroB() {
    for (int i = 0; i < size; i++)
        B[i] = 0.0;
}

const Vector &BandSPDLinSOE::getX() const {
    if (vectX == nullptr) {
        *consoleStream << "FATAL BandSPDLinSOE::getX - vectX == 0";
        std::exit(-1);
    }
    return *vectX;
}

const Vector &BandSPDLinSOE::getB() const {
    if (vectB == nullptr) {
        *consoleStream << "FATAL BandSPDLinSOE::getB - vectB == 0";
        std::exit(-1);
    }
    return *vectB;
}

double BandSPDLinSOE::normRHS() const {
    double norm = 0.0;
    for (int i = 0; i < size; i++)
        norm += B[i] * B[i];
    return std::sqrt(norm);
}

void BandSPDLinSOE::setX(const Vector &x) {
    if (x.Size() == size && vectX != nullptr) {
        for (int i = 0; i < size; i++)
            X[i] = x(i);
    }
}

void BandSPDLinSOE::setX(int loc, double value) {
    if (loc >= 0 && loc < size)
        X[loc] = value;
}
