#ifndef TARVELIN_OUTPUT_GRAPHICS_MODELDISPLAYRECORDER_H
#define TARVELIN_OUTPUT_GRAPHICS_MODELDISPLAYRECORDER_H

// Draws the whole model (every element and node drawing itself) into a
// window of its own at every commit. The view commands of the interpreter
// (vrp, vpn, vup, viewWindow, plane, projection, fill, prp, port, display,
// clearImage, saveImage) steer the picture of the current display recorder:
// the one made last, until any display recorder is deleted.
//
// Its sharp edge: the view reference point, the view window and the
// clipping planes default to the model's extent at the first drawing, but
// the view plane normal (or the projection reference point) and the up
// vector must be set by the script before it.

#include "domain/Recorder.h"
#include "output/TableColourMap.h"

class Domain;
class OpenGLRenderer;

class ModelDisplayRecorder : public Recorder {
public:
    ModelDisplayRecorder(const char *title, int xLoc, int yLoc, int width, int height,
                         Domain &theDomain, int wipeFlag);
    // Clears before every drawing; bmpImage only draws the renderer's
    // message that saving to a BMP file alone is no longer offered.
    ModelDisplayRecorder(const char *title, int xLoc, int yLoc, int width, int height,
                         const char *bmpImage, Domain &theDomain);
    ~ModelDisplayRecorder() override;

    ModelDisplayRecorder(const ModelDisplayRecorder &) = delete;
    ModelDisplayRecorder &operator=(const ModelDisplayRecorder &) = delete;

    // False when no window could be opened: such a recorder must not be kept.
    bool hasWindow() const;

    // Draws the model; the answer of the last displaySelf (0 when none).
    int record(int commitTag, double time) override;
    int playback(int commitTag) override;
    int restart() override;

    int setVRP(float x, float y, float z);
    int setVPN(float x, float y, float z);
    int setVUP(float x, float y, float z);
    int setViewWindow(float uMin, float uMax, float vMin, float vMax);
    int setClippingPlanes(float front, float back);
    int setProjectionMode(const char *mode);
    int setFillMode(const char *mode);
    int setPRP(float u, float v, float n);
    int setPortWindow(float left, float right, float bottom, float top);
    // Stores the modes and the factor and draws at once.
    int displayModel(int eleFlag, int nodeFlag, float displayFact);
    int clearImage();
    int saveImage(const char *fileName);
    static int saveImage(const char *imageName, const char *fileName);

    // The recorder the view commands act on, or null.
    static ModelDisplayRecorder *current();

private:
    void create(const char *title, int xLoc, int yLoc, int width, int height, const char *bmpImage);

    TableColourMap theMap;
    OpenGLRenderer *theRenderer = nullptr;
    // Only a recorder whose window opened becomes the current one: a
    // refused one, deleted at once, leaves the current one in force.
    bool madeCurrent = false;
    Domain &theDomain;
    int eleMode = -1;
    int nodeMode = -1;
    double displayFactor = 1.0;
    int wipeFlag;
    bool vrpSet = false;
    bool vpWindowSet = false;
    bool clippingPlaneDistancesSet = false;
};

#endif
