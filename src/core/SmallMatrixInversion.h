#ifndef TARVELIN_CORE_SMALLMATRIXINVERSION_H
#define TARVELIN_CORE_SMALLMATRIXINVERSION_H

// Inversion of the small dense matrices that sections and frame elements
// turn from stiffness into flexibility. Both go through Matrix::Invert and
// hand back its status unchanged (0 when the inverse was formed); they check
// and report nothing of their own, so `inverse` must already have the shape
// of `a` for the call to stay free of allocation.

class Matrix;

// A 2 x 2 or 3 x 3 matrix; the status comes back as a double.
double invertSmallMatrix(const Matrix &a, Matrix &inverse);

// A square matrix of any order; `order` is accepted for the callers that
// know it and is not used.
int invertSquareMatrix(int order, const Matrix &a, Matrix &inverse);

#endif
