#ifndef TARVELIN_MATERIAL_CONTINUUM_J2PLANESTRESS_H
#define TARVELIN_MATERIAL_CONTINUUM_J2PLANESTRESS_H

// Plane-stress form of J2 plasticity: strains (e11, e22, g12); a local Newton
// iteration on e33 drives the through-thickness stress to zero and the tangent
// is condensed. Its facts are J2PlaneStressForm (J2Form.h). Stress, strain and
// tangent come back in storage shared by every J2PlaneStress, valid until the
// next such call on any of them.

#include "material/continuum/J2Form.h"

class J2PlaneStress final : public J2Form<J2PlaneStressForm> {
public:
    J2PlaneStress(int tag, double K, double G, double sig0, double sigInf, double delta, double H,
                  double eta);
    // A blank form for the object broker.
    J2PlaneStress();
    ~J2PlaneStress() override;
};

#endif
