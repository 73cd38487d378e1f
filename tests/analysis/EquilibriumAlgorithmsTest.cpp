// Every equilibrium algorithm on small hardening models with closed-form
// solutions.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "StaticRun.h"
#include "TestElements.h"
#include "analysis/BFGS.h"
#include "analysis/BisectionLineSearch.h"
#include "analysis/Broyden.h"
#include "analysis/InitialInterpolatedLineSearch.h"
#include "analysis/KrylovNewton.h"
#include "analysis/LoadControl.h"
#include "analysis/ModifiedNewton.h"
#include "analysis/NewtonLineSearch.h"
#include "analysis/RegulaFalsiLineSearch.h"
#include "analysis/SecantLineSearch.h"
#include "domain/LinearSeries.h"
#include "domain/LoadPattern.h"
#include "domain/NodalLoad.h"
#include "domain/Node.h"

namespace {

struct Algorithm {
    const char *name;
    AlgorithmMaker make;
};

// The line searches with the command's defaults (tolerance 0.8, 10 trials,
// eta in [0.1, 10], silent).
const Algorithm algorithms[] = {
    {"Newton", newtonAlgorithm},
    {"NewtonLineSearchInitialInterpolated",
     [](ConvergenceTest &t) {
         return new NewtonLineSearch(t, new InitialInterpolatedLineSearch(0.8, 10, 0.1, 10.0, 1));
     }},
    {"NewtonLineSearchBisection",
     [](ConvergenceTest &t) {
         return new NewtonLineSearch(t, new BisectionLineSearch(0.8, 10, 0.1, 10.0, 1));
     }},
    {"NewtonLineSearchRegulaFalsi",
     [](ConvergenceTest &t) {
         return new NewtonLineSearch(t, new RegulaFalsiLineSearch(0.8, 10, 0.1, 10.0, 1));
     }},
    {"NewtonLineSearchSecant",
     [](ConvergenceTest &t) {
         return new NewtonLineSearch(t, new SecantLineSearch(0.8, 10, 0.1, 10.0, 1));
     }},
    {"BFGS", [](ConvergenceTest &t) { return new BFGS(t, 0, 10); }},
    {"Broyden", [](ConvergenceTest &t) { return new Broyden(t, 0, 10); }},
    {"KrylovNewton", [](ConvergenceTest &t) { return new KrylovNewton(t, 0, 3); }},
};

class EveryAlgorithm : public testing::TestWithParam<Algorithm> {};

INSTANTIATE_TEST_SUITE_P(Algorithms, EveryAlgorithm, testing::ValuesIn(algorithms),
                         [](const testing::TestParamInfo<Algorithm> &info) {
                             return std::string(info.param.name);
                         });

void loadPattern(Domain &domain, int node, double value) {
    auto *pattern = new LoadPattern(1);
    pattern->setTimeSeries(new LinearSeries());
    domain.addLoadPattern(pattern);
    Vector load(1);
    load(0) = value;
    domain.addNodalLoad(new NodalLoad(1, node, load), 1);
}

double disp(Domain &domain, int node) {
    return domain.getNode(node)->getDisp()(0);
}

// The real root of u^3 + u - q by Cardano's formula.
double cubicRoot(double q) {
    double r = std::sqrt(q * q / 4.0 + 1.0 / 27.0);
    return std::cbrt(q / 2.0 + r) + std::cbrt(q / 2.0 - r);
}

} // namespace

// Two springs in series, u1 + u1^3 to the ground and k = 1 between the
// nodes, under 2 at node 2: the series force 2 gives u1 + u1^3 = 2, so
// u1 = 1, and u2 = u1 + 2 / 1 = 3.
TEST_P(EveryAlgorithm, SolvesTwoSpringsInSeries) {
    for (const char *system : {"ProfileSPD", "FullGeneral"}) {
        SCOPED_TRACE(system);
        ModelDomain domain;
        domain.addNode(new Node(1, 1, 0.0));
        domain.addNode(new Node(2, 1, 1.0));
        domain.addElement(new CubicSpring(1, 1, 1.0, 1.0));
        domain.addElement(
            new LinearElement(2, makeID({1, 2}), makeMatrix(2, 2, {1.0, -1.0, -1.0, 1.0})));
        loadPattern(domain, 2, 2.0);
        StaticRun run(domain, new LoadControl(1.0, 1, 1.0, 1.0), system, GetParam().make);
        ASSERT_EQ(run.analysis->analyze(1), 0);
        EXPECT_NEAR(disp(domain, 1), 1.0, 1e-10);
        EXPECT_NEAR(disp(domain, 2), 3.0, 1e-10);
    }
}

// u + u^3 = 20 from u = 0: the first Newton step on the tangent 1 lands at
// 20, where u^3 is 8000; plain Newton then creeps back by about a third a
// step, and a line search cuts the overshoot at once.
TEST_P(EveryAlgorithm, ReachesTheRootOfAStiffCubicLoad) {
    double root = cubicRoot(20.0);
    EXPECT_NEAR(root, 2.5917, 5e-5);
    ModelDomain domain;
    domain.addNode(new Node(1, 1, 0.0));
    domain.addElement(new CubicSpring(1, 1, 1.0, 1.0));
    loadPattern(domain, 1, 20.0);
    StaticRun run(domain, new LoadControl(1.0, 1, 1.0, 1.0), "ProfileSPD", GetParam().make);
    ASSERT_EQ(run.analysis->analyze(1), 0);
    EXPECT_NEAR(disp(domain, 1), root, 1e-10);
}

TEST(NewtonLineSearch, EveryRuleNeedsFewerIterationsThanNewtonOnTheStiffCubic) {
    auto iterations = [](const AlgorithmMaker &make) {
        ModelDomain domain;
        domain.addNode(new Node(1, 1, 0.0));
        domain.addElement(new CubicSpring(1, 1, 1.0, 1.0));
        loadPattern(domain, 1, 20.0);
        StaticRun run(domain, new LoadControl(1.0, 1, 1.0, 1.0), "ProfileSPD", make);
        EXPECT_EQ(run.analysis->analyze(1), 0);
        return run.test->getNumIterations();
    };
    int newton = iterations(newtonAlgorithm);
    for (int i = 1; i <= 4; i++) {
        SCOPED_TRACE(algorithms[i].name);
        EXPECT_LT(iterations(algorithms[i].make), newton);
    }
}
