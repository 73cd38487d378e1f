/*
 * Sets PlasticHardening2D up so that hardening is entirely kinematic and the caller chooses the
 * direction value; the evolution itself stays in the base class.
 */
#include "yieldsurface/Kinematic2D01.h"

#include <new>

#include "core/ClassTags.h"
#include "core/MessageStream.h"

Kinematic2D01::Kinematic2D01(int tag, double minIsoFactor, PlasticHardeningMaterial &kpx,
                             PlasticHardeningMaterial &kpy, double direction)
    : PlasticHardening2D(tag, classTags::yieldSurface::notTransmitted, minIsoFactor, 0.0, 1.0, kpx,
                         kpx, kpy, kpy, direction) {}

void Kinematic2D01::Print(MessageStream &s, int) {
    printBlock(s, "Kinematic2D01 \n");
}

YS_Evolution *Kinematic2D01::getCopy() {
    // dir is passed on as well, because the constructor takes it instead of fixing it.
    YS_Evolution *copy = new (std::nothrow)
        Kinematic2D01(getTag(), minIsotropicFactor, *materialXPos, *materialYPos, dir);
    if (copy == nullptr)
        *consoleStream << "WARNING - Kinematic2D01, unable to get copy\n";
    return copy;
}
