#ifndef TARVELIN_MATERIAL_SECTION_CIRCREINFLAYER_H
#define TARVELIN_MATERIAL_SECTION_CIRCREINFLAYER_H

// Bars spaced evenly on a circular arc between two angles (degrees), both
// ends included; the full-circle form spreads n bars at 360/n. A layer of one
// bar yields no bars.

#include "core/Vector.h"
#include "material/section/ReinfLayer.h"

class CircReinfLayer : public ReinfLayer {
public:
    CircReinfLayer(int materialID, int numReinfBars, double reinfBarArea,
                   const Vector &centerPosition, double arcRadius, double initialAngle,
                   double finalAngle);
    // The full circle.
    CircReinfLayer(int materialID, int numReinfBars, double reinfBarArea,
                   const Vector &centerPosition, double radius);

    ReinfLayer *getCopy() const override;
    ReinfBar *getReinfBars() const override;
    void Print(MessageStream &s, int flag = 0) const override;

private:
    Vector centerPosit;
    double arcRad;
    double initAng;
    double finalAng;
};

#endif
