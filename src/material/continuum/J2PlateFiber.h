#ifndef TARVELIN_MATERIAL_CONTINUUM_J2PLATEFIBER_H
#define TARVELIN_MATERIAL_CONTINUUM_J2PLATEFIBER_H

// Plate-fiber form of J2 plasticity: strains (e11, e22, g12, g23, g31) of a
// fiber of a plate section; a local Newton iteration on e33 drives the through-
// thickness stress to zero and the tangent is condensed. Its facts are
// J2PlateFiberForm (J2Form.h). Stress, strain and tangent come back in storage
// shared by every J2PlateFiber, valid until the next such call on any of them.

#include "material/continuum/J2Form.h"

class J2PlateFiber final : public J2Form<J2PlateFiberForm> {
public:
    J2PlateFiber(int tag, double K, double G, double sig0, double sigInf, double delta, double H,
                 double eta);
    // A blank form for the object broker.
    J2PlateFiber();
    ~J2PlateFiber() override;
};

#endif
