#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "TestElements.h"
#include "analysis/AnalysisModel.h"
#include "analysis/CTestNormDispIncr.h"
#include "analysis/CTestNormUnbalance.h"
#include "analysis/DOF_Group.h"
#include "analysis/DOF_Numberer.h"
#include "analysis/Linear.h"
#include "analysis/LoadControl.h"
#include "analysis/ModifiedNewton.h"
#include "analysis/NewtonRaphson.h"
#include "analysis/PlainHandler.h"
#include "analysis/PlainNumberer.h"
#include "analysis/RCM.h"
#include "analysis/SensitivityAlgorithmInterface.h"
#include "analysis/StaticAnalysis.h"
#include "core/RecordingStream.h"
#include "domain/Domain.h"
#include "domain/LinearSeries.h"
#include "domain/LoadPattern.h"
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

// The pieces of a static analysis, made as the analysis commands make them;
// the analysis deletes them all in clearAll, and the test stays ours.
struct Analysis {
    explicit Analysis(Domain &domain, StaticIntegrator *integrator = nullptr,
                      const std::string &system = "ProfileSPD", bool rcm = true)
        : test(new CTestNormUnbalance(1.0e-12, 25, 0)) {
        handler = new PlainHandler;
        numberer = rcm ? new DOF_Numberer(*new RCM(true)) : new PlainNumberer;
        model = new AnalysisModel;
        algorithm = new NewtonRaphson(*test);
        soe = makeSystem(system);
        this->integrator = integrator != nullptr ? integrator : new LoadControl(1.0, 1, 1.0, 1.0);
        analysis = new StaticAnalysis(domain, *handler, *numberer, *model, *algorithm, *soe,
                                      *this->integrator);
    }
    ~Analysis() {
        analysis->clearAll();
        delete analysis;
        delete test;
    }

    ConvergenceTest *test;
    PlainHandler *handler;
    DOF_Numberer *numberer;
    AnalysisModel *model;
    EquiSolnAlgo *algorithm;
    LinearSOE *soe;
    StaticIntegrator *integrator;
    StaticAnalysis *analysis;
};

// One node of one dof on a spring u + u^3, loaded by P = 2 lambda.
void cubicSpringModel(Domain &domain, double poisonAbove = HUGE_VAL, double k3 = 1.0) {
    domain.addNode(new Node(1, 1, 0.0));
    auto *spring = new CubicSpring(1, 1, 1.0, k3);
    spring->poisonAbove = poisonAbove;
    domain.addElement(spring);
    auto *pattern = new LoadPattern(1);
    pattern->setTimeSeries(new LinearSeries());
    domain.addLoadPattern(pattern);
    Vector load(1);
    load(0) = 2.0;
    domain.addNodalLoad(new NodalLoad(1, 1, load), 1);
}

double dispOf(Domain &domain, int node, int dof = 0) {
    return domain.getNode(node)->getDisp()(dof);
}

} // namespace

TEST(StaticAnalysis, NewtonSolvesTheCubicSpring) {
    ModelDomain domain;
    cubicSpringModel(domain);
    Analysis a(domain);
    EXPECT_EQ(a.analysis->analyze(1), 0);
    EXPECT_NEAR(dispOf(domain, 1), 1.0, 1e-12);
    EXPECT_EQ(domain.getCurrentTime(), 1.0);
}

// u + u^3 = 1: the real root of the cubic by Cardano's formula is
// cbrt(1/2 + sqrt(1/4 + 1/27)) + cbrt(1/2 - sqrt(1/4 + 1/27)) = 0.6823278038...
TEST(StaticAnalysis, HalfTheLoadGivesTheRootOfTheCubic) {
    ModelDomain domain;
    cubicSpringModel(domain);
    Analysis a(domain, new LoadControl(0.5, 1, 0.5, 0.5));
    ASSERT_EQ(a.analysis->analyze(1), 0);
    double r = std::sqrt(0.25 + 1.0 / 27.0);
    double root = std::cbrt(0.5 + r) + std::cbrt(0.5 - r);
    EXPECT_NEAR(root, 0.6823278038, 1e-10);
    EXPECT_NEAR(dispOf(domain, 1), root, 1e-10);

    ASSERT_EQ(a.analysis->analyze(1), 0);
    EXPECT_NEAR(dispOf(domain, 1), 1.0, 1e-12);
}

namespace {

struct Solver {
    std::string system;
    bool rcm;
};

class TwoBarTruss : public testing::TestWithParam<Solver> {};

std::string solverName(const testing::TestParamInfo<Solver> &info) {
    return info.param.system + (info.param.rcm ? "RCM" : "Plain");
}

// Solves [a b] x = c for two columns a and b.
void solve2(const double a[2], const double b[2], const double c[2], double x[2]) {
    double det = a[0] * b[1] - a[1] * b[0];
    x[0] = (c[0] * b[1] - c[1] * b[0]) / det;
    x[1] = (a[0] * c[1] - a[1] * c[0]) / det;
}

} // namespace

// Two bars of different stiffness meet at node 3 (3, 4) from the supports at
// (0, 0) and (5, 0) and carry the load (10, -20). The displacement follows
// from statics: the bar forces by the method of joints, the elongations by
// Hooke's law, the displacement from the two elongations.
TEST_P(TwoBarTruss, DisplacementsMatchTheMethodOfJoints) {
    const double EA1 = 1000.0, EA2 = 2500.0;
    const double P[2] = {10.0, -20.0};
    ModelDomain domain;
    domain.addNode(new Node(1, 2, 0.0, 0.0));
    domain.addNode(new Node(2, 2, 5.0, 0.0));
    domain.addNode(new Node(3, 2, 3.0, 4.0));
    domain.addElement(new LinearElement(1, makeID({1, 3}), barStiffness(0, 0, 3, 4, EA1)));
    domain.addElement(new LinearElement(2, makeID({2, 3}), barStiffness(5, 0, 3, 4, EA2)));
    int spTag = 1;
    for (int node : {1, 2})
        for (int dof : {0, 1})
            domain.addSP_Constraint(new SP_Constraint(spTag++, node, dof, 0.0, true));
    auto *pattern = new LoadPattern(1);
    pattern->setTimeSeries(new LinearSeries());
    domain.addLoadPattern(pattern);
    Vector load(2);
    load(0) = P[0];
    load(1) = P[1];
    domain.addNodalLoad(new NodalLoad(1, 3, load), 1);

    Analysis a(domain, nullptr, GetParam().system, GetParam().rcm);
    ASSERT_EQ(a.analysis->analyze(1), 0);

    // Unit vectors from the joint along each bar, towards the supports.
    const double L1 = 5.0, L2 = std::sqrt(20.0);
    const double toward1[2] = {-3.0 / L1, -4.0 / L1};
    const double toward2[2] = {2.0 / L2, -4.0 / L2};
    // Joint equilibrium: N1 toward1 + N2 toward2 + P = 0 (tension positive).
    double N[2];
    const double minusP[2] = {-P[0], -P[1]};
    solve2(toward1, toward2, minusP, N);
    // A bar lengthens by the displacement of the joint along the bar, away
    // from its support: -toward_i . u = N_i L_i / EA_i.
    const double elongation[2] = {N[0] * L1 / EA1, N[1] * L2 / EA2};
    const double rowX[2] = {-toward1[0], -toward2[0]};
    const double rowY[2] = {-toward1[1], -toward2[1]};
    double u[2];
    solve2(rowX, rowY, elongation, u);

    EXPECT_NEAR(dispOf(domain, 3, 0), u[0], 1e-10);
    EXPECT_NEAR(dispOf(domain, 3, 1), u[1], 1e-10);
    for (int node : {1, 2})
        for (int dof : {0, 1})
            EXPECT_EQ(dispOf(domain, node, dof), 0.0);
}

INSTANTIATE_TEST_SUITE_P(StaticAnalysis, TwoBarTruss,
                         testing::Values(Solver{"ProfileSPD", true}, Solver{"BandSPD", true},
                                         Solver{"BandGeneral", true}, Solver{"FullGeneral", true},
                                         Solver{"ProfileSPD", false}, Solver{"BandGeneral", false}),
                         solverName);

TEST(StaticAnalysis, ZeroStepsDoNothing) {
    ModelDomain domain;
    cubicSpringModel(domain);
    Analysis a(domain);
    EXPECT_EQ(a.analysis->analyze(0), 0);
    EXPECT_EQ(domain.getNode(1)->getDOF_Group(), nullptr);
    EXPECT_EQ(domain.getCurrentTime(), 0.0);
}

// The spring gives way past u = 2.5: the third load step cannot converge
// (a force that is not a number never does), and the Domain goes back to
// the second step.
TEST(StaticAnalysis, AFailedStepRevertsToTheLastCommittedStep) {
    ModelDomain domain;
    cubicSpringModel(domain, 2.5, 0.0);
    Analysis a(domain, new LoadControl(0.5, 1, 0.5, 0.5));
    ConsoleRecorder console;
    EXPECT_EQ(a.analysis->analyze(3), -3);
    EXPECT_EQ(domain.getCurrentTime(), 1.0);
    EXPECT_NEAR(dispOf(domain, 1), 2.0, 1e-12);
    EXPECT_NEAR(domain.getNode(1)->getTrialDisp()(0), 2.0, 1e-12);
    EXPECT_NE(console.text().find("StaticAnalysis::analyze() - the Algorithm failed at iteration: "
                                  "2 with domain at load factor 1.5\n"),
              std::string::npos)
        << console.text();

    // The analysis stays usable: a smaller step is fine.
    EXPECT_EQ(a.analysis->setIntegrator(*new LoadControl(0.1, 1, 0.1, 0.1)), 0);
    EXPECT_EQ(a.analysis->analyze(2), 0);
    EXPECT_NEAR(dispOf(domain, 1), 2.4, 1e-12);
}

namespace {

// Fails its newStep at a chosen step, after having moved the load factor.
class FailingLoadControl : public LoadControl {
public:
    explicit FailingLoadControl(int failAt) : LoadControl(1.0, 1, 1.0, 1.0), failAt(failAt) {}
    int newStep() override {
        LoadControl::newStep();
        return ++steps == failAt ? -1 : 0;
    }
    int revertToLastCommit() override {
        reverts++;
        return 0;
    }
    int failAt;
    int steps = 0;
    int reverts = 0;
};

class FailingCommitDomain : public ModelDomain {
public:
    int commit() override { return failCommit ? -1 : ModelDomain::commit(); }
    bool failCommit = false;
};

class StubSensitivity : public SensitivityAlgorithmInterface {
public:
    explicit StubSensitivity(Domain &domain, std::vector<double> &seen, bool fail = false)
        : domain(domain), seen(seen), fail(fail) {}
    int computeGradients() override {
        // The step is converged but not yet committed.
        seen.push_back(domain.getCurrentTime());
        seen.push_back(dispOf(domain, 1));
        return fail ? -1 : 0;
    }
    bool computesAtEachStep() override { return true; }
    Domain &domain;
    std::vector<double> &seen;
    bool fail;
};

} // namespace

TEST(StaticAnalysis, AFailedNewStepRevertsTheDomainButNotTheIntegrator) {
    ModelDomain domain;
    cubicSpringModel(domain);
    auto *integrator = new FailingLoadControl(2);
    Analysis a(domain, integrator);
    ConsoleRecorder console;
    EXPECT_EQ(a.analysis->analyze(3), -2);
    EXPECT_EQ(domain.getCurrentTime(), 1.0);
    EXPECT_EQ(integrator->reverts, 0);
    EXPECT_EQ(console.text(), "StaticAnalysis::analyze() - the Integrator failed at iteration: 1 "
                              "with domain at load factor 2\n");
}

TEST(StaticAnalysis, AFailedCommitRevertsAndReportsMinusFour) {
    FailingCommitDomain domain;
    cubicSpringModel(domain);
    auto *integrator = new FailingLoadControl(0);
    Analysis a(domain, integrator);
    domain.failCommit = true;
    ConsoleRecorder console;
    EXPECT_EQ(a.analysis->analyze(1), -4);
    EXPECT_EQ(integrator->reverts, 1);
    EXPECT_EQ(domain.getNode(1)->getTrialDisp()(0), 0.0);
    EXPECT_NE(console.text().find("StaticAnalysis::analyze() - the Integrator failed to commit at "
                                  "iteration: 0 with domain at load factor 1\n"),
              std::string::npos)
        << console.text();
}

TEST(StaticAnalysis, TheSensitivityAlgorithmRunsAfterEachConvergedStepBeforeTheCommit) {
    ModelDomain domain;
    cubicSpringModel(domain, HUGE_VAL, 0.0);
    Analysis a(domain, new LoadControl(0.5, 1, 0.5, 0.5));
    std::vector<double> seen;
    a.analysis->setSensitivityAlgorithm(new StubSensitivity(domain, seen));
    ASSERT_EQ(a.analysis->analyze(2), 0);
    EXPECT_EQ(seen, std::vector<double>({0.5, 0.0, 1.0, 1.0}));

    seen.clear();
    a.analysis->setSensitivityAlgorithm(new StubSensitivity(domain, seen, true));
    ConsoleRecorder console;
    EXPECT_EQ(a.analysis->analyze(1), -5);
    EXPECT_EQ(domain.getCurrentTime(), 1.0);
    EXPECT_NEAR(dispOf(domain, 1), 2.0, 1e-12);
}

TEST(StaticAnalysis, AModelThatCannotBeBuiltFailsAtTheFirstStep) {
    ModelDomain domain;
    domain.addNode(new Node(1, 1, 0.0)); // no elements
    Analysis a(domain);
    ConsoleRecorder console;
    EXPECT_EQ(a.analysis->analyze(2), -1);
    EXPECT_EQ(console.text(), "WARNING PlainHandler::handle() - the model has no elements: there "
                              "is nothing to analyse (define elements before analyze or eigen)\n"
                              "StaticAnalysis::handle() - ConstraintHandler::handle() failed"
                              "StaticAnalysis::analyze() - domainChanged failed at step 0 of 2\n");
}

TEST(StaticAnalysis, ChangesToTheModelBetweenCommandsRenumberTheEquations) {
    ModelDomain domain;
    cubicSpringModel(domain, HUGE_VAL, 0.0);
    Analysis a(domain, nullptr, "ProfileSPD", false);
    ASSERT_EQ(a.analysis->analyze(1), 0);
    EXPECT_EQ(a.model->getNumEqn(), 1);

    domain.addNode(new Node(2, 1, 1.0));
    domain.addElement(new CubicSpring(2, 2, 4.0, 0.0));
    Vector load(1);
    load(0) = 8.0;
    domain.addNodalLoad(new NodalLoad(2, 2, load), 1);
    ASSERT_EQ(a.analysis->analyze(1), 0);
    EXPECT_EQ(a.model->getNumEqn(), 2);
    EXPECT_EQ(domain.getNode(2)->getDOF_Group()->getID()(0), 1);
    EXPECT_NEAR(dispOf(domain, 1), 4.0, 1e-12); // load factor 2
    EXPECT_NEAR(dispOf(domain, 2), 4.0, 1e-12);

    // Removing (and deleting) a node, its element and its load is just
    // another change.
    delete domain.removeNodalLoad(2, 1);
    delete domain.removeElement(2);
    delete domain.removeNode(2);
    ASSERT_EQ(a.analysis->analyze(1), 0);
    EXPECT_EQ(a.model->getNumEqn(), 1);
    EXPECT_NEAR(dispOf(domain, 1), 6.0, 1e-12);
}

TEST(StaticAnalysis, PiecesCanBeReplacedBetweenSteps) {
    ModelDomain domain;
    cubicSpringModel(domain);
    // Modified Newton converges linearly: it gets a test of its own.
    CTestNormUnbalance patient(1.0e-10, 200, 0);
    Analysis a(domain, new LoadControl(0.5, 1, 0.5, 0.5));
    ASSERT_EQ(a.analysis->analyze(1), 0);

    EXPECT_EQ(a.analysis->setLinearSOE(*makeSystem("BandGeneral")), 0);
    EXPECT_EQ(a.analysis->setAlgorithm(*new ModifiedNewton(patient)), 0);
    EXPECT_EQ(a.analysis->setIntegrator(*new LoadControl(0.25, 1, 0.25, 0.25)), 0);
    ASSERT_EQ(a.analysis->analyze(2), 0);
    EXPECT_NEAR(dispOf(domain, 1), 1.0, 1e-10);

    EXPECT_EQ(a.analysis->setAlgorithm(*new Linear), 0);
    EXPECT_EQ(a.analysis->initialize(), 0);
}

// A nodal load of two values on the spring's node of one dof cannot be put on
// it: the step fails at once rather than run without the load and commit,
// and says why; the analysis goes on once the load is gone.
TEST(StaticAnalysis, AStepWhoseLoadDoesNotFitItsNodeFails) {
    ModelDomain domain;
    cubicSpringModel(domain);
    domain.addNodalLoad(new NodalLoad(2, 1, Vector(2)), 1);
    Analysis a(domain);
    ConsoleRecorder console;
    EXPECT_EQ(a.analysis->analyze(1), -2);
    EXPECT_EQ(domain.getCurrentTime(), 0.0);
    EXPECT_EQ(dispOf(domain, 1), 0.0);
    EXPECT_NE(
        console.text().find("Node::addunbalLoad - load to add of incorrect size 2 should be 1"),
        std::string::npos)
        << console.text();
    EXPECT_NE(console.text().find("StaticAnalysis::analyze() - a nodal load does not fit its node"),
              std::string::npos)
        << console.text();

    delete domain.removeNodalLoad(2, 1);
    // u + u^3 = 2 at u = 1.
    EXPECT_EQ(a.analysis->analyze(1), 0);
    EXPECT_NEAR(dispOf(domain, 1), 1.0, 1e-10);
}

// The line that names a singular equation names the equation the node's
// group carries (counted from 1), for every system: node 1 on a spring to the ground and
// node 2 on a spring to node 1, node 3 held by nothing (no stiffness, no
// element); then nodes 2 and 3 on a spring to each other alone (a
// mechanism: the two move together freely).
TEST(StaticAnalysis, ASingularEquationIsNamedByItsNodeAndDof) {
    const char *systems[] = {"FullGeneral", "BandGeneral", "BandSPD", "ProfileSPD"};
    for (bool tied : {false, true}) {
        for (const char *system : systems) {
            SCOPED_TRACE(std::string(system) + (tied ? " tied" : " free"));
            ModelDomain domain;
            for (int tag = 1; tag <= 3; tag++)
                domain.addNode(new Node(tag, 1, double(tag)));
            Matrix K(2, 2);
            K(0, 0) = K(1, 1) = 1.0;
            K(0, 1) = K(1, 0) = -1.0;
            Matrix ground(1, 1);
            ground(0, 0) = 1.0;
            domain.addElement(new LinearElement(1, makeID({1}), ground));
            if (tied)
                domain.addElement(new LinearElement(2, makeID({2, 3}), K));
            else
                domain.addElement(new LinearElement(2, makeID({1, 2}), K));
            auto *pattern = new LoadPattern(1);
            pattern->setTimeSeries(new LinearSeries());
            domain.addLoadPattern(pattern);
            Vector load(1);
            load(0) = 1.0;
            domain.addNodalLoad(new NodalLoad(1, 1, load), 1);
            Analysis a(domain, nullptr, system);
            ConsoleRecorder console;
            EXPECT_EQ(a.analysis->analyze(1), -3);
            int expected = -1;
            std::string where;
            if (tied) {
                // Either end of the free pair may be the one named.
                for (int node : {2, 3}) {
                    std::string line =
                        "WARNING equation " +
                        std::to_string(domain.getNode(node)->getDOF_Group()->getID()(0) + 1) +
                        " (node " + std::to_string(node) +
                        ", dof 1) has stiffness, but the stiffness matrix is "
                        "singular at it";
                    if (console.text().find(line) != std::string::npos)
                        expected = node;
                }
            } else {
                expected = domain.getNode(3)->getDOF_Group()->getID()(0);
                where = "WARNING equation " + std::to_string(expected + 1) +
                        " (node 3, dof 1) has no stiffness: a free dof without support or "
                        "element\n";
                if (console.text().find(where) == std::string::npos)
                    expected = -1;
            }
            EXPECT_GE(expected, 0) << console.text();
        }
    }
}
