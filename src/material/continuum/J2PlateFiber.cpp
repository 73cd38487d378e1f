/*
 * Passes the tag and material constants to the J2Form base; the blank form hands it zeros
 * throughout.
 */
#include "material/continuum/J2PlateFiber.h"

J2PlateFiber::J2PlateFiber(int tag, double K, double G, double sig0, double sigInf, double delta,
                           double H, double eta)
    : J2Form(tag, K, G, sig0, sigInf, delta, H, eta) {}

J2PlateFiber::J2PlateFiber() : J2Form(0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0) {}

J2PlateFiber::~J2PlateFiber() = default;
