#include "equations/BandGenLinSOE.h"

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
#include "equations/BandGenLinSolver.h"

BandGenLinSOE::BandGenLinSOE(BandGenLinSolver &theSolver)
    : LinearSOE(theSolver, 2), size(0), numSuperD(0), numSubD(0), A(nullptr), B(nullptr),
      X(nullptr), vectX(nullptr), vectB(nullptr), Asize(0), Bsize(0), factored(false) {
    theSolver.setLinearSOE(*this);
}

BandGenLinSOE::~BandGenLinSOE() {
    delete[] A;
    delete[] B;
    delete[] X;
    delete vectX;
    delete vectB;
}

int BandGenLinSOE::sendSelf(int, ObjectChannel &) {
    return 0;
}

int BandGenLinSOE::recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) {
    return 0;
}

int BandGenLinSOE::getNumEqn() const {
    return size;
}

int BandGenLinSOE::setSize(Graph &theGraph) {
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

    // A band beyond the int range cannot be stored: refused as if memory had
    // run out.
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
    for (int i = 0; i < Asize; i++)
        A[i] = 0.0;
    factored = false;

    if (size > Bsize) {
        delete[] B;
        delete[] X;
        B = new (std::nothrow) double[size];
        X = new (std::nothrow) double[size];
        if (B == nullptr || X == nullptr) {
            *consoleStream << "WARNING BandGenLinSOE::BandGenLinSOE :"
                           << " ran out of memory for vectors (size) (" << size << ") \n";
            delete[] B;
            delete[] X;
            B = nullptr;
            X = nullptr;
            size = 0;
            Bsize = 0;
            numSubD = 0;
            numSuperD = 0;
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
        *consoleStream << "WARNING:BandGenLinSOE::setSize :"
                       << " solver failed setSize()\n";
        return solverOK;
    }
    return result;
}

int BandGenLinSOE::addA(const Matrix &m, const ID &id, double fact) {
    if (fact == 0.0)
        return 0;

    int idSize = id.Size();
    if (idSize != m.noRows() || idSize != m.noCols()) {
        *consoleStream << "BandGenLinSOE::addA()\t- Matrix and ID not of similar sizes\n";
        return -1;
    }

    int ldA = numSuperD + 2 * numSubD + 1;
    for (int i = 0; i < idSize; i++) {
        int col = id(i);
        if (col < 0 || col >= size)
            continue;
        // Entry (row, col) sits at diagonal[row - col].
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

int BandGenLinSOE::addB(const Vector &v, const ID &id, double fact) {
    if (fact == 0.0)
        return 0;

    int idSize = id.Size();
    if (idSize != v.Size()) {
        *consoleStream << "BandGenLinSOE::addB()\t- Vector and ID not of similar sizes\n";
        return -1;
    }

    for (int i = 0; i < idSize; i++) {
        int pos = id(i);
        if (pos >= 0 && pos < size)
            B[pos] += fact * v(i);
    }
    return 0;
}

int BandGenLinSOE::setB(const Vector &v, double fact) {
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

void BandGenLinSOE::zeroA() {
    long long used = (numSuperD + 2LL * numSubD + 1) * size;
    for (long long i = 0; i < used; i++)
        A[i] = 0.0;
    factored = false;
}

void BandGenLinSOE::zeroB() {
    for (int i = 0; i < size; i++)
        B[i] = 0.0;
}

const Vector &BandGenLinSOE::getX() const {
    if (vectX == nullptr) {
        *consoleStream << "FATAL BandGenLinSOE::getX - vectX == 0!";
        std::exit(-1);
    }
    return *vectX;
}

const Vector &BandGenLinSOE::getB() const {
    if (vectB == nullptr) {
        *consoleStream << "FATAL BandGenLinSOE::getB - vectB == 0!";
        std::exit(-1);
    }
    return *vectB;
}

double BandGenLinSOE::normRHS() const {
    double norm = 0.0;
    for (int i = 0; i < size; i++)
        norm += B[i] * B[i];
    return std::sqrt(norm);
}

void BandGenLinSOE::setX(const Vector &x) {
    if (x.Size() == size && vectX != nullptr) {
        for (int i = 0; i < size; i++)
            X[i] = x(i);
    }
}

void BandGenLinSOE::setX(int loc, double value) {
    if (loc >= 0 && loc < size)
        X[loc] = value;
}
