#include <gtest/gtest.h>

#include <string>

#include "DrawingElement.h"
#include "GraphicsTestSupport.h"
#include "core/RecordingStream.h"
#include "output/graphics/YsVisual.h"

TEST(YsVisual, DrawsTheElementsSurfacesInTheModeItsResponseNames) {
    // Scale 2 shows [-2, 2] both ways in 200 pixels, 50 a unit: the square
    // surface of half-width 1 is outlined over columns 50 to 150, and the
    // force point (0.5, 0) sits at column 125 on the middle row.
    DrawingElement element(3, 0, 0, 1, 0, true);
    ConsoleRecorder console;
    YsVisual recorder(element, "surface", 2.0, 0, 0, 200, 200);
    EXPECT_EQ(console.text(), "");
    ASSERT_TRUE(recorder.hasRenderer());
    EXPECT_EQ(recorder.getDisplayMode(), DrawingElement::surfaceMode);

    EXPECT_EQ(recorder.record(1, 0.1), 0);
    EXPECT_EQ(element.modes, std::vector<int>{DrawingElement::surfaceMode});
    EXPECT_EQ(element.factors, std::vector<float>{1.0f});
    std::remove("surface.BMP");
    ASSERT_EQ(Renderer::saveImage("surface", "surface"), 0);
    BmpImage image;
    ASSERT_TRUE(image.read("surface.BMP"));
    std::pair<int, int> middle = image.inkSpan(100);
    EXPECT_GE(middle.first, 49);
    EXPECT_LE(middle.first, 50);
    EXPECT_GE(middle.second, 149);
    EXPECT_LE(middle.second, 150);
    EXPECT_FALSE(image.at(125, 100).isWhite());
    EXPECT_TRUE(image.at(100, 100).isWhite()); // a wire outline, not filled
}

TEST(YsVisual, ElementWithoutSurfacesIsDrawnInModeZeroAfterAMessage) {
    DrawingElement element(4, 0, 0, 1, 0, false);
    ConsoleRecorder console;
    YsVisual recorder(element, "truss", 1.0, 0, 0, 20, 20);
    EXPECT_EQ(console.text(), "YsVisual only works on elements derived from InelasticYS2DGNL\n");
    EXPECT_EQ(recorder.getDisplayMode(), 0);
    EXPECT_EQ(recorder.record(1, 0.0), 0);
    EXPECT_EQ(element.modes, std::vector<int>{0});
}
