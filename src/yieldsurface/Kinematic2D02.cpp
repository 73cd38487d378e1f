/*
 * Sets up BkStressLimSurface2D with the caller's materials for the kinematic part and one shared
 * null material in the four remaining material places. The limit surface, algorithm choice and
 * factors pass straight through to the base class.
 */
#include "yieldsurface/Kinematic2D02.h"

#include <new>

#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "yieldsurface/NullPlasticHardeningMaterial.h"

namespace {

// The perfectly plastic isotropic side of the purely kinematic rule.
NullPlasticHardeningMaterial &nullMaterial() {
    // Built on first use, so a rule created during static initialisation also finds it ready; the
    // rules of this class share the one object.
    static NullPlasticHardeningMaterial material(-1);
    return material;
}

} // namespace

Kinematic2D02::Kinematic2D02(int tag, double minIsoFactor, YieldSurface_BC &limit,
                             PlasticHardeningMaterial &kpx, PlasticHardeningMaterial &kpy, int algo,
                             double limFactor, double retFactor, double direction)
    : BkStressLimSurface2D(tag, classTags::yieldSurface::notTransmitted, minIsoFactor, 0.0, 1.0,
                           limit, kpx, kpy, nullMaterial(), nullMaterial(), nullMaterial(),
                           nullMaterial(), algo, limFactor, retFactor, direction) {}

void Kinematic2D02::Print(MessageStream &s, int) {
    printBlock(s, "Kinematic2D02 \n");
}

YS_Evolution *Kinematic2D02::getCopy() {
    return new (std::nothrow)
        Kinematic2D02(getTag(), minIsotropicFactor, *limitSurface, *kinMaterialX, *kinMaterialY,
                      residualAlgo, limitFactor, returnFactor, dirGiven);
}
