#ifndef TARVELIN_MATERIAL_UNIAXIAL_ELASTICPPMATERIAL_H
#define TARVELIN_MATERIAL_UNIAXIAL_ELASTICPPMATERIAL_H

// Elastic-perfectly-plastic material with separate tension and compression
// yield strains and an initial strain. The plastic strain ep moves only at
// commit, so every trial is measured from the committed state.

#include "material/uniaxial/UniaxialMaterial.h"

class ElasticPPMaterial : public UniaxialMaterial {
public:
    ElasticPPMaterial(int tag, double E, double eyp);
    ElasticPPMaterial(int tag, double E, double eyp, double eyn, double ezero);
    ElasticPPMaterial();
    ~ElasticPPMaterial() override;

    int setTrialStrain(double strain, double strainRate = 0.0) override;
    double getStrain() override { return trialStrain; }
    double getStress() override { return trialStress; }
    double getTangent() override { return trialTangent; }
    double getInitialTangent() override { return E; }

    int commitState() override;
    int revertToLastCommit() override;
    int revertToStart() override;

    using UniaxialMaterial::getCopy;
    UniaxialMaterial *getCopy() override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

    void Print(MessageStream &s, int flag = 0) override;

private:
    double fyp; // tension yield stress, E * eyp
    double fyn; // compression yield stress, E * eyn
    double ezero;
    double E;
    double trialStrain;
    double ep; // committed plastic strain
    double trialStress;
    double trialTangent;
};

#endif
