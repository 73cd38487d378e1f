#ifndef TARVELIN_TESTS_OUTPUT_GRAPHICS_GRAPHICSTESTSUPPORT_H
#define TARVELIN_TESTS_OUTPUT_GRAPHICS_GRAPHICSTESTSUPPORT_H

// What the drawing tests share: a renderer's image saved and read back, and
// the renderer view of a flat x-y picture.

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "BmpImage.h"
#include "domain/Renderer.h"

// Saves the renderer's image as name.BMP and reads it back.
inline BmpImage savedImage(Renderer &renderer, const std::string &name) {
    std::remove((name + ".BMP").c_str());
    BmpImage image;
    EXPECT_EQ(renderer.saveImage(name.c_str()), 0);
    EXPECT_TRUE(image.read(name + ".BMP"));
    return image;
}

// Looking down the z axis at the x-y plane, x to the right and y up, the
// view window [-half, half] in both directions around (cx, cy).
inline void lookAtPlane(Renderer &renderer, float cx, float cy, float half) {
    renderer.setVRP(cx, cy, 0.0f);
    renderer.setVPN(0.0f, 0.0f, 1.0f);
    renderer.setVUP(0.0f, 1.0f, 0.0f);
    renderer.setPRP(cx, cy, 100.0f);
    renderer.setViewWindow(-half, half, -half, half);
    renderer.setClippingPlanes(10.0f, -10.0f);
}

#endif
