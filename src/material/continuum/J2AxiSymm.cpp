/*
 * Forwards construction to J2Form, which carries the axisymmetric behaviour through its form
 * parameter; the blank object passes zeros.
 */
#include "material/continuum/J2AxiSymm.h"

J2AxiSymm::J2AxiSymm(int tag, double K, double G, double sig0, double sigInf, double delta,
                     double H, double eta)
    : J2Form(tag, K, G, sig0, sigInf, delta, H, eta) {}

J2AxiSymm::J2AxiSymm() : J2Form(0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0) {}

J2AxiSymm::~J2AxiSymm() = default;
