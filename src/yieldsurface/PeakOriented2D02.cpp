/*
 * Configures the limiting-surface rule with equal ratios of 0.5 and zeros for its last three
 * arguments. Each isotropic material serves both signs of its axis, while the kinematic ones are
 * given once per axis.
 */
#include "yieldsurface/PeakOriented2D02.h"

#include <new>

#include "core/ClassTags.h"
#include "core/MessageStream.h"

PeakOriented2D02::PeakOriented2D02(int tag, double minIsoFactor, YieldSurface_BC &limit,
                                   PlasticHardeningMaterial &kinX, PlasticHardeningMaterial &kinY,
                                   PlasticHardeningMaterial &isoX, PlasticHardeningMaterial &isoY,
                                   int algo)
    : BkStressLimSurface2D(tag, classTags::yieldSurface::notTransmitted, minIsoFactor, 0.5, 0.5,
                           limit, kinX, kinY, isoX, isoX, isoY, isoY, algo, 0.0, 0.0, 0.0) {}

void PeakOriented2D02::Print(MessageStream &s, int) {
    printBlock(s, "PeakOriented2D02 \n");
}

YS_Evolution *PeakOriented2D02::getCopy() {
    // Only the positive-side isotropic materials are passed, as the constructor repeats them for
    // the negative side. A failed allocation yields a null pointer.
    return new (std::nothrow)
        PeakOriented2D02(getTag(), minIsotropicFactor, *limitSurface, *kinMaterialX, *kinMaterialY,
                         *isoMaterialXPos, *isoMaterialYPos, residualAlgo);
}
