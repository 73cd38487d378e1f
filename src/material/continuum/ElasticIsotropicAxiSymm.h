#ifndef TARVELIN_MATERIAL_CONTINUUM_ELASTICISOTROPICAXISYMM_H
#define TARVELIN_MATERIAL_CONTINUUM_ELASTICISOTROPICAXISYMM_H

// Axisymmetric form of the elastic isotropic material: strains (e11, e22, e33,
// g12) with the hoop strain e33 and the engineering shear g12.
// Stress and tangent follow from the constants on every request: the form
// has no history, and commit and revert change nothing.

#include "core/Vector.h"
#include "material/continuum/ElasticIsotropicMaterial.h"

class ElasticIsotropicAxiSymm : public ElasticIsotropicMaterial {
public:
    ElasticIsotropicAxiSymm(int tag, double E, double v, double rho);
    // A blank form for the object broker.
    ElasticIsotropicAxiSymm();
    ~ElasticIsotropicAxiSymm() override;

    using ElasticIsotropicMaterial::setTrialStrain;
    using ElasticIsotropicMaterial::setTrialStrainIncr;
    int setTrialStrain(const Vector &strain) override;
    int setTrialStrain(const Vector &strain, const Vector &rate) override;
    int setTrialStrainIncr(const Vector &increment) override;
    int setTrialStrainIncr(const Vector &increment, const Vector &rate) override;

    // Results in storage shared by every ElasticIsotropicAxiSymm, valid until the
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
