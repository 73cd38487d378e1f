#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <tcl.h>

#include "core/ID.h"
#include "core/RecordingStream.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/MeshRegion.h"
#include "domain/Node.h"
#include "interpreter/parsers/RecorderCommand.h"

namespace {

class RecorderCommandTest : public ::testing::Test {
protected:
    RecorderCommandTest() : interp(Tcl_CreateInterp()) {
        // Nodes 1 to 3 with three dofs each.
        for (int tag = 1; tag <= 3; tag++)
            domain.addNode(new Node(tag, 3, tag * 1.0, 0.0));
    }
    ~RecorderCommandTest() override {
        domain.clearAll();
        Tcl_DeleteInterp(interp);
        for (const std::string &file : files)
            std::remove(file.c_str());
    }

    std::string file(const std::string &name) {
        // Every test runs in its own process; the names differ between tests.
        std::string path = "recorder-command-" + name + ".out";
        files.push_back(path);
        return path;
    }

    int recorder(const std::string &command) {
        console.clear();
        int argc = 0;
        const char **argv = nullptr;
        EXPECT_EQ(Tcl_SplitList(interp, command.c_str(), &argc, &argv), TCL_OK);
        int code = TclRecorderCommand(nullptr, interp, argc, argv, domain);
        Tcl_Free(reinterpret_cast<char *>(argv));
        return code;
    }

    // Node tag's dofs get the values, then the domain commits at the time.
    void commitAt(double time, int tag, std::vector<double> values) {
        Node *node = domain.getNode(tag);
        Vector u(node->getNumDOF());
        for (size_t i = 0; i < values.size(); i++)
            u(static_cast<int>(i)) = values[i];
        node->setTrialDisp(u);
        domain.setCurrentTime(time);
        ASSERT_EQ(domain.commit(), 0);
    }

    static std::string contents(const std::string &path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static std::string field(double value) {
        char text[64];
        std::snprintf(text, sizeof text, "%26.16e ", value);
        return text;
    }

    Tcl_Interp *interp;
    Domain domain;
    ConsoleRecorder console;
    std::vector<std::string> files;
};

TEST_F(RecorderCommandTest, NodeRecorderWritesALinePerCommit) {
    std::string out = file("node");
    ASSERT_EQ(recorder("recorder Node -file " + out + " -time -node 1 -dof 1 2 3 disp"), TCL_OK)
        << console.text();
    EXPECT_EQ(console.text(), "");
    commitAt(0.5, 1, {0.1, -0.2, 0.3});
    commitAt(1.0, 1, {0.4, 0.5, 0.6});
    EXPECT_EQ(contents(out), "0.5 " + field(0.1) + field(-0.2) + field(0.3) + "\n" + "1 " +
                                 field(0.4) + field(0.5) + field(0.6) + "\n");

    // The old form: file and response first; no time column here.
    std::string old = file("old");
    ASSERT_EQ(recorder("recorder Node " + old + " disp -node 1 -dof 2"), TCL_OK) << console.text();
    commitAt(1.5, 1, {0.0, 7.0, 0.0});
    EXPECT_EQ(contents(old), field(7.0) + "\n");
}

TEST_F(RecorderCommandTest, NodeListsRangesRegionsAndDefaults) {
    // A range given backwards is the same range; nodes 2 and 3 exist, 4
    // and 5 do not and are reported by the recorder.
    std::string ranged = file("range");
    ASSERT_EQ(recorder("recorder Node -file " + ranged + " -nodeRange 5 2 -dof 1 disp"), TCL_OK);
    EXPECT_NE(console.text().find("invalid node  4 does not exist in domain"), std::string::npos)
        << console.text();
    commitAt(1.0, 2, {2.0});
    EXPECT_EQ(contents(ranged), field(2.0) + field(0.0) + "\n");

    // A range far wider than the model allocates nothing for missing tags
    // and names none of them.
    std::string wide = file("wide");
    ASSERT_EQ(recorder("recorder Node -file " + wide + " -nodeRange 1 2000000000 -dof 1 disp"),
              TCL_OK);
    EXPECT_EQ(console.text(), "");
    commitAt(2.0, 3, {3.0});
    EXPECT_EQ(contents(wide), field(0.0) + field(2.0) + field(3.0) + "\n");

    // Without -node every node present now; a node added later is not
    // recorded. A -dof list stops at the first word that is no integer,
    // which is then the response word.
    std::string all = file("all");
    ASSERT_EQ(recorder("recorder Node -file " + all + " -dof 1 vel"), TCL_OK);
    EXPECT_EQ(console.text(), "");
    domain.addNode(new Node(4, 3, 4.0, 0.0));
    commitAt(3.0, 1, {1.0});
    EXPECT_EQ(contents(all), field(0.0) + field(0.0) + field(0.0) + "\n");

    // A region's nodes.
    auto *region = new MeshRegion(9);
    ASSERT_EQ(domain.addRegion(*region), 0);
    ID members(2);
    members(0) = 3;
    members(1) = 1;
    region->setNodes(members);
    std::string fromRegion = file("region");
    ASSERT_EQ(recorder("recorder Node -file " + fromRegion + " -region 9 -dof 1 disp"), TCL_OK)
        << console.text();
    commitAt(4.0, 3, {5.0});
    EXPECT_EQ(contents(fromRegion), field(5.0) + field(1.0) + "\n");
}

TEST_F(RecorderCommandTest, EnvelopeKeepsTheExtremes) {
    std::string out = file("envelope");
    ASSERT_EQ(recorder("recorder EnvelopeNode -file " + out + " -node 2 -dof 1 disp"), TCL_OK)
        << console.text();
    double t = 0.0;
    for (double v : {1.0, -3.0, 2.0, -1.0})
        commitAt(t += 1.0, 2, {v});
    EXPECT_EQ(contents(out), "-3 \n2 \n3 \n");
}

TEST_F(RecorderCommandTest, RefusedCommandsSayWhyAndAddNothing) {
    std::string out = file("refused");
    const std::string tail = "WARNING could not add to domain - recorder Node\ncould not create "
                             "recorder\n";
    struct Case {
        std::string command;
        std::string message;
    };
    const Case cases[] = {
        {"recorder Node -file " + out + " disp",
         "WARNING recorder Node -node <list nodes> -dof <doflist> -file <fileName> -dT <dT> "
         "reponse" +
             tail},
        {"recorder Node -node 1 -dof 1 -time disp",
         "WARNING recorder Node - no file name given (-file fileName?)\n" + tail},
        {"recorder Node -file " + out + " -node 1 -dof 1",
         "WARNING recorder Node - no response given (disp, vel, accel, incrDisp, incrDeltaDisp, "
         "eigen)\n" +
             tail},
        {"recorder Node -file " + out + " -dof 1 -nodeRange 1",
         "WARNING recorder Node .. -nodeRange start? end?  .. - no ele tags specified\n" + tail},
        {"recorder Node -file " + out + " -dof 1 -nodeRange a 2 disp",
         "WARNING recorder Node -nodeRange start? end? - invalid start a\n" + tail},
        {"recorder Node -file " + out + " -dof 1 -nodeRange 1 b disp",
         "WARNING recorder Node -nodeRange start? end? - invalid end b\n" + tail},
        {"recorder Node -file " + out + " -dof 1 1 -region",
         "WARNING recorder Node .. -region tag?  .. - no region specified\n" + tail},
        {"recorder Node -file " + out + " -dof 1 -region r disp",
         "WARNING recorder Node -region tag? - invalid tag r\n" + tail},
        {"recorder Node -file " + out + " -dof 1 -region 7 disp",
         "WARNING recorder Node -region 7 - region does not exist\n" + tail},
        {"recorder Node -file " + out + " -dof 1 -sensitivity s disp",
         "ERROR: Invalid gradient number to node recorder.\n" + tail},
        {"recorder Node -file " + out + " -dof 1 -dT q disp", tail},
        {"recorder Node -file no/such/dir/x.out -node 1 -dof 1 disp",
         "WARNING - NodeRecorder::NodeRecorder() - could not open file no/such/dir/x.out (No such "
         "file or directory)\n" +
             tail},
        {"recorder EnvelopeNode -node 1 -dof 1 -time disp",
         "WARNING recorder EnvelopeNode - no file name given (-file fileName?)\n"
         "WARNING could not add to domain - recorder EnvelopeNode\ncould not create recorder\n"},
        // A response or a dof the nodes do not have would be a recorder of
        // zeros.
        {"recorder Node -file " + out + " -node 1 -dof 1 Disp",
         "NodeRecorder::NodeRecorder - dataToStore Disp"
         "not recognized (disp, vel, accel, incrDisp, incrDeltaDisp)\n"
         "WARNING recorder Node - the response Disp names nothing to record\n" +
             tail},
        {"recorder Node -file " + out + " -node 1 -dof 1 eigen0",
         "WARNING recorder Node - the response eigen0 names nothing to record\n" + tail},
        {"recorder Node -file " + out + " -node 1 -dof 1 4 disp",
         "WARNING recorder Node - dof 4 is beyond the 3 dofs of node 1\n" + tail},
        {"recorder Node -file " + out + " -node 1 -dof 0 disp",
         "WARNING recorder Node - invalid dof 0\n" + tail},
        {"recorder Node -file " + out + " -node 1 -dof 2 1 2 disp",
         "WARNING recorder Node - dof 2 named twice\n" + tail},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(recorder(c.command), TCL_ERROR) << c.command;
        EXPECT_EQ(console.text(), c.message) << c.command;
    }
    // A bad -dT leaves the interpreter's own message.
    recorder("recorder Node -file " + out + " -dof 1 -dT q disp");
    EXPECT_NE(std::string(Tcl_GetStringResult(interp)).find("q"), std::string::npos);

    // Nothing reached the domain: a commit records nothing anywhere.
    commitAt(1.0, 1, {1.0});
    EXPECT_EQ(contents(out), "");
}

// A second recorder on a file a live one writes would empty it (or, an
// envelope, rewrite it under the first one's lines): it is refused, and the
// first one's lines stay. Once the first one is gone the file is free.
TEST_F(RecorderCommandTest, OneFileHasOneRecorder) {
    std::string shared = file("shared");
    ASSERT_EQ(recorder("recorder Node -file " + shared + " -node 1 -dof 1 disp"), TCL_OK);
    commitAt(1.0, 1, {1.0});
    for (const std::string &again :
         {"recorder Node -file " + shared + " -node 2 -dof 1 disp",
          "recorder Node -file ./" + shared + " -node 2 -dof 1 vel",
          "recorder EnvelopeNode -file " + shared + " -node 2 -dof 1 disp"}) {
        EXPECT_EQ(recorder(again), TCL_ERROR) << again;
        EXPECT_NE(console.text().find("is written by another recorder"), std::string::npos)
            << console.text();
    }
    EXPECT_EQ(contents(shared), field(1.0) + "\n");
    commitAt(2.0, 1, {2.0});
    EXPECT_EQ(contents(shared), field(1.0) + "\n" + field(2.0) + "\n");

    domain.removeRecorders();
    EXPECT_EQ(recorder("recorder EnvelopeNode -file " + shared + " -node 1 -dof 1 disp"), TCL_OK);
}

// A file that stops taking lines (a full disk) is reported when it happens,
// once, not passed over.
TEST_F(RecorderCommandTest, AWriteThatFailsIsReported) {
    ASSERT_EQ(recorder("recorder Node -file /dev/full -node 1 -dof 1 disp"), TCL_OK);
    commitAt(1.0, 1, {1.0});
    EXPECT_NE(console.text().find("WARNING - NodeRecorder::record() - could not write file "
                                  "/dev/full (No space left on device) at time 1;"),
              std::string::npos)
        << console.text();
    console.clear();
    commitAt(2.0, 1, {2.0});
    EXPECT_EQ(console.text(), "");
}

TEST_F(RecorderCommandTest, TypeWordsTheFactoryDoesNotKnow) {
    EXPECT_EQ(recorder("recorder"), TCL_ERROR);
    EXPECT_EQ(console.text(), "WARNING need to specify a Recorder type\n");
    EXPECT_EQ(recorder("recorder node -file x disp"), TCL_ERROR);
    EXPECT_EQ(console.text(), "WARNING No recorder type exists for recorder of type:node"
                              "WARNING could not add to domain - recorder node\n"
                              "could not create recorder\n"
                              "Input command: recorder node -file x disp \n");
}

} // namespace
