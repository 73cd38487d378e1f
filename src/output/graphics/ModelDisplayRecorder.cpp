/*
 * Draws a domain's elements and nodes through a renderer it owns, and forwards view settings to
 * that renderer. Both constructors go through create, which also makes the recorder the current
 * one when its window opened; that file-wide pointer is what current() hands out. Each drawing
 * runs through record: clear if asked, fill in view settings not yet given, then let elements and
 * after them nodes draw between startImage and doneImage. Three setters note their success in
 * flags, and record reads these to decide which defaults it still has to work out.
 */
#include "output/graphics/ModelDisplayRecorder.h"

#include <algorithm>
#include <cmath>

#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/Element.h"
#include "domain/ElementIter.h"
#include "domain/Node.h"
#include "domain/NodeIter.h"
#include "output/graphics/OpenGLRenderer.h"

namespace {

// Shared by all recorders and not owning: create points it at the newest one whose window opened,
// and a destructor resets it to null.
ModelDisplayRecorder *theDisplayRecorder = nullptr;

} // namespace

ModelDisplayRecorder::ModelDisplayRecorder(const char *title, int xLoc, int yLoc, int width,
                                           int height, Domain &theDomain, int wipeFlag)
    : theDomain(theDomain), wipeFlag(wipeFlag) {
    create(title, xLoc, yLoc, width, height, nullptr);
}

ModelDisplayRecorder::ModelDisplayRecorder(const char *title, int xLoc, int yLoc, int width,
                                           int height, const char *bmpImage, Domain &theDomain)
    : theDomain(theDomain), wipeFlag(1) {
    create(title, xLoc, yLoc, width, height, bmpImage);
}

void ModelDisplayRecorder::create(const char *title, int xLoc, int yLoc, int width, int height,
                                  const char *bmpImage) {
    // The renderer is made even when no window opens, so the other methods can use the pointer
    // without a null check.
    theRenderer = new OpenGLRenderer(title, xLoc, yLoc, width, height, theMap, nullptr, bmpImage);
    if (theRenderer->isOpen()) {
        theDisplayRecorder = this;
        madeCurrent = true;
    }
}

ModelDisplayRecorder::~ModelDisplayRecorder() {
    // Whichever recorder was current: the view commands then act on none.
    if (madeCurrent)
        theDisplayRecorder = nullptr;
    delete theRenderer;
}

ModelDisplayRecorder *ModelDisplayRecorder::current() {
    return theDisplayRecorder;
}

bool ModelDisplayRecorder::hasWindow() const {
    return theRenderer->isOpen();
}

int ModelDisplayRecorder::record(int, double) {
    // Only the value 1 clears here; with any other value record goes straight on to the view and
    // the drawing.
    if (wipeFlag == 1)
        theRenderer->clearImage();

    // The defaults come from the model as it is at the first drawing: the
    // view centred on it, a window a little larger than its largest extent,
    // and clipping planes beyond its diagonal.
    if (!vrpSet || !vpWindowSet || !clippingPlaneDistancesSet) {
        // The bounds hold the three minima first, then the three maxima. For a model from (0, 0,
        // 0) to (10, 4, 0) the view centres on (5, 2, 0), d is 0.625 * 10 = 6.25, giving a window
        // 12.5 wide, and D is sqrt(116), about 10.77.
        const Vector &bounds = theDomain.getBounds();
        double xMin = bounds(0), yMin = bounds(1), zMin = bounds(2);
        double xMax = bounds(3), yMax = bounds(4), zMax = bounds(5);
        double dx = xMax - xMin, dy = yMax - yMin, dz = zMax - zMin;
        // The defaults go through this class's own setters, so a success sets the flag and later
        // drawings keep the same view even if the model grows. A refused default is worked out
        // again at the next drawing.
        if (!vrpSet)
            setVRP(static_cast<float>((xMin + xMax) / 2.0), static_cast<float>((yMin + yMax) / 2.0),
                   static_cast<float>((zMin + zMax) / 2.0));
        if (!vpWindowSet) {
            float d = static_cast<float>(0.625 * std::max(dx, std::max(dy, dz)));
            setViewWindow(-d, d, -d, d);
        }
        if (!clippingPlaneDistancesSet) {
            float D = static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
            setClippingPlanes(D, -D);
        }
    }

    // A failure to set up the view has been reported; the model is drawn
    // all the same, as it always was.
    theRenderer->startImage();

    // Overwritten by each displaySelf below; a negative answer is reported and the loop goes on to
    // the next one.
    int result = 0;
    float factor = static_cast<float>(displayFactor);
    // A mode of 0 skips its pass. Both modes start at -1, so elements and nodes are drawn even if
    // displayModel was never called.
    if (eleMode != 0) {
        ElementIter &elements = theDomain.getElements();
        for (Element *element = elements(); element != nullptr; element = elements()) {
            result = element->displaySelf(*theRenderer, eleMode, factor);
            if (result < 0)
                *consoleStream << "Renderer::displayModel() - Element: \n"
                               << element->getTag() << " failed to display itself\n";
        }
    }
    if (nodeMode != 0) {
        NodeIter &nodes = theDomain.getNodes();
        for (Node *node = nodes(); node != nullptr; node = nodes()) {
            result = node->displaySelf(*theRenderer, nodeMode, factor);
            if (result < 0)
                *consoleStream << "Renderer::displayModel() - Node: " << node->getTag()
                               << " failed to display itself\n";
        }
    }
    theRenderer->doneImage();
    return result;
}

int ModelDisplayRecorder::playback(int) {
    return 0;
}

int ModelDisplayRecorder::restart() {
    return 0;
}

// The flag rises only when the renderer accepts the point; a refusal leaves an earlier choice, or
// the pending default, in force.
int ModelDisplayRecorder::setVRP(float x, float y, float z) {
    int result = theRenderer->setVRP(x, y, z);
    if (result == 0)
        vrpSet = true;
    return result;
}

int ModelDisplayRecorder::setVPN(float x, float y, float z) {
    return theRenderer->setVPN(x, y, z);
}

int ModelDisplayRecorder::setVUP(float x, float y, float z) {
    return theRenderer->setVUP(x, y, z);
}

int ModelDisplayRecorder::setViewWindow(float uMin, float uMax, float vMin, float vMax) {
    int result = theRenderer->setViewWindow(uMin, uMax, vMin, vMax);
    if (result == 0)
        vpWindowSet = true;
    return result;
}

int ModelDisplayRecorder::setClippingPlanes(float front, float back) {
    int result = theRenderer->setClippingPlanes(front, back);
    if (result == 0)
        clippingPlaneDistancesSet = true;
    return result;
}

int ModelDisplayRecorder::setProjectionMode(const char *mode) {
    return theRenderer->setProjectionMode(mode);
}

int ModelDisplayRecorder::setFillMode(const char *mode) {
    return theRenderer->setFillMode(mode);
}

int ModelDisplayRecorder::setPRP(float u, float v, float n) {
    return theRenderer->setPRP(u, v, n);
}

int ModelDisplayRecorder::setPortWindow(float left, float right, float bottom, float top) {
    return theRenderer->setPortWindow(left, right, bottom, top);
}

// The modes and factor stay in force for later commits too. The arguments passed to record are
// placeholders, since it ignores both.
int ModelDisplayRecorder::displayModel(int eleFlag, int nodeFlag, float displayFact) {
    eleMode = eleFlag;
    nodeMode = nodeFlag;
    displayFactor = displayFact;
    return record(0, 0.0);
}

int ModelDisplayRecorder::clearImage() {
    return theRenderer->clearImage();
}

int ModelDisplayRecorder::saveImage(const char *fileName) {
    return theRenderer->saveImage(fileName);
}

// Static, so it needs no current recorder: the image is chosen by name through Renderer.
int ModelDisplayRecorder::saveImage(const char *imageName, const char *fileName) {
    return Renderer::saveImage(imageName, fileName);
}
