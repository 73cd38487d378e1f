#include "equations/SparseGenColLinSOE.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

#include "analysis/Graph.h"
#include "core/ID.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "equations/SparseGenColLinSolver.h"
#include "equations/SparsityPattern.h"

SparseGenColLinSOE::SparseGenColLinSOE(SparseGenColLinSolver &theSolver)
    : LinearSOE(theSolver, 6), size(0), nnz(0), A(nullptr), B(nullptr), X(nullptr), rowA(nullptr),
      colStartA(nullptr), vectX(nullptr), vectB(nullptr), Asize(0), Bsize(0), factored(false) {
    theSolver.setLinearSOE(*this);
}

SparseGenColLinSOE::~SparseGenColLinSOE() {
    delete[] A;
    delete[] B;
    delete[] X;
    delete[] rowA;
    delete[] colStartA;
    delete vectX;
    delete vectB;
}

int SparseGenColLinSOE::sendSelf(int, ObjectChannel &) {
    return 0;
}

int SparseGenColLinSOE::recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) {
    return 0;
}

int SparseGenColLinSOE::getNumEqn() const {
    return size;
}

int SparseGenColLinSOE::setSize(Graph &theGraph) {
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
    if (built == -1) {
        *consoleStream << "WARNING:SparseGenColLinSOE::setSize :"
                       << " vertex " << pattern.missingVertex << " not in graph! - size set to 0\n";
        result = -1;
    } else if (built == -2) {
        *consoleStream << "WARNING SparseGenColLinSOE::SparseGenColLinSOE :"
                       << " ran out of memory for A and rowA with nnz = " << nnz << " \n";
        result = -1;
    }
    if (result < 0)
        size = 0;

    if (nnz > Asize) {
        delete[] A;
        delete[] rowA;
        A = new (std::nothrow) double[nnz];
        rowA = new (std::nothrow) int[nnz];
        if (A == nullptr || rowA == nullptr) {
            *consoleStream << "WARNING SparseGenColLinSOE::SparseGenColLinSOE :"
                           << " ran out of memory for A and rowA with nnz = " << nnz << " \n";
            delete[] A;
            delete[] rowA;
            A = nullptr;
            rowA = nullptr;
            size = 0;
            Asize = 0;
            nnz = 0;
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
        delete[] colStartA;
        B = new (std::nothrow) double[size];
        X = new (std::nothrow) double[size];
        colStartA = new (std::nothrow) int[size + 1];
        if (B == nullptr || X == nullptr || colStartA == nullptr) {
            *consoleStream << "WARNING SparseGenColLinSOE::SparseGenColLinSOE :"
                           << " ran out of memory for vectors (size) (" << size << ") \n";
            delete[] B;
            delete[] X;
            delete[] colStartA;
            B = nullptr;
            X = nullptr;
            colStartA = nullptr;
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
        std::copy(pattern.start.begin(), pattern.start.end(), colStartA);
        std::copy(pattern.index.begin(), pattern.index.end(), rowA);
    }
    if (result < 0)
        return result;

    int solverOK = theSolver->setSize();
    if (solverOK < 0) {
        *consoleStream << "WARNING:SparseGenColLinSOE::setSize :"
                       << " solver failed setSize()\n";
        return solverOK;
    }
    return result;
}

int SparseGenColLinSOE::addA(const Matrix &m, const ID &id, double fact) {
    if (fact == 0.0)
        return 0;

    int idSize = id.Size();
    if (idSize != m.noRows() || idSize != m.noCols()) {
        *consoleStream << "SparseGenColLinSOE::addA() "
                       << " - Matrix and ID not of similar sizes\n";
        return -1;
    }

    // Each column's rows are sorted: a binary search finds every entry.
    for (int i = 0; i < idSize; i++) {
        int col = id(i);
        if (col < 0 || col >= size)
            continue;
        const int *first = rowA + colStartA[col];
        const int *last = rowA + colStartA[col + 1];
        double *values = A + colStartA[col];
        for (int j = 0; j < idSize; j++) {
            int row = id(j);
            if (row < 0 || row >= size)
                continue;
            const int *place = std::lower_bound(first, last, row);
            if (place != last && *place == row)
                values[place - first] += fact * m(j, i);
        }
    }
    return 0;
}

int SparseGenColLinSOE::addB(const Vector &v, const ID &id, double fact) {
    if (fact == 0.0)
        return 0;

    int idSize = id.Size();
    if (idSize != v.Size()) {
        *consoleStream << "SparseGenColLinSOE::addB() "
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

int SparseGenColLinSOE::setB(const Vector &v, double fact) {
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

void SparseGenColLinSOE::zeroA() {
    for (int i = 0; i < Asize; i++)
        A[i] = 0.0;
    factored = false;
}

void SparseGenColLinSOE::zeroB() {
    for (int i = 0; i < size; i++)
        B[i] = 0.0;
}

const Vector &SparseGenColLinSOE::getX() const {
    if (vectX == nullptr) {
        *consoleStream << "FATAL SparseGenColLinSOE::getX - vectX == 0";
        std::exit(-1);
    }
    return *vectX;
}

const Vector &SparseGenColLinSOE::getB() const {
    if (vectB == nullptr) {
        *consoleStream << "FATAL SparseGenColLinSOE::getB - vectB == 0";
        std::exit(-1);
    }
    return *vectB;
}

double SparseGenColLinSOE::normRHS() const {
    double norm = 0.0;
    for (int i = 0; i < size; i++)
        norm += B[i] * B[i];
    return std::sqrt(norm);
}

void SparseGenColLinSOE::setX(const Vector &x) {
    if (x.Size() == size && vectX != nullptr) {
        for (int i = 0; i < size; i++)
            X[i] = x(i);
    }
}

void SparseGenColLinSOE::setX(int loc, double value) {
    if (loc >= 0 && loc < size)
        X[loc] = value;
}
