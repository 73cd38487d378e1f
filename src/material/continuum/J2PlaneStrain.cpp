/*
 * Passes its parameters unchanged to the shared template; the blank constructor gives it tag 0 and
 * zero parameters.
 */
#include "material/continuum/J2PlaneStrain.h"

J2PlaneStrain::J2PlaneStrain(int tag, double K, double G, double sig0, double sigInf, double delta,
                             double H, double eta)
    : J2Form(tag, K, G, sig0, sigInf, delta, H, eta) {}

J2PlaneStrain::J2PlaneStrain() : J2Form(0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0) {}

J2PlaneStrain::~J2PlaneStrain() = default;
