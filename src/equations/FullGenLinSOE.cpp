#include "equations/FullGenLinSOE.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <new>

#include "analysis/Graph.h"
#include "core/ID.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "equations/FullGenLinSolver.h"

FullGenLinSOE::FullGenLinSOE(FullGenLinSolver &theSolver)
    : LinearSOE(theSolver, 1), size(0), A(nullptr), B(nullptr), X(nullptr), vectX(nullptr),
      vectB(nullptr), Asize(0), Bsize(0), factored(false) {
    theSolver.setLinearSOE(*this);
}

FullGenLinSOE::~FullGenLinSOE() {
    delete[] A;
    delete[] B;
    delete[] X;
    delete vectX;
    delete vectB;
}

int FullGenLinSOE::sendSelf(int, ObjectChannel &) {
    return 0;
}

int FullGenLinSOE::recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) {
    return 0;
}

int FullGenLinSOE::getNumEqn() const {
    return size;
}

int FullGenLinSOE::setSize(Graph &theGraph) {
    int result = 0;
    int oldSize = size;
    size = theGraph.getNumVertex();

    // A matrix beyond the int range cannot be stored: refused as if memory
    // had run out.
    long long required = static_cast<long long>(size) * size;
    if (required > Asize) {
        delete[] A;
        A = required <= INT_MAX ? new (std::nothrow) double[required] : nullptr;
        if (A == nullptr) {
            *consoleStream << "WARNING FullGenLinSOE::FullGenLinSOE :"
                           << " ran out of memory for A (size,size) (" << size << ", " << size
                           << ") \n";
            size = 0;
            Asize = 0;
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
            *consoleStream << "WARNING FullGenLinSOE::FullGenLinSOE :"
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
    for (int i = 0; i < Bsize; i++) {
        B[i] = 0.0;
        X[i] = 0.0;
    }

    if (size != oldSize || vectX == nullptr) {
        delete vectX;
        delete vectB;
        vectX = new Vector(X, Bsize);
        vectB = new Vector(B, Bsize);
    }

    int solverOK = theSolver->setSize();
    if (solverOK < 0) {
        *consoleStream << "WARNING:FullGenLinSOE::setSize :"
                       << " solver failed setSize()\n";
        return solverOK;
    }
    return result;
}

int FullGenLinSOE::addA(const Matrix &m, const ID &id, double fact) {
    if (fact == 0.0)
        return 0;

    int idSize = id.Size();
    if (idSize != m.noRows() || idSize != m.noCols()) {
        *consoleStream << "FullGenLinSOE::addA()\t- Matrix and ID not of similar sizes\n";
        return -1;
    }

    for (int i = 0; i < idSize; i++) {
        int col = id(i);
        if (col < 0 || col >= size)
            continue;
        double *column = A + static_cast<long long>(col) * size;
        for (int j = 0; j < idSize; j++) {
            int row = id(j);
            if (row >= 0 && row < size)
                column[row] += fact * m(j, i);
        }
    }
    return 0;
}

int FullGenLinSOE::addB(const Vector &v, const ID &id, double fact) {
    if (fact == 0.0)
        return 0;

    int idSize = id.Size();
    if (idSize != v.Size()) {
        *consoleStream << "FullGenLinSOE::addB()\t- Vector and ID not of similar sizes\n";
        return -1;
    }

    for (int i = 0; i < idSize; i++) {
        int pos = id(i);
        if (pos >= 0 && pos < size)
            B[pos] += fact * v(i);
    }
    return 0;
}

int FullGenLinSOE::setB(const Vector &v, double fact) {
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

void FullGenLinSOE::zeroA() {
    long long used = static_cast<long long>(size) * size;
    for (long long i = 0; i < used; i++)
        A[i] = 0.0;
    factored = false;
}

void FullGenLinSOE::zeroB() {
    for (int i = 0; i < size; i++)
        B[i] = 0.0;
}

const Vector &FullGenLinSOE::getX() const {
    if (vectX == nullptr) {
        *consoleStream << "FATAL FullGenLinSOE::getX - vectX == 0";
        std::exit(-1);
    }
    return *vectX;
}

const Vector &FullGenLinSOE::getB() const {
    if (vectB == nullptr) {
        *consoleStream << "FATAL FullGenLinSOE::getB - vectB == 0";
        std::exit(-1);
    }
    return *vectB;
}

double FullGenLinSOE::normRHS() const {
    double norm = 0.0;
    for (int i = 0; i < size; i++)
        norm += B[i] * B[i];
    return std::sqrt(norm);
}

void FullGenLinSOE::setX(const Vector &x) {
    if (x.Size() == size && vectX != nullptr) {
        for (int i = 0; i < size; i++)
            X[i] = x(i);
    }
}

void FullGenLinSOE::setX(int loc, double value) {
    if (loc >= 0 && loc < size)
        X[loc] = value;
}
