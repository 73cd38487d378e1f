#ifndef TARVELIN_MATERIAL_UNIAXIAL_PARALLELMATERIAL_H
#define TARVELIN_MATERIAL_UNIAXIAL_PARALLELMATERIAL_H

// Components side by side: every component takes the same strain and rate,
// and stresses and tangents add. The material owns copies of its components.

#include "material/uniaxial/CombinationMaterial.h"

class ParallelMaterial : public CombinationMaterial {
public:
    ParallelMaterial(int tag, int numMaterials, UniaxialMaterial **materials);
    ParallelMaterial();
    ~ParallelMaterial() override;

    int setTrialStrain(double strain, double strainRate = 0.0) override;
    double getStrain() override { return trialStrain; }
    double getTrialStrainRate() override { return trialStrainRate; }
    double getStress() override;
    double getTangent() override;
    double getInitialTangent() override;
    double getDampingTangent() override;

    // A component that fails is reported and the others still run; the
    // failure is passed on.
    int commitState() override;
    int revertToLastCommit() override;
    int revertToStart() override;

    using UniaxialMaterial::getCopy;
    UniaxialMaterial *getCopy() override;

    // Recorders reach the component stresses with "stresses".
    int getResponse(int responseID, Information &info) override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

    void Print(MessageStream &s, int flag = 0) override;

private:
    void dropMissingComponents();

    double trialStrain;
    double trialStrainRate;
};

#endif
