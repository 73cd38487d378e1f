#ifndef TARVELIN_ELEMENT_GEOMETRY_CBDIINFLUENCEMATRIX_H
#define TARVELIN_ELEMENT_GEOMETRY_CBDIINFLUENCEMATRIX_H

// The influence matrix of the curvature-based displacement interpolation:
// for n section points at xi (fractions of the member length L) it turns the
// point curvatures into the transverse deflections at the same points, for
// a curvature varying as the polynomial of degree n-1 through the point
// values and a deflection that vanishes at both member ends: w = ls * kappa.
// Flexibility-based members use it to place their sections in the deformed
// shape (display and printing, never in the state determination).

class Matrix;

// xi from the first column of a matrix (entry (i, 0)); ls must be n x n.
void getCBDIinfluenceMatrix(int n, const Matrix &xi, double L, Matrix &ls);
// xi from the first n entries of an array.
void getCBDIinfluenceMatrix(int n, const double *xi, double L, Matrix &ls);

#endif
