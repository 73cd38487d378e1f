#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "GraphicsTestSupport.h"
#include "core/Matrix.h"
#include "core/RecordingStream.h"
#include "core/Vector.h"
#include "output/RecorderTestSupport.h"
#include "output/TableColourMap.h"
#include "output/graphics/OpenGLRenderer.h"

namespace {

Vector point(double x, double y, double z = 0.0) {
    Vector p(3);
    p(0) = x;
    p(1) = y;
    p(2) = z;
    return p;
}

// The lines of an echo file from the first "StartImage" on.
std::vector<std::string> imageLines(const std::string &file) {
    std::vector<std::string> lines = readLines(file);
    for (size_t i = 0; i < lines.size(); i++)
        if (lines[i] == "StartImage")
            return std::vector<std::string>(lines.begin() + static_cast<long>(i), lines.end());
    return {};
}

} // namespace

TEST(OpenGLRenderer, EchoesTheViewAndEveryVertexWithItsColour) {
    TableColourMap map;
    {
        OpenGLRenderer renderer("echo", 5, 6, 80, 60, map, "echo.txt", nullptr);
        ASSERT_TRUE(renderer.isOpen());
        renderer.setVRP(1, 2, 3);
        renderer.setVPN(0, 0, 2); // kept as given, not normalised
        renderer.setVUP(0, 1, 0);
        renderer.setPRP(1, 2, 13);
        renderer.setViewWindow(-4, 4, -3, 3);
        renderer.setClippingPlanes(5, -5);
        ASSERT_EQ(renderer.startImage(), 0);
        Vector red = point(1, 0, 0);
        Vector blue = point(0, 0, 1);
        renderer.drawLine(point(0, 0), point(1, 0.5), red, blue, 1, 1);
        // Coincident ends draw nothing and echo nothing.
        renderer.drawLine(point(2, 2), point(2, 2), red, blue, 1, 1);
        renderer.drawLine(point(2, 2), point(2, 2), 1.0f, 2.0f, 1, 1);
        Matrix triangle(3, 3);
        triangle(1, 0) = 1;
        triangle(2, 1) = 1;
        Matrix colours(3, 3);
        colours(0, 1) = 1;
        colours(1, 1) = 1;
        colours(2, 1) = 1;
        renderer.drawPolygon(triangle, colours);
        renderer.drawPoint(point(0.25, 0.5), red, 3);
        // Text is not echoed.
        renderer.drawText(point(0, 0), "7", 1, 'l', 'b');
        renderer.doneImage();
    }

    std::vector<std::string> lines = readLines("echo.txt");
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "echo");
    EXPECT_EQ(lines[1], "5 6 80 60");
    std::vector<std::string> expected = {
        "StartImage",
        "VRP 1 2 3 ",
        "VPN 0 0 2 ",
        "VUV 0 1 0 ",
        "COP 1 2 13 ",
        "PROJECTIONMODE 0",
        "VPWINDOW -4 4 -3 3 ",
        "PLANES 5 -5",
        "PORTWINDOW -1 1 -1 1 ",
        "Line",
        "0 0 0 1 0 0 ",
        "1 0.5 0 0 0 1 ",
        "0 0 0 0 1 0 ",
        "1 0 0 0 1 0 ",
        "0 1 0 0 1 0 ",
        "Point",
        "0.25 0.5 0 1 0 0 ",
        "DoneImage",
    };
    EXPECT_EQ(imageLines("echo.txt"), expected);
}

TEST(OpenGLRenderer, RefusesViewValuesOutsideTheirRangesAndKeepsTheOldOnes) {
    TableColourMap map;
    ConsoleRecorder console;
    auto *renderer = new OpenGLRenderer("limits", 0, 0, 40, 40, map, "limits.txt", nullptr);
    struct Case {
        int result;
        std::string message;
    };
    std::vector<Case> results = {
        {renderer->setViewWindow(1, 0, 0, 1),
         "OpenGLRenderer::setViewWindow() - invalid window 1 0 0 1\n"},
        {renderer->setViewWindow(0, 1, 1, 0),
         "OpenGLRenderer::setViewWindow() - invalid window 0 1 1 0\n"},
        {renderer->setViewWindow(2, 2, -1, 1), ""}, // equality is allowed
        {renderer->setClippingPlanes(1, 100),
         "OpenGLRenderer::setClippingPlanes() - invalid planes1 100\n"},
        {renderer->setClippingPlanes(1, -1), ""},
        {renderer->setPortWindow(-1.5, 1, -1, 1),
         "OpenGLRenderer::setPortWindow() - bounds invalid -1.5 1 -1 1\n"},
        {renderer->setPortWindow(0.5, 0, -1, 1),
         "OpenGLRenderer::setPortWindow() - bounds invalid 0.5 0 -1 1\n"},
        {renderer->setPortWindow(-1, 1, 0, 1), ""},
    };
    std::string expectedText;
    for (const Case &c : results) {
        EXPECT_EQ(c.result, c.message.empty() ? 0 : -1) << c.message;
        expectedText += c.message;
    }
    EXPECT_EQ(console.text(), expectedText);

    // Mode words are exact: capitals change nothing and still succeed.
    EXPECT_EQ(renderer->setProjectionMode("PERSPECTIVE"), 0);
    EXPECT_EQ(renderer->setFillMode("FILL"), 0);
    renderer->setVPN(0, 0, 1);
    renderer->setVUP(0, 1, 0);
    renderer->setPRP(0, 0, 10);
    renderer->setViewWindow(-1, 1, -1, 1);
    renderer->startImage();
    renderer->setProjectionMode("Perspective");
    renderer->startImage();
    delete renderer;
    std::vector<std::string> lines = readLines("limits.txt");
    std::vector<std::string> modes, planes, ports;
    for (const std::string &line : lines) {
        if (line.rfind("PROJECTIONMODE", 0) == 0)
            modes.push_back(line);
        if (line.rfind("PLANES", 0) == 0)
            planes.push_back(line);
        if (line.rfind("PORTWINDOW", 0) == 0)
            ports.push_back(line);
    }
    EXPECT_EQ(modes, (std::vector<std::string>{"PROJECTIONMODE 0", "PROJECTIONMODE 1"}));
    EXPECT_EQ(planes[0], "PLANES 1 -1");
    EXPECT_EQ(ports[0], "PORTWINDOW -1 1 0 1 ");
}

TEST(OpenGLRenderer, StartImageNeedsANormalAndAnUpVectorAcrossIt) {
    TableColourMap map;
    ConsoleRecorder console;
    OpenGLRenderer renderer("axes", 0, 0, 40, 40, map);
    renderer.setViewWindow(-1, 1, -1, 1);

    // No normal and the projection reference point on the view reference
    // point: no direction to look in.
    renderer.setVRP(1, 1, 0);
    renderer.setPRP(1, 1, 0);
    renderer.setVUP(0, 1, 0);
    EXPECT_EQ(renderer.startImage(), -1);
    EXPECT_EQ(console.text(), "View::update() - VPN cannot have zero length\n");

    // Without a normal the direction from the VRP to the PRP serves.
    console.clear();
    renderer.setPRP(1, 1, 5);
    EXPECT_EQ(renderer.startImage(), 0);
    EXPECT_EQ(console.text(), "");

    renderer.setVPN(0, 2, 0);
    EXPECT_EQ(renderer.startImage(), -1);
    EXPECT_EQ(console.text(), "View::update() - VUV X VPN cannot have zero length\n");

    // A window without width, or a centre of projection in the view plane,
    // would divide by zero.
    renderer.setVPN(0, 0, 1);
    renderer.setPRP(1, 1, 0);
    console.clear();
    EXPECT_EQ(renderer.startImage(), -1);
    EXPECT_EQ(console.text(), "View::update() - the PRP lies in the view plane\n");
    renderer.setPRP(1, 1, 5);
    renderer.setViewWindow(0, 0, -1, 1);
    console.clear();
    EXPECT_EQ(renderer.startImage(), -1);
    EXPECT_EQ(console.text(), "View::update() - the view window has no width or no height\n");
}

TEST(OpenGLRenderer, ParallelAndPerspectiveViewsMapTheViewPlaneOntoTheWindow) {
    // In a 200 x 200 window showing [-10, 10] both ways around (5, 5), a
    // unit is 10 pixels and (5, 5) lands on the corner of pixels at
    // (100, 100) counted from the bottom left. A line along that edge lights
    // the pixels on its lower (left) side: the line from (5, 5) to (10, 5)
    // covers columns 100 to 149 of bottom row 99, which is row 100 from the
    // top; the one from (5, 5) up to (5, 10) covers rows 50 to 99 from the
    // top of column 99. Points in the view plane look the same in
    // perspective: the frustum is cut to the view window at the distance of
    // the plane. A mirrored or upside-down view would put them elsewhere.
    for (const char *mode : {"parallel", "perspective"}) {
        TableColourMap map;
        OpenGLRenderer renderer("views", 0, 0, 200, 200, map);
        lookAtPlane(renderer, 5, 5, 10);
        renderer.setProjectionMode(mode);
        ASSERT_EQ(renderer.startImage(), 0);
        renderer.drawLine(point(5, 5), point(10, 5), 0.0f, 0.0f, 1, 1);
        renderer.drawLine(point(5, 5), point(5, 10), 0.0f, 0.0f, 1, 1);
        renderer.doneImage();

        BmpImage image = savedImage(renderer, std::string("views-") + mode);
        SCOPED_TRACE(mode);
        EXPECT_EQ(image.inkSpan(100), std::make_pair(100, 149));
        for (int row = 50; row < 100; row++)
            EXPECT_EQ(image.inkSpan(row), std::make_pair(99, 99)) << row;
        EXPECT_EQ(image.inkSpan(49).first, -1);
        EXPECT_EQ(image.inkSpan(101).first, -1);
        EXPECT_EQ(image.inkCount(), 50 + 50);
    }
}

TEST(OpenGLRenderer, PortWindowConfinesTheImageToItsPartOfTheWindow) {
    TableColourMap map;
    OpenGLRenderer renderer("port", 0, 0, 60, 40, map);
    lookAtPlane(renderer, 0, 0, 1);
    renderer.setFillMode("fill");
    renderer.setPortWindow(-1, 1, 0, 1);
    ASSERT_EQ(renderer.startImage(), 0);
    // A filled square over the whole view window.
    Matrix square(4, 3);
    double corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 4; i++) {
        square(i, 0) = corners[i][0];
        square(i, 1) = corners[i][1];
    }
    Matrix black(4, 3);
    renderer.drawPolygon(square, black);
    renderer.doneImage();

    // The viewport is (0, 20, 60, 20): the upper 20 rows are black.
    BmpImage image = savedImage(renderer, "port");
    EXPECT_EQ(image.inkCount(), 60 * 20);
    EXPECT_EQ(image.at(0, 0), (Pixel{0, 0, 0}));
    EXPECT_EQ(image.at(59, 19), (Pixel{0, 0, 0}));
    EXPECT_TRUE(image.at(30, 20).isWhite());
}

TEST(OpenGLRenderer, ColoursComeThroughTheColourMapOrAsGiven) {
    TableColourMap map;
    OpenGLRenderer renderer("colours", 0, 0, 40, 40, map);
    lookAtPlane(renderer, 0, 0, 1);
    // The map's first image is unscaled: every value in the middle entry,
    // (0.5, 1, 0.5625), which reaches the window as (128, 255, 143).
    ASSERT_EQ(renderer.startImage(), 0);
    renderer.drawPoint(point(-0.5, 0), 123.0f, 3);
    Vector rgb = point(1, 0, 1);
    renderer.drawPoint(point(0.5, 0), rgb, 3);
    renderer.doneImage();
    BmpImage image = savedImage(renderer, "colours");
    EXPECT_EQ(image.at(10, 20), (Pixel{128, 255, 143}));
    EXPECT_EQ(image.at(30, 20), (Pixel{255, 0, 255}));
}

TEST(OpenGLRenderer, PolygonNeedsAColourForEveryVertex) {
    TableColourMap map;
    ConsoleRecorder console;
    OpenGLRenderer renderer("polygon", 0, 0, 40, 40, map);
    lookAtPlane(renderer, 0, 0, 1);
    renderer.startImage();
    Matrix triangle(3, 3);
    EXPECT_EQ(renderer.drawPolygon(triangle, Vector(2)), -1);
    EXPECT_EQ(renderer.drawPolygon(triangle, Matrix(2, 3)), -1);
    EXPECT_EQ(renderer.drawPolygon(Matrix(3, 2), Vector(3)), -1);
    std::string message =
        "OpenGLRenderer::drawPolygon() - 3 vertices need a row of x y z and a colour each\n";
    EXPECT_EQ(console.text(), message + message + message);
    EXPECT_EQ(renderer.drawPolygon(triangle, Vector(3)), 0);
}

TEST(OpenGLRenderer, ReplacedImageMessageAndUnwritableEchoFileLeaveItWorking) {
    TableColourMap map;
    ConsoleRecorder console;
    OpenGLRenderer renderer("echo-less", 0, 0, 20, 20, map, "no-such-folder/echo.txt", "image");
    EXPECT_TRUE(renderer.isOpen());
    EXPECT_EQ(console.text(), "OpenGLRenderer:;OpenGlRenderer - feature to save image only to "
                              "BMP removed\n"
                              "WARNING - OpenGLRenderer::OpenGLRenderer() - could not open file: "
                              "no-such-folder/echo.txt (No such file or directory)\n");
    lookAtPlane(renderer, 0, 0, 1);
    EXPECT_EQ(renderer.startImage(), 0);
    EXPECT_EQ(renderer.doneImage(), 0);
}
