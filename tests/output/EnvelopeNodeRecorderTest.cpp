/*
 * Drives an envelope recorder with chosen displacements and compares its output file and console
 * messages with exact text. The helpers build index lists and set a node's trial displacements,
 * which the recorder reads either through a domain commit or through a direct call to record().
 * Expected files have three rows: minimum, maximum and largest magnitude, with one column per node
 * and dof pair. The later tests cover the record interval, a missing or unopenable file, and
 * invalid constructor arguments. Constructor arguments give the dofs first and the nodes second.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "RecorderTestSupport.h"
#include "core/ID.h"
#include "core/RecordingStream.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/Node.h"
#include "output/EnvelopeNodeRecorder.h"

namespace {

// The ID is sized before filling because id(i) writes to an entry that must already exist.
ID ids(std::initializer_list<int> values) {
    ID id(static_cast<int>(values.size()));
    int i = 0;
    for (int v : values)
        id(i++) = v;
    return id;
}

// Needs an existing node with two dofs. It changes the trial state only, so nothing is recorded
// until a commit or a record() call follows.
void setDisp(Domain &domain, int tag, double x, double y) {
    Vector u(2);
    u(0) = x;
    u(1) = y;
    domain.getNode(tag)->setTrialDisp(u);
}

// The values 1, -3, 2, -1: the envelope changes at the first three commits
// only, and ends as minimum -3, maximum 2, largest magnitude 3. Removing the
// file after each commit shows when it was written.
TEST(EnvelopeNodeRecorder, RewritesItsThreeRowsOnlyWhenTheEnvelopeChanges) {
    const std::string name = "envelope-sequence.out";
    Model domain;
    domain.addNode(new Node(1, 2, 0.0, 0.0));
    domain.addRecorder(*new EnvelopeNodeRecorder(ids({1}), ids({1}), domain, name.c_str(), "disp"));

    const double values[] = {1.0, -3.0, 2.0, -1.0};
    // The first value sets all three rows, so the envelope does not start from zero. Then -3
    // lowers the minimum and lifts the magnitude to 3, 2 raises only the maximum, and -1 lies
    // inside the range, hence nullptr for no write.
    const char *contents[] = {"1 \n1 \n1 \n", "-3 \n1 \n3 \n", "-3 \n2 \n3 \n", nullptr};
    for (int k = 0; k < 4; k++) {
        std::remove(name.c_str());
        setDisp(domain, 1, 0.0, values[k]);
        domain.setCurrentTime(k + 1.0);
        domain.commit();
        if (contents[k] != nullptr)
            EXPECT_EQ(readFile(name), contents[k]) << k;
        else
            EXPECT_FALSE(fileExists(name)) << "rewritten at commit " << k + 1;
    }
}

// Several values per row, in node and dof order, in general notation.
TEST(EnvelopeNodeRecorder, RowsHoldEveryNodeAndDof) {
    const std::string name = "envelope-rows.out";
    Model domain;
    domain.addNode(new Node(1, 2, 0.0, 0.0));
    domain.addNode(new Node(2, 2, 1.0, 0.0));
    // Node 2 is listed before node 1, so its two dofs fill the first two columns. The recorder is
    // not added to the domain, so the test calls record() itself.
    EnvelopeNodeRecorder recorder(ids({0, 1}), ids({2, 1}), domain, name.c_str(), "disp", 0.0, 1);
    setDisp(domain, 1, 0.125, -2.0);
    setDisp(domain, 2, 1.0e-7, 250000.0);
    recorder.record(0, 0.0);
    setDisp(domain, 1, -0.5, 1.0);
    setDisp(domain, 2, 3.0, 250000.0);
    recorder.record(1, 1.0);
    EXPECT_EQ(readFile(name), "1e-07 250000 -0.5 -2 \n"
                              "3 250000 0.125 1 \n"
                              "3 250000 0.5 2 \n");

    // Restart forgets the envelope; the file keeps its rows until the next write.
    EXPECT_EQ(recorder.restart(), 0);
    EXPECT_EQ(readLines(name).size(), 3u);
    setDisp(domain, 1, 0.0, 0.0);
    setDisp(domain, 2, 0.0, 0.0);
    // All zeros can only appear if the old extremes are gone: a surviving envelope would still
    // show -0.5 and 3.
    recorder.record(2, 2.0);
    EXPECT_EQ(readFile(name), "0 0 0 0 \n0 0 0 0 \n0 0 0 0 \n");

    ConsoleRecorder console;
    EXPECT_EQ(recorder.playback(0), 0);
    EXPECT_EQ(console.text(), "\n0 0 0 0 \n0 0 0 0 \n0 0 0 0 \n\n");
}

// With dT the envelope only sees the recorded commits.
TEST(EnvelopeNodeRecorder, RecordIntervalApplies) {
    const std::string name = "envelope-interval.out";
    Model domain;
    domain.addNode(new Node(1, 1, 0.0));
    EnvelopeNodeRecorder recorder(ids({0}), ids({1}), domain, name.c_str(), "disp", 1.0);
    const double values[] = {1.0, 9.0, 2.0};
    for (int k = 0; k < 3; k++) {
        // The node has one dof, so the two-entry vector of setDisp does not fit it.
        Vector u(1);
        u(0) = values[k];
        domain.getNode(1)->setTrialDisp(u);
        recorder.record(k, 0.5 * k); // 0 recorded, 0.5 skipped, 1.0 recorded
    }
    // Had the skipped 9 been seen, the last two rows would both read 9.
    EXPECT_EQ(readFile(name), "1 \n2 \n2 \n");
}

// Without a file name the recorder says so and records nothing; the program
// goes on (the recorder command refuses it).
TEST(EnvelopeNodeRecorder, MissingFileNameIsReportedWithoutEndingTheProgram) {
    Model domain;
    domain.addNode(new Node(1, 1, 0.0));
    ConsoleRecorder console;
    EnvelopeNodeRecorder recorder(ids({0}), ids({1}), domain, nullptr, "disp");
    EXPECT_EQ(console.text(), "EnvelopeNodeRecorder::EnvelopeNodeRecorder - no file name passed\n");
    EXPECT_FALSE(recorder.canWriteFile());
    // Having no file name counts as success, unlike a file that cannot be opened, where record()
    // returns -1.
    EXPECT_EQ(recorder.record(0, 0.0), 0);
    EXPECT_EQ(recorder.record(1, 1.0), 0);
}

TEST(EnvelopeNodeRecorder, UnopenableFileIsReportedAtConstructionAndAtEachWrite) {
    Model domain;
    domain.addNode(new Node(1, 1, 0.0));
    const std::string warning =
        "WARNING - EnvelopeNodeRecorder::EnvelopeNodeRecorder() - could "
        "not open file no-such-directory/e.out (No such file or directory)\n";
    ConsoleRecorder console;
    EnvelopeNodeRecorder recorder(ids({0}), ids({1}), domain, "no-such-directory/e.out", "disp");
    EXPECT_EQ(console.text(), warning);
    EXPECT_FALSE(recorder.canWriteFile());
    // Clearing the console shows that the second warning comes from record() trying the file
    // again.
    console.clear();
    EXPECT_EQ(recorder.record(0, 0.0), -1);
    EXPECT_EQ(console.text(), warning);
}

TEST(EnvelopeNodeRecorder, ConstructionMessagesNameTheEnvelope) {
    Model domain;
    domain.addNode(new Node(1, 1, 0.0));
    ConsoleRecorder console;
    // Dof -2 and node 5 are dropped, leaving node 1 with dof 0: one column. The unknown word "Vel"
    // still leaves a writable recorder, whose values are zero.
    EnvelopeNodeRecorder recorder(ids({-2, 0}), ids({1, 5}), domain, "envelope-messages.out",
                                  "Vel");
    EXPECT_EQ(console.text(),
              "EnvelopeNodeRecorder::EnvelopeNodeRecorder - invalid dof  -2 will be ignored\n"
              "EnvelopeNodeRecorder::EnvelopeNodeRecorder - invalid node  5 does not exist in "
              "domain - will be ignored\n"
              "EnvelopeNodeRecorder::EnvelopeNodeRecorder - dataToStore Vel"
              "not recognized (disp, vel, accel, incrDisp, incrDeltaDisp)\n");
    EXPECT_TRUE(recorder.canWriteFile());
    recorder.record(0, 0.0);
    EXPECT_EQ(readFile("envelope-messages.out"), "0 \n0 \n0 \n");
}

} // namespace
