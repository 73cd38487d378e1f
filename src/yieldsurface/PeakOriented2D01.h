#ifndef TARVELIN_YIELDSURFACE_PEAKORIENTED2D01_H
#define TARVELIN_YIELDSURFACE_PEAKORIENTED2D01_H

// Half isotropic, half kinematic hardening from plastic hardening
// materials, one material for both sides of each axis, radial.

#include "yieldsurface/PlasticHardening2D.h"

class PeakOriented2D01 : public PlasticHardening2D {
public:
    PeakOriented2D01(int tag, double minIsoFactor, PlasticHardeningMaterial &kpx,
                     PlasticHardeningMaterial &kpy);
    void Print(MessageStream &s, int flag = 0) override;
    YS_Evolution *getCopy() override;
};

#endif
