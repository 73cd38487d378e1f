#include "element/geometry/HingeIntegrationFormulas.h"

#include <cmath>

#include "core/Matrix.h"

namespace hingeIntegration {

namespace {

const double oneThird = 0.3333333333333333;
const double eightThirds = 2.6666666666666665;

double gaussOffset() {
    static const double r = 1.0 / std::sqrt(3.0);
    return r;
}

// Exact integral over a segment of length s of the product of two linear
// functions with end values (b1, b2) and (M1, M2).
double segment(double s, double b1, double b2, double M1, double M2) {
    // Equal to Simpson's rule, which is exact for the quadratic product. With s = 6, b = (0, 1)
    // and M = (0, 1) it gives 2, the integral of (x/6)^2 from 0 to 6.
    return s / 6.0 * (2.0 * b1 * M1 + b1 * M2 + b2 * M1 + 2.0 * b2 * M2);
}

// Adds the segment [x1, x2] with end moments M1, M2 to both end rotations.
void addSegment(double L, double x1, double x2, double M1, double M2, double EI, double &dI,
                double &dJ) {
    double s = x2 - x1;
    dI += segment(s, x1 / L - 1.0, x2 / L - 1.0, M1, M2) / EI;
    dJ += segment(s, x1 / L, x2 / L, M1, M2) / EI;
}

} // namespace

void addInteriorBending(double L, double lpI, double lpJ, double EI, Matrix &f, int first) {
    double a = L - lpI - lpJ;
    double diagonal = a / (3.0 * EI);
    double offDiagonal = -0.5 * diagonal;
    double B[2][2] = {{1.0 - lpI / L, -lpI / L}, {-lpJ / L, 1.0 - lpJ / L}};
    double fe[2][2] = {{diagonal, offDiagonal}, {offDiagonal, diagonal}};
    double feB[2][2];
    for (int i = 0; i < 2; i++)
        for (int j = 0; j < 2; j++)
            feB[i][j] = fe[i][0] * B[0][j] + fe[i][1] * B[1][j];
    for (int i = 0; i < 2; i++)
        for (int j = 0; j < 2; j++)
            f(first + i, first + j) += B[0][i] * feB[0][j] + B[1][i] * feB[1][j];
}

void addRadauBending(double L, double lpI, double lpJ, double EI, Matrix &f, int first) {
    double interior = L - 4.0 * (lpI + lpJ);
    double r = gaussOffset();
    // The end sections supply the missing Radau points, so they are not added here. For L = 10 and
    // both hinges 1 the points are 2.667, 7.333, 4.423 and 5.577 with weights 3, 3, 1 and 1; with
    // the two section weights of 1 they sum to L.
    double x[4] = {eightThirds * lpI, L - eightThirds * lpJ, 4.0 * lpI + interior * (1.0 - r) * 0.5,
                   4.0 * lpI + interior * (1.0 + r) * 0.5};
    double w[4] = {3.0 * lpI, 3.0 * lpJ, interior * 0.5, interior * 0.5};
    double coupling = 0.0;
    for (int k = 0; k < 4; k++) {
        double h = x[k] / L;
        double g = w[k] / EI;
        f(first, first) += (h - 1.0) * (h - 1.0) * g;
        f(first + 1, first + 1) += h * h * g;
        coupling += h * (h - 1.0) * g;
    }
    f(first, first + 1) += coupling;
    f(first + 1, first) += coupling;
}

void addUniformBending(double L, double lpI, double lpJ, double w, double EI, double &dI,
                       double &dJ) {
    double a = L - lpI - lpJ;
    double r = gaussOffset();
    // Two Gauss points integrate a cubic exactly, which is the degree of a linear weight times the
    // parabolic moment.
    double x[2] = {lpI + a * (1.0 - r) * 0.5, lpI + a * (1.0 + r) * 0.5};
    for (double xk : x) {
        double M = w * xk * (xk - L) * 0.5;
        dI += (xk / L - 1.0) * M * a / (2.0 * EI);
        dJ += (xk / L) * M * a / (2.0 * EI);
    }
}

void addPointBending(double L, double lpI, double lpJ, double P, double aOverL, double EI,
                     double &dI, double &dJ) {
    double xl = aOverL * L;
    double V1 = P * (1.0 - aOverL);
    double V2 = P * aOverL;
    double xJ = L - lpJ;
    // The moment has a kink at the load, so the interior is split there only if the load lies on
    // it. For L = 10, both hinges 1 and aOverL = 0.4, the segments are [1, 4] with moments -0.6P
    // to -2.4P and [4, 9] with -2.4P to -0.4P.
    if (xl < lpI) {
        addSegment(L, lpI, xJ, -V2 * (L - lpI), -V2 * lpJ, EI, dI, dJ);
    } else if (xl <= xJ) {
        double Mx = -V1 * xl;
        addSegment(L, lpI, xl, -V1 * lpI, Mx, EI, dI, dJ);
        addSegment(L, xl, xJ, Mx, -V2 * lpJ, EI, dI, dJ);
    } else {
        addSegment(L, lpI, xJ, -V1 * lpI, -V1 * xJ, EI, dI, dJ);
    }
}

double uniformElongation(double L, double lpI, double lpJ, double wa, double EA) {
    double a = L - lpI - lpJ;
    // Closed form of the integral of wa (L - x) from lpI to L - lpJ; L = 10 with both hinges 1
    // gives 40 wa / EA.
    return a * wa * (L - lpI + lpJ) / (2.0 * EA);
}

double pointElongation(double L, double lpI, double lpJ, double N, double aOverL, double EA) {
    double xl = aOverL * L;
    if (xl < lpI)
        return 0.0;
    if (xl <= L - lpJ)
        return (xl - lpI) * N / EA;
    return (L - lpI - lpJ) * N / EA;
}

double driftI(double L, double LI, double lpI, double qI, double qJ, double EI) {
    if (LI < lpI)
        return 0.0;
    double x = lpI / L;
    double d = LI - lpI;
    // First moment about LI of a moment falling linearly from its value at lpI to zero at LI. With
    // L = 10, LI = 5, lpI = 1 and qI = qJ = q it is 0.8q * 16 / 3 / EI = 4.267 q / EI.
    return ((1.0 - x) * qI - x * qJ) * d * d * oneThird / EI;
}

double driftJ(double L, double LI, double lpJ, double qI, double qJ, double EI) {
    if (L - lpJ < LI)
        return 0.0;
    double x = lpJ / L;
    double d = L - LI - lpJ;
    return ((1.0 - x) * qJ - x * qI) * d * d * oneThird / EI;
}

double radauDriftI(double L, double LI, double lpI, double qI, double qJ, double EI) {
    if (LI < lpI)
        return 0.0;
    double x = lpI / L;
    double t = qI * (1.0 - 4.0 * x) - 4.0 * x * qJ;
    double xp = eightThirds * x;
    double e = LI - 4.0 * lpI;
    // The first term is the Radau point at 8/3 lpI times its lever arm to LI, the second the
    // triangle beyond 4 lpI. The numbers used for driftI give 3.267 + 0.067 = 3.333 q / EI.
    return (qI * (1.0 - xp) - xp * qJ) * (LI - eightThirds * lpI) * (3.0 * lpI) / EI +
           e * e * t * oneThird / EI;
}

double radauDriftJ(double L, double LI, double lpJ, double qI, double qJ, double EI) {
    if (L - lpJ < LI)
        return 0.0;
    double x = lpJ / L;
    double t = qJ * (1.0 - 4.0 * x) - 4.0 * x * qI;
    double xp = eightThirds * x;
    double d = L - LI;
    // Mirror image of radauDriftI, with distances measured from end J and the roles of qI and qJ
    // exchanged.
    double e = d - 4.0 * lpJ;
    return (qJ * (1.0 - xp) - xp * qI) * (d - eightThirds * lpJ) * (3.0 * lpJ) / EI +
           e * e * t * oneThird / EI;
}

} // namespace hingeIntegration
