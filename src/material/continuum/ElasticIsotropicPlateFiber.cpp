#include "material/continuum/ElasticIsotropicPlateFiber.h"

#include "core/ClassTags.h"
#include "core/Matrix.h"
#include "material/continuum/StrainSize.h"

namespace {

const int formClassTag = classTags::ndMaterial::ElasticIsotropicPlateFiber;

Matrix &sharedTangent() {
    static Matrix tangent(5, 5);
    return tangent;
}

Vector &sharedStress() {
    static Vector stress(5);
    return stress;
}

} // namespace

ElasticIsotropicPlateFiber::ElasticIsotropicPlateFiber(int tag, double E, double v, double rho)
    : ElasticIsotropicMaterial(tag, formClassTag, E, v, rho), epsilon(5) {}

ElasticIsotropicPlateFiber::ElasticIsotropicPlateFiber()
    : ElasticIsotropicMaterial(0, formClassTag, 0.0, 0.0, 0.0), epsilon(5) {}

ElasticIsotropicPlateFiber::~ElasticIsotropicPlateFiber() = default;

int ElasticIsotropicPlateFiber::setTrialStrain(const Vector &strain) {
    if (strain.Size() != epsilon.Size())
        return refuseSize("ElasticIsotropicPlateFiber::setTrialStrain", strain.Size(),
                          epsilon.Size());
    epsilon = strain;
    return 0;
}

int ElasticIsotropicPlateFiber::setTrialStrain(const Vector &strain, const Vector &) {
    return setTrialStrain(strain);
}

int ElasticIsotropicPlateFiber::setTrialStrainIncr(const Vector &increment) {
    if (increment.Size() != epsilon.Size())
        return refuseSize("ElasticIsotropicPlateFiber::setTrialStrainIncr", increment.Size(),
                          epsilon.Size());
    epsilon += increment;
    return 0;
}

int ElasticIsotropicPlateFiber::setTrialStrainIncr(const Vector &increment, const Vector &) {
    return setTrialStrainIncr(increment);
}

const Matrix &ElasticIsotropicPlateFiber::getTangent() {
    double d = E / (1.0 - v * v);
    double Gd = (d - v * d) * 0.5;
    Matrix &D = sharedTangent();
    D.Zero();
    D(0, 0) = D(1, 1) = d;
    D(0, 1) = D(1, 0) = v * d;
    D(2, 2) = D(3, 3) = D(4, 4) = Gd;
    return D;
}

const Matrix &ElasticIsotropicPlateFiber::getInitialTangent() {
    return getTangent();
}

const Vector &ElasticIsotropicPlateFiber::getStress() {
    double d = E / (1.0 - v * v);
    double Gd = (d - v * d) * 0.5;
    Vector &sigma = sharedStress();
    double e0 = epsilon(0), e1 = epsilon(1);
    sigma(0) = d * e0 + v * d * e1;
    sigma(1) = v * d * e0 + d * e1;
    sigma(2) = Gd * epsilon(2);
    sigma(3) = Gd * epsilon(3);
    sigma(4) = Gd * epsilon(4);
    return sigma;
}

const Vector &ElasticIsotropicPlateFiber::getStrain() {
    return epsilon;
}

int ElasticIsotropicPlateFiber::commitState() {
    return 0;
}

int ElasticIsotropicPlateFiber::revertToLastCommit() {
    return 0;
}

int ElasticIsotropicPlateFiber::revertToStart() {
    epsilon.Zero();
    return 0;
}

NDMaterial *ElasticIsotropicPlateFiber::getCopy() {
    auto *copy = new ElasticIsotropicPlateFiber(getTag(), E, v, rho);
    copy->epsilon = epsilon;
    return copy;
}

const char *ElasticIsotropicPlateFiber::getType() const {
    return "PlateFiber";
}

int ElasticIsotropicPlateFiber::getOrder() const {
    return 5;
}
