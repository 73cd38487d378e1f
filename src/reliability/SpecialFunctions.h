#ifndef TARVELIN_RELIABILITY_SPECIALFUNCTIONS_H
#define TARVELIN_RELIABILITY_SPECIALFUNCTIONS_H

// The special functions under the probability distributions: the gamma
// function and its logarithm, the regularized lower incomplete gamma function,
// the beta function, and the error function with its inverse. All are free of
// state. An argument outside a function's domain (a NaN included) writes a
// message on the console stream and gives NaN; every loop has a limit.

namespace SpecialFunctions {

// The constant pi as the distributions use it.
constexpr double pi = 3.14159265358979;

// Gamma function (Cody's rational Chebyshev approximation). Zero and the
// negative integers are poles: "Invalid input to the gamma function" and NaN.
double gammaFunction(double x);

// ln Gamma(x) for x > 0, computed without forming Gamma(x) for large x, so
// that it stays finite where Gamma itself overflows (x above about 171).
double logGammaFunction(double x);

// Regularized lower incomplete gamma function P(a, x) for a >= 0, x >= 0.
double incompleteGammaFunction(double a, double x);

// Its complement Q(a, x) = 1 - P(a, x), to full relative accuracy far out
// in the upper tail, where P has rounded to 1.
double complementaryIncompleteGammaFunction(double a, double x);

// Beta function B(q, r) = exp(ln Gamma(q) + ln Gamma(r) - ln Gamma(q + r)).
double betaFunction(double q, double r);

// Regularized incomplete beta function I_x(q, r) for q, r > 0 and x in
// [0, 1], by its continued fraction (modified Lentz), accurate to about
// 1e-14 everywhere, the tails included.
double incompleteBetaFunction(double q, double r, double x);

// Error function (Cody's rational Chebyshev approximation).
double errorFunction(double x);

// Complementary error function 1 - erf(x), computed directly so that it
// keeps its relative accuracy where it is far below rounding of 1 (down to
// about 1e-300, at x near 26).
double complementaryErrorFunction(double x);

// Inverse error function on [-1, 1]: a rational first value refined by two
// Newton steps; -1 and 1 give the infinities, anything beyond NaN.
double inverseErrorFunction(double y);

// Inverse complementary error function on [0, 2], to full relative accuracy
// for q far below 1e-16, where erfinv(1 - q) has lost q to rounding; 0 and
// 2 give the infinities, anything beyond NaN.
double inverseComplementaryErrorFunction(double q);

} // namespace SpecialFunctions

#endif
