#ifndef TARVELIN_MATERIAL_UNIAXIAL_CABLEMATERIAL_H
#define TARVELIN_MATERIAL_UNIAXIAL_CABLEMATERIAL_H

// Prestressed cable that carries tension only and whose apparent stiffness is
// reduced by sag under its own weight. The stress of a strain is found by
// bisection on the explicit strain-of-stress relation
// eps(s) = (1 + (Mue L)^2 / (24 s)) (s - Ps) / E.

#include "material/uniaxial/UniaxialMaterial.h"

class CableMaterial : public UniaxialMaterial {
public:
    CableMaterial(int tag, double Ps, double E, double Mue, double L);
    CableMaterial();
    ~CableMaterial() override;

    int setTrialStrain(double strain, double strainRate = 0.0) override;
    int setTrialStrainWithResult(double strain, double &stress, double &tangent,
                                 double strainRate = 0.0) override;
    double getStrain() override { return trialStrain; }
    double getStress() override { return trialStress; }
    double getTangent() override { return trialTangent; }
    double getInitialTangent() override { return 1.0e-8; }

    int commitState() override;
    int revertToLastCommit() override;
    int revertToStart() override;

    using UniaxialMaterial::getCopy;
    UniaxialMaterial *getCopy() override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

    void Print(MessageStream &s, int flag = 0) override;

private:
    double strainOfStress(double stress) const;
    double computeTangent() const;

    double Ps;
    double E;
    double Mue;
    double L;
    double trialStrain;
    double trialStress;
    double trialTangent;
};

#endif
