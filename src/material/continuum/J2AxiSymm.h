#ifndef TARVELIN_MATERIAL_CONTINUUM_J2AXISYMM_H
#define TARVELIN_MATERIAL_CONTINUUM_J2AXISYMM_H

// Axisymmetric form of J2 plasticity: strains (e11, e22, e33, g12).
// Stress, strain and tangent come back in storage shared by every
// J2AxiSymm, valid until the next such call on any of them.

#include "material/continuum/J2Plasticity.h"

class J2AxiSymm : public J2Plasticity {
public:
    J2AxiSymm(int tag, double K, double G, double sig0, double sigInf, double delta, double H,
              double eta);
    // A blank form for the object broker.
    J2AxiSymm();
    ~J2AxiSymm() override;

    int setTrialStrain(const Vector &strain) override;
    int setTrialStrain(const Vector &strain, const Vector &rate) override;
    int setTrialStrainIncr(const Vector &increment) override;
    int setTrialStrainIncr(const Vector &increment, const Vector &rate) override;
    // The form serves Vector elements only: tensor trials fail.
    int setTrialStrain(const VKtensor &strain) override;
    int setTrialStrain(const VKtensor &strain, const VKtensor &rate) override;
    int setTrialStrainIncr(const VKtensor &increment) override;
    int setTrialStrainIncr(const VKtensor &increment, const VKtensor &rate) override;
    const VKtensor &getTangentTensor() override;

    const Vector &getStrain() override;
    const Vector &getStress() override;
    const Matrix &getTangent() override;
    const Matrix &getInitialTangent() override;

    using J2Plasticity::getCopy;
    NDMaterial *getCopy() override;
    const char *getType() const override;
    int getOrder() const override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;
};

#endif
