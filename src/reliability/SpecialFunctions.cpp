#include "reliability/SpecialFunctions.h"

#include <cmath>
#include <limits>

#include "core/MessageStream.h"

namespace {

const double notANumber = std::numeric_limits<double>::quiet_NaN();

// The loops of the incomplete gamma function stop here at the latest; series
// and continued fraction both need of the order of sqrt(a) terms.
const int maxIncompleteGammaIterations = 1000000;

// Coefficients of Cody's GAMMA (SPECFUN), in the published order.
const double gammaP[8] = {-1.71618513886549492533811e+0, 2.47656508055759199108314e+1,
                          -3.79804256470945635097577e+2, 6.29331155312818442661052e+2,
                          8.66966202790413211295064e+2,  -3.14512729688483675254357e+4,
                          -3.61444134186911729807069e+4, 6.64561438202405440627855e+4};
const double gammaQ[8] = {-3.08402300119738975254353e+1, 3.15350626979604161529144e+2,
                          -1.01515636749021914166146e+3, -3.10777167157231109440444e+3,
                          2.25381184209801510330112e+4,  4.75584627752788110767815e+3,
                          -1.34659959864969306392456e+5, -1.15132259675553483497211e+5};
const double gammaC[7] = {
    -1.910444077728e-03,     8.4171387781295e-04,          -5.952379913043012e-04,
    7.93650793500350248e-04, -2.777777777777681622553e-03, 8.333333333333333331554247e-02,
    5.7083835261e-03};

// Coefficients of Cody's CALERF (SPECFUN), in the published order.
const double erfA[5] = {3.16112374387056560e00, 1.13864154151050156e02, 3.77485237685302021e02,
                        3.20937758913846947e03, 1.85777706184603153e-1};
const double erfB[4] = {2.36012909523441209e01, 2.44024637934444173e02, 1.28261652607737228e03,
                        2.84423683343917062e03};
const double erfC[9] = {5.64188496988670089e-1, 8.88314979438837594e00, 6.61191906371416295e01,
                        2.98635138197400131e02, 8.81952221241769090e02, 1.71204761263407058e03,
                        2.05107837782607147e03, 1.23033935479799725e03, 2.15311535474403846e-8};
const double erfD[8] = {1.57449261107098347e01, 1.17693950891312499e02, 5.37181101862009858e02,
                        1.62138957456669019e03, 3.29079923573345963e03, 4.36261909014324716e03,
                        3.43936767414372164e03, 1.23033935480374942e03};
const double erfP[6] = {3.05326634961232344e-1, 3.60344899949804439e-1, 1.25781726111229246e-1,
                        1.60837851487422766e-2, 6.58749161529837803e-4, 1.63153871373020978e-2};
const double erfQ[5] = {2.56852019228982242e00, 1.87295284992346725e00, 5.27905102951428412e-1,
                        6.05183413124413191e-2, 2.33520497626869185e-3};

double invalidGammaInput() {
    *consoleStream << "Invalid input to the gamma function\n";
    return notANumber;
}

// Gamma(y) for y > 0 (wantLog false) or its logarithm (wantLog true). The
// asymptotic branch forms the logarithm first, so ln Gamma never overflows.
double positiveGamma(double y, bool wantLog) {
    if (y == std::numeric_limits<double>::infinity())
        return y;
    double res;
    if (y < 12.0) {
        double y1 = y;
        int n = 0;
        double z;
        bool belowOne = y < 1.0;
        if (belowOne) {
            z = y;
            y = y + 1.0;
        } else {
            n = static_cast<int>(std::floor(y)) - 1;
            y = y - n;
            z = y - 1.0;
        }
        double xnum = 0.0;
        double xden = 1.0;
        for (int i = 0; i < 8; ++i) {
            xnum = (xnum + gammaP[i]) * z;
            xden = xden * z + gammaQ[i];
        }
        res = xnum / xden + 1.0;
        if (belowOne) {
            res = res / y1;
        } else {
            for (int i = 1; i <= n; ++i) {
                res = res * y;
                y = y + 1.0;
            }
        }
        return wantLog ? std::log(res) : res;
    }
    double ysq = y * y;
    double sum = gammaC[6];
    for (int i = 0; i < 6; ++i)
        sum = sum / ysq + gammaC[i];
    sum = sum / y - y + 0.9189385332046728 + (y - 0.5) * std::log(y);
    return wantLog ? sum : std::exp(sum);
}

} // namespace

namespace SpecialFunctions {

double gammaFunction(double x) {
    if (std::isnan(x) || x == -std::numeric_limits<double>::infinity())
        return invalidGammaInput();
    if (x == 0.0 || (x < 0.0 && std::floor(x) == x))
        return invalidGammaInput();
    if (x > 0.0)
        return positiveGamma(x, false);

    // Reflection for negative non-integers: Gamma(x) = fact / Gamma(1 - x).
    double y = -x;
    double y1 = std::floor(y);
    double res = y - y1;
    double fact = -pi / std::sin(pi * res);
    if (std::fmod(y1, 2.0) != 0.0)
        fact = -fact;
    y = y + 1.0;
    return fact / positiveGamma(y, false);
}

double logGammaFunction(double x) {
    if (!(x > 0.0))
        return invalidGammaInput();
    return positiveGamma(x, true);
}

namespace {

// P(a, x) (upper false) or Q(a, x) = 1 - P(a, x) (upper true). The series
// gives P and the continued fraction Q; the other is one minus it, which
// loses nothing there, since each converges where its own value is not
// close to 1.
double incompleteGammaPair(double a, double x, bool upper) {
    if (!(a >= 0.0) || !(x >= 0.0)) {
        *consoleStream << "Invalid input to the incomplete gamma function\n";
        return notANumber;
    }
    if (a == 0.0)
        return upper ? 0.0 : 1.0;
    if (x == 0.0)
        return upper ? 1.0 : 0.0;
    if (x == std::numeric_limits<double>::infinity())
        return upper ? 0.0 : 1.0;

    double gln = logGammaFunction(a);

    if (x < a + 1.0) {
        // Series of P itself.
        double ap = a;
        double del = 1.0 / a;
        double sum = del;
        for (int n = 0; n < maxIncompleteGammaIterations; ++n) {
            ap += 1.0;
            del *= x / ap;
            sum += del;
            if (std::fabs(del) < std::fabs(sum) * 1e-10) {
                double P = sum * std::exp(a * std::log(x) - x - gln);
                return upper ? 1.0 - P : P;
            }
        }
    } else {
        // Continued fraction of the complement, renormalised at every step.
        double a0 = 1.0, a1 = x, b0 = 0.0, b1 = 1.0, fac = 1.0, gOld = 1.0;
        for (int n = 1; n <= maxIncompleteGammaIterations; ++n) {
            double an = n;
            double ana = an - a;
            a0 = (a1 + a0 * ana) * fac;
            b0 = (b1 + b0 * ana) * fac;
            double anf = an * fac;
            a1 = x * a0 + anf * a1;
            b1 = x * b0 + anf * b1;
            if (a1 != 0.0) {
                fac = 1.0 / a1;
                double g = b1 * fac;
                if (std::fabs(g - gOld) < 1e-10 * std::fabs(g)) {
                    double Q = std::exp(a * std::log(x) - x - gln) * g;
                    return upper ? Q : 1.0 - Q;
                }
                gOld = g;
            }
        }
    }
    *consoleStream << "WARNING: the incomplete gamma function did not converge\n";
    return notANumber;
}

} // namespace

double incompleteGammaFunction(double a, double x) {
    return incompleteGammaPair(a, x, false);
}

double complementaryIncompleteGammaFunction(double a, double x) {
    return incompleteGammaPair(a, x, true);
}

double betaFunction(double q, double r) {
    return std::exp(logGammaFunction(q) + logGammaFunction(r) - logGammaFunction(q + r));
}

namespace {

// The continued fraction of I_x(q, r) (Numerical Recipes' betacf), which
// converges fast for x < (q + 1) / (q + r + 2).
double incompleteBetaFraction(double q, double r, double x) {
    const double tiny = 1.0e-300;
    const double qab = q + r, qap = q + 1.0, qam = q - 1.0;
    double c = 1.0;
    double d = 1.0 - qab * x / qap;
    if (std::fabs(d) < tiny)
        d = tiny;
    d = 1.0 / d;
    double h = d;
    for (int m = 1; m <= 10000; ++m) {
        const int m2 = 2 * m;
        double aa = m * (r - m) * x / ((qam + m2) * (q + m2));
        d = 1.0 + aa * d;
        if (std::fabs(d) < tiny)
            d = tiny;
        c = 1.0 + aa / c;
        if (std::fabs(c) < tiny)
            c = tiny;
        d = 1.0 / d;
        h *= d * c;
        aa = -(q + m) * (qab + m) * x / ((q + m2) * (qap + m2));
        d = 1.0 + aa * d;
        if (std::fabs(d) < tiny)
            d = tiny;
        c = 1.0 + aa / c;
        if (std::fabs(c) < tiny)
            c = tiny;
        d = 1.0 / d;
        double del = d * c;
        h *= del;
        if (std::fabs(del - 1.0) < 1.0e-16)
            return h;
    }
    *consoleStream << "WARNING: the incomplete beta function did not converge\n";
    return h;
}

} // namespace

double incompleteBetaFunction(double q, double r, double x) {
    if (!(q > 0.0) || !(r > 0.0) || !(x >= 0.0 && x <= 1.0)) {
        *consoleStream << "Invalid input to the incomplete beta function\n";
        return notANumber;
    }
    if (x == 0.0)
        return 0.0;
    if (x == 1.0)
        return 1.0;
    // x^q (1 - x)^r / B(q, r), in logarithms so that large shapes do not
    // overflow; log1p keeps ln(1 - x) exact for small x.
    const double front = std::exp(logGammaFunction(q + r) - logGammaFunction(q) -
                                  logGammaFunction(r) + q * std::log(x) + r * std::log1p(-x));
    // The fraction converges on the side of the mean; the other side is the
    // complement by the symmetry I_x(q, r) = 1 - I_(1-x)(r, q).
    if (x < (q + 1.0) / (q + r + 2.0))
        return front * incompleteBetaFraction(q, r, x) / q;
    return 1.0 - front * incompleteBetaFraction(r, q, 1.0 - x) / r;
}

namespace {

// erfc(y) for y > 0.46875, Cody's second and third branches.
double erfcOfPositive(double y) {
    double erfc;
    if (y <= 4.0) {
        double xnum = erfC[8] * y;
        double xden = y;
        for (int i = 0; i < 7; ++i) {
            xnum = (xnum + erfC[i]) * y;
            xden = (xden + erfD[i]) * y;
        }
        erfc = (xnum + erfC[7]) / (xden + erfD[7]);
    } else {
        double z = 1.0 / (y * y);
        double xnum = erfP[5] * z;
        double xden = z;
        for (int i = 0; i < 4; ++i) {
            xnum = (xnum + erfP[i]) * z;
            xden = (xden + erfQ[i]) * z;
        }
        erfc = z * (xnum + erfP[4]) / (xden + erfQ[4]);
        erfc = (1.0 / std::sqrt(SpecialFunctions::pi) - erfc) / y;
    }
    // exp(-y^2) split so that the large part is exact.
    double ys = std::floor(y * 16.0) / 16.0;
    double del = (y - ys) * (y + ys);
    return std::exp(-ys * ys) * std::exp(-del) * erfc;
}

const double erfThreshold = 0.46875;

// Cody's first branch, |x| <= 0.46875.
double erfOfSmall(double x) {
    double ysq = x * x;
    double xnum = erfA[4] * ysq;
    double xden = ysq;
    for (int i = 0; i < 3; ++i) {
        xnum = (xnum + erfA[i]) * ysq;
        xden = (xden + erfB[i]) * ysq;
    }
    return x * (xnum + erfA[3]) / (xden + erfB[3]);
}

} // namespace

double errorFunction(double x) {
    if (std::isnan(x)) {
        *consoleStream << "Invalid input to the error function\n";
        return notANumber;
    }
    if (std::isinf(x))
        return x > 0.0 ? 1.0 : -1.0;
    double y = std::fabs(x);
    if (y <= erfThreshold)
        return erfOfSmall(x);
    double erfc = erfcOfPositive(y);
    if (x > 0.0)
        return (0.5 - erfc) + 0.5;
    return (erfc - 0.5) - 0.5;
}

double complementaryErrorFunction(double x) {
    if (std::isnan(x)) {
        *consoleStream << "Invalid input to the complementary error function\n";
        return notANumber;
    }
    if (std::isinf(x))
        return x > 0.0 ? 0.0 : 2.0;
    if (std::fabs(x) <= erfThreshold)
        return 1.0 - erfOfSmall(x);
    if (x > 0.0)
        return erfcOfPositive(x);
    return 2.0 - erfcOfPositive(-x);
}

double inverseErrorFunction(double y) {
    if (std::isnan(y) || y < -1.0 || y > 1.0) {
        *consoleStream << "Invalid input to the inverse error function\n";
        return notANumber;
    }
    if (y == 1.0)
        return std::numeric_limits<double>::infinity();
    if (y == -1.0)
        return -std::numeric_limits<double>::infinity();

    double z = y * y;
    double x = y * (0.886226899 - 1.645349621 * z + 0.914624893 * z * z - 0.140543331 * z * z * z) /
               (1.0 - 2.118377725 * z + 1.442710462 * z * z - 0.329097515 * z * z * z +
                0.012229801 * z * z * z * z);
    if (y > 0.7) {
        double w = std::sqrt(-std::log((1.0 - y) / 2.0));
        x = (((1.641345311 * w + 3.429567803) * w - 1.624906493) * w - 1.970840454) /
            ((1.6370678 * w + 3.5438892) * w + 1.0);
    } else if (y < -0.7) {
        double w = std::sqrt(-std::log((1.0 + y) / 2.0));
        x = -(((1.641345311 * w + 3.429567803) * w - 1.624906493) * w - 1.970840454) /
            ((1.6370678 * w + 3.5438892) * w + 1.0);
    }

    const double twoOverSqrtPi = 2.0 / std::sqrt(pi);
    for (int step = 0; step < 2; ++step)
        x = x - (errorFunction(x) - y) / (twoOverSqrtPi * std::exp(-x * x));
    return x;
}

double inverseComplementaryErrorFunction(double q) {
    if (std::isnan(q) || q < 0.0 || q > 2.0) {
        *consoleStream << "Invalid input to the inverse complementary error function\n";
        return notANumber;
    }
    if (q > 1.0)
        return -inverseComplementaryErrorFunction(2.0 - q);
    // Away from the tail 1 - q loses nothing.
    if (q >= 0.3)
        return inverseErrorFunction(1.0 - q);
    if (q == 0.0)
        return std::numeric_limits<double>::infinity();

    // The tail's first value, as in the inverse error function, then Newton
    // on ln erfc, which is nearly linear out here: erfc itself falls by many
    // orders of magnitude over a unit step, and a Newton step on it would
    // crawl.
    double w = std::sqrt(-std::log(q / 2.0));
    double x = (((1.641345311 * w + 3.429567803) * w - 1.624906493) * w - 1.970840454) /
               ((1.6370678 * w + 3.5438892) * w + 1.0);
    const double twoOverSqrtPi = 2.0 / std::sqrt(pi);
    const double logQ = std::log(q);
    for (int step = 0; step < 50; ++step) {
        double e = complementaryErrorFunction(x);
        double slope = twoOverSqrtPi * std::exp(-x * x);
        if (!(e > 0.0) || !(slope > 0.0))
            break;
        double dx = (std::log(e) - logQ) * e / slope;
        x += dx;
        if (std::fabs(dx) <= 1e-15 * x)
            break;
    }
    return x;
}

} // namespace SpecialFunctions
