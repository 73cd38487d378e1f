#ifndef TARVELIN_RELIABILITY_MATRIXOPERATIONS_H
#define TARVELIN_RELIABILITY_MATRIXOPERATIONS_H

// A small dense toolbox for the reliability algorithms: the lower Cholesky
// factor and its inverse (Nataf transformation, sampling), the inverse (SQP
// direction, Jacobians), the transpose and the product of the diagonal. It
// works on a copy of one matrix and keeps each result until the next call.

#include "core/Matrix.h"

class MatrixOperations {
public:
    explicit MatrixOperations(Matrix passedMatrix);

    // Replaces the matrix; every result is reset to zeros of the new shape.
    int setMatrix(Matrix passedMatrix);

    // 0, or -1 (after a warning) when the matrix is not square or not
    // positive definite; the stored factor is then left as it was.
    int computeLowerCholesky();
    int computeCholeskyAndItsInverse();
    // Gauss-Jordan with partial pivoting; 0, or -1 (after a warning) when the
    // matrix is not square or singular, the stored inverse then left as it was.
    int computeInverse();
    int computeTranspose();
    // Product of the diagonal entries; -1 for a matrix that is not square.
    int computeTrace();

    Matrix getLowerCholesky();
    Matrix getInverseLowerCholesky();
    Matrix getInverse();
    Matrix getTranspose();
    double getTrace() const { return trace; }

private:
    // Writes the warning under the operation's name; false when not square.
    bool isSquare(const char *operation) const;
    int factorLower(Matrix &lower, const char *operation) const;
    Matrix getResult(const Matrix &result, const char *getter) const;

    Matrix theMatrix;
    Matrix theLowerCholesky;
    Matrix theInverseLowerCholesky;
    Matrix theInverse;
    Matrix theTranspose;
    double trace = 0.0;
};

#endif
