/*
 * Only forwards construction to the shared template, with tag 0 and zero moduli when built blank.
 */
#include "material/continuum/J2PlaneStress.h"

J2PlaneStress::J2PlaneStress(int tag, double K, double G, double sig0, double sigInf, double delta,
                             double H, double eta)
    : J2Form(tag, K, G, sig0, sigInf, delta, H, eta) {}

J2PlaneStress::J2PlaneStress() : J2Form(0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0) {}

J2PlaneStress::~J2PlaneStress() = default;
