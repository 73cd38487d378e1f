#ifndef TARVELIN_MATERIAL_UNIAXIAL_EPPGAPMATERIAL_H
#define TARVELIN_MATERIAL_UNIAXIAL_EPPGAPMATERIAL_H

// Elastic-perfectly-plastic gap: no force until the strain closes the gap,
// then elastic up to fy. The sign of fy gives the direction of the gap. With
// damage the plastic deformation widens the gap for good; without it the gap
// may close again down to its initial size.

#include "material/uniaxial/UniaxialMaterial.h"

class EPPGapMaterial : public UniaxialMaterial {
public:
    EPPGapMaterial(int tag, double E, double fy, double gap, int damage);
    EPPGapMaterial();
    ~EPPGapMaterial() override;

    int setTrialStrain(double strain, double strainRate = 0.0) override;
    double getStrain() override { return trialStrain; }
    double getStress() override { return trialStress; }
    double getTangent() override { return trialTangent; }
    double getInitialTangent() override;

    int commitState() override;
    int revertToLastCommit() override;
    int revertToStart() override;

    using UniaxialMaterial::getCopy;
    UniaxialMaterial *getCopy() override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

    void Print(MessageStream &s, int flag = 0) override;

private:
    bool usable = true;
    double commitStrain;
    double trialStrain;
    double E;
    double fy;
    double gap;
    double maxElasticYieldStrain; // strain at which the stress reaches fy
    double minElasticYieldStrain; // strain at which the gap closes
    int damage;
    double trialStress;
    double trialTangent;
};

#endif
