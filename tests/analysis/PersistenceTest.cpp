/*
 * Each test sends an analysis object through a MemoryChannel and receives it into a second object
 * that has been given the sender's database tag. The first argument of sendSelf and recvSelf must
 * match too: in two tests a second receive with another number finds nothing and fails.
 * AnalysisBroker supplies the blank parts that the receiver then fills from the channel.
 */
#include <gtest/gtest.h>

#include "TestElements.h"
#include "analysis/AnalysisModel.h"
#include "analysis/CTestNormDispIncr.h"
#include "analysis/CTestNormUnbalance.h"
#include "analysis/DOF_Numberer.h"
#include "analysis/LoadControl.h"
#include "analysis/NewtonRaphson.h"
#include "analysis/PeriodicNewton.h"
#include "analysis/RCM.h"
#include "analysis/SimpleNumberer.h"
#include "core/RecordingStream.h"
#include "domain/MemoryChannel.h"
#include "persistence/FEM_ObjectBroker.h"

namespace {

// Makes the blank tests and graph numberers the object broker makes.
class AnalysisBroker : public FEM_ObjectBroker {
public:
    ConvergenceTest *getNewConvergenceTest(int classTag) override {
        // The number must match the class tag the sender passes on: a sent CTestNormDispIncr
        // arrives as kind 2. The object is made with new, and the tests that receive a convergence
        // test delete it themselves.
        if (classTag == 1)
            return new CTestNormUnbalance;
        if (classTag == 2)
            return new CTestNormDispIncr;
        return nullptr;
    }
    GraphNumberer *getPtrNewGraphNumberer(int classTag) override {
        if (classTag == 1)
            return new RCM(true);
        if (classTag == 2)
            return new SimpleNumberer;
        return nullptr;
    }
};

} // namespace

TEST(NewtonRaphson, TravelsWithItsTestThroughAChannel) {
    MemoryChannel channel;
    AnalysisBroker broker;
    CTestNormDispIncr test(1.0e-7, 12, 0);
    NewtonRaphson sent(test);
    sent.setDbTag(channel.newDbTag());
    ASSERT_EQ(sent.sendSelf(3, channel), 0);

    NewtonRaphson received(0);
    received.setDbTag(sent.getDbTag());
    ASSERT_EQ(received.recvSelf(3, channel, broker), 0);
    ASSERT_NE(received.getTest(), nullptr);
    EXPECT_EQ(received.getTest()->getClassTag(), 2);
    EXPECT_EQ(received.getTest()->getMaxIterations(), 12);
    // This is the object the broker made, not the local test that the sender was built with.
    delete received.getTest();

    ConsoleRecorder console;
    // Nothing was sent under 4, so the receive already fails at its first piece, the ID.
    EXPECT_LT(received.recvSelf(4, channel, broker), 0);
    EXPECT_EQ(console.text(), "NewtonRaphson::recvSelf() - failed to receive ID\n");
}

TEST(PeriodicNewton, TravelsWithItsMaximumCount) {
    MemoryChannel channel;
    AnalysisBroker broker;
    CTestNormUnbalance test(1.0e-6, 25, 0);
    PeriodicNewton sent(test, 0, 7);
    sent.setDbTag(channel.newDbTag());
    ASSERT_EQ(sent.sendSelf(1, channel), 0);

    // The receiver starts with a count of 3, so the 7 printed below can only have come through the
    // channel.
    CTestNormUnbalance other(1.0, 1, 0);
    PeriodicNewton received(other, 0, 3);
    received.setDbTag(sent.getDbTag());
    ASSERT_EQ(received.recvSelf(1, channel, broker), 0);
    ConsoleRecorder console;
    received.Print(*consoleStream);
    EXPECT_EQ(console.text(), "PeriodicNewton\nMax count: 7\n");
    delete received.getTest();
}

TEST(DOF_Numberer, TravelsWithItsGraphNumbererKind) {
    MemoryChannel channel;
    AnalysisBroker broker;
    DOF_Numberer sent(*new SimpleNumberer);
    sent.setDbTag(channel.newDbTag());
    ASSERT_EQ(sent.sendSelf(1, channel), 0);

    DOF_Numberer received;
    received.setDbTag(sent.getDbTag());
    EXPECT_EQ(received.recvSelf(1, channel, broker), 0);
    // It has a graph numberer now: an empty model numbers to nothing
    // instead of asking for a subclass.
    ModelDomain domain;
    AnalysisModel model;
    model.setLinks(domain);
    received.setLinks(model);
    EXPECT_EQ(received.numberDOF(), 0);

    // The plain broker makes no graph numberer. The stored data is still there under 1, so the
    // receive gets as far as asking for one and fails at that point.
    FEM_ObjectBroker emptyBroker;
    ConsoleRecorder console;
    EXPECT_EQ(received.recvSelf(1, channel, emptyBroker), -1);
    EXPECT_EQ(console.text(), "DOF_Numberer::recvSelf() - failed to get GraphNumberer\n");
}

TEST(LoadControl, TravelsWithItsFiveValues) {
    MemoryChannel channel;
    AnalysisBroker broker;
    LoadControl sent(0.3, 4, 0.1, 0.9);
    sent.setDbTag(channel.newDbTag());
    ASSERT_EQ(sent.sendSelf(2, channel), 0);
    // The values travel together in one vector of size 5, hence a single send of that kind.
    EXPECT_EQ(channel.sends('V', 5), 1);

    LoadControl received(1.0, 1, 1.0, 1.0);
    received.setDbTag(sent.getDbTag());
    EXPECT_EQ(received.recvSelf(2, channel, broker), 0);

    ConsoleRecorder console;
    EXPECT_EQ(received.recvSelf(5, channel, broker), -1);
    EXPECT_EQ(console.text(), "LoadControl::sendSelf() - failed to send the Vector\n");
}
