#ifndef TARVELIN_TESTS_ELEMENT_BRICK_LINECOUNTER_H
#define TARVELIN_TESTS_ELEMENT_BRICK_LINECOUNTER_H

// A renderer for the bricks' pictures: counts the lines drawn, remembers
// the heights (z) of the last one's ends and answers each with `answer`.

#include "core/Vector.h"
#include "output/RendererStub.h"

class LineCounter : public RendererStub {
public:
    using RendererStub::drawLine;
    int drawLine(const Vector &a, const Vector &b, float, float, int, int) override {
        lines++;
        last[0] = a(2);
        last[1] = b(2);
        return answer;
    }
    int answer = 0;
    int lines = 0;
    double last[2] = {0, 0};
};

#endif
