// Removing objects that others still point at, through the commands.

#include <string>

#include <gtest/gtest.h>

#include "core/ID.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/RecordingStream.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/DomainPatternIter.h"
#include "domain/Element.h"
#include "domain/ElementalLoad.h"
#include "domain/ElementalLoadIter.h"
#include "domain/LoadPattern.h"
#include "domain/Node.h"
#include "interpreter/commands.h"

namespace {

// A two-node element that counts the element loads it is given.
class StubElement : public Element {
public:
    StubElement(int tag, int nodeI, int nodeJ)
        : Element(tag, 0), nodeTags(2), stiffness(2, 2), force(2) {
        nodeTags(0) = nodeI;
        nodeTags(1) = nodeJ;
        nodes[0] = nodes[1] = nullptr;
        stiffness.Zero();
        force.Zero();
    }

    // Turns the stored node tags into pointers. A tag is looked up only when a domain is set, so
    // nodes 1 and 2 must exist before the element is added. A null domain clears both pointers.
    void setDomain(Domain *domain) override {
        DomainItem::setDomain(domain);
        for (int i = 0; i < 2; i++)
            nodes[i] = domain ? domain->getNode(nodeTags(i)) : nullptr;
    }

    int getNumNodes() const override { return 2; }
    const ID &getNodeTags() const override { return nodeTags; }
    Node **getNodePtrs() override { return nodes; }
    int getNumDOF() const override { return 2; }
    int revertToLastCommit() override { return 0; }
    const Matrix &getTangentStiff() override { return stiffness; }
    const Matrix &getInitialStiff() override { return stiffness; }
    void zeroLoad() override {}
    // Ignores the load and its factor and only counts the call, so a test can tell how often the
    // element was reached.
    int addLoad(ElementalLoad *, double) override {
        loadsReceived++;
        return 0;
    }
    int addInertiaLoadToUnbalance(const Vector &) override { return 0; }
    const Vector &getResistingForce() override { return force; }
    void Print(MessageStream &s, int flag) override {
        s << "Stub " << getTag() << " " << flag << "\n";
    }
    int sendSelf(int, ObjectChannel &) override { return -1; }
    int recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) override { return -1; }

    // Static, so the count can still be read after the element has been removed. It also carries
    // over from one test to the next, which is why the fixture zeroes it.
    static int loadsReceived;

private:
    ID nodeTags;
    Node *nodes[2];
    Matrix stiffness;
    Vector force;
};

int StubElement::loadsReceived = 0;

class CommandSafetyTest : public ::testing::Test {
protected:
    CommandSafetyTest() : interp(Tcl_CreateInterp()) {
        registerStartupCommands(interp);
        // Element 10 will join nodes 1 and 2. Node 3 stays free of elements, so a test can tie it
        // to a load or a constraint alone.
        run("model basic -ndm 1 -ndf 1; node 1 0.0; node 2 1.0; node 3 2.0");
        EXPECT_TRUE(theDomain.addElement(new StubElement(10, 1, 2)));
        StubElement::loadsReceived = 0;
    }
    ~CommandSafetyTest() override {
        // The domain is shared by the tests, so it is emptied here for the next fixture to reuse
        // the same tags. This needs the interpreter, so it comes before the delete.
        run("wipe");
        Tcl_DeleteInterp(interp);
    }

    int run(const char *script) { return Tcl_Eval(interp, script); }

    // The pattern must exist and hold at least one element load, since neither result is checked
    // for null.
    const ID &tagsOfFirstElementLoad(int patternTag) {
        ElementalLoadIter &loads = theDomain.getLoadPattern(patternTag)->getElementalLoads();
        return loads()->getElementTags();
    }

    Tcl_Interp *interp;
};

TEST_F(CommandSafetyTest, ANodeInUseIsNotRemoved) {
    // Gives each node a different user: element 10 holds node 1, and this load holds node 3.
    ASSERT_EQ(run("pattern Plain 1 Constant {load 3 1.0}"), TCL_OK);
    ConsoleRecorder console;
    EXPECT_EQ(run("remove node 1"), TCL_ERROR);
    EXPECT_NE(
        console.text().find("WARNING remove node 1 - element 10 uses the node, node not removed\n"),
        std::string::npos);
    EXPECT_EQ(run("remove node 3"), TCL_ERROR);
    EXPECT_NE(console.text().find("WARNING remove node 3 - load pattern 1 loads the node"),
              std::string::npos);
    EXPECT_NE(theDomain.getNode(1), nullptr);
    EXPECT_NE(theDomain.getNode(3), nullptr);

    // Once the element and the pattern are gone the nodes can go.
    EXPECT_EQ(run("remove element 10; remove loadPattern 1"), TCL_OK);
    EXPECT_EQ(run("remove node 1; remove node 3"), TCL_OK);
    EXPECT_EQ(theDomain.getNode(1), nullptr);
    EXPECT_EQ(theDomain.getNode(3), nullptr);
    // Applying the loads afterwards touches nothing that was freed.
    EXPECT_EQ(run("reset"), TCL_OK);
}

TEST_F(CommandSafetyTest, AConstrainedNodeCanBeRemoved) {
    // Unlike a nodal load, a constraint on the node does not block its removal.
    ASSERT_EQ(run("fix 3 1"), TCL_OK);
    EXPECT_EQ(run("remove node 3"), TCL_OK);
    EXPECT_EQ(theDomain.getNode(3), nullptr);
}

TEST_F(CommandSafetyTest, ARemovedElementLeavesItsLoads) {
    // Listing tag 10 twice makes one reset reach the element twice. It also shows that removal
    // must clear every occurrence, as dropping only the first match would leave a 10 behind.
    ASSERT_EQ(run("pattern Plain 1 Constant {eleLoad -ele 10 10 -type -BrickW}"), TCL_OK);
    ASSERT_EQ(run("reset"), TCL_OK);
    EXPECT_EQ(StubElement::loadsReceived, 2); // the tag is listed twice

    EXPECT_EQ(run("remove element 10"), TCL_OK);
    EXPECT_EQ(theDomain.getElement(10), nullptr);
    const ID &tags = tagsOfFirstElementLoad(1);
    for (int i = 0; i < tags.Size(); i++)
        EXPECT_NE(tags(i), 10);
    // The load is applied again with the element gone.
    StubElement::loadsReceived = 0;
    EXPECT_EQ(run("reset"), TCL_OK);
    EXPECT_EQ(StubElement::loadsReceived, 0);
    // The pattern is still there, but its load names elements and not nodes, so nothing holds node
    // 1 any more.
    EXPECT_EQ(run("remove node 1"), TCL_OK);
}

TEST_F(CommandSafetyTest, PrintElementsWithTheFrameFlag) {
    ConsoleRecorder console;
    EXPECT_EQ(run("print -ele -flag 2"), TCL_OK);
    EXPECT_EQ(console.text(), "#FRAME\nStub 10 2\n");
    console.clear();
    // Element 11 does not exist and is passed over without output or error. With no flag given,
    // Print receives 0 and the frame header is absent.
    EXPECT_EQ(run("print ele 10 11"), TCL_OK);
    EXPECT_EQ(console.text(), "Stub 10 0\n");
}

} // namespace
