#ifndef TARVELIN_MATERIAL_CONTINUUM_ELASTICISOTROPICPLANESTRAIN2D_H
#define TARVELIN_MATERIAL_CONTINUUM_ELASTICISOTROPICPLANESTRAIN2D_H

// Plane-strain form of the elastic isotropic material: strains (e11, e22, g12)
// with the engineering shear g12.
// Stress and tangent follow from the constants on every request: the form
// has no history, and commit and revert change nothing.

#include "core/Vector.h"
#include "material/continuum/ElasticIsotropicMaterial.h"

class ElasticIsotropicPlaneStrain2D : public ElasticIsotropicMaterial {
public:
    ElasticIsotropicPlaneStrain2D(int tag, double E, double v, double rho);
    // A blank form for the object broker.
    ElasticIsotropicPlaneStrain2D();
    ~ElasticIsotropicPlaneStrain2D() override;

    using ElasticIsotropicMaterial::setTrialStrain;
    using ElasticIsotropicMaterial::setTrialStrainIncr;
    int setTrialStrain(const Vector &strain) override;
    int setTrialStrain(const Vector &strain, const Vector &rate) override;
    int setTrialStrainIncr(const Vector &increment) override;
    int setTrialStrainIncr(const Vector &increment, const Vector &rate) override;

    // Results in storage shared by every ElasticIsotropicPlaneStrain2D, valid until the
    // next such call on any of them.
    const Matrix &getTangent() override;
    const Matrix &getInitialTangent() override;
    const Vector &getStress() override;
    const Vector &getStrain() override;

    int commitState() override;
    int revertToLastCommit() override;
    int revertToStart() override;

    using ElasticIsotropicMaterial::getCopy;
    NDMaterial *getCopy() override;
    const char *getType() const override;
    int getOrder() const override;

private:
    Vector epsilon;
};

#endif
