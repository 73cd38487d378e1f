#ifndef TARVELIN_YIELDSURFACE_BKSTRESSLIMSURFACE2D_H
#define TARVELIN_YIELDSURFACE_BKSTRESSLIMSURFACE2D_H

// The two-dimensional evolution rule whose kinematic hardening is bounded by
// a second, limiting surface: the kinematic stiffness of each axis is read
// from a plastic hardening material at a residual that measures how far the
// committed translation (the back stress) lies from the limiting surface;
// the isotropic stiffness comes from one material per axis and side. The
// residual algorithm (1 to 4) and the factors at the limit decide what
// happens once the back stress reaches it.

#include "yieldsurface/YS_Evolution2D.h"

class PlasticHardeningMaterial;

class BkStressLimSurface2D : public YS_Evolution2D {
public:
    BkStressLimSurface2D(int tag, int classTag, double minIsoFactor, double iso_Ratio,
                         double kin_Ratio, YieldSurface_BC &limitSurface,
                         PlasticHardeningMaterial &kinX, PlasticHardeningMaterial &kinY,
                         PlasticHardeningMaterial &isoXPos, PlasticHardeningMaterial &isoXNeg,
                         PlasticHardeningMaterial &isoYPos, PlasticHardeningMaterial &isoYNeg,
                         int residualAlgo, double limitFactor, double returnFactor, double dir);
    ~BkStressLimSurface2D() override;

    // Every trial starts from the committed state, the hardening materials'
    // accumulated plastic deformation included.
    int restoreTrial(int flag = 0) override;
    int commitState() override;
    int revertToLastCommit() override;
    int revertToStart() override;
    int displaySelf(Renderer &theViewer, int displayMode, float factor) override;
    void setResidualFactor(double factor) override;

    const Vector &getEquiPlasticStiffness() override;
    double getTrialPlasticStrains(int dir) override;
    double getCommitPlasticStrains(int dir) override;

    int setTrialPlasticDeformation(double magPlasticDefo, const Vector &f,
                                   const Vector &g) override;
    double getIsoPlasticStiffness(int dir) override;
    double getKinPlasticStiffness(int dir) override;
    const Vector &getDirectionPoint(const Vector &fNew) override;

protected:
    PlasticHardeningMaterial *activeIsoMaterial(int dir);

    PlasticHardeningMaterial *kinMaterialX;
    PlasticHardeningMaterial *kinMaterialY;
    PlasticHardeningMaterial *isoMaterialXPos;
    PlasticHardeningMaterial *isoMaterialXNeg;
    PlasticHardeningMaterial *isoMaterialYPos;
    PlasticHardeningMaterial *isoMaterialYNeg;
    YieldSurface_BC *limitSurface;
    bool xPositive;
    bool yPositive;
    int residualAlgo;
    double limitFactor;
    double returnFactor;
    double dir;
    double dirGiven;

private:
    OncePerStep residualMessage;
};

#endif
