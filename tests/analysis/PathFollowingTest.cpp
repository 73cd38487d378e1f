// The static integrators that let the load factor follow the solution, on
// springs whose equilibrium paths are known in closed form.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "StaticRun.h"
#include "TestElements.h"
#include "analysis/ArcLength.h"
#include "analysis/ArcLength1.h"
#include "analysis/DisplacementControl.h"
#include "analysis/HSConstraint.h"
#include "analysis/MinUnbalDispNorm.h"
#include "core/RecordingStream.h"
#include "domain/LinearSeries.h"
#include "domain/LoadPattern.h"
#include "domain/NodalLoad.h"
#include "domain/Node.h"
#include "domain/SP_Constraint.h"

namespace {

// The softening spring f(u) = u^3/3 - u^2 + 3u/4 = u (u - 3/2)^2 / 3 under
// the reference load 1, so that equilibrium is lambda = f(u). With
// f'(u) = (u - 1/2)(u - 3/2) the path rises to its limit f = 1/6 at u = 1/2,
// falls back to 0 at u = 3/2 (a second limit) and rises again.
double f(double u) {
    return u * (u - 1.5) * (u - 1.5) / 3.0;
}

CubicSpring *softeningSpring(Domain &domain) {
    domain.addNode(new Node(1, 1, 0.0));
    auto *spring = new CubicSpring(1, 1, 0.75, 1.0 / 3.0, -1.0);
    domain.addElement(spring);
    auto *pattern = new LoadPattern(1);
    pattern->setTimeSeries(new LinearSeries());
    domain.addLoadPattern(pattern);
    Vector load(1);
    load(0) = 1.0;
    domain.addNodalLoad(new NodalLoad(1, 1, load), 1);
    return spring;
}

struct PathPoint {
    double u;
    double lambda;
};

// Converged points, one per step, until u passes uEnd, a step fails or
// maxSteps have run; the last committed point comes first.
std::vector<PathPoint> trace(StaticRun &run, Domain &domain, int maxSteps, double uEnd) {
    std::vector<PathPoint> path{{domain.getNode(1)->getDisp()(0), domain.getCurrentTime()}};
    for (int i = 0; i < maxSteps && path.back().u <= uEnd; i++) {
        if (run.analysis->analyze(1) != 0) {
            ADD_FAILURE() << "step " << i << " failed at u = " << path.back().u;
            break;
        }
        path.push_back({domain.getNode(1)->getDisp()(0), domain.getCurrentTime()});
    }
    return path;
}

// Every point is in equilibrium and the path has passed both limit points.
void expectOnTheClosedFormPastBothLimits(const std::vector<PathPoint> &path) {
    for (const PathPoint &p : path)
        EXPECT_NEAR(p.lambda, f(p.u), 1e-10) << "u = " << p.u;
    ASSERT_GT(path.back().u, 1.5);
    // The limit load is never exceeded before the path has risen again.
    for (const PathPoint &p : path) {
        if (p.u < 2.0) {
            EXPECT_LE(p.lambda, 1.0 / 6.0 + 1e-12);
        }
    }
}

// The systems that factorise the negative tangent of a single equation.
class SofteningSpring : public testing::TestWithParam<std::string> {};

INSTANTIATE_TEST_SUITE_P(GeneralSystems, SofteningSpring,
                         testing::Values("FullGeneral", "BandGeneral", "SparseGeneral", "UmfPack"));

} // namespace

// Displacement control: u advances by exactly 0.045 a step (no step lands
// on a limit, where the tangent vanishes) and lambda follows f.
TEST_P(SofteningSpring, DisplacementControlTracesThePathThroughBothLimits) {
    ModelDomain domain;
    softeningSpring(domain);
    StaticRun run(domain, new DisplacementControl(1, 0, 0.045, &domain, 1, 0.045, 0.045),
                  GetParam());
    std::vector<PathPoint> path = trace(run, domain, 40, 1.8);
    ASSERT_EQ(path.size(), 41u);
    for (std::size_t i = 0; i < path.size(); i++)
        EXPECT_NEAR(path[i].u, 0.045 * i, 1e-12);
    expectOnTheClosedFormPastBothLimits(path);
}

// The arc-length integrators, each with the constraint its converged steps
// keep: the spherical one and the hyperspherical one hold every step on
// the arc; the linearised one only in equilibrium.
//
// A step goes in the direction of the last converged load increment, so a
// step that ends just past a limit with a net gain of load (just past the
// minimum with a net loss) sends the path back the way it came. These arc
// lengths lie inside ranges where every crossing ends beyond that point.
TEST_P(SofteningSpring, ArcLengthIntegratorsPassBothLimitsOnTheirArcs) {
    struct Case {
        const char *name;
        std::function<StaticIntegrator *()> make;
        // The constraint residual of the step from a to b, or none.
        std::function<double(const PathPoint &, const PathPoint &)> arc;
    };
    const Case cases[] = {
        {"ArcLength", [] { return new ArcLength(0.167, 1.0); },
         [](const PathPoint &a, const PathPoint &b) {
             double du = b.u - a.u, dl = b.lambda - a.lambda;
             return du * du + dl * dl - 0.167 * 0.167;
         }},
        {"ArcLength1", [] { return new ArcLength1(0.167, 1.0); }, nullptr},
        // psi_u 2 over u_ref 4 weighs u by 1/4, psi_f 3 the load (phat . phat
        // = 1) by 9: (du/2)^2 + 9 dl^2 = L^2.
        {"HSConstraint", [] { return new HSConstraint(0.177, 2.0, 3.0, 4.0); },
         [](const PathPoint &a, const PathPoint &b) {
             double du = b.u - a.u, dl = b.lambda - a.lambda;
             return du * du / 4.0 + 9.0 * dl * dl - 0.177 * 0.177;
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ModelDomain domain;
        softeningSpring(domain);
        StaticRun run(domain, c.make(), GetParam());
        std::vector<PathPoint> path = trace(run, domain, 200, 1.8);
        expectOnTheClosedFormPastBothLimits(path);
        if (!c.arc)
            continue;
        for (std::size_t i = 1; i < path.size(); i++)
            EXPECT_NEAR(c.arc(path[i - 1], path[i]), 0.0, 1e-12) << "step " << i;
    }
}

// The minimum unbalanced displacement norm, with the direction of the last
// step or with the sign of the determinant. A single equation makes every
// correction zero: lambda comes out as f(u) at the predicted u.
TEST_P(SofteningSpring, MinUnbalDispNormPassesBothLimits) {
    for (int method : {MinUnbalDispNorm::SignOfLastStep, MinUnbalDispNorm::SignOfDeterminant}) {
        SCOPED_TRACE(method);
        bool signKnown = GetParam() == "FullGeneral" || GetParam() == "BandGeneral";
        if (method == MinUnbalDispNorm::SignOfDeterminant && !signKnown)
            continue;
        ModelDomain domain;
        softeningSpring(domain);
        StaticRun run(domain, new MinUnbalDispNorm(0.01, 1, 0.01, 0.01, method), GetParam());
        expectOnTheClosedFormPastBothLimits(trace(run, domain, 200, 1.8));
    }
}

// A system that cannot tell the sign of the determinant fails the step
// with a message; nothing is committed and the model is where it was.
TEST(MinUnbalDispNorm, ASystemWithoutTheSignFailsTheStep) {
    ModelDomain domain;
    softeningSpring(domain);
    StaticRun run(domain,
                  new MinUnbalDispNorm(0.01, 1, 0.01, 0.01, MinUnbalDispNorm::SignOfDeterminant),
                  "SparseGeneral");
    ConsoleRecorder console;
    EXPECT_EQ(run.analysis->analyze(1), -2);
    EXPECT_NE(console.text().find("WARNING MinUnbalDispNorm::newStep() the LinearSOE cannot "
                                  "give the sign of the determinant"),
              std::string::npos)
        << console.text();
    EXPECT_EQ(domain.getNode(1)->getTrialDisp()(0), 0.0);
    EXPECT_EQ(domain.getCurrentTime(), 0.0);
}

// Past the limit the determinant is negative: the determinant method turns
// the direction there and keeps it on the falling branch, so the path goes
// on instead of turning back towards the limit at every other step.
TEST(MinUnbalDispNorm, TheDeterminantMethodKeepsGoingDownTheFallingBranch) {
    ModelDomain domain;
    softeningSpring(domain);
    StaticRun run(domain,
                  new MinUnbalDispNorm(0.01, 1, 0.01, 0.01, MinUnbalDispNorm::SignOfDeterminant),
                  "FullGeneral");
    std::vector<PathPoint> path = trace(run, domain, 200, 1.8);
    for (std::size_t i = 1; i < path.size(); i++)
        EXPECT_GT(path[i].u, path[i - 1].u) << "step " << i;
}

// A step that meets a force that is not a number fails, and the model
// stays at its last converged point; once the force is sound again the
// path goes on from there.
TEST(PathFollowing, AStepThatMeetsNotANumberFailsAndLeavesTheCommittedState) {
    ModelDomain domain;
    CubicSpring *spring = softeningSpring(domain);
    spring->poisonAbove = 0.35;
    StaticRun run(domain, new DisplacementControl(1, 0, 0.1, &domain, 1, 0.1, 0.1), "FullGeneral");
    ASSERT_EQ(run.analysis->analyze(3), 0);
    ConsoleRecorder console;
    EXPECT_EQ(run.analysis->analyze(1), -3);
    EXPECT_NE(console.text().find("is not a number"), std::string::npos) << console.text();
    EXPECT_NEAR(domain.getNode(1)->getTrialDisp()(0), 0.3, 1e-12);
    EXPECT_NEAR(domain.getCurrentTime(), f(0.3), 1e-12);

    spring->poisonAbove = HUGE_VAL;
    ASSERT_EQ(run.analysis->analyze(1), 0);
    EXPECT_NEAR(domain.getNode(1)->getDisp()(0), 0.4, 1e-12);
    EXPECT_NEAR(domain.getCurrentTime(), f(0.4), 1e-12);
}

// The integrator's vectors follow the model: a second spring (k = 1, load
// 1) joins, the analysis goes on with two equations, then it goes again.
TEST(PathFollowing, TheVectorsFollowTheModelAsItGrowsAndShrinks) {
    ModelDomain domain;
    softeningSpring(domain);
    StaticRun run(domain, new DisplacementControl(1, 0, 0.05, &domain, 1, 0.05, 0.05),
                  "BandGeneral");
    ASSERT_EQ(run.analysis->analyze(2), 0);

    domain.addNode(new Node(2, 1, 1.0));
    domain.addElement(new CubicSpring(2, 2, 1.0, 0.0));
    Vector load(1);
    load(0) = 1.0;
    domain.addNodalLoad(new NodalLoad(2, 2, load), 1);
    for (int step = 3; step <= 6; step++) {
        ASSERT_EQ(run.analysis->analyze(1), 0) << step;
        double lambda = domain.getCurrentTime();
        EXPECT_NEAR(domain.getNode(1)->getDisp()(0), 0.05 * step, 1e-12);
        EXPECT_NEAR(lambda, f(0.05 * step), 1e-10);
        EXPECT_NEAR(domain.getNode(2)->getDisp()(0), lambda, 1e-10);
    }
    EXPECT_EQ(run.soe->getNumEqn(), 2);

    delete domain.removeNodalLoad(2, 1);
    delete domain.removeElement(2);
    delete domain.removeNode(2);
    ASSERT_EQ(run.analysis->analyze(1), 0);
    EXPECT_EQ(run.soe->getNumEqn(), 1);
    EXPECT_NEAR(domain.getCurrentTime(), f(0.35), 1e-10);
}

// The refusals of the path-following integrators, each in its own words,
// and a model that stays usable after them.
TEST(PathFollowing, ModelsTheIntegratorsCannotFollowAreRefused) {
    struct Case {
        const char *what;
        std::function<StaticIntegrator *(Domain &)> make;
        bool loaded;  // the spring at node 1 carries the reference load
        int expected; // of the first analyze
        const char *message;
    };
    const Case cases[] = {
        {"no load", [](Domain &d) { return new DisplacementControl(1, 0, 0.1, &d, 1, 0.1, 0.1); },
         false, -1, "WARNING DisplacementControl::domainChanged() - zero reference load"},
        {"no load", [](Domain &) { return new ArcLength(0.1, 1.0); }, false, -1,
         "WARNING ArcLength::domainChanged() - zero reference load"},
        {"no load", [](Domain &) { return new MinUnbalDispNorm(0.1, 1, 0.1, 0.1); }, false, -1,
         "WARNING ArcLength::domainChanged() - zero reference load"},
        {"no load", [](Domain &) { return new HSConstraint(0.1); }, false, -1,
         "WARNING HSConstraint::domainChanged() - zero reference load"},
        {"load elsewhere",
         [](Domain &d) { return new DisplacementControl(2, 0, 0.1, &d, 1, 0.1, 0.1); }, true, -2,
         "WARNING DisplacementControl::newStep() dUahat is zero -- zero reference "
         "displacement at control node DOF\n"},
        {"no such node",
         [](Domain &d) { return new DisplacementControl(7, 0, 0.1, &d, 1, 0.1, 0.1); }, true, -1,
         "WARNING DisplacementControl::domainChanged() - control node 7 does not exist in the "
         "model\n"},
        {"no such dof",
         [](Domain &d) { return new DisplacementControl(1, 1, 0.1, &d, 1, 0.1, 0.1); }, true, -1,
         "WARNING DisplacementControl::domainChanged() - node 1 has no dof 2\n"},
        {"fixed dof", [](Domain &d) { return new DisplacementControl(3, 0, 0.1, &d, 1, 0.1, 0.1); },
         true, -1,
         "WARNING DisplacementControl::domainChanged() - dof 1 of node 3 is constrained: it "
         "cannot be controlled\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        ModelDomain domain;
        softeningSpring(domain);
        if (!c.loaded)
            delete domain.removeNodalLoad(1, 1);
        // An unloaded spring at node 2 and a fixed node 3.
        domain.addNode(new Node(2, 1, 1.0));
        domain.addElement(new CubicSpring(2, 2, 1.0, 0.0));
        domain.addNode(new Node(3, 1, 2.0));
        domain.addSP_Constraint(new SP_Constraint(1, 3, 0, 0.0, true));
        StaticRun run(domain, c.make(domain), "FullGeneral");
        ConsoleRecorder console;
        EXPECT_EQ(run.analysis->analyze(1), c.expected);
        EXPECT_NE(console.text().find(c.message), std::string::npos) << console.text();
        EXPECT_EQ(domain.getNode(1)->getTrialDisp()(0), 0.0);
        EXPECT_EQ(domain.getCurrentTime(), 0.0);
    }
}

// The increment adapts to the last step's iterations like LoadControl's:
// a linear spring converges in one update, so Jd 2 doubles the increment
// up to its bound; an infinite bound is none.
TEST(DisplacementControl, TheIncrementFollowsTheIterationsWithinItsBounds) {
    for (double largest : {0.15, 1.0, std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(largest);
        ModelDomain domain;
        domain.addNode(new Node(1, 1, 0.0));
        domain.addElement(new CubicSpring(1, 1, 2.0, 0.0));
        auto *pattern = new LoadPattern(1);
        pattern->setTimeSeries(new LinearSeries());
        domain.addLoadPattern(pattern);
        Vector load(1);
        load(0) = 1.0;
        domain.addNodalLoad(new NodalLoad(1, 1, load), 1);
        StaticRun run(domain, new DisplacementControl(1, 0, 0.1, &domain, 2, 0.01, largest),
                      "FullGeneral");
        ASSERT_EQ(run.analysis->analyze(1), 0);
        EXPECT_NEAR(domain.getNode(1)->getDisp()(0), 0.1, 1e-14);
        ASSERT_EQ(run.analysis->analyze(1), 0);
        double second = std::min(0.2, largest);
        EXPECT_NEAR(domain.getNode(1)->getDisp()(0), 0.1 + second, 1e-14);
        EXPECT_NEAR(domain.getCurrentTime(), 2.0 * (0.1 + second), 1e-13);
    }
}

// The first predictor of each integrator on the linear spring k = 2 under
// the reference load 1 (deltaUhat = 1/2), from the hand formulas:
// displacement control 0.05 gives lambda = 0.05 / (1/2); the arc lengths
// 0.3 with alpha 1, and the hyperspherical constraint 0.3 with its weights
// 1 (phat . phat = 1), give 0.3 / sqrt(1/4 + 1); the minimum unbalanced
// displacement norm gives its first increment 0.1. The predictor is in
// equilibrium on a linear spring, so the step converges there.
TEST(PathFollowing, FirstPredictorsOnALinearSpring) {
    struct Case {
        const char *name;
        std::function<StaticIntegrator *(Domain &)> make;
        double lambda;
    };
    const double arc = 0.3 / std::sqrt(1.25);
    const Case cases[] = {
        {"DisplacementControl",
         [](Domain &d) { return new DisplacementControl(1, 0, 0.05, &d, 1, 0.05, 0.05); }, 0.1},
        {"ArcLength", [](Domain &) { return new ArcLength(0.3, 1.0); }, arc},
        {"ArcLength1", [](Domain &) { return new ArcLength1(0.3, 1.0); }, arc},
        {"HSConstraint", [](Domain &) { return new HSConstraint(0.3); }, arc},
        {"MinUnbalDispNorm", [](Domain &) { return new MinUnbalDispNorm(0.1, 1, 0.1, 0.1); }, 0.1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ModelDomain domain;
        domain.addNode(new Node(1, 1, 0.0));
        domain.addElement(new CubicSpring(1, 1, 2.0, 0.0));
        auto *pattern = new LoadPattern(1);
        pattern->setTimeSeries(new LinearSeries());
        domain.addLoadPattern(pattern);
        Vector load(1);
        load(0) = 1.0;
        domain.addNodalLoad(new NodalLoad(1, 1, load), 1);
        StaticRun run(domain, c.make(domain), "FullGeneral");
        ASSERT_EQ(run.analysis->analyze(1), 0);
        EXPECT_NEAR(domain.getCurrentTime(), c.lambda, 1e-14);
        EXPECT_NEAR(domain.getNode(1)->getDisp()(0), c.lambda / 2.0, 1e-14);
    }
}

// After an update the system's solution is the correction actually applied
// (the convergence tests read it), not the algorithm's solution: under
// displacement control of the only dof that correction is zero.
TEST(DisplacementControl, TheSystemHoldsTheCombinedCorrection) {
    ModelDomain domain;
    softeningSpring(domain);
    auto *control = new DisplacementControl(1, 0, 0.2, &domain, 1, 0.2, 0.2);
    StaticRun run(domain, control, "FullGeneral");
    ASSERT_EQ(run.analysis->analyze(1), 0);
    ASSERT_EQ(control->newStep(), 0);
    ASSERT_EQ(control->formUnbalance(), 0);
    ASSERT_EQ(control->formTangent(0), 0);
    ASSERT_EQ(run.soe->solve(), 0);
    Vector algorithmSolution(run.soe->getX());
    ASSERT_NE(algorithmSolution(0), 0.0);
    ASSERT_EQ(control->update(algorithmSolution), 0);
    EXPECT_EQ(run.soe->getX()(0), 0.0);
    EXPECT_NEAR(domain.getNode(1)->getTrialDisp()(0), 0.4, 1e-14);
    EXPECT_NEAR(domain.getCurrentTime(), f(0.4), 1e-12);
}
