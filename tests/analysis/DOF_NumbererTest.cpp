/*
 * Checks the equation numbers given to the nodes' groups, in plain model order and in the order of
 * a graph numberer. A case fills a Domain, links the numberer to the model, runs the handler and
 * then numberDOF(), and reads the numbers back through each node's DOF_Group. The handler has to
 * run first, since it makes the groups that numberDOF() fills in.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "TestElements.h"
#include "analysis/AnalysisModel.h"
#include "analysis/DOF_Group.h"
#include "analysis/DOF_Numberer.h"
#include "analysis/GraphNumberer.h"
#include "analysis/LoadControl.h"
#include "analysis/PlainHandler.h"
#include "analysis/PlainNumberer.h"
#include "analysis/RCM.h"
#include "core/RecordingStream.h"
#include "domain/Domain.h"
#include "domain/MP_Constraint.h"
#include "domain/Node.h"
#include "domain/SP_Constraint.h"

namespace {

struct Pieces {
    Pieces() : integrator(1.0, 1, 1.0, 1.0) {
        model.setLinks(domain);
        handler.setLinks(domain, model, integrator);
    }
    // The body runs before any member is destroyed, so the model and the handler let go of their
    // groups while the Domain and its nodes still exist.
    ~Pieces() {
        model.clearAll();
        handler.clearAll();
    }

    // Follows the node's group pointer unchecked, so call it only after handle(), and only for a
    // node tag in the Domain.
    const ID &idOf(int nodeTag) { return domain.getNode(nodeTag)->getDOF_Group()->getID(); }
    // Copies the ID into a vector so that one EXPECT_EQ compares the whole list and prints it on a
    // mismatch.
    std::vector<int> numbersOf(int nodeTag) {
        const ID &id = idOf(nodeTag);
        std::vector<int> numbers;
        for (int i = 0; i < id.Size(); i++)
            numbers.push_back(id(i));
        return numbers;
    }

    // Declared first and therefore destroyed last, after the members linked to it.
    ModelDomain domain;
    AnalysisModel model;
    LoadControl integrator;
    PlainHandler handler;
};

// Three 2-dof nodes in a line, 1-2-3, node 1 fixed in both dofs.
void buildLine(Pieces &p) {
    // Gives 6 dofs, 2 of them fixed, so 4 equations. The element matrices matter only for their
    // size; what counts is which nodes they connect.
    for (int i = 1; i <= 3; i++)
        p.domain.addNode(new Node(i, 2, double(i)));
    p.domain.addElement(new LinearElement(1, makeID({1, 2}), Matrix(4, 4)));
    p.domain.addElement(new LinearElement(2, makeID({2, 3}), Matrix(4, 4)));
    p.domain.addSP_Constraint(new SP_Constraint(1, 1, 0, 0.0, true));
    p.domain.addSP_Constraint(new SP_Constraint(2, 1, 1, 0.0, true));
}

// Hands back an ordering of the wrong length.
class ShortNumberer : public GraphNumberer {
public:
    // One entry, where the line model has three groups.
    ShortNumberer() : GraphNumberer(99), order(1) {}
    const ID &number(Graph &, int) override { return order; }
    const ID &number(Graph &, const ID &) override { return order; }
    int sendSelf(int, ObjectChannel &) override { return 0; }
    int recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) override { return 0; }
    ID order;
};

using Numbers = std::vector<int>;

} // namespace

TEST(PlainNumberer, NumbersTheGroupsInModelOrder) {
    Pieces p;
    buildLine(p);
    PlainNumberer numberer;
    numberer.setLinks(p.model);
    ASSERT_EQ(p.handler.handle(), 0);
    EXPECT_EQ(numberer.numberDOF(), 4);
    EXPECT_EQ(p.numbersOf(1), Numbers({-1, -1}));
    EXPECT_EQ(p.numbersOf(2), Numbers({0, 1}));
    EXPECT_EQ(p.numbersOf(3), Numbers({2, 3}));
    EXPECT_EQ(p.model.getNumEqn(), 4);
}

TEST(PlainNumberer, NodesNumberedLastComeAfterAllOthers) {
    Pieces p;
    buildLine(p);
    PlainNumberer numberer;
    numberer.setLinks(p.model);
    ID last = makeID({2});
    // Returns 2, the number of dofs put off to the end. Node 3 therefore gets 0 and 1 although
    // node 2 comes before it in the model.
    ASSERT_EQ(p.handler.handle(&last), 2);
    EXPECT_EQ(numberer.numberDOF(), 4);
    EXPECT_EQ(p.numbersOf(3), Numbers({0, 1}));
    EXPECT_EQ(p.numbersOf(2), Numbers({2, 3}));
}

TEST(PlainNumberer, ATiedDofSharesTheRetainedEquation) {
    Pieces p;
    buildLine(p);
    // Ties dof 0 of node 3 to dof 0 of node 2 with factor 1. Node 2 takes equations 0 and 1, node
    // 3 reuses 0 and needs only equation 2 for its free dof, so 3 equations remain instead of 4.
    p.domain.addMP_Constraint(
        new MP_Constraint(1, 2, 3, makeMatrix(1, 1, {1.0}), makeID({0}), makeID({0})));
    PlainNumberer numberer;
    numberer.setLinks(p.model);
    ASSERT_EQ(p.handler.handle(), 0);
    EXPECT_EQ(numberer.numberDOF(), 3);
    EXPECT_EQ(p.numbersOf(3), Numbers({0, 2}));
    // The element over nodes 2 and 3 sees the shared equation twice.
    ASSERT_EQ(p.model.getNumEqn(), 3);
}

TEST(PlainNumberer, ALastDofOrListIsIgnoredWithAWarning) {
    Pieces p;
    buildLine(p);
    PlainNumberer numberer;
    ConsoleRecorder console;
    EXPECT_EQ(numberer.numberDOF(), -1);
    EXPECT_EQ(console.text(), "WARNING PlainNumberer::numberDOF(int) - - no AnalysisModel - has "
                              "setLinks() been invoked?\n");
    console.clear();

    numberer.setLinks(p.model);
    ASSERT_EQ(p.handler.handle(), 0);
    // The request for dof 5 changes nothing but the console: the count and the order are those of
    // a plain call.
    EXPECT_EQ(numberer.numberDOF(5), 4);
    EXPECT_EQ(console.text(), "WARNING PlainNumberer::numberDOF(int lastDOF): does not use the "
                              "lastDOF as requested\n");
    EXPECT_EQ(p.numbersOf(3), Numbers({2, 3}));
}

TEST(DOF_Numberer, NumbersInTheOrderOfReverseCuthillMcKee) {
    Pieces p;
    buildLine(p);
    DOF_Numberer numberer(*new RCM(false));
    numberer.setLinks(p.model);
    ASSERT_EQ(p.handler.handle(), 0);
    // From group 0 (node 1) the walk reaches node 3 last: it is numbered first.
    EXPECT_EQ(numberer.numberDOF(), 4);
    // Node 1 is part of the ordering as well but has no free dofs, so it uses up no numbers.
    EXPECT_EQ(p.numbersOf(3), Numbers({0, 1}));
    EXPECT_EQ(p.numbersOf(2), Numbers({2, 3}));
    EXPECT_EQ(p.numbersOf(1), Numbers({-1, -1}));
}

TEST(DOF_Numberer, ReportsMissingPiecesAndOrdersOfTheWrongSize) {
    ConsoleRecorder console;
    DOF_Numberer blank;
    // The return value tells the causes apart: -1 without a model, -2 with a model but no graph
    // numberer, -3 for an ordering whose length differs from the number of groups.
    EXPECT_EQ(blank.numberDOF(), -1);

    Pieces empty;
    blank.setLinks(empty.model);
    EXPECT_EQ(blank.numberDOF(), -2);
    EXPECT_EQ(console.text(), "WARNING DOF_Numberer::numberDOF - Pointers are not set\n"
                              "WARNING DOF_Numberer::numberDOF - subclasses must provide own "
                              "implementation\n");
    console.clear();

    // No groups: nothing to number, and the graph numberer is not asked.
    auto *shortOrder = new ShortNumberer;
    DOF_Numberer numberer(*shortOrder);
    numberer.setLinks(empty.model);
    EXPECT_EQ(numberer.numberDOF(), 0);

    Pieces p;
    buildLine(p);
    numberer.setLinks(p.model);
    ASSERT_EQ(p.handler.handle(), 0);
    EXPECT_EQ(numberer.numberDOF(), -3);
    EXPECT_EQ(console.text(), "WARNING DOF_Numberer::numberDOF - Incompatable Sizes\n");
    // Still at the starting value: the length is checked before any number is handed out, so a
    // refused ordering leaves no half-numbered model.
    EXPECT_EQ(p.numbersOf(2), Numbers({-2, -2}));
}

// The handler and the numberer must stay linear in the model size: a
// 200 x 200 grid of 2-dof nodes (80,000 equations) numbers quickly.
TEST(DOF_Numberer, AGridOf80000EquationsNumbersQuickly) {
    const int n = 200;
    Pieces p;
    for (int j = 0; j < n; j++)
        for (int i = 0; i < n; i++)
            p.domain.addNode(new Node(1 + i + n * j, 2, double(i), double(j)));
    int tag = 1;
    for (int j = 0; j < n; j++)
        for (int i = 0; i < n; i++) {
            int node = 1 + i + n * j;
            // Each node connects only to its right and upper neighbour, so every grid edge gets
            // one element: 2 * 200 * 199 = 79,600 in all.
            if (i + 1 < n)
                p.domain.addElement(
                    new LinearElement(tag++, makeID({node, node + 1}), Matrix(4, 4)));
            if (j + 1 < n)
                p.domain.addElement(
                    new LinearElement(tag++, makeID({node, node + n}), Matrix(4, 4)));
        }
    // Fixes both dofs of the bottom row, nodes 1 to 200. The tags 2i + 1 and 2i + 2 never repeat:
    // 1 and 2 for i = 0, 3 and 4 for i = 1.
    for (int i = 0; i < n; i++) {
        p.domain.addSP_Constraint(new SP_Constraint(2 * i + 1, 1 + i, 0, 0.0, true));
        p.domain.addSP_Constraint(new SP_Constraint(2 * i + 2, 1 + i, 1, 0.0, true));
    }
    DOF_Numberer numberer(*new RCM(true));
    numberer.setLinks(p.model);

    // Started only after the model is built, so the limit covers handling and numbering alone.
    auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(p.handler.handle(), 0);
    // 80,000 dofs less the 400 fixed ones leave 79,600 equations.
    EXPECT_EQ(numberer.numberDOF(), 2 * n * n - 2 * n);
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
#ifdef NDEBUG
    // Generous, so that a busy machine does not fail it; a quadratic scan
    // takes minutes here.
    EXPECT_LT(seconds, 3.0);
#endif
    (void)seconds;
}
