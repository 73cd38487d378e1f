/*
 * Checks the gamma, beta and error functions with their incomplete, complementary and inverse
 * forms, then the values and quantiles of the standard normal distribution. Expected numbers come
 * from closed forms, tabulated values or the standard library. Tolerances are absolute where a
 * result is of order one and scaled by the expected value where it can be huge or tiny, because a
 * fixed bound would prove nothing in a far tail. Arguments outside a domain must give NaN and
 * write one exact message line, which a ConsoleRecorder collects for comparison.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/RecordingStream.h"
#include "reliability/NormalRV.h"
#include "reliability/SpecialFunctions.h"

using namespace SpecialFunctions;

namespace {
const double sqrtPi = std::sqrt(3.14159265358979323846);
}

TEST(GammaFunction, PublishedValues) {
    EXPECT_NEAR(gammaFunction(5.0), 24.0, 24.0 * 1e-14);
    EXPECT_NEAR(gammaFunction(0.5), sqrtPi, 1e-14);
    // From Gamma(x) = Gamma(x + 1) / x: Gamma(-0.5) = sqrt(pi) / -0.5.
    EXPECT_NEAR(gammaFunction(-0.5), -2.0 * sqrtPi, 1e-13);
    EXPECT_NEAR(gammaFunction(1.0), 1.0, 1e-15);
    // Gamma(n + 1/2) = (2n - 1)!! sqrt(pi) / 2^n, on the three branches.
    EXPECT_NEAR(gammaFunction(3.5), 15.0 / 8.0 * sqrtPi, 1e-13);
    // Here n = 12, with 23!! = 316234143225 and 2^12 = 4096. The value is about 1.4e8, so the
    // quotient is compared with 1 to make the tolerance relative.
    EXPECT_NEAR(gammaFunction(12.5) / (316234143225.0 / 4096.0 * sqrtPi), 1.0, 1e-13);
    EXPECT_NEAR(gammaFunction(0.25), 3.625609908221908, 1e-13);
    // One more step of the recurrence, -2 sqrt(pi) / -1.5; the sign changes from one interval
    // between poles to the next.
    EXPECT_NEAR(gammaFunction(-1.5), 4.0 / 3.0 * sqrtPi, 1e-13);
    // Factorials beyond the rational range: Gamma(21) = 20!.
    EXPECT_NEAR(gammaFunction(21.0) / 2432902008176640000.0, 1.0, 1e-13);
}

TEST(GammaFunction, PolesAndNaNWriteTheMessageAndGiveNaN) {
    for (double x : {0.0, -1.0, -4.0, std::nan("")}) {
        // A new recorder for each argument keeps the comparison to the text of one call, so a
        // message written twice would fail as well.
        ConsoleRecorder console;
        EXPECT_TRUE(std::isnan(gammaFunction(x))) << x;
        EXPECT_EQ(console.text(), "Invalid input to the gamma function\n") << x;
    }
}

TEST(GammaFunction, LogarithmStaysFiniteWhereGammaOverflows) {
    // Gamma(200) = 199! is about 3.9e372, beyond the largest double of about 1.8e308, while its
    // logarithm is only about 858.
    EXPECT_TRUE(std::isinf(gammaFunction(200.0)));
    EXPECT_NEAR(logGammaFunction(200.0), std::lgamma(200.0), 1e-12 * std::lgamma(200.0));
    EXPECT_NEAR(logGammaFunction(0.5), std::log(sqrtPi), 1e-14);
    EXPECT_NEAR(logGammaFunction(5.0), std::log(24.0), 1e-14);
    ConsoleRecorder console;
    // Gamma(-2.5) is finite but negative, about -0.945, so it has no real logarithm. The message
    // is the same one gammaFunction writes.
    EXPECT_TRUE(std::isnan(logGammaFunction(-2.5)));
    EXPECT_EQ(console.text(), "Invalid input to the gamma function\n");
}

TEST(IncompleteGammaFunction, ClosedFormsOnBothBranches) {
    // P(1, x) = 1 - e^-x and P(2, x) = 1 - e^-x (1 + x); x < a + 1 takes the
    // series, larger x the continued fraction.
    for (double x : {0.1, 1.0, 1.9, 2.5, 7.0, 30.0}) {
        // The switch for shape 1 is at x = 2, between 1.9 and 2.5; for shape 2 it is at x = 3,
        // between 2.5 and 7. Each shape therefore runs through both branches.
        EXPECT_NEAR(incompleteGammaFunction(1.0, x), 1.0 - std::exp(-x), 1e-9) << x;
        EXPECT_NEAR(incompleteGammaFunction(2.0, x), 1.0 - std::exp(-x) * (1.0 + x), 1e-9) << x;
    }
    // P(1/2, x) = erf(sqrt(x)).
    EXPECT_NEAR(incompleteGammaFunction(0.5, 0.3), std::erf(std::sqrt(0.3)), 1e-9);
    // With a = 0.5 the switch is at 1.5, so 0.3 above used the series and 4.0 uses the continued
    // fraction.
    EXPECT_NEAR(incompleteGammaFunction(0.5, 4.0), std::erf(2.0), 1e-9);
    EXPECT_EQ(incompleteGammaFunction(3.0, 0.0), 0.0);
    // A zero shape is a valid limit with all the weight at the origin, so the result is exactly 1
    // and not an error.
    EXPECT_EQ(incompleteGammaFunction(0.0, 2.0), 1.0);
}

TEST(IncompleteGammaFunction, LargeShapeNearItsMean) {
    // For large a, P(a, a) -> 1/2 + 1/(3 sqrt(2 pi a)) (Gamma(a) itself overflows).
    double a = 2500.0;
    // The correction term is about 0.00266, far above the 1e-5 tolerance, so a plain 0.5 would
    // fail. Since x = a is below a + 1, this exercises the series.
    double expected = 0.5 + 1.0 / (3.0 * std::sqrt(2.0 * 3.14159265358979 * a));
    EXPECT_NEAR(incompleteGammaFunction(a, a), expected, 1e-5);
}

TEST(IncompleteGammaFunction, InvalidArgumentsGiveTheMessageAndNaN) {
    // A negative shape, a negative x and a NaN shape, each paired with a valid partner so that one
    // argument alone causes the failure.
    for (auto args : {std::make_pair(-1.0, 1.0), std::make_pair(1.0, -1.0),
                      std::make_pair(std::nan(""), 1.0)}) {
        ConsoleRecorder console;
        EXPECT_TRUE(std::isnan(incompleteGammaFunction(args.first, args.second)));
        EXPECT_EQ(console.text(), "Invalid input to the incomplete gamma function\n");
    }
}

TEST(BetaFunction, IntegerAndHalfArguments) {
    // From B(q, r) = Gamma(q) Gamma(r) / Gamma(q + r): 1! 2! / 4! = 2 / 24.
    EXPECT_NEAR(betaFunction(2.0, 3.0), 1.0 / 12.0, 1e-15);
    EXPECT_NEAR(betaFunction(0.5, 0.5), 3.14159265358979323846, 1e-13);
    EXPECT_NEAR(betaFunction(1.0, 4.0), 0.25, 1e-15);
}

TEST(IncompleteBetaFunction, ClosedFormsIntoBothTails) {
    // Integer shapes: I_x(2, 3) = sum over j = 2..4 of C(4, j) x^j (1 - x)^(4 - j).
    auto i23 = [](double x) {
        double y = 1.0 - x;
        // The terms for j = 2, 3 and 4 in turn. At x = 0.5 they give (6 + 4 + 1) / 16 = 0.6875.
        return 6 * x * x * y * y + 4 * x * x * x * y + x * x * x * x;
    };
    // The bound has an absolute and a relative part. At x = 1e-6 the value is about 6e-12, so the
    // absolute 1e-14 governs there; near 1 the relative part does.
    for (double x : {1e-6, 0.001, 0.3, 0.5, 0.9, 0.9999})
        EXPECT_NEAR(incompleteBetaFunction(2.0, 3.0, x), i23(x), 1e-14 + 1e-12 * i23(x)) << x;
    // Arcsine: I_x(1/2, 1/2) = (2 / pi) asin(sqrt(x)).
    for (double x : {1e-8, 0.2, 0.75, 0.999999})
        EXPECT_NEAR(incompleteBetaFunction(0.5, 0.5, x),
                    2.0 / 3.14159265358979323846 * std::asin(std::sqrt(x)), 1e-13)
            << x;
    // One shape 1: I_x(1, b) = 1 - (1 - x)^b, relative accuracy far into the
    // lower tail.
    for (double x : {1e-12, 1e-6, 0.01}) {
        // Forming 1 - (1 - x)^7.5 directly would lose most digits at x = 1e-12, where the result
        // is about 7.5e-12. The expm1 and log1p pair keeps the reference accurate enough for a
        // purely relative bound.
        double expected = -std::expm1(7.5 * std::log1p(-x));
        EXPECT_NEAR(incompleteBetaFunction(1.0, 7.5, x), expected, 1e-12 * expected) << x;
    }
    EXPECT_EQ(incompleteBetaFunction(2.0, 3.0, 0.0), 0.0);
    EXPECT_EQ(incompleteBetaFunction(2.0, 3.0, 1.0), 1.0);
}

TEST(IncompleteBetaFunction, InvalidArgumentsGiveTheMessageAndNaN) {
    struct Case {
        double q, r, x;
    };
    // Unlike the zero shape of the incomplete gamma function, a zero q is rejected here. The other
    // cases are a negative r, an x above 1 and a NaN x.
    for (Case c : {Case{0.0, 1.0, 0.5}, Case{1.0, -1.0, 0.5}, Case{1.0, 1.0, 1.5},
                   Case{1.0, 1.0, std::nan("")}}) {
        ConsoleRecorder console;
        EXPECT_TRUE(std::isnan(incompleteBetaFunction(c.q, c.r, c.x)));
        EXPECT_EQ(console.text(), "Invalid input to the incomplete beta function\n");
    }
}

TEST(ErrorFunction, PublishedValuesAndSymmetry) {
    EXPECT_EQ(errorFunction(0.0), 0.0);
    EXPECT_NEAR(errorFunction(0.5), 0.5204998778, 1e-10);
    // First, second and third branch against the standard library.
    for (double x : {0.1, 0.46875, 0.47, 1.0, 2.5, 3.99, 4.0, 4.5, 6.0}) {
        EXPECT_NEAR(errorFunction(x), std::erf(x), 1e-15) << x;
        // Exact equality: the negative side must mirror the positive one bit for bit, not merely
        // within rounding.
        EXPECT_EQ(errorFunction(-x), -errorFunction(x)) << x;
    }
    EXPECT_EQ(errorFunction(INFINITY), 1.0);
    EXPECT_EQ(errorFunction(-INFINITY), -1.0);
}

TEST(InverseErrorFunction, InvertsTheErrorFunctionEverywhere) {
    EXPECT_EQ(inverseErrorFunction(0.0), 0.0);
    EXPECT_NEAR(inverseErrorFunction(errorFunction(1.5)), 1.5, 1e-9);
    // Across the central and the tail approximations and their joins.
    for (double y = -0.9999; y < 1.0; y += 0.0123) {
        // The result is judged by putting it back through erf. Near the ends erf is so flat that a
        // rounding error in y moves x by far more, so a tight bound on x itself would not be fair.
        double x = inverseErrorFunction(y);
        EXPECT_NEAR(std::erf(x), y, 1e-14) << y;
    }
    // Points on and beside 0.7, its mirror image, and one very close to 1 that the stepping loop
    // never reaches.
    for (double y : {0.699, 0.7, 0.701, -0.7, 0.99999999})
        EXPECT_NEAR(std::erf(inverseErrorFunction(y)), y, 1e-14) << y;
}

TEST(InverseErrorFunction, EndsAndOutsideOfTheDomain) {
    EXPECT_EQ(inverseErrorFunction(1.0), INFINITY);
    EXPECT_EQ(inverseErrorFunction(-1.0), -INFINITY);
    for (double y : {1.5, -1.0001, std::nan("")}) {
        ConsoleRecorder console;
        EXPECT_TRUE(std::isnan(inverseErrorFunction(y))) << y;
        EXPECT_EQ(console.text(), "Invalid input to the inverse error function\n") << y;
    }
}

TEST(ComplementaryErrorFunction, KeepsItsRelativeAccuracyFarOut) {
    // Every branch, both signs, against the standard library; past x of
    // about 6 erfc is far below the rounding of 1 - erf.
    for (double x :
         {-5.0, -1.0, -0.3, 0.0, 0.3, 0.46875, 0.47, 1.0, 3.99, 4.0, 6.0, 10.0, 20.0, 26.0}) {
        // At x = 26 the value is about 5.7e-296 and the tolerance about 5.7e-310, which a double
        // can still hold as a subnormal number.
        double expected = std::erfc(x);
        EXPECT_NEAR(complementaryErrorFunction(x), expected, 1e-14 * expected) << x;
    }
    EXPECT_EQ(complementaryErrorFunction(INFINITY), 0.0);
    EXPECT_EQ(complementaryErrorFunction(-INFINITY), 2.0);
}

TEST(InverseComplementaryErrorFunction, InvertsTheComplementFromTheCentreToTheTail) {
    for (double x : {-0.5, 0.0, 0.2, 0.6, 1.0, 2.5, 5.0, 9.0, 15.0, 26.0}) {
        double q = std::erfc(x);
        // The bound is absolute near x = 0 and grows with x: 1e-13 at the centre, 2.7e-12 at x =
        // 26.
        EXPECT_NEAR(inverseComplementaryErrorFunction(q), x, 1e-13 * (1 + std::fabs(x))) << x;
    }
    // Near 2, q itself holds x only to about 1e-11.
    EXPECT_NEAR(std::erfc(inverseComplementaryErrorFunction(std::erfc(-3.0))), std::erfc(-3.0),
                1e-15);
    // erfc(x) = 1e-300 at x = 26.209469..., the tail's first value corrected.
    double x = inverseComplementaryErrorFunction(1e-300);
    // A relative bound of 1e-12. Both numbers stay above the smallest subnormal double, so the
    // comparison is still meaningful.
    EXPECT_NEAR(std::erfc(x), 1e-300, 1e-312);
    // erfc falls from 2 to 0 as x rises, so the lower end of q maps to plus infinity and the upper
    // end to minus infinity.
    EXPECT_EQ(inverseComplementaryErrorFunction(0.0), INFINITY);
    EXPECT_EQ(inverseComplementaryErrorFunction(2.0), -INFINITY);
    for (double q : {-0.1, 2.1, std::nan("")}) {
        ConsoleRecorder console;
        EXPECT_TRUE(std::isnan(inverseComplementaryErrorFunction(q))) << q;
        EXPECT_EQ(console.text(), "Invalid input to the inverse complementary error function\n");
    }
}

TEST(IncompleteGammaFunction, ComplementIsExactFarIntoTheUpperTail) {
    // Q(1, x) = exp(-x) and Q(3, x) = exp(-x) (1 + x + x^2 / 2), on both
    // branches; P(a, x) has rounded to 1 long before.
    for (double x : {0.5, 3.0, 40.0, 300.0, 650.0}) {
        // For shape 1, x = 0.5 lies below the switch and 3.0 above it; for shape 3, 3.0 still lies
        // below. At x = 650 the value is about 5e-283, which 1 - P could not represent.
        EXPECT_NEAR(complementaryIncompleteGammaFunction(1.0, x), std::exp(-x), 1e-9 * std::exp(-x))
            << x;
        double q3 = std::exp(-x) * (1 + x + x * x / 2);
        EXPECT_NEAR(complementaryIncompleteGammaFunction(3.0, x), q3, 1e-9 * q3) << x;
    }
    EXPECT_EQ(complementaryIncompleteGammaFunction(2.0, 0.0), 1.0);
}

TEST(StandardNormal, PublishedQuantiles) {
    NormalRV phi(1, 0.0, 1.0, 0.0);
    // The reference quantiles carry nine decimals, which sets the 1e-9 tolerance.
    EXPECT_NEAR(phi.getInverseCDFvalue(0.975), 1.959963985, 1e-9);
    EXPECT_NEAR(phi.getInverseCDFvalue(0.95), 1.644853627, 1e-9);
    EXPECT_NEAR(phi.getInverseCDFvalue(0.5), 0.0, 1e-15);
    EXPECT_NEAR(phi.getCDFvalue(1.0), 0.841344746068543, 1e-14);
    EXPECT_NEAR(phi.getCDFvalue(-3.0), 0.00134989803163009, 1e-16);
}

TEST(StandardNormal, TailsKeepTheirRelativeAccuracy) {
    // Phi(-9) = 1.1285884059538e-19 and Phi(-20) = 2.7536241186063e-89,
    // where 1 - Phi(9) has long rounded to 0; the quantiles of 1e-20 and
    // 1e-300 are -9.2623400897984 and -37.047096299361.
    NormalRV phi(1, 0.0, 1.0, 0.0);
    // The absolute bound of 1e-30 is about 1e-11 of the expected value, so this is in effect a
    // relative check.
    EXPECT_NEAR(phi.getCDFvalue(-9.0), 1.1285884059538e-19, 1e-30);
    EXPECT_NEAR(phi.getComplementaryCDFvalue(9.0), 1.1285884059538e-19, 1e-30);
    EXPECT_NEAR(phi.getCDFvalue(-20.0), 2.7536241186063e-89, 1e-100);
    EXPECT_NEAR(phi.getInverseCDFvalue(1e-20), -9.2623400897984, 1e-12);
    EXPECT_NEAR(phi.getInverseCDFvalue(1e-300), -37.047096299361, 1e-11);
    // The upper tail needs its own inverse: 1 - 1e-300 rounds to 1, so the probability cannot be
    // passed to getInverseCDFvalue. By symmetry the result is the lower quantile with its sign
    // changed.
    EXPECT_NEAR(phi.getInverseComplementaryCDFvalue(1e-300), 37.047096299361, 1e-11);
    EXPECT_NEAR(phi.getInverseCDFvalue(phi.getCDFvalue(-9.0)), -9.0, 1e-12);
}
