/*
 * Keeps the right-hand side and solution arrays of a linear system and supplies the steps a
 * derived setSize takes over them. The derived class puts the new equation count in size, then
 * calls growVectors, resetVectors and sizeSolver in that order, because the views must point at
 * the arrays growVectors may have replaced. size is the active length and Bsize the allocated one,
 * so a shrink keeps the memory. Assembly adds into B, and callers read the solution through vectX.
 */
#include "equations/DenseVectorsLinSOE.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <new>

#include "core/ID.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "equations/LinearSystemSolver.h"

DenseVectorsLinSOE::DenseVectorsLinSOE(LinearSystemSolver &theSolver, int classTag,
                                       const Messages &messages)
    : LinearSOE(theSolver, classTag), messages(messages), size(0), B(nullptr), X(nullptr),
      vectX(nullptr), vectB(nullptr), Bsize(0), factored(false) {}

DenseVectorsLinSOE::~DenseVectorsLinSOE() {
    delete[] B;
    delete[] X;
    delete vectX;
    delete vectB;
}

int DenseVectorsLinSOE::sendSelf(int, ObjectChannel &) {
    return 0;
}

int DenseVectorsLinSOE::recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) {
    return 0;
}

int DenseVectorsLinSOE::getNumEqn() const {
    return size;
}

bool DenseVectorsLinSOE::growVectors() {
    return growVectors(nullptr);
}

bool DenseVectorsLinSOE::growVectors(int *&starts) {
    return growVectors(&starts);
}

// The old arrays are freed before the new ones are requested, so their contents are lost: with
// Bsize 10 a size of 8 returns at once, while 12 reallocates. The starts array is judged by Bsize
// alone, so a system that has one must pass it on every call.
bool DenseVectorsLinSOE::growVectors(int **starts) {
    if (size <= Bsize)
        return true;

    delete[] B;
    delete[] X;
    B = new (std::nothrow) double[size];
    X = new (std::nothrow) double[size];
    bool allocated = B != nullptr && X != nullptr;
    if (starts != nullptr) {
        delete[] * starts;
        *starts = new (std::nothrow) int[size + 1];
        allocated = allocated && *starts != nullptr;
    }
    if (allocated) {
        Bsize = size;
        return true;
    }

    *consoleStream << messages.outOfMemory << " ran out of memory for vectors (size) (" << size
                   << ") \n";
    delete[] B;
    delete[] X;
    B = nullptr;
    X = nullptr;
    if (starts != nullptr) {
        delete[] * starts;
        *starts = nullptr;
    }
    // With size 0, later loops over the equations touch none of the released arrays.
    size = 0;
    Bsize = 0;
    return false;
}

void DenseVectorsLinSOE::resetVectors(int oldSize, bool wholeCapacity) {
    int length = wholeCapacity ? Bsize : size;
    for (int i = 0; i < length; i++) {
        B[i] = 0.0;
        X[i] = 0.0;
    }

    // A successful reallocation means that size exceeded Bsize, and so oldSize too; this test
    // therefore catches arrays that moved as well as a changed length.
    if (size != oldSize || vectX == nullptr) {
        delete vectX;
        delete vectB;
        vectX = new Vector(X, length);
        vectB = new Vector(B, length);
    }
}

int DenseVectorsLinSOE::sizeSolver(int result) {
    int solverOK = theSolver->setSize();
    if (solverOK < 0) {
        *consoleStream << messages.setSize << " solver failed setSize()\n";
        return solverOK;
    }
    return result;
}

bool DenseVectorsLinSOE::growValues(double *&values, int &capacity, long long required) {
    if (required <= capacity)
        return true;

    delete[] values;
    // The range is tested before allocating, so that the capacity still fits an int: 50000 squared
    // is 2500000000, beyond INT_MAX, and gives null.
    values = required <= INT_MAX ? new (std::nothrow) double[required] : nullptr;
    if (values == nullptr) {
        capacity = 0;
        return false;
    }
    capacity = static_cast<int>(required);
    return true;
}

bool DenseVectorsLinSOE::fitsID(const Matrix &m, const ID &id) const {
    int idSize = id.Size();
    if (idSize == m.noRows() && idSize == m.noCols())
        return true;
    *consoleStream << messages.addA;
    return false;
}

int DenseVectorsLinSOE::addB(const Vector &v, const ID &id, double fact) {
    if (fact == 0.0)
        return 0;

    int idSize = id.Size();
    if (idSize != v.Size()) {
        *consoleStream << messages.addB;
        return -1;
    }

    // Held in locals: the stores into B could otherwise be taken to change
    // them.
    double *b = B;
    const int n = size;
    for (int i = 0; i < idSize; i++) {
        int pos = id(i);
        // Equation numbers outside 0 to n - 1 are skipped: with n = 3, an id of (0, -1, 2) adds
        // only the first and last values.
        if (pos >= 0 && pos < n)
            b[pos] += fact * v(i);
    }
    return 0;
}

int DenseVectorsLinSOE::setB(const Vector &v, double fact) {
    if (fact == 0.0)
        return 0;

    if (v.Size() != size) {
        *consoleStream << messages.setB << " incomptable sizes " << size << " and " << v.Size()
                       << "\n";
        return -1;
    }

    for (int i = 0; i < size; i++)
        B[i] = fact * v(i);
    return 0;
}

void DenseVectorsLinSOE::zeroB() {
    for (int i = 0; i < size; i++)
        B[i] = 0.0;
}

namespace {
// What a system that was never sized answers: no equations, no values, so a
// caller that goes on anyway reads nothing rather than ending the program.
const Vector &noEquations() {
    // Static, so the reference handed out stays valid after the return.
    static const Vector empty;
    return empty;
}
} // namespace

const Vector &DenseVectorsLinSOE::getX() const {
    if (vectX == nullptr) {
        *consoleStream << messages.getX << "\n";
        return noEquations();
    }
    return *vectX;
}

const Vector &DenseVectorsLinSOE::getB() const {
    if (vectB == nullptr) {
        *consoleStream << messages.getB << "\n";
        return noEquations();
    }
    return *vectB;
}

double DenseVectorsLinSOE::normRHS() const {
    double norm = 0.0;
    for (int i = 0; i < size; i++)
        norm += B[i] * B[i];
    return std::sqrt(norm);
}

void DenseVectorsLinSOE::setX(const Vector &x) {
    // A vector of another length, or a call before the views exist, leaves X unchanged without a
    // message.
    if (x.Size() == size && vectX != nullptr) {
        for (int i = 0; i < size; i++)
            X[i] = x(i);
    }
}

void DenseVectorsLinSOE::setX(int loc, double value) {
    if (loc >= 0 && loc < size)
        X[loc] = value;
}
