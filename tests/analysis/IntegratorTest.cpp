#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "SpySystem.h"
#include "TestElements.h"
#include "analysis/AnalysisModel.h"
#include "analysis/DOF_Group.h"
#include "analysis/FE_Element.h"
#include "analysis/LoadControl.h"
#include "analysis/PlainHandler.h"
#include "analysis/PlainNumberer.h"
#include "analysis/TransientIntegrator.h"
#include "core/RecordingStream.h"
#include "domain/Domain.h"
#include "domain/Node.h"

namespace {

using Log = std::vector<std::string>;

bool sameMatrix(const Matrix &a, const Matrix &b) {
    if (a.noRows() != b.noRows() || a.noCols() != b.noCols())
        return false;
    for (int i = 0; i < a.noRows(); i++)
        for (int j = 0; j < a.noCols(); j++)
            if (a(i, j) != b(i, j))
                return false;
    return true;
}

// Two 2-node elements of 1-dof nodes, with different stiffnesses, handled
// and numbered into a spy system.
struct TwoSprings {
    TwoSprings() : integrator(1.0, 1, 1.0, 1.0) {
        for (int i = 1; i <= 3; i++)
            domain.addNode(new Node(i, 1, double(i)));
        first = new LinearElement(1, makeID({1, 2}), makeMatrix(2, 2, {1, -1, -1, 1}),
                                  makeMatrix(2, 2, {5, -5, -5, 5}));
        second = new LinearElement(2, makeID({2, 3}), makeMatrix(2, 2, {2, -2, -2, 2}),
                                   makeMatrix(2, 2, {7, -7, -7, 7}));
        domain.addElement(first);
        domain.addElement(second);
        model.setLinks(domain);
        handler.setLinks(domain, model, integrator);
        numberer.setLinks(model);
        handler.handle();
        numberer.numberDOF();
        system.setSize(model.getDOFGraph());
        integrator.setLinks(model, system);
    }
    ~TwoSprings() {
        model.clearAll();
        handler.clearAll();
    }

    ModelDomain domain;
    AnalysisModel model;
    LoadControl integrator;
    PlainHandler handler;
    PlainNumberer numberer;
    SpySystem system;
    LinearElement *first;
    LinearElement *second;
};

} // namespace

TEST(IncrementalIntegrator, AModelWithoutElementsGivesAZeroedMatrix) {
    ModelDomain domain;
    AnalysisModel model;
    model.setLinks(domain);
    SpySystem system;
    LoadControl integrator(1.0, 1, 1.0, 1.0);
    integrator.setLinks(model, system);
    EXPECT_EQ(integrator.formTangent(0), 0);
    EXPECT_EQ(system.log, Log({"zeroA"}));
}

TEST(IncrementalIntegrator, WithoutLinksNothingIsFormed) {
    LoadControl integrator(1.0, 1, 1.0, 1.0);
    ConsoleRecorder console;
    EXPECT_EQ(integrator.formTangent(1), -1);
    EXPECT_EQ(integrator.formUnbalance(), -1);
    EXPECT_EQ(console.text(), "WARNING IncrementalIntegrator::formTangent() - no AnalysisModel "
                              "or LinearSOE have been set\n"
                              "WARNING IncrementalIntegrator::formUnbalance - no AnalysisModel "
                              "or LinearSOE has been set\n");
}

// Elements of one size share a work matrix, so every tangent kind must
// assemble the element's own matrix, never the one the previous element left.
TEST(StaticIntegrator, EveryTangentKindAssemblesEachElementsOwnMatrix) {
    TwoSprings m;
    for (int flag : {0, 1, 2}) {
        m.system.matrices.clear();
        ASSERT_EQ(m.integrator.formTangent(flag), 0);
        ASSERT_EQ(m.system.matrices.size(), 2u);
        bool initial = flag == 1;
        EXPECT_TRUE(sameMatrix(m.system.matrices[0], initial ? m.first->Ki : m.first->K))
            << "flag " << flag;
        EXPECT_TRUE(sameMatrix(m.system.matrices[1], initial ? m.second->Ki : m.second->K))
            << "flag " << flag;
    }
}

TEST(StaticIntegrator, NodesHaveNoTangentInStaticAnalysis) {
    TwoSprings m;
    ConsoleRecorder console;
    EXPECT_EQ(m.integrator.formNodTangent(m.model.getDOF_GroupPtr(0)), -1);
    EXPECT_EQ(console.text(), "StaticIntegrator::formNodTangent() - this method should never "
                              "have been called!\n");
}

TEST(IncrementalIntegrator, ElementResidualsComeBeforeNodalUnbalances) {
    TwoSprings m;
    m.system.log.clear();
    ASSERT_EQ(m.integrator.formUnbalance(), 0);
    EXPECT_EQ(m.system.log, Log({"zeroB", "B", "B", "B", "B", "B"}));
    EXPECT_EQ(m.system.ids[1].Size(), 2); // an element
    EXPECT_EQ(m.system.ids[3].Size(), 1); // a node

    // A failing element residual stops the unbalance before any node.
    m.system.log.clear();
    m.system.failAddWithSize = 2;
    ConsoleRecorder console;
    EXPECT_EQ(m.integrator.formUnbalance(), -1);
    EXPECT_EQ(m.system.log, Log({"zeroB", "B", "B"}));
    EXPECT_NE(console.text().find("WARNING IncrementalIntegrator::formUnbalance  - "
                                  "this->formElementResidual failed\n"),
              std::string::npos);
}

TEST(IncrementalIntegrator, LastResponseReadsTheSolutionAtTheGivenEquations) {
    TwoSprings m;
    m.system.X(0) = 1.0;
    m.system.X(1) = 2.0;
    m.system.X(2) = 3.0;
    Vector result(3);
    result(2) = 42.0;
    ConsoleRecorder console;
    EXPECT_EQ(m.integrator.getLastResponse(result, makeID({-1, 2, 3})), -2);
    EXPECT_EQ(result(0), 0.0);
    EXPECT_EQ(result(1), 3.0);
    EXPECT_EQ(result(2), 42.0);
    EXPECT_EQ(console.text(), "WARNING IncrementalIntegrator::getLastResponse() -location 3in ID "
                              "ouside bounds 2\n");
}

// The base's answer, for an integrator that has no start state of its own.
TEST(IncrementalIntegrator, RevertToStartIsNotImplementedButSucceeds) {
    struct NoStartState : StaticIntegrator {
        NoStartState() : StaticIntegrator(0) {}
        int newStep() override { return 0; }
        int update(const Vector &) override { return 0; }
        int sendSelf(int, ObjectChannel &) override { return 0; }
        int recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) override { return 0; }
        void Print(MessageStream &, int) override {}
    } integrator;
    ConsoleRecorder console;
    EXPECT_EQ(integrator.revertToStart(), 0);
    EXPECT_EQ(console.text(), "ERROR: revertToStart() method not yet implemented \n for the "
                              "chosen type of integrator. \n");
}

namespace {

// An empty Domain is enough to watch the load factor (its time) move.
struct LoadSteps {
    explicit LoadSteps(LoadControl &theIntegrator) : integrator(theIntegrator) {
        model.setLinks(domain);
        integrator.setLinks(model, system);
    }
    // One step with the given number of updates; the load factor after it.
    double step(int updates) {
        EXPECT_EQ(integrator.newStep(), 0);
        double lambda = domain.getCurrentTime();
        Vector none(0);
        for (int i = 0; i < updates; i++)
            integrator.update(none);
        return lambda;
    }

    ModelDomain domain;
    AnalysisModel model;
    SpySystem system;
    LoadControl &integrator;
};

} // namespace

TEST(LoadControl, TheIncrementFollowsTheIterationsOfTheLastStep) {
    LoadControl integrator(0.4, 4, 0.01, 1.0);
    LoadSteps s(integrator);
    EXPECT_DOUBLE_EQ(s.step(8), 0.4);
    EXPECT_DOUBLE_EQ(s.step(2), 0.6); // 0.4 x 4/8
    EXPECT_DOUBLE_EQ(s.step(4), 1.0); // 0.2 x 4/2
    EXPECT_DOUBLE_EQ(s.step(4), 1.4);
}

TEST(LoadControl, TheIncrementIsClampedToItsBounds) {
    LoadControl integrator(0.5, 1, 0.2, 0.8);
    LoadSteps s(integrator);
    EXPECT_DOUBLE_EQ(s.step(10), 0.5);
    EXPECT_DOUBLE_EQ(s.step(1), 0.7); // 0.05 becomes the minimum 0.2
    EXPECT_DOUBLE_EQ(s.step(0), 0.9); // 0.2 x 1/1
    EXPECT_DOUBLE_EQ(s.step(1), 1.7); // no update: infinite ratio, the maximum 0.8

    // Unloading follows the same rule: a step without updates takes a
    // negative increment to the minimum. With the minimum above the maximum
    // the minimum wins.
    LoadControl unloading(-0.5, 1, -1.0, -0.1);
    LoadSteps u(unloading);
    EXPECT_DOUBLE_EQ(u.step(2), -0.5);
    EXPECT_DOUBLE_EQ(u.step(0), -0.75);
    EXPECT_DOUBLE_EQ(u.step(1), -1.75);
    LoadControl crossed(0.5, 1, 0.9, 0.3);
    LoadSteps c(crossed);
    EXPECT_DOUBLE_EQ(c.step(1), 0.9);
}

// -inf and inf are no bounds: the increment follows the iterations alone.
// A step without updates gives an infinite ratio, which an unbounded side
// does not take: the increment is kept, neither infinite nor 0 x inf.
TEST(LoadControl, InfiniteBoundsAreNoBounds) {
    const double inf = std::numeric_limits<double>::infinity();
    LoadControl integrator(0.5, 1, -inf, inf);
    LoadSteps s(integrator);
    EXPECT_DOUBLE_EQ(s.step(10), 0.5);
    EXPECT_DOUBLE_EQ(s.step(1), 0.55); // 0.5 x 1/10
    EXPECT_DOUBLE_EQ(s.step(0), 0.6);  // 0.05 x 1/1
    EXPECT_DOUBLE_EQ(s.step(1), 0.65); // no update: 0.05 kept
    EXPECT_DOUBLE_EQ(s.step(1), 0.7);

    // Unloading, bounded above only: a step without updates keeps the
    // negative increment where the side it goes to has no bound.
    LoadControl unloading(-0.5, 2, -inf, -0.1);
    LoadSteps u(unloading);
    EXPECT_DOUBLE_EQ(u.step(1), -0.5);
    EXPECT_DOUBLE_EQ(u.step(0), -1.5); // -0.5 x 2/1
    EXPECT_DOUBLE_EQ(u.step(2), -2.5); // no update: -1.0 kept
    EXPECT_DOUBLE_EQ(u.step(2), -3.5); // -1.0 x 2/2
}

// After a reset the next run takes the load path of the first, not the
// increment the first one ended with.
TEST(LoadControl, RevertToStartGoesBackToTheFirstIncrement) {
    LoadControl integrator(0.4, 4, 0.01, 1.0);
    LoadSteps s(integrator);
    EXPECT_DOUBLE_EQ(s.step(8), 0.4);
    EXPECT_DOUBLE_EQ(s.step(8), 0.6); // 0.4 x 4/8
    EXPECT_EQ(integrator.revertToStart(), 0);
    s.domain.setCurrentTime(0.0);
    EXPECT_DOUBLE_EQ(s.step(8), 0.4);
    EXPECT_DOUBLE_EQ(s.step(8), 0.6);
}

TEST(LoadControl, AZeroIncrementStaysZeroAfterAStepWithoutUpdates) {
    LoadControl integrator(0.0, 1, 0.0, 0.0);
    LoadSteps s(integrator);
    EXPECT_DOUBLE_EQ(s.step(0), 0.0);
    EXPECT_DOUBLE_EQ(s.step(0), 0.0);
}

TEST(LoadControl, ZeroIterationsAreTakenAsOne) {
    ConsoleRecorder console;
    LoadControl integrator(0.5, 0, 0.1, 1.0);
    EXPECT_EQ(console.text(), "WARNING LoadControl::LoadControl() - numIncr set to 0, 1 assumed\n");
    LoadSteps s(integrator);
    EXPECT_DOUBLE_EQ(s.step(2), 0.5);
    EXPECT_DOUBLE_EQ(s.step(1), 0.75); // 0.5 x 1/2
}

TEST(LoadControl, AFailedUpdateIsNotCounted) {
    LoadControl integrator(1.0, 1, 0.1, 10.0);
    LoadSteps s(integrator);
    s.domain.addNode(new Node(1, 1, 0.0));
    auto *element = new LinearElement(1, makeID({1}), Matrix(1, 1));
    s.domain.addElement(element);

    EXPECT_DOUBLE_EQ(s.step(1), 1.0);
    element->updateResult = -1;
    ConsoleRecorder console;
    Vector none(0);
    EXPECT_EQ(integrator.update(none), -1);
    EXPECT_EQ(console.text(), "Domain::update - domain failed in update\n"
                              "LoadControl::update - model failed to update for new dU\n");
    element->updateResult = 0;
    EXPECT_DOUBLE_EQ(s.step(0), 2.0); // 1.0 x 1/1, the failed update not counted
}

TEST(LoadControl, SetsTheAppliedCorrectionAsTheSolutionAndPrints) {
    LoadControl unlinked(1.0, 1, 1.0, 1.0);
    ConsoleRecorder console;
    EXPECT_EQ(unlinked.newStep(), -1);
    unlinked.Print(*consoleStream);
    EXPECT_EQ(console.text(), "LoadControl::newStep() - no associated AnalysisModel\n"
                              "\t LoadControl - no associated AnalysisModel\n");
    console.clear();

    LoadControl integrator(0.25, 1, 0.25, 0.25);
    LoadSteps s(integrator);
    s.step(0);
    integrator.Print(*consoleStream);
    EXPECT_EQ(console.text(), "\t LoadControl - currentLambda: 0.25  deltaLambda: 0.25\n");
}

namespace {

// The smallest time-stepping integrator: mass on the nodes, stiffness on the
// elements, both with weight 1.
class UnitTransient : public TransientIntegrator {
public:
    UnitTransient() : TransientIntegrator(95) {}
    int formEleTangent(FE_Element *theElement) override {
        theElement->zeroTangent();
        theElement->addKToTang(1.0);
        return 0;
    }
    int formNodTangent(DOF_Group *theGroup) override {
        theGroup->zeroTangent();
        theGroup->addMtoTang(1.0);
        return 0;
    }
    int update(const Vector &) override { return 0; }
    int sendSelf(int, ObjectChannel &) override { return 0; }
    int recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) override { return 0; }
    void Print(MessageStream &, int) override {}
};

} // namespace

TEST(TransientIntegrator, AssemblesTheNodesBeforeTheElementsAndGoesOnAfterAFailure) {
    TwoSprings m;
    UnitTransient integrator;
    integrator.setLinks(m.model, m.system);
    m.system.log.clear();
    EXPECT_EQ(integrator.formTangent(0), 0);
    EXPECT_EQ(m.system.log, Log({"zeroA", "A", "A", "A", "A", "A"}));
    EXPECT_EQ(m.system.ids[0].Size(), 1); // the three nodes first
    EXPECT_EQ(m.system.ids[3].Size(), 2); // then the two elements

    m.system.log.clear();
    m.system.failAddWithSize = 1;
    ConsoleRecorder console;
    EXPECT_EQ(integrator.formTangent(0), -1);
    EXPECT_EQ(m.system.log.size(), 6u);
    EXPECT_EQ(console.text(), "TransientIntegrator::formTangent() - failed to addA:dof\n"
                              "TransientIntegrator::formTangent() - failed to addA:dof\n"
                              "TransientIntegrator::formTangent() - failed to addA:dof\n");
}
