#ifndef TARVELIN_MATERIAL_CONTINUUM_WRAPPERCONDENSATION_H
#define TARVELIN_MATERIAL_CONTINUUM_WRAPPERCONDENSATION_H

// What the plane-stress, plate-fiber and beam-fiber wrappers share: the
// reordering of a three-dimensional stress and tangent into a local order
// (given components first, solved ones last), the static condensation of the
// tangent, and the limits of their local iteration.

class Matrix;
class Vector;

namespace wrapper_condensation {

// The local iteration stops when the norm of the stress components that must
// vanish is at most this fraction of the largest stress norm met in the call.
const double relativeTolerance = 1e-8;

// local(localOf[i]) = S(i) and local(localOf[i], localOf[j]) = C(i, j).
void reorder(const Vector &S, const int localOf[6], Vector &local);
void reorder(const Matrix &C, const int localOf[6], Matrix &local);

// D11 - D12 D22^-1 D21 over the first `given` local components of a local
// 6 x 6 tangent, into `result` (given x given). -1 when D22 is singular.
int condense(const Matrix &local, int given, Matrix &result);

// Solves D22 x = r with D22 the trailing block of a local tangent; the
// number of solved components is x's size. -1 when D22 is singular.
int solveTrailing(const Matrix &local, const Vector &r, Vector &x);

} // namespace wrapper_condensation

#endif
