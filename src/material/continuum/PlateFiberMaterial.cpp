/*
 * Adds construction and printing to the plate-fiber form, leaving trial states, iteration and
 * condensation to the CondensingWrapper base.
 */
#include "material/continuum/PlateFiberMaterial.h"

#include "core/MessageStream.h"

PlateFiberMaterial::PlateFiberMaterial(int tag, NDMaterial &the3DMaterial)
    : CondensingWrapper(tag, the3DMaterial) {}

PlateFiberMaterial::PlateFiberMaterial() = default;

PlateFiberMaterial::~PlateFiberMaterial() = default;

const Matrix &PlateFiberMaterial::getInitialTangent() {
    *consoleStream << "PlateFiberMaterial::getInitialTangent() - not yet implemented\n";
    return getTangent();
}

void PlateFiberMaterial::Print(MessageStream &s, int flag) {
    s << "General Plate Fiber Material \n";
    s << " Tag: " << getTag() << "\n";
    s << "using the 3D material : \n";
    // A blank wrapper can be printed before it holds a 3D material.
    if (theMaterial != nullptr)
        theMaterial->Print(s, flag);
}
