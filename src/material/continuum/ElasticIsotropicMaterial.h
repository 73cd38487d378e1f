#ifndef TARVELIN_MATERIAL_CONTINUUM_ELASTICISOTROPICMATERIAL_H
#define TARVELIN_MATERIAL_CONTINUUM_ELASTICISOTROPICMATERIAL_H

// Linear elastic isotropic continuum material (E, v, rho). The object the
// nDMaterial command creates is a prototype: it holds the constants and
// answers getCopy(type) with the dimensional form an element needs (plane
// strain, plane stress, axisymmetric, plate fiber, beam fiber, three
// dimensional, pressure dependent). Driving the prototype itself only
// earns "subclass responsibility" lines and failed results. An
// incompressible prototype (v = 0.5) has no form whose bulk modulus divides
// by 1 - 2v: getCopy says so and gives none.

#include "material/continuum/NDMaterial.h"

class ElasticIsotropicMaterial : public NDMaterial {
public:
    ElasticIsotropicMaterial(int tag, double E, double v, double rho);
    ~ElasticIsotropicMaterial() override;

    NDMaterial *getCopy(const char *type) override;

    double getDensity() override { return rho; }
    double getElasticModulus() override { return E; }
    double getPoissonRatio() override { return v; }
    double getPsi() override { return 0.0; }

    int setTrialStrain(const VKtensor &strain, const VKtensor &rate) override;
    int setTrialStrain(const VKtensor &strain) override;
    int setTrialStrain(const Vector &strain, const Vector &rate) override;
    int setTrialStrain(const Vector &strain) override;
    int setTrialStrainIncr(const VKtensor &increment, const VKtensor &rate) override;
    int setTrialStrainIncr(const VKtensor &increment) override;
    int setTrialStrainIncr(const Vector &increment, const Vector &rate) override;
    int setTrialStrainIncr(const Vector &increment) override;

    const Matrix &getTangent() override;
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
    NDMaterial *getCopy() override;
    // The prototype answers its own name.
    const char *getType() const override;
    int getOrder() const override;

    void Print(MessageStream &s, int flag = 0) override;
    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

protected:
    ElasticIsotropicMaterial(int tag, int classTag, double E, double v, double rho);

    double E;
    double v;
    double rho;
};

#endif
