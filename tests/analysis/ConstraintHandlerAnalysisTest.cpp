// Static analyses of spring chains whose answers follow by hand, run under
// the Lagrange and penalty handlers with the systems each can use: an
// imposed end displacement (which the plain handler cannot impose), an
// equal-dof tie and a lever tie u_c = 2 u_r.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MassSpringElement.h"
#include "TestElements.h"
#include "analysis/AnalysisModel.h"
#include "analysis/CTestEnergyIncr.h"
#include "analysis/CTestNormDispIncr.h"
#include "analysis/DOF_Numberer.h"
#include "analysis/DirectIntegrationAnalysis.h"
#include "analysis/LagrangeConstraintHandler.h"
#include "analysis/Linear.h"
#include "analysis/LoadControl.h"
#include "analysis/Newmark.h"
#include "analysis/NewtonRaphson.h"
#include "analysis/PenaltyConstraintHandler.h"
#include "analysis/PlainNumberer.h"
#include "analysis/RCM.h"
#include "analysis/StaticAnalysis.h"
#include "core/RecordingStream.h"
#include "domain/ConstantSeries.h"
#include "domain/LinearSeries.h"
#include "domain/LoadPattern.h"
#include "domain/MP_Constraint.h"
#include "domain/NodalLoad.h"
#include "domain/Node.h"
#include "domain/SP_Constraint.h"
#include "equations/BandGenLinLapackSolver.h"
#include "equations/BandGenLinSOE.h"
#include "equations/BandSPDLinLapackSolver.h"
#include "equations/BandSPDLinSOE.h"
#include "equations/FullGenLinLapackSolver.h"
#include "equations/FullGenLinSOE.h"
#include "equations/ProfileSPDLinDirectSolver.h"
#include "equations/ProfileSPDLinSOE.h"

namespace {

LinearSOE *makeSystem(const std::string &name) {
    if (name == "ProfileSPD")
        return new ProfileSPDLinSOE(*new ProfileSPDLinDirectSolver(1.0e-12));
    if (name == "BandSPD")
        return new BandSPDLinSOE(*new BandSPDLinLapackSolver);
    if (name == "BandGeneral")
        return new BandGenLinSOE(*new BandGenLinLapackSolver);
    return new FullGenLinSOE(*new FullGenLinLapackSolver);
}

// One way of solving: handler, system, numberer and algorithm, and the
// relative tolerance its answers meet.
struct Solver {
    std::string handler;
    std::string system;
    bool rcm;
    bool newton;
    double tolerance;

    std::string name() const {
        return handler + " " + system + (rcm ? " RCM" : " Plain") +
               (newton ? " Newton" : " Linear");
    }
};

// The Lagrange system is indefinite, so it goes to the general solvers; the
// penalty one is symmetric positive definite and goes everywhere. The
// penalty answers miss by about (model stiffness) / alpha.
std::vector<Solver> solvers() {
    std::vector<Solver> all;
    for (bool rcm : {false, true})
        for (bool newton : {false, true}) {
            for (const char *system : {"FullGeneral", "BandGeneral"})
                all.push_back({"Lagrange", system, rcm, newton, 1e-12});
            for (const char *system : {"ProfileSPD", "BandSPD", "BandGeneral", "FullGeneral"})
                all.push_back({"Penalty", system, rcm, newton, 1e-8});
        }
    return all;
}

// The pieces of a static analysis, which the analysis deletes in clearAll.
struct Analysis {
    // The multipliers are solved for whole at every iteration, and the
    // constrained dofs keep the reactions as unbalance, so under the
    // Lagrange handler only the energy test sees Newton converge.
    Analysis(Domain &domain, const Solver &solver, double dLambda = 1.0, double penaltyMP = 1.0e12)
        : test(solver.handler == "Lagrange"
                   ? static_cast<ConvergenceTest *>(new CTestEnergyIncr(1.0e-14, 10, 0))
                   : new CTestNormDispIncr(1.0e-12, 10, 0)) {
        if (solver.handler == "Lagrange")
            handler = new LagrangeConstraintHandler(1.0, 1.0);
        else
            handler = new PenaltyConstraintHandler(1.0e12, penaltyMP);
        DOF_Numberer *numberer = solver.rcm ? new DOF_Numberer(*new RCM(true)) : new PlainNumberer;
        EquiSolnAlgo *algorithm =
            solver.newton ? static_cast<EquiSolnAlgo *>(new NewtonRaphson(*test)) : new Linear;
        analysis = new StaticAnalysis(domain, *handler, *numberer, *new AnalysisModel, *algorithm,
                                      *makeSystem(solver.system),
                                      *new LoadControl(dLambda, 1, dLambda, dLambda));
    }
    ~Analysis() {
        analysis->clearAll();
        delete analysis;
        delete test;
    }

    ConvergenceTest *test;
    ConstraintHandler *handler;
    StaticAnalysis *analysis;
};

Matrix springStiffness(double k) {
    return makeMatrix(2, 2, {k, -k, -k, k});
}

LoadPattern *addLinearPattern(Domain &domain) {
    auto *pattern = new LoadPattern(1);
    pattern->setTimeSeries(new LinearSeries());
    domain.addLoadPattern(pattern);
    return pattern;
}

double dispOf(Domain &domain, int node) {
    return domain.getNode(node)->getDisp()(0);
}

// The force spring `tag` puts on its second node.
double forceAtEnd(Domain &domain, int tag) {
    return domain.getElement(tag)->getResistingForce()(1);
}

void expectRelative(double got, double expected, double tolerance) {
    EXPECT_NEAR(got, expected, tolerance * std::fabs(expected));
}

// Nodes 1 - 2 - 3 joined by two springs of 1000, node 1 fixed, node 3 moved
// by 0.01 through an SP of a load pattern: each spring stretches 0.005, so
// node 2 moves 0.005 and both supports carry 1000 x 0.005 = 5.
void twoSpringsInSeries(Domain &domain) {
    for (int i = 1; i <= 3; i++)
        domain.addNode(new Node(i, 1, double(i)));
    domain.addElement(new LinearElement(1, makeID({1, 2}), springStiffness(1000.0)));
    domain.addElement(new LinearElement(2, makeID({2, 3}), springStiffness(1000.0)));
    domain.addSP_Constraint(new SP_Constraint(1, 1, 0, 0.0, true));
    addLinearPattern(domain);
    domain.addSP_Constraint(new SP_Constraint(2, 3, 0, 0.01, false), 1);
}

// Node 1 fixed, a spring k1 to node 2, node 3 tied to node 2 by u3 = c u2, a
// spring k2 on to node 4 loaded by P. The spring k2 carries P, so u4 - u3 =
// P / k2; the tie hands c P to node 2 (virtual work: c du2 P), so u2 = c P / k1.
void tiedChain(Domain &domain, double c, double k1, double k2, double P) {
    for (int i = 1; i <= 4; i++)
        domain.addNode(new Node(i, 1, double(i)));
    domain.addElement(new LinearElement(1, makeID({1, 2}), springStiffness(k1)));
    domain.addElement(new LinearElement(2, makeID({3, 4}), springStiffness(k2)));
    domain.addSP_Constraint(new SP_Constraint(1, 1, 0, 0.0, true));
    domain.addMP_Constraint(
        new MP_Constraint(1, 2, 3, makeMatrix(1, 1, {c}), makeID({0}), makeID({0})));
    addLinearPattern(domain);
    Vector load(1);
    load(0) = P;
    domain.addNodalLoad(new NodalLoad(1, 4, load), 1);
}

// The tied chain's displacements for the penalty factors of the support
// (aSP) and of the tie (aMP); infinite factors give the exact constraints.
// Spring k2 carries P and the tie hands c P to node 2, where k1 and the
// support's penalty spring carry it in series; the tie stretches by P / aMP.
struct TiedChainAnswer {
    double u2, u3, u4;
};

TiedChainAnswer tiedChainAnswer(double c, double k1, double k2, double P, double aSP, double aMP) {
    TiedChainAnswer answer;
    answer.u2 = c * P * (1.0 / k1 + 1.0 / aSP);
    answer.u3 = c * answer.u2 + P / aMP;
    answer.u4 = answer.u3 + P / k2;
    return answer;
}

} // namespace

TEST(ConstraintHandlerAnalysis, TwoSpringsInSeriesWithAnImposedEndDisplacement) {
    for (const Solver &solver : solvers()) {
        SCOPED_TRACE(solver.name());
        ModelDomain domain;
        twoSpringsInSeries(domain);
        Analysis a(domain, solver);
        ASSERT_EQ(a.analysis->analyze(1), 0);
        expectRelative(dispOf(domain, 2), 0.005, solver.tolerance);
        expectRelative(dispOf(domain, 3), 0.01, solver.tolerance);
        EXPECT_NEAR(dispOf(domain, 1), 0.0, solver.tolerance * 0.01);
        expectRelative(forceAtEnd(domain, 2), 5.0, solver.tolerance);
        expectRelative(domain.getElement(1)->getResistingForce()(0), -5.0, solver.tolerance);
    }
}

TEST(ConstraintHandlerAnalysis, TheImposedDisplacementFollowsTheLoadFactor) {
    for (const Solver &solver : solvers()) {
        SCOPED_TRACE(solver.name());
        ModelDomain domain;
        twoSpringsInSeries(domain);
        Analysis a(domain, solver, 0.5);
        ASSERT_EQ(a.analysis->analyze(1), 0);
        expectRelative(dispOf(domain, 2), 0.0025, solver.tolerance);
        ASSERT_EQ(a.analysis->analyze(1), 0);
        expectRelative(dispOf(domain, 2), 0.005, solver.tolerance);
        expectRelative(dispOf(domain, 3), 0.01, solver.tolerance);
    }
}

TEST(ConstraintHandlerAnalysis, TiedChains) {
    // c = 1 is an equal-dof tie, c = 2 a lever; k1 = 1000, k2 = 500, P = 10.
    // A tie penalty of 1e8 keeps the system well enough conditioned for the
    // answer to be checked with the penalty's own compliance.
    const double k1 = 1000.0, k2 = 500.0, P = 10.0, penaltyMP = 1.0e8;
    for (double c : {1.0, 2.0}) {
        for (const Solver &solver : solvers()) {
            SCOPED_TRACE(solver.name() + " c " + std::to_string(c));
            ModelDomain domain;
            tiedChain(domain, c, k1, k2, P);
            Analysis a(domain, solver, 1.0, penaltyMP);
            ASSERT_EQ(a.analysis->analyze(1), 0);
            bool lagrange = solver.handler == "Lagrange";
            TiedChainAnswer expected = tiedChainAnswer(c, k1, k2, P, lagrange ? HUGE_VAL : 1.0e12,
                                                       lagrange ? HUGE_VAL : penaltyMP);
            double tolerance = lagrange ? 1e-12 : 1e-9;
            expectRelative(dispOf(domain, 2), expected.u2, tolerance);
            expectRelative(dispOf(domain, 3), expected.u3, tolerance);
            expectRelative(dispOf(domain, 4), expected.u4, tolerance);
            // Spring k1 carries c P whatever the factors.
            expectRelative(forceAtEnd(domain, 1), c * P, tolerance);
        }
    }
}

TEST(ConstraintHandlerAnalysis, AModelChangeBetweenStepsRebuildsTheConstraints) {
    // After the first step a second spring of 1000 from node 2 to a new
    // fixed node 4 is added: node 2 then sits between three springs with
    // node 3 at 0.01 and nodes 1 and 4 at 0, so u2 = 0.01 / 3.
    for (const Solver &solver : solvers()) {
        SCOPED_TRACE(solver.name());
        ModelDomain domain;
        twoSpringsInSeries(domain);
        Analysis a(domain, solver);
        ASSERT_EQ(a.analysis->analyze(1), 0);
        domain.addNode(new Node(4, 1, 4.0));
        domain.addElement(new LinearElement(3, makeID({2, 4}), springStiffness(1000.0)));
        domain.addSP_Constraint(new SP_Constraint(3, 4, 0, 0.0, true));
        domain.setLoadConstant();
        domain.setCurrentTime(0.0);
        domain.setCommittedTime(0.0);
        ASSERT_EQ(a.analysis->analyze(1), 0);
        expectRelative(dispOf(domain, 2), 0.01 / 3.0, solver.tolerance);
    }
}

TEST(ConstraintHandlerAnalysis, AnOscillatorOnAConstrainedSupportInTime) {
    // Node 2 of mass 1 on a spring k = 4 pi^2 to node 1, which the handler
    // holds; a constant load 1 from rest, Newmark's average acceleration,
    // dt 0.1. The multiplier groups take no mass and no damping and say
    // nothing, so node 2 follows the rule's recurrence for one oscillator:
    // (k + 4 m / dt^2) u' = p + m (4 / dt^2 u + 4 / dt v + a),
    // a' = 4 / dt^2 (u' - u) - 4 / dt v - a, v' = v + dt / 2 (a + a').
    const double m = 1.0, k = 4.0 * std::acos(-1.0) * std::acos(-1.0), p = 1.0, dt = 0.1;
    std::vector<double> expected;
    double u = 0.0, v = 0.0, a = 0.0;
    for (int n = 0; n < 10; n++) {
        double next =
            (p + m * (4.0 / (dt * dt) * u + 4.0 / dt * v + a)) / (k + 4.0 * m / (dt * dt));
        double nextA = 4.0 / (dt * dt) * (next - u) - 4.0 / dt * v - a;
        v += dt / 2.0 * (a + nextA);
        u = next;
        a = nextA;
        expected.push_back(u);
    }

    const Solver solvers[] = {
        {"Lagrange", "FullGeneral", true, false, 1e-12},
        {"Lagrange", "BandGeneral", false, false, 1e-12},
        {"Penalty", "ProfileSPD", true, false, 1e-9},
    };
    for (const Solver &solver : solvers) {
        SCOPED_TRACE(solver.name());
        ModelDomain domain;
        domain.addNode(new Node(1, 1, 0.0));
        Node *mass = new Node(2, 1, 1.0);
        mass->setMass(makeMatrix(1, 1, {m}));
        domain.addNode(mass);
        domain.addElement(
            new MassSpringElement(1, makeID({1, 2}), springStiffness(k), Matrix(2, 2)));
        domain.addSP_Constraint(new SP_Constraint(1, 1, 0, 0.0, true));
        auto *pattern = new LoadPattern(1);
        pattern->setTimeSeries(new ConstantSeries(1.0));
        domain.addLoadPattern(pattern);
        Vector load(1);
        load(0) = p;
        domain.addNodalLoad(new NodalLoad(1, 2, load), 1);

        ConstraintHandler *handler;
        if (solver.handler == "Lagrange")
            handler = new LagrangeConstraintHandler(1.0, 1.0);
        else
            handler = new PenaltyConstraintHandler(1.0e12, 1.0e12);
        DOF_Numberer *numberer = solver.rcm ? new DOF_Numberer(*new RCM(true)) : new PlainNumberer;
        auto analysis = std::make_unique<DirectIntegrationAnalysis>(
            domain, *handler, *numberer, *new AnalysisModel, *new Linear,
            *makeSystem(solver.system), *new Newmark(0.5, 0.25));

        ConsoleRecorder console;
        for (int n = 0; n < 10; n++) {
            ASSERT_EQ(analysis->analyze(1, dt), 0);
            EXPECT_NEAR(dispOf(domain, 2), expected[n], solver.tolerance) << "step " << n + 1;
        }
        EXPECT_NEAR(dispOf(domain, 1), 0.0, solver.tolerance);
        EXPECT_EQ(console.text(), "");
        analysis->clearAll();
    }
}
