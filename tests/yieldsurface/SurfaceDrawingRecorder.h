/*
 * Stands in for a real renderer in the drawing tests: points and lines are appended to public
 * vectors in the order they are drawn, and the image calls are counted. A test hands it to a
 * surface, lets the surface draw, and then inspects the vectors or counts lines by colour.
 */
#ifndef TARVELIN_TESTS_YIELDSURFACE_SURFACEDRAWINGRECORDER_H
#define TARVELIN_TESTS_YIELDSURFACE_SURFACEDRAWINGRECORDER_H

// A renderer that keeps what the yield surfaces and their beams draw: the
// explicitly coloured lines and points, and the image frames.

#include <vector>

#include "core/Vector.h"
#include "output/RendererStub.h"

// The using-declarations keep the base class's other drawLine and drawPoint overloads visible,
// which the overrides would otherwise hide by name.
class SurfaceDrawingRecorder : public RendererStub {
public:
    using RendererStub::drawLine;
    using RendererStub::drawPoint;

    struct Line {
        double x1, y1, x2, y2;
        double r, g, b;
    };
    struct Point {
        double x, y;
        double r, g, b;
        int size;
    };

    int clearImage() override { return ++clears, 0; }
    int startImage() override { return ++starts, 0; }
    int doneImage() override { return ++dones, 0; }
    int drawPoint(const Vector &pos, const Vector &rgb, int size) override {
        points.push_back({pos(0), pos(1), rgb(0), rgb(1), rgb(2), size});
        return 0;
    }
    // Just the colour of the first end is kept; the second colour and both integers are dropped.
    int drawLine(const Vector &p1, const Vector &p2, const Vector &rgb1, const Vector &, int,
                 int) override {
        lines.push_back({p1(0), p1(1), p2(0), p2(1), rgb1(0), rgb1(1), rgb1(2)});
        return 0;
    }

    // The lines of one colour.
    int count(double r, double g, double b) const {
        // Colours are compared exactly, so ask with the same values that were drawn.
        int n = 0;
        for (const Line &l : lines)
            if (l.r == r && l.g == g && l.b == b)
                n++;
        return n;
    }
    // The image counters keep running; the drawn lines and points alone are forgotten.
    void clear() {
        lines.clear();
        points.clear();
    }

    std::vector<Line> lines;
    std::vector<Point> points;
    int clears = 0, starts = 0, dones = 0;
};

#endif
