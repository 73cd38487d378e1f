#ifndef TARVELIN_MATERIAL_CONTINUUM_J2AXISYMM_H
#define TARVELIN_MATERIAL_CONTINUUM_J2AXISYMM_H

// Axisymmetric form of J2 plasticity: strains (e11, e22, e33, g12). Its facts
// are J2AxiSymmForm (J2Form.h). Stress, strain and tangent come back in storage
// shared by every J2AxiSymm, valid until the next such call on any of them.

#include "material/continuum/J2Form.h"

class J2AxiSymm final : public J2Form<J2AxiSymmForm> {
public:
    J2AxiSymm(int tag, double K, double G, double sig0, double sigInf, double delta, double H,
              double eta);
    // A blank form for the object broker.
    J2AxiSymm();
    ~J2AxiSymm() override;
};

#endif
