#ifndef TARVELIN_YIELDSURFACE_YS_EVOLUTION2D_H
#define TARVELIN_YIELDSURFACE_YS_EVOLUTION2D_H

// The base of the two-dimensional evolution rules and their shared
// evolution algorithm: from the plastic deformation of a step it forms a
// kinematic increment (the surface is translated so that the moved force
// point lies on it, along the line from the rule's direction point) and an
// isotropic one (the factors grow, or shrink when the moved point falls
// inside), weighted by the rule's ratios. A factor that would reach the
// lower limit freezes the rule until the next commit.
//
// getEquiPlasticStiffness and getDirectionPoint answer in one work vector
// shared by every two-dimensional rule: copy the result before the next
// such call on any rule.

#include "yieldsurface/OncePerStep.h"
#include "yieldsurface/YS_Evolution.h"

class PlasticHardeningMaterial;

class YS_Evolution2D : public YS_Evolution {
public:
    YS_Evolution2D(int tag, int classTag, double minIsoFactor, double iso_Ratio, double kin_Ratio);

    void Print(MessageStream &s, int flag = 0) override = 0;
    int restoreTrial(int flag = 0) override;
    int commitState() override;
    int revertToLastCommit() override;
    int revertToStart() override;
    int displaySelf(Renderer &theViewer, int displayMode, float factor) override;
    int evolveSurface(YieldSurface_BC *theYS, double magPlasticDefo, Vector &G, Vector &F_Surface,
                      int flag) override;

    virtual int setTrialPlasticDeformation(double magPlasticDefo, const Vector &f,
                                           const Vector &g) = 0;
    virtual double getIsoPlasticStiffness(int dir) = 0;
    virtual double getKinPlasticStiffness(int dir) = 0;
    virtual const Vector &getDirectionPoint(const Vector &fNew) = 0;

    double getMinIsotropicFactor() const { return minIsotropicFactor; }

protected:
    // Hands a plastic increment of one side of an axis to its material:
    // from the committed value, or from the trial one when continuing.
    int increment(PlasticHardeningMaterial *material, double dx);
    // The print block every concrete rule writes after its class line.
    void printBlock(MessageStream &s, const char *classLine);
    // The shared two-entry result vector.
    static Vector &sharedPair();

    double minIsotropicFactor;
    OncePerStep shrinkMessage;
    // Set while an evolution continues from the trial state (flag 1): the
    // plastic deformation then adds to the trial's instead of replacing it.
    bool continuingTrial;

private:
    // The moved force point and the direction point of one evolution.
    Vector movedPoint;
    Vector directionPoint;
};

#endif
