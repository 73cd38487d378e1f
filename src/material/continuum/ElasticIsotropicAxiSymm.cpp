#include "material/continuum/ElasticIsotropicAxiSymm.h"

#include "core/ClassTags.h"
#include "core/Matrix.h"
#include "material/continuum/StrainSize.h"

namespace {

const int formClassTag = classTags::ndMaterial::ElasticIsotropicAxiSymm;

Matrix &sharedTangent() {
    static Matrix tangent(4, 4);
    return tangent;
}

Vector &sharedStress() {
    static Vector stress(4);
    return stress;
}

} // namespace

ElasticIsotropicAxiSymm::ElasticIsotropicAxiSymm(int tag, double E, double v, double rho)
    : ElasticIsotropicMaterial(tag, formClassTag, E, v, rho), epsilon(4) {}

ElasticIsotropicAxiSymm::ElasticIsotropicAxiSymm()
    : ElasticIsotropicMaterial(0, formClassTag, 0.0, 0.0, 0.0), epsilon(4) {}

ElasticIsotropicAxiSymm::~ElasticIsotropicAxiSymm() = default;

int ElasticIsotropicAxiSymm::setTrialStrain(const Vector &strain) {
    if (strain.Size() != epsilon.Size())
        return refuseSize("ElasticIsotropicAxiSymm::setTrialStrain", strain.Size(), epsilon.Size());
    epsilon = strain;
    return 0;
}

int ElasticIsotropicAxiSymm::setTrialStrain(const Vector &strain, const Vector &) {
    return setTrialStrain(strain);
}

int ElasticIsotropicAxiSymm::setTrialStrainIncr(const Vector &increment) {
    if (increment.Size() != epsilon.Size())
        return refuseSize("ElasticIsotropicAxiSymm::setTrialStrainIncr", increment.Size(),
                          epsilon.Size());
    epsilon += increment;
    return 0;
}

int ElasticIsotropicAxiSymm::setTrialStrainIncr(const Vector &increment, const Vector &) {
    return setTrialStrainIncr(increment);
}

const Matrix &ElasticIsotropicAxiSymm::getTangent() {
    double mu2 = E / (1.0 + v);
    double mu = 0.5 * mu2;
    double lam = v * mu2 / (1.0 - 2.0 * v);
    Matrix &D = sharedTangent();
    D.Zero();
    D(0, 0) = D(1, 1) = D(2, 2) = mu2 + lam;
    D(0, 1) = D(0, 2) = D(1, 2) = D(1, 0) = D(2, 0) = D(2, 1) = lam;
    D(3, 3) = mu;
    return D;
}

const Matrix &ElasticIsotropicAxiSymm::getInitialTangent() {
    return getTangent();
}

const Vector &ElasticIsotropicAxiSymm::getStress() {
    double mu2 = E / (1.0 + v);
    double mu = 0.5 * mu2;
    double lam = v * mu2 / (1.0 - 2.0 * v);
    Vector &sigma = sharedStress();
    double e0 = epsilon(0), e1 = epsilon(1), e2 = epsilon(2);
    sigma(0) = lam * (e1 + e2) + (mu2 + lam) * e0;
    sigma(1) = lam * (e0 + e2) + (mu2 + lam) * e1;
    sigma(2) = lam * (e0 + e1) + (mu2 + lam) * e2;
    sigma(3) = mu * epsilon(3);
    return sigma;
}

const Vector &ElasticIsotropicAxiSymm::getStrain() {
    return epsilon;
}

int ElasticIsotropicAxiSymm::commitState() {
    return 0;
}

int ElasticIsotropicAxiSymm::revertToLastCommit() {
    return 0;
}

int ElasticIsotropicAxiSymm::revertToStart() {
    epsilon.Zero();
    return 0;
}

NDMaterial *ElasticIsotropicAxiSymm::getCopy() {
    auto *copy = new ElasticIsotropicAxiSymm(getTag(), E, v, rho);
    copy->epsilon = epsilon;
    return copy;
}

const char *ElasticIsotropicAxiSymm::getType() const {
    return "AxiSymmetric";
}

int ElasticIsotropicAxiSymm::getOrder() const {
    return 4;
}
