#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "RecorderTestSupport.h"
#include "core/ID.h"
#include "core/RecordingStream.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/Node.h"
#include "output/NodeRecorder.h"

namespace {

ID ids(std::initializer_list<int> values) {
    ID id(static_cast<int>(values.size()));
    int i = 0;
    for (int v : values)
        id(i++) = v;
    return id;
}

Vector vec(std::initializer_list<double> values) {
    Vector v(static_cast<int>(values.size()));
    int i = 0;
    for (double x : values)
        v(i++) = x;
    return v;
}

// A domain with nodes 1 and 2 (two dofs each) and node 3 (three dofs).
class NodeRecorderTest : public testing::Test {
protected:
    void SetUp() override {
        domain.addNode(new Node(1, 2, 0.0, 0.0));
        domain.addNode(new Node(2, 2, 1.0, 0.0));
        domain.addNode(new Node(3, 3, 2.0, 0.0));
    }
    // Sets the time and the trial displacements, then commits (which records).
    void commitAt(double time, const Vector &u1, const Vector &u2) {
        domain.setCurrentTime(time);
        domain.getNode(1)->setTrialDisp(u1);
        domain.getNode(2)->setTrialDisp(u2);
        domain.commit();
    }
    NodeRecorder *add(NodeRecorder *recorder) {
        domain.addRecorder(*recorder);
        return recorder;
    }
    Model domain;
};

// Ten commits of a time-history: ten lines, each the time, a blank and the
// two displacements of node 1 in "%26.16e" fields, each followed by a blank.
TEST_F(NodeRecorderTest, TenCommitsGiveTenLinesOfTimeAndValues) {
    const std::string name = "node-recorder-ten.out";
    add(new NodeRecorder(ids({0, 1}), ids({1}), 0, domain, name.c_str(), "disp", 0.0, 1));
    for (int k = 1; k <= 10; k++)
        commitAt(0.25 * k, vec({k / 8.0, -0.5 * k}), vec({0.0, 0.0}));

    std::vector<std::string> lines = readLines(name);
    ASSERT_EQ(lines.size(), 10u);
    // "0.25", the blank, then 4 and 3 blanks of padding before the 22- and
    // 23-character numbers, each field followed by its blank.
    EXPECT_EQ(lines[0], "0.25     1.2500000000000000e-01    -5.0000000000000000e-01 ");
    const char *times[] = {"0.25", "0.5", "0.75", "1", "1.25", "1.5", "1.75", "2", "2.25", "2.5"};
    for (int k = 1; k <= 10; k++) {
        std::string expected = std::string(times[k - 1]) + " " + field(k / 8.0) + field(-0.5 * k);
        EXPECT_EQ(lines[k - 1], expected) << k;
    }
    EXPECT_EQ(readFile(name).back(), '\n');
}

// Two nodes, two dofs and a time column: the time, a blank, four fields of 26
// characters with a blank after each, the line end.
TEST_F(NodeRecorderTest, LineLayoutWithTwoNodesAndTwoDofs) {
    const std::string name = "node-recorder-layout.out";
    NodeRecorder *recorder =
        add(new NodeRecorder(ids({0, 1}), ids({1, 2}), 0, domain, name.c_str(), "disp", 0.0, 2));
    EXPECT_TRUE(recorder->canWriteFile());
    commitAt(1.5, vec({1.0, -2.0}), vec({3.0e-7, 4.0e12}));
    std::string text = readFile(name);
    EXPECT_EQ(text, "1.5 " + field(1.0) + field(-2.0) + field(3.0e-7) + field(4.0e12) + "\n");
    EXPECT_EQ(text.size(), 4u + 4u * 27u + 1u);
}

// With dT = 0.6 and commits every 0.25 the records fall at 0.25, 1.0, 1.75
// and 2.5: each next time is measured from the time actually recorded.
TEST_F(NodeRecorderTest, RecordIntervalCountsFromTheRecordedTime) {
    const std::string name = "node-recorder-interval.out";
    add(new NodeRecorder(ids({0}), ids({1}), 0, domain, name.c_str(), "disp", 0.6, 1));
    for (int k = 1; k <= 10; k++)
        commitAt(0.25 * k, vec({1.0 * k, 0.0}), vec({0.0, 0.0}));
    std::vector<std::string> lines = readLines(name);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "0.25 " + field(1.0));
    EXPECT_EQ(lines[1], "1 " + field(4.0));
    EXPECT_EQ(lines[2], "1.75 " + field(7.0));
    EXPECT_EQ(lines[3], "2.5 " + field(10.0));
}

// Velocities and accelerations, and a dof a node does not have (0.0).
TEST_F(NodeRecorderTest, ResponsesAndDofsBeyondTheNode) {
    Node *node = domain.getNode(3);
    node->setTrialVel(vec({0.5, 0.25, 0.125}));
    node->setTrialAccel(vec({-1.0, -2.0, -4.0}));
    add(new NodeRecorder(ids({2, 5}), ids({3}), 0, domain, "node-recorder-vel.out", "vel"));
    add(new NodeRecorder(ids({0, 2, 3}), ids({3}), 0, domain, "node-recorder-accel.out", "accel"));
    domain.commit();
    EXPECT_EQ(readFile("node-recorder-vel.out"), field(0.125) + field(0.0) + "\n");
    EXPECT_EQ(readFile("node-recorder-accel.out"), field(-1.0) + field(-4.0) + field(0.0) + "\n");
}

// Incremental displacements: since the last commit, and of the last change.
// Recorded before a commit, which would clear them.
TEST_F(NodeRecorderTest, IncrementalDisplacements) {
    Node *node = domain.getNode(1);
    node->setTrialDisp(vec({1.0, 0.0}));
    node->setTrialDisp(vec({1.5, 0.0}));
    NodeRecorder incr(ids({0}), ids({1}), 0, domain, "node-recorder-incr.out", "incrDisp");
    NodeRecorder delta(ids({0}), ids({1}), 0, domain, "node-recorder-delta.out", "incrDeltaDisp");
    incr.record(0, 0.0);
    delta.record(0, 0.0);
    EXPECT_EQ(readFile("node-recorder-incr.out"), field(1.5) + "\n");
    EXPECT_EQ(readFile("node-recorder-delta.out"), field(0.5) + "\n");
}

// "eigen2" records the second eigenvector; eigen0, eigenX and a bare "eigen"
// record zeros silently; a word of the wrong case records zeros with the
// not-recognized message.
TEST_F(NodeRecorderTest, EigenvectorsAndResponseWords) {
    Node *node = domain.getNode(1);
    node->setNumEigenvectors(2);
    node->setEigenvectors(1, vec({9.0, 9.0}));
    node->setEigenvectors(2, vec({0.6, -0.8}));
    domain.getNode(2)->setTrialDisp(vec({5.0, 5.0}));

    ConsoleRecorder console;
    NodeRecorder second(ids({0, 1}), ids({1}), 0, domain, "node-recorder-eigen2.out", "eigen2");
    NodeRecorder third(ids({0, 1}), ids({1}), 0, domain, "node-recorder-eigen3.out", "eigen3");
    EXPECT_EQ(console.text(), "");
    for (const char *word : {"eigen0", "eigenX", "eigen"}) {
        NodeRecorder silent(ids({0}), ids({2}), 0, domain, "node-recorder-eigen0.out", word);
        silent.record(0, 0.0);
        EXPECT_EQ(readFile("node-recorder-eigen0.out"), field(0.0) + "\n") << word;
    }
    EXPECT_EQ(console.text(), "");

    NodeRecorder wrongCase(ids({0}), ids({2}), 0, domain, "node-recorder-Disp.out", "Disp");
    EXPECT_EQ(console.text(), "NodeRecorder::NodeRecorder - dataToStore Disp"
                              "not recognized (disp, vel, accel, incrDisp, incrDeltaDisp)\n");
    wrongCase.record(0, 0.0);
    EXPECT_EQ(readFile("node-recorder-Disp.out"), field(0.0) + "\n");

    second.record(0, 0.0);
    third.record(0, 0.0); // only two modes stored: zeros
    EXPECT_EQ(readFile("node-recorder-eigen2.out"), field(0.6) + field(-0.8) + "\n");
    EXPECT_EQ(readFile("node-recorder-eigen3.out"), field(0.0) + field(0.0) + "\n");
}

TEST_F(NodeRecorderTest, DisplacementSensitivitiesByGradient) {
    Node *node = domain.getNode(2);
    Vector first = vec({1.0, 2.0});
    Vector second = vec({-3.0, 4.5});
    node->storeSensitivity(&first, nullptr, nullptr, 1, 2);
    node->storeSensitivity(&second, nullptr, nullptr, 2, 2);
    NodeRecorder recorder(ids({1, 0}), ids({2}), 2, domain, "node-recorder-sens.out", "disp");
    recorder.record(0, 0.0);
    EXPECT_EQ(readFile("node-recorder-sens.out"), field(4.5) + field(-3.0) + "\n");
}

// Unknown nodes and negative dofs are reported and left out; with no node
// left each line is only the time column and the line end.
TEST_F(NodeRecorderTest, MissingNodesAndInvalidDofsAreLeftOut) {
    ConsoleRecorder console;
    NodeRecorder none(ids({0, -1}), ids({7, 8}), 0, domain, "node-recorder-none.out", "disp", 0.0,
                      1);
    EXPECT_EQ(console.text(),
              "NodeRecorder::NodeRecorder - invalid dof  -1 will be ignored\n"
              "NodeRecorder::NodeRecorder - invalid node  7 does not exist in domain - will be "
              "ignored\n"
              "NodeRecorder::NodeRecorder - invalid node  8 does not exist in domain - will be "
              "ignored\n");
    none.record(0, 0.5);
    none.record(1, 1.0);
    EXPECT_EQ(readFile("node-recorder-none.out"), "0.5 \n1 \n");

    NodeRecorder some(ids({1}), ids({7, 2}), 0, domain, "node-recorder-some.out", "disp");
    domain.getNode(2)->setTrialDisp(vec({0.0, 0.75}));
    some.record(0, 0.0);
    EXPECT_EQ(readFile("node-recorder-some.out"), field(0.75) + "\n");
}

// A node removed from the domain after construction keeps its last values.
TEST_F(NodeRecorderTest, RemovedNodeKeepsItsLastValues) {
    NodeRecorder recorder(ids({0}), ids({1, 2}), 0, domain, "node-recorder-removed.out", "disp");
    domain.getNode(1)->setTrialDisp(vec({1.0, 0.0}));
    domain.getNode(2)->setTrialDisp(vec({2.0, 0.0}));
    recorder.record(0, 0.0);
    delete domain.removeNode(2);
    domain.getNode(1)->setTrialDisp(vec({3.0, 0.0}));
    recorder.record(1, 1.0);
    std::vector<std::string> lines = readLines("node-recorder-removed.out");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], field(3.0) + field(2.0));
}

TEST_F(NodeRecorderTest, UnopenableFileIsReportedAndNothingIsWritten) {
    ConsoleRecorder console;
    NodeRecorder recorder(ids({0}), ids({1}), 0, domain, "no-such-directory/x.out", "disp");
    EXPECT_EQ(console.text(), "WARNING - NodeRecorder::NodeRecorder() - could not open file "
                              "no-such-directory/x.out (No such file or directory)\n");
    EXPECT_FALSE(recorder.canWriteFile());
    EXPECT_EQ(recorder.record(0, 0.0), 0);
    EXPECT_EQ(recorder.playback(1), 0);
    EXPECT_FALSE(fileExists("no-such-directory/x.out"));
}

TEST_F(NodeRecorderTest, WithoutAFileNameNothingIsRecorded) {
    ConsoleRecorder console;
    NodeRecorder recorder(ids({0}), ids({1}), 0, domain, nullptr, "disp");
    EXPECT_NE(console.text().find("NodeRecorder::NodeRecorder()"), std::string::npos);
    EXPECT_FALSE(recorder.canWriteFile());
    EXPECT_EQ(recorder.record(0, 0.0), 0);
    EXPECT_EQ(recorder.restart(), 0);
}

// Playback writes the time and values of the commit's line to the console
// and leaves the file open for more lines; restart empties the file.
TEST_F(NodeRecorderTest, PlaybackAndRestart) {
    const std::string name = "node-recorder-playback.out";
    NodeRecorder *recorder =
        add(new NodeRecorder(ids({0, 1}), ids({1}), 0, domain, name.c_str(), "disp", 0.0, 1));
    for (int k = 1; k <= 3; k++)
        commitAt(0.5 * k, vec({0.25 * k, -1.0 * k}), vec({0.0, 0.0}));

    ConsoleRecorder console;
    EXPECT_EQ(recorder->playback(2), 0);
    EXPECT_EQ(console.text(), "1 0.5 -2 \n");
    commitAt(2.0, vec({7.0, 8.0}), vec({0.0, 0.0}));
    std::vector<std::string> lines = readLines(name);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[3], "2 " + field(7.0) + field(8.0));

    EXPECT_EQ(recorder->restart(), 0);
    EXPECT_EQ(readFile(name), "");
    commitAt(2.5, vec({1.0, 1.0}), vec({0.0, 0.0}));
    EXPECT_EQ(readLines(name).size(), 1u);
}

// Lines are flushed as they are written: a process that ends without
// destroying its recorders (a crash, or exit from a script) keeps them all.
TEST_F(NodeRecorderTest, CommittedLinesSurviveAnAbruptEnd) {
    const std::string name = "node-recorder-abrupt.out";
    std::remove(name.c_str());
    EXPECT_EXIT(
        {
            NodeRecorder *recorder =
                new NodeRecorder(ids({0}), ids({1}), 0, domain, name.c_str(), "disp", 0.0, 1);
            domain.addRecorder(*recorder);
            for (int k = 1; k <= 3; k++)
                commitAt(1.0 * k, vec({0.5 * k, 0.0}), vec({0.0, 0.0}));
            std::_Exit(3);
        },
        testing::ExitedWithCode(3), "");
    std::vector<std::string> lines = readLines(name);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2], "3 " + field(1.5));
}

} // namespace
