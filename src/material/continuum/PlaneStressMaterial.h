#ifndef TARVELIN_MATERIAL_CONTINUUM_PLANESTRESSMATERIAL_H
#define TARVELIN_MATERIAL_CONTINUUM_PLANESTRESSMATERIAL_H

// Turns a three-dimensional continuum material into a plane-stress one:
// given (e11, e22, g12), a Newton iteration finds (e33, g23, g31) that make
// the three out-of-plane stresses vanish, and the tangent is condensed.
// The wrapper owns its three-dimensional copy of the material. Its
// iteration starts from the last trial values, stops on a tolerance relative
// to the stresses met and fails the trial when it does not converge within
// 25 passes. Stress and tangent come back in storage shared by
// every PlaneStressMaterial.

#include "core/Vector.h"
#include "material/continuum/NDMaterial.h"

class PlaneStressMaterial : public NDMaterial {
public:
    // Takes the3DMaterial.getCopy("ThreeDimensional"); when that gives
    // nothing the wrapper holds no material and every trial fails (the
    // nDMaterial command refuses such a wrapper before building it).
    PlaneStressMaterial(int tag, NDMaterial &the3DMaterial);
    // A blank wrapper for the object broker.
    PlaneStressMaterial();
    ~PlaneStressMaterial() override;

    PlaneStressMaterial(const PlaneStressMaterial &) = delete;
    PlaneStressMaterial &operator=(const PlaneStressMaterial &) = delete;

    bool hasMaterial() const { return theMaterial != nullptr; }

    using NDMaterial::setTrialStrain;
    int setTrialStrain(const Vector &strain) override;
    const Vector &getStrain() override;
    const Vector &getStress() override;
    const Matrix &getTangent() override;
    const Matrix &getInitialTangent() override;

    double getDensity() override;
    double getElasticModulus() override { return 0.0; }
    double getPoissonRatio() override { return 0.0; }
    double getPsi() override { return 0.0; }

    int commitState() override;
    int revertToLastCommit() override;
    int revertToStart() override;

    NDMaterial *getCopy(const char *type) override;
    NDMaterial *getCopy() override;
    const char *getType() const override;
    int getOrder() const override;

    void Print(MessageStream &s, int flag = 0) override;
    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

private:
    int refuseWithoutMaterial(const char *operation) const;
    const Matrix &condensedTangent(const Matrix &tangent3D);

    double Teps33;
    double Tgamma23;
    double Tgamma31;
    double Ceps33;
    double Cgamma23;
    double Cgamma31;
    NDMaterial *theMaterial;
    Vector strain;
};

#endif
