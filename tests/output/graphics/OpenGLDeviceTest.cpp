#include <gtest/gtest.h>

#include <cstdio>
#include <string>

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
