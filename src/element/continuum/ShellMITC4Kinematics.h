#ifndef TARVELIN_ELEMENT_CONTINUUM_SHELLMITC4KINEMATICS_H
#define TARVELIN_ELEMENT_CONTINUUM_SHELLMITC4KINEMATICS_H

// The two free functions of the MITC4 shell's geometry: the cross product
// of two 3-vectors (only their first three entries are read) and the
// eigenvalues of a symmetric 3 x 3 matrix by cyclic Jacobi rotations, in the
// order of the diagonal positions (unsorted). The shell takes its drilling
// stiffness from the smallest eigenvalue of its section's membrane block.

class Matrix;
class Vector;

Vector crossProduct(const Vector &a, const Vector &b);
Vector jacobiEigenvalues(const Matrix &a);

#endif
