#ifndef TARVELIN_EQUATIONS_NUMERICALSINGULARITY_H
#define TARVELIN_EQUATIONS_NUMERICALSINGULARITY_H

// When a linear system is numerically singular - a mechanism, whose
// solution would be round-off blown up to enormous displacements - and is
// refused instead of solved.

namespace dense {

// A factorised matrix whose reciprocal condition number (estimated in the
// 1-norm by the library) is below this is singular to working precision:
// its solution would carry no correct digit. LAPACK's expert drivers and
// SuperLU's report such a matrix as singular (INFO = n + 1); so do the
// systems here.
constexpr double singularCondition = 2.220446049250313e-16; // the machine epsilon

// Factorisations of our own test every pivot against the diagonal it came
// from: a pivot below this share of it has lost its digits to cancellation,
// as the pivots of a mechanism do.
constexpr double singularPivot = 1.0e-14;

} // namespace dense

#endif
