/*
 * Adds construction, printing and the return to the start to the plane-stress form, leaving trial
 * states and condensation to the CondensingWrapper base.
 */
#include "material/continuum/PlaneStressMaterial.h"

#include "core/MessageStream.h"

PlaneStressMaterial::PlaneStressMaterial(int tag, NDMaterial &the3DMaterial)
    : CondensingWrapper(tag, the3DMaterial) {}

PlaneStressMaterial::PlaneStressMaterial() = default;

PlaneStressMaterial::~PlaneStressMaterial() = default;

// There is no separate elastic tangent, so the result follows the present state.
const Matrix &PlaneStressMaterial::getInitialTangent() {
    return getTangent();
}

int PlaneStressMaterial::revertToStart() {
    strain.Zero();
    return CondensingWrapper::revertToStart();
}

void PlaneStressMaterial::Print(MessageStream &s, int flag) {
    s << "General Plane Stress Material \n";
    s << " Tag: " << getTag() << "\n";
    s << "using the 3D material : \n";
    if (theMaterial != nullptr)
        theMaterial->Print(s, flag);
}
