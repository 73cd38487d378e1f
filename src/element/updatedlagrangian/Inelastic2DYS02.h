#ifndef TARVELIN_ELEMENT_UPDATEDLAGRANGIAN_INELASTIC2DYS02_H
#define TARVELIN_ELEMENT_UPDATEDLAGRANGIAN_INELASTIC2DYS02_H

// The yield-surface beam whose bending stiffness follows a cyclic
// degradation model fed with the member's end rotation, its end shear and
// its plastic state. At each commit the member's own factor,
// exp(-power |p / wt|) + minFactor (at most 1) of the peak accumulated
// plastic rotation p in the current bending direction, goes to the cyclic
// model, and the model's factor to the kinematic hardening of both end
// surfaces. A wt of 0 means no degradation of the member's own.

#include "element/updatedlagrangian/Inelastic2DYS01.h"

class CyclicModel;

class Inelastic2DYS02 : public Inelastic2DYS01 {
public:
    Inelastic2DYS02(int tag, double A, double E, double Iz, int nodeI, int nodeJ,
                    YieldSurface_BC *ys1, YieldSurface_BC *ys2, CyclicModel *cycModel, double wt,
                    double power, double minFactor, int rfalgo = 1, bool linear = false,
                    double rho = 0.0);
    ~Inelastic2DYS02() override;

    void getLocalStiff(Matrix &K) override;
    int update() override;
    int commitState() override;
    int revertToStart() override;

    double getResidualFactor() const { return resFactor; }

private:
    // The end rotation from the chord that drives the cyclic model.
    double endRotation();

    CyclicModel *cycModel;
    double wt, power, minFactor;
    double resFactor;
    double peakPlasticPos, peakPlasticNeg;
    Vector natural;
};

#endif
