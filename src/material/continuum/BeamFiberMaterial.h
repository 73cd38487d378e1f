#ifndef TARVELIN_MATERIAL_CONTINUUM_BEAMFIBERMATERIAL_H
#define TARVELIN_MATERIAL_CONTINUUM_BEAMFIBERMATERIAL_H

// Turns a three-dimensional continuum material into a beam-fiber one: given
// (e11, g12, g31), a Newton iteration finds (e22, e33, g23) that make the
// other three stresses vanish, and the tangent is condensed.
// The wrapper owns its three-dimensional copy of the material. Its
// iteration starts from the last trial values, stops on a tolerance relative
// to the stresses met and fails the trial when it does not converge within
// 25 passes. Stress and tangent come back in storage shared by
// every BeamFiberMaterial.

#include "core/Vector.h"
#include "material/continuum/NDMaterial.h"

class BeamFiberMaterial : public NDMaterial {
public:
    // Takes the3DMaterial.getCopy("ThreeDimensional"); when that gives
    // nothing the wrapper holds no material and every trial fails (the
    // nDMaterial command refuses such a wrapper before building it).
    BeamFiberMaterial(int tag, NDMaterial &the3DMaterial);
    BeamFiberMaterial(); // blank, for the object broker
    ~BeamFiberMaterial() override;

    BeamFiberMaterial(const BeamFiberMaterial &) = delete;
    BeamFiberMaterial &operator=(const BeamFiberMaterial &) = delete;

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

    double Teps22;
    double Teps33;
    double Tgamma23;
    double Ceps22;
    double Ceps33;
    double Cgamma23;
    NDMaterial *theMaterial;
    Vector strain;
};

#endif
