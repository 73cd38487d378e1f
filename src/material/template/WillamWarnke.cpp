/*
 * Evaluates the Willam-Warnke ratio and its closed-form derivatives. The functions of theta share
 * one helper that returns N and D with their first two derivatives, and apply the quotient rule to
 * them; the derivative in e forms its own terms. Nothing is kept between calls.
 */
#include "material/template/WillamWarnke.h"

#include <cmath>

namespace {

// g = N / D with N = 4(1 - e^2) c^2 + (2e - 1)^2,
// D = 2(1 - e^2) c + (2e - 1) sqrt(A), A = 4(1 - e^2) c^2 + 5e^2 - 4e,
// c = cos(theta); the pieces and their theta derivatives.
struct Pieces {
    double N, N1, N2, D, D1, D2;
};

Pieces pieces(double theta, double e) {
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    const double k = 1.0 - e * e;
    const double m = 2.0 * e - 1.0;
    // The derivatives divide by the root of A, so A has to stay positive; for e above 0.5 it falls
    // from (2 - e)^2 at theta = 0 to (2e - 1)^2 at pi/3.
    const double A = 4.0 * k * c * c + 5.0 * e * e - 4.0 * e;
    const double A1 = -8.0 * k * c * s;
    const double A2 = 8.0 * k * (s * s - c * c);
    const double R = std::sqrt(A);
    const double R1 = A1 / (2.0 * R);
    const double R2 = A2 / (2.0 * R) - A1 * A1 / (4.0 * R * R * R);
    Pieces p;
    p.N = 4.0 * k * c * c + m * m;
    // N and A differ by a constant in theta, so they share their derivatives.
    p.N1 = A1;
    p.N2 = A2;
    p.D = 2.0 * k * c + m * R;
    p.D1 = -2.0 * k * s + m * R1;
    p.D2 = -2.0 * k * c + m * R2;
    return p;
}

} // namespace

double WillamWarnke_g(double theta, double e) {
    const Pieces p = pieces(theta, e);
    return p.N / p.D;
}

double WillamWarnke_dg(double theta, double e) {
    const Pieces p = pieces(theta, e);
    return (p.N1 * p.D - p.N * p.D1) / (p.D * p.D);
}

double WillamWarnke_d2g(double theta, double e) {
    const Pieces p = pieces(theta, e);
    const double first = (p.N1 * p.D - p.N * p.D1) / (p.D * p.D);
    // The terms left over from differentiating the first derivative gather into -2 D1 g' / D,
    // which is why first is reused.
    return (p.N2 * p.D - p.N * p.D2) / (p.D * p.D) - 2.0 * p.D1 * first / p.D;
}

double WillamWarnke_dgde(double theta, double e) {
    const double c = std::cos(theta);
    const double k = 1.0 - e * e;
    const double m = 2.0 * e - 1.0;
    const double A = 4.0 * k * c * c + 5.0 * e * e - 4.0 * e;
    const double Ae = -8.0 * e * c * c + 10.0 * e - 4.0;
    const double R = std::sqrt(A);
    const double N = 4.0 * k * c * c + m * m;
    const double Ne = -8.0 * e * c * c + 4.0 * m;
    const double D = 2.0 * k * c + m * R;
    const double De = -4.0 * e * c + 2.0 * R + m * Ae / (2.0 * R);
    return (Ne * D - N * De) / (D * D);
}

// For sin phi = 0.5 this is 2.5 / 3.5 = 0.714; phi = 0 gives 1, for which g is 1 at every theta.
double mohrCoulombEccentricity(double phi) {
    const double s = std::sin(phi);
    return (3.0 - s) / (3.0 + s);
}
