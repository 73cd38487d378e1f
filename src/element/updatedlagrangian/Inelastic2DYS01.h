#ifndef TARVELIN_ELEMENT_UPDATEDLAGRANGIAN_INELASTIC2DYS01_H
#define TARVELIN_ELEMENT_UPDATEDLAGRANGIAN_INELASTIC2DYS01_H

// The yield-surface beam with constant elastic stiffness from A, E and Iz.

#include "element/updatedlagrangian/InelasticYS2DGNL.h"

class Inelastic2DYS01 : public InelasticYS2DGNL {
public:
    Inelastic2DYS01(int tag, double A, double E, double Iz, int nodeI, int nodeJ,
                    YieldSurface_BC *ys1, YieldSurface_BC *ys2, int rfalgo = 1, bool linear = false,
                    double rho = 0.0);

    void setDomain(Domain *theDomain) override;
    void getLocalStiff(Matrix &K) override;

protected:
    double A, E, Iz;
    double rho;
};

#endif
