#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "output/TableColourMap.h"

namespace {

struct Rgb {
    float red, green, blue;
};

Rgb colourOf(TableColourMap &map, float value) {
    Rgb c{};
    EXPECT_EQ(map.getRGB(value, c.red, c.green, c.blue), 0);
    return c;
}

// A map whose scale is [-32, 32]: the previous image coloured 32 and -32, so
// that value k - 30.5 selects entry k (floor((v + 32) 64 / 64) - 1 = k).
TableColourMap mapOverMinus32To32() {
    TableColourMap map;
    map.getRed(32.0f);
    map.getRed(-32.0f);
    map.startImage();
    return map;
}

} // namespace

TEST(TableColourMap, ScaleRunsDarkBlueBlueCyanYellowRedDarkRed) {
    // The scale by its description, in sixteenths: the colours reach the
    // screen in red, green, blue order.
    struct Case {
        int entry;
        float red, green, blue;
    } cases[] = {
        {0, 0, 0, 9},    {7, 0, 0, 16},   {8, 0, 1, 16},  {23, 0, 16, 16}, {24, 1, 16, 16},
        {39, 16, 16, 1}, {40, 16, 16, 0}, {55, 16, 1, 0}, {56, 16, 0, 0},  {63, 9, 0, 0},
    };
    for (const Case &c : cases) {
        TableColourMap map = mapOverMinus32To32();
        Rgb rgb = colourOf(map, static_cast<float>(c.entry) - 30.5f);
        EXPECT_FLOAT_EQ(rgb.red, c.red / 16.0f) << "entry " << c.entry;
        EXPECT_FLOAT_EQ(rgb.green, c.green / 16.0f) << "entry " << c.entry;
        EXPECT_FLOAT_EQ(rgb.blue, c.blue / 16.0f) << "entry " << c.entry;
    }
}

TEST(TableColourMap, FirstImageDrawsEveryValueInTheMiddleEntry) {
    // Entry 31: (31 - 23)/16, 1, (40 - 31)/16.
    for (float value : {0.0f, 1.0e6f, -3.0f}) {
        TableColourMap map;
        Rgb rgb = colourOf(map, value);
        EXPECT_FLOAT_EQ(rgb.red, 0.5f);
        EXPECT_FLOAT_EQ(rgb.green, 1.0f);
        EXPECT_FLOAT_EQ(rgb.blue, 0.5625f);
    }
}

TEST(TableColourMap, ScaleIsSymmetricOnTheSmallerSideOfThePreviousImage) {
    TableColourMap map;
    colourOf(map, 5.0f);
    colourOf(map, -2.0f);
    map.startImage();                   // scale [-2, 2]
    EXPECT_EQ(map.entryFor(3.0f), 63);  // above the scale
    EXPECT_EQ(map.entryFor(2.0f), 63);  // only scaleMax itself reaches the top
    EXPECT_EQ(map.entryFor(1.99f), 62); // floor(3.99 x 16) - 1
    EXPECT_EQ(map.entryFor(-2.0f), 0);  // at scaleMin
    EXPECT_EQ(map.entryFor(-1.9f), 0);  // lowest two sixty-fourths: floor(0.1 x 16) - 1 < 0
    EXPECT_EQ(map.entryFor(-3.0f), 0);  // below the scale
    EXPECT_EQ(map.entryFor(0.0f), 31);  // floor(2 x 16) - 1

    // The extremes restart at every image: the values above set [-3, 3]...
    map.startImage();
    EXPECT_EQ(map.entryFor(0.0f), 31);
    EXPECT_EQ(map.entryFor(3.0f), 63);
    // ...and an image of one sign only leaves the next unscaled.
    map.startImage();
    colourOf(map, 4.0f);
    map.startImage();
    EXPECT_EQ(map.entryFor(4.0f), 31);
}

TEST(TableColourMap, ValueThatIsNotANumberTakesTheMiddleAndLeavesTheScale) {
    TableColourMap map = mapOverMinus32To32();
    float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(map.entryFor(nan), 31);
    EXPECT_EQ(map.entryFor(std::numeric_limits<float>::infinity()), 63);
    EXPECT_EQ(map.entryFor(-std::numeric_limits<float>::infinity()), 0);

    // The extremes came from the infinities only, so the next scale is
    // infinite on both sides: finite values then take the middle entry.
    map.startImage();
    EXPECT_EQ(map.entryFor(1.0f), 31);
}
