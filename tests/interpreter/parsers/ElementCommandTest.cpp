#include <gtest/gtest.h>

#include <string>

#include "ParserTestSupport.h"
#include "core/Matrix.h"
#include "core/RecordingStream.h"
#include "domain/Domain.h"
#include "domain/Element.h"
#include "element/truss/CorotTruss.h"
#include "element/truss/Truss.h"
#include "element/truss/ZeroLength.h"
#include "interpreter/parsers/ElementCommand.h"

namespace {

class ElementCommandTest : public ParserTest {
protected:
    // A plane model: nodes 1 and 2 at the origin, node 3 at (4, 3), and the
    // elastic material 3 with E = 100.
    void planeModel(int ndf = 2) {
        makeBuilder(2, ndf);
        ASSERT_EQ(run("node 1 0 0; node 2 0 0; node 3 4 3; uniaxialMaterial Elastic 3 100"), TCL_OK)
            << messages();
    }

    std::string printed(Element &element) {
        RecordingStream s;
        element.Print(s, 0);
        return s.text;
    }
};

const char *const unknownType = "Valid types: truss, elasticBeamColumn, nonlinearBeamColumn, \n"
                                "beamWithHinges, zeroLength, quad, brick, shellMITC4\n";

TEST_F(ElementCommandTest, DispatcherRefusalsEchoTheCommand) {
    planeModel();
    EXPECT_EQ(run("element"), TCL_ERROR);
    EXPECT_EQ(messages(), "WARNING need to specify an element type\n"
                          "Want: element eleType <specific element args> .. see manual for "
                          "valid eleTypes & arguments\n");

    // "brick" is named among the valid types but is no type word; the type
    // words are case-sensitive; words whose element class is still to come
    // are refused the same way.
    for (const char *word : {"brick", "Truss", "CorotTruss"}) {
        std::string command = std::string("element ") + word + " 1 1 2 3";
        EXPECT_EQ(run(command), TCL_ERROR) << word;
        EXPECT_EQ(messages(), std::string("WARNING unknown element type: ") + word + unknownType +
                                  "Input command: " + command + " \n");
    }

    EXPECT_EQ(run("element zeroLengthND 1 1 2 3"), TCL_ERROR);
    EXPECT_EQ(messages(), "element zeroLengthND is no longer available, please use the "
                          "zeroLengthSection element instead\n");
    EXPECT_EQ(domain.getElement(1), nullptr);
    EXPECT_EQ(result(), "");

    // Without a builder the dispatcher refuses at once.
    console.clear();
    const char *argv[] = {"element", "truss"};
    EXPECT_EQ(TclModelBuilder_dispatchElement(nullptr, interp, 2, argv, &domain, nullptr),
              TCL_ERROR);
    EXPECT_EQ(messages(), "WARNING builder has been destroyed\n");
}

TEST_F(ElementCommandTest, TrussWithAMaterialAndDensity) {
    planeModel();
    ASSERT_EQ(run("element truss 1 1 3 10.0 3 -rho 2.5"), TCL_OK) << messages();
    EXPECT_EQ(result(), "");
    auto *truss = dynamic_cast<Truss *>(domain.getElement(1));
    ASSERT_NE(truss, nullptr);
    EXPECT_NE(printed(*truss).find("iNode: 1 jNode: 3 Area: 10 Mass/Length: 2.5"),
              std::string::npos)
        << printed(*truss);
    // Its own copy of material 3 (E = 100) over L = 5: k = 100 * 10 / 5.
    EXPECT_NEAR(truss->getTangentStiff()(0, 0), 200.0 * 0.8 * 0.8, 1e-12);
    EXPECT_EQ(truss->getNumDOF(), 4);

    // The other words are read by position, so the option pair must follow
    // them; without it rho is 0.
    EXPECT_EQ(run("element truss 2 1 3 -rho 1.5 4.0 3"), TCL_ERROR);
    EXPECT_EQ(messages(), "WARNING invalid A\ntruss element: 2\n");
    ASSERT_EQ(run("element truss 3 2 3 4.0 3"), TCL_OK) << messages();
    EXPECT_NE(printed(*domain.getElement(3)).find("Mass/Length: 0"), std::string::npos);
}

// The corotational word takes the same words and messages and builds the
// bar that follows its displaced chord.
TEST_F(ElementCommandTest, CorotTrussWithAMaterialAndDensity) {
    planeModel();
    ASSERT_EQ(run("element corotTruss 1 1 3 10.0 3 -rho 2.5"), TCL_OK) << messages();
    auto *bar = dynamic_cast<CorotTruss *>(domain.getElement(1));
    ASSERT_NE(bar, nullptr);
    EXPECT_NE(printed(*bar).find("\tSection Area: 10\n\tUndeformed Length: 5\n\tCurrent "
                                 "Length: 5\n\tMass Density/Length: 2.5\n"),
              std::string::npos)
        << printed(*bar);
    EXPECT_NEAR(bar->getTangentStiff()(0, 0), 200.0 * 0.8 * 0.8, 1e-12);

    EXPECT_EQ(run("element corotTruss 2 1 3 A 3"), TCL_ERROR);
    EXPECT_EQ(messages(), "WARNING invalid A\ntruss element: 2\n");
    EXPECT_EQ(run("element corotTruss 2 1 3 7"), TCL_ERROR);
    EXPECT_EQ(messages(), "WARNING section not found\nsection tag: 7\ntruss element: 2\n");
    EXPECT_EQ(domain.getElement(2), nullptr);
}

TEST_F(ElementCommandTest, TrussMessages) {
    planeModel();
    struct Case {
        const char *command;
        const char *message;
    };
    const Case cases[] = {
        {"element truss 1 1 3",
         "WARNING insufficient arguments\nInput command: element truss 1 1 3 \n"
         "Want: element truss eleTag? iNode? jNode? A? matTag?\n"
         " -or- element truss eleTag? iNode? jNode? sectTag?\n"},
        {"element truss x 1 3 10 3", "WARNING invalid truss eleTag\n"},
        {"element truss 1 a 3 10 3", "WARNING invalid iNode\ntruss element: 1\n"},
        {"element truss 1 1 b 10 3", "WARNING invalid jNode\ntruss element: 1\n"},
        {"element truss 1 1 3 A 3", "WARNING invalid A\ntruss element: 1\n"},
        {"element truss 1 1 3 10 m", "WARNING invalid matTag\ntruss element: 1\n"},
        {"element truss 1 1 3 10 3 -rho r", "WARNING invalid rho\ntruss element: 1\n"},
        {"element truss 1 1 3 10 9", "WARNING material not found\nMaterial: 9\n"
                                     "truss element: 1\n"},
        // One word too many: the section form, whose tag is no integer.
        {"element truss 1 1 3 10.0 3 extra", "WARNING invalid matTag\ntruss element: 1\n"},
        // A "-rho" that is the last word is no option either.
        {"element truss 1 1 3 10.0 3 -rho", "WARNING invalid matTag\ntruss element: 1\n"},
        // No section exists yet, so every section tag is one not found.
        {"element truss 1 1 3 7 -rho 2.5",
         "WARNING section not found\nsection tag: 7\ntruss element: 1\n"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(run(c.command), TCL_ERROR) << c.command;
        EXPECT_EQ(messages(), c.message) << c.command;
        EXPECT_EQ(result(), "") << c.command;
    }
    // Nothing was made; the tag is still free.
    EXPECT_EQ(domain.getElement(1), nullptr);
    EXPECT_EQ(run("element truss 1 1 3 10 3"), TCL_OK) << messages();
}

TEST_F(ElementCommandTest, RepeatedElementTagIsRefusedAndTheFirstStays) {
    planeModel();
    ASSERT_EQ(run("element truss 1 1 3 10 3"), TCL_OK);
    EXPECT_EQ(run("element truss 1 2 3 20 3"), TCL_ERROR);
    EXPECT_EQ(messages(), "Domain::addElement - element with tag 1already exists in model\n"
                          "WARNING could not add element to the domain\ntruss element: 1\n");
    EXPECT_EQ(domain.getElement(1)->getNodeTags()(0), 1);

    // The zero-length parser refuses silently.
    EXPECT_EQ(run("element zeroLength 1 1 2 -mat 3 -dir 1"), TCL_ERROR);
    EXPECT_EQ(messages(), "Domain::addElement - element with tag 1already exists in model\n");
    EXPECT_NE(dynamic_cast<Truss *>(domain.getElement(1)), nullptr);
}

// The spring of the issue by hand: Elastic 1000 along (1, 1)/sqrt2 and 2000
// along (-1, 1)/sqrt2 give end J the block [[1500, -500], [-500, 1500]].
TEST_F(ElementCommandTest, ZeroLengthWithTwoSpringsInARotatedFrame) {
    planeModel();
    ASSERT_EQ(run("uniaxialMaterial Elastic 1 1000; uniaxialMaterial Elastic 2 2000"), TCL_OK);
    ASSERT_EQ(run("element zeroLength 5 1 2 -mat 1 2 -dir 1 2 -orient 1 1 0 -1 1 0"), TCL_OK)
        << messages();
    auto *spring = dynamic_cast<ZeroLength *>(domain.getElement(5));
    ASSERT_NE(spring, nullptr);
    const Matrix &K = spring->getTangentStiff();
    EXPECT_NEAR(K(2, 2), 1500.0, 1e-9);
    EXPECT_NEAR(K(2, 3), -500.0, 1e-9);
    EXPECT_NEAR(K(3, 3), 1500.0, 1e-9);

    // Directions are counted from 1 in the script.
    RecordingStream s;
    spring->Print(s, 0);
    EXPECT_NE(s.text.find("\tMaterial1d, tag: 1, dir: 0\n"), std::string::npos) << s.text;
    EXPECT_NE(s.text.find("\tMaterial1d, tag: 2, dir: 1\n"), std::string::npos) << s.text;

    // Without -orient the frame is global; a misspelt option after the
    // directions is ignored, as is anything after the orientation.
    ASSERT_EQ(run("element zeroLength 6 1 2 -mat 1 -dir 2 -orientation 0 1 0"), TCL_OK);
    EXPECT_EQ(domain.getElement(6)->getTangentStiff()(3, 3), 1000.0);
    EXPECT_EQ(domain.getElement(6)->getTangentStiff()(2, 2), 0.0);
    ASSERT_EQ(run("element zeroLength 7 1 2 -mat 1 -dir 1 -orient 0 1 0 -1 0 0 extra"), TCL_OK);
    EXPECT_NEAR(domain.getElement(7)->getTangentStiff()(3, 3), 1000.0, 1e-12);
}

TEST_F(ElementCommandTest, ZeroLengthMessages) {
    planeModel();
    const std::string U = "- element ZeroLength eleTag? iNode? jNode? -mat matID1? ... -dir "
                          "dirMat1? .. <-orient x1? x2? x3? y1? y2? y3?>\n";
    struct Case {
        const char *command;
        std::string message;
    };
    const Case cases[] = {
        {"element zeroLength 1 1 2 -mat 3 -dir",
         "WARNING too few arguments want - element ZeroLength eleTag? iNode? jNode? -mat "
         "matID1? ... -dir dirMat1? .. <-orient x1? x2? x3? y1? y2? y3?>\n"},
        {"element zeroLength x 1 2 -mat 3 -dir 1", "WARNING invalied eleTag x" + U},
        {"element zeroLength 1 a 2 -mat 3 -dir 1", "WARNING invalied iNode a" + U},
        {"element zeroLength 1 1 b -mat 3 -dir 1", "WARNING invalid jNode b" + U},
        {"element zeroLength 1 1 2 -mats 3 -dir 1",
         "WARNING expecting -mat flag %s %s %s %s\n-mats" + U},
        {"element zeroLength 1 1 2 -mat 3 1 -dirs 1", "WARNING no -dirn flag encountered " + U},
        {"element zeroLength 1 1 2 -mat -dir 1 2",
         "WARNING no materials specified - element ZeroLength eleTag? iNode? jNode? -mat "
         "<matID1? ... -dir irMat1? .. <-orient x1? x2? x3? y1? y2? y3?>\n"},
        {"element zeroLength 1 1 2 -mat q -dir 1", "WARNING invalid matID q" + U},
        {"element zeroLength 1 1 2 -mat 8 -dir 1",
         "WARNING no material 8exitsts - element ZeroLength eleTag? iNode? jNode? -mat matID1? "
         "... -dir dirMat1? .. <-orient x1? x2? x3? y1? y2? y3?>\n"},
        {"element zeroLength 1 1 2 -mat 3 3 -dir 1",
         "WARNING not enough directions provided for ele 1" + U},
        {"element zeroLength 1 1 2 -mat 3 -dir y", "WARNING invalid directiion y" + U},
        {"element zeroLength 1 1 2 -mat 3 -dir 1 -orient 1 0 0 0 1",
         "WARNING not enough paramaters after -orient flag for ele 1" + U},
        {"element zeroLength 1 1 2 -mat 3 -dir 1 -orient 1 0 0 0 w 0",
         "WARNING invalid -orient value for ele  1w" + U},
        // A frame cannot be made from parallel vectors.
        {"element zeroLength 1 1 2 -mat 3 -dir 1 -orient 1 1 0 2 2 0",
         "WARNING invalid -orient vectors for ele 1 (x is zero or parallel to yp) " + U},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(run(c.command), TCL_ERROR) << c.command;
        EXPECT_EQ(messages(), c.message) << c.command;
    }
    EXPECT_EQ(domain.getElement(1), nullptr);
}

// The element's own set-up complaints reach the console; the command still
// succeeds, as the element is in the model.
TEST_F(ElementCommandTest, ZeroLengthBetweenDistantNodesWarnsButIsMade) {
    planeModel();
    EXPECT_EQ(run("element zeroLength 1 1 3 -mat 3 -dir 1"), TCL_OK);
    EXPECT_EQ(messages(), "WARNING ZeroLength::setDomain(): Element 1 has L= 5, which is greater "
                          "than the tolerance\n");
    ASSERT_NE(domain.getElement(1), nullptr);
}

TEST_F(ElementCommandTest, ElementsFollowTheModelDimension) {
    // A 3-D truss on 6-dof nodes and a 1-D spring.
    makeBuilder(3, 6);
    ASSERT_EQ(run("node 1 0 0 0; node 2 0 0 2; uniaxialMaterial Elastic 1 50"), TCL_OK);
    ASSERT_EQ(run("element truss 1 1 2 4 1"), TCL_OK) << messages();
    EXPECT_EQ(domain.getElement(1)->getNumDOF(), 12);
    EXPECT_NEAR(domain.getElement(1)->getTangentStiff()(2, 2), 100.0, 1e-12);

    domain.clearAll();
    makeBuilder(1, 1);
    ASSERT_EQ(run("node 1 0; node 2 0; uniaxialMaterial Elastic 1 50"), TCL_OK);
    ASSERT_EQ(run("element zeroLength 1 1 2 -mat 1 -dir 1"), TCL_OK) << messages();
    EXPECT_EQ(domain.getElement(1)->getNumDOF(), 2);
    EXPECT_EQ(domain.getElement(1)->getTangentStiff()(1, 1), 50.0);
}

} // namespace
