/*
 * Compares the random-variable classes with formulas worked out independently and pins down their
 * messages and edge cases. The broad tests take rows from one shared table: a factory builds an
 * object, its density, distribution and inverses are compared with the row's functions, and its
 * moments with Simpson integrals of the row's density. Tests of the extreme tails, of construction
 * from mean and deviation and of single distributions bring their own tables or numbers. The
 * number of constructor arguments matters throughout: after the tag, two or three numbers mean
 * mean, deviation and an optional start point, while four mean the distribution's own parameters.
 * Where output is checked, a console recorder has to exist before the call that writes it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/RecordingStream.h"
#include "core/Vector.h"
#include "reliability/BetaRV.h"
#include "reliability/ChiSquareRV.h"
#include "reliability/ExponentialRV.h"
#include "reliability/GammaRV.h"
#include "reliability/GumbelRV.h"
#include "reliability/LaplaceRV.h"
#include "reliability/LognormalRV.h"
#include "reliability/NormalRV.h"
#include "reliability/ParetoRV.h"
#include "reliability/RayleighRV.h"
#include "reliability/ShiftedExponentialRV.h"
#include "reliability/ShiftedRayleighRV.h"
#include "reliability/Type1LargestValueRV.h"
#include "reliability/Type1SmallestValueRV.h"
#include "reliability/Type2LargestValueRV.h"
#include "reliability/Type3SmallestValueRV.h"
#include "reliability/UniformRV.h"
#include "reliability/UserDefinedRV.h"
#include "reliability/WeibullRV.h"

namespace {

const double pi = 3.14159265358979323846;

using Function = std::function<double(double)>;

// One distribution with its density and distribution function worked out
// here from the textbook formulas, and (where there is one) the closed-form
// inverse; the class is compared with them, never with itself.
struct Reference {
    std::string type;
    // Returns a new object that the caller owns, so the tests put the result straight into a
    // unique_ptr.
    std::function<RandomVariable *()> make;
    // Integrated from lower to upper by integrate(), which also evaluates both ends, so it has to
    // be finite there.
    Function pdf;
    // Called only at the points below and at x values that the class returns from its inverses, so
    // several rows leave out the clamping outside the support.
    Function cdf;
    Function inverse; // empty: checked through cdf(inverse(p)) = p
    // Arguments for the density, distribution and complement checks. They lie in the support, some
    // of them exactly on a bound or a kink, such as 2.0 for Pareto and 1.0 for Laplace.
    std::vector<double> points;
    double lower; // a range that holds all but a negligible part of the mass
    double upper;
};

// The density rises linearly from 0 at x = 0 to 1 at x = 1 and falls back to 0 at x = 2, so its
// area is 2 * 1 / 2 = 1 and no scaling is needed. The caller owns the returned object.
UserDefinedRV *triangle(int tag) {
    Vector xs(3), fs(3);
    xs(0) = 0.0, xs(1) = 1.0, xs(2) = 2.0;
    fs(0) = 0.0, fs(1) = 1.0, fs(2) = 0.0;
    return new UserDefinedRV(tag, xs, fs);
}

// Builds the table anew on each call. A row whose inverse is {} holds an empty std::function,
// which tests as false, and the tests use that to skip the direct comparison of inverses.
std::vector<Reference> references() {
    std::vector<Reference> r;
    // Beta on [2, 6] with q = 2, r = 3: in t = (x - 2)/4, 12 t (1 - t)^2.
    r.push_back({"BETA",
                 [] { return new BetaRV(1, 2.0, 6.0, 2.0, 3.0); },
                 [](double x) {
                     double t = (x - 2.0) / 4.0;
                     // The last division by 4 comes from the change of variable, dx = 4 dt. At x =
                     // 3.7, t = 0.425 and the density is 12 * 0.425 * 0.575^2 / 4, about 0.4215.
                     return (x < 2.0 || x > 6.0) ? 0.0 : 12.0 * t * (1 - t) * (1 - t) / 4.0;
                 },
                 [](double x) {
                     double t = (x - 2.0) / 4.0;
                     // The integral of 12 t (1 - t)^2 from 0, which reaches 6 - 8 + 3 = 1 at t =
                     // 1. It holds only for x in [2, 6].
                     return 6 * t * t - 8 * t * t * t + 3 * t * t * t * t;
                 },
                 {},
                 {2.5, 3.7, 5.5},
                 2.0,
                 6.0});
    // With 4 degrees of freedom the power of x is 4/2 - 1 = 1 and the constant is 2^2 Gamma(2) =
    // 4, so both functions are elementary. At x = 4, F = 1 - 3 e^-2, about 0.594. The three
    // trailing zeros only select the constructor that takes parameters.
    r.push_back({"CHISQUARE",
                 [] { return new ChiSquareRV(2, 4.0, 0.0, 0.0, 0.0); },
                 [](double x) { return x * std::exp(-x / 2) / 4; },
                 [](double x) { return 1 - std::exp(-x / 2) * (1 + x / 2); },
                 {},
                 {1.0, 4.0, 9.0},
                 0.0,
                 80.0});
    r.push_back({"EXPONENTIAL",
                 [] { return new ExponentialRV(3, 2.0, 0.0, 0.0, 0.0); },
                 [](double x) { return 2 * std::exp(-2 * x); },
                 [](double x) { return 1 - std::exp(-2 * x); },
                 [](double p) { return -std::log(1 - p) / 2; },
                 {0.1, 0.5, 2.0},
                 0.0,
                 30.0});
    // Shape 3 and rate 0.5: the factor 0.125 is 0.5^3 and the division by 2 is Gamma(3).
    r.push_back({"GAMMA",
                 [] { return new GammaRV(4, 3.0, 0.5, 0.0, 0.0); },
                 [](double x) { return 0.125 * x * x * std::exp(-0.5 * x) / 2; },
                 [](double x) {
                     double t = 0.5 * x;
                     // For a whole-number shape the distribution is a finite sum, here of three
                     // terms. At x = 6, t = 3 and F = 1 - 8.5 e^-3, about 0.577.
                     return 1 - std::exp(-t) * (1 + t + t * t / 2);
                 },
                 {},
                 {1.0, 6.0, 15.0},
                 0.0,
                 120.0});
    // These three functions serve both the GUMBEL and the TYPE1LARGESTVALUE row, so the two rows
    // have to keep the same parameters 1 and 2.
    auto gumbelPdf = [](double x) { return 2 * std::exp(-2 * (x - 1) - std::exp(-2 * (x - 1))); };
    auto gumbelCdf = [](double x) { return std::exp(-std::exp(-2 * (x - 1))); };
    // Solves p = exp(-exp(-2 (x - 1))) for x. For p = 0.5, -ln p is 0.693, its logarithm is
    // -0.367, and x = 1.183.
    auto gumbelInverse = [](double p) { return 1 - std::log(-std::log(p)) / 2; };
    r.push_back({"GUMBEL",
                 [] { return new GumbelRV(5, 1.0, 2.0, 0.0, 0.0); },
                 gumbelPdf,
                 gumbelCdf,
                 gumbelInverse,
                 {0.0, 1.0, 3.0},
                 -4.0,
                 25.0});
    // The general factor alpha / 2 is 1 for alpha = 2 and so does not appear in the density. The
    // range is symmetric about the kink at x = 1, which puts the kink on the middle node of
    // integrate(), between two Simpson panels, where it does not spoil the accuracy.
    r.push_back(
        {"LAPLACE",
         [] { return new LaplaceRV(6, 1.0, 2.0, 0.0, 0.0); },
         [](double x) { return std::exp(-2 * std::fabs(x - 1)); },
         [](double x) {
             // Both branches give 0.5 at x = 1, the median.
             return x < 1 ? 0.5 * std::exp(2 * (x - 1)) : 1 - 0.5 * std::exp(-2 * (x - 1));
         },
         [](double p) { return p < 0.5 ? 1 + std::log(2 * p) / 2 : 1 - std::log(2 * (1 - p)) / 2; },
         {-0.5, 1.0, 2.2},
         -20.0,
         22.0});
    // The parameters are the mean 1 and the deviation 0.5 of ln x. The range starts at 1e-9
    // because at x = 0 the density formula would become 0 / 0 and turn the whole integral into
    // NaN.
    r.push_back(
        {"LOGNORMAL",
         [] { return new LognormalRV(7, 1.0, 0.5, 0.0, 0.0); },
         [](double x) {
             double t = (std::log(x) - 1) / 0.5;
             return std::exp(-t * t / 2) / (x * 0.5 * std::sqrt(2 * pi));
         },
         [](double x) { return 0.5 * std::erfc(-(std::log(x) - 1) / (0.5 * std::sqrt(2.0))); },
         {},
         {1.0, 2.7, 8.0},
         1e-9,
         200.0});
    // The 8 in the exponent is 2 * 2^2 for deviation 2. The distribution is written with erfc,
    // which keeps its digits in the lower tail where 1 + erf would cancel. The range covers 20
    // deviations on each side.
    r.push_back(
        {"NORMAL",
         [] { return new NormalRV(8, 10.0, 2.0, 0.0, 0.0); },
         [](double x) { return std::exp(-(x - 10) * (x - 10) / 8) / (2 * std::sqrt(2 * pi)); },
         [](double x) { return 0.5 * std::erfc(-(x - 10) / (2 * std::sqrt(2.0))); },
         {},
         {6.0, 10.0, 13.0},
         -30.0,
         50.0});
    // A power-law tail needs a wide range. Beyond 2000 the mass is (2 / 2000)^5 = 1e-15, and the
    // part of the second moment cut off is 160 / (3 * 2000^3), about 7e-9, well inside the
    // tolerance of the moment test.
    r.push_back({"PARETO",
                 [] { return new ParetoRV(9, 5.0, 2.0, 0.0, 0.0); },
                 [](double x) { return x < 2 ? 0.0 : 2.5 * std::pow(2 / x, 6); },
                 [](double x) { return x < 2 ? 0.0 : 1 - std::pow(2 / x, 5); },
                 [](double p) { return 2 * std::pow(1 - p, -0.2); },
                 {2.0, 2.5, 6.0},
                 2.0,
                 2.0e3});
    // The parameter 2 enters as exp(-(x / 2)^2). It is therefore sqrt(2) times the sigma of the
    // other common form, exp(-x^2 / (2 sigma^2)).
    r.push_back({"RAYLEIGH",
                 [] { return new RayleighRV(10, 2.0, 0.0, 0.0, 0.0); },
                 [](double x) { return x / 2 * std::exp(-x * x / 4); },
                 [](double x) { return 1 - std::exp(-x * x / 4); },
                 [](double p) { return 2 * std::sqrt(-std::log(1 - p)); },
                 {0.5, 2.0, 5.0},
                 0.0,
                 20.0});
    r.push_back({"SHIFTEDEXPONENTIAL",
                 [] { return new ShiftedExponentialRV(11, 0.5, 3.0, 0.0, 0.0); },
                 [](double x) { return x < 3 ? 0.0 : 0.5 * std::exp(-0.5 * (x - 3)); },
                 [](double x) { return x <= 3 ? 0.0 : 1 - std::exp(-0.5 * (x - 3)); },
                 [](double p) { return 3 - 2 * std::log(1 - p); },
                 {3.5, 5.0, 12.0},
                 3.0,
                 100.0});
    // The formulas are not clamped below the shift of 1, so the points and the range must not go
    // below it.
    r.push_back({"SHIFTEDRAYLEIGH",
                 [] { return new ShiftedRayleighRV(12, 2.0, 1.0, 0.0, 0.0); },
                 [](double x) { return (x - 1) / 2 * std::exp(-(x - 1) * (x - 1) / 4); },
                 [](double x) { return 1 - std::exp(-(x - 1) * (x - 1) / 4); },
                 [](double p) { return 1 + 2 * std::sqrt(-std::log(1 - p)); },
                 {1.5, 3.0, 6.0},
                 1.0,
                 21.0});
    r.push_back({"TYPE1LARGESTVALUE",
                 [] { return new Type1LargestValueRV(13, 1.0, 2.0, 0.0, 0.0); },
                 gumbelPdf,
                 gumbelCdf,
                 gumbelInverse,
                 {-0.2, 1.5, 4.0},
                 -4.0,
                 25.0});
    // The mirror image of the largest-value case about x = 1. The long tail now lies on the left,
    // hence the range from -25 up to only 4, where the remaining mass is exp(-e^6).
    r.push_back({"TYPE1SMALLESTVALUE",
                 [] { return new Type1SmallestValueRV(14, 1.0, 2.0, 0.0, 0.0); },
                 [](double x) { return 2 * std::exp(2 * (x - 1) - std::exp(2 * (x - 1))); },
                 [](double x) { return 1 - std::exp(-std::exp(2 * (x - 1))); },
                 [](double p) { return 1 + std::log(-std::log(1 - p)) / 2; },
                 {-1.0, 0.5, 1.5},
                 -25.0,
                 4.0});
    // The density falls only like 64 / x^5, so the second moment beyond X is about 32 / X^2. At X
    // = 2e4 that is 8e-8, while at 200 it would be 8e-4 and the deviation check would fail. The
    // lower end stays off 0, where 2 / x is infinite and the density would be NaN.
    r.push_back({"TYPE2LARGESTVALUE",
                 [] { return new Type2LargestValueRV(15, 2.0, 4.0, 0.0, 0.0); },
                 [](double x) { return 2 * std::pow(2 / x, 5) * std::exp(-std::pow(2 / x, 4)); },
                 [](double x) { return std::exp(-std::pow(2 / x, 4)); },
                 [](double p) { return 2 * std::pow(-std::log(p), -0.25); },
                 {1.5, 2.5, 6.0},
                 1e-9,
                 2.0e4});
    // The first parameter, 1, is the lower bound. The second, 3, is a position and not a scale:
    // the scale is the difference 3 - 1 = 2, so F(3) = 1 - 1/e. With shape 2 this is the same
    // distribution as the SHIFTEDRAYLEIGH row.
    r.push_back({"TYPE3SMALLESTVALUE",
                 [] { return new Type3SmallestValueRV(16, 1.0, 3.0, 2.0, 0.0); },
                 [](double x) {
                     double t = (x - 1) / 2;
                     return x <= 1 ? 0.0 : t * std::exp(-t * t);
                 },
                 [](double x) {
                     double t = (x - 1) / 2;
                     return x <= 1 ? 0.0 : 1 - std::exp(-t * t);
                 },
                 [](double p) { return 1 + 2 * std::sqrt(-std::log(1 - p)); },
                 {1.5, 3.0, 5.0},
                 1.0,
                 21.0});
    // The points -1 and 3 are the bounds themselves, so the class has to give the full density
    // 0.25 on both of them.
    r.push_back({"UNIFORM",
                 [] { return new UniformRV(17, -1.0, 3.0, 0.0, 0.0); },
                 [](double x) { return (x < -1 || x > 3) ? 0.0 : 0.25; },
                 [](double x) { return x < -1 ? 0.0 : (x > 3 ? 1.0 : (x + 1) / 4); },
                 [](double p) { return -1 + 4 * p; },
                 {-1.0, 0.2, 3.0},
                 -1.0,
                 3.0});
    // Scale 2 and shape 1.5: the factor 0.75 is 1.5 / 2, and the power 1.5 - 1 is the square root.
    r.push_back({"WEIBULL",
                 [] { return new WeibullRV(18, 2.0, 1.5, 0.0, 0.0); },
                 [](double x) {
                     return x <= 0 ? 0.0
                                   : 0.75 * std::sqrt(x / 2) * std::exp(-std::pow(x / 2, 1.5));
                 },
                 [](double x) { return x <= 0 ? 0.0 : 1 - std::exp(-std::pow(x / 2, 1.5)); },
                 [](double p) { return 2 * std::pow(-std::log(1 - p), 1 / 1.5); },
                 {0.3, 2.0, 5.0},
                 0.0,
                 40.0});
    r.push_back({"USERDEFINED",
                 [] { return triangle(19); },
                 [](double x) { return (x < 0 || x > 2) ? 0.0 : (x <= 1 ? x : 2 - x); },
                 [](double x) {
                     if (x < 0)
                         return 0.0;
                     if (x > 2)
                         return 1.0;
                     // The second branch subtracts the small triangle still to the right of x.
                     // Both branches give 0.5 at x = 1.
                     return x <= 1 ? x * x / 2 : 1 - (2 - x) * (2 - x) / 2;
                 },
                 [](double p) { return p <= 0.5 ? std::sqrt(2 * p) : 2 - std::sqrt(2 * (1 - p)); },
                 {0.25, 1.0, 1.6},
                 0.0,
                 2.0});
    return r;
}

// Simpson's rule of g over [a, b] in n (even) intervals.
double integrate(const Function &g, double a, double b, int n = 400000) {
    // An odd n would break the pairing of the weights. For n = 4 they are 1, 4, 2, 4, 1, all times
    // h / 3.
    double h = (b - a) / n;
    double sum = g(a) + g(b);
    // Each node is computed from its index instead of by adding h repeatedly, which would pile up
    // rounding over 400000 steps.
    for (int i = 1; i < n; ++i)
        sum += (i % 2 == 1 ? 4.0 : 2.0) * g(a + i * h);
    return sum * h / 3.0;
}

// Built on the first call and shared afterwards, so callers must not delete it. The arguments
// after the tag are mean 0, deviation 1 and start point 0.
const NormalRV &standardNormal() {
    static const NormalRV phi(1, 0.0, 1.0, 0.0);
    return phi;
}

} // namespace

TEST(RandomVariables, DensitiesAndDistributionsMatchTheClosedForms) {
    for (const Reference &ref : references()) {
        std::unique_ptr<RandomVariable> rv(ref.make());
        EXPECT_EQ(std::string(rv->getType()), ref.type);
        for (double x : ref.points) {
            // The absolute part covers densities near 0 and the relative part lets the allowance
            // grow with larger values.
            EXPECT_NEAR(rv->getPDFvalue(x), ref.pdf(x), 1e-12 + 1e-12 * ref.pdf(x))
                << ref.type << " at " << x;
            // Closed forms, the beta's by the incomplete beta function.
            EXPECT_NEAR(rv->getCDFvalue(x), ref.cdf(x), 1e-10) << ref.type << " at " << x;
        }
    }
}

TEST(RandomVariables, InversesMatchTheClosedFormsOrTheReferenceDistribution) {
    for (const Reference &ref : references()) {
        std::unique_ptr<RandomVariable> rv(ref.make());
        for (double p : {0.001, 0.1, 0.5, 0.8, 0.999}) {
            double x = rv->getInverseCDFvalue(p);
            // Rows without a closed-form inverse are covered by the next check alone, which puts x
            // back into the reference distribution.
            if (ref.inverse) {
                // The 1 in the tolerance keeps it from shrinking to nothing when x is close to 0.
                EXPECT_NEAR(x, ref.inverse(p), 1e-11 * (1 + std::fabs(x))) << ref.type << " " << p;
            }
            EXPECT_NEAR(ref.cdf(x), p, 1e-9) << ref.type << " " << p;
        }
    }
}

TEST(RandomVariables, ComplementsAgreeWithTheReferenceDistribution) {
    for (const Reference &ref : references()) {
        std::unique_ptr<RandomVariable> rv(ref.make());
        for (double x : ref.points)
            EXPECT_NEAR(rv->getComplementaryCDFvalue(x), 1 - ref.cdf(x), 1e-10)
                << ref.type << " at " << x;
        for (double p : {0.001, 0.1, 0.5, 0.8, 0.999}) {
            // Here p is the probability of exceeding x, so x falls as p grows.
            double x = rv->getInverseComplementaryCDFvalue(p);
            if (ref.inverse) {
                // Forming 1 - p is harmless here because p is at least 0.001. The exponential with
                // p = 0.001 gives x = -ln(0.001) / 2, about 3.454, either way. For much smaller p
                // this comparison would lose its digits, which is why the far tails have their own
                // test.
                EXPECT_NEAR(x, ref.inverse(1 - p), 1e-10 * (1 + std::fabs(x)))
                    << ref.type << " " << p;
            }
            EXPECT_NEAR(1 - ref.cdf(x), p, 1e-9) << ref.type << " " << p;
        }
    }
}

// The upper tail of each distribution in closed form, where 1 - F(x) has
// long rounded to 0: its inverse must give the x of that tail, not the
// infinite (or the bounding) x of F^-1(1). q goes down to what each
// distribution's x can still resolve (a bounded one only so far that x is
// not its bound to double precision).
TEST(RandomVariables, UpperTailsAndTheirInversesStayAccurateFarOut) {
    struct Case {
        const char *name;
        std::function<RandomVariable *()> make;
        // P(X > x), written without subtracting F(x) from 1 so that it keeps its relative accuracy
        // when it is tiny.
        Function tail;
        // The smallest q tried for this row. The uniform row stops at 1e-6, where x = 3 - 4e-6. At
        // 1e-12 the distance to the bound would be 4e-12 while doubles near 3 are about 4e-16
        // apart, an error of up to some 5e-5 of q against the 1e-9 allowed.
        double smallest;
    };
    // The upper tail of the standard normal at a standardized value t. The rows capture it by
    // reference, which works because the table does not outlive this test.
    auto erfcTail = [](double t) { return 0.5 * std::erfc(t / std::sqrt(2.0)); };
    // The rows of the form -expm1(-y) compute 1 - exp(-y), which would round to 0 for tiny y. In
    // the negative lognormal row x is below 0 and P(X > x) is the lower tail of the mirrored
    // variable at -x, hence the changed sign.
    const std::vector<Case> cases = {
        {"beta", [] { return new BetaRV(1, 2.0, 6.0, 2.0, 3.0); },
         [](double x) {
             // Measured from the upper bound, so the tail is a power of a small number. Swapping
             // the ends of a beta distribution also swaps its two shapes, from (2, 3) to (3, 2).
             double s = (6 - x) / 4; // I_s(3, 2) = 4 s^3 - 3 s^4
             return s * s * s * (4 - 3 * s);
         },
         1e-12},
        {"chi-square", [] { return new ChiSquareRV(1, 4.0, 0.0, 0.0, 0.0); },
         [](double x) { return std::exp(-x / 2) * (1 + x / 2); }, 1e-280},
        {"exponential", [] { return new ExponentialRV(1, 2.0, 0.0, 0.0, 0.0); },
         [](double x) { return std::exp(-2 * x); }, 1e-300},
        {"gamma", [] { return new GammaRV(1, 3.0, 0.5, 0.0, 0.0); },
         [](double x) {
             double t = x / 2;
             return std::exp(-t) * (1 + t + t * t / 2);
         },
         1e-280},
        {"gumbel", [] { return new GumbelRV(1, 1.0, 2.0, 0.0, 0.0); },
         [](double x) { return -std::expm1(-std::exp(-2 * (x - 1))); }, 1e-300},
        {"laplace", [] { return new LaplaceRV(1, 1.0, 2.0, 0.0, 0.0); },
         [](double x) { return 0.5 * std::exp(-2 * (x - 1)); }, 1e-300},
        {"lognormal", [] { return new LognormalRV(1, 1.0, 0.5, 0.0, 0.0); },
         [&](double x) { return erfcTail((std::log(x) - 1) / 0.5); }, 1e-300},
        {"negative lognormal", [] { return new LognormalRV(1, 1.0, -0.5, 0.0, 0.0); },
         [&](double x) { return erfcTail(-(std::log(-x) - 1) / 0.5); }, 1e-300},
        {"normal", [] { return new NormalRV(1, 10.0, 2.0, 0.0, 0.0); },
         [&](double x) { return erfcTail((x - 10) / 2); }, 1e-300},
        {"pareto", [] { return new ParetoRV(1, 5.0, 2.0, 0.0, 0.0); },
         [](double x) { return std::pow(2 / x, 5); }, 1e-300},
        {"rayleigh", [] { return new RayleighRV(1, 2.0, 0.0, 0.0, 0.0); },
         [](double x) { return std::exp(-x * x / 4); }, 1e-300},
        {"shifted exponential", [] { return new ShiftedExponentialRV(1, 0.5, 3.0, 0.0, 0.0); },
         [](double x) { return std::exp(-0.5 * (x - 3)); }, 1e-300},
        {"shifted rayleigh", [] { return new ShiftedRayleighRV(1, 2.0, 1.0, 0.0, 0.0); },
         [](double x) { return std::exp(-(x - 1) * (x - 1) / 4); }, 1e-300},
        {"type 1 largest", [] { return new Type1LargestValueRV(1, 1.0, 2.0, 0.0, 0.0); },
         [](double x) { return -std::expm1(-std::exp(-2 * (x - 1))); }, 1e-300},
        {"type 1 smallest", [] { return new Type1SmallestValueRV(1, 1.0, 2.0, 0.0, 0.0); },
         [](double x) { return std::exp(-std::exp(2 * (x - 1))); }, 1e-300},
        {"type 2 largest", [] { return new Type2LargestValueRV(1, 2.0, 4.0, 0.0, 0.0); },
         [](double x) { return -std::expm1(-std::pow(2 / x, 4)); }, 1e-300},
        {"type 3 smallest", [] { return new Type3SmallestValueRV(1, 1.0, 3.0, 2.0, 0.0); },
         [](double x) { return std::exp(-(x - 1) * (x - 1) / 4); }, 1e-300},
        {"uniform", [] { return new UniformRV(1, -1.0, 3.0, 0.0, 0.0); },
         [](double x) { return (3 - x) / 4; }, 1e-6},
        {"weibull", [] { return new WeibullRV(1, 2.0, 1.5, 0.0, 0.0); },
         [](double x) { return std::exp(-std::pow(x / 2, 1.5)); }, 1e-300},
        {"user-defined", [] { return triangle(1); }, [](double x) { return (2 - x) * (2 - x) / 2; },
         1e-12},
    };
    for (const Case &c : cases) {
        std::unique_ptr<RandomVariable> rv(c.make());
        for (double q : {1e-3, 1e-6, 1e-12, 1e-20, 1e-100, 1e-200, 1e-280, 1e-300}) {
            // The q values descend, so the first one below the limit ends the row.
            if (q < c.smallest)
                break;
            // A new recorder for every q, so that a message is reported with the probability that
            // caused it.
            ConsoleRecorder console;
            double x = rv->getInverseComplementaryCDFvalue(q);
            // The tolerance is relative to q. With an absolute one, a tail of 0 would pass for
            // nearly all of these values.
            EXPECT_NEAR(c.tail(x), q, 1e-9 * q) << c.name << " at " << q;
            // The class's own complement has to agree as well, so neither direction may go through
            // 1 - F(x).
            EXPECT_NEAR(rv->getComplementaryCDFvalue(x), q, 1e-9 * q) << c.name << " at " << q;
            EXPECT_EQ(console.text(), "") << c.name << " at " << q;
        }
    }
}

// The same far into the lower tails that are not bounded, and into those of
// the numerically inverted distributions, whose density vanishes at the
// bound: F(x) = p for p down to 1e-300.
TEST(RandomVariables, LowerTailsOfTheNewtonInversesStayAccurateFarOut) {
    struct Case {
        const char *name;
        std::function<RandomVariable *()> make;
        Function cdf; // closed form that keeps its accuracy for tiny values
    };
    const std::vector<Case> cases = {
        // t^3 / 6 (1 - 3t/4 + 3t^2/10) for the gamma of shape 3 near 0.
        {"gamma", [] { return new GammaRV(1, 3.0, 0.5, 0.0, 0.0); },
         [](double x) {
             // The series is cut after the t^2 term. At the largest p used, 1e-12, t is about
             // 1.8e-4 and the first dropped term, t^3 / 12, is 5e-13, far below the tolerance of
             // 1e-9. A larger p in the loop would need more terms.
             double t = x / 2;
             return t * t * t / 6 * (1 - 0.75 * t + 0.3 * t * t);
         }},
        {"chi-square", [] { return new ChiSquareRV(1, 4.0, 0.0, 0.0, 0.0); },
         [](double x) {
             double t = x / 2; // P(2, t) = t^2 / 2 (1 - 2t/3 + t^2/4)
             return t * t / 2 * (1 - 2 * t / 3 + t * t / 4);
         }},
        // On [0, 4], so that x resolves the tail down to its bound.
        {"beta", [] { return new BetaRV(1, 0.0, 4.0, 2.0, 3.0); },
         [](double x) {
             // The beta polynomial with t^2 taken out. At p = 1e-300, t is about 4e-151 and its
             // square is still a normal double.
             double t = x / 4;
             return t * t * (6 - 8 * t + 3 * t * t);
         }},
        {"gumbel", [] { return new GumbelRV(1, 1.0, 2.0, 0.0, 0.0); },
         [](double x) { return std::exp(-std::exp(-2 * (x - 1))); }},
        {"laplace", [] { return new LaplaceRV(1, 1.0, 2.0, 0.0, 0.0); },
         [](double x) { return 0.5 * std::exp(2 * (x - 1)); }},
    };
    for (const Case &c : cases) {
        std::unique_ptr<RandomVariable> rv(c.make());
        for (double p : {1e-12, 1e-40, 1e-100, 1e-200, 1e-300}) {
            ConsoleRecorder console;
            // With p this small the density near the bound is almost 0 too, so an iteration that
            // stops on an absolute error in F would accept a wrong x. The relative checks below
            // catch that.
            double x = rv->getInverseCDFvalue(p);
            EXPECT_NEAR(c.cdf(x), p, 1e-9 * p) << c.name << " at " << p;
            EXPECT_NEAR(rv->getCDFvalue(x), p, 1e-9 * p) << c.name << " at " << p;
            EXPECT_EQ(console.text(), "") << c.name << " at " << p;
        }
    }
}

TEST(RandomVariables, MomentsAreThoseOfTheDensity) {
    for (const Reference &ref : references()) {
        std::unique_ptr<RandomVariable> rv(ref.make());
        double mean = integrate([&](double x) { return x * ref.pdf(x); }, ref.lower, ref.upper);
        // The deviation is taken about the integrated mean and not about rv->getMean(), so an
        // error in the class's mean cannot carry over into the reference variance.
        double var = integrate([&](double x) { return (x - mean) * (x - mean) * ref.pdf(x); },
                               ref.lower, ref.upper);
        EXPECT_NEAR(rv->getMean(), mean, 1e-6 * (1 + std::fabs(mean))) << ref.type;
        EXPECT_NEAR(rv->getStdv(), std::sqrt(var), 1e-6 * std::sqrt(var)) << ref.type;
        // Without a start point the search starts at the mean.
        EXPECT_DOUBLE_EQ(rv->getStartPt(), rv->getMean()) << ref.type;
    }
}

TEST(RandomVariables, StandardNormalRoundTripReturnsTheSamePoint) {
    std::vector<Reference> refs = references();
    // Starts with the rows of the shared table and adds variables built from mean and deviation,
    // with shapes the table does not reach. The vector owns them all.
    std::vector<std::unique_ptr<RandomVariable>> rvs;
    for (const Reference &ref : refs)
        rvs.emplace_back(ref.make());
    // From mean 10 and deviation 2 as well.
    rvs.emplace_back(new NormalRV(20, 10.0, 2.0));
    rvs.emplace_back(new LognormalRV(21, 10.0, 2.0));
    // A negative mean gives the lognormal variable that lives below 0.
    rvs.emplace_back(new LognormalRV(22, -10.0, 2.0));
    rvs.emplace_back(new GammaRV(23, 10.0, 2.0));
    // The shape is (mean / deviation)^2, here (10 / 0.2)^2 = 2500. The next line gives (1 / 2)^2 =
    // 1/4, whose density is unbounded at 0.
    rvs.emplace_back(new GammaRV(24, 10.0, 0.2)); // shape 2500
    rvs.emplace_back(new GammaRV(25, 1.0, 2.0));  // shape 1/4
    // The mean 1 sets one degree of freedom. The deviation given plays no part, since it follows
    // from the mean.
    rvs.emplace_back(new ChiSquareRV(26, 1.0, 0.0));
    rvs.emplace_back(new WeibullRV(27, 10.0, 2.0));
    rvs.emplace_back(new Type2LargestValueRV(28, 10.0, 2.0));
    // With a first shape of 0.5 the density is unbounded at the lower end, a hard case for a
    // derivative-based search.
    rvs.emplace_back(new BetaRV(29, 0.0, 1.0, 0.5, 1.5));
    const NormalRV &phi = standardNormal();
    for (auto &rv : rvs) {
        for (double u : {-3.0, -1.7, -0.4, 0.0, 0.9, 2.2, 3.0}) {
            // The path is u to probability to x, and then x to probability to u. For u = 3 the
            // probability is 0.99865. Any mismatch between a class's distribution and its inverse
            // shows up as a shift in u.
            double x = rv->getInverseCDFvalue(phi.getCDFvalue(u));
            double back = phi.getInverseCDFvalue(rv->getCDFvalue(x));
            // The tag is printed because several of the variables have the same type.
            EXPECT_NEAR(back, u, 1e-9) << rv->getType() << " " << rv->getTag() << " u = " << u;
        }
    }
}

TEST(RandomVariables, BuiltFromMeanAndDeviationTheyHaveThatMeanAndDeviation) {
    struct Moments {
        std::function<RandomVariable *()> make;
        double mean;
        double stdv;
    };
    // Mean 10 and deviation 2 for most rows. The second Weibull row has a deviation larger than
    // its mean, which only a shape below 1 can produce, so the shape search has to work on that
    // side of 1 too.
    const std::vector<Moments> table = {
        {[] { return new NormalRV(1, 10.0, 2.0); }, 10, 2},
        {[] { return new LognormalRV(1, 10.0, 2.0); }, 10, 2},
        {[] { return new LognormalRV(1, -10.0, 2.0); }, -10, 2},
        {[] { return new GammaRV(1, 10.0, 2.0); }, 10, 2},
        {[] { return new ShiftedExponentialRV(1, 10.0, 2.0); }, 10, 2},
        {[] { return new ShiftedRayleighRV(1, 10.0, 2.0); }, 10, 2},
        {[] { return new UniformRV(1, 10.0, 2.0); }, 10, 2},
        {[] { return new GumbelRV(1, 10.0, 2.0); }, 10, 2},
        {[] { return new Type1LargestValueRV(1, 10.0, 2.0); }, 10, 2},
        {[] { return new Type1SmallestValueRV(1, 10.0, 2.0); }, 10, 2},
        {[] { return new Type2LargestValueRV(1, 10.0, 2.0); }, 10, 2},
        {[] { return new Type3SmallestValueRV(1, 10.0, 2.0); }, 10, 2},
        {[] { return new WeibullRV(1, 10.0, 2.0); }, 10, 2},
        {[] { return new WeibullRV(1, 10.0, 15.0); }, 10, 15}, // shape below 1
        {[] { return new LaplaceRV(1, 10.0, 2.0); }, 10, 2},
        // The chi-square deviation follows from its mean, sqrt(2 nu).
        {[] { return new ChiSquareRV(1, 10.0, 2.0); }, 10, std::sqrt(20.0)},
        // One parameter for two moments: the exponential keeps the mean.
        {[] { return new ExponentialRV(1, 10.0, 2.0); }, 10, 10},
    };
    for (const Moments &m : table) {
        // Made before the object because the exponential and type 3 constructors write a warning.
        // The text is not checked here, only in the test that follows.
        ConsoleRecorder console;
        std::unique_ptr<RandomVariable> rv(m.make());
        // 1e-12 relative to the mean of 10, that is 1e-11 in absolute terms.
        EXPECT_NEAR(rv->getMean(), m.mean, 1e-12 * 10) << rv->getType();
        EXPECT_NEAR(rv->getStdv(), m.stdv, 1e-12 * 10) << rv->getType();
        EXPECT_DOUBLE_EQ(rv->getStartPt(), rv->getMean()) << rv->getType();
    }
}

TEST(RandomVariables, ExponentialAndType3WarnThatMomentsDoNotDefineThem) {
    const std::string warning =
        "WARNING: This type of random variable is not uniquely defined by mean and stdv.\n";
    {
        ConsoleRecorder console;
        // The warning comes even though mean and deviation agree, as they must for an exponential.
        // The rate is 1 / 4 = 0.25 and the last argument is the start point.
        ExponentialRV rv(1, 4.0, 4.0, 1.5);
        EXPECT_EQ(console.text(), warning);
        EXPECT_DOUBLE_EQ(rv.getPar1(), 0.25);
        EXPECT_DOUBLE_EQ(rv.getStartPt(), 1.5);
    }
    {
        ConsoleRecorder console;
        Type3SmallestValueRV rv(2, 10.0, 2.0);
        EXPECT_EQ(console.text(), warning);
        // The first parameter is the lower bound. At 0 the scale, second parameter minus bound, is
        // the second parameter itself, so parameters 2 and 3 line up with the Weibull's 1 and 2.
        EXPECT_EQ(rv.getPar1(), 0.0);
        // Lower bound 0: the Weibull distribution of the same moments.
        WeibullRV weibull(3, 10.0, 2.0);
        EXPECT_DOUBLE_EQ(rv.getPar2(), weibull.getPar1());
        EXPECT_DOUBLE_EQ(rv.getPar3(), weibull.getPar2());
    }
}

TEST(RandomVariables, StartPointIsKeptWhenGiven) {
    NormalRV fromMoments(1, 10.0, 2.0, 7.5);
    // The same leading numbers as above in the longer form: four parameters, then the start point.
    NormalRV fromParameters(2, 10.0, 2.0, 0.0, 0.0, 8.5);
    EXPECT_EQ(fromMoments.getStartPt(), 7.5);
    EXPECT_EQ(fromParameters.getStartPt(), 8.5);
}

TEST(RandomVariables, NormalFromTenAndTwo) {
    NormalRV rv(1, 10.0, 2.0);
    EXPECT_NEAR(rv.getPDFvalue(10.0), 0.199471, 1e-6);
    EXPECT_NEAR(rv.getPDFvalue(10.0), 1.0 / (2.0 * std::sqrt(2.0 * pi)), 1e-14);
    EXPECT_DOUBLE_EQ(rv.getCDFvalue(10.0), 0.5);
    EXPECT_NEAR(rv.getInverseCDFvalue(0.5), 10.0, 1e-14);
    // 1.959963985 is the 97.5 % point of the standard normal, giving x = 13.91993. The constant
    // has nine decimals, hence the wider tolerance of 1e-8.
    EXPECT_NEAR(rv.getInverseCDFvalue(0.975), 10.0 + 2.0 * 1.959963985, 1e-8);
}

TEST(RandomVariables, GumbelFromZeroAndOne) {
    GumbelRV rv(1, 0.0, 1.0);
    // The deviation is pi / (alpha sqrt(6)), so a deviation of 1 gives alpha = 1.28255. The mean
    // is u + 0.577216 / alpha, with Euler's constant, so a mean of 0 gives u = -0.450053.
    EXPECT_NEAR(rv.getPar2(), 1.282550, 1e-6);
    EXPECT_NEAR(rv.getPar2(), pi / std::sqrt(6.0), 1e-13);
    EXPECT_NEAR(rv.getPar1(), -0.450053, 1e-6);
}

TEST(RandomVariables, UniformFromZeroAndOne) {
    UniformRV rv(1, 0.0, 1.0);
    // A uniform variable's deviation is its width over sqrt(12), so the bounds lie sqrt(3)
    // deviations either side of the mean.
    EXPECT_NEAR(rv.getPar1(), -std::sqrt(3.0), 1e-15);
    EXPECT_NEAR(rv.getPar2(), std::sqrt(3.0), 1e-15);
    EXPECT_EQ(rv.getStartPt(), 0.0);
}

TEST(RandomVariables, MissingParametersWriteTheMessageAndGiveZero) {
    ExponentialRV rv(7, 2.0, 0.0, 0.0, 0.0);
    EXPECT_DOUBLE_EQ(rv.getMean(), 0.5);
    EXPECT_DOUBLE_EQ(rv.getStdv(), 0.5);
    // Created after the mean and deviation have been read, so that only the messages of the getPar
    // calls are recorded. The recorder collects text until it is cleared: the two calls leave two
    // lines, each with the tag 7.
    ConsoleRecorder console;
    EXPECT_EQ(rv.getPar2(), 0.0);
    EXPECT_EQ(rv.getPar4(), 0.0);
    EXPECT_EQ(console.text(), "No such parameter in r.v. #7\nNo such parameter in r.v. #7\n");

    std::unique_ptr<UserDefinedRV> user(triangle(9));
    console.clear();
    EXPECT_EQ(user->getPar1(), 0.0);
    EXPECT_EQ(console.text(), "No such parameter in r.v. #9\n");
}

TEST(RandomVariables, NegativeLognormal) {
    // A negative second parameter puts the variable on the negative axis. Its magnitude is still
    // the deviation of the logarithm.
    LognormalRV rv(1, 1.0, -0.5, 0.0, 0.0);
    // All the mass lies below 0, so the distribution has already reached 1 there and stays at 1.
    EXPECT_EQ(rv.getCDFvalue(0.0), 1.0);
    EXPECT_EQ(rv.getCDFvalue(3.0), 1.0);
    EXPECT_LT(rv.getMean(), 0.0);
    // 0.125 is 0.5^2 / 2, so the mean is -e^1.125, about -3.08.
    EXPECT_NEAR(rv.getMean(), -std::exp(1.0 + 0.125), 1e-14);
    EXPECT_EQ(rv.getPar2(), -0.5);
    EXPECT_EQ(rv.getPDFvalue(2.0), 0.0);
    // The mirror image of the positive variable.
    LognormalRV positive(2, 1.0, 0.5, 0.0, 0.0);
    // P(X <= -2) equals P(Y >= 2) for the mirrored Y. In the inverse below, the probability 0.3
    // becomes 0.7 for the same reason.
    EXPECT_NEAR(rv.getCDFvalue(-2.0), 1.0 - positive.getCDFvalue(2.0), 1e-15);
    EXPECT_NEAR(rv.getPDFvalue(-2.0), positive.getPDFvalue(2.0), 1e-15);
    EXPECT_NEAR(rv.getInverseCDFvalue(0.3), -positive.getInverseCDFvalue(0.7), 1e-12);
}

// The answer to a probability outside [0, 1] depends on the class: lognormal and user-defined give
// 0, normal and gamma give NaN. Callers therefore cannot rely on one common error value.
TEST(RandomVariables, IllegalProbabilities) {
    ConsoleRecorder console;
    LognormalRV lognormal(1, 1.0, 0.5, 0.0, 0.0);
    EXPECT_EQ(lognormal.getInverseCDFvalue(1.5), 0.0);
    EXPECT_EQ(console.text(), "Invalid probability value input to inverse CDF function\n");

    console.clear();
    NormalRV normal(2, 0.0, 1.0);
    EXPECT_TRUE(std::isnan(normal.getInverseCDFvalue(-0.1)));
    // A search limited to position 0 succeeds only if the output begins with this text. More
    // output may follow it.
    EXPECT_EQ(console.text().rfind("WARNING: Illegal probability value input to "
                                   "NormalRV::getInverseCDFvalue()\n",
                                   0),
              0u);

    console.clear();
    std::unique_ptr<UserDefinedRV> user(triangle(3));
    EXPECT_EQ(user->getInverseCDFvalue(2.0), 0.0);
    EXPECT_EQ(console.text(),
              "ERROR: Illegal probability value input to UserDefinedRV::getInverseCDFvalue()\n");

    console.clear();
    GammaRV gamma(4, 10.0, 2.0);
    EXPECT_TRUE(std::isnan(gamma.getInverseCDFvalue(1.2)));
    EXPECT_EQ(console.text(),
              "WARNING: Illegal probability value input to GammaRV::getInverseCDFvalue()\n");
}

TEST(RandomVariables, NewtonInversions) {
    // The mean of the symmetric beta is its median: found at once.
    BetaRV symmetric(1, 0.0, 1.0, 2.0, 2.0);
    EXPECT_DOUBLE_EQ(symmetric.getInverseCDFvalue(0.5), 0.5);
    // Chi-square with one degree of freedom: F(x) = erf(sqrt(x/2)). From the
    // mean the first Newton step lands below 0 and is kept in the support.
    ChiSquareRV one(2, 1.0, 0.0, 0.0, 0.0);
    // At the mean, 1, F is 0.683 and the density 0.242. For p = 0.01 the plain Newton step would
    // go to 1 - 0.673 / 0.242, about -1.78, outside the support, while for p = 0.95 it goes up to
    // about 2.1.
    for (double p : {0.01, 0.3, 0.95}) {
        ConsoleRecorder console;
        double x = one.getInverseCDFvalue(p);
        EXPECT_NEAR(std::erf(std::sqrt(x / 2)), p, 1e-9) << p;
        EXPECT_EQ(console.text(), "") << p;
    }
    // The ends of the support.
    EXPECT_EQ(symmetric.getInverseCDFvalue(0.0), 0.0);
    // Probabilities 0 and 1 give the bounds exactly.
    EXPECT_EQ(symmetric.getInverseCDFvalue(1.0), 1.0);
}

TEST(RandomVariables, BetaWithUnboundedDensityAtItsLowerEnd) {
    // q = 1/2, r = 1 on [0, 4]: F(x) = sqrt(x/4).
    BetaRV rv(1, 0.0, 4.0, 0.5, 1.0);
    for (double x : {0.01, 1.0, 3.0})
        EXPECT_NEAR(rv.getCDFvalue(x), std::sqrt(x / 4), 1e-12) << x;
    // Solving sqrt(x / 4) = 0.5 gives x = 4 * 0.25 = 1.
    EXPECT_NEAR(rv.getInverseCDFvalue(0.5), 1.0, 1e-9);
}

TEST(RandomVariables, InversesStayAccurateFarIntoTheLowerTail) {
    // With L(p) = -ln(1 - p) = p + p^2/2 + p^3/3 + p^4/4 (exact to double
    // precision for p <= 1e-4), each inverse is a closed form in L; 1 - p
    // formed in floating point would lose the leading digits of L.
    auto L = [](double p) { return p + p * p / 2 + p * p * p / 3 + p * p * p * p / 4; };
    struct Case {
        const char *name;
        std::function<RandomVariable *()> make;
        std::function<double(double)> inverse;
    };
    // Bounds and shifts are 0 in these rows. A bound such as 3 would be added to results near
    // 5e-13 and swallow most of their digits.
    const std::vector<Case> cases = {
        {"exponential", [] { return new ExponentialRV(1, 2.0, 0.0, 0.0, 0.0); },
         [&](double p) { return L(p) / 2.0; }},
        {"shifted exponential", [] { return new ShiftedExponentialRV(1, 2.0, 0.0, 0.0, 0.0); },
         [&](double p) { return L(p) / 2.0; }},
        {"rayleigh", [] { return new RayleighRV(1, 3.0, 0.0, 0.0, 0.0); },
         [&](double p) { return 3.0 * std::sqrt(L(p)); }},
        {"shifted rayleigh", [] { return new ShiftedRayleighRV(1, 3.0, 0.0, 0.0, 0.0); },
         [&](double p) { return 3.0 * std::sqrt(L(p)); }},
        {"type 1 smallest", [] { return new Type1SmallestValueRV(1, 0.0, 2.0, 0.0, 0.0); },
         [&](double p) { return std::log(L(p)) / 2.0; }},
        {"type 3 smallest", [] { return new Type3SmallestValueRV(1, 0.0, 4.0, 1.5, 0.0); },
         [&](double p) { return 4.0 * std::pow(L(p), 1.0 / 1.5); }},
        {"weibull", [] { return new WeibullRV(1, 4.0, 1.5, 0.0, 0.0); },
         [&](double p) { return 4.0 * std::pow(L(p), 1.0 / 1.5); }},
    };
    for (const Case &c : cases) {
        std::unique_ptr<RandomVariable> rv(c.make());
        // The values stop at 1e-4 because the four-term series for L is good to double precision
        // only up to there. At 1e-12, doubles near 1 are about 1e-16 apart, so an inverse that
        // formed 1 - p would be off by roughly 1e-4 of its value.
        for (double p : {1e-12, 1e-9, 1e-6, 1e-4}) {
            double expected = c.inverse(p);
            // Relative to the expected value: the exponential's result at p = 1e-12 is only 5e-13,
            // and an absolute tolerance of 1e-10 would accept 0.
            EXPECT_NEAR(rv->getInverseCDFvalue(p), expected, 1e-10 * std::fabs(expected))
                << c.name << " at " << p;
        }
    }
}

TEST(RandomVariables, BetaDistributionIsExactNearItsUpperEnd) {
    // q = 2, r = 3 on [0, 1]: F(x) = 1 - (1 - x)^4 - 4 x (1 - x)^3; its
    // inverse at 0.99999 by bisection of that closed form.
    auto F = [](double x) { return 1.0 - std::pow(1 - x, 4) - 4 * x * std::pow(1 - x, 3); };
    BetaRV rv(1, 0.0, 1.0, 2.0, 3.0);
    for (double x : {0.5, 0.9, 0.99, 0.995})
        EXPECT_NEAR(rv.getCDFvalue(x), F(x), 1e-14) << x;
    const double p = 0.99999;
    // The root is bracketed, since F(0.5) = 0.6875 is below p and F(1) = 1 is above it.
    double lo = 0.5, hi = 1.0;
    // Far more halvings than a double has bits. The bracket shrinks to neighbouring values and
    // then stays put.
    for (int i = 0; i < 200; ++i) {
        // The next line moves whichever end lies on the same side of p as mid, which keeps F(lo) <
        // p <= F(hi).
        double mid = 0.5 * (lo + hi);
        (F(mid) < p ? lo : hi) = mid;
    }
    EXPECT_NEAR(rv.getInverseCDFvalue(p), 0.5 * (lo + hi), 1e-10);
}

TEST(RandomVariables, LargeShapeGamma) {
    // Shape 2500: Gamma(k) overflows, the density must not.
    GammaRV rv(1, 10.0, 0.2);
    double normalDensity = 1.0 / (0.2 * std::sqrt(2 * pi));
    // At so large a shape the gamma is almost normal, so its density at the mean is within 1 % of
    // 1 / (0.2 sqrt(2 pi)), about 1.995.
    EXPECT_NEAR(rv.getPDFvalue(10.0), normalDensity, 0.01 * normalDensity);
    // The gamma is skewed to the right, so a little more than half of its mass lies below the
    // mean. The first correction is 1 / (3 * 125.3), about 0.00266, which gives 0.50266.
    EXPECT_NEAR(rv.getCDFvalue(10.0), 0.5 + 1.0 / (3.0 * std::sqrt(2 * pi * 2500.0)), 1e-5);
}

TEST(RandomVariables, ShapeSearchFailsWithAMessageInsteadOfHanging) {
    ConsoleRecorder console;
    // A Weibull variable is positive and cannot have a mean of -10, so no shape fits. The
    // constructor still returns, but with NaN parameters that carry into later results.
    WeibullRV weibull(1, -10.0, 2.0);
    EXPECT_TRUE(std::isnan(weibull.getPar1()));
    EXPECT_TRUE(std::isnan(weibull.getPar2()));
    EXPECT_NE(console.text().find("WeibullRV::WeibullRV() - could not find the shape parameter"),
              std::string::npos);
    console.clear();
    // Here it is the negative deviation that no shape can match.
    Type2LargestValueRV type2(2, 10.0, -1.0);
    EXPECT_TRUE(std::isnan(type2.getPar2()));
    EXPECT_NE(console.text().find("Type2LargestValueRV::Type2LargestValueRV() - could not find"),
              std::string::npos);
}

TEST(RandomVariables, UserDefinedTriangle) {
    std::unique_ptr<UserDefinedRV> rv(triangle(1));
    EXPECT_NEAR(rv->getCDFvalue(1.0), 0.5, 1e-15);
    EXPECT_NEAR(rv->getInverseCDFvalue(0.5), 1.0, 1e-15);
    EXPECT_NEAR(rv->getMean(), 1.0, 1e-15);
    // A symmetric triangle of half-width 1 has variance 1 / 6.
    EXPECT_NEAR(rv->getStdv(), std::sqrt(1.0 / 6.0), 1e-15);
    EXPECT_NEAR(rv->getStartPt(), 1.0, 1e-15);
    EXPECT_EQ(rv->getInverseCDFvalue(0.0), 0.0);
    // All of the mass: the last point, not a read beyond it.
    EXPECT_EQ(rv->getInverseCDFvalue(1.0), 2.0);
    // Outside the given points the density is 0, and the distribution is 1 above the last point.
    EXPECT_EQ(rv->getPDFvalue(-0.1), 0.0);
    EXPECT_EQ(rv->getCDFvalue(2.1), 1.0);
}

TEST(RandomVariables, UserDefinedNegativeDensityIsReportedAndReturned) {
    Vector xs(2), fs(2);
    xs(0) = 0.0, xs(1) = 1.0;
    // The line from -1 to 3 has area (-1 + 3) / 2 = 1, so a check of the total alone would accept
    // it although the density is negative up to x = 0.25.
    fs(0) = -1.0, fs(1) = 3.0;
    UserDefinedRV rv(1, xs, fs);
    ConsoleRecorder console;
    // The negative value comes back unchanged, not clamped to 0, and the message is the only sign
    // of the bad input.
    EXPECT_DOUBLE_EQ(rv.getPDFvalue(0.0), -1.0);
    EXPECT_EQ(
        console.text(),
        "ERROR: UserDefinedRV::getPDFvalue() -- distribution function seems to be invalid.\n");
}
