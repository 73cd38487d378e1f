/*
 * These tests build a small line of nodes, add constraints, run PlainHandler::handle() and read
 * the codes it leaves in the ID of each node's DOF_Group. In those codes -1 is a fixed dof, -2 a
 * free one, -3 a free one to be numbered last and -4 one tied to another node. Constraints go into
 * the domain before handle(), and the groups can be read only after it. On teardown the model is
 * cleared before the handler.
 */
#include <gtest/gtest.h>

#include "TestElements.h"
#include "analysis/AnalysisModel.h"
#include "analysis/DOF_Group.h"
#include "analysis/LoadControl.h"
#include "analysis/PlainHandler.h"
#include "analysis/PlainNumberer.h"
#include "core/RecordingStream.h"
#include "domain/Domain.h"
#include "domain/LinearSeries.h"
#include "domain/LoadPattern.h"
#include "domain/MP_Constraint.h"
#include "domain/Node.h"
#include "domain/SP_Constraint.h"

namespace {

// A line of nodes 1..n with ndf dofs, an element between each pair of
// neighbours, and the pieces a handler needs.
struct LineModel {
    // Each node sits at the coordinate equal to its tag. An element joins two nodes, so its matrix
    // has 2 * ndf rows; with n = 1 the second loop makes no element at all.
    LineModel(int n, int ndf) : integrator(1.0, 1, 1.0, 1.0) {
        for (int i = 1; i <= n; i++)
            domain.addNode(new Node(i, ndf, double(i)));
        for (int i = 1; i < n; i++)
            domain.addElement(new LinearElement(i, makeID({i, i + 1}), Matrix(2 * ndf, 2 * ndf)));
        model.setLinks(domain);
        handler.setLinks(domain, model, integrator);
        numberer.setLinks(model);
    }
    ~LineModel() {
        model.clearAll();
        handler.clearAll();
    }

    // Call this only after handle(): until then, and again after clearAll(), the node has no group
    // to dereference.
    const ID &idOf(int nodeTag) { return domain.getNode(nodeTag)->getDOF_Group()->getID(); }

    // Members are destroyed in reverse order, so the domain outlives the objects linked to it.
    ModelDomain domain;
    AnalysisModel model;
    LoadControl integrator;
    PlainHandler handler;
    PlainNumberer numberer;
};

} // namespace

TEST(PlainHandler, MakesAGroupPerNodeAndAnElementPerElement) {
    LineModel m(3, 2);
    m.domain.addSP_Constraint(new SP_Constraint(1, 1, 0, 0.0, true));
    EXPECT_EQ(m.handler.handle(), 0);
    EXPECT_EQ(m.model.getNumDOF_Groups(), 3);
    // Three nodes of two dofs give 6, less the one fixed dof.
    EXPECT_EQ(m.model.getNumEqn(), 5);
    EXPECT_EQ(m.idOf(1)(0), -1);
    EXPECT_EQ(m.idOf(1)(1), -2);
    // Groups are counted from 0 in node order here, so index 2 belongs to node 3.
    EXPECT_EQ(m.model.getDOF_GroupPtr(2)->getNodeTag(), 3);
}

TEST(PlainHandler, RefusesToWorkWithoutLinksOrElements) {
    ConsoleRecorder console;
    PlainHandler unlinked;
    EXPECT_EQ(unlinked.handle(), -1);
    EXPECT_EQ(console.text(), "WARNING PlainHandler::handle() -  setLinks() has not been called\n");
    // Without this the next comparison would also see the first message.
    console.clear();

    LineModel m(1, 1); // one node, no elements
    EXPECT_EQ(m.handler.handle(), -2);
    EXPECT_EQ(console.text(), "WARNING PlainHandler::handle() - the model has no elements: there "
                              "is nothing to analyse (define elements before analyze or eigen)\n");
}

TEST(PlainHandler, ASecondSinglePointConstraintOnADofWarns) {
    LineModel m(3, 2);
    m.domain.addSP_Constraint(new SP_Constraint(1, 3, 0, 0.0, true));
    auto *pattern = new LoadPattern(1);
    pattern->setTimeSeries(new LinearSeries());
    m.domain.addLoadPattern(pattern);
    // The trailing 1 puts this constraint into load pattern 1, which must be in the domain by
    // then. Its value of 0.5 brings the first warning, and its dof, already fixed above, the
    // second.
    m.domain.addSP_Constraint(new SP_Constraint(2, 3, 0, 0.5, false), 1);

    ConsoleRecorder console;
    EXPECT_EQ(m.handler.handle(), 0);
    EXPECT_EQ(
        console.text(),
        "WARNING PlainHandler::handle() -  non-homogeneos constraint for node 3 homo assumed\n"
        "WARNING PlainHandler::handle() -  multiple single pointconstraints at DOF 0 for "
        "node 3\n");
    EXPECT_EQ(m.idOf(3)(0), -1);
    // The doubly constrained dof is taken off only once: 6 - 1 = 5.
    EXPECT_EQ(m.model.getNumEqn(), 5);
}

TEST(PlainHandler, ADofNumberOutsideTheNodeIsRefusedWithoutCorruptingTheCount) {
    LineModel m(2, 2);
    m.domain.addSP_Constraint(new SP_Constraint(1, 2, 5, 0.0, true));
    ConsoleRecorder console;
    EXPECT_EQ(m.handler.handle(), 0);
    EXPECT_EQ(console.text(), "WARNING DOF_Group::setID - invalid location 5 in ID of size 2\n");
    // The refused dof must not lower the count, so all 2 * 2 = 4 equations remain.
    EXPECT_EQ(m.model.getNumEqn(), 4);
}

TEST(PlainHandler, AnIdentityConstraintTiesDofsToTheRetainedOnes) {
    LineModel m(5, 2);
    m.domain.addMP_Constraint(
        new MP_Constraint(1, 4, 5, makeMatrix(2, 2, {1, 0, 0, 1}), makeID({0, 1}), makeID({0, 1})));
    EXPECT_EQ(m.handler.handle(), 0);
    EXPECT_EQ(m.idOf(5)(0), -4);
    EXPECT_EQ(m.idOf(5)(1), -4);
    // Ten dofs less the two of node 5, which share the equations of node 4.
    EXPECT_EQ(m.model.getNumEqn(), 8);

    // Numbering replaces each -4 with the equation number of the matching dof at the retained
    // node, so both nodes end with equal IDs.
    EXPECT_EQ(m.numberer.numberDOF(), 8);
    EXPECT_EQ(m.idOf(5)(0), m.idOf(4)(0));
    EXPECT_EQ(m.idOf(5)(1), m.idOf(4)(1));
}

TEST(PlainHandler, OtherMultiPointConstraintsAreRefused) {
    LineModel m(5, 2);
    m.domain.addMP_Constraint(new MP_Constraint(1, 4, 5, makeMatrix(2, 2, {0.5, 0, 0, 0.5}),
                                                makeID({0, 1}), makeID({0, 1})));
    // One constrained dof depends on two retained ones here, so the matrix is 1 x 2 and cannot be
    // diagonal. The constraint above is diagonal, but its 0.5 entries are not 1.
    m.domain.addMP_Constraint(
        new MP_Constraint(2, 3, 2, makeMatrix(1, 2, {1, 0}), makeID({0}), makeID({0, 1})));
    ConsoleRecorder console;
    EXPECT_EQ(m.handler.handle(), 0);
    // Node 2 is reported first although its constraint was added second.
    EXPECT_EQ(console.text(),
              "WARNING PlainHandler::handle() -  constraint matrix not diagonal, ignoring "
              "constraint for node 2\n"
              "WARNING PlainHandler::handle() -  constraint matrix not identity, ignoring "
              "constraint for node 5\n");
    // An ignored constraint leaves its dofs free, and handle() still returns 0.
    EXPECT_EQ(m.idOf(5)(0), -2);
    EXPECT_EQ(m.idOf(2)(0), -2);
}

TEST(PlainHandler, NodesNumberedLastAreMarkedAndCounted) {
    LineModel m(3, 2);
    m.domain.addSP_Constraint(new SP_Constraint(1, 2, 1, 0.0, true));
    ID last = makeID({2, 99});
    ConsoleRecorder console;
    // The result is 1 because only dof 0 of node 2 is marked -3: dof 1 is fixed and keeps -1, and
    // no node has the tag 99.
    EXPECT_EQ(m.handler.handle(&last), 1);
    EXPECT_EQ(console.text(), "WARNING PlainHandler::handle()  - boundary sp constraint in "
                              "subdomain this should not be - results suspect \n");
    EXPECT_EQ(m.idOf(2)(0), -3);
    EXPECT_EQ(m.idOf(2)(1), -1);
}

TEST(PlainHandler, ClearAllDetachesTheNodesAndMayBeRepeated) {
    LineModel m(3, 1);
    ASSERT_EQ(m.handler.handle(), 0);
    m.model.clearAll();
    m.handler.clearAll();
    // The second call finds nothing left to release, and the destructor of LineModel makes a
    // third.
    m.handler.clearAll();
    for (int i = 1; i <= 3; i++)
        EXPECT_EQ(m.domain.getNode(i)->getDOF_Group(), nullptr);
}

// A node removed from the Domain and deleted while the handler still holds
// its group must not be touched when the handler lets the group go.
TEST(PlainHandler, ANodeDeletedAfterHandlingIsNotTouchedAgain) {
    LineModel m(3, 1);
    ASSERT_EQ(m.handler.handle(), 0);
    // Element 2 joins nodes 2 and 3, so it goes before node 3 does; otherwise the next handle()
    // would meet an element without its node.
    delete m.domain.removeElement(2);
    delete m.domain.removeNode(3);
    m.model.clearAll();
    m.handler.clearAll();
    EXPECT_EQ(m.handler.handle(), 0);
    EXPECT_EQ(m.model.getNumDOF_Groups(), 2);
}
