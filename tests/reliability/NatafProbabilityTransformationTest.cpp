/*
 * Exercises the map between physical random variables x and independent standard normal variables
 * u, using closed-form values, finite differences and round trips as references. A test fills a
 * model with variables and correlations first and constructs the transformation afterwards,
 * because the modified correlation matrix is set up, and its warnings are written, during
 * construction. A point is then stored with set_x or set_u, mapped by a transform call that
 * returns 0 or -1, and read through a getter. Constructor messages are seen only if the
 * ConsoleRecorder exists before the transformation does.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/Matrix.h"
#include "core/RecordingStream.h"
#include "core/Vector.h"
#include "reliability/BetaRV.h"
#include "reliability/ChiSquareRV.h"
#include "reliability/CorrelationCoefficient.h"
#include "reliability/ExponentialRV.h"
#include "reliability/GammaRV.h"
#include "reliability/GumbelRV.h"
#include "reliability/LaplaceRV.h"
#include "reliability/LognormalRV.h"
#include "reliability/NatafProbabilityTransformation.h"
#include "reliability/NormalRV.h"
#include "reliability/ParetoRV.h"
#include "reliability/RayleighRV.h"
#include "reliability/ReliabilityModel.h"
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

using Maker = std::function<RandomVariable *(int tag)>;

// A model of the given variables (tags 1, 2, ...) and coefficients.
struct Model {
    ReliabilityModel model;
    // Tags follow the position in the list, starting at 1, because the transformation requires
    // variables numbered 1 to n without gaps.
    explicit Model(const std::vector<Maker> &makers) {
        for (std::size_t i = 0; i < makers.size(); ++i)
            model.addRandomVariable(makers[i](static_cast<int>(i) + 1));
    }
    // Coefficients are numbered in the order they are added, from 1, and warnings quote that
    // number. rv1 and rv2 are variable tags, so they count from 1 while vector entries count from
    // 0.
    void correlate(int rv1, int rv2, double rho) {
        int number = model.getNumberOfCorrelationCoefficients() + 1;
        model.addCorrelationCoefficient(new CorrelationCoefficient(number, rv1, rv2, rho));
    }
};

Vector vector(std::initializer_list<double> values) {
    Vector v(static_cast<int>(values.size()));
    int i = 0;
    for (double value : values)
        v(i++) = value;
    return v;
}

// Built on first use and shared by the tests, which use its CDF inverse as the reference for
// Phi^-1.
const NormalRV &phi() {
    static const NormalRV standardNormal(1, 0.0, 1.0, 0.0);
    return standardNormal;
}

// The modified correlation of a two-variable model, read off the map: with
// u = (1, 0) the second standard normal variate is z2 = rho0.
double modifiedCorrelation(ReliabilityModel &model) {
    // The correlated normals are z = L u with L = [[1, 0], [rho0, sqrt(1 - rho0^2)]], so u = (1,
    // 0) picks out the first column, z = (1, rho0).
    NatafProbabilityTransformation nataf(&model, 0);
    nataf.set_u(vector({1.0, 0.0}));
    EXPECT_EQ(nataf.transform_u_to_x(), 0);
    double x2 = nataf.get_x()(1);
    // x2 was obtained as the quantile of variable 2 at Phi(z2); applying its CDF and then Phi^-1
    // undoes that and leaves z2.
    return phi().getInverseCDFvalue(model.getRandomVariable(2)->getCDFvalue(x2));
}

// Every call builds a fresh model with first as variable 1 and second as variable 2, so exchanging
// the arguments exchanges the order in which the transformation meets the two distributions.
double pairCorrelation(const Maker &first, const Maker &second, double rho) {
    Model m({first, second});
    m.correlate(1, 2, rho);
    return modifiedCorrelation(m.model);
}

Maker normal(double mean, double stdv) {
    // Captured by value, because the maker is called after normal() has returned and its
    // parameters are gone.
    return [=](int tag) { return new NormalRV(tag, mean, stdv); };
}

UserDefinedRV *unitUniformPoints(int tag) {
    // Density 1 at both 0 and 1 describes a uniform variable on [0, 1], for which the exact
    // modified correlations are known.
    return new UserDefinedRV(tag, vector({0.0, 1.0}), vector({1.0, 1.0}));
}

// One variable of each family, with different coefficients of variation.
std::vector<Maker> familyRepresentatives() {
    return {
        normal(10.0, 2.0),
        [](int t) { return new LognormalRV(t, 10.0, 3.0); },
        [](int t) { return new GammaRV(t, 10.0, 2.5); },
        [](int t) { return new ExponentialRV(t, 0.1, 0.0, 0.0, 0.0); },
        [](int t) { return new RayleighRV(t, 2.0, 0.0, 0.0, 0.0); },
        [](int t) { return new UniformRV(t, 10.0, 1.5); },
        [](int t) { return new BetaRV(t, 0.0, 20.0, 2.0, 3.0); },
        [](int t) { return new Type1LargestValueRV(t, 10.0, 2.0); },
        [](int t) { return new Type1SmallestValueRV(t, 10.0, 1.0); },
        [](int t) { return new Type2LargestValueRV(t, 10.0, 2.0); },
        [](int t) { return new Type3SmallestValueRV(t, 0.0, 10.0, 5.0, 0.0); },
    };
}

} // namespace

TEST(NatafProbabilityTransformation, UncorrelatedNormalIsStandardised) {
    Model m({normal(10.0, 2.0)});
    NatafProbabilityTransformation nataf(&m.model, 0);
    // (12 - 10) / 2 = 1, one standard deviation above the mean.
    nataf.set_x(vector({12.0}));
    EXPECT_EQ(nataf.transform_x_to_u(), 0);
    EXPECT_NEAR(nataf.get_u()(0), 1.0, 1e-15);

    nataf.set_u(vector({1.0}));
    EXPECT_EQ(nataf.transform_u_to_x_andComputeJacobian(), 0);
    EXPECT_NEAR(nataf.get_x()(0), 12.0, 1e-14);
    // For a single normal variable u = (x - 10) / 2, so du/dx is 1/2 and dx/du is its reciprocal,
    // 2.
    EXPECT_NEAR(nataf.getJacobian_u_x()(0, 0), 0.5, 1e-15);
    EXPECT_NEAR(nataf.getJacobian_x_u()(0, 0), 2.0, 1e-15);
}

TEST(NatafProbabilityTransformation, UncorrelatedVariablesMapOneByOne) {
    Model m({normal(10.0, 2.0), [](int t) { return new GammaRV(t, 10.0, 2.0); },
             [](int t) { return new UniformRV(t, 0.0, 4.0, 0.0, 0.0); }});
    NatafProbabilityTransformation nataf(&m.model, 0);
    nataf.set_x(vector({9.0, 11.0, 1.0}));
    // Without coefficients L is the identity, so every u depends on its own x alone. The assertion
    // stops the test here, as the entries of a failed mapping mean nothing.
    ASSERT_EQ(nataf.transform_x_to_u(), 0);
    Vector u = nataf.get_u();
    EXPECT_NEAR(u(0), -0.5, 1e-15);
    // The gamma has no simple closed form, so the reference takes the same route through its CDF.
    // What this adds is that variable number 2 is paired with vector entry 1.
    EXPECT_NEAR(u(1), phi().getInverseCDFvalue(m.model.getRandomVariable(2)->getCDFvalue(11.0)),
                1e-15);
    // Uniform on [0, 4] at 1: Phi^-1(1/4).
    EXPECT_NEAR(u(2), -0.6744897501960817, 1e-12);
}

TEST(NatafProbabilityTransformation, NegativeLognormalMapsMinusExpLambdaToZero) {
    Model m({[](int t) { return new LognormalRV(t, 1.5, -0.4, 0.0, 0.0); }});
    NatafProbabilityTransformation nataf(&m.model, 0);
    // The negative second parameter puts the variable on the negative axis, with ln(-x) normal
    // around 1.5. Hence -exp(1.5) is the median, and a median maps to u = 0.
    nataf.set_x(vector({-std::exp(1.5)}));
    ASSERT_EQ(nataf.transform_x_to_u(), 0);
    EXPECT_NEAR(nataf.get_u()(0), 0.0, 1e-15);
    nataf.set_u(vector({0.0}));
    ASSERT_EQ(nataf.transform_u_to_x(), 0);
    EXPECT_NEAR(nataf.get_x()(0), -std::exp(1.5), 1e-14);
}

TEST(NatafProbabilityTransformation, CorrelatedRoundTripAndJacobians) {
    Model m({normal(10.0, 2.0), [](int t) { return new LognormalRV(t, 5.0, 1.0); },
             [](int t) { return new GammaRV(t, 10.0, 3.0); },
             [](int t) { return new UniformRV(t, 2.0, 0.5); },
             [](int t) { return new WeibullRV(t, 10.0, 2.0); },
             [](int t) { return new BetaRV(t, 0.0, 4.0, 2.0, 3.0); }});
    // The coefficients link variables of different families and leave other pairs uncorrelated, so
    // L has both zero and nonzero entries below its diagonal.
    m.correlate(1, 2, 0.3);
    m.correlate(3, 4, 0.4);
    m.correlate(1, 5, -0.2);
    m.correlate(2, 6, 0.25);
    NatafProbabilityTransformation nataf(&m.model, 0);

    Vector u = vector({0.3, -1.2, 0.8, 2.0, -0.5, 1.1});
    nataf.set_u(u);
    ASSERT_EQ(nataf.transform_u_to_x_andComputeJacobian(), 0);
    Vector x = nataf.get_x();
    // Both Jacobians belong to this u and are saved before the object is reused for other points.
    Matrix jxu = nataf.getJacobian_x_u();
    Matrix jux = nataf.getJacobian_u_x();

    nataf.set_x(x);
    ASSERT_EQ(nataf.transform_x_to_u(), 0);
    Vector back = nataf.get_u();
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(back(i), u(i), 1e-9) << i;

    // dx/du against central differences of the map itself.
    const double h = 1e-6;
    // Column j of dx/du comes from moving u(j) alone by h to either side and dividing the change
    // in x by 2h. Taking both sides cancels the error term of order h.
    for (int j = 0; j < 6; ++j) {
        Vector up = u, down = u;
        up(j) += h;
        down(j) -= h;
        nataf.set_u(up);
        nataf.transform_u_to_x();
        Vector xUp = nataf.get_x();
        nataf.set_u(down);
        nataf.transform_u_to_x();
        Vector xDown = nataf.get_x();
        // The tolerance mixes an absolute and a relative part: an entry of 0 may be off by 1e-6,
        // an entry of 9 by 1e-5.
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(jxu(i, j), (xUp(i) - xDown(i)) / (2 * h), 1e-6 * (1 + std::fabs(jxu(i, j))))
                << i << ", " << j;
    }
    // dx/du times du/dx must be the identity, which ties the second Jacobian to the one just
    // checked numerically.
    Matrix product = jxu * jux;
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
            EXPECT_NEAR(product(i, j), i == j ? 1.0 : 0.0, 1e-12);
}

TEST(NatafProbabilityTransformation, ClosedFormModifications) {
    // Normal with normal keeps rho.
    EXPECT_NEAR(pairCorrelation(normal(10, 2), normal(3, 1), 0.4), 0.4, 1e-12);
    // Normal with lognormal: rho delta / sqrt(ln(1 + delta^2)).
    auto lognormal = [](int t) { return new LognormalRV(t, 10.0, 2.0); };
    // delta = 0.2, rho = 0.5: 0.1 / sqrt(ln 1.04) = 0.5049429.
    EXPECT_NEAR(pairCorrelation(normal(10, 2), lognormal, 0.5), 0.5049429, 1e-7);
    // The same pair in the other order must give the same number, since the formula depends on
    // which variable is lognormal and not on its position.
    EXPECT_NEAR(pairCorrelation(lognormal, normal(10, 2), 0.5),
                0.5 * 0.2 / std::sqrt(std::log(1.04)), 1e-9);
    // Lognormal with lognormal: ln(1 + rho d1 d2) / sqrt(ln(1 + d1^2) ln(1 + d2^2)).
    auto other = [](int t) { return new LognormalRV(t, 4.0, 2.0); };
    // The deltas are 2 / 10 = 0.2 and 2 / 4 = 0.5, so the expected value is ln(1.06) / sqrt(ln
    // 1.04 * ln 1.25), about 0.623 for a given rho of 0.6.
    EXPECT_NEAR(pairCorrelation(lognormal, other, 0.6),
                std::log(1 + 0.6 * 0.2 * 0.5) / std::sqrt(std::log(1.04) * std::log(1.25)), 1e-9);
}

TEST(NatafProbabilityTransformation, FittedModifications) {
    auto uniform = [](int t) { return new UniformRV(t, 5.0, 1.0); };
    // 0.5 times a factor of 1.03525.
    EXPECT_NEAR(pairCorrelation(uniform, uniform, 0.5), 0.517625, 1e-9);
    auto exponential = [](int t) { return new ExponentialRV(t, 1.0, 0.0, 0.0, 0.0); };
    EXPECT_NEAR(pairCorrelation(normal(10, 2), exponential, 0.5), 1.107 * 0.5, 1e-9);
    // 0.9025 is 0.95 squared. The factor is about 1.0184 and the product about 0.9675, still below
    // 1, so the clamping of too large correlations does not come into play.
    EXPECT_NEAR(pairCorrelation(exponential, exponential, 0.95),
                (1.229 - 0.367 * 0.95 + 0.153 * 0.9025) * 0.95, 1e-9);
    // The aliases of a family share its formula.
    auto shifted = [](int t) { return new ShiftedExponentialRV(t, 0.5, 1.0, 0.0, 0.0); };
    auto gumbel = [](int t) { return new GumbelRV(t, 10.0, 2.0); };
    EXPECT_NEAR(pairCorrelation(shifted, gumbel, 0.3), (1.142 - 0.154 * 0.3 + 0.031 * 0.09) * 0.3,
                1e-9);
    // Gamma with gamma, worked out for deltas 0.2 and 0.25.
    auto gamma1 = [](int t) { return new GammaRV(t, 10.0, 2.0); };
    auto gamma2 = [](int t) { return new GammaRV(t, 8.0, 2.0); };
    // Each delta is deviation over mean: 2 / 10 and 2 / 8. The factor F then comes to 1.0040375,
    // and the modified correlation to about 0.50202.
    double r = 0.5, d1 = 0.2, d2 = 0.25;
    double F = 1.002 + 0.022 * r - 0.012 * d1 - 0.012 * d2 + 0.001 * r * r - 0.077 * r * d1 +
               0.125 * d1 * d1 + 0.014 * d1 * d2 - 0.077 * r * d2 + 0.125 * d2 * d2;
    EXPECT_NEAR(pairCorrelation(gamma1, gamma2, r), F * r, 1e-9);
    // Beta with the normal: m and s on the unit interval (0.4 and 0.2).
    auto beta = [](int t) { return new BetaRV(t, 0.0, 20.0, 2.0, 3.0); };
    // On the unit interval the mean is 2 / (2 + 3) = 0.4 and the deviation sqrt(2 * 3 / (25 * 6))
    // = 0.2. In units of x these are 8 and 4 on [0, 20]; using them unscaled would make the factor
    // depend on the units.
    double m = 0.4, s = 0.2;
    double Fb = 1.026 + 0.001 * r - 0.178 * m + 0.268 * s - 0.001 * r * r + 0.178 * m * m -
                0.003 * r * s - 0.679 * s * s;
    EXPECT_NEAR(pairCorrelation(normal(10, 2), beta, r), Fb * r, 1e-8);
    // Lognormal with gamma: a quadratic in rho and the two deltas (0.2 for
    // the lognormal, 0.3 for the gamma), 0.130 on the gamma's delta squared.
    auto lognormal = [](int t) { return new LognormalRV(t, 10.0, 2.0); };
    auto gamma3 = [](int t) { return new GammaRV(t, 10.0, 3.0); };
    // e1 belongs to the lognormal and e2 to the gamma. The coefficients are not symmetric, so
    // exchanging the two deltas would give another factor.
    double e1 = 0.2, e2 = 0.3;
    double Flg = 1.001 + 0.033 * r + 0.004 * e1 - 0.016 * e2 + 0.002 * r * r + 0.223 * e1 * e1 +
                 0.130 * e2 * e2 - 0.104 * r * e1 + 0.029 * e1 * e2 - 0.119 * r * e2;
    EXPECT_NEAR(pairCorrelation(lognormal, gamma3, r), Flg * r, 1e-9);
}

TEST(NatafProbabilityTransformation, OrderOfThePairDoesNotMatter) {
    std::vector<Maker> families = familyRepresentatives();
    for (std::size_t a = 0; a < families.size(); ++a) {
        // Starting at a includes each family paired with itself: 11 families give 66 pairs.
        for (std::size_t b = a; b < families.size(); ++b) {
            // Both signs are tried because factors with terms linear in rho differ between rho and
            // -rho. At 0.45 even a factor of 1.4 gives only 0.63, well away from 1, where clamping
            // would hide the factor.
            for (double rho : {-0.3, 0.45}) {
                double ab = pairCorrelation(families[a], families[b], rho);
                double ba = pairCorrelation(families[b], families[a], rho);
                EXPECT_NEAR(ab, ba, 1e-8) << a << " " << b << " " << rho;
                // Every factor lies between 1 and the largest the formulas
                // reach for these moments (about 1.35).
                EXPECT_GT(ab / rho, 0.95) << a << " " << b << " " << rho;
                EXPECT_LT(ab / rho, 1.4) << a << " " << b << " " << rho;
            }
        }
    }
}

TEST(NatafProbabilityTransformation, PairWithoutAFormulaKeepsTheCoefficientAndSaysSoOnce) {
    Model m({normal(10, 2), [](int t) { return new ChiSquareRV(t, 10.0, 0.0); }});
    m.correlate(1, 2, 0.4);
    ConsoleRecorder console;
    // The warning is written by this constructor, so the recorder has to be in place already.
    NatafProbabilityTransformation nataf(&m.model, 0);
    EXPECT_EQ(console.text(), "Did not find the given combination of distributions in "
                              "CorrelationModifier\n ... using the unmodified correlation "
                              "rho(1,2) = 0.4\n");
    // The sensitivities rebuild the matrix; nothing is said again.
    nataf.meanSensitivity_u(vector({10.0, 10.0}), 1);
    nataf.set_u(vector({1.0, 0.0}));
    ASSERT_EQ(nataf.transform_u_to_x(), 0);
    // The first message starts at position 0; searching from position 10 skips it and would find a
    // second one.
    EXPECT_EQ(console.text().find("Did not find", 10), std::string::npos);
    // The read-off is repeated here because this same object must be examined: after the
    // sensitivity call it has to work with the original 0.4 again, not with a matrix left from a
    // perturbed mean.
    double z2 =
        phi().getInverseCDFvalue(m.model.getRandomVariable(2)->getCDFvalue(nataf.get_x()(1)));
    EXPECT_NEAR(z2, 0.4, 1e-9);
}

TEST(NatafProbabilityTransformation, ClampedCorrelationIsSingularAndRefused) {
    // Normal with exponential at 0.95: 1.107 * 0.95 > 1 becomes 0.999999999,
    // a correlation matrix too close to singular to factor.
    Model m({normal(10, 2), [](int t) { return new ExponentialRV(t, 1.0, 0.0, 0.0, 0.0); }});
    m.correlate(1, 2, 0.95);
    ConsoleRecorder console;
    NatafProbabilityTransformation nataf(&m.model, 0);
    EXPECT_NE(console.text().find("NatafProbabilityTransformation::NatafProbabilityTransformation()"
                                  " - could not\n compute the Cholesky decomposition"),
              std::string::npos);
    // The origin is a harmless point of the right size, so the refusals below stem from the failed
    // factorisation and not from the input.
    nataf.set_u(vector({0.0, 0.0}));
    // Drops the constructor's messages, leaving those of the transform calls to be searched.
    console.clear();
    EXPECT_EQ(nataf.transform_u_to_x(), -1);
    EXPECT_EQ(nataf.transform_x_to_u(), -1);
    EXPECT_EQ(nataf.transform_u_to_x_andComputeJacobian(), -1);
    EXPECT_NE(console.text().find("could not be set up"), std::string::npos);
    // The sensitivity methods return a vector and no status, so NaN entries are how they signal
    // failure.
    EXPECT_TRUE(std::isnan(nataf.meanSensitivity_u(vector({10.0, 1.0}), 1)(0)));
}

TEST(NatafProbabilityTransformation, IndefiniteUserCorrelationsAreRefused) {
    Model m({normal(1, 1), normal(2, 1), normal(3, 1)});
    m.correlate(1, 2, 0.9);
    m.correlate(1, 3, 0.9);
    // Each coefficient is admissible alone, but together they contradict each other: the
    // determinant is 1 - 2 * 0.729 - 3 * 0.81 = -2.888. Normal pairs keep rho, so this matrix
    // reaches the factorisation unchanged.
    m.correlate(2, 3, -0.9);
    ConsoleRecorder console;
    NatafProbabilityTransformation nataf(&m.model, 0);
    nataf.set_u(vector({0.0, 0.0, 0.0}));
    EXPECT_EQ(nataf.transform_u_to_x(), -1);
    EXPECT_NE(console.text().find("matrix may be close to singular"), std::string::npos);
}

TEST(NatafProbabilityTransformation, VariablesMustBeNumberedOneToN) {
    // The Model helper always numbers without gaps, so the gap at 2 has to be made by hand.
    ReliabilityModel model;
    model.addRandomVariable(new NormalRV(1, 0.0, 1.0));
    model.addRandomVariable(new NormalRV(3, 0.0, 1.0));
    ConsoleRecorder console;
    NatafProbabilityTransformation nataf(&model, 0);
    EXPECT_NE(console.text().find("are not numbered 1 to 2 (number 2 is missing)"),
              std::string::npos);
    nataf.set_x(vector({0.0, 0.0}));
    // The constructor can report a bad model but returns nothing; later transform calls carry the
    // failure as -1.
    EXPECT_EQ(nataf.transform_x_to_u(), -1);
}

TEST(NatafProbabilityTransformation, CoefficientsThatJoinNoPairAreIgnored) {
    Model m({normal(1, 1), normal(2, 1)});
    // One coefficient joins a variable to itself, the other names a variable that does not exist.
    m.correlate(1, 1, 0.5);
    m.correlate(2, 7, 0.5);
    ConsoleRecorder console;
    NatafProbabilityTransformation nataf(&m.model, 0);
    EXPECT_NE(console.text().find("correlation coefficient 1 between 1 and 1"), std::string::npos);
    EXPECT_NE(console.text().find("correlation coefficient 2 between 2 and 7"), std::string::npos);
    // With both coefficients dropped the variables are independent, giving x = 1 + 0.7 = 1.7 and 2
    // - 0.2 = 1.8.
    nataf.set_u(vector({0.7, -0.2}));
    ASSERT_EQ(nataf.transform_u_to_x(), 0);
    EXPECT_NEAR(nataf.get_x()(0), 1.7, 1e-15);
    EXPECT_NEAR(nataf.get_x()(1), 1.8, 1e-15);
}

TEST(NatafProbabilityTransformation, ZeroMeanIsReportedForEachCoefficient) {
    Model m({normal(0, 1), normal(2, 1), normal(3, 1)});
    m.correlate(1, 2, 0.2);
    m.correlate(1, 3, 0.2);
    m.correlate(2, 3, 0.2);
    ConsoleRecorder console;
    NatafProbabilityTransformation nataf(&m.model, 0);
    const std::string warning = "WARNING: The Nataf-transformation is currently implemented \n"
                                " with the assumption of non-zero mean. \n";
    // Variable 1 has mean 0 and takes part in the first two coefficients but not in the third, so
    // the warning appears exactly twice. Comparing the whole text also rules out other messages.
    EXPECT_EQ(console.text(), warning + warning);
}

// Far out in the standard normal space Phi(u) rounds to 0 or 1; every
// distribution must still give a finite x, and an unbounded tail the x whose
// tail probability is Phi(-|u|), so that x maps back to the same u.
TEST(NatafProbabilityTransformation, FarPointsHaveFiniteImagesForEveryType) {
    // The flags say on which sides the distribution has no finite bound. At a bounded end x can
    // round onto the bound itself and the tail probability is lost, so there the test asks for a
    // finite x and no round trip.
    struct Case {
        const char *name;
        Maker make;
        bool lowerUnbounded;
        bool upperUnbounded;
    };
    const std::vector<Case> cases = {
        {"beta", [](int t) { return new BetaRV(t, 0.0, 4.0, 2.0, 3.0); }, false, false},
        {"chi-square", [](int t) { return new ChiSquareRV(t, 4.0, 0.0, 0.0, 0.0); }, false, true},
        {"exponential", [](int t) { return new ExponentialRV(t, 2.0, 0.0, 0.0, 0.0); }, false,
         true},
        {"gamma", [](int t) { return new GammaRV(t, 3.0, 0.5, 0.0, 0.0); }, false, true},
        {"gumbel", [](int t) { return new GumbelRV(t, 0.0, 1.0); }, true, true},
        {"laplace", [](int t) { return new LaplaceRV(t, 1.0, 2.0, 0.0, 0.0); }, true, true},
        {"lognormal", [](int t) { return new LognormalRV(t, 10.0, 3.0); }, false, true},
        {"normal", normal(10.0, 2.0), true, true},
        {"pareto", [](int t) { return new ParetoRV(t, 5.0, 2.0, 0.0, 0.0); }, false, true},
        {"rayleigh", [](int t) { return new RayleighRV(t, 2.0, 0.0, 0.0, 0.0); }, false, true},
        {"shifted exponential",
         [](int t) { return new ShiftedExponentialRV(t, 0.5, 3.0, 0.0, 0.0); }, false, true},
        {"shifted rayleigh", [](int t) { return new ShiftedRayleighRV(t, 2.0, 1.0, 0.0, 0.0); },
         false, true},
        {"type 1 largest", [](int t) { return new Type1LargestValueRV(t, 10.0, 2.0); }, true, true},
        {"type 1 smallest", [](int t) { return new Type1SmallestValueRV(t, 10.0, 1.0); }, true,
         true},
        {"type 2 largest", [](int t) { return new Type2LargestValueRV(t, 10.0, 2.0); }, false,
         true},
        {"type 3 smallest", [](int t) { return new Type3SmallestValueRV(t, 0.0, 10.0, 5.0, 0.0); },
         false, true},
        {"uniform", [](int t) { return new UniformRV(t, 10.0, 1.5); }, false, false},
        {"weibull", [](int t) { return new WeibullRV(t, 10.0, 2.0); }, false, true},
        {"user-defined", unitUniformPoints, false, false},
    };
    for (const Case &c : cases) {
        Model m({c.make});
        RandomVariable *rv = m.model.getRandomVariable(1);
        NatafProbabilityTransformation nataf(&m.model, 0);
        // Beyond 8.5 Phi(u) rounds to exactly 1, so upper points work only if the small tail is
        // carried instead. At 37 the tail is about 6e-300, still a normal double.
        for (double u : {-37.0, -20.0, -8.5, 8.5, 20.0, 37.0}) {
            ConsoleRecorder console;
            nataf.set_u(vector({u}));
            ASSERT_EQ(nataf.transform_u_to_x(), 0) << c.name << " at " << u << console.text();
            double x = nataf.get_x()(0);
            EXPECT_TRUE(std::isfinite(x)) << c.name << " at " << u;
            if (!(u < 0 ? c.lowerUnbounded : c.upperUnbounded))
                continue;
            // Phi(-|u|) from the standard library.
            double tail = 0.5 * std::erfc(std::fabs(u) / std::sqrt(2.0));
            // The upper tail must come from the complementary CDF: 1 - getCDFvalue(x) would be 0
            // for these points. The tolerance scales with the tail, because an absolute one would
            // accept anything near 1e-300.
            double own = u < 0 ? rv->getCDFvalue(x) : rv->getComplementaryCDFvalue(x);
            EXPECT_NEAR(own, tail, 1e-9 * tail) << c.name << " at " << u;
            nataf.set_x(vector({x}));
            ASSERT_EQ(nataf.transform_x_to_u(), 0) << c.name << " at " << u << console.text();
            EXPECT_NEAR(nataf.get_u()(0), u, 1e-9 * std::fabs(u)) << c.name << " at " << u;
        }
    }
    // A closed-form quantile: the Gumbel of mean 0 and deviation 1 at u = 20
    // is u0 - ln(-ln(1 - Phi(-20))) / alpha, alpha = pi / sqrt 6 and u0 =
    // -0.5772156649 sqrt 6 / pi; Phi(-20) = 2.7536241186062e-89.
    Model gumbel({[](int t) { return new GumbelRV(t, 0.0, 1.0); }});
    NatafProbabilityTransformation nataf(&gumbel.model, 0);
    nataf.set_u(vector({20.0}));
    ASSERT_EQ(nataf.transform_u_to_x_andComputeJacobian(), 0);
    const double alpha = pi / std::sqrt(6.0), u0 = -0.5772156649 / alpha;
    // For so small a tail p, -ln(1 - p) equals p to double precision, which reduces the inner
    // logarithm to ln(p), about -203.9. The expected x is about 158.54.
    EXPECT_NEAR(nataf.get_x()(0), u0 - std::log(2.7536241186062e-89) / alpha, 1e-9);
}

TEST(NatafProbabilityTransformation, PointsWithoutAnImageAreRefused) {
    Model m({[](int t) { return new UniformRV(t, 0.0, 1.0, 0.0, 0.0); }});
    NatafProbabilityTransformation nataf(&m.model, 0);
    ConsoleRecorder console;
    // 1.5 lies above the upper bound 1, where the CDF is 1 and Phi^-1 is infinite.
    nataf.set_x(vector({1.5}));
    EXPECT_EQ(nataf.transform_x_to_u(), -1);
    EXPECT_NE(console.text().find("has no finite image in the standard normal space"),
              std::string::npos);
    console.clear();
    // A point of the wrong length is refused before it is mapped, here and in the other direction
    // below.
    nataf.set_x(vector({0.5, 0.5}));
    EXPECT_EQ(nataf.transform_x_to_u(), -1);
    EXPECT_NE(console.text().find("the point has 2 entries for 1 random variables"),
              std::string::npos);
    console.clear();
    nataf.set_u(vector({0.5, 0.5}));
    EXPECT_EQ(nataf.transform_u_to_x(), -1);
    EXPECT_EQ(nataf.transform_u_to_x_andComputeJacobian(), -1);
    EXPECT_NE(console.text().find("transform_u_to_x() - the point has 2 entries"),
              std::string::npos);
}

TEST(NatafProbabilityTransformation, RealizationIsWrittenOnlyForPrintFlagOne) {
    Model m({normal(10, 2)});
    for (int flag : {0, 2}) {
        NatafProbabilityTransformation quiet(&m.model, flag);
        quiet.set_u(vector({1.0}));
        // Created after the transformation, so only output of the transform calls counts.
        ConsoleRecorder console;
        quiet.transform_u_to_x();
        quiet.transform_u_to_x_andComputeJacobian();
        EXPECT_EQ(console.text(), "") << flag;
    }
    NatafProbabilityTransformation loud(&m.model, 1);
    loud.set_u(vector({1.0}));
    ConsoleRecorder console;
    loud.transform_u_to_x();
    // x = 10 + 2 * 1 = 12, and the distance in brackets is (12 - 10) / 2 = 1.00.
    EXPECT_EQ(console.text(), " CURRENT REALIZATION OF RANDOM VARIABLES:\n"
                              " x_1: 1.20e+01 ( 1.00 standard deviations away from the mean)\n");
}

TEST(NatafProbabilityTransformation, SensitivityOfNormalVariables) {
    // Normal with exponential: the factor 1.107 has no delta, so only dz
    // contributes and du/dmu = L^-1 (-1/sigma, 0).
    Model m({normal(10, 2), [](int t) { return new ExponentialRV(t, 1.0, 0.0, 0.0, 0.0); }});
    m.correlate(1, 2, 0.5);
    NatafProbabilityTransformation nataf(&m.model, 0);
    Vector x = vector({13.0, 0.7});
    double rho0 = 1.107 * 0.5;
    // The second row of L^-1 is (-rho0 / root, 1 / root). With rho0 = 0.5535, root is about
    // 0.8328.
    double root = std::sqrt(1 - rho0 * rho0);
    Vector mean = nataf.meanSensitivity_u(x, 1);
    EXPECT_NEAR(mean(0), -0.5, 1e-12);
    // The second row times (-0.5, 0): the minus signs cancel, leaving about 0.3323. Moving the
    // mean of variable 1 thus shifts the second u as well, through the correlation.
    EXPECT_NEAR(mean(1), rho0 / root * 0.5, 1e-9);
    Vector stdv = nataf.stdvSensitivity_u(x, 1);
    // z = (x - mu) / sigma gives dz/dsigma = -(x - mu) / sigma^2 = -3 / 4. The next line carries
    // this 0.75 through L^-1 as before.
    EXPECT_NEAR(stdv(0), -(13.0 - 10.0) / 4.0, 1e-12);
    EXPECT_NEAR(stdv(1), rho0 / root * 0.75, 1e-9);
}

TEST(NatafProbabilityTransformation, SensitivityOfLognormalAndUniformVariables) {
    // Against central differences of z(mu, sigma) worked out here.
    auto lognormalZ = [](double x, double mu, double sigma) {
        // The parameters are worked out again from mu and sigma on every call, because a change of
        // the mean at fixed deviation moves both zeta and lambda.
        double zeta = std::sqrt(std::log(1 + (sigma / mu) * (sigma / mu)));
        double lambda = std::log(mu) - zeta * zeta / 2;
        return (std::log(x) - lambda) / zeta;
    };
    auto uniformZ = [](double x, double mu, double sigma) {
        // A uniform variable reaches sqrt(3) deviations to either side of its mean. For mean 2 and
        // deviation 0.5 that is about 1.134 to 2.866, so x = 2.3 stays inside when the moments are
        // nudged.
        double a = mu - std::sqrt(3.0) * sigma, b = mu + std::sqrt(3.0) * sigma;
        return phi().getInverseCDFvalue((x - a) / (b - a));
    };
    Model m({[](int t) { return new LognormalRV(t, 5.0, 1.5); },
             [](int t) { return new UniformRV(t, 2.0, 0.5); }});
    NatafProbabilityTransformation nataf(&m.model, 0);
    Vector x = vector({6.5, 2.3});
    const double h = 1e-6;
    Vector dMean1 = nataf.meanSensitivity_u(x, 1);
    Vector dStdv1 = nataf.stdvSensitivity_u(x, 1);
    Vector dMean2 = nataf.meanSensitivity_u(x, 2);
    Vector dStdv2 = nataf.stdvSensitivity_u(x, 2);
    // The last argument of the sensitivity call is the variable's number, while the result has one
    // entry per u: variable 1 shows up in entry 0, variable 2 in entry 1.
    EXPECT_NEAR(dMean1(0), (lognormalZ(6.5, 5 + h, 1.5) - lognormalZ(6.5, 5 - h, 1.5)) / (2 * h),
                1e-6);
    EXPECT_NEAR(dStdv1(0), (lognormalZ(6.5, 5, 1.5 + h) - lognormalZ(6.5, 5, 1.5 - h)) / (2 * h),
                1e-6);
    EXPECT_NEAR(dMean2(1), (uniformZ(2.3, 2 + h, 0.5) - uniformZ(2.3, 2 - h, 0.5)) / (2 * h), 1e-6);
    EXPECT_NEAR(dStdv2(1), (uniformZ(2.3, 2, 0.5 + h) - uniformZ(2.3, 2, 0.5 - h)) / (2 * h), 1e-6);
    // Uncorrelated: no cross terms.
    EXPECT_EQ(dMean1(1), 0.0);
    EXPECT_EQ(dStdv2(0), 0.0);
}

TEST(NatafProbabilityTransformation, SensitivityOfOtherTypesIsTheCorrelationPartOnly) {
    auto gamma1 = [](int t) { return new GammaRV(t, 10.0, 2.0); };
    auto gamma2 = [](int t) { return new GammaRV(t, 8.0, 2.0); };
    {
        Model m({gamma1, gamma2});
        NatafProbabilityTransformation nataf(&m.model, 0);
        ConsoleRecorder console;
        Vector s = nataf.meanSensitivity_u(vector({11.0, 7.0}), 1);
        EXPECT_EQ(console.text(), "WARNING: Cannot compute reliability sensitivity results for \n"
                                  " type of random variable number 1\n");
        // For a gamma variable dz is left at zero, and without a coefficient L^-1 does not change
        // either, so nothing remains.
        EXPECT_EQ(s(0), 0.0);
        EXPECT_EQ(s(1), 0.0);
    }
    {
        // A one-parameter distribution: the warning only, no parameter query.
        Model m({[](int t) { return new ExponentialRV(t, 1.0, 0.0, 0.0, 0.0); }});
        NatafProbabilityTransformation nataf(&m.model, 0);
        ConsoleRecorder console;
        nataf.stdvSensitivity_u(vector({0.5}), 1);
        EXPECT_EQ(console.text(), "WARNING: Cannot compute reliability sensitivity results for \n"
                                  " type of random variable number 1\n");
    }
    // Correlated: (dL^-1/dmu1) z with the gamma-gamma factor worked out here.
    Model m({gamma1, gamma2});
    const double r = 0.5;
    m.correlate(1, 2, r);
    NatafProbabilityTransformation nataf(&m.model, 0);
    Vector x = vector({11.0, 7.0});
    nataf.set_x(x);
    // Makes sure the point maps properly before its sensitivities are judged.
    ASSERT_EQ(nataf.transform_x_to_u(), 0);
    ConsoleRecorder console;
    Vector s = nataf.meanSensitivity_u(x, 1);

    // The modified correlation as a function of the two deltas, so that it can be evaluated at the
    // base and at the perturbed mean.
    auto rho0 = [&](double d1, double d2) {
        return r * (1.002 + 0.022 * r - 0.012 * d1 - 0.012 * d2 + 0.001 * r * r - 0.077 * r * d1 +
                    0.125 * d1 * d1 + 0.014 * d1 * d2 - 0.077 * r * d2 + 0.125 * d2 * d2);
    };
    // L^-1 of [[1, c], [c, 1]] is [[1, 0], [-c/sqrt(1-c^2), 1/sqrt(1-c^2)]].
    auto inverseRow2 = [](double c) {
        return std::make_pair(-c / std::sqrt(1 - c * c), 1 / std::sqrt(1 - c * c));
    };
    // A forward step in the mean of 0.5 % of the deviation, here 0.01. It moves the first delta
    // from 2 / 10 = 0.2 to 2 / 10.01, about 0.1998, and leaves the second alone.
    double h = 0.005 * 2.0;
    auto base = inverseRow2(rho0(0.2, 0.25));
    auto perturbed = inverseRow2(rho0(2.0 / (10.0 + h), 0.25));
    double z1 = phi().getInverseCDFvalue(m.model.getRandomVariable(1)->getCDFvalue(11.0));
    double z2 = phi().getInverseCDFvalue(m.model.getRandomVariable(2)->getCDFvalue(7.0));
    // Only L^-1 is differenced; z1 and z2 stay fixed because dz is not available for gamma
    // variables. The first row of L^-1 is (1, 0) whatever the correlation, which is why s(0) must
    // be exactly 0.
    double expected =
        ((perturbed.first - base.first) * z1 + (perturbed.second - base.second) * z2) / h;
    EXPECT_EQ(s(0), 0.0);
    EXPECT_NEAR(s(1), expected, 1e-7);
    // Guards the comparison above, which a zero result would also pass if the expected value were
    // tiny.
    EXPECT_NE(s(1), 0.0);
}

TEST(NatafProbabilityTransformation, UserDefinedPairsSolveTheNatafIntegral) {
    // Two uniform variables: rho = (6/pi) asin(rho0/2), so rho0 = 2 sin(pi rho/6).
    Model m({unitUniformPoints, unitUniformPoints});
    m.correlate(1, 2, 0.5);
    ConsoleRecorder console;
    double rho0 = modifiedCorrelation(m.model);
    // For rho = 0.5 this is 2 sin(pi / 12), about 0.51764. The tolerance is wider than for the
    // formula pairs because the correlation is found numerically.
    EXPECT_NEAR(rho0, 2 * std::sin(pi * 0.5 / 6), 2e-5);
    // The search text stops before the computed number, whose last digits depend on the numerical
    // solution.
    EXPECT_NE(console.text().find(" ... modifying correlation rho(1,2) for user-defined random "
                                  "variable...\n ... computed correlation for Nataf standard "
                                  "normal variates: "),
              std::string::npos);

    // Normal with uniform: rho = rho0 sqrt(3/pi).
    Model mixed({normal(1, 1), unitUniformPoints});
    mixed.correlate(1, 2, -0.6);
    // sqrt(pi / 3) is about 1.0233, so the expected value is about -0.6140; the sign of rho must
    // survive.
    EXPECT_NEAR(modifiedCorrelation(mixed.model), -0.6 * std::sqrt(pi / 3), 2e-5);

    Model none({unitUniformPoints, unitUniformPoints});
    none.correlate(1, 2, 0.0);
    // Exact equality is meant: z2 = 0 corresponds to x2 = 0.5, the middle of [0, 1], and that maps
    // back to 0.
    EXPECT_EQ(modifiedCorrelation(none.model), 0.0);
}
