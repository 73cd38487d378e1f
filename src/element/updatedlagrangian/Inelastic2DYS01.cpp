#include "element/updatedlagrangian/Inelastic2DYS01.h"

Inelastic2DYS01::Inelastic2DYS01(int tag, double a, double e, double iz, int nodeI, int nodeJ,
                                 YieldSurface_BC *ys1, YieldSurface_BC *ys2, int rfalgo,
                                 bool isLinear, double density)
    : InelasticYS2DGNL(tag, nodeI, nodeJ, ys1, ys2, rfalgo, isLinear, density), A(a), E(e), Iz(iz),
      rho(density) {}

void Inelastic2DYS01::setDomain(Domain *theDomain) {
    InelasticYS2DGNL::setDomain(theDomain);
    lumpedMass = rho * A * length / 2.0;
}

void Inelastic2DYS01::getLocalStiff(Matrix &K) {
    double L = length;
    if (L == 0.0) {
        K.Zero();
        return;
    }
    fillLocalStiffness(K, E * A / L, 4.0 * E * Iz / L, 2.0 * E * Iz / L, 4.0 * E * Iz / L);
}
