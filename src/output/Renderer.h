#ifndef TARVELIN_OUTPUT_RENDERER_H
#define TARVELIN_OUTPUT_RENDERER_H

// The drawing interface that model objects draw themselves into when the
// display recorder asks them to. Only the primitives the model objects use are
// declared here; the window device behind it lives in the output folder.

class Vector;

class Renderer {
public:
    virtual ~Renderer() = default;

    // Begins and ends one image, and clears the picture. The yield surfaces
    // frame what they draw with these; a renderer that keeps no images
    // needs nothing of them.
    virtual int clearImage() { return 0; }
    virtual int startImage() { return 0; }
    virtual int doneImage() { return 0; }

    // A point of `width` pixels at pos (x, y, z), coloured explicitly (red,
    // green, blue in 0..1) or through the colour map.
    virtual int drawPoint(const Vector &, const Vector &, int) { return 0; }
    virtual int drawPoint(const Vector &pos, float value, int width) = 0;

    // A line from end1 to end2 (x, y, z each) with its own colour at each
    // end, given or through the colour map.
    virtual int drawLine(const Vector &, const Vector &, const Vector &, const Vector &, int, int) {
        return 0;
    }
    virtual int drawLine(const Vector &end1, const Vector &end2, float value1, float value2,
                         int width, int style) = 0;

    // A text of n characters at pos (x, y, z); justification 'l', 'r', 'c'
    // horizontally and 'b', 't' vertically.
    virtual int drawText(const Vector &pos, const char *text, int n, char horizontalJustify,
                         char verticalJustify) = 0;
};

#endif
