/*
 * Declares a concrete class that inherits its hardening behaviour and adds the choice of
 * deformability, printing and copying.
 */
#ifndef TARVELIN_YIELDSURFACE_COMBINEDISOKIN2D02_H
#define TARVELIN_YIELDSURFACE_COMBINEDISOKIN2D02_H

// The limiting-surface rule with every parameter given.

#include "yieldsurface/BkStressLimSurface2D.h"

class CombinedIsoKin2D02 : public BkStressLimSurface2D {
public:
    // The base constructor copies the limiting surface and the six materials, so the arguments
    // need not outlive this call.
    CombinedIsoKin2D02(int tag, double minIsoFactor, double iso_Ratio, double kin_Ratio,
                       YieldSurface_BC &limitSurface, PlasticHardeningMaterial &kinX,
                       PlasticHardeningMaterial &kinY, PlasticHardeningMaterial &isoXPos,
                       PlasticHardeningMaterial &isoXNeg, PlasticHardeningMaterial &isoYPos,
                       PlasticHardeningMaterial &isoYNeg, bool isDeformable, int residualAlgo,
                       double limitFactor, double returnFactor, double dir);
    void Print(MessageStream &s, int flag = 0) override;
    // The result is allocated with new, and is null if that fails.
    YS_Evolution *getCopy() override;
};

#endif
