#include "material/continuum/ElasticIsotropicBeamFiber.h"

#include "core/ClassTags.h"
#include "core/Matrix.h"
#include "material/continuum/StrainSize.h"

namespace {

const int formClassTag = classTags::ndMaterial::ElasticIsotropicBeamFiber;

Matrix &sharedTangent() {
    static Matrix tangent(3, 3);
    return tangent;
}

Vector &sharedStress() {
    static Vector stress(3);
    return stress;
}

} // namespace

ElasticIsotropicBeamFiber::ElasticIsotropicBeamFiber(int tag, double E, double v, double rho)
    : ElasticIsotropicMaterial(tag, formClassTag, E, v, rho), epsilon(3) {}

ElasticIsotropicBeamFiber::ElasticIsotropicBeamFiber()
    : ElasticIsotropicMaterial(0, formClassTag, 0.0, 0.0, 0.0), epsilon(3) {}

ElasticIsotropicBeamFiber::~ElasticIsotropicBeamFiber() = default;

int ElasticIsotropicBeamFiber::setTrialStrain(const Vector &strain) {
    if (strain.Size() != epsilon.Size())
        return refuseSize("ElasticIsotropicBeamFiber::setTrialStrain", strain.Size(),
                          epsilon.Size());
    epsilon = strain;
    return 0;
}

int ElasticIsotropicBeamFiber::setTrialStrain(const Vector &strain, const Vector &) {
    return setTrialStrain(strain);
}

int ElasticIsotropicBeamFiber::setTrialStrainIncr(const Vector &) {
    // No section asks for the beam-fiber form; an increment leaves the
    // strain as it is.
    return 0;
}

int ElasticIsotropicBeamFiber::setTrialStrainIncr(const Vector &increment, const Vector &) {
    return setTrialStrainIncr(increment);
}

const Matrix &ElasticIsotropicBeamFiber::getTangent() {
    double mu2 = E / (1.0 + v);
    double mu = 0.5 * mu2;
    double lam = v * mu2 / (1.0 - 2.0 * v);
    Matrix &D = sharedTangent();
    D.Zero();
    D(0, 0) = mu * (mu2 + 3.0 * lam) / (mu + lam);
    D(1, 1) = D(2, 2) = mu;
    return D;
}

const Matrix &ElasticIsotropicBeamFiber::getInitialTangent() {
    return getTangent();
}

const Vector &ElasticIsotropicBeamFiber::getStress() {
    double mu2 = E / (1.0 + v);
    double mu = 0.5 * mu2;
    double lam = v * mu2 / (1.0 - 2.0 * v);
    Vector &sigma = sharedStress();
    sigma(0) = mu * (mu2 + 3.0 * lam) / (mu + lam) * epsilon(0);
    sigma(1) = mu * epsilon(1);
    sigma(2) = mu * epsilon(2);
    return sigma;
}

const Vector &ElasticIsotropicBeamFiber::getStrain() {
    return epsilon;
}

int ElasticIsotropicBeamFiber::commitState() {
    return 0;
}

int ElasticIsotropicBeamFiber::revertToLastCommit() {
    return 0;
}

int ElasticIsotropicBeamFiber::revertToStart() {
    return 0;
}

NDMaterial *ElasticIsotropicBeamFiber::getCopy() {
    // The copy starts from zero strain.
    return new ElasticIsotropicBeamFiber(getTag(), E, v, rho);
}

const char *ElasticIsotropicBeamFiber::getType() const {
    return "BeamFiber";
}

int ElasticIsotropicBeamFiber::getOrder() const {
    return 3;
}
