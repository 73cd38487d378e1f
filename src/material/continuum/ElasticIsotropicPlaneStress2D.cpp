#include "material/continuum/ElasticIsotropicPlaneStress2D.h"

#include "core/ClassTags.h"
#include "core/Matrix.h"
#include "material/continuum/StrainSize.h"

namespace {

const int formClassTag = classTags::ndMaterial::ElasticIsotropicPlaneStress2D;

Matrix &sharedTangent() {
    static Matrix tangent(3, 3);
    return tangent;
}

Vector &sharedStress() {
    static Vector stress(3);
    return stress;
}

} // namespace

ElasticIsotropicPlaneStress2D::ElasticIsotropicPlaneStress2D(int tag, double E, double v,
                                                             double rho)
    : ElasticIsotropicMaterial(tag, formClassTag, E, v, rho), epsilon(3) {}

ElasticIsotropicPlaneStress2D::ElasticIsotropicPlaneStress2D()
    : ElasticIsotropicMaterial(0, formClassTag, 0.0, 0.0, 0.0), epsilon(3) {}

ElasticIsotropicPlaneStress2D::~ElasticIsotropicPlaneStress2D() = default;

int ElasticIsotropicPlaneStress2D::setTrialStrain(const Vector &strain) {
    if (strain.Size() != epsilon.Size())
        return refuseSize("ElasticIsotropicPlaneStress2D::setTrialStrain", strain.Size(),
                          epsilon.Size());
    epsilon = strain;
    return 0;
}

int ElasticIsotropicPlaneStress2D::setTrialStrain(const Vector &strain, const Vector &) {
    return setTrialStrain(strain);
}

int ElasticIsotropicPlaneStress2D::setTrialStrainIncr(const Vector &increment) {
    if (increment.Size() != epsilon.Size())
        return refuseSize("ElasticIsotropicPlaneStress2D::setTrialStrainIncr", increment.Size(),
                          epsilon.Size());
    epsilon += increment;
    return 0;
}

int ElasticIsotropicPlaneStress2D::setTrialStrainIncr(const Vector &increment, const Vector &) {
    return setTrialStrainIncr(increment);
}

const Matrix &ElasticIsotropicPlaneStress2D::getTangent() {
    double d = E / (1.0 - v * v);
    double Gd = (d - v * d) * 0.5;
    Matrix &D = sharedTangent();
    D.Zero();
    D(0, 0) = D(1, 1) = d;
    D(0, 1) = D(1, 0) = v * d;
    D(2, 2) = Gd;
    return D;
}

const Matrix &ElasticIsotropicPlaneStress2D::getInitialTangent() {
    return getTangent();
}

const Vector &ElasticIsotropicPlaneStress2D::getStress() {
    double d = E / (1.0 - v * v);
    double Gd = (d - v * d) * 0.5;
    Vector &sigma = sharedStress();
    double e0 = epsilon(0), e1 = epsilon(1);
    sigma(0) = d * e0 + v * d * e1;
    sigma(1) = v * d * e0 + d * e1;
    sigma(2) = Gd * epsilon(2);
    return sigma;
}

const Vector &ElasticIsotropicPlaneStress2D::getStrain() {
    return epsilon;
}

int ElasticIsotropicPlaneStress2D::commitState() {
    return 0;
}

int ElasticIsotropicPlaneStress2D::revertToLastCommit() {
    return 0;
}

int ElasticIsotropicPlaneStress2D::revertToStart() {
    epsilon.Zero();
    return 0;
}

NDMaterial *ElasticIsotropicPlaneStress2D::getCopy() {
    auto *copy = new ElasticIsotropicPlaneStress2D(getTag(), E, v, rho);
    copy->epsilon = epsilon;
    return copy;
}

const char *ElasticIsotropicPlaneStress2D::getType() const {
    return "PlaneStress";
}

int ElasticIsotropicPlaneStress2D::getOrder() const {
    return 3;
}
