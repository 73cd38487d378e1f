#ifndef TARVELIN_MATERIAL_CONTINUUM_PLANESTRESSMATERIAL_H
#define TARVELIN_MATERIAL_CONTINUUM_PLANESTRESSMATERIAL_H

// Turns a three-dimensional continuum material into a plane-stress one:
// given (e11, e22, g12), a Newton iteration finds (e33, g23, g31) that make
// the three out-of-plane stresses vanish, and the tangent is condensed; at
// most 25 passes. The iteration, ownership and shared storage are
// CondensingWrapper's (CondensingWrapper.h).

#include "material/continuum/CondensingWrapper.h"

class PlaneStressMaterial final : public CondensingWrapper<PlaneStressWrapperForm> {
public:
    PlaneStressMaterial(int tag, NDMaterial &the3DMaterial);
    // A blank wrapper for the object broker.
    PlaneStressMaterial();
    ~PlaneStressMaterial() override;

    // The current tangent.
    const Matrix &getInitialTangent() override;
    // Also forgets the given strain.
    int revertToStart() override;

    void Print(MessageStream &s, int flag = 0) override;
};

#endif
