/*
 * Drives the script commands that make plane, brick and shell elements, and the makers of plate
 * sections, and pins down both what they build and the text they print on refusal. An element test
 * lays out nodes with a material or section, runs a command line, then looks in the shared domain
 * for the element or in the console for the message. Nodal masses and body forces show whether the
 * optional words reached the element. The section makers are called directly, with word arrays and
 * a pointer they fill in.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Matrix.h"
#include "core/Vector.h"
#include "domain/Node.h"
#include "element/continuum/BbarBrick.h"
#include "element/continuum/Brick.h"
#include "element/continuum/ConstantPressureVolumeQuad.h"
#include "element/continuum/EnhancedQuad.h"
#include "element/continuum/FourNodeQuad.h"
#include "element/continuum/NineNodeMixedQuad.h"
#include "element/continuum/ShellMITC4.h"
#include "interpreter/parsers/ParserTestSupport.h"
#include "interpreter/parsers/PlateSectionParsers.h"
#include "material/section/ElasticMembranePlateSection.h"
#include "material/section/ElasticPlateSection.h"

namespace {

// An ASSERT inside these helpers only returns from the helper, so a failed set-up is reported but
// the test body still goes on.
class ContinuumElementCommandTest : public ParserTest {
protected:
    // Makes a 3 by 3 grid with unit spacing, numbered along x first: i = 4 gives node 5 at (1, 1).
    // Nodes 1 2 5 4 therefore run counter-clockwise round the lower left unit square. The dof
    // count goes to the builder and the nodes alike.
    void planeModel(int ndf = 2) {
        makeBuilder(2, ndf);
        for (int i = 0; i < 9; i++)
            ASSERT_TRUE(domain.addNode(new Node(i + 1, ndf, i % 3, i / 3)));
        ASSERT_EQ(run("nDMaterial ElasticIsotropic 5 1000 0.3"), TCL_OK);
    }
    // Puts eight nodes on the corners of a unit cube, round the bottom face and then the top one:
    // node 3 is (1, 1, 0) and node 7 is (1, 1, 1). The brick commands can then list the tags in
    // plain order.
    void solidModel() {
        makeBuilder(3, 3);
        for (int i = 0; i < 8; i++)
            ASSERT_TRUE(domain.addNode(new Node(i + 1, 3, (i == 1 || i == 2 || i == 5 || i == 6),
                                                (i == 2 || i == 3 || i == 6 || i == 7), i >= 4)));
        ASSERT_EQ(run("nDMaterial ElasticIsotropic 9 1000 0.3"), TCL_OK);
    }
};

TEST_F(ContinuumElementCommandTest, QuadWordsAndTheirSynonyms) {
    planeModel();
    ASSERT_EQ(run("element quad 1 1 2 5 4 1.0 PlaneStrain 5"), TCL_OK) << messages();
    ASSERT_EQ(run("element stdQuad 2 2 3 6 5 1.0 PlaneStress2D 5 0.0 1.8"), TCL_OK);
    ASSERT_EQ(run("element quad 3 4 5 8 7 1.0 PlaneStrain 5 0.0 1.8 0.0 -9.81"), TCL_OK);
    ASSERT_EQ(run("element enhancedQuad 4 5 6 9 8 PlaneStress 5"), TCL_OK) << messages();
    ASSERT_EQ(run("element bbarQuad 5 1 2 5 4 5"), TCL_OK) << messages();
    ASSERT_EQ(run("element mixedQuad 6 2 3 6 5 5"), TCL_OK);
    // The nodes come as four corners, four mid-sides and the centre. The two closing fives differ:
    // the first is the centre node, the second the material tag.
    ASSERT_EQ(run("element nineNodeQuad 7 1 3 9 7 2 6 8 4 5 5"), TCL_OK) << messages();
    ASSERT_EQ(run("element nineNodeMixedQuad 8 1 3 9 7 2 6 8 4 5 5"), TCL_OK);
    // A dynamic_cast of a null pointer gives null too, so a missing element fails these checks
    // just as one of the wrong class does.
    EXPECT_NE(dynamic_cast<FourNodeQuad *>(domain.getElement(1)), nullptr);
    EXPECT_NE(dynamic_cast<EnhancedQuad *>(domain.getElement(4)), nullptr);
    EXPECT_NE(dynamic_cast<ConstantPressureVolumeQuad *>(domain.getElement(6)), nullptr);
    EXPECT_NE(dynamic_cast<NineNodeMixedQuad *>(domain.getElement(8)), nullptr);
    // Twelve words leave the optional values at zero; fourteen set them:
    // rho 1.8 adds a mass of 1.8 * 1 / 4 per translation.
    EXPECT_EQ(domain.getElement(2)->getMass()(0, 0), 0.0);
    EXPECT_NEAR(domain.getElement(3)->getMass()(0, 0), 1.8 / 4, 1e-14);
    // The body force of -9.81 acts on a volume of 1 * 1 * 1 and is shared by four nodes. With no
    // displacement the resisting force is minus that load, so the y entry of the first node is
    // positive.
    EXPECT_NEAR(domain.getElement(3)->getResistingForce()(1), 9.81 / 4, 1e-12);
}

// Tag 1 must stay unused until the successful command near the end, because the repeated tag is
// tested against that element.
TEST_F(ContinuumElementCommandTest, QuadRefusals) {
    planeModel();
    struct Case {
        const char *command;
        const char *messages;
    } cases[] = {
        {"element quad x 1 2 5 4 1.0 PlaneStrain 5", "WARNING invalid FourNodeQuad eleTag\n"},
        {"element quad 1 1 2 k 4 1.0 PlaneStrain 5",
         "WARNING invalid kNode\nFourNodeQuad element: 1\n"},
        {"element quad 1 1 2 5 4 t PlaneStrain 5",
         "WARNING invalid thickness\nFourNodeQuad element: 1\n"},
        {"element quad 1 1 2 5 4 1.0 PlaneStrain 5 0 r 0 0",
         "WARNING invalid rho\nFourNodeQuad element: 1\n"},
        {"element quad 1 1 2 5 4 1.0 PlaneStrain 7",
         "WARNING material not found\nMaterial: 7\nFourNodeQuad element: 1\n"},
        {"element enhancedQuad 1 1 2 5 4 PlaneStrain m",
         "WARNING invalid matID\nEnhancedQuad element: 1\n"},
        {"element nineNodeQuad 1 1 3 9 7 2 6 8 x 5 5",
         "WARNING invalid qNode\nNineNodeMixedQuad element: 1\n"},
        {"element quad 1 1 2 5 40 1.0 PlaneStrain 5",
         "WARNING node 40 does not exist\nFourNodeQuad element: 1\n"},
        {"element quad 1 1 2 5 4 1.0 AxiSymmetric2D 5",
         "FourNodeQuad::FourNodeQuad -- improper material type: AxiSymmetric2Dfor "
         "FourNodeQuad\nWARNING could not create element\nFourNodeQuad element: 1\n"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(run(c.command), TCL_ERROR) << c.command;
        EXPECT_EQ(messages(), c.messages) << c.command;
        // A refusal may leave no element behind, even when the constructor itself rejects the
        // material type after the words were read.
        EXPECT_EQ(domain.getElement(1), nullptr);
    }
    EXPECT_EQ(run("element mixedQuad 1 1 2 5"), TCL_ERROR);
    EXPECT_EQ(messages(), "WARNING insufficient arguments\nInput command: element mixedQuad 1 1 "
                          "2 5 \nWant: element ConstantPressureVolumeQuad eleTag? iNode? jNode? "
                          "kNode? lNode? matTag?\n");
    // A uniaxial material is no continuum material.
    ASSERT_EQ(run("uniaxialMaterial Elastic 6 100"), TCL_OK);
    EXPECT_EQ(run("element quad 1 1 2 5 4 1.0 PlaneStrain 6"), TCL_ERROR);
    // Position 0 demands that the output starts with this line; what follows it is left open.
    EXPECT_EQ(messages().find("WARNING material not found\n"), 0u);
    // A repeated tag: the first element stays.
    ASSERT_EQ(run("element quad 1 1 2 5 4 1.0 PlaneStrain 5"), TCL_OK);
    EXPECT_EQ(run("element quad 1 2 3 6 5 1.0 PlaneStrain 5"), TCL_ERROR);
    EXPECT_NE(messages().find("WARNING could not add element to the domain\nFourNodeQuad "
                              "element: 1\n"),
              std::string::npos);
    // The refused quad would have started at node 2, so a first node of 1 tells the two apart.
    EXPECT_EQ(domain.getElement(1)->getNodeTags()(0), 1);
}

TEST_F(ContinuumElementCommandTest, QuadsNeedAPlaneModelWithTwoDofs) {
    planeModel(3);
    EXPECT_EQ(run("element quad 1 1 2 5 4 1.0 PlaneStrain 5"), TCL_ERROR);
    EXPECT_EQ(messages(),
              "WARNING -- model dimensions and/or nodal DOF not compatible with quad element\n");
    // The u-p quad takes the three dofs, and refuses two.
    EXPECT_EQ(run("element quadUP 1 1 2 5 4 1.0 PlaneStrain 5 2.2e6 1.0 1e-4 1e-4"), TCL_OK)
        << messages();
    // Only the builder is remade with two dofs; no node is added. The next command uses tag 2, so
    // a clash with the element made above cannot be what refuses it.
    makeBuilder(2, 2);
    EXPECT_EQ(run("element quadUP 2 1 2 5 4 1.0 PlaneStrain 5 2.2e6 1.0 1e-4 1e-4"), TCL_ERROR);
    EXPECT_EQ(messages(),
              "WARNING -- model dimensions and/or nodal DOF not compatible with QuadUP element\n");
}

TEST_F(ContinuumElementCommandTest, BrickWordsAndRefusals) {
    solidModel();
    ASSERT_EQ(run("element stdBrick 1 1 2 3 4 5 6 7 8 9"), TCL_OK) << messages();
    ASSERT_EQ(run("element bbarBrick 2 1 2 3 4 5 6 7 8 9 0.0 0.0 -9.81"), TCL_OK) << messages();
    EXPECT_NE(dynamic_cast<Brick *>(domain.getElement(1)), nullptr);
    EXPECT_NE(dynamic_cast<BbarBrick *>(domain.getElement(2)), nullptr);
    // The three numbers after the material are body forces along x, y and z. A load of -9.81 on a
    // volume of 1 is split over eight nodes and shows up with its sign turned.
    EXPECT_NEAR(domain.getElement(2)->getResistingForce()(2), 9.81 / 8, 1e-12);

    // The row with material 99 and a final x fixes the order of the checks: the material is looked
    // up before the body forces are read, so only the material is reported.
    struct Case {
        const char *command;
        const char *messages;
    } cases[] = {
        {"element stdBrick x 1 2 3 4 5 6 7 8 9", "WARNING invalid Brick eleTag\n"},
        {"element stdBrick 3 1 2 3 4 5 x 7 8 9", "WARNING invalid Node6\nBrick element: 3\n"},
        {"element bbarBrick 3 1 2 3 4 5 6 7 8 99 x",
         "WARNING material not found\nmaterial tag: 99\nBbarBrick element: 3\n"},
        {"element bbarBrick 3 1 2 3 4 5 6 7 8 9 0 x",
         "WARNING invalid b2\n\nBbarBrick element: 3\n"},
        {"element stdBrick 3 1 2 3 4 5 6 7 8 9 0 0 x", "WARNING invalid b3\nBrick element: 3\n"},
        {"element stdBrick 3 1 2 3 4 5 6 7 18 9",
         "WARNING node 18 does not exist\nBrick element: 3\n"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(run(c.command), TCL_ERROR) << c.command;
        EXPECT_EQ(messages(), c.messages) << c.command;
        // Tags 1 and 2 are taken by the bricks above. With tag 3 a refusal cannot come from a
        // repeated tag.
        EXPECT_EQ(domain.getElement(3), nullptr);
    }
    EXPECT_EQ(run("element stdBrick 3 1 2 3 4 5 6 7 8"), TCL_ERROR);
    EXPECT_NE(messages().find("Want: element Brick eleTag? Node1? Node2? Node3? Node4? Node5? "
                              "Node6? Node7? Node 8? matTag?\n"),
              std::string::npos);
    // The tensor bricks have parsers of their own (tested with them).
    run("element Brick8N 3 1 2 3 4 5 6 7 8 9 0 0 0 1.8");
    // Only the dispatch is tested: the return code is dropped, and any message but the one for an
    // unknown type would pass.
    EXPECT_EQ(messages().find("WARNING unknown element type"), std::string::npos);
}

TEST_F(ContinuumElementCommandTest, ABrickOnNodesWithoutThreeDofsIsRefused) {
    makeBuilder(3, 6);
    // Here x changes fastest, then y, then z: node 3 is (0, 1, 0) and node 4 is (1, 1, 0). The
    // command therefore lists 1 2 4 3 and 5 6 8 7 to go round each face.
    for (int i = 0; i < 8; i++)
        ASSERT_TRUE(domain.addNode(new Node(i + 1, 6, i % 2, (i / 2) % 2, i / 4)));
    ASSERT_EQ(run("nDMaterial ElasticIsotropic 9 1000 0.3"), TCL_OK);
    EXPECT_EQ(run("element stdBrick 1 1 2 4 3 5 6 8 7 9"), TCL_ERROR);
    EXPECT_EQ(messages(), "WARNING node 1 has 6 dofs, the element needs 3\nBrick element: 1\n");
}

} // namespace

namespace {

class ShellCommandTest : public ParserTest {
protected:
    // Lays a unit square in the plane z = 0, counter-clockwise from node 1 at the origin; i = 2
    // gives node 3 at (1, 1). Section 7 goes straight into the builder, and the shell commands
    // find it by that tag.
    void shellModel() {
        makeBuilder(3, 6);
        for (int i = 0; i < 4; i++)
            ASSERT_TRUE(domain.addNode(new Node(i + 1, 6, i == 1 || i == 2, i >= 2, 0.0)));
        ASSERT_EQ(builder->addSection(*new ElasticMembranePlateSection(7, 1000.0, 0.3, 0.1, 0.0)),
                  0);
    }
};

TEST_F(ShellCommandTest, TheFourShellWordsBuildTheShell) {
    shellModel();
    // Each word gets a fresh tag, since the domain refuses a repeated one; the shells may share
    // their nodes.
    int tag = 1;
    for (const char *word : {"shell", "shellMITC4", "Shell", "ShellMITC4"}) {
        std::string command =
            std::string("element ") + word + " " + std::to_string(tag) + " 1 2 3 4 7";
        ASSERT_EQ(run(command), TCL_OK) << command << "\n" << messages();
        EXPECT_NE(dynamic_cast<ShellMITC4 *>(domain.getElement(tag)), nullptr);
        tag++;
    }
}

TEST_F(ShellCommandTest, ShellRefusals) {
    shellModel();
    // Node 9 exists but has three dofs, so naming it tests the dof count and not the lookup of the
    // node.
    ASSERT_TRUE(domain.addNode(new Node(9, 3, 5.0, 5.0, 0.0)));
    // Section 8 is found by its tag, but the shell's constructor cannot get a ShellSection from
    // it. Tag 70 fails earlier, in the lookup.
    ASSERT_EQ(builder->addSection(*new ElasticPlateSection(8, 1000.0, 0.3, 0.1)), 0);
    struct Case {
        const char *command;
        const char *messages;
    } cases[] = {
        {"element shell 1 1 2 x 4 7", "WARNING invalid kNode\nShellMITC4 element: 1\n"},
        {"element shell 1 1 2 3 4 m", "WARNING invalid matTag\nShellMITC4 element: 1\n"},
        {"element shell 1 1 2 3 4 70",
         "WARNING section not found\nsection tag: 70\nShellMITC4 element: 1\n"},
        {"element shell 1 1 2 3 9 7",
         "WARNING node 9 has 3 dofs, the element needs 6\nShellMITC4 element: 1\n"},
        {"element shell 1 1 2 3 4 8",
         "ShellMITC4::constructor - failed to get a material of type: ShellSection\n"
         "WARNING could not create element\nShellMITC4 element: 1\n"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(run(c.command), TCL_ERROR) << c.command;
        EXPECT_EQ(messages(), c.messages) << c.command;
        EXPECT_EQ(domain.getElement(1), nullptr);
    }
    EXPECT_EQ(run("element shell 1 1 2 3 4"), TCL_ERROR);
    EXPECT_NE(messages().find("Want: element ShellMITC4 eleTag? iNode? jNode? kNode? lNode? "
                              "secTag?\n"),
              std::string::npos);
}

// The word arrays are laid out as the script command would pass them, with the command word first.
// A maker hands its section back through the reference argument, and the test deletes it.
TEST_F(ShellCommandTest, PlateSectionRows) {
    makeBuilder(3, 6);
    struct Good {
        std::vector<const char *> words;
        // Number of section forces: three moments and two shears make 5 for a plate, and three
        // membrane forces more make 8.
        int order;
        // Mass per area, which is rho times the thickness: 2 * 0.5 = 1.0 in the third row, and 0
        // where rho is left out.
        double density;
    } good[] = {
        {{"section", "ElasticPlateSection", "1", "29000", "0.3", "0.5"}, 5, 0.0},
        {{"section", "ElasticMembranePlateSection", "2", "29000", "0.3", "0.5"}, 8, 0.0},
        {{"section", "ElasticMembranePlateSection", "3", "29000", "0.3", "0.5", "2"}, 8, 1.0},
    };
    typedef int (*Maker)(int, const char **, TclModelBuilder *, SectionForceDeformation *&);
    // Picks the maker by the type word, at index 1 of a row. Any word other than the two elastic
    // names falls through to the plate fiber maker.
    auto makerOf = [](const char *word) -> Maker {
        std::string w = word;
        if (w == "ElasticPlateSection")
            return TclModelBuilder_makeElasticPlateSection;
        if (w == "ElasticMembranePlateSection")
            return TclModelBuilder_makeElasticMembranePlateSection;
        return TclModelBuilder_makePlateFiberSection;
    };
    // The reference is not const because the makers take const char **; data() of a const vector
    // would give a pointer that does not convert to it.
    for (Good &g : good) {
        SectionForceDeformation *s = nullptr;
        ASSERT_EQ(makerOf(g.words[1])(static_cast<int>(g.words.size()), g.words.data(), builder, s),
                  TCL_OK);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getOrder(), g.order);
        EXPECT_DOUBLE_EQ(s->getDensity(), g.density);
        delete s;
    }
    // The fiber section names its nD material by tag, so material 4 must exist before the maker
    // runs.
    ASSERT_EQ(run("nDMaterial J2 4 100 50 1 1 0 0"), TCL_OK);
    const char *fiber[] = {"section", "PlateFiber", "5", "4", "0.3"};
    SectionForceDeformation *layered = nullptr;
    ASSERT_EQ(TclModelBuilder_makePlateFiberSection(5, fiber, builder, layered), TCL_OK);
    EXPECT_EQ(layered->getOrder(), 8);
    delete layered;

    struct Bad {
        std::vector<const char *> words;
        const char *messages;
    } bad[] = {
        {{"section", "ElasticPlateSection", "5", "29000", "0.3"},
         "WARNING insufficient arguments\nInput command: \nsection \nElasticPlateSection \n5 \n"
         "29000 \n0.3 \n\nWant: section ElasticPlateSection tag? E? nu? h? \n"},
        {{"section", "ElasticPlateSection", "5", "29000", "nu", "0.5"},
         "WARNING invalid nu\nElasticPlateSection section: 5\n"},
        {{"section", "ElasticMembranePlateSection", "5", "29000", "0.3", "0.5", "r"},
         "WARNING invalid rho\nElasticMembranePlateSection section: 5\n"},
        {{"section", "PlateFiber", "5", "99", "0.3"},
         "WARNING nD material does not exist\nnD material: 99\nPlateFiber section: 5\n"},
        {{"section", "PlateFiber", "x", "4", "0.3"}, "WARNING invalid section PlateFiber tag\n"},
    };
    for (Bad &b : bad) {
        SectionForceDeformation *s = nullptr;
        // These calls do not go through run, so the console is emptied by hand and each row is
        // compared with its own text alone.
        console.clear();
        EXPECT_EQ(makerOf(b.words[1])(static_cast<int>(b.words.size()), b.words.data(), builder, s),
                  TCL_ERROR);
        // The pointer must stay null on failure, which is why this loop deletes nothing.
        EXPECT_EQ(s, nullptr);
        EXPECT_EQ(messages(), b.messages);
    }
}

} // namespace
