#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "GraphicsTestSupport.h"
#include "analysis/AnalysisModel.h"
#include "analysis/LoadControl.h"
#include "analysis/NewtonRaphson.h"
#include "analysis/SpySystem.h"
#include "core/ID.h"
#include "core/RecordingStream.h"
#include "output/RecorderTestSupport.h"
#include "output/graphics/AlgorithmIncrements.h"
#include "output/graphics/FilePlotter.h"

namespace {

void writeFile(const std::string &name, const std::string &text) {
    std::ofstream out(name);
    out << text;
}

ID columns(std::initializer_list<int> values) {
    ID id(static_cast<int>(values.size()));
    int i = 0;
    for (int v : values)
        id(i++) = v;
    return id;
}

// A plot of file in a 200 x 200 window titled title, saved after one record.
BmpImage plotOf(const std::string &title, const std::string &file, const ID &cols) {
    FilePlotter plotter(file.c_str(), title.c_str(), 0, 0, 200, 200, 0.0);
    EXPECT_EQ(plotter.setCol(cols), 0);
    EXPECT_EQ(plotter.record(0, 0.0), 0);
    std::remove((title + ".BMP").c_str());
    EXPECT_EQ(Renderer::saveImage(title.c_str(), title.c_str()), 0);
    BmpImage image;
    EXPECT_TRUE(image.read(title + ".BMP"));
    return image;
}

bool inkNear(const BmpImage &image, int column, int row) {
    for (int dx = -1; dx <= 1; dx++)
        for (int dy = -1; dy <= 1; dy++)
            if (!image.at(column + dx, row + dy).isWhite())
                return true;
    return false;
}

} // namespace

TEST(FilePlotter, DrawsASegmentBetweenEveryTwoLinesOfTheFile) {
    // Columns 2 and 3 hold (0, 0), (1, 1), (2, 0): the ranges [0, 2] and
    // [0, 1] widened by an eighth give the window [-0.25, 2.25] x
    // [-0.125, 1.125], 80 pixels a unit across and 160 up. The segments pass
    // (0.5, 0.5) and (1.5, 0.5): columns 60 and 140, 100 pixels up (row 99
    // from the top); nothing is drawn at (1, 0.5), column 100.
    writeFile("three.out", "9 0 0\n9 1 1\n9 2 0\n");
    BmpImage image = plotOf("three", "three.out", columns({2, 3}));
    EXPECT_TRUE(inkNear(image, 60, 99));
    EXPECT_TRUE(inkNear(image, 140, 99));
    EXPECT_FALSE(inkNear(image, 100, 99));
    // The axes cross at the origin: column 20, row 179 from the top.
    EXPECT_TRUE(inkNear(image, 20, 100));
    EXPECT_TRUE(inkNear(image, 180, 179));

    // A line with fewer numbers than the first is passed over: one segment
    // from (0, 0) straight to (2, 1), through (1, 0.5) and clear of
    // (0.5, 0.5).
    writeFile("short.out", "9 0 0\n9 1\n9 2 1\n");
    BmpImage straight = plotOf("short", "short.out", columns({2, 3}));
    EXPECT_TRUE(inkNear(straight, 100, 99));
    EXPECT_FALSE(inkNear(straight, 60, 99));

    // A curve flat on the x axis still gets a window with a height.
    ConsoleRecorder console;
    writeFile("flat.out", "0 0\n1 0\n2 0\n");
    BmpImage flat = plotOf("flat", "flat.out", columns({1, 2}));
    EXPECT_EQ(console.text(), "");
    EXPECT_GT(flat.inkCount(), 100);
}

TEST(FilePlotter, NeedsTwoPointsToDrawAnything) {
    writeFile("one.out", "1 2\n");
    EXPECT_EQ(plotOf("one", "one.out", columns({1, 2})).inkCount(), 0);
    // The first line's scan ends at a word that is not a number.
    writeFile("words.out", "time disp\n1 2\n3 4\n");
    EXPECT_EQ(plotOf("words", "words.out", columns({1, 2})).inkCount(), 0);
}

TEST(FilePlotter, ReportsColumnsItCannotUse) {
    ConsoleRecorder console;
    FilePlotter plotter("cols.out", "cols", 0, 0, 50, 50, 0.0);
    EXPECT_EQ(plotter.setCol(columns({1, 2, 3})), -1);
    EXPECT_EQ(console.text(),
              "FilePlotter::setCol() - the size of the cols ID 3 is not a multiple of 2\n");
    console.clear();
    EXPECT_EQ(plotter.setCol(columns({0, 1})), -2);
    EXPECT_EQ(console.text(), "FilePlotter::FilePlotter() - a value of the cols 0 is < 1\n");

    // A pair beyond the file's columns is left out, never read.
    writeFile("cols.out", "1 2\n3 4\n");
    ASSERT_EQ(plotter.setCol(columns({1, 3, 1, 2})), 0);
    console.clear();
    EXPECT_EQ(plotter.record(0, 0.0), 0);
    EXPECT_EQ(console.text(), "FilePlotter::plotFile() - the file cols.out has 2 columns, not "
                              "column 3\n");
}

TEST(FilePlotter, PlotsOnlyWhenItsIntervalHasPassed) {
    // A file that does not exist shows every plot as -1 with its message.
    ConsoleRecorder console;
    std::remove("absent.out");
    FilePlotter plotter("absent.out", "gate", 0, 0, 50, 50, 0.5);
    ASSERT_EQ(plotter.setCol(columns({1, 2})), 0);
    EXPECT_EQ(plotter.record(1, 0.0), -1);
    EXPECT_EQ(plotter.record(2, 0.2), 0);
    EXPECT_EQ(plotter.record(3, 0.5), -1);
    EXPECT_EQ(plotter.record(4, 0.9), 0);
    std::string message = "WARNING - FilePlotter::FilePlotter() - could not open file absent.out "
                          "(No such file or directory)\n";
    EXPECT_EQ(console.text(), message + message);
}

namespace {

// An algorithm linked to a spy system of three equations.
struct LinkedAlgorithm {
    LinkedAlgorithm() : algorithm(0), integrator(1.0, 1, 1.0, 1.0), system(3) {
        algorithm.setLinks(model, integrator, system);
    }
    void set(std::vector<double> x, std::vector<double> b) {
        Vector X(3), B(3);
        for (int i = 0; i < 3; i++) {
            X(i) = x[static_cast<size_t>(i)];
            B(i) = b[static_cast<size_t>(i)];
        }
        system.setX(X);
        system.setB(B, 1.0);
    }
    AnalysisModel model;
    NewtonRaphson algorithm;
    LoadControl integrator;
    SpySystem system;
};

} // namespace

TEST(AlgorithmIncrements, WritesTheIterationsOfTheLastStepOnly) {
    LinkedAlgorithm linked;
    ConsoleRecorder console;
    AlgorithmIncrements recorder(linked.algorithm, "increments", 0, 0, 40, 40, false,
                                 "increments.out");
    // The renderer refuses the plotter's clipping planes, front behind back.
    EXPECT_EQ(console.text(), "OpenGLRenderer::setClippingPlanes() - invalid planes1 100\n");

    linked.set({1, 2, 3}, {4, 5, 6});
    recorder.record(0, 0.0);
    linked.set({0.5, 0, 0}, {0, 0, 0.25});
    recorder.record(1, 0.0);
    // The file is flushed when the next step makes it anew.
    linked.set({7, 8, 9}, {1, 1, 1});
    recorder.record(0, 0.0);
    linked.set({-1, -2, -3}, {0, 0, 0});
    recorder.record(1, 0.0);
    recorder.record(2, 0.0);
    linked.set({1, 1, 1}, {1, 1, 1});
    recorder.record(0, 0.0);
    EXPECT_EQ(readLines("increments.out"), std::vector<std::string>{"1 1 1 1 1 1 "});
}

TEST(AlgorithmIncrements, PlotsTheRightHandSideOverTheUpperHalf) {
    // Right-hand side 3, -5, 2: M = 5, view window (-0.3, 3.3, -6, 6) over
    // the upper 120 of 240 rows of a 360-pixel window: 100 pixels a unit
    // across, 10 up. The y axis x = 0 lies on column edge 30 (lighting
    // column 29) from v = -5 to 5, rows 10 to 109 from the top; the x axis
    // v = 0 from column 30 to 329, on row 60.
    LinkedAlgorithm linked;
    AlgorithmIncrements recorder(linked.algorithm, "rhs", 0, 0, 360, 240, true, nullptr);
    linked.set({1, -1, 1}, {3, -5, 2});
    EXPECT_EQ(recorder.record(0, 0.0), 0);
    std::remove("rhs.BMP");
    ASSERT_EQ(Renderer::saveImage("rhs", "rhs"), 0);
    BmpImage image;
    ASSERT_TRUE(image.read("rhs.BMP"));
    for (int row = 12; row < 100; row++)
        EXPECT_FALSE(image.at(29, row).isWhite()) << row;
    EXPECT_TRUE(image.at(29, 8).isWhite());
    EXPECT_TRUE(image.at(29, 112).isWhite());
    EXPECT_EQ(image.inkSpan(60), std::make_pair(29, 329));
    // The increment's curve fills the lower half: ink below row 120 too.
    int lower = 0;
    for (int row = 120; row < 240; row++)
        lower += image.inkSpan(row).first >= 0 ? 1 : 0;
    EXPECT_GT(lower, 50);
}
