#ifndef TARVELIN_MATERIAL_UNIAXIAL_MINMAXMATERIAL_H
#define TARVELIN_MATERIAL_UNIAXIAL_MINMAXMATERIAL_H

// Wrapper that passes everything through to its component until the strain
// leaves the open window (minStrain, maxStrain). From then on the material has
// failed: no stress, a tiny tangent, and for good once that state is
// committed.

#include "material/uniaxial/UniaxialMaterial.h"

class MinMaxMaterial : public UniaxialMaterial {
public:
    MinMaxMaterial(int tag, UniaxialMaterial &material, double minStrain, double maxStrain);
    MinMaxMaterial();
    ~MinMaxMaterial() override;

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
    double minStrain;
    double maxStrain;
    bool Tfailed;
    bool Cfailed;
};

#endif
