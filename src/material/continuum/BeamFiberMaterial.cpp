/*
 * Narrows the shared condensing algorithm to the beam-fiber case, leaving trial strains, stress
 * and state handling to the base. It adds the condensed initial tangent, the word a copy answers
 * to, and printing.
 */
#include "material/continuum/BeamFiberMaterial.h"

#include <cstring>

#include "core/MessageStream.h"

BeamFiberMaterial::BeamFiberMaterial(int tag, NDMaterial &the3DMaterial)
    : CondensingWrapper(tag, the3DMaterial) {
    if (theMaterial == nullptr)
        *consoleStream
            << "BeamFiberMaterial::BeamFiberMaterial -- failed to get copy of material\n";
}

BeamFiberMaterial::BeamFiberMaterial() = default;

BeamFiberMaterial::~BeamFiberMaterial() = default;

const Matrix &BeamFiberMaterial::getInitialTangent() {
    // Without a material getTangent gives a zero matrix.
    if (theMaterial == nullptr)
        return getTangent();
    // The result lands in the storage getTangent also returns, so it overwrites a tangent fetched
    // earlier.
    return condensedTangent(theMaterial->getInitialTangent());
}

NDMaterial *BeamFiberMaterial::getCopy(const char *type) {
    if (type != nullptr && std::strcmp(type, "BeamFiber") == 0)
        return getCopy();
    return nullptr;
}

void BeamFiberMaterial::Print(MessageStream &s, int flag) {
    s << "BeamFiberMaterial, tag: " << getTag() << "\n";
    s << "\tWrapped material: " << (theMaterial ? theMaterial->getTag() : 0) << "\n";
    if (theMaterial != nullptr)
        theMaterial->Print(s, flag);
}
