// The sensitivity algorithm on a static analysis of bars: the derivatives of
// a bar's end displacement u = lambda P L / (E A) by direct differentiation
// against their closed forms, the positioners it activates, and its
// failures.

#include <gtest/gtest.h>

#include <memory>

#include "analysis/AnalysisModel.h"
#include "analysis/Linear.h"
#include "analysis/LoadControl.h"
#include "analysis/PlainHandler.h"
#include "analysis/PlainNumberer.h"
#include "analysis/StaticAnalysis.h"
#include "core/RecordingStream.h"
#include "domain/Domain.h"
#include "domain/LinearSeries.h"
#include "domain/LoadPattern.h"
#include "domain/NodalLoad.h"
#include "domain/Node.h"
#include "domain/SP_Constraint.h"
#include "element/truss/Truss.h"
#include "equations/FullGenLinLapackSolver.h"
#include "equations/FullGenLinSOE.h"
#include "material/uniaxial/ElasticMaterial.h"
#include "reliability/NewmarkSensitivityIntegrator.h"
#include "reliability/NormalRV.h"
#include "reliability/ParameterPositioner.h"
#include "reliability/RandomVariablePositioner.h"
#include "reliability/ReliabilityModel.h"
#include "reliability/SensitivityAlgorithm.h"
#include "reliability/StaticSensitivityIntegrator.h"

namespace {

// A full system whose n-th solve (counted from the first) fails.
class FailingSystem : public FullGenLinSOE {
public:
    FailingSystem() : FullGenLinSOE(*new FullGenLinLapackSolver) {}
    int solve() override {
        if (++solves == failAt)
            return -1;
        return FullGenLinSOE::solve();
    }
    int solves = 0;
    int failAt = 0;
};

// Bars of length 100 from node 1 (fixed) to node 2, E 29000 and A 10 each,
// a load of 100 at node 2 under a linear series; the random variables are
// E, A and P with positioners 1..3 on bar 1 and the load.
struct BarModel {
    explicit BarModel(int bars = 1, double increment = 1.0) {
        domain.addNode(new Node(1, 1, 0.0));
        domain.addNode(new Node(2, 1, 100.0));
        domain.addSP_Constraint(new SP_Constraint(1, 1, 0, 0.0));
        ElasticMaterial steel(1, 29000.0, 0.0);
        for (int tag = 1; tag <= bars; tag++)
            domain.addElement(new Truss(tag, 1, 1, 2, steel, 10.0));
        LoadPattern *pattern = new LoadPattern(1);
        pattern->setTimeSeries(new LinearSeries(1.0));
        domain.addLoadPattern(pattern);
        Vector P(1);
        P(0) = 100.0;
        domain.addNodalLoad(new NodalLoad(1, 2, P), 1);

        model.addRandomVariable(new NormalRV(1, 29000.0, 2900.0));
        model.addRandomVariable(new NormalRV(2, 10.0, 1.0));
        model.addRandomVariable(new NormalRV(3, 100.0, 20.0));
        position(1, 1, domain.getElement(1), {"material", "E"});
        position(2, 2, domain.getElement(1), {"A"});
        position(3, 3, pattern, {"-loadAtNode", "2", "1"});

        system = new FailingSystem;
        algorithm = new Linear;
        analysisModel = new AnalysisModel;
        analysis = new StaticAnalysis(domain, *new PlainHandler, *new PlainNumberer, *analysisModel,
                                      *algorithm, *system,
                                      *new LoadControl(increment, 1, increment, increment));
        integrator = std::make_unique<StaticSensitivityIntegrator>(analysisModel, system);
    }
    ~BarModel() {
        analysis->clearAll();
        delete analysis;
        domain.clearAll();
    }
    void position(int tag, int rv, DomainItem *object, std::vector<const char *> words) {
        auto *p = new RandomVariablePositioner(tag, rv, object, words.data(),
                                               static_cast<int>(words.size()));
        ASSERT_TRUE(p->isPositioned());
        model.addRandomVariablePositioner(p);
    }
    double u() { return domain.getNode(2)->getDisp()(0); }
    double du(int k) { return domain.getNode(2)->getDispSensitivity(1, k); }

    Domain domain;
    ReliabilityModel model;
    FailingSystem *system;
    EquiSolnAlgo *algorithm;
    AnalysisModel *analysisModel;
    StaticAnalysis *analysis;
    std::unique_ptr<StaticSensitivityIntegrator> integrator;
};

// Half the load in each of two steps. At lambda 1, u = P L / (E A) =
// 0.0344828; du/dE = -u/E = -1.189061e-6,
// du/dA = -u/A = -0.00344828 and du/dP = lambda L / (E A) = 3.448276e-4.
// After the first step (lambda 0.5) the load derivative is half of that: a
// load's derivative carries its pattern's factor.
TEST(SensitivityAlgorithm, TheBarsDerivativesAfterEachStepAreTheClosedForms) {
    BarModel bar(1, 0.5);
    bar.analysis->setSensitivityAlgorithm(
        new SensitivityAlgorithm(&bar.model, bar.algorithm, bar.integrator.get(), 1));
    ASSERT_EQ(bar.analysis->analyze(1), 0);
    EXPECT_NEAR(bar.du(3), 0.5 * 100.0 / 290000.0, 1e-15);
    ASSERT_EQ(bar.analysis->analyze(1), 0);
    EXPECT_NEAR(bar.u(), 0.0344828, 1e-7);
    EXPECT_NEAR(bar.du(1), -1.189061e-6, 1e-12);
    EXPECT_NEAR(bar.du(2), -0.00344828, 1e-8);
    EXPECT_NEAR(bar.du(3), 3.448276e-4, 1e-10);
}

// Two positioners of one random variable are both active for its gradient:
// with both bars' E random, du/dE = -u/E; with one, half of that.
TEST(SensitivityAlgorithm, EveryPositionerOfTheVariableIsActiveForItsGradient) {
    for (bool both : {false, true}) {
        BarModel bars(2);
        if (both)
            bars.position(4, 1, bars.domain.getElement(2), {"material", "E"});
        SensitivityAlgorithm algorithm(&bars.model, bars.algorithm, bars.integrator.get(), 3);
        ASSERT_EQ(bars.analysis->analyze(1), 0);
        ASSERT_EQ(algorithm.computeGradients(), 0);
        double u = 100.0 * 100.0 / (2 * 290000.0);
        EXPECT_NEAR(bars.du(1), (both ? -1.0 : -0.5) * u / 29000.0, 1e-15) << both;
        EXPECT_NEAR(bars.du(3), 100.0 / 580000.0, 1e-15);
    }
}

// Gradients of the parameter positioners: one per positioner, each alone.
TEST(SensitivityAlgorithm, ParameterGradientsActivateOnePositionerEach) {
    BarModel bar;
    const char *words[] = {"-loadAtNode", "2", "1"};
    auto *p = new ParameterPositioner(1, bar.domain.getLoadPattern(1), words, 3);
    ASSERT_TRUE(p->isPositioned());
    bar.model.addParameterPositioner(p);
    SensitivityAlgorithm algorithm(&bar.model, bar.algorithm, bar.integrator.get(), 4);
    EXPECT_EQ(algorithm.getNumberOfGradients(), 1);
    ASSERT_EQ(bar.analysis->analyze(1), 0);
    ASSERT_EQ(algorithm.computeGradients(), 0);
    EXPECT_NEAR(bar.du(1), 100.0 / 290000.0, 1e-15);
    EXPECT_EQ(bar.du(2), 0.0);
}

TEST(SensitivityAlgorithm, ComputesAtEachStepForTheFirstTwoTypes) {
    const bool expected[] = {true, true, false, false};
    for (int type = 1; type <= 4; type++) {
        SensitivityAlgorithm algorithm(nullptr, static_cast<EquiSolnAlgo *>(nullptr),
                                       static_cast<SensitivityIntegrator *>(nullptr), type);
        EXPECT_EQ(algorithm.computesAtEachStep(), expected[type - 1]) << type;
    }
}

// A solve that fails leaves no derivative to store: the gradient fails, and
// so does the step that asked for it.
TEST(SensitivityAlgorithm, AFailedSolveFailsTheGradientAndTheStep) {
    BarModel bar;
    bar.analysis->setSensitivityAlgorithm(
        new SensitivityAlgorithm(&bar.model, bar.algorithm, bar.integrator.get(), 1));
    bar.system->failAt = 3; // the step's solve, then gradients 1 and 2
    ConsoleRecorder console;
    EXPECT_EQ(bar.analysis->analyze(1), -5);
    EXPECT_NE(console.text().find("the system of equations failed to solve for gradient 2"),
              std::string::npos)
        << console.text();
    // The step is undone: nothing committed.
    EXPECT_EQ(bar.u(), 0.0);
}

TEST(SensitivityAlgorithm, PiecesThatDoNotBelongTogetherAreRefused) {
    BarModel bar;
    ASSERT_EQ(bar.analysis->analyze(1), 0);
    ConsoleRecorder console;
    {
        SensitivityAlgorithm algorithm(&bar.model, static_cast<EquiSolnAlgo *>(nullptr),
                                       bar.integrator.get(), 3);
        EXPECT_EQ(algorithm.computeGradients(), -1);
        EXPECT_NE(console.text().find("there is no solution algorithm"), std::string::npos);
    }
    // A Newmark sensitivity integrator that is not the analysis's own.
    NewmarkSensitivityIntegrator newmark(0, 0.5, 0.25);
    SensitivityAlgorithm algorithm(&bar.model, bar.algorithm, &newmark, 3);
    console.clear();
    EXPECT_EQ(algorithm.computeGradients(), -1);
    EXPECT_NE(console.text().find("is not the integrator of the analysis"), std::string::npos);
    // The algorithm of no analysis.
    Linear loose;
    SensitivityAlgorithm unlinked(&bar.model, &loose, bar.integrator.get(), 3);
    console.clear();
    EXPECT_EQ(unlinked.computeGradients(), -1);
    EXPECT_NE(console.text().find("belongs to no analysis"), std::string::npos);
}

// The places the command layer keeps its pieces in are read at every call.
TEST(SensitivityAlgorithm, FollowsThePiecesItsPlacesHoldAtTheCall) {
    BarModel bar;
    EquiSolnAlgo *algorithmPlace = nullptr;
    SensitivityIntegrator *integratorPlace = bar.integrator.get();
    SensitivityAlgorithm algorithm(&bar.model, &algorithmPlace, &integratorPlace, 3);
    ASSERT_EQ(bar.analysis->analyze(1), 0);
    ConsoleRecorder console;
    EXPECT_EQ(algorithm.computeGradients(), -1);
    algorithmPlace = bar.algorithm;
    EXPECT_EQ(algorithm.computeGradients(), 0);
    EXPECT_NEAR(bar.du(2), -0.00344828, 1e-8);
}

} // namespace
