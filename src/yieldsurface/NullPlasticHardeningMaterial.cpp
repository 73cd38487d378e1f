/*
 * Supplies a hardening material whose tangent is zero whatever deformation the base has
 * accumulated, so a copy needs only the tag.
 */
#include "yieldsurface/NullPlasticHardeningMaterial.h"

#include <new>

#include "core/ClassTags.h"

NullPlasticHardeningMaterial::NullPlasticHardeningMaterial(int tag)
    : PlasticHardeningMaterial(tag, classTags::yieldSurface::notTransmitted) {}

double NullPlasticHardeningMaterial::getTangent() {
    return 0.0;
}

PlasticHardeningMaterial *NullPlasticHardeningMaterial::getCopy() {
    return new (std::nothrow) NullPlasticHardeningMaterial(getTag());
}
