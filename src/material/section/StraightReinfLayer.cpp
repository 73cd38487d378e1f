/*
 * Turns a line between two stored end points into an array of bars that share one area, working
 * the positions out anew at each getReinfBars call.
 */
#include "material/section/StraightReinfLayer.h"

#include <new>

#include "core/MessageStream.h"
#include "material/section/ReinfBar.h"

StraightReinfLayer::StraightReinfLayer(int materialID, int numReinfBars, double reinfBarArea,
                                       const Vector &initialPosition, const Vector &finalPosition)
    : ReinfLayer(materialID, numReinfBars, reinfBarArea), initPosit(initialPosition),
      finalPosit(finalPosition) {}

ReinfLayer *StraightReinfLayer::getCopy() const {
    StraightReinfLayer *copy =
        new StraightReinfLayer(matID, nReinfBars, area, initPosit, finalPosit);
    return copy;
}

// The array is made with new[] and not kept here, so the caller owns it and frees it with
// delete[]. Null means either no bars or no memory.
ReinfBar *StraightReinfLayer::getReinfBars() const {
    if (nReinfBars <= 0)
        return nullptr;
    ReinfBar *bars = new (std::nothrow) ReinfBar[nReinfBars];
    if (bars == nullptr)
        return nullptr;

    Vector position(2);
    // A single bar is handled apart because the spacing below divides by nReinfBars - 1.
    if (nReinfBars == 1) {
        position(0) = (initPosit(0) + finalPosit(0)) / 2.0;
        position(1) = (initPosit(1) + finalPosit(1)) / 2.0;
        bars[0].setPosition(position);
        bars[0].setArea(area);
        return bars;
    }
    // Five bars from (0, 0) to (8, 4) give dy = 2 and dz = 1: bar 3 sits at (6, 3) and bar 4 on
    // the end point.
    double dy = (finalPosit(0) - initPosit(0)) / (nReinfBars - 1);
    double dz = (finalPosit(1) - initPosit(1)) / (nReinfBars - 1);
    for (int i = 0; i < nReinfBars; i++) {
        position(0) = initPosit(0) + dy * i;
        position(1) = initPosit(1) + dz * i;
        bars[i].setPosition(position);
        bars[i].setArea(area);
    }
    return bars;
}

void StraightReinfLayer::Print(MessageStream &s, int) const {
    s << "\nReinforcing Layer type:  Straight";
    s << "\nMaterial ID: " << matID;
    s << "\nReinf. bar diameter: " << barDiam;
    s << "\nReinf. bar area: " << area;
    s << "\nInitial Position: " << initPosit;
    s << "\nFinal Position: " << finalPosit;
}
