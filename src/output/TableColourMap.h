#ifndef TARVELIN_OUTPUT_TABLECOLOURMAP_H
#define TARVELIN_OUTPUT_TABLECOLOURMAP_H

// A 64-entry colour scale running dark blue, blue, cyan, yellow, red, dark
// red, stretched over the values seen in the previous image. Its sharp edge:
// the running extremes restart from 0 at every image and the scale is made
// symmetric on the smaller side, so an image whose values were all of one sign
// (and the first image of a map) leaves every value of the next image in the
// middle entry.

#include "domain/ColourMap.h"

class TableColourMap : public ColourMap {
public:
    TableColourMap() = default;

    float getRed(float value) override;
    float getGreen(float value) override;
    float getBlue(float value) override;
    int getRGB(float value, float &red, float &green, float &blue) override;
    int startImage() override;

    static constexpr int size = 64;
    // The entry a value selects with the current scale (widens the running
    // extremes as a side effect, like every colouring).
    int entryFor(float value);

private:
    float runningMax = 0.0f;
    float runningMin = 0.0f;
    float scaleMax = 0.0f;
    float scaleMin = 0.0f;
};

#endif
