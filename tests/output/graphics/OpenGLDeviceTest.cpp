#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>

#include <unistd.h>

#include "BmpImage.h"
#include "core/RecordingStream.h"
#include "output/graphics/OpenGLDevice.h"

#include <GL/gl.h>

TEST(OpenGLDevice, SavesAnImageOfTheWindowSizeAsBmp) {
    OpenGLDevice device;
    ASSERT_EQ(device.openWindow("bmp", 0, 0, 101, 50), 0);
    EXPECT_TRUE(device.isOffScreen());
    device.startImage();
    device.endImage();
    std::remove("frame.BMP");
    ASSERT_EQ(device.saveImageAsBMP("frame"), 0);

    // 101 pixels of 3 bytes make 303, padded to 304; 54 header bytes.
    BmpImage image;
    ASSERT_TRUE(image.read("frame.BMP"));
    EXPECT_EQ(image.bytes.size(), 15254u);
    EXPECT_EQ(image.bytes[0], 'B');
    EXPECT_EQ(image.bytes[1], 'M');
    EXPECT_EQ(image.field(2, 4), 15254u);
    EXPECT_EQ(image.field(10, 4), 54u);
    EXPECT_EQ(image.field(14, 4), 40u);
    EXPECT_EQ(image.width(), 101);
    EXPECT_EQ(image.height(), 50);
    EXPECT_EQ(image.field(26, 2), 1u);
    EXPECT_EQ(image.field(28, 2), 24u);
    EXPECT_EQ(image.field(30, 4), 0u);
    EXPECT_EQ(image.rowSize(), 304u);
    EXPECT_EQ(image.inkCount(), 0);
}

TEST(OpenGLDevice, AddsTheBmpSuffixToEveryName) {
    OpenGLDevice device;
    ASSERT_EQ(device.openWindow("names", 0, 0, 8, 8), 0);
    std::remove("twice.BMP.BMP");
    EXPECT_EQ(device.saveImageAsBMP("twice.BMP"), 0);
    BmpImage image;
    EXPECT_TRUE(image.read("twice.BMP.BMP"));
}

TEST(OpenGLDevice, FailuresToOpenOrSaveAreReportedAndLeaveNoFile) {
    ConsoleRecorder console;
    OpenGLDevice device;
    EXPECT_EQ(device.saveImageAsBMP("closed"), -1);
    EXPECT_EQ(console.text(), "OpenGLDevice::saveBmpImage() - no window to save for file closed\n");

    console.clear();
    EXPECT_EQ(device.openWindow("empty", 0, 0, 0, 10), -1);
    EXPECT_FALSE(device.isOpen());
    EXPECT_EQ(console.text(), "CreateWindow() failed:  Cannot create a window.\n"
                              "OpenGLDevice::openWindow() - invalid window size 0 x 10\n");

    ASSERT_EQ(device.openWindow("ok", 0, 0, 4, 4), 0);
    console.clear();
    EXPECT_EQ(device.saveImageAsBMP("no-such-folder/f"), -1);
    EXPECT_EQ(console.text(), "OpenGLDevice::saveBmpImage() - could not open file "
                              "namedno-such-folder/f.BMP (No such file or directory)\n");

    // A full disk shows when the pixels are written or flushed: the file
    // is a link to the device that is always full. The half-written file
    // goes (here the link).
    std::remove("full.BMP");
    ASSERT_EQ(symlink("/dev/full", "full.BMP"), 0);
    console.clear();
    EXPECT_EQ(device.saveImageAsBMP("full"), -6);
    EXPECT_EQ(console.text(), "OpenGLDevice::saveBmpImage() - failed to write BITMAPINFOHEADER\n");
    EXPECT_NE(access("full.BMP", F_OK), 0);
}

// The bound the device names in its refusal: "at most W x H pixels".
std::pair<int, int> namedBound(const std::string &text) {
    std::pair<int, int> bound{0, 0};
    size_t at = text.find("at most ");
    if (at != std::string::npos)
        std::sscanf(text.c_str() + at, "at most %d x %d", &bound.first, &bound.second);
    return bound;
}

TEST(OpenGLDevice, RefusesSurfacesLargerThanTheGraphicsCanDrawInto) {
    // What the GL of an open buffer says it can draw into, asked here
    // directly: the device's bound may be tighter (EGL's own), never wider.
    GLint viewport[2] = {0, 0};
    {
        OpenGLDevice device;
        ASSERT_EQ(device.openWindow("small", 0, 0, 8, 8), 0);
        device.startImage();
        glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    }
    ASSERT_GT(viewport[0], 0);

    ConsoleRecorder console;
    struct Case {
        int width, height;
    } tooLarge[] = {{40000, 40000},
                    {viewport[0] + 1, 1},
                    {1, viewport[1] + 1},
                    {2000000000, 2},
                    {2, 2147483647}};
    for (const Case &c : tooLarge) {
        console.clear();
        OpenGLDevice device;
        EXPECT_EQ(device.openWindow("huge", 0, 0, c.width, c.height), -1) << c.width;
        EXPECT_FALSE(device.isOpen());
        EXPECT_NE(console.text().find("window huge of " + std::to_string(c.width) + " x " +
                                      std::to_string(c.height) +
                                      " pixels is larger than an off-screen buffer can be"),
                  std::string::npos)
            << console.text();
        // Nothing is left to save.
        EXPECT_EQ(device.saveImageAsBMP("huge"), -1);
    }

    // The bound named is one the GL can draw, and it is reached: a buffer
    // as wide as it opens, one pixel wider does not.
    console.clear();
    OpenGLDevice probe;
    ASSERT_EQ(probe.openWindow("huge", 0, 0, 40000, 1), -1);
    std::pair<int, int> bound = namedBound(console.text());
    EXPECT_GT(bound.first, 0);
    EXPECT_LE(bound.first, viewport[0]);
    EXPECT_LE(bound.second, viewport[1]);
    OpenGLDevice widest;
    EXPECT_EQ(widest.openWindow("widest", 0, 0, bound.first, 1), 0);
    OpenGLDevice tallest;
    EXPECT_EQ(tallest.openWindow("tallest", 0, 0, 1, bound.second), 0);
    OpenGLDevice wider;
    EXPECT_EQ(wider.openWindow("wider", 0, 0, bound.first + 1, 1), -1);

    // Sizes of no pixels are refused as before.
    for (const Case &c : {Case{0, 10}, Case{10, -1}, Case{-2147483647 - 1, 5}}) {
        OpenGLDevice device;
        EXPECT_EQ(device.openWindow("none", 0, 0, c.width, c.height), -1);
        EXPECT_FALSE(device.isOpen());
    }
}

TEST(OpenGLDevice, DrawsTextWithItsOwnFontTheRightWayUp) {
    // The window starts with one unit a pixel from its lower left corner.
    // "L" at (10, 10): its foot is the glyph's baseline row, five pixels
    // wide from x = 10, on the row of y = 10; its stem rises six rows above
    // in column 10. Rows from the top of a 40-pixel window: 39 - y.
    OpenGLDevice device;
    ASSERT_EQ(device.openWindow("text", 0, 0, 40, 40), 0);
    device.startImage();
    device.drawText(10.0f, 10.0f, 0.0f, "L", 1, 'l', 'b');
    device.endImage();
    ASSERT_EQ(device.saveImageAsBMP("text"), 0);
    BmpImage image;
    ASSERT_TRUE(image.read("text.BMP"));
    EXPECT_EQ(image.inkSpan(39 - 10), std::make_pair(10, 14));
    for (int y = 11; y <= 16; y++)
        EXPECT_EQ(image.inkSpan(39 - y), std::make_pair(10, 10)) << y;
    EXPECT_EQ(image.inkCount(), 5 + 6);
    EXPECT_EQ(image.at(10, 39 - 16), (Pixel{0, 0, 0}));
}
