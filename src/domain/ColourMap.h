#ifndef TARVELIN_DOMAIN_COLOURMAP_H
#define TARVELIN_DOMAIN_COLOURMAP_H

// Turns a scalar value into a colour (components in 0..1). A renderer asks
// once per coloured vertex, point or line end, and calls startImage at the
// start of every image so that a map may rescale between images.

class ColourMap {
public:
    virtual ~ColourMap() = default;

    virtual float getRed(float value) = 0;
    virtual float getGreen(float value) = 0;
    virtual float getBlue(float value) = 0;
    virtual int getRGB(float value, float &red, float &green, float &blue) = 0;
    virtual int startImage() = 0;
};

#endif
