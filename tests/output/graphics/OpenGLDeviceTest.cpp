#include <gtest/gtest.h>

#include <cstdio>
#include <string>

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
                              "namedno-such-folder/f.BMP\n");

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
