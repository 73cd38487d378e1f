#ifndef TARVELIN_MATERIAL_UNIAXIAL_PINCHING4MATERIAL_H
#define TARVELIN_MATERIAL_UNIAXIAL_PINCHING4MATERIAL_H

// Quadrilinear pinching hysteresis for members and joints. Each direction has
// a four-point backbone; unloading and reloading follow a three-segment path
// that passes near the origin, and unloading stiffness, reloading deformation
// and strength degrade with the deformation demand and the dissipated energy.

#include <utility>
#include <vector>

#include "material/uniaxial/UniaxialMaterial.h"

class Pinching4Material : public UniaxialMaterial {
public:
    // Full form: both backbones, the reloading and unloading ratios of both
    // sides, then the damage constants.
    Pinching4Material(); // blank, for the object broker
    Pinching4Material(int tag, double stress1p, double strain1p, double stress2p, double strain2p,
                      double stress3p, double strain3p, double stress4p, double strain4p,
                      double stress1n, double strain1n, double stress2n, double strain2n,
                      double stress3n, double strain3n, double stress4n, double strain4n,
                      double rDispP, double rForceP, double uForceP, double rDispN, double rForceN,
                      double uForceN, double gammaK1, double gammaK2, double gammaK3,
                      double gammaK4, double gammaKLimit, double gammaD1, double gammaD2,
                      double gammaD3, double gammaD4, double gammaDLimit, double gammaF1,
                      double gammaF2, double gammaF3, double gammaF4, double gammaFLimit,
                      double gammaE);

    // Symmetric form: the negative backbone and ratios mirror the positive ones.
    Pinching4Material(int tag, double stress1p, double strain1p, double stress2p, double strain2p,
                      double stress3p, double strain3p, double stress4p, double strain4p,
                      double rDispP, double rForceP, double uForceP, double gammaK1, double gammaK2,
                      double gammaK3, double gammaK4, double gammaKLimit, double gammaD1,
                      double gammaD2, double gammaD3, double gammaD4, double gammaDLimit,
                      double gammaF1, double gammaF2, double gammaF3, double gammaF4,
                      double gammaFLimit, double gammaE);

    ~Pinching4Material() override;

    int setTrialStrain(double strain, double strainRate = 0.0) override;
    double getStrain() override { return Tstrain; }
    double getStress() override { return Tstress; }
    double getTangent() override { return Ttangent; }
    double getInitialTangent() override;

    int commitState() override;
    int revertToLastCommit() override;
    int revertToStart() override;

    UniaxialMaterial *getCopy() override;

    // The model has no saved form: both return -1.
    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

    void Print(MessageStream &s, int flag = 0) override;

private:
    // The size of the persistent record and the arrays it holds.
    int persistentSize() const;
    std::vector<std::pair<double *, int>> persistentArrays();
    static const std::vector<double Pinching4Material::*> &persistentScalars();

    void checkBackbone();
    void buildEnvelope();

    void determineTrialState();
    void rescalePositiveEnvelope(double strengthIndex);
    void rescaleNegativeEnvelope(double strengthIndex);

    double posEnvlpStress(double u) const;
    double posEnvlpTangent(double u) const;
    double negEnvlpStress(double u) const;
    double negEnvlpTangent(double u) const;

    void getState3(double *strain, double *stress, double kUnload);
    void getState4(double *strain, double *stress, double kUnload);
    static void straightPath(double *strain, double *stress);
    static void finalPathCheck(double *strain, double *stress);
    static double pathStress(const double *strain, const double *stress, double u, double &tangent);

    void updateDamage();

    // Backbones as given.
    double stress1p, strain1p, stress2p, strain2p, stress3p, strain3p, stress4p, strain4p;
    double stress1n, strain1n, stress2n, strain2n, stress3n, strain3n, stress4n, strain4n;

    double rDispP, rForceP, uForceP, rDispN, rForceN, uForceN;
    double gammaK1, gammaK2, gammaK3, gammaK4, gammaKLimit;
    double gammaD1, gammaD2, gammaD3, gammaD4, gammaDLimit;
    double gammaF1, gammaF2, gammaF3, gammaF4, gammaFLimit;
    double gammaE;

    // Envelopes (points 0 to 5) and what construction derives from them.
    double envlpPosStrain[6], envlpPosStress[6];
    double envlpNegStrain[6], envlpNegStress[6];
    double kElasticPos, kElasticNeg;
    double energyCapacity;

    // Committed state.
    int Cstate;
    double Cstrain, Cstress, CstrainRate;
    double lowCstateStrain, lowCstateStress, hghCstateStrain, hghCstateStress;
    double CminStrainDmnd, CmaxStrainDmnd;
    double Cenergy;
    double CgammaK, CgammaD, CgammaF;

    // Trial state.
    int Tstate;
    double Tstrain, Tstress, TstrainRate;
    double lowTstateStrain, lowTstateStress, hghTstateStrain, hghTstateStress;
    double TminStrainDmnd, TmaxStrainDmnd;
    double Tenergy;
    double TgammaK, TgammaD, TgammaF;
    double Ttangent;
    double dstrain;

    // Working values that change at state changes within a step and are
    // brought up to date at every commit.
    double gammaKUsed, gammaFUsed;
    double kElasticPosDamgd, kElasticNegDamgd;
    double uMaxDamgd, uMinDamgd;
    double envlpPosDamgdStress[6], envlpNegDamgdStress[6];
    double kunload;
    double state3Strain[4], state3Stress[4];
    double state4Strain[4], state4Stress[4];
    double elasticStrainEnergy;
};

#endif
