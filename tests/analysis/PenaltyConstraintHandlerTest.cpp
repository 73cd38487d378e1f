// The penalty handler on small models: the constraint elements it makes,
// their stiffness alpha Cbar^T Cbar and residuals written out by hand, and
// what it refuses.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "HandlerTestModel.h"
#include "TestElements.h"
#include "analysis/AnalysisModel.h"
#include "analysis/DOF_Group.h"
#include "analysis/FE_EleIter.h"
#include "analysis/LoadControl.h"
#include "analysis/PenaltyConstraintHandler.h"
#include "analysis/PenaltyMP_FE.h"
#include "analysis/PenaltySP_FE.h"
#include "analysis/PlainNumberer.h"
#include "core/RecordingStream.h"
#include "domain/LinearSeries.h"
#include "domain/LoadPattern.h"
#include "domain/MP_Constraint.h"
#include "domain/MemoryChannel.h"
#include "domain/Node.h"
#include "domain/SP_Constraint.h"
#include "persistence/FEM_ObjectBroker.h"

namespace {

// The constructor takes the number of nodes, the dofs per node, the penalty factor for
// single-point constraints and the one for multi-point constraints. An optional last flag of false
// leaves out the ordinary elements.
typedef HandlerLineModel<PenaltyConstraintHandler> LineModel;

} // namespace

TEST(PenaltyConstraintHandler, AFixedDofGetsAStiffSpring) {
    LineModel m(2, 2, 1.0e12, 1.0e12);
    auto *pattern = new LoadPattern(1);
    pattern->setTimeSeries(new LinearSeries());
    m.domain.addLoadPattern(pattern);
    // The trailing 1 puts the constraint in load pattern 1, so its value goes with the pattern's
    // factor. The linear series gives 1 at time 1, and the prescribed value is then 0.01.
    m.domain.addSP_Constraint(new SP_Constraint(1, 2, 1, 0.01, false), 1);
    m.domain.applyLoad(1.0);
    m.domain.getNode(2)->setTrialDisp(0.004, 1);

    EXPECT_EQ(m.handler.handle(), 0);
    // Every node dof keeps its equation; no groups are added.
    EXPECT_EQ(m.model.getNumDOF_Groups(), 2);
    EXPECT_EQ(m.model.getNumEqn(), 4);
    // -2 marks a dof that still waits for its equation number. The constrained dof has it too,
    // because a penalty spring stiffens the equation instead of removing it.
    EXPECT_EQ(m.idOf(2)(1), -2);

    std::vector<PenaltySP_FE *> sps = m.elementsOf<PenaltySP_FE>();
    ASSERT_EQ(sps.size(), 1u);
    PenaltySP_FE &fe = *sps[0];
    EXPECT_EQ(fe.getTangent(nullptr)(0, 0), 1.0e12);
    // The residual reads the node's trial displacement: 1e12 x (0.01 - 0.004) = 6e9, pushing the
    // dof towards its prescribed value.
    EXPECT_DOUBLE_EQ(fe.getResidual(nullptr)(0), 1.0e12 * (0.01 - 0.004));

    // Only the numberer turns the -2 marks into equation numbers, so the element's ID is checked
    // after it has run.
    ASSERT_EQ(m.numberer.numberDOF(), 4);
    EXPECT_EQ(fe.getID()(0), m.idOf(2)(1));
    EXPECT_EQ(fe.getDOF_GroupTags()(0), 1);
    Vector disp(4);
    disp(m.idOf(2)(1)) = 0.002;
    // The displacement now comes from the vector at the dof's equation number, not from the node,
    // which still holds 0.004. The force is 1e12 x (0.01 - 0.002) = 8e9.
    EXPECT_DOUBLE_EQ(fe.getTangForce(disp, 1.0)(0), 1.0e12 * 0.01 - 1.0e12 * 0.002);
}

TEST(PenaltyConstraintHandler, AnEqualDofPairPullsTheDofsTogether) {
    // The two factors differ so that the 3s in the tangent show that the multi-point factor is the
    // one used.
    LineModel m(2, 2, 1.0, 3.0);
    m.domain.addMP_Constraint(
        new MP_Constraint(1, 1, 2, makeMatrix(2, 2, {1, 0, 0, 1}), makeID({0, 1}), makeID({0, 1})));
    EXPECT_EQ(m.handler.handle(), 0);
    std::vector<PenaltyMP_FE *> mps = m.elementsOf<PenaltyMP_FE>();
    ASSERT_EQ(mps.size(), 1u);
    // alpha [[I, -I], [-I, I]], constrained dofs first.
    // clang-format off
    expectMatrix(mps[0]->getTangent(nullptr), makeMatrix(4, 4, {
         3,  0, -3,  0,
         0,  3,  0, -3,
        -3,  0,  3,  0,
         0, -3,  0,  3}));
    // clang-format on
    EXPECT_EQ(mps[0]->getResidual(nullptr).Norm(), 0.0);

    // With the constrained node 0.2 ahead in dof 0 the stretched tie pulls
    // it back with 3 x 0.2 and the retained node forward.
    m.domain.getNode(2)->setTrialDisp(0.3, 0);
    // The nodes move after handle(), so the residual below must come from the trial displacements
    // at the time of the request.
    m.domain.getNode(1)->setTrialDisp(0.1, 0);
    const Vector &r = mps[0]->getResidual(nullptr);
    EXPECT_DOUBLE_EQ(r(0), -0.6);
    EXPECT_EQ(r(1), 0.0);
    EXPECT_DOUBLE_EQ(r(2), 0.6);
    EXPECT_EQ(r(3), 0.0);

    ASSERT_EQ(m.numberer.numberDOF(), 4);
    const ID &id = mps[0]->getID();
    EXPECT_EQ(id(0), m.idOf(2)(0));
    EXPECT_EQ(id(1), m.idOf(2)(1));
    EXPECT_EQ(id(2), m.idOf(1)(0));
    EXPECT_EQ(id(3), m.idOf(1)(1));
    // The same force from displacements indexed by equation number.
    Vector disp(4);
    // Indexing through the element's ID keeps the check independent of the order in which the
    // numberer visits the nodes. The entries not set stay zero.
    disp(id(0)) = 0.3;
    disp(id(2)) = 0.1;
    const Vector &t = mps[0]->getTangForce(disp, 1.0);
    EXPECT_DOUBLE_EQ(t(0), -0.6);
    EXPECT_DOUBLE_EQ(t(2), 0.6);
}

TEST(PenaltyConstraintHandler, AConstraintOfOneRowOnTwoRetainedDofs) {
    // u_c0 = 2 u_r0 + 3 u_r1: Cbar = [-1 2 3], tangent alpha Cbar^T Cbar.
    LineModel m(2, 2, 1.0, 2.0);
    // The arguments after the tag are the retained node, the constrained node, the matrix, the
    // constrained dofs and the retained dofs. The matrix has one row per constrained dof and one
    // column per retained dof.
    m.domain.addMP_Constraint(
        new MP_Constraint(1, 1, 2, makeMatrix(1, 2, {2, 3}), makeID({0}), makeID({0, 1})));
    EXPECT_EQ(m.handler.handle(), 0);
    std::vector<PenaltyMP_FE *> mps = m.elementsOf<PenaltyMP_FE>();
    ASSERT_EQ(mps.size(), 1u);
    // clang-format off
    expectMatrix(mps[0]->getTangent(nullptr), makeMatrix(3, 3, {
         2,  -4,  -6,
        -4,   8,  12,
        -6,  12,  18}));
    // clang-format on
}

TEST(PenaltyConstraintHandler, ATimeVaryingConstraintIsFormedAtEveryRequest) {
    LineModel m(2, 1, 1.0, 1.0);
    // The domain takes the constraint, while the test keeps the pointer to change its matrix after
    // handle() has made the element.
    auto *mp = new VaryingMP(1, 1, 2, makeMatrix(1, 1, {1.0}), makeID({0}));
    m.domain.addMP_Constraint(mp);
    ASSERT_EQ(m.handler.handle(), 0);
    PenaltyMP_FE &fe = *m.elementsOf<PenaltyMP_FE>().at(0);
    expectMatrix(fe.getTangent(nullptr), makeMatrix(2, 2, {1, -1, -1, 1}));
    mp->current(0, 0) = 2.0;
    // With Cbar = [-1 2] and a factor of 1, the products are 1, -2, -2 and 4. A tangent stored
    // when the element was made would still hold the old 1 and -1.
    expectMatrix(fe.getTangent(nullptr), makeMatrix(2, 2, {1, -2, -2, 4}));

    // A matrix that no longer fits the dof lists is not copied.
    mp->current = makeMatrix(3, 3, {1, 0, 0, 0, 1, 0, 0, 0, 1});
    ConsoleRecorder console;
    // The whole tangent is zero after the mismatch, so nothing remains of the 4 from the request
    // before.
    EXPECT_EQ(largest(fe.getTangent(nullptr)), 0.0);
    EXPECT_EQ(console.text(), "WARNING PenaltyMP_FE::formTangent() - MP_Constraint 1 has a 3 x 3 "
                              "constraint matrix for 1 constrained and 1 retained dofs\n");
}

TEST(PenaltyConstraintHandler, AConstraintMatrixThatDoesNotFitItsDofsIsRefused) {
    LineModel m(3, 2, 1.0, 1.0);
    m.domain.addMP_Constraint(
        new MP_Constraint(1, 2, 3, makeMatrix(2, 2, {1, 0, 0, 1}), makeID({0}), makeID({0})));
    ConsoleRecorder console;
    EXPECT_EQ(m.handler.handle(), -5);
    EXPECT_EQ(console.text(), "WARNING PenaltyConstraintHandler::handle() - MP_Constraint 1 has a "
                              "2 x 2 constraint matrix for 1 constrained and 1 retained dofs\n");
    // A refused constraint leaves no DOF groups behind in the analysis model.
    EXPECT_EQ(m.model.getNumDOF_Groups(), 0);
}

TEST(PenaltyConstraintHandler, ConstraintsWithoutElementsAreHandled) {
    // Without ordinary elements the constraint elements alone give the handler something to
    // assemble, so it succeeds here. With neither kind it returns -2, as the test of its failures
    // shows.
    LineModel m(2, 1, 10.0, 10.0, false);
    m.domain.addSP_Constraint(new SP_Constraint(1, 1, 0, 0.0, true));
    m.domain.addMP_Constraint(
        new MP_Constraint(2, 1, 2, makeMatrix(1, 1, {1}), makeID({0}), makeID({0})));
    ConsoleRecorder console;
    EXPECT_EQ(m.handler.handle(), 0);
    EXPECT_EQ(console.text(), "");
    EXPECT_EQ(m.elementsOf<PenaltySP_FE>().size(), 1u);
    EXPECT_EQ(m.elementsOf<PenaltyMP_FE>().size(), 1u);
}

TEST(PenaltyConstraintHandler, TheFailuresOfHandle) {
    ConsoleRecorder console;
    PenaltyConstraintHandler unlinked(1.0, 1.0);
    EXPECT_EQ(unlinked.handle(), -1);
    EXPECT_EQ(console.text(),
              "WARNING PenaltyConstraintHandler::handle() -  setLinks() has not been called\n");
    console.clear();

    // A line of one node has no element, and no constraint is added that could supply one.
    LineModel empty(1, 1, 1.0, 1.0);
    EXPECT_EQ(empty.handler.handle(), -2);
    EXPECT_EQ(console.text(), "WARNING PenaltyConstraintHandler::handle() - the model has no "
                              "elements: there is nothing to analyse (define elements before "
                              "analyze or eigen)\n");
}

TEST(PenaltyConstraintHandler, NodesNumberedLastAreMarked) {
    LineModel m(3, 2, 1.0, 1.0);
    ID last = makeID({2});
    // The return value counts the dofs marked to be numbered last: the two of node 2. They get -3,
    // while the dofs of the other nodes keep -2.
    EXPECT_EQ(m.handler.handle(&last), 2);
    EXPECT_EQ(m.idOf(2)(0), -3);
    EXPECT_EQ(m.idOf(2)(1), -3);
    EXPECT_EQ(m.idOf(1)(0), -2);
}

TEST(PenaltyConstraintHandler, ADofOutsideTheNodeGetsNoEquation) {
    LineModel m(3, 2, 1.0, 1.0);
    // The nodes have dofs 0 and 1, so dof 2 is just past the end. handle() still accepts this
    // constraint and makes its element.
    m.domain.addSP_Constraint(new SP_Constraint(1, 1, 2, 0.0, true));
    ASSERT_EQ(m.handler.handle(), 0);
    ASSERT_GE(m.numberer.numberDOF(), 0);
    // The handler refuses an MP with a dof its node lacks; the element made
    // for one by hand still gives that entry no equation.
    MP_Constraint outside(2, 2, 3, makeMatrix(1, 1, {1}), makeID({0}), makeID({-1}));
    PenaltyMP_FE mp(m.domain, outside, 1.0);

    // Recording starts after the numbering, so the expected text holds just the messages of the
    // direct calls below, in their order.
    ConsoleRecorder console;
    PenaltySP_FE &sp = *m.elementsOf<PenaltySP_FE>().at(0);
    EXPECT_EQ(sp.setID(), -3);
    EXPECT_EQ(sp.getID()(0), -1);
    // An entry without an equation gives a zero residual instead of a penalty force, and this
    // request writes the second of the three messages.
    EXPECT_EQ(sp.getResidual(nullptr)(0), 0.0);
    EXPECT_EQ(mp.setID(), -3);
    EXPECT_EQ(mp.getID()(0), m.idOf(3)(0));
    EXPECT_EQ(mp.getID()(1), -1);
    EXPECT_EQ(console.text(),
              "WARNING PenaltySP_FE::setID(void) - unknown DOF 2 at Node\n"
              "WARNING PenaltySP_FE::getTangForce() -  constrained DOF 2 outside disp\n"
              "WARNING PenaltyMP_FE::setID(void) - unknown DOF -1 at Node\n");
}

// A node that has lost its group gives its entries no equation; the other
// node's entries are still filled.
TEST(PenaltyConstraintHandler, ANodeWithoutAGroupLeavesItsEntriesWithoutEquations) {
    LineModel m(3, 2, 1.0, 1.0);
    // Node 3 is constrained in dof 1 and node 2 retained in dof 0, so entry 0 of the ID belongs to
    // node 3 and entry 1 to node 2.
    m.domain.addMP_Constraint(
        new MP_Constraint(1, 2, 3, makeMatrix(1, 1, {1}), makeID({1}), makeID({0})));
    ASSERT_EQ(m.handler.handle(), 0);
    ASSERT_GE(m.numberer.numberDOF(), 0);
    PenaltyMP_FE &mp = *m.elementsOf<PenaltyMP_FE>().at(0);

    for (int lost : {2, 3}) {
        Node *node = m.domain.getNode(lost);
        DOF_Group *group = node->getDOF_Group();
        node->setDOF_Group(nullptr);
        ConsoleRecorder console;
        EXPECT_EQ(mp.setID(), -2);
        // The group goes back before the checks, so each round has one node without a group. The
        // ID still shows what setID() wrote while it was away.
        node->setDOF_Group(group);
        const ID &id = mp.getID();
        if (lost == 3) {
            EXPECT_EQ(console.text(), "WARNING PenaltyMP_FE::setID(void) - no DOF_Group with "
                                      "Constrained Node\n");
            EXPECT_EQ(id(0), -1);
            EXPECT_EQ(id(1), m.idOf(2)(0));
        } else {
            EXPECT_EQ(console.text(), "WARNING PenaltyMP_FE::setID(void) - no DOF_Group with "
                                      "Retained Node\n");
            EXPECT_EQ(id(0), m.idOf(3)(1));
            EXPECT_EQ(id(1), -1);
        }
    }
    // With both groups back in place a new setID() succeeds, so the earlier failures leave no
    // lasting mark on the element.
    EXPECT_EQ(mp.setID(), 0);
}

TEST(PenaltyConstraintHandler, TheFactorsTravelThroughAChannel) {
    MemoryChannel channel;
    FEM_ObjectBroker broker;
    PenaltyConstraintHandler sent(1.0e12, 1.0e10);
    sent.setDbTag(channel.newDbTag());
    ASSERT_EQ(sent.sendSelf(1, channel), 0);

    // Starting from zeros ensures that the factors found later can only have come through the
    // channel.
    PenaltyConstraintHandler received(0.0, 0.0);
    received.setDbTag(sent.getDbTag());
    ASSERT_EQ(received.recvSelf(1, channel, broker), 0);
    // The received factors are checked by sending them again under commit tag 2 and reading the
    // raw vector: the single-point factor first, then the multi-point one.
    ASSERT_EQ(received.sendSelf(2, channel), 0);
    Vector factors(2);
    ASSERT_EQ(channel.recvVector(sent.getDbTag(), 2, factors), 0);
    EXPECT_EQ(factors(0), 1.0e12);
    EXPECT_EQ(factors(1), 1.0e10);

    ConsoleRecorder console;
    // Nothing was sent under commit tag 9, so the receive must report its failure.
    EXPECT_NE(received.recvSelf(9, channel, broker), 0);
    EXPECT_EQ(console.text(), "PenaltyConstraintHandler::recvSelf() - error receiving Vector\n");
}

TEST(PenaltyConstraintHandlerDeathTest, AConstraintOnANodeOutsideTheDomainEndsTheProcess) {
    ModelDomain domain;
    domain.addNode(new Node(1, 1, 0.0));
    SP_Constraint sp(1, 7, 0, 0.0, true);
    // The constructor has no return value to report a missing node, so it ends the process. The
    // exit is checked in a child process, and the test program itself goes on.
    EXPECT_EXIT(PenaltySP_FE(domain, sp, 1.0), ::testing::ExitedWithCode(255),
                "FATAL PenaltySP_FE::PenaltySP_FE\\(\\) - no Node: 7in domain");
    // Here the retained node 7 is missing while the constrained node 1 exists. The message names
    // both, retained first.
    MP_Constraint mp(1, 7, 1, makeMatrix(1, 1, {1}), makeID({0}), makeID({0}));
    EXPECT_EXIT(PenaltyMP_FE(domain, mp, 1.0), ::testing::ExitedWithCode(255),
                "Constrained or Retained Node does not exist in Domain\n7 1");
}
