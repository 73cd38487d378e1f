#ifndef TARVELIN_YIELDSURFACE_PEAKORIENTED2D02_H
#define TARVELIN_YIELDSURFACE_PEAKORIENTED2D02_H

// Half isotropic, half kinematic hardening bounded by a limiting surface;
// both stiffness factors at the limit are 0 and the translation is radial.

#include "yieldsurface/BkStressLimSurface2D.h"

class PeakOriented2D02 : public BkStressLimSurface2D {
public:
    PeakOriented2D02(int tag, double minIsoFactor, YieldSurface_BC &limitSurface,
                     PlasticHardeningMaterial &kinX, PlasticHardeningMaterial &kinY,
                     PlasticHardeningMaterial &isoX, PlasticHardeningMaterial &isoY,
                     int residualAlgo);
    void Print(MessageStream &s, int flag = 0) override;
    YS_Evolution *getCopy() override;
};

#endif
