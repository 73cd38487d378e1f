/*
 * Forwards the tag and the seven material constants unchanged to the J2Form base; the blank form
 * passes zero for each.
 */
#include "material/continuum/J2ThreeDimensional.h"

J2ThreeDimensional::J2ThreeDimensional(int tag, double K, double G, double sig0, double sigInf,
                                       double delta, double H, double eta)
    : J2Form(tag, K, G, sig0, sigInf, delta, H, eta) {}

J2ThreeDimensional::J2ThreeDimensional() : J2Form(0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0) {}

J2ThreeDimensional::~J2ThreeDimensional() = default;
