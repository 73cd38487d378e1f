#ifndef TARVELIN_MATERIAL_CONTINUUM_ELASTICISOTROPICBEAMFIBER_H
#define TARVELIN_MATERIAL_CONTINUUM_ELASTICISOTROPICBEAMFIBER_H

// Beam-fiber form of the elastic isotropic material: strains (e11, g12, g31)
// of a fiber of a beam section, engineering shears.
// Stress and tangent follow from the constants on every request: the form
// has no history, and commit and revert change nothing.

#include "core/Vector.h"
#include "material/continuum/ElasticIsotropicMaterial.h"

class ElasticIsotropicBeamFiber : public ElasticIsotropicMaterial {
public:
    ElasticIsotropicBeamFiber(int tag, double E, double v, double rho);
    ElasticIsotropicBeamFiber(); // blank, for the object broker
    ~ElasticIsotropicBeamFiber() override;

    using ElasticIsotropicMaterial::setTrialStrain;
    using ElasticIsotropicMaterial::setTrialStrainIncr;
    int setTrialStrain(const Vector &strain) override;
    int setTrialStrain(const Vector &strain, const Vector &rate) override;
    int setTrialStrainIncr(const Vector &increment) override;
    int setTrialStrainIncr(const Vector &increment, const Vector &rate) override;

    // Results in storage shared by every ElasticIsotropicBeamFiber, valid until the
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
