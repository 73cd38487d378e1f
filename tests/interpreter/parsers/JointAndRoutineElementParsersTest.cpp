/*
 * Runs the fTruss, Joint2D and beamColumnJoint element commands on small models and checks the
 * return code, the warnings and what is in the domain afterwards. Each test first gives the wrong
 * model dimensions, then wrong words, then geometry or tags that fail once the words are read, and
 * last a good command. The good command often reuses the tag of the refused ones, so it succeeds
 * only if they left nothing behind. The steps within a test therefore depend on their order.
 */
#include <gtest/gtest.h>

#include <string>

#include "ParserTestSupport.h"
#include "core/ClassTags.h"
#include "core/ID.h"
#include "domain/Element.h"
#include "domain/MP_Constraint.h"
#include "domain/Node.h"

namespace {

class JointParsersTest : public ParserTest {
protected:
    // Builds the line that repeats a refused command; the blank before the newline is part of the
    // expected text.
    std::string echo(const std::string &command) { return "Input command: " + command + " \n"; }

    // A plane frame model with the four nodes of a square panel and two
    // elastic springs.
    void panelModel() {
        // The nodes are the middles of the panel's sides, listed in turn around the origin, so 1-3
        // and 2-4 are the diagonals and both have their middle at (0, 0).
        makeBuilder(2, 3);
        ASSERT_EQ(run("node 1 -1 0; node 2 0 -1; node 3 1 0; node 4 0 1;"
                      "uniaxialMaterial Elastic 10 1000; uniaxialMaterial Elastic 20 4000"),
                  TCL_OK)
            << messages();
    }
};

TEST_F(JointParsersTest, RoutineTrussNeedsAPlaneTrussModel) {
    makeBuilder(2, 3);
    EXPECT_EQ(run("element fTruss 1 1 2 1.0 200"), TCL_ERROR);
    EXPECT_EQ(messages(), "WARNING - fTruss eleTag? iNode? jNode? A? E? needs ndm=2, ndf=2\n");

    makeBuilder(2, 2);
    ASSERT_EQ(run("node 1 0 0; node 2 3 4"), TCL_OK);
    EXPECT_EQ(run("element fTruss 1 1 2 1.0"), TCL_ERROR);
    EXPECT_EQ(messages(), "WARNING insufficient arguments\n" + echo("element fTruss 1 1 2 1.0") +
                              "Want: element fTruss eleTag? iNode? jNode? A? E?\n");
    EXPECT_EQ(run("element fTruss 1 1 2 a 200"), TCL_ERROR);
    EXPECT_EQ(messages(), "WARNING invalid A\ntruss element: 1\n");
    // A bar to a node that does not exist is not left in the model.
    EXPECT_EQ(run("element fTruss 1 1 9 1.0 200"), TCL_ERROR);
    // The missing node is found after the words are read, so the domain is checked too. The next
    // command needs tag 1 to be free.
    EXPECT_EQ(domain.getElement(1), nullptr);
    EXPECT_EQ(run("element fTruss 1 1 2 1.0 200"), TCL_OK) << messages();
    ASSERT_NE(domain.getElement(1), nullptr);
    EXPECT_EQ(domain.getElement(1)->getClassTag(), classTags::element::fTruss);
}

TEST_F(JointParsersTest, Joint2DWordsAndRefusals) {
    makeBuilder(2, 2);
    EXPECT_EQ(run("element Joint2D 1 1 2 3 4 5 20 0"), TCL_ERROR);
    // The refusal names this element and the model's dofs, not another element's.
    EXPECT_EQ(messages(), "WARNING element Joint2D: the model has ndm 2 and ndf 2, the element "
                          "needs ndm 2 and ndf 3\n");

    panelModel();
    const std::string shortForm = "element Joint2D 1 1 2 3 4 5 20";
    EXPECT_EQ(run(shortForm), TCL_ERROR);
    // rfind with position 0 tests that the text starts with this; the list of forms after "Want:"
    // is left open.
    EXPECT_EQ(messages().rfind(
                  "WARNING incorrect number of arguments\n" + echo(shortForm) + "Want:\n", 0),
              0u);
    // The damage forms are refused without a word.
    EXPECT_EQ(run("element Joint2D 1 1 2 3 4 5 20 0 -damage 3"), TCL_ERROR);
    EXPECT_EQ(messages(), "");
    // The fifth number after the joint tag names a node that the joint creates itself. Node 1
    // exists already, so it cannot serve as the centre.
    EXPECT_EQ(run("element Joint2D 1 1 2 3 4 1 20 0"), TCL_ERROR);
    EXPECT_EQ(messages(), "WARNING node tag specified for the center node already exists.\n"
                          "Use a new node tag.\nJoint2D element: 1\n");
    EXPECT_EQ(run("element Joint2D 1 1 2 3 x 5 20 0"), TCL_ERROR);
    EXPECT_EQ(messages(), "WARNING invalid lNode\nJoint2D element: 1\n");
    // The four end springs may have tag 0, but here the panel spring has it, and a panel without a
    // material is refused.
    EXPECT_EQ(run("element Joint2D 1 1 2 3 4 5 10 10 10 10 0 0"), TCL_ERROR);
    EXPECT_EQ(messages(), "WARNING material not found\nMaterial: 0\nJoint2D element: 1\n");
    EXPECT_EQ(run("element Joint2D 1 1 2 3 4 5 10 y 10 10 20 0"), TCL_ERROR);
    EXPECT_EQ(messages(), "WARNING invalid material ID for spring J\nJoint2D element: 1\n");
    // A joint over nodes that are no parallelogram leaves nothing behind.
    ASSERT_EQ(run("node 6 3 3"), TCL_OK);
    // The middle of diagonal 1-3 is (0, 0), but that of 2-6 is (1.5, 1), so the sides do not form
    // a parallelogram.
    EXPECT_EQ(run("element Joint2D 1 1 2 3 6 5 20 0"), TCL_ERROR);
    EXPECT_EQ(domain.getNode(5), nullptr);
    EXPECT_EQ(domain.getNumMPs(), 0);
    EXPECT_EQ(domain.getElement(1), nullptr);

    // Spring tag 0: that end has no spring. The model took none of the
    // failures: the good command goes through.
    ASSERT_EQ(run("element Joint2D 1 1 2 3 4 5 10 0 10 0 20 0"), TCL_OK) << messages();
    EXPECT_EQ(domain.getNumMPs(), 4);
    // The links are numbered from 0 in node order. End 1 has spring tag 0, so all three dofs are
    // tied to the centre; end 0 has spring 10, which leaves its rotation free and ties two.
    EXPECT_EQ(domain.getMP_Constraint(1)->getConstrainedDOF().Size(), 3);
    EXPECT_EQ(domain.getMP_Constraint(0)->getConstrainedDOF().Size(), 2);
    // A second joint of the same tag is refused and takes its own centre
    // node and links out again.
    ASSERT_EQ(run("node 11 9 0; node 12 10 -1; node 13 11 0; node 14 10 1"), TCL_OK);
    // These nodes form a sound square around (10, 0), so the repeated tag is the one reason for
    // refusal.
    EXPECT_EQ(run("element Joint2D 1 11 12 13 14 15 20 0"), TCL_ERROR);
    EXPECT_EQ(domain.getNode(15), nullptr);
    // Four links are those of the first joint; eight would mean that the second joint's links had
    // stayed.
    EXPECT_EQ(domain.getNumMPs(), 4);
    EXPECT_NE(domain.getNode(5), nullptr);
}

TEST_F(JointParsersTest, BeamColumnJointWordsAndRefusals) {
    makeBuilder(2, 2);
    // The element takes thirteen material tags, and all of them name material 1.
    const std::string thirteen = " 1 1 1 1 1 1 1 1 1 1 1 1 1";
    EXPECT_EQ(run("element beamColumnJoint 1 1 2 3 4" + thirteen), TCL_ERROR);
    EXPECT_EQ(messages(),
              "WARNING NDM = 2 and NDF = 2is imcompatible with available frame elements");

    makeBuilder(2, 3);
    // Node 5 lies on node 2 for the zero-width case below.
    ASSERT_EQ(run("node 1 0 -1; node 2 1 0; node 3 0 1; node 4 -1 0; node 5 1 0;"
                  "uniaxialMaterial Elastic 1 100"),
              TCL_OK);
    const std::string twelve = " 1 1 1 1 1 1 1 1 1 1 1 1";
    EXPECT_EQ(run("element beamColumnJoint 1 1 2 3 4" + twelve), TCL_ERROR);
    EXPECT_EQ(messages().rfind("WARNING insufficient arguments\n", 0), 0u);
    EXPECT_EQ(run("element beamColumnJoint 1 1 n 3 4" + thirteen), TCL_ERROR);
    EXPECT_EQ(messages(), "WARNING invalid Node 2\nbeamColumnJoint Element: 1\n");
    // Twelve good tags and an unknown last one show that the lookup reaches the thirteenth.
    EXPECT_EQ(run("element beamColumnJoint 1 1 2 3 4" + twelve + " 7"), TCL_ERROR);
    EXPECT_EQ(messages(), "WARNING material not found\nMaterial: 7\nbeamColumnJoint element: 1\n");
    // Nodes 2 and 5 coincide: no width, so no joint.
    EXPECT_EQ(run("element beamColumnJoint 1 1 2 3 5" + thirteen), TCL_ERROR);
    EXPECT_EQ(domain.getElement(1), nullptr);
    ASSERT_EQ(run("element beamColumnJoint 1 1 2 3 4" + thirteen), TCL_OK) << messages();
    EXPECT_EQ(domain.getElement(1)->getClassTag(), classTags::element::BeamColumnJoint2D);

    makeBuilder(3, 6);
    ASSERT_EQ(run("node 11 0 0 -1; node 12 1 0 0; node 13 0 0 1; node 14 -1 0 0;"
                  "uniaxialMaterial Elastic 1 100"),
              TCL_OK);
    ASSERT_EQ(run("element beamColumnJoint 2 11 12 13 14" + thirteen), TCL_OK) << messages();
    EXPECT_EQ(domain.getElement(2)->getClassTag(), classTags::element::BeamColumnJoint);
    // Four nodes with six dofs each.
    EXPECT_EQ(domain.getElement(2)->getNumDOF(), 24);
}

} // namespace
