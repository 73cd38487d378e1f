#ifndef TARVELIN_DOMAIN_RENDERER_H
#define TARVELIN_DOMAIN_RENDERER_H

// Everything the system draws goes through a Renderer: nodes and elements
// draw themselves into one when the display recorder asks them to, and the
// plotters and the image-replay player draw axes, curves and lines with it.
// A renderer colours values through a colour map it does not own (whoever
// makes the renderer makes the map first and deletes it after the renderer),
// and every live renderer is registered under its title so that an image can
// be saved by naming its window.
//
// All operations answer 0 on success and a negative value on failure; the
// meaning of the view values is that of the OpenGL renderer. Positions are
// Vectors whose first three entries are x, y and z; every number handed to a
// drawing operation is narrowed to single precision.

class ColourMap;
class Matrix;
class Vector;

class Renderer {
public:
    Renderer(const char *title, ColourMap &theMap);
    // Defined here, like every virtual operation with a body, so that the
    // targets that only call a renderer need nothing above the domain.
    virtual ~Renderer() { unregister(*this); }

    Renderer(const Renderer &) = delete;
    Renderer &operator=(const Renderer &) = delete;

    virtual int clearImage() = 0;
    // The base saves nothing: it says so and answers -1.
    virtual int saveImage(const char *) { return noImageWriter(); }
    // Begins an image (applies the current view) and ends it (shows it).
    virtual int startImage() = 0;
    virtual int doneImage() = 0;

    // A point of `width` pixels, coloured explicitly (red, green, blue in
    // 0..1) or through the colour map.
    virtual int drawPoint(const Vector &pos, const Vector &rgb, int width) = 0;
    virtual int drawPoint(const Vector &pos, float value, int width) = 0;

    // A line with its own colour at each end, given or through the colour map.
    virtual int drawLine(const Vector &end1, const Vector &end2, const Vector &rgb1,
                         const Vector &rgb2, int width, int style) = 0;
    virtual int drawLine(const Vector &end1, const Vector &end2, float value1, float value2,
                         int width, int style) = 0;

    // A polygon with one vertex (x, y, z) per row, coloured per vertex by a
    // row of rgb or through the colour map.
    virtual int drawPolygon(const Matrix &vertices, const Matrix &rgb) = 0;
    virtual int drawPolygon(const Matrix &vertices, const Vector &values) = 0;

    // Kept so that renderers may offer one more primitive; nothing calls it
    // and the base does nothing.
    virtual int drawExtra(int, int, int, int) { return 0; }

    // A text of n characters at pos; justification 'l', 'r', 'c'
    // horizontally and 'b', 't' vertically.
    virtual int drawText(const Vector &pos, const char *text, int n, char horizontalJustify,
                         char verticalJustify) = 0;

    // The viewing model: view reference point, view plane normal, view up
    // vector, view window (u and v limits), front and back clipping planes,
    // projection and fill modes, projection reference point and the part of
    // the window (-1 to 1 both ways) the image goes to.
    virtual int setVRP(float x, float y, float z) = 0;
    virtual int setVPN(float x, float y, float z) = 0;
    virtual int setVUP(float x, float y, float z) = 0;
    virtual int setViewWindow(float uMin, float uMax, float vMin, float vMax) = 0;
    virtual int setClippingPlanes(float front, float back) = 0;
    virtual int setProjectionMode(const char *mode) = 0;
    virtual int setFillMode(const char *mode) = 0;
    virtual int setPRP(float u, float v, float n) = 0;
    virtual int setPortWindow(float left, float right, float bottom, float top) = 0;

    // Saves the image of the first registered renderer titled rendererTitle.
    // No renderer of that title: a message and -1.
    static int saveImage(const char *rendererTitle, const char *fileName);

protected:
    ColourMap &theMap;

private:
    static void unregister(Renderer &renderer);
    static int noImageWriter();
};

#endif
