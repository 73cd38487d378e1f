#ifndef TARVELIN_MATERIAL_CONTINUUM_ELASTICISOTROPIC3D_H
#define TARVELIN_MATERIAL_CONTINUUM_ELASTICISOTROPIC3D_H

// Three-dimensional form of the elastic isotropic material. It serves both
// element families: Vector strains (e11, e22, e33, g12, g23, g31, engineering
// shears) for the Vector bricks and tensor strains for the tensor bricks,
// each with a state of its own. It reports its own class name as its type,
// not "ThreeDimensional", although getCopy("ThreeDimensional") makes it.

#include "core/Vector.h"
#include "material/continuum/ElasticIsotropicMaterial.h"

class ElasticIsotropic3D : public ElasticIsotropicMaterial {
public:
    ElasticIsotropic3D(int tag, double E, double v, double rho);
    ElasticIsotropic3D();
    ~ElasticIsotropic3D() override;

    int setTrialStrain(const Vector &strain) override;
    int setTrialStrain(const Vector &strain, const Vector &rate) override;
    int setTrialStrainIncr(const Vector &increment) override;
    int setTrialStrainIncr(const Vector &increment, const Vector &rate) override;
    int setTrialStrain(const VKtensor &strain) override;
    int setTrialStrain(const VKtensor &strain, const VKtensor &rate) override;
    int setTrialStrainIncr(const VKtensor &increment) override;
    int setTrialStrainIncr(const VKtensor &increment, const VKtensor &rate) override;

    // Shared by every ElasticIsotropic3D, valid until the next such call.
    const Matrix &getTangent() override;
    const Matrix &getInitialTangent() override;
    bool hasConstantTangent() const override { return true; }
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
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

private:
    void computeTangentTensor();

    Vector epsilon;
    stresstensor Stress;
    VKtensor Dt;
    straintensor Strain;
};

// The isotropic elastic tangent lambda d_ij d_kl + mu (d_ik d_jl + d_il d_jk)
// for a modulus E and Poisson's ratio v, built from the Kronecker delta.
VKtensor isotropicTangentTensor(double E, double v);
// The same tensor, built once for each pair of constants and shared by
// every caller that asks for the same pair (bit for bit); the callers only
// read it.
VKtensor sharedIsotropicTangentTensor(double E, double v);

// The isotropic 6 x 6 matrix and its stress for a modulus E and Poisson's
// ratio v (engineering shears).
void isotropicTangent3D(double E, double v, Matrix &D);
void isotropicStress3D(double E, double v, const Vector &strain, Vector &stress);

#endif
