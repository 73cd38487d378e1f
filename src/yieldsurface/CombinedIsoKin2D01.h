#ifndef TARVELIN_YIELDSURFACE_COMBINEDISOKIN2D01_H
#define TARVELIN_YIELDSURFACE_COMBINEDISOKIN2D01_H

// The rule of plastic hardening materials with every ratio given: the
// isotropic and kinematic shares, the shares used when the surface would
// shrink, four materials and whether the axes scale independently.

#include "yieldsurface/PlasticHardening2D.h"

class CombinedIsoKin2D01 : public PlasticHardening2D {
public:
    CombinedIsoKin2D01(int tag, double iso_Ratio, double kin_Ratio, double iso_ShrinkRatio,
                       double kin_ShrinkRatio, double minIsoFactor,
                       PlasticHardeningMaterial &kpx_pos, PlasticHardeningMaterial &kpx_neg,
                       PlasticHardeningMaterial &kpy_pos, PlasticHardeningMaterial &kpy_neg,
                       bool isDeformable, double dir);
    void Print(MessageStream &s, int flag = 0) override;
    YS_Evolution *getCopy() override;
};

#endif
