/*
 * Each drawing and view operation returns 0 and ignores its arguments, so calling code that checks
 * the status sees no failure. Nothing is recorded here; a derived class keeps whatever its test
 * wants to check. The base class needs a colour map at construction, and one map shared by all
 * stubs fills that place.
 */
#ifndef TARVELIN_TESTS_OUTPUT_RENDERERSTUB_H
#define TARVELIN_TESTS_OUTPUT_RENDERERSTUB_H

// A renderer that draws nothing and answers 0 to everything, for tests that
// watch what an object asks of its renderer: derive and override the
// operations of interest (bring the others in with `using`).

#include "domain/Renderer.h"
#include "output/TableColourMap.h"

class RendererStub : public Renderer {
public:
    explicit RendererStub(const char *title = "stub") : Renderer(title, stubMap()) {}

    int clearImage() override { return 0; }
    int startImage() override { return 0; }
    int doneImage() override { return 0; }
    // Overriding one overload in a derived class hides the others of that name there, though calls
    // through a Renderer reference still reach them.
    int drawPoint(const Vector &, const Vector &, int) override { return 0; }
    int drawPoint(const Vector &, float, int) override { return 0; }
    int drawLine(const Vector &, const Vector &, const Vector &, const Vector &, int,
                 int) override {
        return 0;
    }
    int drawLine(const Vector &, const Vector &, float, float, int, int) override { return 0; }
    int drawPolygon(const Matrix &, const Matrix &) override { return 0; }
    int drawPolygon(const Matrix &, const Vector &) override { return 0; }
    int drawText(const Vector &, const char *, int, char, char) override { return 0; }
    int setVRP(float, float, float) override { return 0; }
    int setVPN(float, float, float) override { return 0; }
    int setVUP(float, float, float) override { return 0; }
    int setViewWindow(float, float, float, float) override { return 0; }
    int setClippingPlanes(float, float) override { return 0; }
    int setProjectionMode(const char *) override { return 0; }
    int setFillMode(const char *) override { return 0; }
    int setPRP(float, float, float) override { return 0; }
    int setPortWindow(float, float, float, float) override { return 0; }

private:
    // Static because it runs before the base is constructed, when a member map would not exist
    // yet; the map is built on first use.
    static TableColourMap &stubMap() {
        static TableColourMap map;
        return map;
    }
};

#endif
