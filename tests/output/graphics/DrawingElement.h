/*
 * A drawing call first logs its mode and factor, then sends either the surface or the line to the
 * renderer and returns the preset result. The surface mode is found through the response pair:
 * setResponse hands out a handle carrying the mode number, and getResponse answers that number
 * with itself. The remaining Element operations are inert, backed by empty members.
 */
#ifndef TARVELIN_TESTS_OUTPUT_GRAPHICS_DRAWINGELEMENT_H
#define TARVELIN_TESTS_OUTPUT_GRAPHICS_DRAWINGELEMENT_H

// An element without nodes or stiffness that only draws: a line between two
// given points scaled by the display factor, and, in the display mode of the
// yield-surface elements (its "ysVisual" response answers 2745), a square
// "surface" of half-width 1 around the origin with its force point. It
// remembers how it was asked to draw and answers a chosen result.

#include <vector>

#include "core/ID.h"
#include "core/Information.h"
#include "core/Matrix.h"
#include "core/Vector.h"
#include "domain/Element.h"
#include "domain/ElementResponseHandle.h"
#include "domain/Renderer.h"

class DrawingElement : public Element {
public:
    static constexpr int surfaceMode = 2745;

    DrawingElement(int tag, double x1, double y1, double x2, double y2, bool hasSurface = false)
        : Element(tag, 9001), end1(3), end2(3), hasSurface(hasSurface) {
        end1(0) = x1;
        end1(1) = y1;
        end2(0) = x2;
        end2(1) = y2;
    }

    // Logging comes before the branch, so surface drawings are remembered too. The status of the
    // renderer calls is dropped; only the preset result goes back.
    int displaySelf(Renderer &renderer, int mode, float fact) override {
        modes.push_back(mode);
        factors.push_back(fact);
        if (mode == surfaceMode) {
            Matrix square(4, 3);
            double corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (int i = 0; i < 4; i++) {
                square(i, 0) = corners[i][0];
                square(i, 1) = corners[i][1];
            }
            // One value for each corner row of the square.
            Vector values(4);
            renderer.drawPolygon(square, values);
            Vector force(3);
            force(0) = 0.5;
            renderer.drawPoint(force, 0.0f, 5);
            return result;
        }
        // The factor scales the end points themselves, not a displacement: an end at (4, 0) with
        // factor 0.5 is drawn at (2, 0). The surface above ignores the factor.
        renderer.drawLine(end1 * fact, end2 * fact, 0.0f, 0.0f, 1, 1);
        return result;
    }

    // The count is tested before argv[0] is read, so an empty argument list is refused without
    // touching it.
    ResponseHandle *setResponse(const char **argv, int argc, Information &) override {
        if (hasSurface && argc == 1 && std::string(argv[0]) == "ysVisual")
            return new ElementResponseHandle(this, surfaceMode);
        return nullptr;
    }
    int getResponse(int responseID, Information &) override {
        return responseID == surfaceMode ? surfaceMode : -1;
    }

    int getNumNodes() const override { return 0; }
    const ID &getNodeTags() const override { return noNodes; }
    // Null goes with the node count of 0: there is no array to walk.
    Node **getNodePtrs() override { return nullptr; }
    int getNumDOF() const override { return 0; }
    int commitState() override { return 0; }
    int revertToLastCommit() override { return 0; }
    int revertToStart() override { return 0; }
    // The references returned here and below point to members, so they hold only while the element
    // lives.
    const Matrix &getTangentStiff() override { return noMatrix; }
    const Matrix &getInitialStiff() override { return noMatrix; }
    void zeroLoad() override {}
    int addLoad(ElementalLoad *, double) override { return 0; }
    int addInertiaLoadToUnbalance(const Vector &) override { return 0; }
    const Vector &getResistingForce() override { return noVector; }
    void Print(MessageStream &, int = 0) override {}
    int sendSelf(int, ObjectChannel &) override { return -1; }
    int recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) override { return -1; }

    // Entry i of both lists belongs to the same drawing call; neither list is ever cleared here.
    std::vector<int> modes;
    std::vector<float> factors;
    // A test sets this to a non-zero value, such as -3, to play an element that fails to draw.
    int result = 0;

private:
    Vector end1, end2;
    bool hasSurface;
    ID noNodes{0};
    Matrix noMatrix{0, 0};
    Vector noVector{0};
};

#endif
