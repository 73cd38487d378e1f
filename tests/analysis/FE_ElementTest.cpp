/*
 * Exercises FE_Element, the analysis-side wrapper of a domain Element, on one or two linear
 * elements whose stiffness is given outright. GroupedNodes first makes nodes, their DOF_Groups and
 * a linked AnalysisModel; a test then adds an element to the domain and only afterwards wraps it,
 * because the wrapper's constructor looks up the element's nodes and their groups. Equation
 * numbers are set by hand on the groups and reach the wrapper through setID(), which needs a model
 * that holds both. Passing nullptr as integrator reads back the tangent or residual as it stands,
 * without forming it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TestElements.h"
#include "analysis/AnalysisModel.h"
#include "analysis/DOF_Group.h"
#include "analysis/FE_Element.h"
#include "analysis/LoadControl.h"
#include "core/RecordingStream.h"
#include "domain/Domain.h"
#include "domain/Node.h"

namespace {

// A Domain of nodes 1..n with ndf dofs each, every node with a DOF_Group
// (tags 0..n-1) held by an AnalysisModel.
struct GroupedNodes {
    // Node tags start at 1 and group tags at 0, so node i belongs to groups[i - 1]. Node and model
    // receive raw pointers; the vector keeps ownership.
    GroupedNodes(int n, int ndf) {
        model.setLinks(domain);
        for (int i = 1; i <= n; i++) {
            Node *node = new Node(i, ndf, double(i));
            domain.addNode(node);
            groups.push_back(std::make_unique<DOF_Group>(i - 1, node));
            node->setDOF_Group(groups.back().get());
            model.addDOF_Group(groups.back().get());
        }
    }
    ~GroupedNodes() {
        for (auto &g : groups)
            g->resetNodePtr();
    }

    Element *add(Element *element) {
        domain.addElement(element);
        return element;
    }

    // Members are destroyed in reverse order: the groups first, then the model, then the domain.
    ModelDomain domain;
    AnalysisModel model;
    std::vector<std::unique_ptr<DOF_Group>> groups;
};

Matrix diagonal(int n, double value) {
    Matrix m(n, n);
    for (int i = 0; i < n; i++)
        m(i, i) = value;
    return m;
}

} // namespace

TEST(FE_Element, CollectsTheEquationNumbersOfItsGroups) {
    GroupedNodes g(3, 2);
    // Node 3 is named before node 1, so group 2's numbers 7, 8 must come ahead of group 0's 5, -1:
    // the element's node order decides, not the tags. The -1 is passed through unchanged.
    Element *ele = g.add(new LinearElement(1, makeID({3, 1}), diagonal(4, 1.0)));
    g.groups[0]->setID(0, 5);
    g.groups[0]->setID(1, -1);
    g.groups[2]->setID(0, 7);
    g.groups[2]->setID(1, 8);

    FE_Element fe(ele);
    EXPECT_EQ(fe.getDOF_GroupTags()(0), 2);
    EXPECT_EQ(fe.getDOF_GroupTags()(1), 0);
    EXPECT_EQ(fe.setID(), -1); // not yet in a model
    g.model.addFE_Element(&fe);
    ASSERT_EQ(fe.setID(), 0);
    EXPECT_EQ(fe.getID()(0), 7);
    EXPECT_EQ(fe.getID()(1), 8);
    EXPECT_EQ(fe.getID()(2), 5);
    EXPECT_EQ(fe.getID()(3), -1);
}

TEST(FE_Element, SetIdReportsAGroupMissingFromTheModel) {
    GroupedNodes g(2, 1);
    Element *ele = g.add(new LinearElement(1, makeID({1, 2}), diagonal(2, 1.0)));
    FE_Element fe(ele);
    AnalysisModel otherModel; // holds only the first group
    otherModel.addDOF_Group(g.groups[0].get());
    otherModel.addFE_Element(&fe);

    ConsoleRecorder console;
    // Node 2's group has tag 1, so the 0 in the message is not the tag of the missing group.
    EXPECT_EQ(fe.setID(), -2);
    EXPECT_EQ(console.text(), "WARNING FE_Element::setID: 0 DOF_Group Pointer\n");
}

TEST(FE_Element, ElementsOfOneSizeShareTheirWorkStorageUpTo64Dofs) {
    GroupedNodes g(4, 6);
    Element *a = g.add(new LinearElement(1, makeID({1, 2}), diagonal(12, 1.0)));
    Element *b = g.add(new LinearElement(2, makeID({3, 4}), diagonal(12, 2.0)));
    FE_Element feA(a), feB(b);
    // Comparing addresses proves the sharing. A reference from getTangent() therefore holds its
    // values only until another element of the same size writes its own tangent.
    EXPECT_EQ(&feA.getTangent(nullptr), &feB.getTangent(nullptr));

    // One node with 65 dofs gives the smallest element past the limit.
    GroupedNodes h(2, 65);
    Element *big = h.add(new LinearElement(1, makeID({1}), diagonal(65, 1.0)));
    Element *big2 = h.add(new LinearElement(2, makeID({2}), diagonal(65, 1.0)));
    FE_Element feBig(big), feBig2(big2);
    EXPECT_NE(&feBig.getTangent(nullptr), &feBig2.getTangent(nullptr));
}

TEST(FE_Element, TangentAndResidualAreWeightedSumsOfTheElementsTerms) {
    GroupedNodes g(2, 1);
    auto *ele = static_cast<LinearElement *>(
        g.add(new LinearElement(1, makeID({1, 2}), makeMatrix(2, 2, {2, -1, -1, 2}))));
    FE_Element fe(ele);

    fe.zeroTangent();
    fe.addKToTang(0.0);
    // A zero factor returns before the element is asked for its stiffness, hence the count of 0.
    EXPECT_EQ(ele->numTangentCalls, 0);
    fe.addKToTang(3.0);
    EXPECT_EQ(ele->numTangentCalls, 1);
    EXPECT_EQ(fe.getTangent(nullptr)(0, 1), -3.0);
    EXPECT_EQ(fe.getTangent(nullptr)(1, 1), 6.0);

    Vector u(1);
    u(0) = 1.0;
    g.domain.getNode(1)->setTrialDisp(u); // force K u = (2, -1)
    fe.zeroResidual();
    // The residual takes the resisting force with a minus sign: -2 * (2, -1) = (-4, 2).
    fe.addRtoResidual(2.0);
    EXPECT_EQ(fe.getResidual(nullptr)(0), -4.0);
    EXPECT_EQ(fe.getResidual(nullptr)(1), 2.0);
}

TEST(FE_Element, AResidualWithoutAnIntegratorIsLeftAsItIsAndTheNullIsRecorded) {
    GroupedNodes g(2, 1);
    Element *ele = g.add(new LinearElement(1, makeID({1, 2}), diagonal(2, 1.0)));
    LoadControl integrator(1.0, 1, 1.0, 1.0);
    FE_Element fe(ele);
    // Recording a real integrator first makes the nullptr found at the end a change, not the
    // initial value.
    fe.getTangent(&integrator);
    EXPECT_EQ(fe.getCurrentIntegrator(), &integrator);
    fe.zeroResidual();
    fe.addRtoResidual(0.0);
    const Vector &r = fe.getResidual(nullptr);
    EXPECT_EQ(r(0), 0.0);
    EXPECT_EQ(fe.getCurrentIntegrator(), nullptr);
}

TEST(FE_Element, TangentForceWithFactorZeroIsZero) {
    GroupedNodes g(2, 1);
    Element *ele = g.add(new LinearElement(1, makeID({1, 2}), diagonal(2, 5.0)));
    FE_Element fe(ele);
    g.model.addFE_Element(&fe);
    // Equations 0 and 1 line disp up with the element's two dofs.
    g.groups[0]->setID(0, 0);
    g.groups[1]->setID(0, 1);
    fe.setID();
    Vector disp(2);
    disp(0) = 1.0;
    disp(1) = 2.0;

    const Vector &zero = fe.getTangForce(disp, 0.0);
    EXPECT_EQ(zero(0), 0.0);
    EXPECT_EQ(zero(1), 0.0);

    LoadControl integrator(1.0, 1, 1.0, 1.0);
    // The product uses the tangent formed here: 2 * 5 * 1 = 10 and 2 * 5 * 2 = 20.
    fe.getTangent(&integrator);
    const Vector &f = fe.getTangForce(disp, 2.0);
    EXPECT_EQ(f(0), 10.0);
    EXPECT_EQ(f(1), 20.0);
}

TEST(FE_Element, AConstraintElementMadeFirstStillMakesTheTables) {
    GroupedNodes g(2, 1);
    Element *ele = g.add(new LinearElement(1, makeID({1, 2}), diagonal(2, 1.0)));
    auto constraintElement = std::make_unique<FE_Element>(1, 2);
    auto fe = std::make_unique<FE_Element>(ele);
    // The element-backed wrapper must outlive the constraint one's destruction with its storage
    // intact. Once both are gone, a further wrapper has to find usable, zeroed storage again.
    constraintElement.reset();
    EXPECT_EQ(fe->getTangent(nullptr).noRows(), 2);
    fe.reset();
    FE_Element again(ele);
    EXPECT_EQ(again.getTangent(nullptr)(0, 0), 0.0);
}

TEST(FE_ElementDeathTest, AnElementNamingAMissingNodeEndsTheProcess) {
    // Each statement runs in a child process, so the exit does not end the test program. The node
    // is removed after the element was added, which leaves the wrapper's constructor to meet the
    // gap.
    EXPECT_EXIT(
        {
            GroupedNodes g(2, 1);
            Element *ele = g.add(new LinearElement(1, makeID({1, 2}), diagonal(2, 1.0)));
            delete g.domain.removeNode(2);
            FE_Element fe(ele);
        },
        testing::ExitedWithCode(255), "FATAL FE_Element::FE_Element\\(\\) - Node: 2does not exist");
    // Here the node exists but its group pointer is null, a separate check with its own message.
    EXPECT_EXIT(
        {
            GroupedNodes g(2, 1);
            Element *ele = g.add(new LinearElement(1, makeID({1, 2}), diagonal(2, 1.0)));
            g.domain.getNode(2)->setDOF_Group(nullptr);
            FE_Element fe(ele);
        },
        testing::ExitedWithCode(255), "has no DOF_Group associated with it");
}
