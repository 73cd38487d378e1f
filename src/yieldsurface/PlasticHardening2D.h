#ifndef TARVELIN_YIELDSURFACE_PLASTICHARDENING2D_H
#define TARVELIN_YIELDSURFACE_PLASTICHARDENING2D_H

// The two-dimensional evolution rule whose hardening comes from plastic
// hardening materials, one for positive and one for negative plastic
// deformation along each axis. The sign of an axis's plastic increment
// chooses its active material; both sides receive the signed increment, so
// flow one way unwinds what the other side accumulated. The isotropic and
// the kinematic stiffness of an axis are the same value. dir sets where the
// translation points from: the origin (0, radial), the force's own height on
// the axial axis (1, parallel to the moment axis), or a fixed point (< 0).

#include "yieldsurface/YS_Evolution2D.h"

class PlasticHardeningMaterial;

class PlasticHardening2D : public YS_Evolution2D {
public:
    PlasticHardening2D(int tag, int classTag, double minIsoFactor, double iso_Ratio,
                       double kin_Ratio, PlasticHardeningMaterial &kpx_pos,
                       PlasticHardeningMaterial &kpx_neg, PlasticHardeningMaterial &kpy_pos,
                       PlasticHardeningMaterial &kpy_neg, double dir);
    ~PlasticHardening2D() override;

    // Every trial starts from the committed state, the hardening materials'
    // accumulated plastic deformation included.
    int restoreTrial(int flag = 0) override;
    int commitState() override;
    int revertToLastCommit() override;
    int revertToStart() override;

    const Vector &getEquiPlasticStiffness() override;
    double getTrialPlasticStrains(int dir) override;
    double getCommitPlasticStrains(int dir) override;

    int setTrialPlasticDeformation(double magPlasticDefo, const Vector &f,
                                   const Vector &g) override;
    double getIsoPlasticStiffness(int dir) override;
    double getKinPlasticStiffness(int dir) override;
    const Vector &getDirectionPoint(const Vector &fNew) override;

protected:
    PlasticHardeningMaterial *activeMaterial(int dir);

    PlasticHardeningMaterial *materialXPos;
    PlasticHardeningMaterial *materialXNeg;
    PlasticHardeningMaterial *materialYPos;
    PlasticHardeningMaterial *materialYNeg;
    bool xPositive;
    bool yPositive;
    double dir;
};

#endif
