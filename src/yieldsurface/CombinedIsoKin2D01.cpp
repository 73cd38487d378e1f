/*
 * Completes PlasticHardening2D with a full set of caller-chosen ratios, and adds only
 * construction, printing and copying to the inherited hardening.
 */
#include "yieldsurface/CombinedIsoKin2D01.h"

#include <new>

#include "core/ClassTags.h"
#include "core/MessageStream.h"

CombinedIsoKin2D01::CombinedIsoKin2D01(int tag, double isoRatio, double kinRatio,
                                       double isoShrinkRatio, double kinShrinkRatio,
                                       double minIsoFactor, PlasticHardeningMaterial &kpx_pos,
                                       PlasticHardeningMaterial &kpx_neg,
                                       PlasticHardeningMaterial &kpy_pos,
                                       PlasticHardeningMaterial &kpy_neg, bool isDeformable,
                                       double direction)
    : PlasticHardening2D(tag, classTags::yieldSurface::notTransmitted, minIsoFactor, isoRatio,
                         kinRatio, kpx_pos, kpx_neg, kpy_pos, kpy_neg, direction) {
    // These members are inherited, so they can't go in the initialiser list and must be assigned
    // after the base constructor has run, replacing whatever it put there.
    deformable = deformableGiven = isDeformable;
    iso_ShrinkRatio = isoShrinkRatio;
    kin_ShrinkRatio = kinShrinkRatio;
}

void CombinedIsoKin2D01::Print(MessageStream &s, int) {
    printBlock(s, "CombinedIsoKin2D01 \n");
}

// The copy is built from parameters through the constructor, using deformableGiven, the value
// first asked for, rather than deformable. When allocation fails the result is null after a
// warning.
YS_Evolution *CombinedIsoKin2D01::getCopy() {
    YS_Evolution *copy = new (std::nothrow) CombinedIsoKin2D01(
        getTag(), iso_Ratio, kin_Ratio, iso_ShrinkRatio, kin_ShrinkRatio, minIsotropicFactor,
        *materialXPos, *materialXNeg, *materialYPos, *materialYNeg, deformableGiven, dir);
    if (copy == nullptr)
        *consoleStream << "WARNING - CombinedIsoKin2D01, unable to get copy\n";
    return copy;
}
