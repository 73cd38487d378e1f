#ifndef TARVELIN_OUTPUT_RENDERER_H
#define TARVELIN_OUTPUT_RENDERER_H

// The drawing interface that model objects draw themselves into when the
// display recorder asks them to. Only the primitives the model objects use are
// declared here; the window device behind it lives in the output folder.

class Vector;

class Renderer {
public:
    virtual ~Renderer() = default;

    // A point of `width` pixels at pos (x, y, z), coloured through the colour map.
    virtual int drawPoint(const Vector &pos, float value, int width) = 0;

    // A text of n characters at pos (x, y, z); justification 'l', 'r', 'c'
    // horizontally and 'b', 't' vertically.
    virtual int drawText(const Vector &pos, const char *text, int n, char horizontalJustify,
                         char verticalJustify) = 0;
};

#endif
