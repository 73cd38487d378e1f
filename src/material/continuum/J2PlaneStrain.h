#ifndef TARVELIN_MATERIAL_CONTINUUM_J2PLANESTRAIN_H
#define TARVELIN_MATERIAL_CONTINUUM_J2PLANESTRAIN_H

// Plane-strain form of J2 plasticity: strains (e11, e22, g12), e33 = 0. Its
// facts are J2PlaneStrainForm (J2Form.h). Stress, strain and tangent come back
// in storage shared by every J2PlaneStrain, valid until the next such call on
// any of them.

#include "material/continuum/J2Form.h"

class J2PlaneStrain final : public J2Form<J2PlaneStrainForm> {
public:
    J2PlaneStrain(int tag, double K, double G, double sig0, double sigInf, double delta, double H,
                  double eta);
    // A blank form for the object broker.
    J2PlaneStrain();
    ~J2PlaneStrain() override;
};

#endif
