#ifndef TARVELIN_YIELDSURFACE_KINEMATIC2D02_H
#define TARVELIN_YIELDSURFACE_KINEMATIC2D02_H

// The purely kinematic rule bounded by a limiting surface; its isotropic
// side is perfectly plastic.

#include "yieldsurface/BkStressLimSurface2D.h"

class Kinematic2D02 : public BkStressLimSurface2D {
public:
    Kinematic2D02(int tag, double minIsoFactor, YieldSurface_BC &limitSurface,
                  PlasticHardeningMaterial &kpx, PlasticHardeningMaterial &kpy, int residualAlgo,
                  double limitFactor, double returnFactor, double dir);
    void Print(MessageStream &s, int flag = 0) override;
    YS_Evolution *getCopy() override;
};

#endif
