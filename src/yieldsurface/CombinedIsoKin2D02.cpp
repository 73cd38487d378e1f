/*
 * Makes the limiting-surface rule usable as a concrete class by passing its parameters to the base
 * and rebuilding itself from them when copied.
 */
#include "yieldsurface/CombinedIsoKin2D02.h"

#include <new>

#include "core/ClassTags.h"
#include "core/MessageStream.h"

CombinedIsoKin2D02::CombinedIsoKin2D02(
    int tag, double minIsoFactor, double isoRatio, double kinRatio, YieldSurface_BC &limit,
    PlasticHardeningMaterial &kinX, PlasticHardeningMaterial &kinY,
    PlasticHardeningMaterial &isoXPos, PlasticHardeningMaterial &isoXNeg,
    PlasticHardeningMaterial &isoYPos, PlasticHardeningMaterial &isoYNeg, bool isDeformable,
    int algo, double limFactor, double retFactor, double direction)
    : BkStressLimSurface2D(tag, classTags::yieldSurface::notTransmitted, minIsoFactor, isoRatio,
                           kinRatio, limit, kinX, kinY, isoXPos, isoXNeg, isoYPos, isoYNeg, algo,
                           limFactor, retFactor, direction) {
    deformable = deformableGiven = isDeformable;
}

void CombinedIsoKin2D02::Print(MessageStream &s, int) {
    printBlock(s, "CombinedIsoKin2D02 \n");
}

// The copy receives dirGiven, not dir: a direction given as 5 runs with dir starting at 0, and
// passing that 0 would turn a variable direction into a fixed one. A failed allocation returns
// null without a message.
YS_Evolution *CombinedIsoKin2D02::getCopy() {
    return new (std::nothrow) CombinedIsoKin2D02(
        getTag(), minIsotropicFactor, iso_Ratio, kin_Ratio, *limitSurface, *kinMaterialX,
        *kinMaterialY, *isoMaterialXPos, *isoMaterialXNeg, *isoMaterialYPos, *isoMaterialYNeg,
        deformableGiven, residualAlgo, limitFactor, returnFactor, dirGiven);
}
