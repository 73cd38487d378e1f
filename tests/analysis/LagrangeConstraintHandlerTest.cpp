// The Lagrange handler on small models: the multiplier groups and constraint
// elements it makes, their tangents and residuals against the constraint
// equations written out by hand, and what it refuses.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "HandlerTestModel.h"
#include "TestElements.h"
#include "analysis/AnalysisModel.h"
#include "analysis/DOF_Group.h"
#include "analysis/DOF_GrpIter.h"
#include "analysis/FE_EleIter.h"
#include "analysis/LagrangeConstraintHandler.h"
#include "analysis/LagrangeDOF_Group.h"
#include "analysis/LagrangeMP_FE.h"
#include "analysis/LagrangeSP_FE.h"
#include "analysis/LoadControl.h"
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

struct LineModel : HandlerLineModel<LagrangeConstraintHandler> {
    using HandlerLineModel::HandlerLineModel;
    std::vector<LagrangeDOF_Group *> multiplierGroups() { return groupsOf<LagrangeDOF_Group>(); }
};

} // namespace

TEST(LagrangeConstraintHandler, OneFixedDofGetsOneMultiplierAndOneEquationMore) {
    LineModel m(2, 2);
    m.domain.addSP_Constraint(new SP_Constraint(1, 1, 0, 0.0, true));
    EXPECT_EQ(m.handler.handle(), 0);

    // No node dof is marked: the constraint is a multiplier of its own.
    EXPECT_EQ(m.idOf(1)(0), -2);
    EXPECT_EQ(m.model.getNumDOF_Groups(), 3);
    EXPECT_EQ(m.model.getNumEqn(), 5);
    std::vector<LagrangeDOF_Group *> groups = m.multiplierGroups();
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0]->getNumDOF(), 1);
    EXPECT_EQ(groups[0]->getNodeTag(), -1);
    EXPECT_EQ(groups[0]->getTag(), 2);

    std::vector<LagrangeSP_FE *> sps = m.elementsOf<LagrangeSP_FE>();
    ASSERT_EQ(sps.size(), 1u);
    LagrangeSP_FE &fe = *sps[0];
    EXPECT_EQ(fe.getDOF_GroupTags()(0), 0);
    EXPECT_EQ(fe.getDOF_GroupTags()(1), 2);
    expectMatrix(fe.getTangent(nullptr), makeMatrix(2, 2, {0, 1, 1, 0}));

    // After numbering: the constrained dof's equation and the multiplier's.
    EXPECT_EQ(m.numberer.numberDOF(), 5);
    EXPECT_EQ(fe.getID()(0), m.idOf(1)(0));
    EXPECT_EQ(fe.getID()(1), groups[0]->getID()(0));
    EXPECT_GE(fe.getID()(1), 0);
}

TEST(LagrangeConstraintHandler, TheMultiplierRowMeasuresTheConstraint) {
    // alpha (value - u) with the value of a pattern's SP at load factor 0.5.
    LineModel m(2, 1, 4.0, 1.0);
    m.addPattern(1);
    m.domain.addSP_Constraint(new SP_Constraint(1, 2, 0, 0.02, false), 1);
    m.domain.applyLoad(0.5);
    m.domain.getNode(2)->setTrialDisp(0.003, 0);
    ASSERT_EQ(m.handler.handle(), 0);
    std::vector<LagrangeSP_FE *> sps = m.elementsOf<LagrangeSP_FE>();
    ASSERT_EQ(sps.size(), 1u);
    expectMatrix(sps[0]->getTangent(nullptr), makeMatrix(2, 2, {0, 4, 4, 0}));
    const Vector &r = sps[0]->getResidual(nullptr);
    EXPECT_EQ(r(0), 0.0);
    EXPECT_DOUBLE_EQ(r(1), 4.0 * (0.01 - 0.003));

    // The same measure from a vector indexed by equation number.
    ASSERT_GE(m.numberer.numberDOF(), 0);
    Vector disp(m.model.getNumEqn());
    disp(m.idOf(2)(0)) = 0.004;
    const Vector &t = sps[0]->getTangForce(disp, 1.0);
    EXPECT_DOUBLE_EQ(t(1), 4.0 * (0.01 - 0.004));
}

TEST(LagrangeConstraintHandler, AMultiPointConstraintCouplesThroughItsMatrix) {
    // u_c = C u_r on dofs 0 and 1 of nodes 3 (constrained) and 2 (retained),
    // alpha 2: the multiplier rows are 2 (C u_r - u_c) = 0 and the columns
    // their transpose. Order: u_c0 u_c1 u_r0 u_r1 l0 l1.
    LineModel m(3, 2, 1.0, 2.0);
    m.domain.addMP_Constraint(
        new MP_Constraint(1, 2, 3, makeMatrix(2, 2, {1, 2, 3, 4}), makeID({0, 1}), makeID({0, 1})));
    EXPECT_EQ(m.handler.handle(), 0);
    EXPECT_EQ(m.model.getNumEqn(), 8);
    std::vector<LagrangeDOF_Group *> groups = m.multiplierGroups();
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0]->getNumDOF(), 2);

    std::vector<LagrangeMP_FE *> mps = m.elementsOf<LagrangeMP_FE>();
    ASSERT_EQ(mps.size(), 1u);
    // clang-format off
    expectMatrix(mps[0]->getTangent(nullptr), makeMatrix(6, 6, {
         0,  0, 0, 0, -2,  0,
         0,  0, 0, 0,  0, -2,
         0,  0, 0, 0,  2,  6,
         0,  0, 0, 0,  4,  8,
        -2,  0, 2, 4,  0,  0,
         0, -2, 6, 8,  0,  0}));
    // clang-format on
    EXPECT_EQ(mps[0]->getResidual(nullptr).Norm(), 0.0);

    ASSERT_EQ(m.numberer.numberDOF(), 8);
    const ID &id = mps[0]->getID();
    EXPECT_EQ(id(0), m.idOf(3)(0));
    EXPECT_EQ(id(1), m.idOf(3)(1));
    EXPECT_EQ(id(2), m.idOf(2)(0));
    EXPECT_EQ(id(3), m.idOf(2)(1));
    EXPECT_EQ(id(4), groups[0]->getID()(0));
    EXPECT_EQ(id(5), groups[0]->getID()(1));
}

TEST(LagrangeConstraintHandler, ATimeVaryingConstraintIsFormedAtEveryRequest) {
    LineModel m(2, 1);
    auto *mp = new VaryingMP(1, 1, 2, makeMatrix(1, 1, {1.0}), makeID({0}));
    m.domain.addMP_Constraint(mp);
    ASSERT_EQ(m.handler.handle(), 0);
    std::vector<LagrangeMP_FE *> mps = m.elementsOf<LagrangeMP_FE>();
    ASSERT_EQ(mps.size(), 1u);
    EXPECT_EQ(mps[0]->getTangent(nullptr)(2, 1), 1.0);
    mp->current(0, 0) = 3.0;
    EXPECT_EQ(mps[0]->getTangent(nullptr)(2, 1), 3.0);

    // A matrix that grows past the element's storage is not copied into it.
    mp->current = makeMatrix(2, 2, {1, 0, 0, 1});
    ConsoleRecorder console;
    EXPECT_EQ(largest(mps[0]->getTangent(nullptr)), 0.0);
    EXPECT_EQ(console.text(), "WARNING LagrangeMP_FE::formTangent() - MP_Constraint 1 has a 2 x 2 "
                              "constraint matrix for 1 constrained and 1 retained dofs; a "
                              "Lagrange multiplier needs a square one of their size\n");
}

TEST(LagrangeConstraintHandler, AConstraintMatrixThatIsNotSquareIsRefused) {
    struct Case {
        Matrix C;
        ID constrained, retained;
        const char *message;
    };
    const Case cases[] = {
        {makeMatrix(1, 2, {1, 1}), makeID({0}), makeID({0, 1}),
         "WARNING LagrangeConstraintHandler::handle() - MP_Constraint 1 has a 1 x 2 constraint "
         "matrix for 1 constrained and 2 retained dofs; a Lagrange multiplier needs a square one "
         "of their size\n"},
        // Square, but not of the size of the dof lists.
        {makeMatrix(2, 2, {1, 0, 0, 1}), makeID({0}), makeID({0}),
         "WARNING LagrangeConstraintHandler::handle() - MP_Constraint 1 has a 2 x 2 constraint "
         "matrix for 1 constrained and 1 retained dofs; a Lagrange multiplier needs a square one "
         "of their size\n"},
    };
    for (const Case &c : cases) {
        LineModel m(3, 2);
        m.domain.addMP_Constraint(new MP_Constraint(1, 2, 3, c.C, c.constrained, c.retained));
        ConsoleRecorder console;
        EXPECT_EQ(m.handler.handle(), -5);
        EXPECT_EQ(console.text(), c.message);
        EXPECT_EQ(m.model.getNumDOF_Groups(), 0);
        // The model is still usable once the constraint is gone.
        delete m.domain.removeMP_Constraint(1);
        EXPECT_EQ(m.handler.handle(), 0);
        EXPECT_EQ(m.model.getNumDOF_Groups(), 3);
    }
}

// A multiplier group adds nothing to the tangent or the unbalance and
// writes nothing; of the responses pushed into it only the displacements of
// its equations stay, as the multiplier's value.
TEST(LagrangeConstraintHandler, MultiplierGroupsContributeNothingButKeepTheirValues) {
    LineModel m(2, 1);
    m.domain.addSP_Constraint(new SP_Constraint(1, 1, 0, 0.0, true));
    ASSERT_EQ(m.handler.handle(), 0);
    ASSERT_GE(m.numberer.numberDOF(), 0);
    LagrangeDOF_Group &group = *m.multiplierGroups().at(0);
    int equation = group.getID()(0);
    ASSERT_GE(equation, 0);

    // The work objects are shared with the node groups of one dof: dirty
    // them through a node group first.
    Node &node = *m.domain.getNode(2);
    DOF_Group &nodeGroup = *node.getDOF_Group();
    node.setMass(makeMatrix(1, 1, {5.0}));
    nodeGroup.zeroTangent();
    nodeGroup.addMtoTang(1.0);
    Vector u(m.model.getNumEqn());
    u(m.idOf(2)(0)) = 7.0;
    nodeGroup.setNodeDisp(u);

    ConsoleRecorder console;
    group.zeroTangent();
    group.addMtoTang(3.0);
    group.addCtoTang(3.0);
    group.zeroUnbalance();
    group.addPtoUnbalance(1.0);
    group.addPIncInertiaToUnbalance(1.0);
    group.addM_Force(Vector(2), 1.0);
    group.addM_ForceSensitivity(Vector(2), 1.0);
    u(0) = u(1) = u(2) = 9.0;
    group.setNodeVel(u);
    group.setNodeAccel(u);
    group.incrNodeVel(u);
    group.incrNodeAccel(u);
    group.setEigenvector(1, u);
    EXPECT_EQ(group.getMultipliers()(0), 0.0);
    group.setNodeDisp(u);
    EXPECT_EQ(group.getMultipliers()(0), 9.0);
    Vector du(m.model.getNumEqn());
    du(equation) = -2.5;
    group.setNodeIncrDisp(du);
    EXPECT_EQ(group.getMultipliers()(0), 6.5);
    EXPECT_EQ(console.text(), "");

    EXPECT_EQ(group.getTangent(&m.integrator)(0, 0), 0.0);
    EXPECT_EQ(group.getUnbalance(&m.integrator)(0), 0.0);
    // The integrators start their displacement vector from it.
    EXPECT_EQ(group.getCommittedDisp()(0), 6.5);
    EXPECT_EQ(group.getCommittedVel()(0), 0.0);
    EXPECT_EQ(group.getCommittedAccel()(0), 0.0);
    EXPECT_EQ(m.domain.getNode(2)->getTrialDisp()(0), 7.0);
    EXPECT_EQ(console.text(), "");
}

// The residuals carry the multipliers' forces: minus the tangent's
// multiplier columns times the multipliers, so that a reaction the elements
// put on a constrained dof is balanced there.
TEST(LagrangeConstraintHandler, TheResidualsCarryTheMultipliersForces) {
    // SP, alpha 4, multiplier 2.5: the dof row -4 x 2.5; the multiplier row
    // 4 (0 - 0.001).
    LineModel sp(2, 1, 4.0, 1.0);
    sp.domain.addSP_Constraint(new SP_Constraint(1, 2, 0, 0.0, true));
    sp.domain.getNode(2)->setTrialDisp(0.001, 0);
    ASSERT_EQ(sp.handler.handle(), 0);
    ASSERT_GE(sp.numberer.numberDOF(), 0);
    Vector u(sp.model.getNumEqn());
    u(sp.multiplierGroups().at(0)->getID()(0)) = 2.5;
    sp.model.incrDisp(u);
    const Vector &r = sp.elementsOf<LagrangeSP_FE>().at(0)->getResidual(nullptr);
    EXPECT_DOUBLE_EQ(r(0), -10.0);
    EXPECT_DOUBLE_EQ(r(1), 4.0 * (0.0 - 0.001));

    // MP u_c = C u_r, C = [[1, 2], [3, 4]], alpha 2, multipliers (1, -1):
    // the constrained rows 2 x (1, -1); the retained rows
    // -2 C^T (1, -1) = -2 (1 - 3, 2 - 4) = (4, 4); no multiplier residual.
    LineModel mp(3, 2, 1.0, 2.0);
    mp.domain.addMP_Constraint(
        new MP_Constraint(1, 2, 3, makeMatrix(2, 2, {1, 2, 3, 4}), makeID({0, 1}), makeID({0, 1})));
    ASSERT_EQ(mp.handler.handle(), 0);
    ASSERT_GE(mp.numberer.numberDOF(), 0);
    const ID &multipliers = mp.multiplierGroups().at(0)->getID();
    Vector lambda(mp.model.getNumEqn());
    lambda(multipliers(0)) = 1.0;
    lambda(multipliers(1)) = -1.0;
    mp.model.setDisp(lambda);
    const Vector &s = mp.elementsOf<LagrangeMP_FE>().at(0)->getResidual(nullptr);
    const double expected[] = {2.0, -2.0, 4.0, 4.0, 0.0, 0.0};
    ASSERT_EQ(s.Size(), 6);
    for (int i = 0; i < 6; i++)
        EXPECT_DOUBLE_EQ(s(i), expected[i]) << "row " << i;
}

TEST(LagrangeConstraintHandler, TheFailuresOfHandle) {
    ConsoleRecorder console;
    LagrangeConstraintHandler unlinked;
    EXPECT_EQ(unlinked.handle(), -1);
    EXPECT_EQ(console.text(),
              "WARNING LagrangeConstraintHandler::handle() -  setLinks() has not been called\n");
    console.clear();

    LineModel empty(1, 1); // one node, no elements, no constraints
    EXPECT_EQ(empty.handler.handle(), -2);
    EXPECT_EQ(console.text(), "WARNING LagrangeConstraintHandler::handle() - the model has no "
                              "elements: there is nothing to analyse (define elements before "
                              "analyze or eigen)\n");

    // Constraints alone are enough.
    LineModel constraintsOnly(1, 1, 1.0, 1.0, false);
    constraintsOnly.domain.addSP_Constraint(new SP_Constraint(1, 1, 0, 0.0, true));
    EXPECT_EQ(constraintsOnly.handler.handle(), 0);
    EXPECT_EQ(constraintsOnly.model.getNumEqn(), 2);
}

TEST(LagrangeConstraintHandler, NodesNumberedLastAreMarked) {
    LineModel m(3, 2);
    m.domain.addSP_Constraint(new SP_Constraint(1, 3, 0, 0.0, true));
    ID last = makeID({3, 99});
    EXPECT_EQ(m.handler.handle(&last), 2);
    EXPECT_EQ(m.idOf(3)(0), -3);
    EXPECT_EQ(m.idOf(3)(1), -3);
    // The multiplier is numbered with the others.
    EXPECT_EQ(m.multiplierGroups().at(0)->getID()(0), -2);
}

TEST(LagrangeConstraintHandler, ADofOutsideTheNodeGetsNoEquation) {
    LineModel m(3, 2);
    m.domain.addSP_Constraint(new SP_Constraint(1, 1, 4, 0.0, true));
    ASSERT_EQ(m.handler.handle(), 0);
    ASSERT_GE(m.numberer.numberDOF(), 0);
    // The handler refuses an MP with a dof its node lacks; the element made
    // for one by hand still gives that entry no equation.
    MP_Constraint outside(2, 2, 3, makeMatrix(1, 1, {1}), makeID({5}), makeID({0}));
    LagrangeDOF_Group multipliers(99, outside);
    LagrangeMP_FE mp(m.domain, outside, multipliers, 1.0);

    ConsoleRecorder console;
    LagrangeSP_FE &sp = *m.elementsOf<LagrangeSP_FE>().at(0);
    EXPECT_EQ(sp.setID(), -2);
    EXPECT_EQ(sp.getID()(0), -1);
    EXPECT_EQ(sp.getResidual(nullptr)(1), 0.0);
    EXPECT_EQ(mp.setID(), -3);
    EXPECT_EQ(mp.getID()(0), -1);
    EXPECT_EQ(mp.getID()(1), m.idOf(2)(0));
    EXPECT_EQ(console.text(), "WARNING LagrangeSP_FE::setID(void) - restrained DOF invalid\n"
                              "LagrangeSP_FE::formResidual() - constrained DOF 4 ouside range\n"
                              "WARNING LagrangeMP_FE::setID(void) - unknown DOF 5 at Node\n");
}

// A node that has lost its group gives its entries no equation; the other
// node's entries and the multipliers are still filled.
TEST(LagrangeConstraintHandler, ANodeWithoutAGroupLeavesItsEntriesWithoutEquations) {
    LineModel m(3, 2);
    m.domain.addMP_Constraint(
        new MP_Constraint(1, 2, 3, makeMatrix(1, 1, {1}), makeID({1}), makeID({0})));
    ASSERT_EQ(m.handler.handle(), 0);
    ASSERT_GE(m.numberer.numberDOF(), 0);
    LagrangeMP_FE &mp = *m.elementsOf<LagrangeMP_FE>().at(0);
    int multiplier = m.multiplierGroups().at(0)->getID()(0);

    for (int lost : {2, 3}) {
        Node *node = m.domain.getNode(lost);
        DOF_Group *group = node->getDOF_Group();
        node->setDOF_Group(nullptr);
        ConsoleRecorder console;
        EXPECT_EQ(mp.setID(), -2);
        node->setDOF_Group(group);
        const ID &id = mp.getID();
        if (lost == 3) {
            EXPECT_EQ(console.text(), "WARNING LagrangeMP_FE::setID(void) - no DOF_Group with "
                                      "Constrained Node\n");
            EXPECT_EQ(id(0), -1);
            EXPECT_EQ(id(1), m.idOf(2)(0));
        } else {
            EXPECT_EQ(console.text(), "WARNING LagrangeMP_FE::setID(void) - no DOF_Group with "
                                      "Retained Node\n");
            EXPECT_EQ(id(0), m.idOf(3)(1));
            EXPECT_EQ(id(1), -1);
        }
        EXPECT_EQ(id(2), multiplier);
    }
    EXPECT_EQ(mp.setID(), 0);
}

TEST(LagrangeConstraintHandler, TheFactorsTravelThroughAChannel) {
    MemoryChannel channel;
    FEM_ObjectBroker broker;
    LagrangeConstraintHandler sent(2.5, 7.0);
    sent.setDbTag(channel.newDbTag());
    ASSERT_EQ(sent.sendSelf(3, channel), 0);

    LagrangeConstraintHandler received;
    received.setDbTag(sent.getDbTag());
    ASSERT_EQ(received.recvSelf(3, channel, broker), 0);
    // The received handler sends the factors it took.
    ASSERT_EQ(received.sendSelf(4, channel), 0);
    Vector factors(2);
    ASSERT_EQ(channel.recvVector(sent.getDbTag(), 4, factors), 0);
    EXPECT_EQ(factors(0), 2.5);
    EXPECT_EQ(factors(1), 7.0);

    // A receive that fails keeps the factors.
    ConsoleRecorder console;
    EXPECT_NE(received.recvSelf(5, channel, broker), 0);
    EXPECT_EQ(console.text(), "LagrangeConstraintHandler::recvSelf() - error receiving Vector\n");
    ASSERT_EQ(received.sendSelf(6, channel), 0);
    ASSERT_EQ(channel.recvVector(sent.getDbTag(), 6, factors), 0);
    EXPECT_EQ(factors(0), 2.5);
    EXPECT_EQ(factors(1), 7.0);
}

TEST(LagrangeConstraintHandlerDeathTest, AConstraintOnANodeOutsideTheDomainEndsTheProcess) {
    ModelDomain domain;
    domain.addNode(new Node(1, 1, 0.0));
    DOF_Group multipliers(0, 1);
    SP_Constraint sp(1, 7, 0, 0.0, true);
    EXPECT_EXIT(LagrangeSP_FE(domain, sp, multipliers, 1.0), ::testing::ExitedWithCode(255),
                "LagrangeSP_FE::LagrangeSP_FE\\(\\)- no asscoiated Node");
    // A node without a group.
    SP_Constraint onNode1(2, 1, 0, 0.0, true);
    EXPECT_EXIT(LagrangeSP_FE(domain, onNode1, multipliers, 1.0), ::testing::ExitedWithCode(255),
                "no DOF_Group with Constrained Node");

    MP_Constraint mp(1, 7, 1, makeMatrix(1, 1, {1}), makeID({0}), makeID({0}));
    EXPECT_EXIT(LagrangeMP_FE(domain, mp, multipliers, 1.0), ::testing::ExitedWithCode(255),
                "LagrangeMP_FE::LagrangeMP_FE\\(\\)- no asscoiated Retained Node");
}
