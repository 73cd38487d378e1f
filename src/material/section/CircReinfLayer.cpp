/*
 * Turns a layer of reinforcing bars on a circular arc into an array of bars with positions and
 * areas. Both constructors reduce to a centre, a radius and two angles, so getReinfBars and
 * getCopy need not know whether the layer began as a full circle. Angles stay in degrees until
 * getReinfBars converts them.
 */
#include "material/section/CircReinfLayer.h"

#include <cmath>
#include <new>

#include "core/MessageStream.h"
#include "material/section/ReinfBar.h"

CircReinfLayer::CircReinfLayer(int materialID, int numReinfBars, double reinfBarArea,
                               const Vector &centerPosition, double arcRadius, double initialAngle,
                               double finalAngle)
    : ReinfLayer(materialID, numReinfBars, reinfBarArea), centerPosit(centerPosition),
      arcRad(arcRadius), initAng(initialAngle), finalAng(finalAngle) {}

// The last bar stops one spacing short of 360 degrees, or it would fall on the first: 4 bars end
// at 270 and sit at 0, 90, 180 and 270. A count of 0 skips the division.
CircReinfLayer::CircReinfLayer(int materialID, int numReinfBars, double reinfBarArea,
                               const Vector &centerPosition, double radius)
    : ReinfLayer(materialID, numReinfBars, reinfBarArea), centerPosit(centerPosition),
      arcRad(radius), initAng(0.0),
      finalAng(numReinfBars > 0 ? 360.0 - 360.0 / numReinfBars : 0.0) {}

ReinfLayer *CircReinfLayer::getCopy() const {
    return new CircReinfLayer(matID, nReinfBars, area, centerPosit, arcRad, initAng, finalAng);
}

// The caller owns the array and frees it with delete[]; null means fewer than two bars or a failed
// allocation.
ReinfBar *CircReinfLayer::getReinfBars() const {
    if (nReinfBars < 2)
        return nullptr;
    ReinfBar *bars = new (std::nothrow) ReinfBar[nReinfBars];
    if (bars == nullptr)
        return nullptr;

    const double pi = std::acos(-1.0);
    double t0 = pi * initAng * 0.005555555555555556;
    // n bars leave n - 1 gaps, so a single bar would divide by zero: 3 bars from 0 to 90 degrees
    // stand 45 degrees apart.
    double dt = (pi * finalAng * 0.005555555555555556 - t0) / (nReinfBars - 1);
    Vector position(2);
    for (int i = 0; i < nReinfBars; i++) {
        double theta = t0 + i * dt;
        position(0) = centerPosit(0) + arcRad * std::cos(theta);
        position(1) = centerPosit(1) + arcRad * std::sin(theta);
        bars[i].setPosition(position);
        bars[i].setArea(area);
    }
    return bars;
}

void CircReinfLayer::Print(MessageStream &s, int) const {
    s << "\nReinforcing Layer type:  Circ";
    s << "\nMaterial ID: " << matID;
    s << "\nReinf. bar diameter: " << barDiam;
    s << "\nReinf. bar area: " << area;
    s << "\nCenter Position: " << centerPosit;
    s << "\nArc Radius: " << arcRad;
    s << "\nInitial angle: " << initAng;
    s << "\nFinal angle: " << finalAng;
}
