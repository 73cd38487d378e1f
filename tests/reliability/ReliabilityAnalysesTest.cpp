#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/RecordingStream.h"
#include "core/Vector.h"
#include "reliability/BasicGFunEvaluator.h"
#include "reliability/CurvaturesBySearchAlgorithm.h"
#include "reliability/FORMAnalysis.h"
#include "reliability/FOSMAnalysis.h"
#include "reliability/FiniteDifferenceGradGEvaluator.h"
#include "reliability/FirstPrincipalCurvature.h"
#include "reliability/FixedStepSizeRule.h"
#include "reliability/HLRFSearchDirection.h"
#include "reliability/NatafProbabilityTransformation.h"
#include "reliability/ReliabilityTestSupport.h"
#include "reliability/SORMAnalysis.h"
#include "reliability/SearchWithStepSizeAndStepDirection.h"
#include "reliability/StandardReliabilityConvergenceCheck.h"
#include "reliability/SystemAnalysis.h"

namespace {

const double pi = 3.14159265358979323846;

// Phi(-beta) and phi(beta), from the standard library.
double tail(double beta) {
    return 0.5 * std::erfc(beta / std::sqrt(2.0));
}
double density(double beta) {
    return std::exp(-0.5 * beta * beta) / std::sqrt(2.0 * pi);
}

Vector point(std::initializer_list<double> values) {
    Vector v(static_cast<int>(values.size()));
    int i = 0;
    for (double value : values)
        v(i++) = value;
    return v;
}

const char *const border =
    "#######################################################################";
const char *const blank = "#                                                                     #";

// The FORM results a FORM analysis would store, set by hand.
void storeForm(LimitStateFunction &lsf, double beta, const Vector &alpha) {
    lsf.formReliabilityIndexBeta = beta;
    lsf.formProbabilityOfFailure = tail(beta);
    lsf.alpha = alpha;
}

// FORM results whose last two points lie on a circle of curvature kappa
// through the design point (beta, 0), phi apart as seen from its centre
// (beta + 1/kappa, 0); kappa < 0 bends the surface towards the origin. The
// unit normals there are (1, 0) and (cos phi, -sin phi).
void storeArc(LimitStateFunction &lsf, double beta, double kappa, double phi) {
    storeForm(lsf, beta, point({1.0, 0.0}));
    lsf.designPoint_u = point({beta, 0.0});
    lsf.secondLast_u = point({beta + (1.0 - std::cos(phi)) / kappa, std::sin(phi) / kappa});
    lsf.secondLastAlpha = point({std::cos(phi), -std::sin(phi)});
}

} // namespace

// g1 = 3 - x1 and g2 = 2 - x2 with standard normal variables: with the
// perturbation 1/1024 every number of the search is exact, so the file is
// known to the character. Each box starts in the general notation of a fresh
// file, whatever notation the table before it ended in.
TEST(FORMAnalysis, ResultsFileBoxByBox) {
    ScratchDirectory scratch;
    ReliabilityModel model;
    fillModel(model, {{0.0, 1.0}, {0.0, 1.0}}, {"3.0 - {x_1}", "2.0 - {x_2}"});
    TclInterpreter tcl;
    BasicGFunEvaluator gfun(tcl.interp, &model);
    FiniteDifferenceGradGEvaluator grad(&gfun, &model, tcl.interp, 1024.0, false, false);
    NatafProbabilityTransformation nataf(&model, 0);
    StandardReliabilityConvergenceCheck check(1e-3, 1e-3, 0.0, 0);
    HLRFSearchDirection direction;
    FixedStepSizeRule rule(1.0);
    SearchWithStepSizeAndStepDirection search(100, &gfun, &grad, &rule, &direction, &nataf, nullptr,
                                              &check, 0, nullptr, nullptr);
    FORMAnalysis form(&model, &search, &nataf, "form.txt", 1);
    ConsoleRecorder console;
    ASSERT_EQ(form.analyze(), 0) << console.text();

    // delta = sigma d(beta)/d(mean) = -1 and eta = sigma d(beta)/d(stdv) =
    // -beta for the variable of each function, 0 for the other. Two
    // iterations of one g and two perturbed g each: 6 evaluations.
    const std::string expected =
        std::string() + border + "\n" +
        "#  FORM ANALYSIS RESULTS, LIMIT-STATE FUNCTION NUMBER 1               #\n" + blank + "\n" +
        "#  Limit-state function value at start point: ......... 3             #\n"
        "#  Limit-state function value at end point: ........... 0             #\n"
        "#  Number of steps: ................................... 1             #\n"
        "#  Number of g-function evaluations: .................. 6             #\n"
        "#  Reliability index beta: ............................ 3             #\n"
        "#  FO approx. probability of failure, pf1: ............ 0.0013499     #\n" +
        blank + "\n" +
        "# rv#     x*          u*         alpha    gamma    delta    eta       #\n"
        "#  1    3.000e+00   3.000e+00   1.00000  1.00000 -1.00000 -3.00000    #\n"
        "#  2    0.000e+00   0.000e+00   0.00000  0.00000  0.00000  0.00000    #\n" +
        blank + "\n" + border + "\n\n\n" + border + "\n" +
        "#  FORM ANALYSIS RESULTS, LIMIT-STATE FUNCTION NUMBER 2               #\n" + blank + "\n" +
        "#  Limit-state function value at start point: ......... 2             #\n"
        "#  Limit-state function value at end point: ........... 0             #\n"
        "#  Number of steps: ................................... 1             #\n"
        "#  Number of g-function evaluations: .................. 6             #\n"
        "#  Reliability index beta: ............................ 2             #\n"
        "#  FO approx. probability of failure, pf1: ............ 0.02275       #\n" +
        blank + "\n" +
        "# rv#     x*          u*         alpha    gamma    delta    eta       #\n"
        "#  1    0.000e+00   0.000e+00   0.00000  0.00000  0.00000  0.00000    #\n"
        "#  2    2.000e+00   2.000e+00   1.00000  1.00000 -1.00000 -2.00000    #\n" +
        blank + "\n" + border + "\n\n\n";
    EXPECT_EQ(fileText("form.txt"), expected);
    EXPECT_NE(console.text().find("Done analyzing limit-state function 2, beta=2\n"),
              std::string::npos);
    EXPECT_NE(console.text().find("FORMAnalysis completed.\n"), std::string::npos);
}

TEST(FORMAnalysis, FailedSearchGetsItsBoxAndFailsTheAnalysisAtTheEnd) {
    ScratchDirectory scratch;
    ReliabilityModel model;
    // The first function has no gradient; the second is fine.
    fillModel(model, {{0.0, 1.0}}, {"0.0 * {x_1} + 1.0", "3.0 - {x_1}"});
    TclInterpreter tcl;
    BasicGFunEvaluator gfun(tcl.interp, &model);
    FiniteDifferenceGradGEvaluator grad(&gfun, &model, tcl.interp, 1024.0, false, false);
    NatafProbabilityTransformation nataf(&model, 0);
    StandardReliabilityConvergenceCheck check(1e-3, 1e-3, 0.0, 0);
    HLRFSearchDirection direction;
    FixedStepSizeRule rule(1.0);
    SearchWithStepSizeAndStepDirection search(100, &gfun, &grad, &rule, &direction, &nataf, nullptr,
                                              &check, 0, nullptr, nullptr);
    FORMAnalysis form(&model, &search, &nataf, "form.txt", 0);
    ConsoleRecorder console;
    EXPECT_EQ(form.analyze(), -1);
    EXPECT_NE(console.text().find(" design point for limit-state function number 1."),
              std::string::npos);
    std::vector<std::string> lines = fileLines("form.txt");
    ASSERT_GE(lines.size(), 10u);
    EXPECT_EQ(lines[1], "#  FORM ANALYSIS RESULTS, LIMIT-STATE FUNCTION NUMBER 1               #");
    EXPECT_EQ(lines[3], "#  No convergence!                                                    #");
    EXPECT_EQ(lines[9], "#  FORM ANALYSIS RESULTS, LIMIT-STATE FUNCTION NUMBER 2               #");
    EXPECT_EQ(lines[15], "#  Reliability index beta: ............................ 3             #");
    EXPECT_NEAR(model.getLimitStateFunction(2)->formReliabilityIndexBeta, 3.0, 1e-12);

    // No limit-state functions: an empty file and success.
    ReliabilityModel empty;
    FORMAnalysis none(&empty, &search, &nataf, "none.txt", 0);
    EXPECT_EQ(none.analyze(), 0);
    EXPECT_EQ(fileText("none.txt"), "");
}

// The improved Breitung formula: pf2 = Phi(-beta) / sqrt(1 + psi kappa)
// with psi = phi(beta) / Phi(-beta). Stored FORM results with beta 2 whose
// last two points lie on a circle of radius 10: kappa = 0.1.
TEST(SORMAnalysis, ImprovedBreitungFormulaFromTheFirstPrincipalCurvature) {
    ScratchDirectory scratch;
    ReliabilityModel model;
    fillModel(model, {{0.0, 1.0}, {0.0, 1.0}}, {"{x_1}"});
    LimitStateFunction *lsf = model.getLimitStateFunction(1);
    storeArc(*lsf, 2.0, 0.1, 0.3);

    FirstPrincipalCurvature curvatures;
    SORMAnalysis sorm(&model, &curvatures, "sorm.txt");
    ConsoleRecorder console;
    ASSERT_EQ(sorm.analyze(), 0) << console.text();
    double psi = density(2.0) / tail(2.0);
    double pf2 = tail(2.0) / std::sqrt(1.0 + psi * 0.1);
    EXPECT_NEAR(lsf->sormProbabilityOfFailure, 0.0204523, 5e-8);
    EXPECT_NEAR(lsf->sormProbabilityOfFailure, pf2, 1e-12);
    EXPECT_NEAR(tail(lsf->sormReliabilityIndexBeta), pf2, 1e-12);
    EXPECT_EQ(lsf->numberOfCurvaturesUsed, 1);

    const std::string expected =
        std::string() + border + "\n" +
        "#  SORM ANALYSIS RESULTS, LIMIT-STATE FUNCTION NUMBER 1               #\n"
        "#  (Curvatures found from search algorithm.)                          #\n" +
        blank + "\n" +
        "#  Number of principal curvatures used: ............... 1             #\n"
        "#  Reliability index beta (impr. Breitung's formula):.. 2.0445        #\n"
        "#  Corresponding estimated probability of failure pf2:..0.020452      #\n" +
        blank + "\n" + border + "\n\n\n";
    EXPECT_EQ(fileText("sorm.txt"), expected);

    // Three curvatures, each the first principal one.
    CurvaturesBySearchAlgorithm three(3, nullptr);
    SORMAnalysis sorm3(&model, &three, "sorm3.txt");
    ASSERT_EQ(sorm3.analyze(), 0);
    EXPECT_NEAR(lsf->sormProbabilityOfFailure, tail(2.0) / std::pow(1.0 + psi * 0.1, 1.5), 1e-12);
    // None: the first-order result.
    CurvaturesBySearchAlgorithm none(0, nullptr);
    SORMAnalysis sorm0(&model, &none, "sorm0.txt");
    ASSERT_EQ(sorm0.analyze(), 0);
    EXPECT_NEAR(lsf->sormProbabilityOfFailure, tail(2.0), 1e-15);
    EXPECT_NEAR(lsf->sormReliabilityIndexBeta, 2.0, 1e-9);
}

TEST(SORMAnalysis, RefusesWhatTheFormulaCannotTake) {
    ScratchDirectory scratch;
    struct Case {
        double beta;
        double kappa; // negative: the surface bends towards the origin
        const char *message;
    };
    // psi = phi(2) / Phi(-2) = 2.37, so kappa = -2 gives 1 + psi kappa < 0.
    const Case cases[] = {
        {40.0, 0.2, "denominator zero"},
        {2.0, -2.0, "is beyond the range of the improved Breitung formula"},
    };
    for (const Case &c : cases) {
        ReliabilityModel model;
        fillModel(model, {{0.0, 1.0}, {0.0, 1.0}}, {"{x_1}"});
        LimitStateFunction *lsf = model.getLimitStateFunction(1);
        storeArc(*lsf, c.beta, c.kappa, 0.5);
        FirstPrincipalCurvature curvatures;
        SORMAnalysis sorm(&model, &curvatures, "sorm.txt");
        ConsoleRecorder console;
        EXPECT_EQ(sorm.analyze(), -1) << c.message;
        EXPECT_NE(console.text().find(c.message), std::string::npos) << console.text();
    }
    // A function without a FORM search behind it has no curvature.
    ReliabilityModel model;
    fillModel(model, {{0.0, 1.0}}, {"{x_1}"});
    FirstPrincipalCurvature curvatures;
    SORMAnalysis sorm(&model, &curvatures, "sorm.txt");
    ConsoleRecorder console;
    EXPECT_EQ(sorm.analyze(), -1);
    EXPECT_NE(console.text().find("failed while finding "), std::string::npos);
}

namespace {

// The exact failure probability of g = beta - u2 + (kappa/2) u1^2 with
// standard normal u1, u2, whose surface has curvature kappa at its design
// point (0, beta): P(u2 > beta + kappa u1^2 / 2) = integral of
// phi(t) Phi(-beta - kappa t^2 / 2) dt (Simpson, fine steps).
double parabolaTail(double beta, double kappa) {
    const int n = 20000;
    const double lower = -12.0, h = 24.0 / n;
    auto f = [&](double t) { return density(t) * tail(beta + 0.5 * kappa * t * t); };
    double sum = f(lower) + f(-lower);
    for (int i = 1; i < n; i++)
        sum += (i % 2 ? 4.0 : 2.0) * f(lower + i * h);
    return sum * h / 3.0;
}

} // namespace

// FORM then SORM on two parabolas curved opposite ways, each searched from
// start points on both sides of the design point: the curvature, and so
// pf2, must not depend on the side the search came from. With beta 3 the
// exact pf is 0.0010436 for kappa 0.2 and 0.0021257 for kappa -0.2; the
// improved Breitung formula is within 9% of them, the mirrored curvature
// would be off by +121% and -51%.
TEST(SORMAnalysis, CurvatureSignDoesNotDependOnTheStartPoint) {
    ScratchDirectory scratch;
    const double beta = 3.0;
    const double kappas[] = {0.2, -0.2};
    const double starts[][2] = {{0.5, 0.0}, {-0.5, 0.0}, {1.0, 1.0}, {-2.0, 1.0}, {0.1, 0.2}};
    for (double kappa : kappas) {
        const double exact = parabolaTail(beta, kappa);
        for (const auto &start : starts) {
            ReliabilityModel model;
            std::string g = "3.0 - {x_2} + " + std::to_string(kappa / 2) + " * {x_1} * {x_1}";
            fillModel(model, {{0.0, 1.0}, {0.0, 1.0}}, {g});
            TclInterpreter tcl;
            BasicGFunEvaluator gfun(tcl.interp, &model);
            FiniteDifferenceGradGEvaluator grad(&gfun, &model, tcl.interp, 1000.0, false, false);
            NatafProbabilityTransformation nataf(&model, 0);
            StandardReliabilityConvergenceCheck check(1e-6, 1e-6, 0.0, 0);
            HLRFSearchDirection direction;
            FixedStepSizeRule rule(1.0);
            Vector startPoint = point({start[0], start[1]});
            SearchWithStepSizeAndStepDirection search(100, &gfun, &grad, &rule, &direction, &nataf,
                                                      nullptr, &check, 0, nullptr, &startPoint);
            FORMAnalysis form(&model, &search, &nataf, "form.txt", 0);
            FirstPrincipalCurvature curvatures;
            SORMAnalysis sorm(&model, &curvatures, "sorm.txt");
            ConsoleRecorder console;
            ASSERT_EQ(form.analyze(), 0) << console.text();
            ASSERT_EQ(sorm.analyze(), 0) << console.text();
            LimitStateFunction *lsf = model.getLimitStateFunction(1);
            EXPECT_NEAR(lsf->sormProbabilityOfFailure / exact, 1.0, 0.09)
                << "kappa " << kappa << " from (" << start[0] << ", " << start[1] << ")";
            ASSERT_EQ(curvatures.getCurvatures().Size(), 1);
            EXPECT_NEAR(curvatures.getCurvatures()(0), kappa, 0.02);
        }
    }
}

namespace {

// P(X1 < -b1, X2 < -b2) of standard normals with correlation rho, by
// integrating phi(x) Phi((-b2 - rho x) / sqrt(1 - rho^2)) over x < -b1
// (Simpson, fine steps): independent of the system analysis's integral over
// the correlation.
double jointTail(double b1, double b2, double rho) {
    const int n = 20000;
    const double lower = -b1 - 12.0, upper = -b1, h = (upper - lower) / n;
    auto f = [&](double x) {
        return density(x) * 0.5 * std::erfc((b2 + rho * x) / std::sqrt(2.0 * (1 - rho * rho)));
    };
    double sum = f(lower) + f(upper);
    for (int i = 1; i < n; i++)
        sum += (i % 2 ? 4.0 : 2.0) * f(lower + i * h);
    return sum * h / 3.0;
}

double runSystem(ReliabilityModel &model, double &lower, double &upper) {
    SystemAnalysis system(&model, "system.txt");
    int result = system.analyze();
    lower = system.getLowerBound();
    upper = system.getUpperBound();
    return result;
}

} // namespace

TEST(SystemAnalysis, BimodalBoundsOfSeriesSystems) {
    ScratchDirectory scratch;
    ConsoleRecorder console;
    const double p3 = tail(3.0);
    double lower = 0, upper = 0;

    // Two independent g = 3 - xi: both bounds are P1 + P2 - P1 P2.
    ReliabilityModel two;
    fillModel(two, {{0.0, 1.0}, {0.0, 1.0}}, {"3 - {x_1}", "3 - {x_2}"});
    storeForm(*two.getLimitStateFunction(1), 3.0, point({1.0, 0.0}));
    storeForm(*two.getLimitStateFunction(2), 3.0, point({0.0, 1.0}));
    ASSERT_EQ(runSystem(two, lower, upper), 0);
    EXPECT_NEAR(lower, 0.00269797, 5e-9);
    EXPECT_NEAR(lower, 2 * p3 - p3 * p3, 1e-15);
    EXPECT_NEAR(upper, lower, 1e-15);

    std::vector<std::string> lines = fileLines("system.txt");
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines[2], "#  SYSTEM ANALYSIS RESULTS                                            #");
    EXPECT_EQ(lines[4], "#  Lower probability bound: ........................... 2.69797e-03   #");
    EXPECT_EQ(lines[5], "#  Upper probability bound: ........................... 2.69797e-03   #");
    EXPECT_EQ(lines[7], "#  Warning: All permutations of the limit-state functions should      #");

    // Correlation 0.5: the joint failure probability exceeds the product.
    storeForm(*two.getLimitStateFunction(2), 3.0, point({0.5, std::sqrt(0.75)}));
    ASSERT_EQ(runSystem(two, lower, upper), 0);
    double p12 = jointTail(3.0, 3.0, 0.5);
    EXPECT_GT(p12, p3 * p3);
    EXPECT_NEAR(lower, 2 * p3 - p12, 1e-10);
    EXPECT_NEAR(upper, 2 * p3 - p12, 1e-10);

    // The same function twice fails together: the bounds are its pf.
    storeForm(*two.getLimitStateFunction(2), 3.0, point({1.0, 0.0}));
    ASSERT_EQ(runSystem(two, lower, upper), 0);
    EXPECT_NEAR(lower, p3, 1e-15);
    EXPECT_NEAR(upper, p3, 1e-15);

    // Three functions bound the probability from both sides.
    ReliabilityModel three;
    fillModel(three, {{0.0, 1.0}, {0.0, 1.0}}, {"a", "b", "c"});
    storeForm(*three.getLimitStateFunction(1), 2.5, point({1.0, 0.0}));
    storeForm(*three.getLimitStateFunction(2), 2.8, point({0.6, 0.8}));
    storeForm(*three.getLimitStateFunction(3), 3.0, point({0.0, 1.0}));
    ASSERT_EQ(runSystem(three, lower, upper), 0);
    EXPECT_LT(lower, upper);
    EXPECT_GT(lower, tail(2.5));
    EXPECT_LT(upper, tail(2.5) + tail(2.8) + tail(3.0));

    // One function: its own probability.
    ReliabilityModel one;
    fillModel(one, {{0.0, 1.0}}, {"3 - {x_1}"});
    storeForm(*one.getLimitStateFunction(1), 3.0, point({1.0}));
    ASSERT_EQ(runSystem(one, lower, upper), 0);
    EXPECT_NEAR(lower, p3, 1e-15);
    EXPECT_NEAR(upper, p3, 1e-15);
}

TEST(SystemAnalysis, RefusesFunctionsWithoutFormResults) {
    ScratchDirectory scratch;
    ReliabilityModel model;
    fillModel(model, {{0.0, 1.0}}, {"3 - {x_1}"});
    ConsoleRecorder console;
    double lower = 0, upper = 0;
    EXPECT_EQ(runSystem(model, lower, upper), -1);
    EXPECT_NE(console.text().find("holds no FORM results"), std::string::npos);
}

// Mean-value FOSM of g1 = x1 - x2 and g2 = x1 with independent unit
// variables: mean 5 and deviation sqrt 2 for g1, correlation
// cov(g1, g2) / (s1 s2) = 1 / sqrt 2.
TEST(FOSMAnalysis, MeansDeviationsImportanceAndCorrelation) {
    ScratchDirectory scratch;
    ReliabilityModel model;
    fillModel(model, {{10.0, 1.0}, {5.0, 1.0}}, {"{x_1} - {x_2}", "{x_1}"});
    TclInterpreter tcl;
    BasicGFunEvaluator gfun(tcl.interp, &model);
    FiniteDifferenceGradGEvaluator grad(&gfun, &model, tcl.interp, 1000.0, false, false);
    FOSMAnalysis fosm(&model, &gfun, &grad, tcl.interp, "fosm.txt");
    ConsoleRecorder console;
    ASSERT_EQ(fosm.analyze(), 0) << console.text();
    std::vector<std::string> lines = fileLines("fosm.txt");
    ASSERT_EQ(lines.size(), 35u);
    EXPECT_EQ(lines[1], "#  FOSM ANALYSIS RESULTS, LIMIT-STATE FUNCTION NUMBER   1             #");
    EXPECT_EQ(lines[3], "#  Estimated mean: .................................... 5             #");
    EXPECT_EQ(lines[4], "#  Estimated standard deviation: ...................... 1.4142        #");
    EXPECT_EQ(lines[6], "#      R.v.         Importance measure (dgdx*stdv)                    #");
    EXPECT_EQ(lines[7], "#       1                 7.071e-01                                   #");
    EXPECT_EQ(lines[8], "#       2                -7.071e-01                                   #");
    // The second box is written as the first, not in the scientific notation
    // the first box's table switched to.
    EXPECT_EQ(lines[16], "#  Estimated mean: .................................... 10            #");
    EXPECT_EQ(lines[17], "#  Estimated standard deviation: ...................... 1             #");
    EXPECT_EQ(lines[27], "#  RESPONSE CORRELATION COEFFICIENTS                                  #");
    EXPECT_EQ(lines[29], "#   gFun   gFun     Correlation                                       #");
    EXPECT_EQ(lines[30], "#    1      2        0.7071068                                        #");
}
