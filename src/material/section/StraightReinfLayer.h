#ifndef TARVELIN_MATERIAL_SECTION_STRAIGHTREINFLAYER_H
#define TARVELIN_MATERIAL_SECTION_STRAIGHTREINFLAYER_H

// Bars spaced evenly on a straight line, both ends included; a single bar
// sits at the midpoint.

#include "core/Vector.h"
#include "material/section/ReinfLayer.h"

class StraightReinfLayer : public ReinfLayer {
public:
    StraightReinfLayer(int materialID, int numReinfBars, double reinfBarArea,
                       const Vector &initialPosition, const Vector &finalPosition);

    ReinfLayer *getCopy() const override;
    ReinfBar *getReinfBars() const override;
    void Print(MessageStream &s, int flag = 0) const override;

private:
    Vector initPosit;
    Vector finalPosit;
};

#endif
