#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "GraphicsTestSupport.h"
#include "core/RecordingStream.h"
#include "output/graphics/TclVideoPlayer.h"

namespace {

// An echo file of an 80 x 80 window showing [-4, 4] both ways around the
// origin, 10 pixels a unit. Image 1 holds a line from (0, 0) to (1, 0),
// image 2 one from (0, 0.5) to (1, 0.5); both hold a point and polygon
// vertices, which the replay passes over.
const char *view = "StartImage\n"
                   "VRP 0 0 0 \n"
                   "VPN 0 0 1 \n"
                   "VUV 0 1 0 \n"
                   "COP 0 0 10 \n"
                   "PROJECTIONMODE 0\n"
                   "VPWINDOW -4 4 -4 4 \n"
                   "PLANES 1 -1\n"
                   "PORTWINDOW -1 1 -1 1 \n";
const char *others = "Point\n"
                     "-3 -3 0 0 0 0 \n"
                     "-3 3 0 0 0 0 \n"
                     "-2 3 0 0 0 0 \n"
                     "-2 -3 0 0 0 0 \n";

std::string image1() {
    return std::string(view) + others + "Line\n0 0 0 0 0 0 \n1 0 0 0 0 0 \nDoneImage\n";
}
std::string image2() {
    return std::string(view) + "Line\n0 0.5 0 0 0 0 \n1 0.5 0 0 0 0 \n" + others + "DoneImage\n";
}

void writeFile(const std::string &name, const std::string &text) {
    std::ofstream out(name);
    out << text;
}

BmpImage replayed(const std::string &title, const std::string &echo, const char *offsets) {
    TclVideoPlayer player(title.c_str(), echo.c_str(), nullptr, offsets, 1.0);
    EXPECT_TRUE(player.isReady());
    EXPECT_EQ(player.play(), 0);
    std::remove((title + ".BMP").c_str());
    EXPECT_EQ(Renderer::saveImage(title.c_str(), title.c_str()), 0);
    BmpImage image;
    EXPECT_TRUE(image.read(title + ".BMP"));
    return image;
}

} // namespace

TEST(TclVideoPlayer, ReplaysEachImageClearedAndShiftedByItsOffset) {
    // The header's title may hold blanks: it is a line of its own.
    writeFile("one.echo", "a recorded window\n0 0 80 80\n" + image1());
    writeFile("two.echo", "a recorded window\n0 0 80 80\n" + image1() + image2());
    writeFile("offsets.txt", "1 0 0\n2 0 0\n");

    // Image 1 moved by 1 along x: columns 50 to 59 of the row below the
    // edge through the origin (row 40 from the top). Only the line is drawn.
    BmpImage first = replayed("first", "one.echo", "offsets.txt");
    EXPECT_EQ(first.inkSpan(40), std::make_pair(50, 59));
    EXPECT_EQ(first.inkCount(), 10);

    // The last image shown is image 2 alone, moved twice as far: columns 60
    // to 69 at y = 0.5, row 35.
    BmpImage last = replayed("last", "two.echo", "offsets.txt");
    EXPECT_EQ(last.inkSpan(35), std::make_pair(60, 69));
    EXPECT_EQ(last.inkCount(), 10);

    // Without offsets the lines stay where they were drawn.
    BmpImage still = replayed("still", "two.echo", nullptr);
    EXPECT_EQ(still.inkSpan(35), std::make_pair(40, 49));
}

TEST(TclVideoPlayer, FilesThatCannotBeReadAreReportedNotFatal) {
    ConsoleRecorder console;
    std::remove("missing.echo");
    TclVideoPlayer missing("m", "missing.echo", nullptr, nullptr, 1.0);
    EXPECT_FALSE(missing.isReady());
    EXPECT_EQ(missing.play(), -1);
    EXPECT_EQ(console.text(), "WARNING TclVideoPlayer::TclVideoPlayer() - could not open file "
                              "missing.echo (No such file or directory)\n");

    writeFile("headless.echo", "title only\n");
    console.clear();
    TclVideoPlayer headless("h", "headless.echo", nullptr, nullptr, 1.0);
    EXPECT_FALSE(headless.isReady());
    EXPECT_NE(console.text().find("headless.echo"), std::string::npos);

    // A missing offset file warns at once and makes every replay fail.
    writeFile("fine.echo", "w\n0 0 20 20\n" + image1());
    std::remove("no-offsets.txt");
    console.clear();
    TclVideoPlayer player("p", "fine.echo", "image", "no-offsets.txt", 1.0);
    EXPECT_TRUE(player.isReady());
    EXPECT_EQ(console.text(),
              "OpenGLRenderer:;OpenGlRenderer - feature to save image only to BMP removed\n"
              "WARNING TclVideoPlayer::TclVideoPlayer() - could not open file no-offsets.txt (No "
              "such file or directory)\n");
    console.clear();
    EXPECT_EQ(player.play(), -1);
    EXPECT_EQ(console.text(), "WARNING TclVideoPlayer::play() - could not open file "
                              "no-offsets.txt (No such file or directory)\n");
}

TEST(TclVideoPlayer, FileEndingInsideAnImageEndsTheReplay) {
    std::string cut = image1();
    cut = cut.substr(0, cut.find("1 0 0 0 0"));
    writeFile("cut.echo", "w\n0 0 20 20\n" + cut + "1 0");
    TclVideoPlayer player("cut", "cut.echo", nullptr, nullptr, 1.0);
    EXPECT_EQ(player.play(), 0);
    EXPECT_EQ(player.play(), 0); // every replay starts from the beginning
}
