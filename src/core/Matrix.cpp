/*
 * Dense matrix of doubles stored column by column, entry (i, j) at data[j * numRows + i], which is
 * the layout LAPACK and BLAS expect and lets data be passed to them directly. A matrix owns its
 * array or, with notOwned set, views one that it never deletes. Solve, Invert and
 * addMatrixTripleProduct share static scratch arrays: the constructors create them, the first two
 * enlarge them on demand, and their content means nothing between calls. The in-place operations
 * do the arithmetic, mostly without checking shapes, and the operators that return a new object
 * are built largely on them.
 */
#include "core/Matrix.h"

#include <cstddef>
#include <cstdlib>
#include <new>

#include "core/MessageStream.h"
#include "core/Vector.h"

extern "C" {
void dgesv_(const int *n, const int *nrhs, double *a, const int *lda, int *ipiv, double *b,
            const int *ldb, int *info);
void dgetrf_(const int *m, const int *n, double *a, const int *lda, int *ipiv, int *info);
void dgetri_(const int *n, double *a, const int *lda, const int *ipiv, double *work,
             const int *lwork, int *info);
void dgemm_(const char *transA, const char *transB, const int *m, const int *n, const int *k,
            const double *alpha, const double *a, const int *lda, const double *b, const int *ldb,
            const double *beta, double *c, const int *ldc, std::size_t transALength,
            std::size_t transBLength);

// Present only when the BLAS is OpenBLAS.
void openblas_set_num_threads(int numThreads) __attribute__((weak));
}

namespace {

// The program runs one thread and its matrices are small (element sizes up to
// a few hundred): a threaded BLAS spends more time waking threads than it saves
// (Solve of a 24 x 24 system is about 15 times slower). Every program that
// links the matrices therefore runs the BLAS on the calling thread only.
struct SingleThreadedBlas {
    SingleThreadedBlas() {
        // The weak symbol has a null address when the linked BLAS does not define it, so the test
        // must come before the call. This static object is constructed at program start-up.
        if (openblas_set_num_threads != nullptr)
            openblas_set_num_threads(1);
    }
} singleThreadedBlas;

} // namespace

namespace {

// Storage of n doubles, zero-filled when asked; null when it cannot be had
// (negative counts included, which operator new[] would otherwise throw on).
double *newDoubles(long long n, bool zeroed) {
    // The upper bound keeps every accepted count within int, the type of numEntries.
    if (n < 0 || n > 0x7fffffff)
        return nullptr;
    return zeroed ? new (std::nothrow) double[n]() : new (std::nothrow) double[n];
}

// From about 6 x 6 x 6 multiply-adds on dgemm beats the plain loops.
const long long blasProductFlops = 6 * 6 * 6;

} // namespace

// The sizes are set before the arrays exist: they tell createWorkAreas how much to allocate, and
// afterwards they record what is held.
double *Matrix::doubleWorkArea = nullptr;
int Matrix::doubleWorkAreaSize = 400;
int *Matrix::intWorkArea = nullptr;
int Matrix::intWorkAreaSize = 20;

// Called by each constructor, but allocates only while there is no double area. A constructor has
// no return value to report failure with, so running out of memory here ends the program.
void Matrix::createWorkAreas() {
    if (doubleWorkArea != nullptr)
        return;
    doubleWorkArea = newDoubles(doubleWorkAreaSize, false);
    if (intWorkArea == nullptr && intWorkAreaSize >= 0)
        intWorkArea = new (std::nothrow) int[intWorkAreaSize];
    if (doubleWorkArea == nullptr || intWorkArea == nullptr) {
        *consoleStream << "WARNING: Matrix::Matrix() - out of memory creating work area's\n";
        exit(-1);
    }
}

// Makes room for at least the given counts and never shrinks. Old content is discarded, not
// copied, so call it before putting anything in the scratch and do not keep a pointer to the
// scratch across it.
int Matrix::growWorkAreas(int numDoubles, int numInts) {
    if (doubleWorkAreaSize < numDoubles) {
        delete[] doubleWorkArea;
        doubleWorkArea = newDoubles(numDoubles, false);
        if (doubleWorkArea == nullptr) {
            *consoleStream << "WARNING: Matrix::Solve() - out of memory creating work area's\n";
            // Size 0 matches the null pointer, so a later call that needs room tries to allocate
            // again.
            doubleWorkAreaSize = 0;
            return -3;
        }
        doubleWorkAreaSize = numDoubles;
    }
    if (intWorkAreaSize < numInts) {
        delete[] intWorkArea;
        intWorkArea = new (std::nothrow) int[numInts];
        if (intWorkArea == nullptr) {
            *consoleStream << "WARNING: Matrix::Solve() - out of memory creating work area's\n";
            intWorkAreaSize = 0;
            return -3;
        }
        intWorkAreaSize = numInts;
    }
    return 0;
}

Matrix::Matrix() : numRows(0), numCols(0), numEntries(0), data(nullptr), notOwned(0) {
    createWorkAreas();
}

Matrix::Matrix(int nRows, int nCols)
    : numRows(nRows), numCols(nCols), numEntries(0), data(nullptr), notOwned(0) {
    createWorkAreas();
    // Multiplied in 64 bits so that a huge shape is refused instead of wrapping: 50000 x 50000
    // gives 2500000000, which is above the limit in newDoubles.
    const long long entries = (long long)nRows * nCols;
    const bool validShape = nRows >= 0 && nCols >= 0;
    numEntries = int(entries);
    // A shape with no entries, such as 0 x 5, is valid and keeps its dimensions with data null; a
    // negative one goes through the failure branch.
    if (!validShape || entries > 0) {
        data = validShape ? newDoubles(entries, true) : nullptr;
        if (data == nullptr) {
            *consoleStream << "WARNING:Matrix::Matrix(int,int): Ran out of memory on init "
                           << "of size " << (long)entries << "\n";
            // An empty matrix is the only sign of failure a caller gets, and it keeps the loops
            // over numEntries away from the null array.
            numRows = numCols = numEntries = 0;
        }
    }
}

// A view: the caller's array must hold nRows * nCols doubles in column order and outlive this
// matrix.
Matrix::Matrix(double *theData, int nRows, int nCols)
    : numRows(nRows), numCols(nCols), numEntries(nRows * nCols), data(theData), notOwned(1) {
    createWorkAreas();
}

Matrix::Matrix(const Matrix &other)
    : numRows(other.numRows), numCols(other.numCols), numEntries(other.numEntries), data(nullptr),
      notOwned(0) {
    // Copying a view gives an owned copy, since notOwned starts at 0 and the entries are
    // duplicated.
    createWorkAreas();
    if (numEntries > 0) {
        data = newDoubles(numEntries, false);
        if (data == nullptr) {
            *consoleStream << "WARNING:Matrix::Matrix(Matrix &): "
                           << "Ran out of memory on init of size " << numEntries << "\n";
            numRows = numCols = numEntries = 0;
            return;
        }
        for (int i = 0; i < numEntries; i++)
            data[i] = other.data[i];
    }
}

Matrix::~Matrix() {
    if (data != nullptr && notOwned == 0)
        delete[] data;
}

int Matrix::setData(double *theData, int nRows, int nCols) {
    // Owned storage goes first, so theData must not point into the array this matrix owns.
    if (data != nullptr && notOwned == 0)
        delete[] data;
    data = theData;
    notOwned = 1;
    numRows = nRows;
    numCols = nCols;
    numEntries = nRows * nCols;
    return 0;
}

void Matrix::Zero() {
    for (int i = 0; i < numEntries; i++)
        data[i] = 0.0;
}

// Solves this * x = b by LU factorisation with row exchanges. Returns 0 on success, -1 for
// unsuitable shapes, -3 when memory runs out, and a positive value from LAPACK when a pivot is
// exactly zero; in that last case x does not hold a solution.
int Matrix::Solve(const Vector &b, Vector &x) const {
    const int n = numRows;
    if (numCols != n || b.size != n) {
        // LAPACK would read past the matrix or the right-hand side.
        *consoleStream << "WARNING: Matrix::Solve(Vector) - matrix not square or "
                       << "right-hand side of another size\n";
        return -1;
    }
    if (growWorkAreas(numEntries, n) != 0)
        return -3;

    // dgesv replaces the right-hand side by the solution, so b is copied into x and stays
    // unchanged unless both are the same object.
    x = b;
    // A different size means the assignment could not get its storage.
    if (x.size != n)
        return -3;
    if (n == 0)
        return 0;

    // Factor a copy, never the matrix itself.
    for (int i = 0; i < numEntries; i++)
        doubleWorkArea[i] = data[i];
    const int nrhs = 1;
    int info = 0;
    dgesv_(&n, &nrhs, doubleWorkArea, &n, intWorkArea, x.data, &n, &info);
    return info;
}

// Solves for all columns of B with a single factorisation; the return values are those of the
// vector form.
int Matrix::Solve(const Matrix &B, Matrix &X) const {
    const int n = numRows;
    if (numCols != n || B.numRows != n) {
        *consoleStream << "WARNING: Matrix::Solve(Matrix) - matrix not square or "
                       << "right-hand sides of another size\n";
        return -1;
    }
    if (growWorkAreas(numEntries, n) != 0)
        return -3;

    X = B;
    // The assignment leaves X empty when memory runs out, which shows here as a changed shape.
    if (X.numRows != B.numRows || X.numCols != B.numCols)
        return -3;
    const int nrhs = B.numCols;
    if (n == 0 || nrhs <= 0)
        return 0;

    for (int i = 0; i < numEntries; i++)
        doubleWorkArea[i] = data[i];
    int info = 0;
    dgesv_(&n, &nrhs, doubleWorkArea, &n, intWorkArea, X.data, &n, &info);
    return info;
}

int Matrix::Invert(Matrix &inverse) const {
    const int n = numRows;
    if (numCols != n) {
        *consoleStream << "WARNING: Matrix::Invert() - matrix not square\n";
        return -1;
    }
    if (growWorkAreas(numEntries, n) != 0)
        return -3;

    // The factorisation and the inversion both work in place in inverse. Passing the matrix itself
    // is possible: the assignment then does nothing and the matrix is overwritten by its own
    // inverse.
    inverse = *this;
    if (inverse.numRows != n || inverse.numCols != n)
        return -3;
    if (n == 0)
        return 0;

    int info = 0;
    dgetrf_(&n, &n, inverse.data, &n, intWorkArea, &info);
    // A positive value means an exactly zero pivot; inverse then holds the factors, not an
    // inverse.
    if (info != 0)
        return info;
    // intWorkArea still carries the row exchanges from dgetrf, so nothing may use it between the
    // two calls. The work length must be at least n, which holds because the area was grown to n *
    // n.
    dgetri_(&n, inverse.data, &n, intWorkArea, doubleWorkArea, &doubleWorkAreaSize, &info);
    return info;
}

// this = thisFact * this + otherFact * other. Shapes are not compared: other must have the same
// shape, since the loops run over this matrix's entry count. Factors 0 and 1 get their own loops
// to save multiplications.
int Matrix::addMatrix(double thisFact, const Matrix &other, double otherFact) {
    const double *b = other.data;
    if (thisFact == 1.0) {
        if (otherFact == 0.0)
            return 0;
        if (otherFact == 1.0)
            for (int i = 0; i < numEntries; i++)
                data[i] += b[i];
        else
            for (int i = 0; i < numEntries; i++)
                data[i] += otherFact * b[i];
    } else if (thisFact == 0.0) {
        // The old entries are never read, so a NaN left in them cannot survive.
        if (otherFact == 1.0)
            for (int i = 0; i < numEntries; i++)
                data[i] = b[i];
        else
            for (int i = 0; i < numEntries; i++)
                data[i] = otherFact * b[i];
    } else {
        for (int i = 0; i < numEntries; i++)
            data[i] = thisFact * data[i] + otherFact * b[i];
    }
    return 0;
}

// this = thisFact * this + otherFact * A * B. The caller guarantees that A has the rows of this, B
// its columns, and that A's columns equal B's rows. This matrix must be neither A nor B, because
// its entries are changed before the factors are read.
int Matrix::addMatrixProduct(double thisFact, const Matrix &A, const Matrix &B, double otherFact) {
    if (thisFact == 1.0 && otherFact == 0.0)
        return 0;

    if (thisFact == 0.0) {
        for (int i = 0; i < numEntries; i++)
            data[i] = 0.0;
    } else if (thisFact != 1.0) {
        for (int i = 0; i < numEntries; i++)
            data[i] *= thisFact;
    }

    const int innerSize = A.numCols;
    // The count is rows * columns * inner size: a 6 x 6 result with inner size 6 gives 216 and
    // goes to dgemm, a 5 x 5 one gives 150 and uses the loops below. It is formed in 64 bits to
    // avoid overflow.
    if ((long long)numEntries * innerSize >= blasProductFlops) {
        // Old entries already scaled (or zeroed without being read) above, so
        // the library only ever adds into them.
        const double beta = 1.0;
        // The two trailing ones are the lengths of the "N" strings, which Fortran compilers expect
        // as hidden arguments after the visible ones.
        dgemm_("N", "N", &numRows, &numCols, &innerSize, &otherFact, A.data, &A.numRows, B.data,
               &B.numRows, &beta, data, &numRows, 1, 1);
        return 0;
    }

    // Column j of the result is built as a sum of columns of A weighted by B(k, j), so the
    // innermost loop runs through adjacent memory.
    double *column = data;
    for (int j = 0; j < numCols; j++, column += numRows) {
        const double *aColumn = A.data;
        for (int k = 0; k < innerSize; k++, aColumn += A.numRows) {
            const double factor = otherFact * B.data[j * B.numRows + k];
            for (int i = 0; i < numRows; i++)
                column[i] += factor * aColumn[i];
        }
    }
    return 0;
}

// this = thisFact * this + otherFact * T' * B * T, with B square of size dimB, T of dimB rows and
// dim columns, and this dim x dim. The shapes are not checked. This matrix must not be T, which is
// still read while results are written.
int Matrix::addMatrixTripleProduct(double thisFact, const Matrix &T, const Matrix &B,
                                   double otherFact) {
    if (thisFact == 1.0 && otherFact == 0.0)
        return 0;

    const int dim = numCols;
    const int dimB = B.numCols;

    // The scratch starts at 400 doubles, so dim = dimB = 20 just fits while 24 x 24 = 576 takes
    // the slower path, unless an earlier Solve or Invert has enlarged the area.
    if ((long long)dim * dimB > doubleWorkAreaSize) {
        // The shared scratch does not grow here; fall back on temporaries.
        Matrix BT(dimB, dim);
        BT.addMatrixProduct(0.0, B, T, 1.0);
        Matrix result = T ^ BT;
        // otherFact is applied here once; BT and result were formed with factor 1.
        return addMatrix(thisFact, result, otherFact);
    }

    // scratch = otherFact * B * T, dimB x dim, column by column.
    double *scratch = doubleWorkArea;
    for (int i = 0; i < dim * dimB; i++)
        scratch[i] = 0.0;
    for (int j = 0; j < dim; j++) {
        double *scratchColumn = scratch + j * dimB;
        const double *bColumn = B.data;
        for (int k = 0; k < dimB; k++, bColumn += B.numRows) {
            // otherFact is already folded in here, so the second pass below must not apply it
            // again.
            const double factor = otherFact * T.data[j * T.numRows + k];
            for (int l = 0; l < dimB; l++)
                scratchColumn[l] += factor * bColumn[l];
        }
    }

    // this(i, j) = thisFact * this(i, j) + (column i of T) . (column j of scratch)
    for (int j = 0; j < dim; j++) {
        const double *scratchColumn = scratch + j * dimB;
        double *column = data + j * numRows;
        const double *tColumn = T.data;
        for (int i = 0; i < numRows; i++, tColumn += T.numRows) {
            double sum = 0.0;
            for (int k = 0; k < dimB; k++)
                sum += tColumn[k] * scratchColumn[k];
            // With thisFact 0 the old entry is not read, so a NaN in it does not carry over.
            if (thisFact == 1.0)
                column[i] += sum;
            else if (thisFact == 0.0)
                column[i] = sum;
            else
                column[i] = thisFact * column[i] + sum;
        }
    }
    return 0;
}

Matrix &Matrix::operator=(const Matrix &other) {
    if (this == &other)
        return *this;

    // The same shape writes through, so assigning into a view updates the
    // viewed array in place.
    if (numRows != other.numRows || numCols != other.numCols) {
        // Any difference in shape replaces the storage, even 2 x 3 against 3 x 2 with equal
        // counts. A view stops being one here: the array it looked at is left untouched and later
        // writes go to the new owned copy.
        if (data != nullptr && notOwned == 0)
            delete[] data;
        data = nullptr;
        notOwned = 0;
        numRows = other.numRows;
        numCols = other.numCols;
        numEntries = other.numEntries;
        if (numEntries > 0) {
            data = newDoubles(numEntries, false);
            if (data == nullptr) {
                *consoleStream << "WARNING:Matrix::operator=(Matrix &): "
                               << "Ran out of memory on init of size " << numEntries << "\n";
                numRows = numCols = numEntries = 0;
                return *this;
            }
        }
    }

    for (int i = 0; i < numEntries; i++)
        data[i] = other.data[i];
    return *this;
}

// Shapes are not compared; other must match this matrix, as in addMatrix.
Matrix &Matrix::operator+=(const Matrix &other) {
    for (int i = 0; i < numEntries; i++)
        data[i] += other.data[i];
    return *this;
}

Matrix &Matrix::operator-=(const Matrix &other) {
    for (int i = 0; i < numEntries; i++)
        data[i] -= other.data[i];
    return *this;
}

Matrix &Matrix::operator*=(double fact) {
    if (fact == 1.0)
        return *this;
    for (int i = 0; i < numEntries; i++)
        data[i] *= fact;
    return *this;
}

Matrix &Matrix::operator/=(double fact) {
    if (fact == 1.0)
        return *this;
    // A zero divisor is not refused: each entry, whatever its value or sign, becomes the finite
    // number 1e213.
    if (fact == 0.0) {
        const double big = 1e213;
        *consoleStream << "WARNING:Matrix::operator/= - 0 factor specified all values in Matrix "
                          "set to "
                       << big << "\n";
        for (int i = 0; i < numEntries; i++)
            data[i] = big;
        return *this;
    }
    // One division and then multiplications, so the last digit can differ from dividing each
    // entry.
    const double factor = 1.0 / fact;
    for (int i = 0; i < numEntries; i++)
        data[i] *= factor;
    return *this;
}

Matrix Matrix::operator*(double fact) const {
    Matrix result(*this);
    result *= fact;
    return result;
}

Matrix Matrix::operator+(const Matrix &other) const {
    Matrix result(*this);
    result.addMatrix(1.0, other, 1.0);
    return result;
}

// As with operator+, the shapes must already agree, since addMatrix does not check them.
Matrix Matrix::operator-(const Matrix &other) const {
    Matrix result(*this);
    result.addMatrix(1.0, other, -1.0);
    return result;
}

Matrix Matrix::operator*(const Matrix &other) const {
    Matrix result(numRows, other.numCols);
    // On a mismatch the caller gets a message and a matrix of zeros in the result's shape, not an
    // error value.
    if (numCols != other.numRows) {
        *consoleStream << "Matrix::operator*(Matrix): incompatable sizes\n";
        return result;
    }
    result.addMatrixProduct(0.0, *this, other, 1.0);
    return result;
}

// Transpose product this' * other, formed without building the transpose: both operands are read
// down their columns, so entry (i, j) is a dot product over adjacent memory. Mismatched row counts
// give a message and zeros.
Matrix Matrix::operator^(const Matrix &other) const {
    Matrix result(numCols, other.numCols);
    if (numRows != other.numRows) {
        *consoleStream << "Matrix::operator*(Matrix): incompatable sizes\n";
        return result;
    }
    // result(i, j) = (column i of this) . (column j of other)
    for (int j = 0; j < other.numCols; j++) {
        const double *otherColumn = other.data + j * other.numRows;
        const double *column = data;
        for (int i = 0; i < numCols; i++, column += numRows) {
            double sum = 0.0;
            for (int k = 0; k < numRows; k++)
                sum += column[k] * otherColumn[k];
            result.data[j * result.numRows + i] = sum;
        }
    }
    return result;
}

// Only the sizes are checked here; addMatrixVector does the work, and its first factor 0 asks for
// the old content of result to be ignored.
Vector Matrix::operator*(const Vector &v) const {
    Vector result(numRows);
    if (numCols != v.size) {
        *consoleStream << "Matrix::operator*(Vector): incompatable sizes\n";
        return result;
    }
    result.addMatrixVector(0.0, *this, v, 1.0);
    return result;
}

// Product of the transpose with v, so v must have as many entries as this matrix has rows and the
// result has one per column.
Vector Matrix::operator^(const Vector &v) const {
    Vector result(numCols);
    if (numRows != v.size) {
        *consoleStream << "Matrix::operator*(Vector): incompatable sizes\n";
        return result;
    }
    result.addMatrixTransposeVector(0.0, *this, v, 1.0);
    return result;
}

int Matrix::Assemble(const Matrix &V, int init_row, int init_col, double fact) {
    // The sums give the last row and column touched. For a 3 x 3 block in a 6 x 6 matrix, start 3
    // ends at 5 and fits, while start 4 ends at 6 and is refused. The test precedes all writes, so
    // a refusal changes nothing.
    if (init_row < 0 || init_col < 0 || init_row + V.numRows - 1 >= numRows ||
        init_col + V.numCols - 1 >= numCols) {
        *consoleStream << "WARNING: Matrix::Assemble(const Matrix &V, int init_row, int init_col, "
                          "double fact): "
                       << "position outside bounds \n";
        return -1;
    }
    for (int j = 0; j < V.numCols; j++) {
        // Points at the block's first row within the target column; the entries are added to, so
        // overlapping blocks accumulate.
        double *column = data + (init_col + j) * numRows + init_row;
        const double *vColumn = V.data + j * V.numRows;
        for (int i = 0; i < V.numRows; i++)
            column[i] += fact * vColumn[i];
    }
    return 0;
}

int Matrix::AssembleTranspose(const Matrix &V, int init_row, int init_col, double fact) {
    // Rows and columns of V swap roles in the bounds: a 2 x 3 V covers 3 rows and 2 columns here.
    if (init_row < 0 || init_col < 0 || init_row + V.numCols - 1 >= numRows ||
        init_col + V.numRows - 1 >= numCols) {
        *consoleStream << "WARNING: Matrix::AssembleTranspose(const Matrix &V, int init_row, "
                          "int init_col, double fact): "
                       << "position outside bounds \n";
        return -1;
    }
    for (int j = 0; j < V.numCols; j++) {
        // V is read down its columns, and V(i, j) is added at row init_row + j, column init_col +
        // i.
        const double *vColumn = V.data + j * V.numRows;
        for (int i = 0; i < V.numRows; i++)
            data[(init_col + i) * numRows + init_row + j] += fact * vColumn[i];
    }
    return 0;
}

int Matrix::Extract(const Matrix &V, int init_row, int init_col, double fact) {
    // Here V is the larger matrix and this one fixes the block size, so the limits are those of V.
    if (init_row < 0 || init_col < 0 || init_row + numRows - 1 >= V.numRows ||
        init_col + numCols - 1 >= V.numCols) {
        *consoleStream << "WARNING: Matrix::Extract(const Matrix &V, int init_row, int init_col, "
                          "double fact): "
                       << "position outside bounds \n";
        return -1;
    }
    for (int j = 0; j < numCols; j++) {
        double *column = data + j * numRows;
        // Start of the block's column j inside V; unlike Assemble, the loop below overwrites the
        // old entries.
        const double *vColumn = V.data + (init_col + j) * V.numRows + init_row;
        for (int i = 0; i < numRows; i++)
            column[i] = fact * vColumn[i];
    }
    return 0;
}

void Matrix::Output(MessageStream &s) const {
    // Written by rows although stored by columns, hence the full index for every entry.
    for (int i = 0; i < numRows; i++) {
        for (int j = 0; j < numCols; j++)
            s << data[j * numRows + i] << " ";
        s << "\n";
    }
}

Matrix operator*(double fact, const Matrix &M) {
    return M * fact;
}

MessageStream &operator<<(MessageStream &s, const Matrix &M) {
    // The matrix starts on a fresh line, and the newline after the last row leaves a blank line
    // behind it.
    s << "\n";
    M.Output(s);
    return s << "\n";
}
