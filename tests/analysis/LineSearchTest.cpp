// The line-search rules on one unknown whose unbalance along the step is a
// known function, so that every trial factor can be checked against the
// rule's bracket and bounds.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SpySystem.h"
#include "analysis/BisectionLineSearch.h"
#include "analysis/IncrementalIntegrator.h"
#include "analysis/InitialInterpolatedLineSearch.h"
#include "analysis/RegulaFalsiLineSearch.h"
#include "analysis/SecantLineSearch.h"
#include "core/RecordingStream.h"

namespace {

// Counts the writes of the solution.
class CountingSystem : public SpySystem {
public:
    CountingSystem() : SpySystem(1) {}
    void setX(const Vector &x) override {
        writes++;
        SpySystem::setX(x);
    }
    int writes = 0;
};

// One unknown u with the unbalance R(u): update adds the correction to u
// and writes it into the system's solution, as LoadControl does;
// formUnbalance puts R(u) into B. Every u that an update reaches is kept.
class LineModel : public IncrementalIntegrator {
public:
    LineModel(std::function<double(double)> unbalance, SpySystem &system)
        : IncrementalIntegrator(95), R(std::move(unbalance)), system(system) {}

    int update(const Vector &du) override {
        if (++updates == failUpdateAt)
            return -1;
        u += du(0);
        reached.push_back(u);
        system.setX(du);
        return 0;
    }
    int formUnbalance() override {
        if (updates == failUnbalanceAt)
            return -1;
        Vector b(1);
        b(0) = R(u);
        system.setB(b, 1.0);
        return 0;
    }

    int formEleTangent(FE_Element *) override { return 0; }
    int formNodTangent(DOF_Group *) override { return 0; }
    int formEleResidual(FE_Element *) override { return 0; }
    int formNodUnbalance(DOF_Group *) override { return 0; }
    int sendSelf(int, ObjectChannel &) override { return 0; }
    int recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) override { return 0; }
    void Print(MessageStream &, int) override {}

    std::function<double(double)> R;
    SpySystem &system;
    double u = 0.0;
    std::vector<double> reached;
    int updates = 0;
    int failUpdateAt = -1;
    int failUnbalanceAt = -1;
};

// What NewtonLineSearch does before it searches: the Newton step dx taken
// from u = 0, then the search with -dx . R before and after it. The
// factors tried are the u reached divided by dx, after the full step.
struct Search {
    Search(std::function<double(double)> R, double step) : model(std::move(R), system) {
        dx = step;
        system.X(0) = dx;
        double s0 = dx * model.R(0.0);
        Vector d(1);
        d(0) = dx;
        model.update(d);
        model.formUnbalance();
        double s = dx * model.R(dx);
        model.reached.clear();
        system.writes = 0;
        arguments = {-s0, -s};
    }
    int run(LineSearchRule &rule) {
        rule.newStep(system);
        return rule.search(arguments[0], arguments[1], system, model);
    }
    std::vector<double> factors() const {
        std::vector<double> eta;
        for (double u : model.reached)
            eta.push_back(u / dx);
        return eta;
    }
    double ratio() const { return std::fabs(model.R(model.u) / model.R(0.0)); }

    CountingSystem system;
    LineModel model;
    double dx;
    std::vector<double> arguments;
};

struct Rule {
    const char *name;
    std::function<LineSearchRule *(double tol, int printFlag)> make;
    bool bracketed; // keeps a change of sign of s between its ends
};

const Rule rules[] = {
    {"InitialInterpolated",
     [](double tol, int flag) {
         return new InitialInterpolatedLineSearch(tol, 10, 0.1, 10.0, flag);
     },
     false},
    {"Bisection",
     [](double tol, int flag) { return new BisectionLineSearch(tol, 10, 0.1, 10.0, flag); }, true},
    {"RegulaFalsi",
     [](double tol, int flag) { return new RegulaFalsiLineSearch(tol, 10, 0.1, 10.0, flag); },
     true},
    {"Secant", [](double tol, int flag) { return new SecantLineSearch(tol, 10, 0.1, 10.0, flag); },
     false},
};

} // namespace

// The hardening spring 1 - u - u^3 from u = 0 on its initial tangent: the
// Newton step 1 overshoots (s changes sign in [0, 1]) and the root of
// s(eta) = -(1 - eta - eta^3) is eta = 0.6823278038. Every rule gets within
// its tolerance; the bracketing rules try factors only inside [0, 1], the
// others within [minEta, maxEta]; the step stored is the step taken.
TEST(LineSearchRules, AnOvershootingStepIsScaledBackWithinTheBracket) {
    for (const Rule &rule : rules) {
        SCOPED_TRACE(rule.name);
        Search search([](double u) { return 1.0 - u - u * u * u; }, 1.0);
        std::unique_ptr<LineSearchRule> r(rule.make(0.01, 1));
        ConsoleRecorder console;
        EXPECT_EQ(search.run(*r), 0);
        EXPECT_EQ(console.text(), "");
        ASSERT_FALSE(search.factors().empty());
        for (double eta : search.factors()) {
            EXPECT_GE(eta, rule.bracketed ? 0.0 : 0.1);
            EXPECT_LE(eta, rule.bracketed ? 1.0 : 10.0);
        }
        EXPECT_LE(search.ratio(), 0.01);
        EXPECT_NEAR(search.model.u, 0.6823278038, 0.01);
        EXPECT_DOUBLE_EQ(search.system.X(0), search.model.u);
    }
}

// The softening spring 1 - u/5: s keeps its sign over the Newton step, the
// root lies at eta = 5. Interpolation and the secant reach it at once;
// bisection doubles to 8, then halves [0, 8]; regula falsi has no bracket
// in [0, 1], says so and keeps the Newton step.
TEST(LineSearchRules, AShortStepIsStretchedOrKept) {
    for (const Rule &rule : rules) {
        SCOPED_TRACE(rule.name);
        Search search([](double u) { return 1.0 - 0.2 * u; }, 1.0);
        std::unique_ptr<LineSearchRule> r(rule.make(0.1, 1));
        ConsoleRecorder console;
        EXPECT_EQ(search.run(*r), 0);
        if (std::string(rule.name) == "RegulaFalsi") {
            EXPECT_EQ(console.text(), "WARNING RegulaFalsiLineSearch::search() -no change of sign "
                                      "of s over the step, the Newton step is kept\n");
            EXPECT_TRUE(search.factors().empty());
            EXPECT_EQ(search.model.u, 1.0);
            continue;
        }
        EXPECT_EQ(console.text(), "");
        EXPECT_LE(search.ratio(), 0.1);
        EXPECT_NEAR(search.model.u, 5.0, 0.5);
        EXPECT_DOUBLE_EQ(search.system.X(0), search.model.u);
        if (std::string(rule.name) == "Bisection") {
            std::vector<double> eta = search.factors();
            ASSERT_GE(eta.size(), 3u);
            EXPECT_EQ(std::vector<double>(eta.begin(), eta.begin() + 3),
                      std::vector<double>({2.0, 4.0, 8.0}));
            // The bisection runs over [0, 8].
            for (std::size_t i = 3; i < eta.size(); i++) {
                EXPECT_GT(eta[i], 0.0);
                EXPECT_LT(eta[i], 8.0);
            }
        }
    }
}

// With the root at eta = 20, beyond maxEta 10: bisection tries 2, 4, 8 and
// 16, finds no change of sign, says so and goes back to the Newton step;
// interpolation stops once two factors in a row are maxEta.
TEST(LineSearchRules, NoChangeOfSignUpToMaxEta) {
    {
        Search search([](double u) { return 1.0 - 0.05 * u; }, 1.0);
        BisectionLineSearch rule(0.1, 10, 0.1, 10.0, 1);
        ConsoleRecorder console;
        EXPECT_EQ(search.run(rule), 0);
        EXPECT_EQ(console.text(), "WARNING BisectionLineSearch::search() -no change of sign of s "
                                  "up to maxEta, the Newton step is kept\n");
        EXPECT_EQ(search.factors(), std::vector<double>({2.0, 4.0, 8.0, 16.0, 1.0}));
        EXPECT_EQ(search.model.u, 1.0);
        EXPECT_EQ(search.system.X(0), 1.0);
    }
    {
        Search search([](double u) { return 1.0 - 0.05 * u; }, 1.0);
        InitialInterpolatedLineSearch rule(0.1, 10, 0.1, 10.0, 1);
        EXPECT_EQ(search.run(rule), 0);
        EXPECT_EQ(search.factors(), std::vector<double>({10.0, 10.0}));
        EXPECT_EQ(search.system.X(0), 10.0);
    }
}

// A step already good enough (|s/s0| at or below the tolerance), or one
// along which s0 is 0, is left alone: nothing is tried and the system's
// solution is not written.
TEST(LineSearchRules, AStepWithinTheToleranceIsLeftAlone) {
    for (const Rule &rule : rules) {
        SCOPED_TRACE(rule.name);
        for (double step : {1.0, 0.0}) {
            // 1 - u: the Newton step 1 lands on the root; a step 0 has s0 = 0.
            Search search([](double u) { return 1.0 - u; }, step);
            std::unique_ptr<LineSearchRule> r(rule.make(0.8, 1));
            EXPECT_EQ(search.run(*r), 0);
            EXPECT_TRUE(search.factors().empty());
            EXPECT_EQ(search.system.writes, 0);
        }
    }
}

// A trial the integrator cannot take ends the search with its reason.
TEST(LineSearchRules, AFailedTrialEndsTheSearch) {
    const char *heads[] = {"WARNInG InitialInterpolatedLineSearch::search() -",
                           "WARNING BisectionLineSearch::search() -",
                           "WARNING RegulaFalsiLineSearch::search() -",
                           "WARNING SecantLineSearch::search() -"};
    for (int i = 0; i < 4; i++) {
        SCOPED_TRACE(rules[i].name);
        for (bool inUpdate : {true, false}) {
            Search search([](double u) { return 1.0 - u - u * u * u; }, 1.0);
            // The Newton step was the first update; the first trial is the
            // second.
            if (inUpdate)
                search.model.failUpdateAt = 2;
            else
                search.model.failUnbalanceAt = 2;
            std::unique_ptr<LineSearchRule> r(rules[i].make(0.01, 1));
            ConsoleRecorder console;
            EXPECT_EQ(search.run(*r), inUpdate ? -1 : -2);
            EXPECT_EQ(console.text(),
                      std::string(heads[i]) + (inUpdate ? "the Integrator failed in update()\n"
                                                        : "the Integrator failed in "
                                                          "formUnbalance()\n"));
        }
    }
}

// Print flag 0 traces an initial line and one line per trial; 1 is silent.
TEST(LineSearchRules, PrintFlagZeroTracesEveryTrial) {
    const char *initial[] = {"InitialInterpolated Line Search - initial           eta : 1",
                             "Bisection Line Search - initial:      eta(0) : 1",
                             "RegulaFalsi Line Search - initial:       eta(0) : 1",
                             "Secant Line Search - initial:       eta(0) : 1"};
    const char *trial[] = {
        "InitialInterpolated Line Search - iteration: ", "Bisection Line Search - iteration: ",
        "RegulaFalsi Line Search - iteration: ", "Secant Line Search - iteration: "};
    for (int i = 0; i < 4; i++) {
        SCOPED_TRACE(rules[i].name);
        Search search([](double u) { return 1.0 - u - u * u * u; }, 1.0);
        std::unique_ptr<LineSearchRule> r(rules[i].make(0.01, 0));
        ConsoleRecorder console;
        ASSERT_EQ(search.run(*r), 0);
        std::string text = console.text();
        EXPECT_EQ(text.rfind(initial[i], 0), 0u) << text;
        std::size_t trials = 0;
        for (std::size_t at = text.find(trial[i]); at != std::string::npos;
             at = text.find(trial[i], at + 1))
            trials++;
        EXPECT_EQ(trials, search.factors().size()) << text;
    }
}
