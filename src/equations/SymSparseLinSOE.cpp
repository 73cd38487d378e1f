#include "equations/SymSparseLinSOE.h"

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
#include "equations/SymSparseLinSolver.h"

SymSparseLinSOE::SymSparseLinSOE(SymSparseLinSolver &theSolver, int ordering)
    : LinearSOE(theSolver, 11), size(0), nnz(0), B(nullptr), X(nullptr), colA(nullptr),
      rowStartA(nullptr), vectX(nullptr), vectB(nullptr), Bsize(0), factored(false),
      ordering(ordering), numBlocks(0) {
    theSolver.setLinearSOE(*this);
}

SymSparseLinSOE::~SymSparseLinSOE() {
    delete[] B;
    delete[] X;
    delete[] colA;
    delete[] rowStartA;
    delete vectX;
    delete vectB;
}

int SymSparseLinSOE::sendSelf(int, ObjectChannel &) {
    return 0;
}

int SymSparseLinSOE::recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) {
    return 0;
}

int SymSparseLinSOE::getNumEqn() const {
    return size;
}

int SymSparseLinSOE::setSize(Graph &theGraph) {
    int result = 0;
    int oldSize = size;
    size = theGraph.getNumVertex();
    factored = false;

    // The neighbour lists. They are made symmetric whatever the graph says:
    // the ordering and the elimination tree rely on it.
    SparsityPattern pattern;
    int built = 0;
    try {
        built = pattern.build(theGraph, size, false, true);
    } catch (const std::bad_alloc &) {
        built = -2;
    }
    nnz = built == 0 ? pattern.start[size] : 0;
    if (built == -1) {
        *consoleStream << "WARNING:SymSparseLinSOE::setSize :"
                       << " vertex " << pattern.missingVertex << " not in graph! - size set to 0\n";
        result = -1;
    } else if (built == -2) {
        *consoleStream << "WARNING SymSparseLinSOE::SymSparseLinSOE :"
                       << " ran out of memory for colA with nnz = " << nnz << " \n";
        result = -1;
    }
    if (result < 0)
        size = 0;

    delete[] colA;
    colA = new (std::nothrow) int[nnz];
    if (colA == nullptr) {
        *consoleStream << "WARNING SymSparseLinSOE::SymSparseLinSOE :"
                       << " ran out of memory for colA with nnz = " << nnz << " \n";
        size = 0;
        nnz = 0;
        result = -1;
    }

    if (size > Bsize) {
        delete[] B;
        delete[] X;
        delete[] rowStartA;
        B = new (std::nothrow) double[size];
        X = new (std::nothrow) double[size];
        rowStartA = new (std::nothrow) int[size + 1];
        if (B == nullptr || X == nullptr || rowStartA == nullptr) {
            *consoleStream << "WARNING SymSparseLinSOE::SymSparseLinSOE :"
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

    // The symbolic phase; the structure of the previous size goes.
    if (size > 0 && ordering < 1) {
        *consoleStream << "WARNING SymSparseLinSOE::setSize :"
                       << " ordering " << ordering
                       << " unknown (1 minimum degree, 2 nested dissection,"
                       << " 3 reverse Cuthill-McKee)\n";
        size = 0;
        result = -1;
    }
    factor.clear();
    numBlocks = 0;
    if (size > 0) {
        std::copy(pattern.start.begin(), pattern.start.end(), rowStartA);
        std::copy(pattern.index.begin(), pattern.index.end(), colA);
        try {
            work.assign(size, 0.0);
            numBlocks = factor.symbolicFactor(rowStartA, colA, size, ordering);
        } catch (const std::bad_alloc &) {
            *consoleStream << "WARNING SymSparseLinSOE::SymSparseLinSOE :"
                           << " ran out of memory for the factor structure (size) (" << size
                           << ") \n";
            factor.clear();
            size = 0;
            result = -1;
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
    return result;
}

int SymSparseLinSOE::addA(const Matrix &m, const ID &id, double fact) {
    int idSize = id.Size();
    if (fact == 0.0 || idSize == 0)
        return 0;
    if (idSize != m.noRows() || idSize != m.noCols()) {
        *consoleStream << "SymSparseLinSOE::addA() "
                       << " - Matrix and ID not of similar sizes\n";
        return -1;
    }

    // The factor position of each entry (-1 for no equation of the system).
    if (int(positions.size()) < idSize)
        positions.resize(idSize);
    const int *newNumber = factor.getNewNumber();
    for (int i = 0; i < idSize; i++) {
        int eqn = id(i);
        positions[i] = eqn >= 0 && eqn < size ? newNumber[eqn] : -1;
    }

    // The lower triangle in the factor's numbering: row ri, column rj < ri.
    for (int i = 0; i < idSize; i++) {
        int ri = positions[i];
        if (ri < 0)
            continue;
        for (int j = 0; j < idSize; j++) {
            int rj = positions[j];
            if (rj < 0 || rj > ri)
                continue;
            double value = fact * m(j, i);
            if (rj == ri) {
                factor.diagonalEntry(ri) += value;
            } else {
                double *place = factor.entry(ri, rj);
                if (place != nullptr)
                    *place += value;
            }
        }
    }
    return 0;
}

int SymSparseLinSOE::addB(const Vector &v, const ID &id, double fact) {
    if (fact == 0.0)
        return 0;

    int idSize = id.Size();
    if (idSize != v.Size()) {
        *consoleStream << "SymSparseLinSOE::addB() "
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

int SymSparseLinSOE::setB(const Vector &v, double fact) {
    if (fact == 0.0)
        return 0;

    if (v.Size() != size) {
        *consoleStream << "WARNING SymSparseLinSOE::setB() -"
                       << " incomptable sizes " << size << " and " << v.Size() << "\n";
        return -1;
    }

    for (int i = 0; i < size; i++)
        B[i] = fact * v(i);
    return 0;
}

void SymSparseLinSOE::zeroA() {
    factor.zeroValues();
    factored = false;
}

void SymSparseLinSOE::zeroB() {
    for (int i = 0; i < size; i++)
        B[i] = 0.0;
}

const Vector &SymSparseLinSOE::getX() const {
    if (vectX == nullptr) {
        *consoleStream << "FATAL SymSparseLinSOE::getX - vectX == 0";
        std::exit(-1);
    }
    return *vectX;
}

const Vector &SymSparseLinSOE::getB() const {
    if (vectB == nullptr) {
        *consoleStream << "FATAL SymSparseLinSOE::getB - vectB == 0";
        std::exit(-1);
    }
    return *vectB;
}

double SymSparseLinSOE::normRHS() const {
    double norm = 0.0;
    for (int i = 0; i < size; i++)
        norm += B[i] * B[i];
    return std::sqrt(norm);
}

void SymSparseLinSOE::setX(const Vector &x) {
    if (x.Size() == size && vectX != nullptr) {
        for (int i = 0; i < size; i++)
            X[i] = x(i);
    }
}

void SymSparseLinSOE::setX(int loc, double value) {
    if (loc >= 0 && loc < size)
        X[loc] = value;
}
