#ifndef TARVELIN_MATERIAL_CONTINUUM_PLATEFIBERMATERIAL_H
#define TARVELIN_MATERIAL_CONTINUUM_PLATEFIBERMATERIAL_H

// Turns a three-dimensional continuum material into a plate-fiber one: given
// (e11, e22, g12, g23, g31), a Newton iteration finds the e33 that makes the
// through-thickness stress vanish, and the tangent is condensed; at most 10
// passes. The iteration, ownership and shared storage are
// CondensingWrapper's (CondensingWrapper.h).

#include "material/continuum/CondensingWrapper.h"

class PlateFiberMaterial final : public CondensingWrapper<PlateFiberWrapperForm> {
public:
    PlateFiberMaterial(int tag, NDMaterial &the3DMaterial);
    // A blank wrapper for the object broker.
    PlateFiberMaterial();
    ~PlateFiberMaterial() override;

    // The current tangent, after a line saying so.
    const Matrix &getInitialTangent() override;

    void Print(MessageStream &s, int flag = 0) override;
};

#endif
