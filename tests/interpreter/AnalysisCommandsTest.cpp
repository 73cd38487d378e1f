// The analysis commands driven through the interpreter on models of small
// test bars: the pieces each command builds, how they reach a running
// analysis, and the displacements of models solved by hand.

#include <cmath>
#include <initializer_list>
#include <string>

#include <gtest/gtest.h>

#include "analysis/CTestEnergyIncr.h"
#include "analysis/CTestNormDispIncr.h"
#include "analysis/CTestNormUnbalance.h"
#include "analysis/ConstraintHandler.h"
#include "analysis/ConvergenceTest.h"
#include "analysis/EquiSolnAlgo.h"
#include "analysis/SensitivityAlgorithmInterface.h"
#include "core/ID.h"
#include "core/Matrix.h"
#include "core/RecordingStream.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/Element.h"
#include "domain/MemoryChannel.h"
#include "domain/Node.h"
#include "equations/LinearSOE.h"
#include "equations/SymSparseLinSOE.h"
#include "interpreter/CommandLayer.h"
#include "interpreter/commands.h"

namespace {

// A bar between two nodes of one or two dofs (small displacements) whose
// axial force is N = k1 e + k3 e^3 for the elongation e. It counts its
// tangent and initial-stiffness requests.
class TestBar : public Element {
public:
    TestBar(int tag, int nodeI, int nodeJ, double k1, double k3 = 0.0)
        : Element(tag, 0), k1(k1), k3(k3), nodeTags(2) {
        nodeTags(0) = nodeI;
        nodeTags(1) = nodeJ;
    }

    void setDomain(Domain *domain) override {
        DomainItem::setDomain(domain);
        nodes[0] = domain->getNode(nodeTags(0));
        nodes[1] = domain->getNode(nodeTags(1));
        dofs = nodes[0]->getNumDOF();
        const Vector &xI = nodes[0]->getCoords();
        const Vector &xJ = nodes[1]->getCoords();
        double length = 0.0;
        for (int k = 0; k < dofs; k++)
            length += (xJ(k) - xI(k)) * (xJ(k) - xI(k));
        length = std::sqrt(length);
        for (int k = 0; k < dofs; k++)
            cosines[k] = (xJ(k) - xI(k)) / length;
        stiffness = Matrix(2 * dofs, 2 * dofs);
        force = Vector(2 * dofs);
    }

    int getNumNodes() const override { return 2; }
    const ID &getNodeTags() const override { return nodeTags; }
    Node **getNodePtrs() override { return nodes; }
    int getNumDOF() const override { return 2 * dofs; }
    int revertToLastCommit() override { return 0; }

    const Matrix &getTangentStiff() override {
        tangentCalls++;
        double e = elongation();
        return fill(k1 + 3.0 * k3 * e * e);
    }
    const Matrix &getInitialStiff() override {
        initialCalls++;
        return fill(k1);
    }
    const Vector &getResistingForce() override {
        double e = elongation();
        double axial = k1 * e + k3 * e * e * e;
        for (int k = 0; k < dofs; k++) {
            force(k) = -axial * cosines[k];
            force(dofs + k) = axial * cosines[k];
        }
        return force;
    }

    void zeroLoad() override {}
    int addLoad(ElementalLoad *, double) override { return -1; }
    int addInertiaLoadToUnbalance(const Vector &) override { return 0; }
    void Print(MessageStream &s, int) override { s << "TestBar " << getTag() << "\n"; }
    int sendSelf(int, ObjectChannel &) override { return -1; }
    int recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) override { return -1; }

    int tangentCalls = 0;
    int initialCalls = 0;

private:
    double elongation() const {
        const Vector &uI = nodes[0]->getTrialDisp();
        const Vector &uJ = nodes[1]->getTrialDisp();
        double e = 0.0;
        for (int k = 0; k < dofs; k++)
            e += (uJ(k) - uI(k)) * cosines[k];
        return e;
    }
    const Matrix &fill(double k) {
        for (int a = 0; a < dofs; a++)
            for (int b = 0; b < dofs; b++) {
                double kab = k * cosines[a] * cosines[b];
                stiffness(a, b) = stiffness(dofs + a, dofs + b) = kab;
                stiffness(a, dofs + b) = stiffness(dofs + a, b) = -kab;
            }
        return stiffness;
    }

    double k1, k3;
    ID nodeTags;
    Node *nodes[2] = {nullptr, nullptr};
    int dofs = 0;
    double cosines[2] = {0.0, 0.0};
    Matrix stiffness;
    Vector force;
};

// An element at one node of two dofs with a constant stiffness K (given by
// rows), resisting K u.
class MatrixElement : public Element {
public:
    MatrixElement(int tag, int node, std::initializer_list<double> rows)
        : Element(tag, 0), nodeTags(1), stiffness(2, 2), force(2) {
        nodeTags(0) = node;
        auto k = rows.begin();
        for (int a = 0; a < 2; a++)
            for (int b = 0; b < 2; b++)
                stiffness(a, b) = *k++;
    }

    void setDomain(Domain *domain) override {
        DomainItem::setDomain(domain);
        theNode = domain->getNode(nodeTags(0));
    }
    int getNumNodes() const override { return 1; }
    const ID &getNodeTags() const override { return nodeTags; }
    Node **getNodePtrs() override { return &theNode; }
    int getNumDOF() const override { return 2; }
    int revertToLastCommit() override { return 0; }
    const Matrix &getTangentStiff() override { return stiffness; }
    const Matrix &getInitialStiff() override { return stiffness; }
    const Vector &getResistingForce() override {
        force.addMatrixVector(0.0, stiffness, theNode->getTrialDisp(), 1.0);
        return force;
    }
    void zeroLoad() override {}
    int addLoad(ElementalLoad *, double) override { return -1; }
    int addInertiaLoadToUnbalance(const Vector &) override { return 0; }
    void Print(MessageStream &s, int) override { s << "MatrixElement " << getTag() << "\n"; }
    int sendSelf(int, ObjectChannel &) override { return -1; }
    int recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) override { return -1; }

private:
    ID nodeTags;
    Node *theNode = nullptr;
    Matrix stiffness;
    Vector force;
};

// A sensitivity algorithm that counts its calls and its deletion.
class CountingSensitivity : public SensitivityAlgorithmInterface {
public:
    CountingSensitivity(int &calls, bool &deleted) : calls(calls), deleted(deleted) {}
    ~CountingSensitivity() override { deleted = true; }
    int computeGradients() override {
        calls++;
        return 0;
    }
    bool computesAtEachStep() override { return true; }

private:
    int &calls;
    bool &deleted;
};

class AnalysisCommandsTest : public ::testing::Test {
protected:
    AnalysisCommandsTest() : interp(Tcl_CreateInterp()) { registerStartupCommands(interp); }
    ~AnalysisCommandsTest() override {
        run("wipe");
        Tcl_DeleteInterp(interp);
    }

    int run(const std::string &script) { return Tcl_Eval(interp, script.c_str()); }
    std::string result() const { return Tcl_GetStringResult(interp); }

    // Runs the script, which must succeed, and returns its result.
    std::string eval(const std::string &script) {
        EXPECT_EQ(run(script), TCL_OK) << script << ": " << result();
        return result();
    }

    double nodeDisp(int node, int dof) {
        return std::stod(eval("nodeDisp " + std::to_string(node) + " " + std::to_string(dof)));
    }

    TestBar *addBar(int tag, int nodeI, int nodeJ, double k1, double k3 = 0.0) {
        TestBar *bar = new TestBar(tag, nodeI, nodeJ, k1, k3);
        EXPECT_TRUE(theDomain.addElement(bar));
        return bar;
    }

    // The unsymmetric two-bar truss: supports A (0, 0) and B (4, 0), the
    // free joint C (1, 3), bars AC (EA 1000) and BC (EA 2000).
    void buildTwoBarTruss() {
        eval("model basic -ndm 2 -ndf 2; node 1 0.0 0.0; node 2 4.0 0.0; node 3 1.0 3.0;"
             "fix 1 1 1; fix 2 1 1");
        addBar(1, 1, 3, 1000.0 / std::sqrt(10.0));
        addBar(2, 2, 3, 2000.0 / std::sqrt(18.0));
    }

    // The joint displacement of the two-bar truss under the load (Px, Py),
    // by the method of joints: the bar forces from the equilibrium of joint
    // C, their elongations N L / EA, and the displacement whose projections
    // on the bars are those elongations.
    static void twoBarDisplacement(double Px, double Py, double &ux, double &uy) {
        // Unit vectors from the joint towards the supports.
        const double ax = -1.0 / std::sqrt(10.0), ay = -3.0 / std::sqrt(10.0);
        const double bx = 1.0 / std::sqrt(2.0), by = -1.0 / std::sqrt(2.0);
        // Na a + Nb b + P = 0, tension positive.
        double det = ax * by - bx * ay;
        double Na = (-Px * by + bx * Py) / det;
        double Nb = (-ax * Py + Px * ay) / det;
        double ea = Na * std::sqrt(10.0) / 1000.0;
        double eb = Nb * std::sqrt(18.0) / 2000.0;
        // The elongation of a bar is the joint's displacement along the
        // direction away from its support: -u.a = ea, -u.b = eb.
        ux = (-ea * by + eb * ay) / det;
        uy = (-ax * eb + ea * bx) / det;
    }

    Tcl_Interp *interp;
};

// Every system word, the sparse ones with each of their options.
const char *const everySystem[] = {
    "ProfileSPD",    "BandSPD",   "BandGeneral",       "FullGeneral",
    "SparseGeneral", "SparseGEN", "SparseGeneral piv", "SparseGEN -piv",
    "UmfPack",       "SparseSPD", "SparseSPD 2",       "SparseSPD 3",
};

TEST_F(AnalysisCommandsTest, TheTwoBarTrussInEverySystem) {
    double ux, uy;
    twoBarDisplacement(10.0, -20.0, ux, uy);
    for (const char *system : everySystem) {
        for (const char *numberer : {"Plain", "RCM"}) {
            SCOPED_TRACE(std::string(system) + " " + numberer);
            buildTwoBarTruss();
            eval("pattern Plain 1 Linear {load 3 10.0 -20.0}");
            eval(std::string("system ") + system + "; numberer " + numberer +
                 "; constraints Plain; integrator LoadControl 1.0; algorithm Linear;"
                 "analysis Static");
            EXPECT_EQ(eval("analyze 1"), "0");
            EXPECT_NEAR(nodeDisp(3, 1), ux, 1e-10 * std::fabs(ux));
            EXPECT_NEAR(nodeDisp(3, 2), uy, 1e-10 * std::fabs(uy));
            EXPECT_EQ(nodeDisp(1, 1), 0.0);
            eval("wipe");
        }
    }
}

TEST_F(AnalysisCommandsTest, ATridiagonalSystemOfOrder1000InEverySystem) {
    // A chain of unit springs between nodes 0 .. n+1, both ends fixed, a unit
    // load on every free node: K = tridiag(-1, 2, -1), x_i = i (n + 1 - i) / 2.
    const int n = 1000;
    std::string model = "model basic -ndm 1 -ndf 1;"
                        "for {set i 0} {$i <= 1001} {incr i} {node [expr {$i + 1}] $i.0};"
                        "fix 1 1; fix 1002 1;"
                        "pattern Plain 1 Linear {"
                        "  for {set i 1} {$i <= 1000} {incr i} {load [expr {$i + 1}] 1.0}}";
    for (const char *system : everySystem) {
        for (const char *numberer : {"Plain", "RCM"}) {
            SCOPED_TRACE(std::string(system) + " " + numberer);
            eval(model);
            for (int i = 0; i <= n; i++)
                addBar(i + 1, i + 1, i + 2, 1.0);
            eval(std::string("system ") + system + "; numberer " + numberer +
                 "; algorithm Linear; analysis Static");
            EXPECT_EQ(eval("analyze 1"), "0");
            double worst = 0.0;
            for (int i = 1; i <= n; i++) {
                double expected = i * (n + 1.0 - i) / 2.0;
                double got = theDomain.getNode(i + 1)->getTrialDisp()(0);
                worst = std::fmax(worst, std::fabs(got - expected) / expected);
            }
            EXPECT_LT(worst, 1e-9);
            eval("wipe");
        }
    }
}

TEST_F(AnalysisCommandsTest, NewtonSolvesTheCubicSpringWithTheDefaults) {
    // N = u + u^3 against the load 2: u = 1. With load steps of 0.5 the
    // first step solves u + u^3 = 1.
    eval("model basic -ndm 1 -ndf 1; node 1 0.0; node 2 1.0; fix 1 1;"
         "pattern Plain 1 Linear {load 2 2.0}");
    addBar(1, 1, 2, 1.0, 1.0);
    ConsoleRecorder console;
    eval("test NormUnbalance 1e-12 25; analysis Static");
    EXPECT_EQ(eval("analyze 1"), "0");
    EXPECT_NEAR(nodeDisp(2, 1), 1.0, 1e-10);

    eval("reset; setTime 0.0; integrator LoadControl 0.5");
    EXPECT_EQ(eval("analyze 1"), "0");
    EXPECT_NEAR(nodeDisp(2, 1), 0.6823278038, 1e-10);
    EXPECT_EQ(eval("getTime"), "0.500000");
    EXPECT_EQ(eval("analyze 1"), "0");
    EXPECT_NEAR(nodeDisp(2, 1), 1.0, 1e-10);
}

TEST_F(AnalysisCommandsTest, TheTangentOptionsReachTheAlgorithm) {
    // u + 0.1 u^3 = 1.1 has u = 1; the initial stiffness alone converges
    // there too, slowly.
    struct Case {
        const char *algorithm;
        bool wantTangent;
        bool wantInitial;
    };
    const Case cases[] = {
        {"Newton", true, false},
        {"Newton -initial", false, true},
        {"Newton -tol -initial", true, false}, // only the third word is looked at
        {"Newton -secant", true, false},       // a static integrator's secant is the tangent
        {"Newton -initialThenCurrent", true, true},
        {"ModifiedNewton -initial", false, true},
        {"PeriodicNewton -initial -maxCount 2", false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.algorithm);
        eval("model basic -ndm 1 -ndf 1; node 1 0.0; node 2 1.0; fix 1 1;"
             "pattern Plain 1 Linear {load 2 1.1}");
        TestBar *bar = addBar(1, 1, 2, 1.0, 0.1);
        eval(std::string("test NormUnbalance 1e-12 200; algorithm ") + c.algorithm +
             "; analysis Static");
        EXPECT_EQ(eval("analyze 1"), "0");
        EXPECT_NEAR(nodeDisp(2, 1), 1.0, 1e-10);
        EXPECT_EQ(bar->tangentCalls > 0, c.wantTangent);
        EXPECT_EQ(bar->initialCalls > 0, c.wantInitial);
        eval("wipe");
    }
}

TEST_F(AnalysisCommandsTest, ModifiedNewtonFormsOneTangentPerStep) {
    eval("model basic -ndm 1 -ndf 1; node 1 0.0; node 2 1.0; fix 1 1;"
         "pattern Plain 1 Linear {load 2 1.1}");
    TestBar *bar = addBar(1, 1, 2, 1.0, 0.1);
    eval("test NormUnbalance 1e-12 200; algorithm ModifiedNewton; analysis Static");
    EXPECT_EQ(eval("analyze 2"), "0");
    EXPECT_EQ(bar->tangentCalls, 2);
    EXPECT_EQ(bar->initialCalls, 0);
}

TEST_F(AnalysisCommandsTest, TheConvergenceTestFollowsTheWordCount) {
    ConsoleRecorder console;
    eval("analysis Static");
    struct Case {
        const char *command;
        int maxIterations;
    };
    const Case cases[] = {
        {"test NormDispIncr", 25},
        {"test NormDispIncr 1e-8", 25},
        {"test NormDispIncr 1e-8 10", 10},
        {"test NormDispIncr 1e-8 10 0", 10},
        {"test NormDispIncr 1e-8 10 5 x", 25}, // six words: the defaults
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        eval(c.command);
        ConvergenceTest *test = theCommandLayer.convergenceTest;
        ASSERT_NE(dynamic_cast<CTestNormDispIncr *>(test), nullptr);
        EXPECT_EQ(test->getMaxIterations(), c.maxIterations);
        // The algorithm is handed every new test.
        EXPECT_EQ(theCommandLayer.algorithm->getTest(), test);
    }
    // A refused test leaves the current one in place.
    ConvergenceTest *kept = theCommandLayer.convergenceTest;
    EXPECT_EQ(run("test EnergyIncr 1e-8 x"), TCL_ERROR);
    EXPECT_EQ(run("test Energy 1e-8 3"), TCL_ERROR);
    EXPECT_EQ(theCommandLayer.convergenceTest, kept);
    eval("test EnergyIncr 1e-8 3");
    EXPECT_NE(dynamic_cast<CTestEnergyIncr *>(theCommandLayer.convergenceTest), nullptr);
}

TEST_F(AnalysisCommandsTest, TheDefaultAlgorithmUsesAGivenTest) {
    ConsoleRecorder console;
    eval("test NormDispIncr 1e-9 7; analysis Static");
    EXPECT_EQ(theCommandLayer.algorithm->getTest(), theCommandLayer.convergenceTest);
    EXPECT_NE(dynamic_cast<CTestNormDispIncr *>(theCommandLayer.convergenceTest), nullptr);
    eval("wipeAnalysis; analysis Static");
    ConvergenceTest *test = theCommandLayer.convergenceTest;
    ASSERT_NE(dynamic_cast<CTestNormUnbalance *>(test), nullptr);
    EXPECT_EQ(test->getMaxIterations(), 25);
    EXPECT_EQ(theCommandLayer.algorithm->getTest(), test);
}

TEST_F(AnalysisCommandsTest, AFailedStepIsAResultAndTheModelStaysAtItsCommit) {
    // A bar without stiffness: the factorisation meets a zero pivot.
    eval("model basic -ndm 1 -ndf 1; node 1 0.0; node 2 1.0; fix 1 1;"
         "pattern Plain 1 Linear {load 2 1.0}");
    addBar(1, 1, 2, 0.0);
    ConsoleRecorder console;
    eval("algorithm Linear; analysis Static");
    console.clear();
    EXPECT_EQ(run("analyze 3"), TCL_OK);
    EXPECT_EQ(result(), "-3");
    EXPECT_NE(
        console.text().find("StaticAnalysis::analyze() - the Algorithm failed at iteration: 0"),
        std::string::npos);
    EXPECT_NE(console.text().find("Tarvelin > analyze failed, returned: -3 error flag\n"),
              std::string::npos);
    EXPECT_EQ(eval("getTime"), "0.000000");
    EXPECT_EQ(nodeDisp(2, 1), 0.0);
}

TEST_F(AnalysisCommandsTest, PiecesChangedWhileTheAnalysisRuns) {
    double ux, uy;
    twoBarDisplacement(10.0, -20.0, ux, uy);
    buildTwoBarTruss();
    eval("pattern Plain 1 Linear {load 3 10.0 -20.0}");
    ConsoleRecorder console;
    eval("algorithm Linear; analysis Static");
    EXPECT_EQ(eval("analyze 1"), "0");
    // A new system and integrator are taken at once: two more steps of
    // 0.25 reach the load factor 1.5.
    eval("system BandGeneral; integrator LoadControl 0.25");
    EXPECT_EQ(eval("analyze 2"), "0");
    EXPECT_EQ(eval("getTime"), "1.500000");
    EXPECT_NEAR(nodeDisp(3, 1), 1.5 * ux, 1e-10 * std::fabs(ux));
    // And a new algorithm with its test.
    eval("test NormUnbalance 1e-12 5; algorithm Newton");
    EXPECT_EQ(eval("analyze 2"), "0");
    EXPECT_NEAR(nodeDisp(3, 2), 2.0 * uy, 1e-10 * std::fabs(uy));
    // reset returns the model to its start; the next step starts there.
    eval("reset");
    EXPECT_EQ(nodeDisp(3, 1), 0.0);
    eval("initialize");
    EXPECT_EQ(nodeDisp(3, 1), 0.0);
}

TEST_F(AnalysisCommandsTest, LoadConstKeepsTheFirstLoadsForTheNextPhase) {
    // The vertical load is applied and held constant with the time put back
    // to 0; the horizontal one then rises to its full value at time 1.
    double ux1, uy1, ux2, uy2;
    twoBarDisplacement(0.0, -20.0, ux1, uy1);
    twoBarDisplacement(10.0, 0.0, ux2, uy2);
    buildTwoBarTruss();
    eval("pattern Plain 1 Linear {load 3 0.0 -20.0}");
    ConsoleRecorder console;
    eval("algorithm Linear; integrator LoadControl 0.5; analysis Static");
    EXPECT_EQ(eval("analyze 2"), "0");
    EXPECT_NEAR(nodeDisp(3, 2), uy1, 1e-10 * std::fabs(uy1));
    eval("loadConst -time 0.0");
    EXPECT_EQ(eval("getTime"), "0.000000");
    eval("pattern Plain 2 Linear {load 3 10.0 0.0}");
    EXPECT_EQ(eval("analyze 2"), "0");
    EXPECT_EQ(eval("getTime"), "1.000000");
    EXPECT_NEAR(nodeDisp(3, 1), ux1 + ux2, 1e-10 * std::fabs(ux1 + ux2));
    EXPECT_NEAR(nodeDisp(3, 2), uy1 + uy2, 1e-10 * std::fabs(uy1 + uy2));
}

TEST_F(AnalysisCommandsTest, WipeAnalysisKeepsTheModelForANewAnalysis) {
    double ux, uy;
    twoBarDisplacement(10.0, -20.0, ux, uy);
    buildTwoBarTruss();
    eval("pattern Plain 1 Linear {load 3 10.0 -20.0}");
    ConsoleRecorder console;
    eval("system BandSPD; analysis Static");
    EXPECT_EQ(eval("analyze 1"), "0");
    eval("wipeAnalysis");
    EXPECT_EQ(theCommandLayer.staticAnalysis, nullptr);
    EXPECT_EQ(theCommandLayer.convergenceTest, nullptr);
    EXPECT_NEAR(nodeDisp(3, 1), ux, 1e-10 * std::fabs(ux));
    eval("algorithm Linear; analysis Static");
    EXPECT_EQ(eval("analyze 1"), "0");
    EXPECT_NEAR(nodeDisp(3, 1), 2.0 * ux, 1e-10 * std::fabs(ux));
    // wipe removes the analysis with the model it refers to.
    eval("wipe");
    EXPECT_EQ(theDomain.getNumNodes(), 0);
    EXPECT_EQ(run("analyze 1"), TCL_ERROR);
}

TEST_F(AnalysisCommandsTest, ASensitivityAlgorithmRunsAtEachStepUntilRemoved) {
    int calls = 0;
    bool deleted = false;
    eval("model basic -ndm 1 -ndf 1; node 1 0.0; node 2 1.0; fix 1 1;"
         "pattern Plain 1 Linear {load 2 1.0}");
    addBar(1, 1, 2, 2.0);
    theCommandLayer.sensitivityAlgorithm = new CountingSensitivity(calls, deleted);
    ConsoleRecorder console;
    eval("algorithm Linear; analysis Static");
    EXPECT_EQ(eval("analyze 3"), "0");
    EXPECT_EQ(calls, 3);
    // A new analysis takes it over from the old one.
    eval("analysis Static");
    EXPECT_EQ(eval("analyze 1"), "0");
    EXPECT_EQ(calls, 4);
    EXPECT_FALSE(deleted);
    eval("remove sensitivityAlgorithm");
    EXPECT_TRUE(deleted);
    EXPECT_EQ(theCommandLayer.sensitivityAlgorithm, nullptr);
    EXPECT_EQ(eval("analyze 1"), "0");
    EXPECT_EQ(calls, 4);
}

} // namespace

TEST_F(AnalysisCommandsTest, TheConstraintsWordsBuildTheirHandlers) {
    struct Case {
        const char *command;
        int classTag;
        double alphaSP, alphaMP;
    };
    const Case cases[] = {
        {"constraints Plain", 1, 0.0, 0.0},
        {"constraints Lagrange", 2, 1.0, 1.0},
        {"constraints Lagrange 2.0 3.0", 2, 2.0, 3.0},
        // Only a command of exactly four words gives the factors.
        {"constraints Lagrange 2.0", 2, 1.0, 1.0},
        {"constraints Lagrange 2.0 3.0 4.0", 2, 1.0, 1.0},
        {"constraints Penalty 1e12 1e10", 3, 1.0e12, 1.0e10},
    };
    ConsoleRecorder console;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        eval(c.command);
        ConstraintHandler *handler = theCommandLayer.handler;
        ASSERT_NE(handler, nullptr);
        EXPECT_EQ(handler->getClassTag(), c.classTag);
        if (c.classTag != 1) {
            // The factors as the handler saves them.
            MemoryChannel channel;
            handler->setDbTag(channel.newDbTag());
            ASSERT_EQ(handler->sendSelf(1, channel), 0);
            Vector factors(2);
            ASSERT_EQ(channel.recvVector(handler->getDbTag(), 1, factors), 0);
            EXPECT_EQ(factors(0), c.alphaSP);
            EXPECT_EQ(factors(1), c.alphaMP);
        }
        // The analysis takes the handler over, and wipeAnalysis deletes it.
        eval("analysis Static; wipeAnalysis");
    }
}

TEST_F(AnalysisCommandsTest, ConstraintsWordsThatCannotBeReadChangeNothing) {
    struct Case {
        const char *command;
        const char *message;
    };
    const Case cases[] = {
        {"constraints Penalty 1e12", "WARNING: need to specify alpha: handler Penalty alpha \n"},
        {"constraints Penalty", "WARNING: need to specify alpha: handler Penalty alpha \n"},
        // A factor that is not a number: only the interpreter's error.
        {"constraints Penalty x 1e12", ""},
        {"constraints Penalty 1e12 x", ""},
        {"constraints Lagrange 1.0 x", ""},
        {"constraints Transformed", "WARNING No ConstraintHandler type exists (Plain, Penalty,\n"
                                    " Lagrange, Transformation) only\n"},
    };
    eval("constraints Plain");
    ConstraintHandler *kept = theCommandLayer.handler;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        ConsoleRecorder console;
        EXPECT_EQ(run(c.command), TCL_ERROR);
        EXPECT_EQ(console.text(), c.message);
        EXPECT_EQ(theCommandLayer.handler, kept);
    }
    ConsoleRecorder console;
    eval("analysis Static; wipeAnalysis");
}

TEST_F(AnalysisCommandsTest, AnImposedDisplacementUnderLagrangeAndPenalty) {
    // Two springs of 1000 in series, node 1 fixed, node 3 moved 0.01 by an
    // SP of the pattern: node 2 moves 0.005.
    const char *setups[] = {
        "constraints Lagrange; system BandGeneral",
        "constraints Lagrange; system FullGeneral",
        "constraints Penalty 1e12 1e12; system ProfileSPD",
        "constraints Penalty 1e12 1e12; system BandGeneral",
        "constraints Lagrange; system SparseGeneral",
        "constraints Lagrange; system UmfPack",
        "constraints Penalty 1e12 1e12; system SparseSPD",
        "constraints Penalty 1e12 1e12; system SparseGeneral",
        "constraints Penalty 1e12 1e12; system UmfPack",
    };
    for (const char *setup : setups) {
        SCOPED_TRACE(setup);
        eval("model basic -ndm 1 -ndf 1; node 1 0.0; node 2 1.0; node 3 2.0; fix 1 1;"
             "pattern Plain 1 Linear {sp 3 1 0.01}");
        addBar(1, 1, 2, 1000.0);
        addBar(2, 2, 3, 1000.0);
        eval(std::string(setup) + "; numberer RCM; algorithm Linear; integrator LoadControl 1.0;"
                                  "analysis Static");
        EXPECT_EQ(eval("analyze 1"), "0");
        EXPECT_NEAR(nodeDisp(2, 1), 0.005, 0.005 * 1e-8);
        EXPECT_NEAR(nodeDisp(3, 1), 0.01, 0.01 * 1e-8);
        eval("wipe");
    }
}

// A diagonal far smaller than the entry below it: taken as the pivot it
// loses every digit of the first unknown, so the pivoting words show in the
// answer. K = [[1e-20, 1], [1, 1]] at one node, load (1, 2): u = (1, 1).
TEST_F(AnalysisCommandsTest, TheSparseGeneralPivotingWords) {
    struct Case {
        const char *words;
        bool pivots;
    };
    const Case cases[] = {
        {"SparseGeneral", false}, {"SparseGeneral p", true},      {"SparseGeneral piv", true},
        {"SparseGEN -piv", true}, {"SparseGeneral x -piv", true}, {"SparseGeneral pivot", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.words);
        eval("model basic -ndm 2 -ndf 2; node 1 0.0 0.0; pattern Plain 1 Linear {load 1 1.0 2.0}");
        ASSERT_TRUE(theDomain.addElement(new MatrixElement(1, 1, {1e-20, 1.0, 1.0, 1.0})));
        eval(std::string("system ") + c.words +
             "; numberer Plain; constraints Plain; integrator LoadControl 1.0; algorithm Linear;"
             "analysis Static");
        EXPECT_EQ(eval("analyze 1"), "0");
        EXPECT_NEAR(nodeDisp(1, 2), 1.0, 1e-12);
        if (c.pivots)
            EXPECT_NEAR(nodeDisp(1, 1), 1.0, 1e-12);
        else
            EXPECT_GT(std::fabs(nodeDisp(1, 1) - 1.0), 0.5);
        eval("wipe");
    }
}

// The ordering of SparseSPD, seen in the factor of a chain of springs: the
// reverse Cuthill-McKee order keeps it one chain, one block; minimum degree
// eliminates from both ends; nested dissection reports its search on the
// message stream.
TEST_F(AnalysisCommandsTest, TheSparseSPDOrderingWord) {
    struct Case {
        const char *words;
        bool oneBlock;
        bool dissected;
    };
    const Case cases[] = {
        {"SparseSPD", false, false},
        {"SparseSPD 1", false, false},
        {"SparseSPD 3", true, false},
        {"SparseSPD 2", false, true},
        // Only a command of exactly three words names the ordering.
        {"SparseSPD 3 x", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.words);
        eval("model basic -ndm 1 -ndf 1;"
             "for {set i 0} {$i <= 20} {incr i} {node [expr {$i + 1}] $i.0};"
             "fix 1 1; pattern Plain 1 Linear {load 21 1.0}");
        for (int i = 1; i <= 20; i++)
            addBar(i, i, i + 1, 1.0);
        eval(std::string("system ") + c.words +
             "; numberer RCM; integrator LoadControl 1.0; algorithm Linear; analysis Static");
        testing::internal::CaptureStderr();
        std::string analyzed = eval("analyze 1");
        std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_EQ(analyzed, "0");
        // Each spring carries the unit load: node i + 1 moves i.
        EXPECT_NEAR(nodeDisp(21, 1), 20.0, 1e-10);
        auto *system = dynamic_cast<SymSparseLinSOE *>(theCommandLayer.linearSystem);
        ASSERT_NE(system, nullptr);
        EXPECT_EQ(system->getFactor().getNumBlocks() == 1, c.oneBlock);
        EXPECT_EQ(printed.find("breaking out at i") != std::string::npos, c.dissected) << printed;
        eval("wipe");
    }
}

TEST_F(AnalysisCommandsTest, SparseSystemWordsThatCannotBeRead) {
    eval("model basic -ndm 1 -ndf 1; node 1 0.0; node 2 1.0; fix 1 1;"
         "pattern Plain 1 Linear {load 2 1.0}");
    addBar(1, 1, 2, 1.0);
    eval("system ProfileSPD; numberer RCM; constraints Plain; algorithm Linear;"
         "integrator LoadControl 1.0; analysis Static");
    LinearSOE *kept = theCommandLayer.linearSystem;
    struct Case {
        const char *command;
        const char *message;
    };
    const Case cases[] = {
        // An ordering that is not a number: only the interpreter's error.
        {"system SparseSPD x", ""},
        {"system SparseSPD 1.5", ""},
        {"system Sparse", "WARNING No SystemOfEqn type exists) \n"},
        {"system umfpack", "WARNING No SystemOfEqn type exists) \n"},
        {"system SparseSpd", "WARNING No SystemOfEqn type exists) \n"},
        // An ordering below 1 names none.
        {"system SparseSPD 0", "WARNING system SparseSPD ordering - ordering 0 unknown (1 minimum "
                               "degree, 2 nested dissection, 3 reverse Cuthill-McKee)\n"},
        {"system SparseSPD -2", "WARNING system SparseSPD ordering - ordering -2 unknown (1 "
                                "minimum degree, 2 nested dissection, 3 reverse Cuthill-McKee)\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        ConsoleRecorder console;
        EXPECT_EQ(run(c.command), TCL_ERROR);
        EXPECT_EQ(console.text(), c.message);
        EXPECT_EQ(theCommandLayer.linearSystem, kept);
    }
    // The analysis goes on with the system it has.
    EXPECT_EQ(eval("analyze 1"), "0");
    EXPECT_NEAR(nodeDisp(2, 1), 1.0, 1e-12);
    // Orderings from 4 on keep the model's numbering.
    eval("system SparseSPD 4");
    EXPECT_EQ(eval("analyze 1"), "0");
    EXPECT_NEAR(nodeDisp(2, 1), 2.0, 1e-12);
}
