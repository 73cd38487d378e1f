#ifndef TARVELIN_MATERIAL_CONTINUUM_J2THREEDIMENSIONAL_H
#define TARVELIN_MATERIAL_CONTINUUM_J2THREEDIMENSIONAL_H

// Three-dimensional form of J2 plasticity: strains (e11, e22, e33, g12, g23,
// g31). Its facts are J2ThreeDimensionalForm (J2Form.h). Stress, strain and
// tangent come back in storage shared by every J2ThreeDimensional, valid until
// the next such call on any of them.

#include "material/continuum/J2Form.h"

class J2ThreeDimensional final : public J2Form<J2ThreeDimensionalForm> {
public:
    J2ThreeDimensional(int tag, double K, double G, double sig0, double sigInf, double delta,
                       double H, double eta);
    // A blank form for the object broker.
    J2ThreeDimensional();
    ~J2ThreeDimensional() override;
};

#endif
