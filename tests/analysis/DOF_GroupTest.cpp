/*
 * Checks how a DOF_Group ties the dofs of a Node to equation numbers and carries loads and
 * displacements between them. An ID entry of 0 or more is an equation number; -2 is the starting
 * value and -1 also stands for no equation. Groups of equal size share their tangent and unbalance
 * storage, so a result has to be used before another such group forms its own.
 */
#include <gtest/gtest.h>

#include "analysis/DOF_Group.h"
#include "core/Matrix.h"
#include "core/RecordingStream.h"
#include "core/Vector.h"
#include "domain/Node.h"

TEST(DOF_Group, StartsUnnumberedAndCountsFreeAndConstrainedDofs) {
    Node node(7, 3, 0.0, 0.0);
    DOF_Group group(0, &node);
    EXPECT_EQ(group.getNumDOF(), 3);
    EXPECT_EQ(group.getNodeTag(), 7);
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(group.getID()(i), -2);

    group.setID(0, 4);
    group.setID(2, -1);
    // The ID is now 4, -2, -1. Only the 4 counts as free; the entry still unnumbered is counted
    // with the constrained ones, so the two counts add up to 3.
    EXPECT_EQ(group.getNumFreeDOF(), 1);
    EXPECT_EQ(group.getNumConstrainedDOF(), 2);
    EXPECT_EQ(group.getNumFreeDOF() + group.getNumConstrainedDOF(), group.getNumDOF());
}

TEST(DOF_Group, SetIdOutsideTheGroupWarnsAndChangesNothing) {
    ConsoleRecorder console;
    Node node(1, 2, 0.0);
    DOF_Group group(0, &node);
    group.setID(2, 5);
    group.setID(-1, 5);
    EXPECT_EQ(console.text(), "WARNING DOF_Group::setID - invalid location 2 in ID of size 2\n"
                              "WARNING DOF_Group::setID - invalid location -1 in ID of size 2\n");
    EXPECT_EQ(group.getID()(0), -2);
    EXPECT_EQ(group.getID()(1), -2);
}

TEST(DOF_Group, GroupsOfOneSizeShareTheirWorkStorageUpTo256Dofs) {
    // 256 and 257 dofs sit on either side of the largest shared size.
    Node a(1, 3, 0.0), b(2, 3, 1.0), c(3, 6, 2.0), big(4, 256, 0.0), huge(5, 257, 0.0);
    DOF_Group ga(0, &a), gb(1, &b), gc(2, &c), gBig(3, &big), gHuge(4, &huge);

    EXPECT_EQ(&ga.getTangent(nullptr), &gb.getTangent(nullptr));
    EXPECT_EQ(&ga.getUnbalance(nullptr), &gb.getUnbalance(nullptr));
    EXPECT_NE(&ga.getTangent(nullptr), &gc.getTangent(nullptr));
    EXPECT_EQ(gBig.getTangent(nullptr).noRows(), 256);

    // A group past the table owns its storage: another of the same size
    // does not share it.
    Node huge2(6, 257, 0.0);
    DOF_Group gHuge2(5, &huge2);
    EXPECT_NE(&gHuge.getTangent(nullptr), &gHuge2.getTangent(nullptr));
    EXPECT_EQ(gHuge.getUnbalance(nullptr).Size(), 257);
}

TEST(DOF_Group, TheTablesAreMadeAfreshAfterTheLastGroupIsGone) {
    Node node(1, 2, 0.0);
    {
        DOF_Group group(0, &node);
        // Leaves a mark in the shared storage; if the tables outlived their last group, the next
        // one would read 99.0.
        Matrix &tangent = const_cast<Matrix &>(group.getTangent(nullptr));
        tangent(0, 0) = 99.0;
    }
    DOF_Group again(0, &node);
    EXPECT_EQ(again.getTangent(nullptr)(0, 0), 0.0);
}

TEST(DOF_Group, SettersKeepDofsWithoutEquationsAndIncrementsAddNothingThere) {
    Node node(1, 3, 0.0);
    Vector start(3);
    start(0) = 1.0;
    start(1) = 2.0;
    start(2) = 3.0;
    node.setTrialDisp(start);

    DOF_Group group(0, &node);
    // Equation numbers 1, -1, 0: dof 0 reads u(1) = 20, dof 2 reads u(0) = 10, and dof 1 keeps its
    // 2.0. The increment then adds the same values, giving 40, 2 and 20.
    group.setID(0, 1);
    group.setID(1, -1);
    group.setID(2, 0);
    node.setDOF_Group(&group);

    Vector u(2);
    u(0) = 10.0;
    u(1) = 20.0;
    group.setNodeDisp(u);
    EXPECT_EQ(node.getTrialDisp()(0), 20.0);
    EXPECT_EQ(node.getTrialDisp()(1), 2.0);
    EXPECT_EQ(node.getTrialDisp()(2), 10.0);

    group.setNodeIncrDisp(u);
    EXPECT_EQ(node.getTrialDisp()(0), 40.0);
    EXPECT_EQ(node.getTrialDisp()(1), 2.0);
    EXPECT_EQ(node.getTrialDisp()(2), 20.0);
}

TEST(DOF_Group, TheUnbalanceCollectsTheNodalLoad) {
    Node node(1, 2, 0.0);
    Vector load(2);
    load(0) = 3.0;
    load(1) = -4.0;
    node.addunbalLoad(load, 1.0);
    DOF_Group group(0, &node);
    // The storage may hold what another group of this size left, so it is cleared before adding.
    // The load 3, -4 times the factor 2 then gives 6, -8.
    group.zeroUnbalance();
    group.addPtoUnbalance(2.0);
    EXPECT_EQ(group.getUnbalance(nullptr)(0), 6.0);
    EXPECT_EQ(group.getUnbalance(nullptr)(1), -8.0);
}

TEST(DOF_Group, AGroupWithoutANodeAnswersWithItsMessages) {
    ConsoleRecorder console;
    DOF_Group group(3, 2);
    EXPECT_EQ(group.getNodeTag(), -1);
    // The error vector has one entry, not the group's two, so its size says nothing about the
    // number of dofs.
    EXPECT_EQ(group.getCommittedDisp().Size(), 1);
    EXPECT_EQ(console.text(), "DOF_Group::getCommittedDisp: no associated Node "
                              " returning the error Vector\n");
    console.clear();
    group.addPtoUnbalance(1.0);
    Vector u(2);
    group.setNodeDisp(u);
    EXPECT_EQ(console.text(), "DOF_Group::addPtoUnbalance() - no Node associated"
                              " subclass should provide the method \n"
                              "DOF_Group::setNodeDisp: no associated Node\n");
}

TEST(DOF_GroupDeathTest, ImpossibleGroupsEndTheProcess) {
    // 255 is what the parent process sees of an exit status of -1, of which only the low eight
    // bits survive.
    EXPECT_EXIT(DOF_Group(0, 0), testing::ExitedWithCode(255), "");
    EXPECT_EXIT(
        {
            DOF_Group group(0, 1);
            Vector u(1);
            group.setNodeIncrDisp(u);
        },
        testing::ExitedWithCode(255), "");
}
