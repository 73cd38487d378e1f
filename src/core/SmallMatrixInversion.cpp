/*
 * Forwards both inversions to Matrix::Invert, whose int status a double holds exactly, negative
 * values included.
 */
#include "core/SmallMatrixInversion.h"

#include "core/Matrix.h"

double invertSmallMatrix(const Matrix &a, Matrix &inverse) {
    return static_cast<double>(a.Invert(inverse));
}

int invertSquareMatrix(int, const Matrix &a, Matrix &inverse) {
    return a.Invert(inverse);
}
