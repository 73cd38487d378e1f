/*
 * Keeps one matrix with a separate store for each derived result; the Cholesky, inverse and
 * transpose methods work in local matrices and copy them into the stores only once they have
 * succeeded. The getters hand back whatever is stored, so a caller has to run the matching compute
 * method after construction or setMatrix, and look at its return code, first. The Cholesky factor
 * reads only the lower triangle and does not check symmetry, while the inverse comes from row
 * elimination and needs none.
 */
#include "reliability/MatrixOperations.h"

#include <cmath>
#include <utility>

#include "core/MessageStream.h"

namespace {
// Pivots of the Cholesky factor must be at least this; the reliability
// matrices are correlation-like, of order one.
const double pivotTolerance = 1e-8;

void closeToSingular(const char *operation) {
    *consoleStream << "WARNING: MatrixOperations::" << operation << "()\n"
                   << " ... matrix may be close to singular. \n";
}
} // namespace

// theMatrix has to stay the first data member: the result stores take their shapes from it,
// because the argument has been moved from by then.
MatrixOperations::MatrixOperations(Matrix passedMatrix)
    : theMatrix(std::move(passedMatrix)), theLowerCholesky(theMatrix.noRows(), theMatrix.noCols()),
      theInverseLowerCholesky(theMatrix.noRows(), theMatrix.noCols()),
      theInverse(theMatrix.noRows(), theMatrix.noCols()),
      theTranspose(theMatrix.noCols(), theMatrix.noRows()) {}

int MatrixOperations::setMatrix(Matrix passedMatrix) {
    int rows = passedMatrix.noRows();
    int cols = passedMatrix.noCols();
    theMatrix = passedMatrix;
    theLowerCholesky = Matrix(rows, cols);
    theInverseLowerCholesky = Matrix(rows, cols);
    theInverse = Matrix(rows, cols);
    theTranspose = Matrix(cols, rows);
    return 0;
}

bool MatrixOperations::isSquare(const char *operation) const {
    if (theMatrix.noRows() == theMatrix.noCols())
        return true;
    *consoleStream << "MatrixOperations::" << operation << "() - can not\n"
                   << " compute the result for a non-quadratic matrix.\n";
    return false;
}

// Cholesky-Banachiewicz, row by row, without pivoting. A pivot that is not at
// least the tolerance (NaN included) stops the factorisation: going on would
// only spread square roots of negative numbers through the factor.
int MatrixOperations::factorLower(Matrix &L, const char *operation) const {
    const Matrix &A = theMatrix;
    int n = A.noCols();
    L = Matrix(n, n);
    // With 1 on the diagonal and 0.5 beside it, L(0,0) = 1, L(1,0) = 0.5 and the second pivot is 1
    // - 0.25 = 0.75, so L(1,1) = 0.866. Entries above the diagonal are never written.
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j <= i; ++j) {
            double sum = 0.0;
            for (int k = 0; k < j; ++k)
                sum += L(i, k) * L(j, k);
            if (j == i) {
                double pivot = A(i, i) - sum;
                if (!(pivot >= pivotTolerance)) {
                    closeToSingular(operation);
                    return -1;
                }
                L(i, i) = std::sqrt(pivot);
            } else {
                if (!(std::fabs(L(j, j)) >= pivotTolerance)) {
                    closeToSingular(operation);
                    return -1;
                }
                L(i, j) = (A(i, j) - sum) / L(j, j);
            }
        }
    }
    return 0;
}

int MatrixOperations::computeLowerCholesky() {
    if (!isSquare("computeLowerCholesky"))
        return -1;
    Matrix L;
    if (factorLower(L, "computeLowerCholesky") < 0)
        return -1;
    theLowerCholesky = L;
    return 0;
}

int MatrixOperations::computeCholeskyAndItsInverse() {
    if (!isSquare("computeCholeskyAndItsInverse"))
        return -1;
    Matrix L;
    if (factorLower(L, "computeCholeskyAndItsInverse") < 0)
        return -1;

    // Forward substitution, column by column of the identity.
    int n = L.noRows();
    Matrix M(n, n);
    // Row i needs rows j to i - 1 of M, which are finished by then. For the factor with rows (1,
    // 0) and (0.5, 0.866) this gives M(1,0) = -0.5 / 0.866 = -0.577 and M(1,1) = 1.155.
    for (int i = 0; i < n; ++i) {
        M(i, i) = 1.0 / L(i, i);
        for (int j = 0; j < i; ++j) {
            double sum = 0.0;
            for (int k = j; k < i; ++k)
                sum += M(k, j) * L(i, k);
            M(i, j) = -sum / L(i, i);
        }
    }
    theLowerCholesky = L;
    theInverseLowerCholesky = M;
    return 0;
}

// Gauss-Jordan on [A | I]. Rows are exchanged for the largest pivot of each
// column, so an invertible matrix with a zero on its diagonal is inverted
// too; a column without a usable pivot means the matrix is singular.
int MatrixOperations::computeInverse() {
    if (!isSquare("computeInverse"))
        return -1;
    int n = theMatrix.noCols();
    int width = 2 * n;
    // Only the ones of the identity are written on the right, so the elimination relies on a new
    // Matrix starting at zero.
    Matrix work(n, width);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j)
            work(i, j) = theMatrix(i, j);
        work(i, n + i) = 1.0;
    }

    for (int i = 0; i < n; ++i) {
        int pivotRow = i;
        for (int r = i + 1; r < n; ++r)
            if (std::fabs(work(r, i)) > std::fabs(work(pivotRow, i)))
                pivotRow = r;
        double pivot = work(pivotRow, i);
        // Only a pivot of exactly zero or one that is not finite is refused here; there is no
        // tolerance as in the Cholesky factor.
        if (pivot == 0.0 || !std::isfinite(pivot)) {
            *consoleStream << "WARNING: MatrixOperations::computeInverse()\n"
                           << " ... matrix is singular. \n";
            return -1;
        }
        // Columns left of i are already zero in both rows, so the exchange can start at column i.
        // The matrix with rows (0, 1) and (1, 0) gets past its zero diagonal this way.
        if (pivotRow != i)
            for (int c = i; c < width; ++c)
                std::swap(work(i, c), work(pivotRow, c));

        for (int c = i; c < width; ++c)
            work(i, c) /= pivot;
        // Rows above the pivot are cleared as well as those below, so the right half is the
        // inverse at the end without a back substitution.
        for (int r = 0; r < n; ++r) {
            if (r == i)
                continue;
            // Saved before the loop, because its first step overwrites work(r, i).
            double factor = work(r, i);
            if (factor == 0.0)
                continue;
            for (int c = i; c < width; ++c)
                work(r, c) -= factor * work(i, c);
        }
    }

    Matrix inverse(n, n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            inverse(i, j) = work(i, n + j);
    theInverse = inverse;
    return 0;
}

int MatrixOperations::computeTranspose() {
    int rows = theMatrix.noRows();
    int cols = theMatrix.noCols();
    Matrix transpose(cols, rows);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j)
            transpose(j, i) = theMatrix(i, j);
    theTranspose = transpose;
    return 0;
}

// The stored value is a product: a diagonal of 2 and 3 gives 6, not 5. A matrix that is refused
// leaves the earlier value in place.
int MatrixOperations::computeTrace() {
    if (theMatrix.noRows() != theMatrix.noCols()) {
        *consoleStream << "MatrixOperations::computeTrace() - can not\n"
                       << " compute the trace of a non-quadratic matrix.\n";
        return -1;
    }
    double product = 1.0;
    for (int i = 0; i < theMatrix.noRows(); ++i)
        product *= theMatrix(i, i);
    trace = product;
    return 0;
}

// A result whose storage could not be obtained comes back as the matrix
// itself, after the message.
Matrix MatrixOperations::getResult(const Matrix &result, const char *getter) const {
    // Entry counts are compared, not shapes, so that the transpose of a rectangular matrix passes
    // too.
    int expectedEntries = theMatrix.noRows() * theMatrix.noCols();
    if (result.noRows() * result.noCols() != expectedEntries) {
        *consoleStream << "MatrixOperations::" << getter << "() - this\n"
                       << " matrix has not been computed.\n";
        return theMatrix;
    }
    return result;
}

Matrix MatrixOperations::getLowerCholesky() {
    return getResult(theLowerCholesky, "getLowerCholesky");
}

Matrix MatrixOperations::getInverseLowerCholesky() {
    return getResult(theInverseLowerCholesky, "getInverseLowerCholesky");
}

Matrix MatrixOperations::getInverse() {
    return getResult(theInverse, "getInverse");
}

Matrix MatrixOperations::getTranspose() {
    return getResult(theTranspose, "getTranspose");
}
