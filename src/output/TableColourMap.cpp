#include "output/TableColourMap.h"

#include <array>
#include <cmath>

namespace {

struct Colour {
    float red, green, blue;
};

// Every component is a multiple of 1/16. Dark blue to blue (0-7), blue to
// cyan (8-23), cyan to yellow (24-39), yellow to red (40-55), red to dark
// red (56-63).
constexpr std::array<Colour, TableColourMap::size> makeTable() {
    std::array<Colour, TableColourMap::size> table{};
    for (int i = 0; i < TableColourMap::size; i++) {
        float r = 0.0f, g = 0.0f, b = 0.0f;
        if (i <= 7) {
            b = (i + 9) / 16.0f;
        } else if (i <= 23) {
            g = (i - 7) / 16.0f;
            b = 1.0f;
        } else if (i <= 39) {
            r = (i - 23) / 16.0f;
            g = 1.0f;
            b = (40 - i) / 16.0f;
        } else if (i <= 55) {
            r = 1.0f;
            g = (56 - i) / 16.0f;
        } else {
            r = (72 - i) / 16.0f;
        }
        table[i] = {r, g, b};
    }
    return table;
}

constexpr std::array<Colour, TableColourMap::size> theTable = makeTable();

} // namespace

int TableColourMap::entryFor(float value) {
    if (value > runningMax)
        runningMax = value;
    else if (value < runningMin)
        runningMin = value;

    // A value that is not a number (a diverged state) has no place on the
    // scale: it gets the middle entry like a value of an unscaled image.
    if (scaleMax == scaleMin || std::isnan(value))
        return size / 2 - 1;
    if (value > scaleMax)
        return size - 1;
    if (value < scaleMin)
        return 0;
    // Only a value equal to scaleMax reaches the last entry; the lowest two
    // sixty-fourths of the range share the first.
    // In double: an extreme float range must not overflow on the way.
    double place =
        (static_cast<double>(value) - scaleMin) * size / (static_cast<double>(scaleMax) - scaleMin);
    if (!std::isfinite(place))
        return size / 2 - 1;
    int entry = static_cast<int>(std::floor(place)) - 1;
    return entry < 0 ? 0 : (entry > size - 1 ? size - 1 : entry);
}

float TableColourMap::getRed(float value) {
    return theTable[entryFor(value)].red;
}

float TableColourMap::getGreen(float value) {
    return theTable[entryFor(value)].green;
}

float TableColourMap::getBlue(float value) {
    return theTable[entryFor(value)].blue;
}

int TableColourMap::getRGB(float value, float &red, float &green, float &blue) {
    red = getRed(value);
    green = getGreen(value);
    blue = getBlue(value);
    return 0;
}

int TableColourMap::startImage() {
    scaleMax = runningMax;
    scaleMin = runningMin;
    if (-scaleMin < scaleMax)
        scaleMax = -scaleMin;
    if (-scaleMax > scaleMin)
        scaleMin = -scaleMax;
    runningMax = 0.0f;
    runningMin = 0.0f;
    return 0;
}
