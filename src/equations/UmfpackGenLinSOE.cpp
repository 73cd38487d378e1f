#include "equations/UmfpackGenLinSOE.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

#include "analysis/Graph.h"
#include "core/ID.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "equations/SparsityPattern.h"
#include "equations/UmfpackGenLinSolver.h"

UmfpackGenLinSOE::UmfpackGenLinSOE(UmfpackGenLinSolver &theSolver)
    : LinearSOE(theSolver, 10), size(0), nnz(0), A(nullptr), B(nullptr), X(nullptr), colA(nullptr),
      rowStartA(nullptr), lVal(0), vectX(nullptr), vectB(nullptr), Asize(0), Bsize(0),
      factored(false) {
    theSolver.setLinearSOE(*this);
}

UmfpackGenLinSOE::~UmfpackGenLinSOE() {
    delete[] A;
    delete[] B;
    delete[] X;
    delete[] colA;
    delete[] rowStartA;
    delete vectX;
    delete vectB;
}

int UmfpackGenLinSOE::sendSelf(int, ObjectChannel &) {
    return 0;
}

int UmfpackGenLinSOE::recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) {
    return 0;
}

int UmfpackGenLinSOE::getNumEqn() const {
    return size;
}

int UmfpackGenLinSOE::setSize(Graph &theGraph) {
    int result = 0;
    int oldSize = size;
    size = theGraph.getNumVertex();

    SparsityPattern pattern;
    int built = 0;
    try {
        built = pattern.build(theGraph, size, true, false);
    } catch (const std::bad_alloc &) {
        built = -2;
    }
    nnz = built == 0 ? pattern.start[size] : 0;
    // The library keeps its factors in storage of its own, so the values
    // need no room beyond the pattern.
    lVal = nnz;
    *consoleStream << "UmfpackGenLinSOE::setSize - n " << size << " nnz " << nnz << " lVal " << lVal
                   << "\n";
    if (built == -1) {
        *consoleStream << "WARNING:UmfpackGenLinSOE::setSize :"
                       << " vertex " << pattern.missingVertex << " not in graph! - size set to 0\n";
        result = -1;
    } else if (built == -2) {
        *consoleStream << "WARNING UmfpackGenLinSOE::UmfpackGenLinSOE :"
                       << " ran out of memory for A and colA with nnz = " << nnz << " \n";
        result = -1;
    }
    if (result < 0)
        size = 0;

    if (nnz > Asize) {
        delete[] A;
        delete[] colA;
        A = new (std::nothrow) double[nnz];
        colA = new (std::nothrow) int[nnz];
        if (A == nullptr || colA == nullptr) {
            *consoleStream << "WARNING UmfpackGenLinSOE::UmfpackGenLinSOE :"
                           << " ran out of memory for A and colA with nnz = " << nnz << " \n";
            delete[] A;
            delete[] colA;
            A = nullptr;
            colA = nullptr;
            size = 0;
            Asize = 0;
            nnz = 0;
            lVal = 0;
            result = -1;
        } else {
            Asize = nnz;
        }
    }
    for (int i = 0; i < Asize; i++)
        A[i] = 0.0;
    factored = false;

    if (size > Bsize) {
        delete[] B;
        delete[] X;
        delete[] rowStartA;
        B = new (std::nothrow) double[size];
        X = new (std::nothrow) double[size];
        rowStartA = new (std::nothrow) int[size + 1];
        if (B == nullptr || X == nullptr || rowStartA == nullptr) {
            *consoleStream << "WARNING UmfpackGenLinSOE::UmfpackGenLinSOE :"
                           << " ran out of memory for vectors (size) (" << size << ") \n";
            delete[] B;
            delete[] X;
            delete[] rowStartA;
            B = nullptr;
            X = nullptr;
            rowStartA = nullptr;
            size = 0;
            Bsize = 0;
            nnz = 0;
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

    if (size > 0) {
        std::copy(pattern.start.begin(), pattern.start.end(), rowStartA);
        std::copy(pattern.index.begin(), pattern.index.end(), colA);
    }
    if (result < 0)
        return result;

    int solverOK = theSolver->setSize();
    if (solverOK < 0) {
        *consoleStream << "WARNING:UmfpackGenLinSOE::setSize :"
                       << " solver failed setSize()\n";
        return solverOK;
    }
    return result;
}

int UmfpackGenLinSOE::addA(const Matrix &m, const ID &id, double fact) {
    if (fact == 0.0)
        return 0;

    int idSize = id.Size();
    if (idSize != m.noRows() || idSize != m.noCols()) {
        *consoleStream << "UmfpackGenLinSOE::addA() "
                       << " - Matrix and ID not of similar sizes\n";
        return -1;
    }

    // Each row's columns are sorted: a binary search finds every entry.
    for (int i = 0; i < idSize; i++) {
        int row = id(i);
        if (row < 0 || row >= size)
            continue;
        const int *first = colA + rowStartA[row];
        const int *last = colA + rowStartA[row + 1];
        double *values = A + rowStartA[row];
        for (int j = 0; j < idSize; j++) {
            int col = id(j);
            if (col < 0 || col >= size)
                continue;
            const int *place = std::lower_bound(first, last, col);
            if (place != last && *place == col)
                values[place - first] += fact * m(i, j);
        }
    }
    return 0;
}

int UmfpackGenLinSOE::addB(const Vector &v, const ID &id, double fact) {
    if (fact == 0.0)
        return 0;

    int idSize = id.Size();
    if (idSize != v.Size()) {
        *consoleStream << "UmfpackGenLinSOE::addB() "
                       << " - Vector and ID not of similar sizes\n";
        return -1;
    }

    for (int i = 0; i < idSize; i++) {
        int pos = id(i);
        if (pos >= 0 && pos < size)
            B[pos] += fact * v(i);
    }
    return 0;
}

int UmfpackGenLinSOE::setB(const Vector &v, double fact) {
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

void UmfpackGenLinSOE::zeroA() {
    for (int i = 0; i < Asize; i++)
        A[i] = 0.0;
    factored = false;
}

void UmfpackGenLinSOE::zeroB() {
    for (int i = 0; i < size; i++)
        B[i] = 0.0;
}

const Vector &UmfpackGenLinSOE::getX() const {
    if (vectX == nullptr) {
        *consoleStream << "FATAL UmfpackGenLinSOE::getX - vectX == 0";
        std::exit(-1);
    }
    return *vectX;
}

const Vector &UmfpackGenLinSOE::getB() const {
    if (vectB == nullptr) {
        *consoleStream << "FATAL UmfpackGenLinSOE::getB - vectB == 0";
        std::exit(-1);
    }
    return *vectB;
}

double UmfpackGenLinSOE::normRHS() const {
    double norm = 0.0;
    for (int i = 0; i < size; i++)
        norm += B[i] * B[i];
    return std::sqrt(norm);
}

void UmfpackGenLinSOE::setX(const Vector &x) {
    if (x.Size() == size && vectX != nullptr) {
        for (int i = 0; i < size; i++)
            X[i] = x(i);
    }
}

void UmfpackGenLinSOE::setX(int loc, double value) {
    if (loc >= 0 && loc < size)
        X[loc] = value;
}
