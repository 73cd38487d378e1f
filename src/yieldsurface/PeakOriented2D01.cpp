/*
 * Configures the two-material-per-axis hardening rule with ratios of 0.5 and direction 0. Each
 * given material is passed for both signs, and the base takes a separate copy for each, so the
 * sides accumulate independently.
 */
#include "yieldsurface/PeakOriented2D01.h"

#include <new>

#include "core/ClassTags.h"
#include "core/MessageStream.h"

PeakOriented2D01::PeakOriented2D01(int tag, double minIsoFactor, PlasticHardeningMaterial &kpx,
                                   PlasticHardeningMaterial &kpy)
    : PlasticHardening2D(tag, classTags::yieldSurface::notTransmitted, minIsoFactor, 0.5, 0.5, kpx,
                         kpx, kpy, kpy, 0.0) {}

void PeakOriented2D01::Print(MessageStream &s, int) {
    printBlock(s, "PeakOriented2D \n");
}

YS_Evolution *PeakOriented2D01::getCopy() {
    // The positive-side materials are enough to rebuild the rule, since both sides of an axis came
    // from the same material.
    YS_Evolution *copy = new (std::nothrow)
        PeakOriented2D01(getTag(), minIsotropicFactor, *materialXPos, *materialYPos);
    if (copy == nullptr)
        *consoleStream << "WARNING - PeakOriented2D, unable to get copy\n";
    return copy;
}
