/*
 * Checks how ground motion reaches the model, either as inertia loads on a whole domain or as
 * motion imposed at one degree of freedom. The fixture holds two nodes, of which node 1 alone has
 * mass, and one recording element on node 1. Tests add a pattern, call applyLoad with a time and
 * read back what the nodes and the element got. Objects accepted by a domain or a pattern are
 * released through clearAll, while refused ones stay with the test. Transfers go through a
 * MemoryChannel and need the same database tag on the sending and the receiving object.
 */
#include <gtest/gtest.h>

#include <string>

#include "MemoryChannel.h"
#include "StubElement.h"
#include "core/ID.h"
#include "core/Information.h"
#include "core/Matrix.h"
#include "core/RecordingStream.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/GroundMotion.h"
#include "domain/ImposedMotionSP.h"
#include "domain/ImposedMotionSP1.h"
#include "domain/LinearSeries.h"
#include "domain/MultiSupportPattern.h"
#include "domain/NodalLoad.h"
#include "domain/Node.h"
#include "domain/SP_Constraint.h"
#include "domain/SP_ConstraintIter.h"
#include "domain/UniformExcitation.h"
#include "persistence/FEM_ObjectBroker.h"

namespace {

// Relies on a new Matrix starting at zero, since the off-diagonal entries are not written: {2.0,
// 5.0} fills m(0,0) and m(1,1).
Matrix diag(std::initializer_list<double> values) {
    int n = static_cast<int>(values.size());
    Matrix m(n, n);
    int i = 0;
    for (double x : values) {
        m(i, i) = x;
        i++;
    }
    return m;
}

ID ids(std::initializer_list<int> values) {
    ID id(static_cast<int>(values.size()));
    int i = 0;
    for (int v : values)
        id(i++) = v;
    return id;
}

// An element that remembers the ground accelerations it was handed.
class InertiaElement : public StubElement {
public:
    InertiaElement(int tag, const ID &nodes)
        : StubElement(tag, nodes, Matrix(2, 2), Matrix(2, 2)) {}
    int addInertiaLoadToUnbalance(const Vector &accel) override {
        // Held by value so that a test can still read the acceleration after applyLoad has
        // returned.
        received = accel;
        calls++;
        return 0;
    }
    Vector received;
    int calls = 0;
};

// Ground acceleration a(t) = 3 t, velocity and displacement given as well.
GroundMotion *rampMotion() {
    // The order is displacement, velocity, acceleration: at t = 2 they read 1, 4 and 6. The three
    // are not derivatives of one another, so a mixed-up series shows in the result.
    return new GroundMotion(new LinearSeries(0.5), new LinearSeries(2.0), new LinearSeries(3.0));
}

struct EarthquakeTest : ::testing::Test {
    void SetUp() override {
        Node *one = new Node(1, 2, 0.0, 0.0);
        // Unequal masses tell the two directions apart: a load of 2 a_g belongs to the first dof,
        // one of 5 a_g to the second. Node 2 gets no mass and must stay unloaded.
        one->setMass(diag({2.0, 5.0}));
        domain.addNode(one);
        domain.addNode(new Node(2, 2, 1.0, 0.0));
        element = new InertiaElement(1, ids({1}));
        domain.addElement(element);
    }
    // The framework also runs this when an ASSERT ends a test early, so cleaning up here covers
    // those exits too.
    void TearDown() override { domain.clearAll(); }
    // The tag must be in the domain, as the pointer is dereferenced without a check.
    Node &node(int tag) { return *domain.getNode(tag); }

    Domain domain;
    InertiaElement *element = nullptr;
};

// Supplies the blank objects that recvSelf then fills from the channel. A class tag other than the
// one tested for yields null.
class PatternBroker : public FEM_ObjectBroker {
public:
    TimeSeries *getPtrTimeSeries(int classTag) override {
        return classTag == 1 ? new LinearSeries() : nullptr;
    }
    GroundMotion *getPtrGroundMotion(int classTag) override {
        return classTag == 4 ? new GroundMotion(4) : nullptr;
    }
};

} // namespace

TEST_F(EarthquakeTest, UniformExcitationTurnsTheGroundAccelerationIntoInertiaLoads) {
    UniformExcitation *pattern = new UniformExcitation(*rampMotion(), 0, 7);
    ASSERT_TRUE(domain.addLoadPattern(pattern));
    domain.applyLoad(2.0);

    // -M R a_g with R = [1 0]^T and a_g = 6.
    const Vector &load = node(1).getunbalLoad();
    EXPECT_DOUBLE_EQ(load(0), -2.0 * 6.0);
    EXPECT_DOUBLE_EQ(load(1), 0.0);
    EXPECT_DOUBLE_EQ(node(2).getunbalLoad()(0), 0.0);
    ASSERT_EQ(element->calls, 1);
    // The element is handed the ground acceleration itself, one entry for the one excited
    // direction, not a force already multiplied by mass.
    ASSERT_EQ(element->received.Size(), 1);
    EXPECT_DOUBLE_EQ(element->received(0), 6.0);

    // Once frozen, the motion stays read at the time of the last application.
    pattern->setLoadConstant();
    domain.applyLoad(5.0);
    // A motion still running would read 15 at t = 5 and give -30. The unchanged -12 also shows
    // that applyLoad rebuilds the unbalanced load, since adding to the earlier one would give -24.
    EXPECT_DOUBLE_EQ(node(1).getunbalLoad()(0), -12.0);
    EXPECT_DOUBLE_EQ(element->received(0), 6.0);
}

TEST_F(EarthquakeTest, UniformExcitationInTheSecondDirection) {
    // Direction 1 selects the second dof, so the mass of 5 counts and the first entry stays zero.
    ASSERT_TRUE(domain.addLoadPattern(new UniformExcitation(*rampMotion(), 1, 7)));
    domain.applyLoad(1.0);
    EXPECT_DOUBLE_EQ(node(1).getunbalLoad()(0), 0.0);
    EXPECT_DOUBLE_EQ(node(1).getunbalLoad()(1), -5.0 * 3.0);
}

TEST_F(EarthquakeTest, AnInitialVelocityIsImposedOnceOnEveryNode) {
    ASSERT_TRUE(domain.addLoadPattern(new UniformExcitation(*rampMotion(), 0, 1, 0.0)));
    EXPECT_EQ(node(1).getVel()(0), 0.0);
    EXPECT_EQ(node(2).getVel()(0), 0.0);

    // The fourth argument is the initial velocity, which takes effect when the pattern is added,
    // before any applyLoad. This pattern has its own tag because the first one is still in the
    // domain.
    ASSERT_TRUE(domain.addLoadPattern(new UniformExcitation(*rampMotion(), 0, 2, 0.5)));
    for (int tag : {1, 2}) {
        EXPECT_EQ(node(tag).getVel()(0), 0.5);
        EXPECT_EQ(node(tag).getVel()(1), 0.0);
        // Trial and committed velocity must agree, or the first step would start from a state the
        // node does not hold.
        EXPECT_EQ(node(tag).getTrialVel()(0), 0.5);
    }
}

TEST_F(EarthquakeTest, EarthquakePatternsRefuseLoadsAndConstraints) {
    ConsoleRecorder console;
    UniformExcitation uniform(*rampMotion(), 0, 1);
    // A refused object remains the caller's, which is why the load and the constraint can live on
    // the stack here.
    NodalLoad load(1, 1, Vector(2));
    EXPECT_FALSE(uniform.addNodalLoad(&load));
    SP_Constraint sp(1, 1, 0, 0.0, true);
    EXPECT_FALSE(uniform.addSP_Constraint(&sp));
    EXPECT_FALSE(uniform.addElementalLoad(nullptr));
    EXPECT_EQ(console.text(),
              "EarthquakePattern::addNodalLoad() - cannot add NodalLoad to EQ pattern\n"
              "EarthquakePattern::addSP_Constraint() - cannot add SP_Constraint to EQ pattern\n"
              "EarthquakePattern::addElementalLoad() - cannot add ElementalLoad to EQ pattern\n");

    // Emptied so that the next comparison sees the messages of the second pattern alone.
    console.clear();
    MultiSupportPattern multi(2);
    EXPECT_FALSE(multi.addNodalLoad(&load));
    EXPECT_FALSE(multi.addElementalLoad(nullptr));
    EXPECT_EQ(console.text(),
              "MultiSupportPattern::addNodalLoad() - cannot add NodalLoad to EQ pattern\n"
              "MultiSupportPattern::addElementalLoad() - cannot add ElementalLoad to EQ pattern\n");
    // Allocated on the heap, unlike the refused ones, because the pattern takes over a constraint
    // it accepts and clearAll lets go of it.
    SP_Constraint *accepted = new SP_Constraint(1, 1, 0, 0.0, true);
    EXPECT_TRUE(multi.addSP_Constraint(accepted));
    multi.clearAll();
}

TEST_F(EarthquakeTest, ParametersGoToTheFirstMotion) {
    ConsoleRecorder console;
    UniformExcitation uniform(*rampMotion(), 0, 1);
    Information info;
    const char *words[] = {"-mass", "1"};
    EXPECT_EQ(uniform.setParameter(words, 2, info), -1);
    EXPECT_EQ(console.text(), "Unknown parameter in EarthquakePattern. \n");
    const char *process[] = {"-randomProcessDiscretizer", "1"};
    // Forwarded to the acceleration series, whose plain form has no
    // parameters: not found.
    EXPECT_EQ(uniform.setParameter(process, 2, info), -1);

    // Built without a motion, so there is nothing to forward to: setting and updating answer -1,
    // while activating still answers 0.
    UniformExcitation blank;
    EXPECT_EQ(blank.setParameter(process, 2, info), -1);
    EXPECT_EQ(blank.updateParameter(1, info), -1);
    EXPECT_EQ(blank.activateParameter(1), 0);
}

TEST_F(EarthquakeTest, PrintingThePatterns) {
    ConsoleRecorder console;
    RecordingStream out;
    UniformExcitation uniform(*rampMotion(), 0, 1);
    uniform.Print(out);
    EXPECT_EQ(out.text, "UniformExcitation - Need to Print the GroundMotion\n");

    MultiSupportPattern multi(6);
    GroundMotion *motion = rampMotion();
    ASSERT_EQ(multi.addMotion(*motion, 1), 0);
    // One motion serves the pattern and both constraints. The final false tells a constraint that
    // it does not own the motion, which would otherwise have more than one owner.
    multi.addSP_Constraint(new ImposedMotionSP(0, 2, 1, motion, false));
    multi.addSP_Constraint(new ImposedMotionSP1(1, 1, 0, motion, false));
    out.text.clear();
    multi.Print(out);
    EXPECT_EQ(out.text, "MultiSupportPattern  tag: 6\n"
                        "ImposedMotionSP: 0\t Node: 2 DOF: 1\n"
                        "ImposedMotionSP1: 1\t Node: 1 DOF: 0\n");
    multi.clearAll();
    EXPECT_EQ(console.text(), "");
}

TEST_F(EarthquakeTest, ACopySharesTheMotionAndOutlivesTheOriginal) {
    UniformExcitation *original = new UniformExcitation(*rampMotion(), 0, 9, 0.5);
    LoadPattern *copy = original->getCopy();
    // Deleting the original before the copy is used makes the test depend on the motion staying
    // alive for the copy.
    delete original;
    EXPECT_EQ(copy->getTag(), 9);
    ASSERT_TRUE(domain.addLoadPattern(copy));
    // The initial velocity is not copied.
    EXPECT_EQ(node(1).getVel()(0), 0.0);
    domain.applyLoad(1.0);
    // Mass 2 times a_g = 3 at t = 1, so the shared motion is still readable.
    EXPECT_DOUBLE_EQ(node(1).getunbalLoad()(0), -6.0);
}

TEST_F(EarthquakeTest, MultiSupportKeepsMotionsByUserTag) {
    ConsoleRecorder console;
    MultiSupportPattern pattern(6);
    GroundMotion *first = rampMotion();
    GroundMotion *second = rampMotion();
    EXPECT_EQ(pattern.addMotion(*first, 5), 0);
    // The refusal goes by tag, not by object: second is a different motion under the tag 5 already
    // in use.
    EXPECT_EQ(pattern.addMotion(*second, 5), -1);
    EXPECT_EQ(console.text(),
              "MultiSupportPattern::addMotion - could not add new, motion wih same tag exists\n");
    delete second; // refused: still the caller's
    EXPECT_EQ(pattern.getMotion(5), first);
    EXPECT_EQ(pattern.getMotion(99), nullptr);

    // Saved and restored with its motions under their user tags.
    MemoryChannel channel;
    PatternBroker broker;
    pattern.setDbTag(channel.newDbTag());
    EXPECT_EQ(pattern.sendSelf(1, channel), 0);
    MultiSupportPattern restored;
    // The receiver finds the stored data by this tag, so it must be set before recvSelf.
    restored.setDbTag(pattern.getDbTag());
    EXPECT_EQ(restored.recvSelf(1, channel, broker), 0);
    EXPECT_EQ(restored.getTag(), 6);
    ASSERT_NE(restored.getMotion(5), nullptr);
    // Compares values because the restored motion is a new object: both should read 0.5 * 2 = 1.
    EXPECT_EQ(restored.getMotion(5)->getDisp(2.0), first->getDisp(2.0));
    LoadPattern *copy = pattern.getCopy();
    EXPECT_EQ(copy->getTag(), 6);
    // The copy carries the pattern's tag but not its motions, unlike a pattern restored from a
    // channel.
    EXPECT_EQ(static_cast<MultiSupportPattern *>(copy)->getMotion(5), nullptr);
    delete copy;
}

TEST(ImposedMotion, SetsOnlyTheConstrainedDofOfTheNode) {
    Domain domain;
    Node *node = new Node(3, 3, 0.0, 0.0);
    domain.addNode(node);
    Vector start(3);
    // Three different values, so that a write to the wrong dof cannot pass unnoticed.
    start(0) = 10.0;
    start(1) = 20.0;
    start(2) = 30.0;
    node->setTrialDisp(start);
    node->setTrialVel(start);
    node->setTrialAccel(start);

    MultiSupportPattern *pattern = new MultiSupportPattern(1);
    GroundMotion *motion = rampMotion();
    pattern->addMotion(*motion, 1);
    ImposedMotionSP *sp = new ImposedMotionSP(0, 3, 1, motion, false);
    ASSERT_TRUE(pattern->addSP_Constraint(sp));
    ASSERT_TRUE(domain.addLoadPattern(pattern));
    // This constraint writes the motion into the node's trial response itself and reports
    // homogeneous; the ImposedMotionSP1 form below does neither.
    EXPECT_TRUE(sp->isHomogeneous());

    domain.applyLoad(2.0);
    const double ground[3] = {1.0, 4.0, 6.0}; // 0.5 t, 2 t, 3 t at t = 2
    const Vector *responses[3] = {&node->getTrialDisp(), &node->getTrialVel(),
                                  &node->getTrialAccel()};
    for (int k = 0; k < 3; k++) {
        EXPECT_EQ((*responses[k])(0), 10.0);
        EXPECT_EQ((*responses[k])(1), ground[k]);
        EXPECT_EQ((*responses[k])(2), 30.0);
    }
    // The value is the ground displacement, 0.5 * 2, not the velocity or the acceleration.
    EXPECT_EQ(sp->getValue(), 1.0);

    // A node that left the domain: -1 and the last value kept.
    Node *removed = domain.removeNode(3);
    // At t = 4 the displacement would be 2, so a value still at 1 proves that the failed call
    // changed nothing.
    EXPECT_EQ(sp->applyConstraint(4.0), -1);
    EXPECT_EQ(sp->getValue(), 1.0);
    // removeNode hands the node back to the caller, so clearAll no longer covers it.
    delete removed;
    domain.clearAll();
}

TEST(ImposedMotion, TheHandlerFormImposesTheGroundDisplacement) {
    Domain domain;
    domain.addNode(new Node(3, 2, 0.0, 0.0));
    MultiSupportPattern *pattern = new MultiSupportPattern(1);
    GroundMotion *motion = rampMotion();
    pattern->addMotion(*motion, 1);
    ImposedMotionSP1 *sp = new ImposedMotionSP1(0, 3, 0, motion, false);
    pattern->addSP_Constraint(sp);
    ASSERT_TRUE(domain.addLoadPattern(pattern));
    EXPECT_FALSE(sp->isHomogeneous());

    domain.applyLoad(4.0);
    EXPECT_EQ(sp->getValue(), 2.0);
    // The node itself is left to the constraint handler.
    EXPECT_EQ(domain.getNode(3)->getTrialDisp()(0), 0.0);

    // Node 99 does not exist and the constraint is in no domain, so applying it must fail. The
    // final true makes it the owner of its motion.
    ImposedMotionSP1 lost(1, 99, 0, rampMotion(), true);
    EXPECT_EQ(lost.applyConstraint(1.0), -1);
    // A constraint that owns its motion sends it along.
    MemoryChannel channel;
    PatternBroker broker;
    lost.setDbTag(channel.newDbTag());
    EXPECT_EQ(lost.sendSelf(1, channel), 0);
    ImposedMotionSP1 restored;
    restored.setDbTag(lost.getDbTag());
    EXPECT_EQ(restored.recvSelf(1, channel, broker), 0);
    EXPECT_EQ(restored.getNodeTag(), 99);
    domain.clearAll();
}

TEST_F(EarthquakeTest, UniformExcitationSendsItsMotionAndComesBack) {
    MemoryChannel channel;
    PatternBroker broker;
    // Displacement and velocity series are left null, so the transfer must also cope with a motion
    // that has acceleration alone.
    UniformExcitation sent(*new GroundMotion(nullptr, nullptr, new LinearSeries(3.0)), 1, 4, 0.25);
    sent.setDbTag(channel.newDbTag());
    ASSERT_EQ(sent.sendSelf(2, channel), 0);

    UniformExcitation *received = new UniformExcitation();
    received->setDbTag(sent.getDbTag());
    ASSERT_EQ(received->recvSelf(2, channel, broker), 0);
    EXPECT_EQ(received->getTag(), 4);
    ASSERT_TRUE(domain.addLoadPattern(received));
    // The initial velocity travels with the sent data, whereas getCopy drops it.
    EXPECT_EQ(node(1).getVel()(1), 0.25);
    domain.applyLoad(1.0);
    EXPECT_DOUBLE_EQ(node(1).getunbalLoad()(1), -5.0 * 3.0);

    ConsoleRecorder console;
    UniformExcitation orphan;
    orphan.setDbTag(sent.getDbTag());
    // The plain broker supplies no ground motion, so receiving the same stored data stops with -3
    // and a message.
    FEM_ObjectBroker nothing;
    EXPECT_EQ(orphan.recvSelf(2, channel, nothing), -3);
    EXPECT_EQ(console.text(), "UniformExcitation::recvSelf() - could not create a grond motion\n");
}
