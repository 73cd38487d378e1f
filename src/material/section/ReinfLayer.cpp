/*
 * Keeps a layer's bar area in step when its diameter is set.
 */
#include "material/section/ReinfLayer.h"

#include <cmath>

void ReinfLayer::setReinfBarDiameter(double reinfBarDiameter) {
    barDiam = reinfBarDiameter;
    const double pi = std::acos(-1.0);
    area = pi * barDiam * barDiam / 4.0;
}
