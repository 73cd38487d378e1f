#include "material/continuum/ElasticIsotropicPlaneStrain2D.h"

#include "core/ClassTags.h"
#include "core/Matrix.h"
#include "material/continuum/StrainSize.h"

namespace {

const int formClassTag = classTags::ndMaterial::ElasticIsotropicPlaneStrain2D;

Matrix &sharedTangent() {
    static Matrix tangent(3, 3);
    return tangent;
}

Vector &sharedStress() {
    static Vector stress(3);
    return stress;
}

} // namespace

ElasticIsotropicPlaneStrain2D::ElasticIsotropicPlaneStrain2D(int tag, double E, double v,
                                                             double rho)
    : ElasticIsotropicMaterial(tag, formClassTag, E, v, rho), epsilon(3) {}

ElasticIsotropicPlaneStrain2D::ElasticIsotropicPlaneStrain2D()
    : ElasticIsotropicMaterial(0, formClassTag, 0.0, 0.0, 0.0), epsilon(3) {}

ElasticIsotropicPlaneStrain2D::~ElasticIsotropicPlaneStrain2D() = default;

int ElasticIsotropicPlaneStrain2D::setTrialStrain(const Vector &strain) {
    if (strain.Size() != epsilon.Size())
        return refuseSize("ElasticIsotropicPlaneStrain2D::setTrialStrain", strain.Size(),
                          epsilon.Size());
    epsilon = strain;
    return 0;
}

int ElasticIsotropicPlaneStrain2D::setTrialStrain(const Vector &strain, const Vector &) {
    return setTrialStrain(strain);
}

int ElasticIsotropicPlaneStrain2D::setTrialStrainIncr(const Vector &increment) {
    if (increment.Size() != epsilon.Size())
        return refuseSize("ElasticIsotropicPlaneStrain2D::setTrialStrainIncr", increment.Size(),
                          epsilon.Size());
    epsilon += increment;
    return 0;
}

int ElasticIsotropicPlaneStrain2D::setTrialStrainIncr(const Vector &increment, const Vector &) {
    return setTrialStrainIncr(increment);
}

const Matrix &ElasticIsotropicPlaneStrain2D::getTangent() {
    double mu2 = E / (1.0 + v);
    double mu = 0.5 * mu2;
    double lam = v * mu2 / (1.0 - 2.0 * v);
    Matrix &D = sharedTangent();
    D.Zero();
    D(0, 0) = D(1, 1) = mu2 + lam;
    D(0, 1) = D(1, 0) = lam;
    D(2, 2) = mu;
    return D;
}

const Matrix &ElasticIsotropicPlaneStrain2D::getInitialTangent() {
    return getTangent();
}

const Vector &ElasticIsotropicPlaneStrain2D::getStress() {
    double mu2 = E / (1.0 + v);
    double mu = 0.5 * mu2;
    double lam = v * mu2 / (1.0 - 2.0 * v);
    Vector &sigma = sharedStress();
    double e0 = epsilon(0), e1 = epsilon(1);
    sigma(0) = lam * e1 + (mu2 + lam) * e0;
    sigma(1) = lam * e0 + (mu2 + lam) * e1;
    sigma(2) = mu * epsilon(2);
    return sigma;
}

const Vector &ElasticIsotropicPlaneStrain2D::getStrain() {
    return epsilon;
}

int ElasticIsotropicPlaneStrain2D::commitState() {
    return 0;
}

int ElasticIsotropicPlaneStrain2D::revertToLastCommit() {
    return 0;
}

int ElasticIsotropicPlaneStrain2D::revertToStart() {
    epsilon.Zero();
    return 0;
}

NDMaterial *ElasticIsotropicPlaneStrain2D::getCopy() {
    auto *copy = new ElasticIsotropicPlaneStrain2D(getTag(), E, v, rho);
    copy->epsilon = epsilon;
    return copy;
}

const char *ElasticIsotropicPlaneStrain2D::getType() const {
    return "PlaneStrain";
}

int ElasticIsotropicPlaneStrain2D::getOrder() const {
    return 3;
}
