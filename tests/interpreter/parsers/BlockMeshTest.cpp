#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ParserTestSupport.h"
#include "core/ID.h"
#include "core/Vector.h"
#include "domain/Element.h"
#include "domain/Node.h"

namespace {

class BlockMeshTest : public ParserTest {
protected:
    void expectAt(int tag, double x, double y, double z = 0.0) {
        Node *node = domain.getNode(tag);
        ASSERT_NE(node, nullptr) << tag;
        const Vector &c = node->getCoords();
        EXPECT_NEAR(c(0), x, 1e-12) << tag;
        EXPECT_NEAR(c(1), y, 1e-12) << tag;
        if (c.Size() > 2) {
            EXPECT_NEAR(c(2), z, 1e-12) << tag;
        }
    }
    std::vector<int> nodesOf(int element) {
        std::vector<int> tags;
        if (Element *e = domain.getElement(element))
            for (int i = 0; i < e->getNodeTags().Size(); i++)
                tags.push_back(e->getNodeTags()(i));
        return tags;
    }
    void planeModel() {
        makeBuilder(2, 2);
        ASSERT_EQ(run("nDMaterial ElasticIsotropic 1 1000 0.25"), TCL_OK);
    }
};

// A 4 x 2 block over the rectangle (0,0)-(4,2): nodes at unit spacing
// numbered along x first, quads counter-clockwise from the lower left.
TEST_F(BlockMeshTest, RectangleOfQuads) {
    planeModel();
    ASSERT_EQ(run("block2D 4 2 1 1 quad \"1 PlaneStress 1\" {1 0 0 2 4 0 3 4 2 4 0 2}"), TCL_OK)
        << messages();
    EXPECT_EQ(domain.getNumNodes(), 15);
    EXPECT_EQ(domain.getNumElements(), 8);
    for (int j = 0; j <= 2; j++)
        for (int i = 0; i <= 4; i++)
            expectAt(1 + i + 5 * j, i, j);
    for (int j = 0; j < 2; j++)
        for (int i = 0; i < 4; i++) {
            int a = 1 + i + 5 * j;
            EXPECT_EQ(nodesOf(1 + i + 4 * j), (std::vector<int>{a, a + 1, a + 6, a + 5}));
        }
}

// Control point 5 moves the bottom edge's middle down: the edge follows the
// parabola through (0,0), (2,-0.5), (4,0); the middle row (eta = 0) does
// not feel it, and the top edge stays straight.
TEST_F(BlockMeshTest, MidSidePointsCurveTheEdges) {
    planeModel();
    ASSERT_EQ(run("block2D 4 2 1 1 quad \"1 PlaneStrain 1\" "
                  "{1 0 0 2 4 0 3 4 2 4 0 2 5 2 -0.5}"),
              TCL_OK)
        << messages();
    for (int i = 0; i <= 4; i++) {
        double xi = i / 2.0 - 1.0;
        expectAt(1 + i, i, -0.5 * (1.0 - xi * xi));
        expectAt(6 + i, i, 1.0);
        expectAt(11 + i, i, 2.0);
    }
}

TEST_F(BlockMeshTest, NineNodeCells) {
    planeModel();
    ASSERT_EQ(run("block2D 2 2 1 1 nineNodeQuad 1 -numEleNodes 9 {1 0 0 2 2 0 3 2 2 4 0 2}"),
              TCL_OK)
        << messages();
    EXPECT_EQ(domain.getNumNodes(), 9);
    EXPECT_EQ(nodesOf(1), (std::vector<int>{1, 3, 9, 7, 2, 6, 8, 4, 5}));

    planeModel();
    EXPECT_EQ(run("block2D 3 2 20 20 nineNodeQuad 1 -numEleNodes 9 {1 0 0 2 2 0 3 2 2 4 0 2}"),
              TCL_ERROR);
    EXPECT_EQ(messages(), "WARNING block2D numX? numY? startNode? startEle? eleType? eleArgs? "
                          "-numEleNodes 9: numX and numY MUST BOTH BE EVEN\n");
    EXPECT_EQ(domain.getNode(20), nullptr);
    // Given as 4 it is the plain form.
    ASSERT_EQ(run("block2D 1 1 30 30 quad \"1 PlaneStress 1\" -numEleNodes 4 "
                  "{1 0 0 2 2 0 3 2 2 4 0 2}"),
              TCL_OK)
        << messages();
    EXPECT_EQ(nodesOf(30), (std::vector<int>{30, 31, 33, 32}));
}

TEST_F(BlockMeshTest, BricksInAUnitCubeAndACurvedBlock) {
    makeBuilder(3, 3);
    ASSERT_EQ(run("nDMaterial ElasticIsotropic 1 1000 0.25"), TCL_OK);
    ASSERT_EQ(run("block3D 1 1 1 1 1 stdBrick {1} {1 0 0 0 2 1 0 0 3 1 1 0 4 0 1 0 5 0 0 1 "
                  "6 1 0 1 7 1 1 1 8 0 1 1}"),
              TCL_OK)
        << messages();
    EXPECT_EQ(domain.getNumNodes(), 8);
    expectAt(4, 1, 1, 0);
    expectAt(5, 0, 0, 1);
    EXPECT_EQ(nodesOf(1), (std::vector<int>{1, 2, 4, 3, 5, 6, 8, 7}));

    // A 2 x 1 x 1 block over (0,0,0)-(2,1,1) whose bottom front edge bows
    // out through control point 13 at (1, -0.5, 0): the grid node in the
    // middle of that edge follows it, the one above on the top face does
    // not.
    ASSERT_EQ(run("block3D 2 1 1 101 11 stdBrick {1} {1 0 0 0 2 2 0 0 3 2 1 0 4 0 1 0 "
                  "5 0 0 1 6 2 0 1 7 2 1 1 8 0 1 1 13 1 -0.5 0}"),
              TCL_OK)
        << messages();
    EXPECT_EQ(domain.getNumElements(), 3);
    expectAt(102, 1, -0.5, 0);
    expectAt(103, 2, 0, 0);
    expectAt(108, 1, 0, 1);
    EXPECT_EQ(nodesOf(12), (std::vector<int>{102, 103, 106, 105, 108, 109, 112, 111}));
}

TEST_F(BlockMeshTest, WrongBlocksMakeNothing) {
    planeModel();
    struct Case {
        std::string command;
        std::string message;
    };
    const std::string usage = "WARNING block2D numX? numY? startNode? startEle? eleType? eleArgs?";
    const Case cases[] = {
        {"block2D 2 1 1 1 quad {1 PlaneStress 1} {1 0 0 2 2 0 4 0 1}",
         "Warning : in Block2D, block node 3 is not defined.  No Generation will take place.\n"},
        {"block2D 2 1 1 1 quad {1 PlaneStress 1} {1 0 0 2 2 0 3 2 1 10 0 1}",
         usage + " : invalid node tag out of bounds [1,9]: 10\n"},
        {"block2D 2 1 1 1 quad {1 PlaneStress 1} {1 0 0 2 2 0 3 2 1 4 0}",
         usage + " : invalid number of node args: 4\n"},
        {"block2D 2 1 1 1 quad {1 PlaneStress 1} {1 0 0 2 2 0 3 2 q 4 0 1}",
         usage + " : invalid node coordinate for node: 3\n"},
        {"block2D 2 x 1 1 quad {1 PlaneStress 1} {1 0 0}", usage + " : invalid numY: x\n"},
        {"block2D 2 1 1 1 quad {1 PlaneStress 1} -numEleNodes 5 {1 0 0}",
         usage + " -numEleNodes numNodes?: invalid numNodes: 5 4 or 9 only\n"},
        {"block2D 0 1 1 1 quad {1 PlaneStress 1} {1 0 0 2 2 0 3 2 1 4 0 1}",
         usage + " : the block needs at least one cell in each direction\n"},
        {"block2D 2147483647 2 1 1 quad {1 PlaneStress 1} {1 0 0 2 2 0 3 2 1 4 0 1}",
         usage + " : a block makes at most 10000000 nodes\n"},
        {"block2D 2 1 2147483646 1 quad {1 PlaneStress 1} {1 0 0 2 2 0 3 2 1 4 0 1}",
         usage + " : the node or element tags would pass the largest integer\n"},
        {"block2D 2 1 1 1 quad {1 PlaneStress 1} \"1 0 0 {2 2 0\"",
         usage + " : the node block is not a list: 1 0 0 {2 2 0\n"},
        {"block3D 1 1 1 1 1 stdBrick {1} {1 0 0 0}",
         "WARNING block3D numX? numY? startNode? startEle? eleType? eleArgs? : model dimension "
         "(ndm) must be at leat 2 \n"},
        {"block2D 2 1 1 1 quad", "WARNING incorrect numer of args :block2D numX? numY? startNode? "
                                 "startEle? eleType? eleArgs?"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(run(c.command), TCL_ERROR) << c.command;
        EXPECT_EQ(messages(), c.message) << c.command;
        EXPECT_EQ(domain.getNumNodes(), 0) << c.command;
    }

    makeBuilder(3, 3);
    const std::string usage3 =
        "WARNING block3D numX? numY? numZ? startNode? startEle? eleType? eleArgs?";
    EXPECT_EQ(run("block3D 1 1 1 1 1 stdBrick {1} {1 0 0 0 30 1 1 1}"), TCL_ERROR);
    EXPECT_EQ(messages(), usage3 + " : node tag out of bounds [1, 27]: 30\n");
    EXPECT_EQ(run("block3D 1 1 1 1 1 stdBrick {1} {1 0 0 0 2 1 0}"), TCL_ERROR);
    EXPECT_EQ(messages(), usage3 + " : invalid number of node args: 1 0 0 0 2 1 0\n");
    EXPECT_EQ(domain.getNumNodes(), 0);
}

// An element type the element command does not build is refused before any
// node is made, with every type it does build; the list is the element
// command's own, so each word on it reaches an element parser.
TEST_F(BlockMeshTest, UnknownElementTypeIsRefusedWithEveryTypeBeforeANodeIsMade) {
    const std::string prefix = " : unknown element type foo; the element types are: ";
    planeModel();
    EXPECT_EQ(run("block2D 2 1 1 1 foo {1 PlaneStress 1} {1 0 0 2 2 0 3 2 1 4 0 1}"), TCL_ERROR);
    std::string text = messages();
    const std::string usage = "WARNING block2D numX? numY? startNode? startEle? eleType? eleArgs?";
    ASSERT_EQ(text.rfind(usage + prefix, 0), 0u) << text;
    EXPECT_EQ(domain.getNumNodes(), 0);
    ASSERT_EQ(text.back(), '\n');
    std::string list = text.substr(usage.size() + prefix.size());
    list.pop_back();
    std::vector<std::string> types;
    for (size_t at = 0; at <= list.size();) {
        size_t comma = list.find(", ", at);
        types.push_back(list.substr(at, comma == std::string::npos ? comma : comma - at));
        at = comma == std::string::npos ? list.size() + 1 : comma + 2;
    }
    // The plane and solid cells of the blocks, and the frame members, among
    // them; the word the dispatcher only refuses is not.
    for (const char *expected :
         {"quad", "stdQuad", "bbarQuad", "enhancedQuad", "quadUP", "nineNodeQuad", "shellMITC4",
          "stdBrick", "bbarBrick", "Brick8N", "truss", "forceBeamColumn"})
        EXPECT_NE(std::find(types.begin(), types.end(), expected), types.end()) << expected;
    EXPECT_EQ(std::find(types.begin(), types.end(), "zeroLengthND"), types.end());
    for (const std::string &type : types) {
        run("element " + type);
        EXPECT_EQ(messages().find("unknown element type"), std::string::npos) << type;
    }

    makeBuilder(3, 3);
    EXPECT_EQ(run("block3D 1 1 1 1 1 brick {1} {1 0 0 0 2 1 0 0 3 1 1 0 4 0 1 0 5 0 0 1 6 1 0 1 "
                  "7 1 1 1 8 0 1 1}"),
              TCL_ERROR);
    EXPECT_EQ(messages().rfind("WARNING block3D numX? numY? numZ? startNode? startEle? eleType? "
                               "eleArgs? : unknown element type brick; the element types are: ",
                               0),
              0u)
        << messages();
    EXPECT_EQ(domain.getNumNodes(), 0);
}

// Tags up to the largest integer are made; one past it is refused before
// any node or element is made.
TEST_F(BlockMeshTest, TagsReachTheLargestIntegerAndNoFurther) {
    const int largest = 2147483647;
    const std::string unitCube =
        " stdBrick {1} {1 0 0 0 2 1 0 0 3 1 1 0 4 0 1 0 5 0 0 1 6 1 0 1 7 1 1 1 8 0 1 1}";
    makeBuilder(3, 3);
    ASSERT_EQ(run("nDMaterial ElasticIsotropic 1 1000 0.25"), TCL_OK);
    // Eight nodes end at the largest tag; the one element has it.
    ASSERT_EQ(run("block3D 1 1 1 " + std::to_string(largest - 7) + " " + std::to_string(largest) +
                  unitCube),
              TCL_OK)
        << messages();
    EXPECT_NE(domain.getNode(largest), nullptr);
    EXPECT_NE(domain.getElement(largest), nullptr);
    EXPECT_EQ(domain.getNumNodes(), 8);

    const std::string refused = " : the node or element tags would pass the largest integer\n";
    struct Case {
        std::string command, usage;
    } cases[] = {
        {"block3D 1 1 2 1 " + std::to_string(largest) + unitCube,
         "WARNING block3D numX? numY? numZ? startNode? startEle? eleType? eleArgs?"},
        {"block3D 1 1 1 " + std::to_string(largest - 6) + " 1" + unitCube,
         "WARNING block3D numX? numY? numZ? startNode? startEle? eleType? eleArgs?"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(run(c.command), TCL_ERROR) << c.command;
        EXPECT_EQ(messages(), c.usage + refused) << c.command;
        EXPECT_EQ(domain.getNumNodes(), 8) << c.command;
        EXPECT_EQ(domain.getNumElements(), 1) << c.command;
    }

    domain.clearAll();
    planeModel();
    const std::string square = " quad {1 PlaneStress 1} {1 0 0 2 2 0 3 2 1 4 0 1}";
    const std::string usage2 = "WARNING block2D numX? numY? startNode? startEle? eleType? eleArgs?";
    // Two cells: the last element takes the largest tag.
    ASSERT_EQ(run("block2D 2 1 1 " + std::to_string(largest - 1) + square), TCL_OK) << messages();
    EXPECT_NE(domain.getElement(largest), nullptr);
    int nodes = domain.getNumNodes();
    EXPECT_EQ(run("block2D 2 1 100 " + std::to_string(largest) + square), TCL_ERROR);
    EXPECT_EQ(messages(), usage2 + refused);
    EXPECT_EQ(run("block2D 2 1 " + std::to_string(largest - 4) + " 100" + square), TCL_ERROR);
    EXPECT_EQ(messages(), usage2 + refused);
    EXPECT_EQ(domain.getNumNodes(), nodes);
}

// The element arguments are words of the element command, not a script:
// nothing in them is evaluated again.
TEST_F(BlockMeshTest, ElementArgumentsAreWordsNotScript) {
    planeModel();
    ASSERT_EQ(run("set hit 0"), TCL_OK);
    EXPECT_EQ(run("block2D 1 1 1 1 quad {1 PlaneStress {[set hit 1]}} {1 0 0 2 1 0 3 1 1 4 0 1}"),
              TCL_ERROR);
    // The failing element command's message is the command's; the nodes
    // made before it stay.
    EXPECT_EQ(messages(), "WARNING invalid matID\nFourNodeQuad element: 1\n");
    EXPECT_EQ(run("set hit"), TCL_OK);
    EXPECT_EQ(result(), "0");
    EXPECT_EQ(domain.getNumNodes(), 4);
}

} // namespace
