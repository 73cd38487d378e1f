/*
 * Does arithmetic on one flat array of doubles, held as a pointer, a length and a notOwned flag.
 * Storage comes from newDoubles, which returns null on failure, and delete[] runs only while the
 * flag is 0, so a view never frees the array it looks at. The value-returning operators copy the
 * vector first and then apply the in-place ones. Several loops run over this vector's size without
 * looking at the other operand's, so the caller must match sizes.
 */
#include "core/Vector.h"

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <new>

#include "core/ID.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"

// A Fortran routine: the arguments go by address, the matrix is read column by column, and the
// length of the character argument follows by value at the end.
extern "C" void dgemv_(const char *trans, const int *m, const int *n, const double *alpha,
                       const double *a, const int *lda, const double *x, const int *incx,
                       const double *beta, double *y, const int *incy, std::size_t transLength);

namespace {

// Storage of n doubles, zero-filled when asked; null when it cannot be had
// (negative counts included, which operator new[] would otherwise throw on).
double *newDoubles(int n, bool zeroed) {
    if (n < 0)
        return nullptr;
    // The trailing () zero-fills; without it the entries are indeterminate until the caller writes
    // them.
    return zeroed ? new (std::nothrow) double[n]() : new (std::nothrow) double[n];
}

// From 8 x 8 on dgemv beats the plain loops, below them the call overhead wins.
const int blasMatrixVectorEntries = 8 * 8;

} // namespace

Vector::Vector() : size(0), data(nullptr), notOwned(0) {}

// Size 0 keeps data null and is no error. A negative size gets null from newDoubles and so ends
// like an exhausted heap: a message and an empty vector.
Vector::Vector(int theSize) : size(theSize), data(nullptr), notOwned(0) {
    if (theSize != 0) {
        data = newDoubles(theSize, true);
        if (data == nullptr) {
            *consoleStream << "Vector::Vector(int) - out of memory creating vector of size "
                           << theSize << "\n";
            size = 0;
        }
    }
}

// Borrows theData without copying it: the array must outlive this view, and writes through the
// view change it.
Vector::Vector(double *theData, int theSize) : size(theSize), data(theData), notOwned(1) {}

// A deep copy, so copying a view yields an owner of fresh storage. Running out of memory ends the
// program here, unlike in the sized constructor, which leaves an empty vector.
Vector::Vector(const Vector &other) : size(other.size), data(nullptr), notOwned(0) {
    if (size != 0) {
        data = newDoubles(size, false);
        if (data == nullptr) {
            *consoleStream << "Vector::Vector(int) - out of memory creating vector of size " << size
                           << "\n";
            exit(-1);
        }
        for (int i = 0; i < size; i++)
            data[i] = other.data[i];
    }
}

Vector::~Vector() {
    if (data != nullptr && notOwned == 0)
        delete[] data;
}

// Owned storage is freed while its pointer is still known, so newData must not point into it. The
// return value is 0 even for newSize <= 0, which leaves an empty view.
int Vector::setData(double *newData, int newSize) {
    if (data != nullptr && notOwned == 0)
        delete[] data;
    size = newSize;
    data = newData;
    notOwned = 1;
    if (newSize <= 0) {
        *consoleStream << " Vector::Vector(double *, size) - size specified: " << newSize
                       << " <= 0\n";
        size = 0;
    }
    return 0;
}

int Vector::resize(int newSize) {
    if (newSize <= 0) {
        *consoleStream << "Vector::resize) - size specified " << newSize << " <= 0\n";
        return -1;
    }
    // size is the only record of capacity, so growing back after a shrink allocates anew: going
    // from 10 to 4 to 6 loses the first four entries too. A view that grows lets go of the foreign
    // array and becomes an owner; one that shrinks stays a view.
    if (newSize > size) {
        if (data != nullptr && notOwned == 0)
            delete[] data;
        notOwned = 0;
        data = newDoubles(newSize, false);
        if (data == nullptr) {
            *consoleStream << "Vector::resize() - out of memory for size " << newSize << "\n";
            // Size 0 goes with the null pointer, so later loops over the entries do nothing.
            size = 0;
            return -2;
        }
    }
    size = newSize;
    return 0;
}

void Vector::Zero() {
    for (int i = 0; i < size; i++)
        data[i] = 0.0;
}

// Square root of the sum of squares: (3, 4) gives 5, an empty vector 0.
double Vector::Norm() const {
    double sum = 0.0;
    for (int i = 0; i < size; i++)
        sum += data[i] * data[i];
    return std::sqrt(sum);
}

// A zero or empty vector has no direction: it is left unchanged and -1 returned. Otherwise the
// entries are multiplied by the reciprocal of the norm, so (3, 4) times 0.2 becomes (0.6, 0.8).
int Vector::Normalize() {
    double norm = Norm();
    if (norm == 0.0)
        return -1;
    double factor = 1.0 / norm;
    for (int i = 0; i < size; i++)
        data[i] *= factor;
    return 0;
}

// Factors of 0, 1 and -1 have loops of their own, which save multiplications. With thisFact 2 and
// otherFact -1, entries 3 and 1 give 2*3 - 1 = 5. other must hold at least size entries.
int Vector::addVector(double thisFact, const Vector &other, double otherFact) {
    const double *b = other.data;
    if (thisFact == 1.0) {
        if (otherFact == 0.0)
            return 0;
        if (otherFact == 1.0)
            for (int i = 0; i < size; i++)
                data[i] += b[i];
        else if (otherFact == -1.0)
            for (int i = 0; i < size; i++)
                data[i] -= b[i];
        else
            for (int i = 0; i < size; i++)
                data[i] += otherFact * b[i];
    } else if (thisFact == 0.0) {
        // The old entries are never read, so a NaN left in them cannot survive.
        if (otherFact == 1.0)
            for (int i = 0; i < size; i++)
                data[i] = b[i];
        else if (otherFact == -1.0)
            for (int i = 0; i < size; i++)
                data[i] = -b[i];
        else
            for (int i = 0; i < size; i++)
                data[i] = otherFact * b[i];
    } else {
        if (otherFact == 1.0)
            for (int i = 0; i < size; i++)
                data[i] = thisFact * data[i] + b[i];
        else if (otherFact == -1.0)
            for (int i = 0; i < size; i++)
                data[i] = thisFact * data[i] - b[i];
        else
            for (int i = 0; i < size; i++)
                data[i] = thisFact * data[i] + otherFact * b[i];
    }
    return 0;
}

// Works in two steps: this vector is scaled by thisFact, then otherFact*M*v is added to it. v must
// not share storage with this vector, as its entries are read after the scaling. The caller must
// see that v has an entry per column of M and this vector one per row.
int Vector::addMatrixVector(double thisFact, const Matrix &M, const Vector &v, double otherFact) {
    if (thisFact == 1.0 && otherFact == 0.0)
        return 0;

    const int numRows = M.numRows;
    const int numCols = M.numCols;

    // Zeros are stored rather than multiplied in, because 0 times a NaN or an infinity is NaN.
    if (thisFact == 0.0) {
        for (int i = 0; i < size; i++)
            data[i] = 0.0;
    } else if (thisFact != 1.0) {
        for (int i = 0; i < size; i++)
            data[i] *= thisFact;
    }

    // The test is on the entry count, not on each dimension: 6 x 6 has 36 entries and stays with
    // the loops below, 4 x 16 has 64 and goes to the library.
    if (M.numEntries >= blasMatrixVectorEntries) {
        // Old entries already scaled (or zeroed without being read) above, so
        // the library only ever adds into them.
        const int one = 1;
        const double beta = 1.0;
        // numRows serves as row count and as leading dimension, since the columns lie directly one
        // after another. The final 1 is the length of "N".
        dgemv_("N", &numRows, &numCols, &otherFact, M.data, &numRows, v.data, &one, &beta, data,
               &one, 1);
        return 0;
    }

    // Going by columns reads M in storage order. With 3 rows, column j starts at M.data[3*j],
    // hence the step of numRows; each column is added in, weighted by v(j).
    const double *column = M.data;
    if (otherFact == 1.0) {
        for (int j = 0; j < numCols; j++, column += numRows) {
            const double a = v.data[j];
            for (int i = 0; i < numRows; i++)
                data[i] += a * column[i];
        }
    } else if (otherFact == -1.0) {
        for (int j = 0; j < numCols; j++, column += numRows) {
            const double a = v.data[j];
            for (int i = 0; i < numRows; i++)
                data[i] -= a * column[i];
        }
    } else {
        for (int j = 0; j < numCols; j++, column += numRows) {
            // Folding otherFact into v(j) costs one multiplication per column instead of one per
            // entry.
            const double a = v.data[j] * otherFact;
            for (int i = 0; i < numRows; i++)
                data[i] += a * column[i];
        }
    }
    return 0;
}

// Entry i comes from the dot product of column i of M with v, so no transpose is formed. size sets
// how many columns are visited: M needs at least that many, and v an entry per row. v must not
// share storage with this vector, whose entries change while v is still being read.
int Vector::addMatrixTransposeVector(double thisFact, const Matrix &M, const Vector &v,
                                     double otherFact) {
    if (thisFact == 1.0 && otherFact == 0.0)
        return 0;

    const int numRows = M.numRows;
    const double *column = M.data;
    for (int i = 0; i < size; i++, column += numRows) {
        double sum = 0.0;
        for (int k = 0; k < numRows; k++)
            sum += column[k] * v.data[k];

        if (otherFact == -1.0)
            sum = -sum;
        else if (otherFact != 1.0)
            sum *= otherFact;

        if (thisFact == 1.0)
            data[i] += sum;
        else if (thisFact == 0.0)
            data[i] = sum;
        else
            data[i] = thisFact * data[i] + sum;
    }
    return 0;
}

// A position out of range does not stop the loop: it is reported, the result becomes -1 and the
// valid entries are still added, so a failed call may have changed this vector. Repeated positions
// accumulate: V = (1, 2) with loc = (3, 3) and fact 1 adds 3 to entry 3.
int Vector::Assemble(const Vector &V, const ID &loc, double fact) {
    int result = 0;
    const int numLoc = loc.Size();
    for (int i = 0; i < numLoc; i++) {
        const int pos = loc(i);
        if (pos < 0)
            continue;
        if (pos >= size) {
            *consoleStream << "Vector::Assemble() " << pos << " out of range [1, " << size - 1
                           << "]\n";
            result = -1;
        } else if (i >= V.size) {
            *consoleStream << "Vector::Assemble() " << pos << " out of range [1, " << V.size - 1
                           << "]\n";
            result = -1;
        } else {
            data[pos] += fact * V.data[i];
        }
    }
    return result;
}

int Vector::Assemble(const Vector &V, int init_pos, double fact) {
    // The last entry written is init_pos + V.size - 1. With size 6 and V.size 3, init_pos 3 ends
    // at 5 and passes; 4 ends at 6 and is refused before anything is written.
    if (init_pos < 0 || init_pos + V.size - 1 >= size) {
        *consoleStream << "WARNING: Vector::Assemble(const Vector &V, int init_pos, double fact): "
                       << "position outside bounds \n";
        return -1;
    }
    for (int i = 0; i < V.size; i++)
        data[init_pos + i] += fact * V.data[i];
    return 0;
}

// The counterpart of the block Assemble: this vector's size sets how many entries are read, the
// bounds are those of V, and old entries are overwritten, not added to.
int Vector::Extract(const Vector &V, int init_pos, double fact) {
    if (init_pos < 0 || init_pos + size - 1 >= V.size) {
        *consoleStream << "WARNING: Vector::Extract(const Vector &V, int init_pos, double fact): "
                       << "position outside bounds \n";
        return -1;
    }
    for (int i = 0; i < size; i++)
        data[i] = fact * V.data[init_pos + i];
    return 0;
}

Vector &Vector::operator=(const Vector &other) {
    if (this == &other)
        return *this;

    // Equal sizes write through, so assigning into a view updates the viewed
    // array in place.
    if (size != other.size) {
        // A differing size ends a view: the foreign array is left as it was and this vector gets
        // storage of its own.
        if (data != nullptr && notOwned == 0)
            delete[] data;
        data = nullptr;
        notOwned = 0;
        size = other.size;
        if (size != 0) {
            data = newDoubles(size, false);
            if (data == nullptr) {
                *consoleStream << "Vector::operator=() - out of memory creating vector of size "
                               << size << "\n";
                // The operator has no return code, so a failure shows only in the message and in
                // the size of 0.
                size = 0;
                return *this;
            }
        }
    }

    for (int i = 0; i < size; i++)
        data[i] = other.data[i];
    return *this;
}

Vector &Vector::operator+=(double fact) {
    if (fact != 0.0)
        for (int i = 0; i < size; i++)
            data[i] += fact;
    return *this;
}

Vector &Vector::operator-=(double fact) {
    if (fact != 0.0)
        for (int i = 0; i < size; i++)
            data[i] -= fact;
    return *this;
}

Vector &Vector::operator*=(double fact) {
    for (int i = 0; i < size; i++)
        data[i] *= fact;
    return *this;
}

// For a zero divisor nothing is divided: each entry becomes 1.0e200, large but finite, whatever
// its sign and even if it was 0.
Vector &Vector::operator/=(double fact) {
    if (fact == 0.0) {
        for (int i = 0; i < size; i++)
            data[i] = 1.0e200;
    } else {
        for (int i = 0; i < size; i++)
            data[i] /= fact;
    }
    return *this;
}

// other must hold at least size entries; operator+ compares the sizes before it comes here.
Vector &Vector::operator+=(const Vector &other) {
    for (int i = 0; i < size; i++)
        data[i] += other.data[i];
    return *this;
}

Vector &Vector::operator-=(const Vector &other) {
    for (int i = 0; i < size; i++)
        data[i] -= other.data[i];
    return *this;
}

Vector Vector::operator+(double fact) const {
    Vector result(*this);
    result += fact;
    return result;
}

Vector Vector::operator-(double fact) const {
    Vector result(*this);
    result -= fact;
    return result;
}

Vector Vector::operator*(double fact) const {
    Vector result(*this);
    result *= fact;
    return result;
}

// The message does not stop the call: the quotient still comes back, filled by operator/= with
// 1.0e200.
Vector Vector::operator/(double fact) const {
    if (fact == 0.0)
        *consoleStream << "Vector::operator/(double fact) - divide-by-zero error coming\n";
    Vector result(*this);
    result /= fact;
    return result;
}

// On unequal sizes the result is a plain copy of the left operand, so only the message tells the
// caller that nothing was added.
Vector Vector::operator+(const Vector &other) const {
    Vector result(*this);
    if (other.size != size) {
        *consoleStream << "Vector::operator+(Vector): new Vector not of correct size \n";
        return result;
    }
    result += other;
    return result;
}

Vector Vector::operator-(const Vector &other) const {
    Vector result(*this);
    if (other.size != size) {
        *consoleStream << "Vector::operator-(Vector): new Vector not of correct size \n";
        return result;
    }
    result -= other;
    return result;
}

// other needs at least size entries; an empty left operand gives 0.
double Vector::operator^(const Vector &other) const {
    double sum = 0.0;
    for (int i = 0; i < size; i++)
        sum += data[i] * other.data[i];
    return sum;
}

Vector Vector::operator/(const Matrix &M) const {
    // Starts as zeros, which is what the caller gets back when the sizes do not fit below.
    Vector x(M.numCols);
    if (M.numRows == M.numCols) {
        M.Solve(*this, x);
        return x;
    }

    // A rectangular M: the least-squares solution through the normal
    // equations. No caller relies on it; it is here so that the quotient
    // means the same thing for every shape.
    if (size != M.numRows) {
        *consoleStream << "Vector::operator/(Matrix): incompatible sizes\n";
        return x;
    }
    // For a 5 x 3 M this gives a 3 x 3 matrix and a right-hand side of 3 entries, a square system
    // that Solve takes as in the case above.
    Matrix normal = M ^ M;
    Vector rhs = M ^ *this;
    normal.Solve(rhs, x);
    return x;
}

Vector operator*(double fact, const Vector &v) {
    return v * fact;
}

// Each entry is followed by a space; an empty vector prints just the line end.
MessageStream &operator<<(MessageStream &s, const Vector &v) {
    for (int i = 0; i < v.size; i++)
        s << v.data[i] << " ";
    return s << "\n";
}
