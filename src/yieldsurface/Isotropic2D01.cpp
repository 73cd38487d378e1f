/*
 * Fixes the settings of PlasticHardening2D for a rule with isotropic ratio 1 and kinematic ratio
 * 0, leaving the computation to that base class.
 */
#include "yieldsurface/Isotropic2D01.h"

#include <new>

#include "core/ClassTags.h"
#include "core/MessageStream.h"

Isotropic2D01::Isotropic2D01(int tag, double minIsoFactor, PlasticHardeningMaterial &kpx,
                             PlasticHardeningMaterial &kpy)
    : PlasticHardening2D(tag, classTags::yieldSurface::notTransmitted, minIsoFactor, 1.0, 0.0, kpx,
                         kpx, kpy, kpy, 0.0) {}

void Isotropic2D01::Print(MessageStream &s, int) {
    printBlock(s, "Isotropic2D01 \n");
}

YS_Evolution *Isotropic2D01::getCopy() {
    // Handing over the positive-side materials is enough, since the constructor uses each for both
    // sides.
    YS_Evolution *copy = new (std::nothrow)
        Isotropic2D01(getTag(), minIsotropicFactor, *materialXPos, *materialYPos);
    if (copy == nullptr)
        *consoleStream << "WARNING - Isotropic2D01, unable to get copy\n";
    return copy;
}
