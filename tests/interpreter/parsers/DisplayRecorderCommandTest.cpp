/*
 * Checks the commands that make display, plot, increments and YsVisual recorders, and the view
 * commands that steer an open display. Recorder commands are called from C++ through a helper that
 * splits the words, while view commands run as scripts and act on the current display recorder.
 * That recorder is shared state: a display has to be made before a view command has anything to
 * change, and the one made last is current. Most checks compare the return code and the console
 * text; saved images are judged by file size.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "ParserTestSupport.h"
#include "analysis/NewtonRaphson.h"
#include "domain/Node.h"
#include "interpreter/parsers/RecorderCommand.h"
#include "output/graphics/ModelDisplayRecorder.h"

namespace {

class DisplayRecorderCommandTest : public ParserTest {
protected:
    // The nodes at (0, 0) and (10, 0) are in the domain before a test body starts; the YsVisual
    // test later joins them with a truss.
    DisplayRecorderCommandTest() {
        domain.addNode(new Node(1, 2, 0.0, 0.0));
        domain.addNode(new Node(2, 2, 10.0, 0.0));
    }

    // Runs `recorder ...` (or `algorithmRecorder ...` with the algorithm).
    int command(const std::string &words, EquiSolnAlgo *algorithm = nullptr,
                bool asAlgorithmRecorder = false) {
        console.clear();
        int argc = 0;
        const char **argv = nullptr;
        EXPECT_EQ(Tcl_SplitList(interp, words.c_str(), &argc, &argv), TCL_OK);
        // The algorithm goes only to the second command, and a null one is passed on as it is, so
        // that a test can cover that case.
        int code = asAlgorithmRecorder
                       ? TclAlgorithmRecorderCommand(nullptr, interp, argc, argv, domain, algorithm)
                       : TclRecorderCommand(nullptr, interp, argc, argv, domain);
        // Tcl_SplitList puts the pointers and the words in one block, so a single free releases
        // both. It has to wait until the command has returned.
        Tcl_Free(reinterpret_cast<char *>(argv));
        return code;
    }

    // Builds the closing lines of a failed recorder command. Some usage texts before it end
    // without a newline, so expected strings join it straight on.
    static std::string couldNotAdd(const std::string &type) {
        return "WARNING could not add to domain - recorder " + type +
               "\ncould not create recorder\n";
    }
};

} // namespace

// The words are counted from the command word itself: seven for the plain form, eight with one
// flag, nine with -file and a name.
TEST_F(DisplayRecorderCommandTest, DisplayTakesSevenEightOrNineWords) {
    EXPECT_EQ(command("recorder display main 0 0 200"), TCL_ERROR);
    EXPECT_EQ(messages(), "WARNING recorder display title xLoc yLoc pixelsX pixelsY <-file "
                          "fileName?>" +
                              couldNotAdd("display"));

    // Tcl leaves its complaint about the number in the interpreter's result, so the console gets
    // only the closing lines.
    EXPECT_EQ(command("recorder display main 0 0 x 200"), TCL_ERROR);
    EXPECT_EQ(messages(), couldNotAdd("display"));
    EXPECT_NE(result().find("expected integer but got \"x\""), std::string::npos);

    // A file name and one word more fit no form: nothing is made.
    EXPECT_EQ(command("recorder display main 0 0 20 20 -file f extra"), TCL_ERROR);
    EXPECT_EQ(messages(),
              "WARNING ran out of memory - recorder display\n" + couldNotAdd("display"));
    // Still null after three refusals: none of them left a recorder behind as the current one.
    EXPECT_EQ(ModelDisplayRecorder::current(), nullptr);

    EXPECT_EQ(command("recorder display main 0 0 20 20"), TCL_OK);
    EXPECT_EQ(messages(), "");
    EXPECT_NE(ModelDisplayRecorder::current(), nullptr);
    EXPECT_EQ(command("recorder display wiped 0 0 20 20 -wipe"), TCL_OK);
    // The eighth word need not be -wipe; an unknown one is accepted without a message.
    EXPECT_EQ(command("recorder display other 0 0 20 20 -anything"), TCL_OK);
    EXPECT_EQ(command("recorder display bmp 0 0 20 20 -file picture"), TCL_OK);
    EXPECT_EQ(messages(),
              "OpenGLRenderer:;OpenGlRenderer - feature to save image only to BMP removed\n");
}

TEST_F(DisplayRecorderCommandTest, ViewCommandsCheckTheirWords) {
    // Without a display the view commands succeed and do nothing, so the rows below that expect
    // TCL_ERROR would fail.
    ASSERT_EQ(command("recorder display main 0 0 40 40"), TCL_OK);
    struct Case {
        const char *script;
        // Kept apart from the message because some rows print a warning and still return TCL_OK.
        int code;
        const char *message;
    } cases[] = {
        {"vrp 1 2", TCL_ERROR, "WARNING args incorrect - vrp xloc yloc zloc \n"},
        {"vrp 1 x 3", TCL_ERROR, "WARNING invalid y_loc - vrp x_loc y_loc z_loc\n"},
        {"vrp 5 0 0", TCL_OK, ""},
        {"vpn a 0 1", TCL_ERROR, "WARNING invalid x_dirn - vpn x_dirn y_dirn z_dirn\n"},
        {"vpn 0 0", TCL_ERROR, "WARNING args incorrect - vpn xdirn ydirn zdirn \n"},
        {"vup 0 1", TCL_ERROR, "WARNING args incorrect - vup xdirn ydirn zdirn \n"},
        {"vup 0 1 z", TCL_ERROR, "WARNING invalid z_dirn - vup x_dirn y_dirn z_dirn\n"},
        {"viewWindow 0 1 2", TCL_ERROR, "WARNING args incorrect - prp uMin uMax vMin vMax \n"},
        {"viewWindow 0 x 0 1", TCL_ERROR, "WARNING invalid uMax - vup uMin uMax vMin vMax\n"},
        {"viewWindow 0 1 0 x", TCL_ERROR, "WARNING invalid vMin - vup uMin uMax vMin vMax\n"},
        {"port -1 1 -1 x", TCL_ERROR, "WARNING invalid vMin - vup uMin uMax vMin vMax\n"},
        {"port x 1 -1 1", TCL_ERROR, "WARNING invalid uMin - vup uMin uMax vMin vMax\n"},
        {"port 0 1", TCL_ERROR, "WARNING args incorrect - prp uMin uMax vMin vMax \n"},
        // Values the renderer refuses: its message, and the command succeeds.
        {"viewWindow 1 0 0 1", TCL_OK,
         "OpenGLRenderer::setViewWindow() - invalid window 1 0 0 1\n"},
        {"port -2 1 -1 1", TCL_OK, "OpenGLRenderer::setPortWindow() - bounds invalid -2 1 -1 1\n"},
        {"plane 1 10", TCL_OK, "OpenGLRenderer::setClippingPlanes() - invalid planes1 10\n"},
        {"plane 1", TCL_ERROR, "WARNING args incorrect - dist near far \n"},
        {"plane x 1", TCL_ERROR, "WARNING invalid near - vup near far\n"},
        {"plane 1 x", TCL_ERROR, "WARNING invalid far - vup near far\n"},
        {"projection", TCL_ERROR, "WARNING args incorrect - projection modeID \n"},
        {"projection PERSPECTIVE", TCL_OK, ""},
        {"fill", TCL_ERROR, "WARNING args incorrect - fill modeID \n"},
        // Words after the last one read are named, and the command still works.
        {"fill fill extra", TCL_OK,
         "WARNING fill: extra is ignored; the command reads no more words: fill mode?\n"},
        {"vrp 5 0 0 1", TCL_OK,
         "WARNING vrp: 1 is ignored; the command reads no more words: vrp x? y? z?\n"},
        {"prp 0 0", TCL_ERROR, "WARNING args incorrect - cop xloc yloc zloc \n"},
        {"prp 0 0 z", TCL_ERROR, "WARNING invalid z_loc - cop x_loc y_loc z_loc\n"},
        {"display 1", TCL_ERROR, "WARNING args incorrect - display eleMode <nodeMode> fact\n"},
        {"display 1 0 1 1", TCL_ERROR,
         "WARNING args incorrect - display eleMode <nodeMode> fact\n"},
        {"display x 1.0", TCL_ERROR,
         "WARNING invalid displayMode - display displayMode displayFact\n"},
        {"display 1 x", TCL_ERROR,
         "WARNING invalid displayFact - display displayMode displayFact\n"},
        {"display x 0 1", TCL_ERROR,
         "WARNING invalid displayMode - display eleFlag nodeFlag displayFact\n"},
        {"display 1 0 x", TCL_ERROR,
         "WARNING invalid displayMode - display eleFlag nodeFlahg displayFact\n"},
        {"clearImage extra words", TCL_OK,
         "WARNING clearImage: extra words are ignored; the command reads no words: clearImage\n"},
        {"saveImage -file", TCL_ERROR,
         "WARNING args incorrect - saveImage -image imageName? -file fileName?\n"},
        {"saveImage -image main", TCL_ERROR, "WARNING saveImage - need a fileName\n"},
        {"saveImage -bogus f", TCL_ERROR,
         "WARNING invalid option: -bogus - saveImage -image imageName? -file fileName?\n"},
        {"saveImage -image nosuch -file f", TCL_ERROR,
         "Renderer::saveImage - no renderer with title: nosuch found\n"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(run(c.script), c.code) << c.script;
        EXPECT_EQ(messages(), c.message) << c.script;
    }
}

TEST_F(DisplayRecorderCommandTest, ViewCommandsDrawAndSaveTheCurrentRecorder) {
    // The two windows differ in size, so the length of each saved file shows which one was drawn.
    ASSERT_EQ(command("recorder display main 0 0 30 20"), TCL_OK);
    ASSERT_EQ(command("recorder display side 0 0 50 40"), TCL_OK);
    // The side window is current; the main one is found by its title.
    ASSERT_EQ(run("vpn 0 0 1; vup 0 1 0; prp 5 0 100; display 2 10.0"), TCL_OK) << messages();
    // Files left by an earlier run could meet the size checks even if nothing were saved now.
    std::remove("f.BMP");
    std::remove("side.BMP");
    EXPECT_EQ(run("saveImage -file f -image main"), TCL_OK) << messages();
    // With no -image the current recorder is saved, here the side window made last.
    EXPECT_EQ(run("saveImage -file side"), TCL_OK) << messages();
    // Opening at the end makes tellg give the file's length. For a file that could not be opened
    // it gives -1, which fails the check.
    std::ifstream f("f.BMP", std::ios::binary | std::ios::ate);
    std::ifstream side("side.BMP", std::ios::binary | std::ios::ate);
    // After 54 bytes of headers come 20 rows of 30 pixels at 3 bytes each. A row of 90 bytes is
    // padded to a multiple of four, 92, so the file has 1894 bytes.
    EXPECT_EQ(static_cast<long>(f.tellg()), 54 + 20 * 92);
    // A row of 50 pixels takes 150 bytes, padded to 152; 40 rows and the headers make 6134.
    EXPECT_EQ(static_cast<long>(side.tellg()), 54 + 40 * 152);

    // A save that fails makes the command fail.
    EXPECT_EQ(run("saveImage -file no-such-folder/f"), TCL_ERROR);
    EXPECT_NE(messages().find("could not open file named"), std::string::npos);

    // Once the recorders are gone the commands do nothing, successfully,
    // and name the words they were given.
    domain.removeRecorders();
    // With a display open, vrp x would fail for want of words. The other two commands are given no
    // words, so only vrp has one to name.
    EXPECT_EQ(run("vrp x; display; saveImage"), TCL_OK);
    EXPECT_EQ(messages(), "WARNING vrp: x is ignored; there is no display recorder to steer; "
                          "recorder display makes one: vrp x? y? z?\n");
}

TEST_F(DisplayRecorderCommandTest, PlotNeedsItsWindowAndAPairOfColumnsFromOne) {
    EXPECT_EQ(command("recorder plot f.out Curve 0 0 20 20"), TCL_ERROR);
    EXPECT_EQ(messages(), "WARNING recorder display fileName? windowTitle? xLoc yLoc pixelsX "
                          "pixelsY -columns colX1 colY1 -columns colX2 ..." +
                              couldNotAdd("plot"));
    EXPECT_EQ(command("recorder plot f.out Curve 0 0 20 20 -columns"), TCL_ERROR);
    EXPECT_EQ(messages(), "WARNING recorder plot ... -columns colX colY - two column numbers "
                          "wanted\n" +
                              couldNotAdd("plot"));
    // A lone number is refused just as none at all is, because columns are taken in pairs.
    EXPECT_EQ(command("recorder plot f.out Curve 0 0 20 20 -columns 1"), TCL_ERROR);
    EXPECT_EQ(messages(), "WARNING recorder plot ... -columns colX colY - two column numbers "
                          "wanted\n" +
                              couldNotAdd("plot"));
    // An option with a valid value does not make up for missing columns; at least one pair is
    // needed.
    EXPECT_EQ(command("recorder plot f.out Curve 0 0 20 20 -dT 0.1 -other"), TCL_ERROR);
    EXPECT_EQ(messages(), "WARNING recorder plot f.out - no columns given: -columns colX colY\n" +
                              couldNotAdd("plot"));
    // A column below 1 is refused by the plotter, which is not kept.
    EXPECT_EQ(command("recorder plot f.out Curve 0 0 20 20 -col 0 1"), TCL_ERROR);
    EXPECT_EQ(messages(),
              "FilePlotter::FilePlotter() - a value of the cols 0 is < 1\n" + couldNotAdd("plot"));
    // Both spellings of the option are accepted and may be repeated, here for the pairs 1 2 and 1
    // 3.
    EXPECT_EQ(command("recorder plot f.out Curve 0 0 20 20 -cols 1 2 -columns 1 3 -dT 0.5"),
              TCL_OK);
    EXPECT_EQ(messages(), "");
}

TEST_F(DisplayRecorderCommandTest, IncrementsAreRecordedOnlyByTheAlgorithm) {
    // The plain recorder command is handed no algorithm, so it can only refuse this type.
    EXPECT_EQ(command("recorder increments w 0 0 20 20"), TCL_ERROR);
    EXPECT_EQ(messages(), "WARNING recorder increments - only allowed as algorithmRecorder" +
                              couldNotAdd("increments"));

    // Without an algorithm algorithmRecorder does nothing at all.
    EXPECT_EQ(command("algorithmRecorder increments w 0 0 20 20", nullptr, true), TCL_OK);
    EXPECT_EQ(messages(), "");

    NewtonRaphson algorithm(0);
    EXPECT_EQ(command("algorithmRecorder increments w 0 0 20", &algorithm, true), TCL_ERROR);
    // The closing lines of the plain recorder command are absent in this form, so the text ends
    // with the usage and its trailing blank.
    EXPECT_EQ(messages(), "WARNING recorder display windowTitle? xLoc yLoc pixelsX pixelsY ");
    EXPECT_EQ(command("algorithmRecorder increments w 0 0 20 20 -file incr.out -display",
                      &algorithm, true),
              TCL_OK);
    // The renderer refuses the planes 1 and 100 and says so, but as with the view commands this
    // does not make the command fail.
    EXPECT_EQ(messages(), "OpenGLRenderer::setClippingPlanes() - invalid planes1 100\n");
}

TEST_F(DisplayRecorderCommandTest, YsVisualNeedsAnElement) {
    EXPECT_EQ(command("recorder YsVisual 1 ys 1.0 0 0 20"), TCL_ERROR);
    EXPECT_EQ(messages(),
              "WARNING recorder YsVisual eleTag title scale, xLoc yLoc pixelsX pixelsY \n" +
                  couldNotAdd("YsVisual"));
    // The words are complete and well formed; the refusal comes from the lookup, as the domain
    // holds no element yet.
    EXPECT_EQ(command("recorder YsVisual 5 ys 1.0 0 0 20 20"), TCL_ERROR);
    EXPECT_EQ(messages(), "WARNING no element of tag 5\n" + couldNotAdd("YsVisual"));

    // The builder's two dofs per node match the nodes made in the constructor, which the truss is
    // about to join.
    makeBuilder(2, 2);
    ASSERT_EQ(run("uniaxialMaterial Elastic 1 100.0; element truss 1 1 2 1.0 1"), TCL_OK)
        << messages();
    // The truss is found by its tag but is of a class this display cannot show. That costs a
    // message, not the command.
    EXPECT_EQ(command("recorder YsVisual 1 ys 1.0 0 0 20 20"), TCL_OK);
    EXPECT_EQ(messages(), "YsVisual only works on elements derived from InelasticYS2DGNL\n");
}
