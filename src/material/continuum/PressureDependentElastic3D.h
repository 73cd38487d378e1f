#ifndef TARVELIN_MATERIAL_CONTINUUM_PRESSUREDEPENDENTELASTIC3D_H
#define TARVELIN_MATERIAL_CONTINUUM_PRESSUREDEPENDENTELASTIC3D_H

// Isotropic elastic material whose modulus grows with the mean pressure:
// E_c = E (p / p_ref)^exp with p held at or above p_cutoff. The pressure
// always comes from the tensor state (the current tangent tensor times the
// tensor strain), so the update is explicit, one fixed-point step per call;
// an element that only uses Vectors sees the modulus at the cutoff.

#include "core/Vector.h"
#include "material/continuum/ElasticIsotropicMaterial.h"

class PressureDependentElastic3D : public ElasticIsotropicMaterial {
public:
    PressureDependentElastic3D(int tag, double E, double v, double rho, double exp, double p_ref,
                               double p_cutoff);
    PressureDependentElastic3D(); // blank, for the object broker
    ~PressureDependentElastic3D() override;

    int setTrialStrain(const Vector &strain) override;
    int setTrialStrain(const Vector &strain, const Vector &rate) override;
    int setTrialStrainIncr(const Vector &increment) override;
    int setTrialStrainIncr(const Vector &increment, const Vector &rate) override;
    int setTrialStrain(const VKtensor &strain) override;
    int setTrialStrain(const VKtensor &strain, const VKtensor &rate) override;
    int setTrialStrainIncr(const VKtensor &increment) override;
    int setTrialStrainIncr(const VKtensor &increment, const VKtensor &rate) override;

    // Shared by every object of the class, valid until the next such call.
    const Matrix &getTangent() override;
    // The material has no initial tangent: a message and a zero matrix.
    const Matrix &getInitialTangent() override;
    const Vector &getStress() override;
    const Vector &getStrain() override;

    const VKtensor &getTangentTensor() override;
    stresstensor getStressTensor() override;
    straintensor getStrainTensor() override;
    straintensor getPlasticStrainTensor() override;

    int commitState() override;
    int revertToLastCommit() override;
    int revertToStart() override;

    using ElasticIsotropicMaterial::getCopy;
    NDMaterial *getCopy() override;
    const char *getType() const override;
    int getOrder() const override;

    void Print(MessageStream &s, int flag = 0) override;
    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

    double getExponent() const { return exp; }
    double getReferencePressure() const { return p_ref; }
    double getCutoffPressure() const { return p_cutoff; }

private:
    double currentModulus();
    void computeTangentTensor();

    Vector epsilon;
    double exp;
    double p_ref;
    double p_cutoff;
    stresstensor Stress;
    VKtensor Dt;
    straintensor Strain;
};

#endif
