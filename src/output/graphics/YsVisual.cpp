/*
 * Redraws one element in its own window each time record is called. The constructor asks the
 * element for its display mode and fixes a view that record reuses unchanged. Before drawing,
 * record goes through liveElement, which compares the stored pointer, tag and identity with what
 * the Domain holds now.
 */
#include "output/graphics/YsVisual.h"

#include "core/Information.h"
#include "core/MessageStream.h"
#include "domain/Domain.h"
#include "domain/Element.h"
#include "domain/ResponseHandle.h"
#include "output/graphics/OpenGLRenderer.h"

YsVisual::YsVisual(Element &theElement, const char *title, double scale, int xLoc, int yLoc,
                   int width, int height)
    : ysEle(&theElement), theDomain(theElement.getDomain()), eleTag(theElement.getTag()),
      eleIdentity(theElement.getIdentity()) {
    const char *words[] = {"ysVisual"};
    Information info;
    ResponseHandle *response = ysEle->setResponse(words, 1, info);
    // Without a response the mode stays 0 and construction goes on; the response object is deleted
    // here once its number is read.
    if (response != nullptr) {
        displayMode = response->getResponse();
        delete response;
    } else {
        *consoleStream << "YsVisual only works on elements derived from InelasticYS2DGNL\n";
    }

    // A window of its own, like the plotters'.
    theRenderer = new OpenGLRenderer(title, xLoc, yLoc, width, height, theMap);
    if (!theRenderer->isOpen()) {
        delete theRenderer;
        theRenderer = nullptr;
        *consoleStream << "WARNING: YsVisual::createView - Renderer not available\n";
        return;
    }
    float limit = static_cast<float>(scale);
    // Looks along the z axis with y upwards. The view window is a square about the origin: a scale
    // of 2 shows -2 to 2 both ways.
    theRenderer->setVRP(0.0f, 0.0f, 0.0f);
    theRenderer->setVPN(0.0f, 0.0f, 1.0f);
    theRenderer->setVUP(0.0f, 1.0f, 0.0f);
    theRenderer->setFillMode("wire");
    theRenderer->setClippingPlanes(1.0f, -1.0f);
    theRenderer->setPRP(0.0f, 0.0f, 10.0f);
    theRenderer->setPortWindow(-1.0f, 1.0f, -1.0f, 1.0f);
    theRenderer->setViewWindow(-limit, limit, -limit, limit);
    theRenderer->clearImage();
    theRenderer->doneImage();
}

YsVisual::~YsVisual() {
    delete theRenderer;
}

bool YsVisual::hasRenderer() const {
    return theRenderer != nullptr;
}

Element *YsVisual::liveElement() {
    if (ysEle == nullptr || theDomain == nullptr)
        return ysEle;
    Element *now = theDomain->getElement(eleTag);
    // The pointer is compared first, so a null or different result is never dereferenced, nor is
    // the old element. The identity catches a new element that took over both the tag and the
    // address.
    if (now != ysEle || now->getIdentity() != eleIdentity) {
        *consoleStream << "WARNING YsVisual::record() - element " << eleTag
                       << " is no longer in the Domain; it is not drawn any more\n";
        // Later calls return at the top of this method, which keeps the warning from being
        // repeated.
        ysEle = nullptr;
    }
    return ysEle;
}

int YsVisual::record(int, double) {
    if (theRenderer == nullptr)
        return -1;
    Element *element = liveElement();
    // A vanished element is no failure of the recorder, so the answer is 0; the last image is left
    // uncleared.
    if (element == nullptr)
        return 0;
    theRenderer->clearImage();
    theRenderer->startImage();
    element->displaySelf(*theRenderer, displayMode, 1.0f);
    theRenderer->doneImage();
    return 0;
}

int YsVisual::playback(int) {
    return 0;
}

int YsVisual::restart() {
    return 0;
}
