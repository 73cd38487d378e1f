#ifndef TARVELIN_MATERIAL_UNIAXIAL_PATHINDEPENDENTMATERIAL_H
#define TARVELIN_MATERIAL_UNIAXIAL_PATHINDEPENDENTMATERIAL_H

// Wrapper that never lets its component commit, so the component always
// answers from its virgin state: any model becomes a nonlinear elastic
// function of the strain.

#include "material/uniaxial/UniaxialMaterial.h"

class PathIndependentMaterial : public UniaxialMaterial {
public:
    PathIndependentMaterial(int tag, UniaxialMaterial &material);
    PathIndependentMaterial();
    ~PathIndependentMaterial() override;

    int setTrialStrain(double strain, double strainRate = 0.0) override;
    double getStrain() override;
    double getTrialStrainRate() override;
    double getStress() override;
    double getTangent() override;
    double getInitialTangent() override;
    double getDampingTangent() override;

    int commitState() override;
    int revertToLastCommit() override;
    int revertToStart() override;

    using UniaxialMaterial::getCopy;
    UniaxialMaterial *getCopy() override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

    void Print(MessageStream &s, int flag = 0) override;

private:
    UniaxialMaterial *theMaterial; // owned copy
};

#endif
