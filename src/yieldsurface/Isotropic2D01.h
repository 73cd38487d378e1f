#ifndef TARVELIN_YIELDSURFACE_ISOTROPIC2D01_H
#define TARVELIN_YIELDSURFACE_ISOTROPIC2D01_H

// The purely isotropic rule of plastic hardening materials (ratios 1 and 0),
// one material for both sides of each axis, translated radially.

#include "yieldsurface/PlasticHardening2D.h"

class Isotropic2D01 : public PlasticHardening2D {
public:
    Isotropic2D01(int tag, double minIsoFactor, PlasticHardeningMaterial &kpx,
                  PlasticHardeningMaterial &kpy);
    void Print(MessageStream &s, int flag = 0) override;
    YS_Evolution *getCopy() override;
};

#endif
