#ifndef TARVELIN_YIELDSURFACE_KINEMATIC2D01_H
#define TARVELIN_YIELDSURFACE_KINEMATIC2D01_H

// The purely kinematic rule of plastic hardening materials (isotropic ratio
// 0, kinematic ratio 1), one material for both sides of each axis.

#include "yieldsurface/PlasticHardening2D.h"

class Kinematic2D01 : public PlasticHardening2D {
public:
    Kinematic2D01(int tag, double minIsoFactor, PlasticHardeningMaterial &kpx,
                  PlasticHardeningMaterial &kpy, double dir);
    void Print(MessageStream &s, int flag = 0) override;
    YS_Evolution *getCopy() override;
};

#endif
