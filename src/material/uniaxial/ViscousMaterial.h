/*
 * Declares a material whose whole state is one strain rate and two parameters; it answers zero for
 * strain and stiffness and acts through stress and damping tangent alone.
 */
#ifndef TARVELIN_MATERIAL_UNIAXIAL_VISCOUSMATERIAL_H
#define TARVELIN_MATERIAL_UNIAXIAL_VISCOUSMATERIAL_H

// Nonlinear viscous damper: the stress depends on the strain rate only,
// sign(rate) * C * |rate|^Alpha. It needs an element that passes the rate.

#include "material/uniaxial/UniaxialMaterial.h"

class ViscousMaterial : public UniaxialMaterial {
public:
    ViscousMaterial(int tag, double C, double Alpha);
    ViscousMaterial();
    ~ViscousMaterial() override;

    int setTrialStrain(double strain, double strainRate = 0.0) override;
    // The strain is not kept, so the inherited getSecantStiffness sees zero and returns the zero
    // tangent.
    double getStrain() override { return 0.0; }
    double getTrialStrainRate() override { return trialRate; }
    double getStress() override;
    double getTangent() override { return 0.0; }
    double getInitialTangent() override { return 0.0; }
    double getDampingTangent() override;

    int commitState() override;
    int revertToLastCommit() override;
    int revertToStart() override;

    using UniaxialMaterial::getCopy;
    // Declaring this form alone would hide the inherited one that takes a section, hence the using
    // line above.
    UniaxialMaterial *getCopy() override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

    void Print(MessageStream &s, int flag = 0) override;

private:
    // Set by each trial and cleared only by revertToStart; reverting to the last commit keeps it.
    double trialRate;
    double C;
    double Alpha;
};

#endif
