#ifndef TARVELIN_ELEMENT_UPDATEDLAGRANGIAN_INELASTIC2DYS03_H
#define TARVELIN_ELEMENT_UPDATEDLAGRANGIAN_INELASTIC2DYS03_H

// The yield-surface beam with different areas in tension and compression
// and different inertias for the two signs of curvature: in double
// curvature the member is split at its inflection point, each part bending
// with its own inertia, and its bending stiffness is the inverse of the
// two-part flexibility in closed form.
//
// It writes its deformations, split and stiffness as it goes, once per step.

#include "element/updatedlagrangian/InelasticYS2DGNL.h"

class Inelastic2DYS03 : public InelasticYS2DGNL {
public:
    Inelastic2DYS03(int tag, double A_ten, double A_com, double E, double IzPos, double IzNeg,
                    int nodeI, int nodeJ, YieldSurface_BC *ys1, YieldSurface_BC *ys2,
                    int rfalgo = 1, bool linear = false, double rho = 0.0);

    void getLocalStiff(Matrix &K) override;
    int commitState() override;
    int revertToLastCommit() override;
    int revertToStart() override;

private:
    double A_ten, A_com, E, IzPos, IzNeg;
    Vector trialDef;
    Vector commitDef;
    Vector increment;
    OncePerStep progressMessage;
};

#endif
