#ifndef TARVELIN_OUTPUT_GRAPHICS_OPENGLRENDERER_H
#define TARVELIN_OUTPUT_GRAPHICS_OPENGLRENDERER_H

// The renderer that draws with OpenGL into a window of its own. It keeps a
// viewing model of the classic kind (view reference point, view plane normal,
// view up vector, projection reference point, view window, clipping planes,
// projection and fill modes, port window), turns it into the model-view and
// projection matrices at the start of every image, and draws in immediate
// mode. Given an echo file name, it also writes every image to that file as
// text (the view at its start and every point, line and polygon vertex, with
// the colour drawn), which the image-replay player reads back.
//
// Its sharp edge: the clipping planes and the view window have no useful
// value until set, and startImage needs a view plane normal (or a projection
// reference point off the view reference point) and an up vector that is not
// parallel to it.

#include <fstream>
#include <string>

#include "core/Matrix.h"
#include "core/Vector.h"
#include "domain/Renderer.h"

class OpenGLDevice;

class OpenGLRenderer : public Renderer {
public:
    OpenGLRenderer(const char *title, int xLoc, int yLoc, int width, int height, ColourMap &theMap);
    // fileName names the echo file (null: none); a bmpImage only draws the
    // message that saving to a BMP file alone is no longer offered.
    OpenGLRenderer(const char *title, int xLoc, int yLoc, int width, int height, ColourMap &theMap,
                   const char *fileName, const char *bmpImage);
    ~OpenGLRenderer() override;

    // False when neither a window nor an off-screen buffer could be opened;
    // such a renderer draws nothing and answers -1.
    bool isOpen() const;

    int clearImage() override;
    int saveImage(const char *fileName) override;
    using Renderer::saveImage;
    int startImage() override;
    int doneImage() override;

    int drawPoint(const Vector &pos, const Vector &rgb, int width) override;
    int drawPoint(const Vector &pos, float value, int width) override;
    int drawLine(const Vector &end1, const Vector &end2, const Vector &rgb1, const Vector &rgb2,
                 int width, int style) override;
    int drawLine(const Vector &end1, const Vector &end2, float value1, float value2, int width,
                 int style) override;
    int drawPolygon(const Matrix &vertices, const Matrix &rgb) override;
    int drawPolygon(const Matrix &vertices, const Vector &values) override;
    int drawText(const Vector &pos, const char *text, int n, char horizontalJustify,
                 char verticalJustify) override;

    int setVRP(float x, float y, float z) override;
    int setVPN(float x, float y, float z) override;
    int setVUP(float x, float y, float z) override;
    int setViewWindow(float uMin, float uMax, float vMin, float vMax) override;
    int setClippingPlanes(float front, float back) override;
    int setProjectionMode(const char *mode) override;
    int setFillMode(const char *mode) override;
    int setPRP(float u, float v, float n) override;
    int setPortWindow(float left, float right, float bottom, float top) override;

private:
    void open(const char *fileName);
    void vertex(const Vector &pos, float r, float g, float b);
    int line(const Vector &end1, const Vector &end2, const float rgb1[3], const float rgb2[3],
             int width);
    int polygon(const Matrix &vertices, const Matrix *rgb, const Vector *values);

    int height;
    int width;
    int xLoc;
    int yLoc;
    std::string title;

    std::ofstream theFile;
    std::string fileName;

    OpenGLDevice *theDevice;

    Vector VRP;
    Vector VPN;
    Vector VUP;
    Vector PRP;
    Matrix viewMatrix;
    Matrix projMatrix;
    int projectionMode = 0; // 0 parallel, 1 perspective
    Vector vpWindow;        // uMin, uMax, vMin, vMax
    // Until set, the planes let through what lies within one unit of the
    // view plane.
    double clippingPlanes[2] = {1.0, -1.0}; // front, back
    Vector portWindow;                      // left, right, bottom, top
    int fillMode = 0;                       // 0 wire, 1 filled

    float modelViewFloats[16];
    float projectionFloats[16];
};

#endif
