/*
 * Runs design-point searches and compares them with closed-form answers. Search builds a model of
 * normal variables and wires evaluators, transformation, convergence check, step-size rule and
 * search direction into one algorithm. FORMAnalysis drives that algorithm and leaves its results
 * on the limit-state function, while other tests call findDesignPoint directly, which returns 1 on
 * convergence and -1 on failure. A ConsoleRecorder collects the messages printed on the way. The
 * last tests give single step-size rules and directions fixed vectors whose results can be worked
 * out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/RecordingStream.h"
#include "core/Vector.h"
#include "reliability/AdkZhangMeritFunctionCheck.h"
#include "reliability/ArmijoStepSizeRule.h"
#include "reliability/BasicGFunEvaluator.h"
#include "reliability/CorrelationCoefficient.h"
#include "reliability/FORMAnalysis.h"
#include "reliability/FiniteDifferenceGradGEvaluator.h"
#include "reliability/FixedStepSizeRule.h"
#include "reliability/GradientProjectionSearchDirection.h"
#include "reliability/HLRFSearchDirection.h"
#include "reliability/LognormalRV.h"
#include "reliability/NatafProbabilityTransformation.h"
#include "reliability/OptimalityConditionReliabilityConvergenceCheck.h"
#include "reliability/PolakHeSearchDirectionAndMeritFunction.h"
#include "reliability/ReliabilityTestSupport.h"
#include "reliability/SQPsearchDirectionMeritFunctionAndHessian.h"
#include "reliability/SearchWithStepSizeAndStepDirection.h"
#include "reliability/SecantRootFinding.h"
#include "reliability/StandardReliabilityConvergenceCheck.h"

namespace {

// Phi(-beta), from the standard library rather than the system's own.
double tail(double beta) {
    // For beta = 5 / sqrt(2) the argument of erfc is 2.5 and the result 2.03476e-4. Using erfc
    // avoids the digits that 1 - Phi(beta) would lose for large beta.
    return 0.5 * std::erfc(beta / std::sqrt(2.0));
}

enum class Direction { HLRF, PolakHe, SQP, GradientProjection };
enum class Rule { Fixed, Armijo };

// Every piece of a design-point search over a model of normal variables,
// put together the way the commands put them together.
struct Search {
    // The pieces take raw pointers to one another, so the body builds them in order of dependence:
    // the model is filled first, the evaluators and the transformation follow, and the search
    // comes last because it needs nearly all of them.
    Search(const std::vector<NormalVariable> &variables, const std::vector<std::string> &functions,
           Direction direction, Rule rule, double rho = 0.0, int maxNumIter = 100,
           bool optimality = false) {
        fillModel(model, variables, functions);
        // With rho = 0 the model gets no coefficient and the variables stay independent.
        if (rho != 0.0)
            model.addCorrelationCoefficient(new CorrelationCoefficient(1, 1, 2, rho));
        gfun.reset(new BasicGFunEvaluator(tcl.interp, &model));
        grad.reset(new FiniteDifferenceGradGEvaluator(gfun.get(), &model, tcl.interp, 1000.0, false,
                                                      false));
        nataf.reset(new NatafProbabilityTransformation(&model, 0));
        if (optimality)
            check.reset(new OptimalityConditionReliabilityConvergenceCheck(1e-8, 1e-8, 0.0, 0));
        else
            check.reset(new StandardReliabilityConvergenceCheck(1e-8, 1e-8, 0.0, 0));
        rootFinding.reset(new SecantRootFinding(&model, nataf.get(), gfun.get(), 50, 1e-8, 1.0));

        // Both pointers only borrow. In the Polak-He and SQP cases the search direction is also
        // the merit function, and for SQP the Hessian approximation too, so one object owned by
        // searchDirection serves in several roles. Deleting through these pointers would free it
        // twice.
        MeritFunctionCheck *merit = nullptr;
        HessianApproximation *hessian = nullptr;
        switch (direction) {
        case Direction::HLRF:
            searchDirection.reset(new HLRFSearchDirection());
            break;
        case Direction::PolakHe: {
            // The concrete pointer is kept because setAlpha and the merit-function interface are
            // out of reach once the object is held as a SearchDirection.
            auto *polakHe = new PolakHeSearchDirectionAndMeritFunction(1.0, 1.0);
            polakHe->setAlpha(0.5);
            searchDirection.reset(polakHe);
            merit = polakHe;
            break;
        }
        case Direction::SQP: {
            auto *sqp = new SQPsearchDirectionMeritFunctionAndHessian(200.0, 0.5);
            // The object is handed to itself as its Hessian approximation; this link has to be set
            // before a direction is computed.
            sqp->setHessianApproximation(sqp);
            sqp->setAlpha(0.5);
            searchDirection.reset(sqp);
            merit = sqp;
            hessian = sqp;
            break;
        }
        // Left for later: this direction takes the step-size rule in its constructor, and the rule
        // in turn needs the merit function chosen below.
        case Direction::GradientProjection:
            break;
        }
        // HLRF and gradient projection bring no merit function of their own, so they get a
        // separate one. It is built for the fixed rule as well, which does not take it.
        if (merit == nullptr) {
            adkZhang.reset(new AdkZhangMeritFunctionCheck(2.0, 10.0, 0.0));
            merit = adkZhang.get();
        }
        if (rule == Rule::Fixed)
            stepSizeRule.reset(new FixedStepSizeRule(1.0));
        else
            stepSizeRule.reset(new ArmijoStepSizeRule(gfun.get(), nataf.get(), merit, nullptr, 0.5,
                                                      10, 1.0, 2, 50.0, 0.1, 0.5, 0));
        // By now the step-size rule exists, so the direction that depends on it can be built. It
        // also takes the root finder, which the other directions do without.
        if (direction == Direction::GradientProjection)
            searchDirection.reset(new GradientProjectionSearchDirection(
                stepSizeRule.get(), nataf.get(), gfun.get(), rootFinding.get()));
        // The Hessian pointer is null except for SQP. The two trailing nulls stand for no output
        // file name and no start point, so the search begins at the means.
        search.reset(new SearchWithStepSizeAndStepDirection(
            maxNumIter, gfun.get(), grad.get(), stepSizeRule.get(), searchDirection.get(),
            nataf.get(), hessian, check.get(), 0, nullptr, nullptr));
    }

    // Destruction runs against the order of declaration: the search goes first, while the pieces
    // it points to still exist, and the scratch directory goes last. Keep search at the end when
    // adding members.
    ScratchDirectory scratch;
    ReliabilityModel model;
    TclInterpreter tcl;
    std::unique_ptr<GFunEvaluator> gfun;
    std::unique_ptr<GradGEvaluator> grad;
    std::unique_ptr<ProbabilityTransformation> nataf;
    std::unique_ptr<ReliabilityConvergenceCheck> check;
    std::unique_ptr<RootFinding> rootFinding;
    // Stays null for Polak-He and SQP, whose merit function lives in searchDirection.
    std::unique_ptr<MeritFunctionCheck> adkZhang;
    std::unique_ptr<StepSizeRule> stepSizeRule;
    std::unique_ptr<SearchDirection> searchDirection;
    std::unique_ptr<FindDesignPointAlgorithm> search;
};

// Mean and standard deviation of x_1, the resistance, and of x_2, the load.
const std::vector<NormalVariable> resistanceAndLoad = {{10.0, 1.0}, {5.0, 1.0}};

} // namespace

// R ~ N(10, 1), S ~ N(5, 1), g = R - S: beta = 5 / sqrt(2), the design
// point halfway at (7.5, 7.5), alpha = (-1, 1) / sqrt(2), with every search
// direction and step-size rule.
TEST(DesignPointSearch, ResistanceMinusLoadWithEveryDirectionAndRule) {
    struct Case {
        Direction direction;
        Rule rule;
        const char *name;
    };
    const Case cases[] = {
        {Direction::HLRF, Rule::Fixed, "iHLRF, fixed"},
        {Direction::HLRF, Rule::Armijo, "iHLRF, Armijo"},
        {Direction::PolakHe, Rule::Fixed, "Polak-He, fixed"},
        {Direction::PolakHe, Rule::Armijo, "Polak-He, Armijo"},
        {Direction::SQP, Rule::Fixed, "SQP, fixed"},
        {Direction::SQP, Rule::Armijo, "SQP, Armijo"},
        {Direction::GradientProjection, Rule::Fixed, "gradient projection, fixed"},
        {Direction::GradientProjection, Rule::Armijo, "gradient projection, Armijo"},
    };
    const double beta = 5.0 / std::sqrt(2.0);
    for (const Case &c : cases) {
        // Created before the search, so messages printed while the pieces are built are caught
        // too, and anew in each round, so a failure shows the text of its own case.
        ConsoleRecorder console;
        Search s(resistanceAndLoad, {"{x_1} - {x_2}"}, c.direction, c.rule);
        FORMAnalysis form(&s.model, s.search.get(), s.nataf.get(), "form.txt", 0);
        // analyze runs the search and stores its results on the limit-state function. ASSERT
        // leaves the test on a failure, since the fields read below would then hold no result.
        ASSERT_EQ(form.analyze(), 0) << c.name << console.text();
        LimitStateFunction *lsf = s.model.getLimitStateFunction(1);
        EXPECT_NEAR(lsf->formReliabilityIndexBeta, 3.5355339, 1e-6) << c.name;
        EXPECT_NEAR(lsf->formReliabilityIndexBeta, beta, 1e-6 * beta) << c.name;
        EXPECT_NEAR(lsf->formProbabilityOfFailure, 2.03476e-4, 1e-9) << c.name;
        // This relative bound is the tighter one: 1e-6 * 2.03476e-4 is about 2e-10. The literal
        // above has six digits and may itself be off by 5e-10, so it gets 1e-9.
        EXPECT_NEAR(lsf->formProbabilityOfFailure, tail(beta), 1e-6 * tail(beta)) << c.name;
        EXPECT_NEAR(lsf->designPoint_x(0), 7.5, 1e-5) << c.name;
        EXPECT_NEAR(lsf->designPoint_x(1), 7.5, 1e-5) << c.name;
        EXPECT_NEAR(lsf->alpha(0), -0.707107, 1e-6) << c.name;
        EXPECT_NEAR(lsf->alpha(1), 0.707107, 1e-6) << c.name;
        // With independent normals u = (x - mean) / stdv: (7.5 - 10) / 1 = -2.5 and (7.5 - 5) / 1
        // = 2.5, a vector of length 3.5355.
        EXPECT_NEAR(lsf->designPoint_u(0), -2.5, 1e-5) << c.name;
        EXPECT_NEAR(lsf->designPoint_u(1), 2.5, 1e-5) << c.name;
        // Independent normals: the importance vector is alpha.
        EXPECT_NEAR(lsf->gamma(0), -0.707107, 1e-6) << c.name;
        // The start is the mean point, where g = 10 - 5 = 5.
        EXPECT_NEAR(lsf->gFunValueAtStartPoint, 5.0, 1e-12) << c.name;
        EXPECT_NEAR(lsf->gFunValueAtEndPoint, 0.0, 1e-6) << c.name;
    }
}

TEST(DesignPointSearch, CorrelatedResistanceAndLoad) {
    // beta = (10 - 5) / sqrt(1 + 1 - 2 * 0.5) = 5.
    for (Direction direction : {Direction::HLRF, Direction::SQP}) {
        ConsoleRecorder console;
        // Between two normal variables the Nataf transformation keeps the given correlation, so
        // the limit state stays linear in u and the formula above is exact.
        Search s(resistanceAndLoad, {"{x_1} - {x_2}"}, direction, Rule::Armijo, 0.5);
        FORMAnalysis form(&s.model, s.search.get(), s.nataf.get(), "form.txt", 0);
        ASSERT_EQ(form.analyze(), 0) << console.text();
        EXPECT_NEAR(s.model.getLimitStateFunction(1)->formReliabilityIndexBeta, 5.0, 1e-6);
    }
}

TEST(DesignPointSearch, OptimalityCriterionReachesZeroAtTheDesignPoint) {
    // The design point lies beyond the surface from the origin, where u
    // points against the gradient: the criterion is 1 - |cos|.
    ConsoleRecorder console;
    // The 0.0 and 100 repeat the defaults in order to reach the last argument, which picks the
    // optimality-condition check.
    Search s(resistanceAndLoad, {"{x_1} - {x_2}"}, Direction::HLRF, Rule::Fixed, 0.0, 100, true);
    ASSERT_EQ(s.search->findDesignPoint(&s.model), 1) << console.text();
    // Here u = (-2.5, 2.5) and the gradient direction is (1, -1), so cos = -1 and the criterion is
    // 0. Without the absolute value it would be 2.
    EXPECT_LT(s.check->getCriteriaValue(2), 1e-8);
    Vector u = s.search->getDesignPoint_u();
    EXPECT_NEAR(u.Norm(), 3.5355339, 1e-6);
}

TEST(DesignPointSearch, NonlinearLimitStateOfLognormalVariables) {
    // g = x1 - x2 with two lognormal variables, curved in u: failure is
    // ln x1 - ln x2 < 0, a normal variable, so beta = (lambda1 - lambda2) /
    // sqrt(zeta1^2 + zeta2^2).
    ReliabilityModel model;
    TclInterpreter tcl;
    ScratchDirectory scratch;
    model.addRandomVariable(new LognormalRV(1, 10.0, 1.0));
    model.addRandomVariable(new LognormalRV(2, 5.0, 1.5));
    model.addLimitStateFunction(new LimitStateFunction(1, "{x_1} - {x_2}"));
    BasicGFunEvaluator gfun(tcl.interp, &model);
    // The perturbations are stdv / 100000, that is 1e-5 and 1.5e-5. Since g is linear in x, the
    // curvature in u comes from the transformation and not from these differences.
    FiniteDifferenceGradGEvaluator grad(&gfun, &model, tcl.interp, 100000.0, false, false);
    NatafProbabilityTransformation nataf(&model, 0);
    StandardReliabilityConvergenceCheck check(1e-9, 1e-9, 0.0, 0);
    HLRFSearchDirection direction;
    AdkZhangMeritFunctionCheck merit(2.0, 10.0, 0.0);
    ArmijoStepSizeRule rule(&gfun, &nataf, &merit, nullptr, 0.5, 10, 1.0, 2, 50.0, 0.1, 0.5, 0);
    SearchWithStepSizeAndStepDirection search(100, &gfun, &grad, &rule, &direction, &nataf, nullptr,
                                              &check, 0, nullptr, nullptr);
    ConsoleRecorder console;
    ASSERT_EQ(search.findDesignPoint(&model), 1) << console.text();
    // Parameters of the normal variable ln x, from the mean and standard deviation of x. For (10,
    // 1) zeta is 0.09975 and lambda 2.29761; for (5, 1.5) they are 0.29356 and 1.56635. This gives
    // beta = 0.73126 / 0.31005, about 2.3586.
    auto zeta = [](double mean, double stdv) {
        return std::sqrt(std::log(1 + stdv * stdv / (mean * mean)));
    };
    auto lambda = [&](double mean, double stdv) {
        return std::log(mean) - 0.5 * std::pow(zeta(mean, stdv), 2);
    };
    double beta = (lambda(10, 1) - lambda(5, 1.5)) / std::hypot(zeta(10, 1), zeta(5, 1.5));
    Vector alpha = search.getAlpha();
    // The operator ^ is the dot product. Taken along alpha it gives the signed distance, which the
    // bare norm of u would not.
    EXPECT_NEAR(alpha ^ search.getDesignPoint_u(), beta, 1e-5);
}

TEST(DesignPointSearch, FailuresEndTheSearchWithTheirMessage) {
    struct Case {
        const char *expression;
        int maxNumIter;
        const char *message;
    };
    // One full step from the means already lands on the design point, u = -5 * (1, -1) / 2 =
    // (-2.5, 2.5), yet with a limit of 1 no iteration is left to confirm it, so that case fails
    // like the limit of 0. In the third case the constant g makes both forward differences exactly
    // 0, which leaves no direction to go.
    const Case cases[] = {
        {"{x_1} - {x_2}", 0, "Maximum number of iterations was reached before convergence."},
        {"{x_1} - {x_2}", 1, "Maximum number of iterations was reached before convergence."},
        {"0.0 * {x_1} + 1.0", 100, " all components of the gradient vector is zero. "},
        {"{x_1} - {nothing}", 100, " could not tokenize limit-state function. "},
    };
    for (const Case &c : cases) {
        ConsoleRecorder console;
        Search s(resistanceAndLoad, {c.expression}, Direction::HLRF, Rule::Fixed, 0.0,
                 c.maxNumIter);
        EXPECT_EQ(s.search->findDesignPoint(&s.model), -1) << c.expression;
        EXPECT_NE(console.text().find(c.message), std::string::npos)
            << c.expression << ": " << console.text();
    }
}

TEST(DesignPointSearch, StartPointAtTheDesignPointConvergesAtOnce) {
    ConsoleRecorder console;
    // Used for its pieces only; its own search has no start point and is not run.
    Search s(resistanceAndLoad, {"{x_1} - {x_2}"}, Direction::HLRF, Rule::Fixed);
    Vector start(2);
    start(0) = 7.5;
    start(1) = 7.5;
    // Borrows the pieces of s, which must therefore outlive it. The Hessian is null because HLRF
    // uses none, and start is passed by address, so it has to stay in scope as well.
    SearchWithStepSizeAndStepDirection search(100, s.gfun.get(), s.grad.get(), s.stepSizeRule.get(),
                                              s.searchDirection.get(), s.nataf.get(), nullptr,
                                              s.check.get(), 3, "design.out", &start);
    ASSERT_EQ(search.findDesignPoint(&s.model), 1) << console.text();
    // Convergence is tested at the start point before a step is taken. No step means that no
    // earlier point exists, and the second-last u comes back empty.
    EXPECT_EQ(search.getNumberOfSteps(), 0);
    EXPECT_EQ(search.getSecondLast_u().Size(), 0);
    // printFlag 3: x of the design point, one value a line.
    std::vector<std::string> lines = fileLines("design.out");
    // One line for each of the two variables; the size is asserted because lines[0] would be out
    // of range in an empty file.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "    7.50000e+00");
}

TEST(ArmijoStepSizeRule, ReductionsThatRunOutAreAFailure) {
    // A merit check that rejects every step.
    struct Never : MeritFunctionCheck {
        int check(const Vector &, double, const Vector &, double, const Vector &, double) override {
            return -1;
        }
        double getMeritFunctionValue(const Vector &, double, const Vector &) override { return 0; }
        int updateMeritParameters(const Vector &, double, const Vector &) override { return 0; }
    } never;
    ScratchDirectory scratch;
    ReliabilityModel model;
    fillModel(model, resistanceAndLoad, {"{x_1} - {x_2}"});
    TclInterpreter tcl;
    BasicGFunEvaluator gfun(tcl.interp, &model);
    NatafProbabilityTransformation nataf(&model, 0);
    // u keeps its zeros, the image of the mean point, where g = 5 as passed below. The gradient is
    // that of x_1 - x_2, and the direction is the full step to the design point.
    Vector u(2), gradient(2), direction(2);
    gradient(0) = 1.0;
    gradient(1) = -1.0;
    direction(0) = -2.5;
    direction(1) = 2.5;
    // The first trial is 1 and each reduction halves it: with 0 reductions the size stays 1, with
    // 3 it goes 1, 0.5, 0.25, 0.125. The size left after the failure is thus 0.5 to the power
    // maxNum.
    for (int maxNum : {0, 3}) {
        ArmijoStepSizeRule rule(&gfun, &nataf, &never, nullptr, 0.5, maxNum, 1.0, 2, 50.0, 0.1, 0.5,
                                0);
        ConsoleRecorder console;
        EXPECT_EQ(rule.computeStepSize(u, gradient, 5.0, direction, 1), -1) << maxNum;
        EXPECT_NE(console.text().find("no acceptable step was found"), std::string::npos);
        EXPECT_DOUBLE_EQ(rule.getStepSize(), std::pow(0.5, maxNum));
    }
    // Within the first steps the trials are b0, b0 base, ...; later 1, base, ...
    AdkZhangMeritFunctionCheck merit(2.0, 10.0, 0.0);
    // Here b0 = 0.2 applies to the first 1 step. The last argument of computeStepSize is the step
    // number, so step 1 tries 0.2 first and step 2 tries 1. Both are accepted without a reduction,
    // which leaves the sizes equal to the first trials.
    ArmijoStepSizeRule rule(&gfun, &nataf, &merit, nullptr, 0.5, 10, 0.2, 1, 50.0, 0.1, 0.5, 0);
    EXPECT_EQ(rule.computeStepSize(u, gradient, 5.0, direction, 1), 1);
    EXPECT_DOUBLE_EQ(rule.getStepSize(), 0.2);
    EXPECT_EQ(rule.computeStepSize(u, gradient, 5.0, direction, 2), 1);
    EXPECT_DOUBLE_EQ(rule.getStepSize(), 1.0);
    // The value of g at the accepted trial: the full step ends at x = (7.5, 7.5), where g = 0.
    EXPECT_NEAR(rule.getGFunValue(), 0.0, 1e-12);
}

TEST(SearchDirections, ClosedFormSteps) {
    // The length of (3, -4) is 5, so alpha = (-0.6, 0.8), and with g = 10 the distance is 10 / 5 =
    // 2. HLRF and SQP must both arrive at the step (-1.2, 1.6).
    Vector u(2), gradient(2);
    gradient(0) = 3.0;
    gradient(1) = -4.0;
    // HLRF at the origin: the linearised distance g / |gradient| along alpha.
    HLRFSearchDirection hlrf;
    ASSERT_EQ(hlrf.computeSearchDirection(1, u, 10.0, gradient), 0);
    Vector d = hlrf.getSearchDirection();
    EXPECT_NEAR(d(0), -0.6 * 2.0, 1e-15);
    EXPECT_NEAR(d(1), 0.8 * 2.0, 1e-15);
    // With a zero gradient alpha would need a division by 0, so the call has to report failure.
    Vector zero(2);
    ConsoleRecorder console;
    EXPECT_EQ(hlrf.computeSearchDirection(1, u, 10.0, zero), -1);
    EXPECT_NE(console.text().find(" the norm of the gradient is zero. "), std::string::npos);

    // Polak-He warns for a start value outside [2, 15] and goes on.
    PolakHeSearchDirectionAndMeritFunction polakHe(1.0, 1.0);
    // Drops the HLRF message; otherwise the comparison with an empty text below would fail.
    console.clear();
    EXPECT_EQ(polakHe.computeSearchDirection(1, u, 10.0, gradient), 0);
    EXPECT_EQ(console.text(), "");
    // A start value of 1 lies below the range and brings the warning, but the return value is
    // still 0: a caller cannot tell from it that anything was printed.
    EXPECT_EQ(polakHe.computeSearchDirection(1, u, 1.0, gradient), 0);
    EXPECT_NE(console.text().find("outside \n the ideal range"), std::string::npos);

    // SQP at the origin with B = I solves [I g; g^T 0] [d; l] = [-u; -G]:
    // d = -G g / (g . g), the HLRF step.
    SQPsearchDirectionMeritFunctionAndHessian sqp(200.0, 0.5);
    sqp.setHessianApproximation(&sqp);
    ASSERT_EQ(sqp.computeSearchDirection(1, u, 10.0, gradient), 0);
    d = sqp.getSearchDirection();
    // The tolerance is wider than for HLRF, as this step comes out of a linear system of three
    // equations.
    EXPECT_NEAR(d(0), -10.0 * 3.0 / 25.0, 1e-12);
    EXPECT_NEAR(d(1), 10.0 * 4.0 / 25.0, 1e-12);
}
