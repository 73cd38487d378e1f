#ifndef TARVELIN_MATERIAL_CONTINUUM_BEAMFIBERMATERIAL_H
#define TARVELIN_MATERIAL_CONTINUUM_BEAMFIBERMATERIAL_H

// Turns a three-dimensional continuum material into a beam-fiber one: given
// (e11, g12, g31), a Newton iteration finds (e22, e33, g23) that make the
// other three stresses vanish, and the tangent is condensed; at most 25
// passes. The iteration, ownership and shared storage are
// CondensingWrapper's (CondensingWrapper.h).

#include "material/continuum/CondensingWrapper.h"

class BeamFiberMaterial final : public CondensingWrapper<BeamFiberWrapperForm> {
public:
    // Says so when the material gives no three-dimensional copy.
    BeamFiberMaterial(int tag, NDMaterial &the3DMaterial);
    BeamFiberMaterial(); // blank, for the object broker
    ~BeamFiberMaterial() override;

    // The material's initial tangent, condensed.
    const Matrix &getInitialTangent() override;

    // A copy for the word "BeamFiber" only; null for any other.
    NDMaterial *getCopy(const char *type) override;
    using CondensingWrapper::getCopy;

    void Print(MessageStream &s, int flag = 0) override;
};

#endif
