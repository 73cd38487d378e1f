// The section command with its fiber block and fiber files, and the element
// forms that take a section: what they build and their own words for what
// they refuse.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "ParserTestSupport.h"
#include "core/ID.h"
#include "core/Matrix.h"
#include "core/RecordingStream.h"
#include "domain/Domain.h"
#include "domain/Element.h"
#include "material/section/FiberSection2d.h"
#include "material/section/FiberSection3d.h"
#include "material/section/FiberSectionGJ.h"
#include "material/section/SectionForceDeformation.h"

namespace {

// Drives the section command and the elements that take a section through Tcl script strings, and
// checks the return code, the text of the messages and the objects left behind. A test first calls
// model() to get a builder with four elastic materials, then runs a script, and looks the result
// up through section() or the domain. Exact comparisons count on messages() holding the output of
// the latest run alone. Refusals are mostly followed by a lookup that must give null, so a
// half-built section left in the builder would fail the test. Fiber files come from file() and
// live until the fixture is destroyed.
class SectionCommandTest : public ParserTest {
protected:
    // Starts a builder with no sections, so a test may call it again and reuse its tags. The
    // moduli 29000, 100, 200 and 1000 of materials 1, 5, 6 and 7 enter the expected stiffnesses
    // below, and tags 9 and 99 must stay unused because refusals depend on their absence. The
    // ASSERT returns from this method alone: after a failure here the body of the test still goes
    // on.
    void model(int ndm, int ndf) {
        makeBuilder(ndm, ndf);
        ASSERT_EQ(run("uniaxialMaterial Elastic 1 29000; uniaxialMaterial Elastic 5 100; "
                      "uniaxialMaterial Elastic 6 200; uniaxialMaterial Elastic 7 1000"),
                  TCL_OK)
            << messages();
    }
    // Gives null for a tag without a section, which is what the tests of refusals look for. It
    // reads through builder, so it must not be called once a script has deleted the builder.
    SectionForceDeformation *section(int tag) { return builder->getSection(tag); }

    // A file of the given text for the fiber-file reader, removed afterwards.
    // The process id keeps apart the files of tests that ctest runs side by
    // side in the same folder.
    std::string file(const std::string &text) {
        // The counter separates the files of one test: process 812 would write fibers-812-0.txt,
        // then fibers-812-1.txt. It starts again at 0 with the next fixture, which is harmless
        // because the destructor has removed the earlier files by then.
        std::string name =
            "fibers-" + std::to_string(getpid()) + "-" + std::to_string(files++) + ".txt";
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before a script opens the file.
        std::ofstream(name) << text;
        written.push_back(name);
        return name;
    }
    // Cleaning up here rather than at the end of a test also covers a test that an ASSERT leaves
    // early.
    ~SectionCommandTest() override {
        for (const std::string &name : written)
            std::remove(name.c_str());
    }

    int files = 0;
    // Names handed out by file(), kept so that the destructor can remove them.
    std::vector<std::string> written;
};

// The number of words picks the form, not the dimension of the model: both forms are built here in
// a plane model.
TEST_F(SectionCommandTest, ElasticSectionsByWordCount) {
    model(2, 3);
    EXPECT_EQ(run("section Elastic 1 29000 100"), TCL_ERROR);
    EXPECT_EQ(messages(), "WARNING insufficient arguments\n"
                          "Input command: \nsection \nElastic \n1 \n29000 \n100 \n\n"
                          "Want: section Elastic tag? E? A? Iz? <Iy? G? J?>\n");
    EXPECT_EQ(section(1), nullptr);

    // Iy and G without J do not make up the spatial form, so the plane section with class tag 3 is
    // built. The next command adds J and gets class tag 4 with four section forces.
    EXPECT_EQ(run("section Elastic 1 29000 100 833 0 0"), TCL_OK) << messages();
    ASSERT_NE(section(1), nullptr);
    EXPECT_EQ(section(1)->getClassTag(), 3);
    EXPECT_EQ(run("section Elastic 2 29000 100 833 400 11200 50"), TCL_OK) << messages();
    EXPECT_EQ(section(2)->getClassTag(), 4);
    EXPECT_EQ(section(2)->getOrder(), 4);

    EXPECT_EQ(run("section Elastic 3 29000 100 x"), TCL_ERROR);
    EXPECT_EQ(messages(), "WARNING invalid Iz\nElastic section: 3\n");
    EXPECT_EQ(run("section Elastic 3 29000 100 833 x 1 1"), TCL_ERROR);
    EXPECT_EQ(messages(), "WARNING invalid EIy\nElastic section: 3\n");
    // A tag has to be a whole number. The message cannot name the section, since no tag was read.
    EXPECT_EQ(run("section Elastic 3.5 29000 100 833"), TCL_ERROR);
    EXPECT_EQ(messages(), "WARNING invalid section Elastic tag\n");
}

// Code words are matched with their case: Vy is taken and vy refused. Uniaxial, Generic1d and
// Generic1D lead to the same kind of section, and the refusals call it Uniaxial whichever word was
// used.
TEST_F(SectionCommandTest, UniaxialSectionsTakeTheirCodeWord) {
    model(2, 3);
    EXPECT_EQ(run("section Uniaxial 2 5 Vy"), TCL_OK) << messages();
    ASSERT_NE(section(2), nullptr);
    // The code word ends up as a number in the type vector: 3 for Vy here and 6 for T below. The
    // aggregator test relies on the same numbers.
    EXPECT_EQ(section(2)->getType()(0), 3);
    EXPECT_EQ(run("section Uniaxial 3 5 vy"), TCL_ERROR);
    EXPECT_EQ(messages(), "WARNING invalid code\nUniaxial section: 3\n");
    EXPECT_EQ(run("section Generic1d 3 9 P"), TCL_ERROR);
    EXPECT_EQ(messages(), "WARNING uniaxial material does not exist\nuniaxial material: 9\n"
                          "Uniaxial section: 3\n");
    EXPECT_EQ(run("section Generic1D 3 6 T"), TCL_OK);
    EXPECT_EQ(section(3)->getType()(0), 6);
}

TEST_F(SectionCommandTest, AggregatorForms) {
    model(2, 3);
    ASSERT_EQ(run("section Elastic 1 29000 10 100"), TCL_OK);
    // The base section's own codes come first, then the added ones in the order of the command.
    // The elastic section brings 2 and 1, Vy adds 3 and T adds 6, which makes an order of 4.
    EXPECT_EQ(run("section Aggregator 3 5 Vy 6 T -section 1"), TCL_OK) << messages();
    const ID &codes = section(3)->getType();
    ASSERT_EQ(section(3)->getOrder(), 4);
    EXPECT_EQ(codes(0), 2);
    EXPECT_EQ(codes(1), 1);
    EXPECT_EQ(codes(2), 3);
    EXPECT_EQ(codes(3), 6);

    struct Case {
        const char *command;
        const char *message;
    };
    // All of these ask for tag 4, so one wrongly accepted would show in the lookup and also block
    // the AddDeformation command after the loop. The -section option has to close the command:
    // placed first, the word itself is taken for a material tag. The last command has nine
    // material and code pairs on a base of order 2, hence the 11 in its message, where the
    // constructor's complaint comes before the parser's.
    const Case refused[] = {
        {"section Aggregator 4 5 Vy 6", "WARNING improper number of arguments for Aggregator\n"},
        {"section Aggregator 4 -section 1 5 Vy", "WARNING invalid Aggregator matTag\n"},
        {"section Aggregator 4 5 Vy -section 99",
         "WARNING section does not exist\nsection: 99\nsection Aggregator: 4\n"},
        {"section Aggregator 4 5 Vy 9 T",
         "WARNING uniaxial material does not exist\nuniaxial material: 9\n"
         "section Aggregator: 4\n"},
        {"section Aggregator 4 5 Vy 6 Tz", "WARNING invalid code\nsection Aggregator: 4\n"},
        {"section Aggregator 4 5 Vy 6 T 7 P 5 Vz 6 My 7 Mz 5 Vy 6 T 7 P -section 1",
         "SectionAggregator::SectionAggregator -- order too big, need to modify the #define "
         "in SectionAggregator to 11\nWARNING could not create section Aggregator\n"},
    };
    for (const Case &c : refused) {
        EXPECT_EQ(run(c.command), TCL_ERROR) << c.command;
        EXPECT_EQ(messages(), c.message) << c.command;
        EXPECT_EQ(section(4), nullptr) << c.command;
    }
    // Without a base section, and the other word for the same section.
    EXPECT_EQ(run("section AddDeformation 4 5 Vy 7 P"), TCL_OK) << messages();
    EXPECT_EQ(section(4)->getOrder(), 2);
}

// A retired word has its own message, while an unknown word gets the dispatcher's general refusal.
TEST_F(SectionCommandTest, WordsOfNoSectionAndRepeatedTags) {
    model(2, 3);
    EXPECT_EQ(run("section GenericND 4 1"), TCL_ERROR);
    EXPECT_EQ(messages(), "section GenericND is no longer available\n");
    EXPECT_EQ(run("section Foo 3"), TCL_ERROR);
    EXPECT_EQ(messages(), "WARNING could not create section Foo\n");
    // Too few words for a yield-surface section: its usage, then the
    // dispatcher's refusal.
    EXPECT_EQ(run("section YS_Section2D01 5 1 2 3"), TCL_ERROR);
    EXPECT_EQ(messages(), "WARNING invalid number of arguments\n"
                          "Input command: section YS_Section2D01 5 1 2 3 \n"
                          "Want: section YS_Section2D01 tag? E? A? Iz? ysTag? <algo?>\n"
                          "WARNING could not create section YS_Section2D01\n");
    // The plate rows build their sections.
    EXPECT_EQ(run("section ElasticMembranePlateSection 5 29000 0.3 0.5"), TCL_OK);
    // The order of 8 shows that a plate section was built, as against the 2 or 4 of the elastic
    // frame sections above.
    EXPECT_EQ(section(5)->getOrder(), 8);
    EXPECT_EQ(run("section"), TCL_ERROR);
    EXPECT_NE(messages().find("WARNING need to specify a section type"), std::string::npos);

    ASSERT_EQ(run("section Elastic 1 29000 10 100"), TCL_OK);
    EXPECT_EQ(run("section Elastic 1 1 1 1"), TCL_ERROR);
    EXPECT_NE(messages().find("WARNING could not add section to the domain\n"), std::string::npos);
    // The stiffness tells which section holds the tag: the first has E A = 29000 x 10 = 290000,
    // and the refused second one would have 1 x 1 = 1.
    EXPECT_EQ(section(1)->getSectionTangent()(0, 0), 290000.0);
}

TEST_F(SectionCommandTest, BidirectionalValues) {
    model(2, 3);
    EXPECT_EQ(run("section Bidirectional 1 100 1 0 x"), TCL_ERROR);
    EXPECT_EQ(messages(), "WARNING invalid Hkin\nsection Bidirectional: 1\n");
    // The tag of the refused command is still free, so the same tag can be built straight away.
    EXPECT_EQ(run("section Bidirectional 1 100 1 0 0"), TCL_OK);
    EXPECT_EQ(section(1)->getClassTag(), 16);
}

TEST_F(SectionCommandTest, SubcommandsOnlyInsideABlock) {
    model(2, 3);
    const char *const outside[][2] = {
        {"patch quad 1 4 4 -5 -5 5 -5 5 5 -5 5",
         "WARNING subcommand 'patch' is only valid inside a 'section' command\n"},
        {"layer straight 1 2 1.0 0 0 1 1",
         "WARNING subcommand 'layer' is only valid inside a 'section' command\n"},
        {"fiber 0 0 1 1", "WARNING subcommand 'fiber' is only valid inside a 'section' command\n"},
    };
    // The first round runs before any block has been opened. The second follows a block that has
    // closed, and would catch a section left open for stray subcommands. The round number gives
    // each block a tag of its own, 8 and then 9.
    for (int round = 0; round < 2; round++) {
        for (const auto &c : outside) {
            EXPECT_EQ(run(c[0]), TCL_ERROR);
            EXPECT_EQ(messages(), c[1]);
        }
        std::string block = "section Fiber " + std::to_string(8 + round) + " { fiber 0 0 1 1 }";
        ASSERT_EQ(run(block), TCL_OK) << messages();
    }
    EXPECT_EQ(run("section Fiber 1"), TCL_ERROR);
    // Without a block the command fails and writes nothing, so the return code is the sole sign of
    // the refusal.
    EXPECT_EQ(messages(), "");
}

// Checks the cutting through the stiffness, since the fiber count alone would not tell which side
// of the rectangle was divided.
TEST_F(SectionCommandTest, RectanglePatchIsCutIntoStripsAcrossItsDepth) {
    model(2, 3);
    ASSERT_EQ(run("section Fiber 1 { patch rect 1 10 1 -6 -9 6 9 }"), TCL_OK) << messages();
    auto *fibers = dynamic_cast<FiberSection2d *>(section(1));
    ASSERT_NE(fibers, nullptr);
    EXPECT_EQ(fibers->getNumFibers(), 10);
    // Vertices I (-6, -9), J (6, -9), K (6, 9), L (-6, 9): strips of 1.2 x 18.
    const Matrix &k = fibers->getInitialTangent();
    // The strips add up to the full area, 10 x 1.2 x 18 = 216.
    EXPECT_NEAR(k(0, 0), 29000.0 * 216.0, 1e-6);
    // Each strip acts at its centre, y = 0.6, 1.8, 3.0, 4.2 and 5.4 on either side. The squares
    // sum to 118.8, times the strip area 21.6 gives 2566.08, a little below the 18 x 12^3 / 12 =
    // 2592 of the solid rectangle. Strips cut along the other side would have their centres at y =
    // 0 and give no bending stiffness.
    EXPECT_NEAR(k(1, 1), 29000.0 * 2566.08, 1e-4);
}

TEST_F(SectionCommandTest, TorsionOption) {
    model(3, 6);
    // The option is read before the body runs: touched must still be 0 after the refusal, or a
    // body could have side effects for a section that is never built. The complaint goes to the
    // interpreter's result, not to the messages.
    EXPECT_EQ(run("set touched 0; section Fiber 2 -GJ abc { set touched 1 }"), TCL_ERROR);
    EXPECT_EQ(result(), "WARNING invalid GJ");
    EXPECT_EQ(run("set touched"), TCL_OK);
    EXPECT_EQ(result(), "0");
    EXPECT_EQ(section(2), nullptr);

    EXPECT_EQ(run("section Fiber 3 -GJ 1000 { patch rect 1 2 2 -1 -1 1 1 }"), TCL_OK) << messages();
    auto *gj = dynamic_cast<FiberSectionGJ *>(section(3));
    ASSERT_NE(gj, nullptr);
    EXPECT_EQ(gj->getGJ(), 1000.0);
    EXPECT_EQ(run("section Fiber 4 { patch rect 1 2 2 -1 -1 1 1 }"), TCL_OK);
    EXPECT_NE(dynamic_cast<FiberSection3d *>(section(4)), nullptr);

    // An option without its value is refused even though no block follows it.
    EXPECT_EQ(run("section Fiber 5 -GJ"), TCL_ERROR);
    EXPECT_EQ(section(5), nullptr);

    // A new builder frees tag 3. In a plane model the torsion option is accepted, but the section
    // built is the plain FiberSection2d.
    model(2, 3);
    EXPECT_EQ(run("section Fiber 3 -GJ 1000 { patch rect 1 2 2 -1 -1 1 1 }"), TCL_OK);
    EXPECT_NE(dynamic_cast<FiberSection2d *>(section(3)), nullptr);
}

// The closing line of a message tells the stage that failed. A fiber's material is looked up while
// the body runs, so a bad tag there ends in the reading error. A patch's material is looked up
// when the section is put together after the body, so tag 99 in a patch ends in the constructing
// error.
TEST_F(SectionCommandTest, FailuresInsideABlock) {
    struct Case {
        int ndm;
        const char *command;
        const char *message;
    };
    // A circular patch with a start angle but no end angle is refused here, whereas the circular
    // layer in the next test takes a lone angle and makes the full circle.
    const Case cases[] = {
        {2, "section Fiber 1 { fiber 0 0 1 99 }",
         "WARNING invalid material ID for patch\nWARNING - error reading information in { } \n"},
        {3, "section Fiber 1 { fiber 0 0 1 99 }",
         "WARNING invalid material ID for patch\nWARNING - error reading information in { } \n"},
        {2, "section Fiber 1 { patch rect 99 2 2 0 0 1 1 }",
         "WARNING invalid material ID for patch\nWARNING - error constructing the section\n"},
        {2, "section Fiber 1 { bogus }", "WARNING - error reading information in { } \n"},
        {2, "section Fiber 1 { patch quad 1 4 x -5 -5 5 -5 5 5 -5 5 }",
         "WARNING invalid numSubdivJK: patch quad matTag numSubdivIJ numSubdivJK yVertI zVertI "
         "yVertJ zVertJ yVertK zVertK yVertL zVertL\n"
         "WARNING - error reading information in { } \n"},
        {2, "section Fiber 1 { patch rect 1 4 4 -5 -5 5 z }",
         "WARNING invalid Coordinate z: ...yVertI zVertI yVertJ zVertJ yVertK zVertK yVertL "
         "zVertL\nWARNING - error reading information in { } \n"},
        {2, "section Fiber 1 { patch circ 1 4 4 0 0 1 2 0 }",
         "WARNING invalid number of parameters: patch circ matTag numSubdivCirc numSubdivRad "
         "yCenter zCenter intRad extRad startAng endAng\n"
         "WARNING - error reading information in { } \n"},
        {2, "section Fiber 1 { patch hex 1 }",
         "WARNING patch type is not available\nWARNING - error reading information in { } \n"},
        {2, "section Fiber 1 { layer straight 1 2 one 0 0 1 1 }",
         "WARNING invalid reinfBarArea: layer straight matTag numReinfBars reinfBarArea  "
         "yStartPt zStartPt yEndPt zEndPt\nWARNING - error reading information in { } \n"},
        {2, "section Fiber 1 { layer zigzag 1 }",
         "WARNING reinforcing layer type is not available\n"
         "WARNING - error reading information in { } \n"},
        {2, "section Fiber 1 { fiber 0 0 1 }",
         "WARNING invalid num args: fiber yLoc zLoc area matTag\n"
         "WARNING - error reading information in { } \n"},
    };
    for (const Case &c : cases) {
        // Each case gets a new builder, with 3 degrees of freedom per node in the plane and 6 in
        // space, so tag 1 is free each time and nothing carries over from the case before.
        model(c.ndm, c.ndm == 2 ? 3 : 6);
        EXPECT_EQ(run(c.command), TCL_ERROR) << c.command;
        EXPECT_EQ(messages(), c.message) << c.command;
        EXPECT_EQ(section(1), nullptr) << c.command;
    }
}

TEST_F(SectionCommandTest, LayersSingleFibersAndNestedBlocks) {
    model(2, 3);
    // A ninth word alone is no angle pair: the full circle of 8 bars.
    ASSERT_EQ(run("section Fiber 1 { layer circ 1 8 0.5 0 0 10 45 }"), TCL_OK) << messages();
    EXPECT_EQ(dynamic_cast<FiberSection2d *>(section(1))->getNumFibers(), 8);

    // The inner block must hand the open section back when it ends: the fiber after it belongs to
    // section 2 again. That gives two fibers in section 2 and one in section 3; if the outer
    // section were lost, the last fiber would be refused or land in the wrong place.
    ASSERT_EQ(run("section Fiber 2 { fiber 0 1 1 1; section Fiber 3 { fiber 0 0 2 1 }; "
                  "fiber 0 -1 1 1 }"),
              TCL_OK)
        << messages();
    EXPECT_EQ(dynamic_cast<FiberSection2d *>(section(2))->getNumFibers(), 2);
    EXPECT_EQ(dynamic_cast<FiberSection2d *>(section(3))->getNumFibers(), 1);

    // A tag whose block has run is refused, and the first section stays.
    EXPECT_EQ(run("section Fiber 2 { fiber 0 0 5 1 }"), TCL_ERROR);
    EXPECT_NE(messages().find("WARNING - cannot add section representation\n"), std::string::npos);
    // Still two fibers: the refused block held a single one, so neither a replacement nor an
    // addition took place.
    EXPECT_EQ(dynamic_cast<FiberSection2d *>(section(2))->getNumFibers(), 2);
}

// The body deletes the builder while the section command is still working for it, so the command
// must notice this when the body returns and not touch the builder again.
TEST_F(SectionCommandTest, ABodyThatEndsItsBuilderBuildsNothing) {
    model(2, 3);
    EXPECT_EQ(run("section Fiber 1 { fiber 0 0 1 1; wipe }"), TCL_ERROR);
    EXPECT_EQ(messages(), "WARNING - error reading information in { } \n");
    // Clearing the pointer keeps the fixture from using a deleted object, and no section is looked
    // up here for the same reason.
    builder = nullptr; // the body deleted it
}

TEST_F(SectionCommandTest, FiberFiles) {
    model(2, 3);
    // The marker may stand at the end of a line of free text, and what precedes it is skipped. A
    // record has six fields: two coordinates, an area, a number not used here, a word, and the
    // material tag.
    std::string one = file("drawn by hand\nunits in #FIBERS\n1.5 -2.0 0.31 0 bar 7\n");
    EXPECT_EQ(run("section OstraFiber 1 " + one), TCL_OK) << messages();
    auto *plane = dynamic_cast<FiberSection2d *>(section(1));
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(plane->getNumFibers(), 1);
    EXPECT_DOUBLE_EQ(plane->getInitialTangent()(0, 0), 1000.0 * 0.31);
    RecordingStream printed;
    plane->Print(printed, 1);
    // A plane section takes its y from the second field, here -2. The spatial model at the end of
    // the test reads the same file and uses both fields, as (1.5, -2).
    EXPECT_NE(printed.text.find("Location (y) = (-2)"), std::string::npos) << printed.text;

    // A file without the marker is refused with no message. The marker is matched with its case,
    // so #fibers in the next file does not count.
    EXPECT_EQ(run("section OstraFiber 2 " + file("1 2 3 4 5 6\n")), TCL_ERROR);
    EXPECT_EQ(messages(), "");
    EXPECT_EQ(run("section OstraFiber 2 " + file("#fibers\n1 2 3 4 bar 7\n")), TCL_ERROR);
    EXPECT_EQ(section(2), nullptr);
    // A marker with nothing after it is a valid empty list and makes a section without fibers.
    EXPECT_EQ(run("section OstraFiber 2 " + file("#FIBERS")), TCL_OK);
    EXPECT_EQ(dynamic_cast<FiberSection2d *>(section(2))->getNumFibers(), 0);

    // A record may follow the marker on the same line. A missing material refuses the whole file,
    // unlike a word that cannot be read, which merely ends the list in the cases below.
    EXPECT_EQ(run("section OstraFiber 3 " + file("#FIBERS 0 0 1 0 x 99\n")), TCL_ERROR);
    EXPECT_EQ(messages(), "section OstraFiber - no material exists with tag << 99\n");
    EXPECT_EQ(run("section OstraFiber 3 no-such-file.txt"), TCL_ERROR);
    EXPECT_EQ(messages(), "section OstraFiber - could not open file named no-such-file.txt"
                          " (No such file or directory)");

    // The list ends at the first token that does not read as its field, or
    // at a record the end of the file cuts short: the fibers before it make
    // the section (areas 0.5 each, material 7 of E 1000), and a note says
    // where the list ended.
    struct Ending {
        const char *text;
        int fibers;
        // Part of the expected note. An @ stands for the file name, which is not known until the
        // file is written.
        const char *note;
    } endings[] = {
        {"#FIBERS\n0 1 0.5 0 a 7\n0 two 0.5 0 a 7\n0 3 0.5 0 a 7\n", 1,
         "ends at line 3, at 'two'; the section has 1 fiber\n"},
        {"#FIBERS\n0 1 0.5 0 a 7\n0 2 0.5 0 a 7\nEND\n", 2,
         "ends at line 4, at 'END'; the section has 2 fibers\n"},
        {"#FIBERS\n0 1 0.5 0 a 7\n0 2 0.5 0 a seven\n", 1, "at 'seven'; the section has 1 fiber"},
        {"#FIBERS\n0 1 0.5 0 a 7\n0 2 0.5 zero a 7\n", 1, "at 'zero'"},
        {"#FIBERS\nEND\n", 0, "ends at line 2, at 'END'; the section has 0 fibers\n"},
        {"#FIBERS\n0 1 0.5 0 a 7\n0 2 0.5\n", 1,
         "record starting at line 3 of @ is cut short by the end of the file; the section has "
         "1 fiber\n"},
    };
    // Starts above the tags used earlier in the test and goes up by one per file, because a tag
    // can be built once.
    int tag = 10;
    for (const Ending &e : endings) {
        SCOPED_TRACE(e.text);
        std::string name = file(e.text);
        // A list that ends early still succeeds: the note is a warning, and the script goes on.
        EXPECT_EQ(run("section OstraFiber " + std::to_string(tag) + " " + name), TCL_OK);
        std::string note = messages(), expected = e.note;
        if (expected.find('@') != std::string::npos)
            expected.replace(expected.find('@'), 1, name);
        EXPECT_NE(note.find(expected), std::string::npos) << note;
        // A find result of 0 means that the note begins with this text, so nothing may be printed
        // ahead of it.
        EXPECT_EQ(note.find("section OstraFiber " + std::to_string(tag) + " - "), 0u) << note;
        auto *kept = dynamic_cast<FiberSection2d *>(section(tag));
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(kept->getNumFibers(), e.fibers);
        // Every kept fiber adds 1000 x 0.5 = 500, so the stiffness is 0, 500 or 1000 for the
        // counts in the table.
        EXPECT_DOUBLE_EQ(kept->getInitialTangent()(0, 0), 1000.0 * 0.5 * e.fibers);
        tag++;
    }

    model(3, 6);
    EXPECT_EQ(run("section OstraFiber 1 " + one), TCL_OK) << messages();
    RecordingStream spatial;
    section(1)->Print(spatial, 1);
    EXPECT_NE(spatial.text.find("Location (y, z) = (1.5, -2)"), std::string::npos) << spatial.text;
}

// These values refuse the whole file, where an unreadable word would keep the fibers before it: a
// number that is not finite would otherwise go into the stiffness of the section.
TEST_F(SectionCommandTest, FiberFilesOfNumbersThatAreNotFiniteOrOfEndlessTokensAreRefused) {
    // A coordinate or area that is nan, infinite or beyond the doubles is
    // malformed, with its line, in the model where the field is used; a
    // field the model does not use (the first in 2-D, the fourth) is not
    // looked at.
    struct Case {
        int ndm;
        const char *record;
        const char *token;
    } refused[] = {
        {2, "0 1 nan 0 a 7", "'nan'"},     {2, "0 -inf 1 0 a 7", "'-inf'"},
        {2, "0 1 1e999 0 a 7", "'1e999'"}, {3, "inf 1 1 0 a 7", "'inf'"},
        {3, "0 NaN 1 0 a 7", "'NaN'"},     {3, "0 1 -1e400 0 a 7", "'-1e400'"},
    };
    for (const Case &c : refused) {
        model(c.ndm, c.ndm == 2 ? 3 : 6);
        std::string name = file(std::string("#FIBERS\n0 0 1 0 a 7\n") + c.record + "\n");
        EXPECT_EQ(run("section OstraFiber 4 " + name), TCL_ERROR) << c.record;
        EXPECT_NE(messages().find(std::string("malformed fiber record at line 3 of ") + name +
                                  ": " + c.token),
                  std::string::npos)
            << messages();
        EXPECT_EQ(section(4), nullptr) << c.record;
    }
    model(2, 3);
    // The nan and the inf stand in the two fields that a plane model leaves alone, so the section
    // is built.
    EXPECT_EQ(run("section OstraFiber 4 " + file("#FIBERS\nnan 1 1 inf a 7\n")), TCL_OK)
        << messages();

    // One run of characters far longer than any number or word, in the
    // preamble or in a record, is refused with its line instead of being
    // read to the end; the whole list on one line is read as before.
    std::string endless(100000, 'x');
    struct Endless {
        std::string text;
        int line;
    } endlessFiles[] = {{"heading\n" + endless + " #FIBERS\n", 2},
                        {"#FIBERS\n0 0 1 0 a 7\n0 " + endless + "\n", 3}};
    for (const Endless &e : endlessFiles) {
        std::string name = file(e.text);
        EXPECT_EQ(run("section OstraFiber 5 " + name), TCL_ERROR);
        EXPECT_EQ(messages(), "section OstraFiber 5 - line " + std::to_string(e.line) + " of " +
                                  name +
                                  " holds a token longer than 4096 characters: not a file of "
                                  "fiber records\n");
        EXPECT_EQ(section(5), nullptr);
    }
    // The limit holds for a token and not for a line: these 2000 records make one line of more
    // than 30000 characters, yet no token in it is longer than a few.
    std::string oneLine = "#FIBERS";
    for (int i = 0; i < 2000; i++)
        oneLine += " 0 " + std::to_string(i) + " 0.5 0 bar 7";
    EXPECT_EQ(run("section OstraFiber 5 " + file(oneLine)), TCL_OK) << messages();
    EXPECT_EQ(dynamic_cast<FiberSection2d *>(section(5))->getNumFibers(), 2000);

    // A device never ends (zeros, random bytes) and a directory holds no
    // records: both are refused before anything is read.
    for (const char *name : {"/dev/zero", "/dev/urandom", "."}) {
        EXPECT_EQ(run(std::string("section OstraFiber 6 ") + name), TCL_ERROR) << name;
        EXPECT_EQ(messages(), std::string("section OstraFiber 6 - ") + name +
                                  " is a directory or a device, not a file of fiber records\n");
        EXPECT_EQ(section(6), nullptr);
    }
}

// Node 3 lies on node 1 because the zero-length element joins two nodes at one place, while the
// trusses span the 10 units to node 2.
TEST_F(SectionCommandTest, SectionFormsOfTheTrussesAndTheZeroLengthSection) {
    model(2, 3);
    ASSERT_EQ(run("node 1 0 0; node 2 10 0; node 3 0 0; section Elastic 7 29000 10 100"), TCL_OK);
    // A single tag after the nodes means a section. Material 7 exists as well, as materials and
    // sections keep separate tags, so the class tag is what shows that the section form was
    // chosen.
    EXPECT_EQ(run("element truss 1 1 2 7 -rho 2.5"), TCL_OK) << messages();
    EXPECT_EQ(domain.getElement(1)->getClassTag(), 4005);
    EXPECT_EQ(run("element corotTruss 2 1 2 7"), TCL_OK) << messages();
    EXPECT_EQ(domain.getElement(2)->getClassTag(), 4004);
    EXPECT_EQ(run("element truss 3 1 2 8"), TCL_ERROR);
    EXPECT_EQ(messages(), "WARNING section not found\nsection tag: 8\ntruss element: 3\n");

    EXPECT_EQ(run("element zeroLengthSection 4 1 3 7"), TCL_OK) << messages();
    EXPECT_EQ(domain.getElement(4)->getClassTag(), 5001);
    EXPECT_EQ(run("element zeroLengthSection 5 1 3 7 -orient 0 1 0 a 0 0"), TCL_ERROR);
    EXPECT_EQ(messages(), "WARNING invalid -orient value for ele  5a- element zeroLengthSection "
                          "eleTag? iNode? jNode? secTag? <-orient x1? x2? x3? y1? y2? y3?>\n");
    EXPECT_EQ(run("element zeroLengthSection 5 1 3 9"), TCL_ERROR);
    EXPECT_EQ(messages(), "zeroLengthSection -- no section with tag 9 exists in Domain\n");
    // The two vectors (1, 0, 0) and (2, 0, 0) point the same way and span no plane, so no local
    // axes can be formed. The next command gives five of the six values.
    EXPECT_EQ(run("element zeroLengthSection 5 1 3 7 -orient 1 0 0 2 0 0"), TCL_ERROR);
    EXPECT_NE(messages().find("x is zero or parallel to yp"), std::string::npos);
    EXPECT_EQ(run("element zeroLengthSection 5 1 3 7 -orient 1 0 0 0 1"), TCL_ERROR);
    EXPECT_NE(messages().find("WARNING not enough paramaters after -orient flag for ele 5"),
              std::string::npos);
    // All the refused commands for element 5 share this check: none of them may have left an
    // element in the domain.
    EXPECT_EQ(domain.getElement(5), nullptr);
}

} // namespace
