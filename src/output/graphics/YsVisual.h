#ifndef TARVELIN_OUTPUT_GRAPHICS_YSVISUAL_H
#define TARVELIN_OUTPUT_GRAPHICS_YSVISUAL_H

// Shows, at every commit, the yield surfaces of one yield-surface beam
// element together with its current force points, in a window of its own.
// It knows the element only through the Element interface: the element's
// "ysVisual" response tells the display mode in which the element draws its
// surfaces (any element answers with none, and then draws itself in mode 0).
// An element that has left its Domain is no longer drawn: the recorder
// says so once and stops, rather than reach the freed element.

#include "domain/Recorder.h"
#include "output/TableColourMap.h"

class Domain;
class Element;
class OpenGLRenderer;

class YsVisual : public Recorder {
public:
    YsVisual(Element &theElement, const char *title, double scale, int xLoc, int yLoc, int width,
             int height);
    ~YsVisual() override;

    YsVisual(const YsVisual &) = delete;
    YsVisual &operator=(const YsVisual &) = delete;

    // False when no window could be opened: every record then answers -1.
    bool hasRenderer() const;
    int getDisplayMode() const { return displayMode; }

    int record(int commitTag, double time) override;
    int playback(int commitTag) override;
    int restart() override;

private:
    // The element while it is still the one of its tag in its Domain.
    Element *liveElement();

    Element *ysEle;
    Domain *theDomain;
    int eleTag;
    long long eleIdentity;
    int displayMode = 0;
    TableColourMap theMap;
    OpenGLRenderer *theRenderer = nullptr;
};

#endif
