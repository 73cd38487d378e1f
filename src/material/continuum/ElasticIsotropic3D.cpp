/*
 * Gives stress and tangent of an isotropic linear elastic solid from two constants, E and v. Free
 * functions hold the formulas, in matrix form for Vector callers and as a fourth-order tensor for
 * tensor callers; the class adds the strain each kind of caller sets. These two strains are
 * independent of each other. Stress follows from the present strain alone, so committing and
 * reverting have nothing to do, and the tensor tangent is looked up again after new constants are
 * received.
 */
#include "material/continuum/ElasticIsotropic3D.h"

#include "core/ClassTags.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "material/continuum/SharedTensors.h"
#include "material/continuum/StrainSize.h"

namespace {

const int formClassTag = classTags::ndMaterial::ElasticIsotropic3D;
const int dims4[4] = {3, 3, 3, 3};

Matrix &sharedTangent() {
    static Matrix tangent(6, 6);
    return tangent;
}

Vector &sharedStress() {
    static Vector stress(6);
    return stress;
}

shared_tensors::ConstantTensors<2> &isotropicTangents() {
    static shared_tensors::ConstantTensors<2> tangents;
    return tangents;
}

} // namespace

VKtensor isotropicTangentTensor(double E, double v) {
    VKtensor delta("I", 2, dims4);
    delta("kl");
    delta("ij");
    VKtensor outer = delta * delta; // d_ij d_kl
    // Swapping positions 2 and 3 of d_ij d_kl gives d_ik d_jl; swapping 2 and 4 gives d_il d_jk.
    // Both are needed for a tangent symmetric in i and j.
    VKtensor ikjl = outer.swap_indices_2_3();
    VKtensor iljk = outer.swap_indices_2_4();
    // For E = 200 and v = 0.25 the factor is 80 and the one of the volume part is 50 / 0.625 = 80.
    // Entry 1111 gets both shear terms and the volume term, 240; entry 1212 gets one shear term,
    // 80.
    VKtensor shear = (ikjl + iljk) * (0.5 * (E / (1.0 + v)));
    VKtensor volume = outer * (v * E / ((1.0 - 2.0 * v) * (1.0 + v)));
    VKtensor tangent = shear + volume;
    tangent.null_indices();
    return tangent;
}

VKtensor sharedIsotropicTangentTensor(double E, double v) {
    const double constants[2] = {E, v};
    return isotropicTangents().get(constants, [E, v] { return isotropicTangentTensor(E, v); });
}

// mu2 is twice the shear modulus. The same limits on v hold as for the tensor form, and the two
// must stay equal for both kinds of caller to see one material.
void isotropicTangent3D(double E, double v, Matrix &D) {
    double mu2 = E / (1.0 + v);
    double mu = 0.5 * mu2;
    double lam = v * mu2 / (1.0 - 2.0 * v);
    D.Zero();
    D(0, 0) = D(1, 1) = D(2, 2) = mu2 + lam;
    D(0, 1) = D(0, 2) = D(1, 0) = D(1, 2) = D(2, 0) = D(2, 1) = lam;
    // Takes mu and not mu2, because the shear strains are engineering strains, twice the tensor
    // components.
    D(3, 3) = D(4, 4) = D(5, 5) = mu;
}

// The product of the matrix above with e, written out so that no matrix is filled. The vectors e
// and s must be different objects: s(0) is written before e(0) is read for s(1).
void isotropicStress3D(double E, double v, const Vector &e, Vector &s) {
    double mu2 = E / (1.0 + v);
    double mu = 0.5 * mu2;
    double lam = v * mu2 / (1.0 - 2.0 * v);
    s(0) = lam * (e(1) + e(2)) + (mu2 + lam) * e(0);
    s(1) = lam * (e(0) + e(2)) + (mu2 + lam) * e(1);
    s(2) = lam * (e(0) + e(1)) + (mu2 + lam) * e(2);
    s(3) = mu * e(3);
    s(4) = mu * e(4);
    s(5) = mu * e(5);
}

// The tangent and the zero starting states are shared with every other
// object of the same constants (see SharedTensors.h).
ElasticIsotropic3D::ElasticIsotropic3D(int tag, double E, double v, double rho)
    : ElasticIsotropicMaterial(tag, formClassTag, E, v, rho), epsilon(6),
      Stress(shared_tensors::zeroStress()), Dt(sharedIsotropicTangentTensor(E, v)),
      Strain(shared_tensors::zeroStrain()) {
    sharedTangent().Zero();
}

// With both constants zero the tangent is simply a zero tensor, so it is made directly and not
// fetched from the shared ones; recvSelf replaces it.
ElasticIsotropic3D::ElasticIsotropic3D()
    : ElasticIsotropicMaterial(0, formClassTag, 0.0, 0.0, 0.0), epsilon(6),
      Stress(shared_tensors::zeroStress()), Dt(4, dims4, 0.0),
      Strain(shared_tensors::zeroStrain()) {}

ElasticIsotropic3D::~ElasticIsotropic3D() = default;

// To be called whenever E or v change, since getStressTensor uses Dt as it stands.
void ElasticIsotropic3D::computeTangentTensor() {
    Dt = sharedIsotropicTangentTensor(E, v);
}

int ElasticIsotropic3D::setTrialStrain(const Vector &strain) {
    if (strain.Size() != 6)
        return refuseSize("ElasticIsotropic3D::setTrialStrain", strain.Size(), 6);
    epsilon = strain;
    return 0;
}

int ElasticIsotropic3D::setTrialStrain(const Vector &strain, const Vector &) {
    return setTrialStrain(strain);
}

int ElasticIsotropic3D::setTrialStrainIncr(const Vector &increment) {
    if (increment.Size() != 6)
        return refuseSize("ElasticIsotropic3D::setTrialStrainIncr", increment.Size(), 6);
    // Increments add up on the present strain: 0.001 followed by 0.0002 and 0.0003 gives 0.0015.
    epsilon += increment;
    return 0;
}

int ElasticIsotropic3D::setTrialStrainIncr(const Vector &increment, const Vector &) {
    return setTrialStrainIncr(increment);
}

int ElasticIsotropic3D::setTrialStrain(const VKtensor &strain) {
    Strain = strain;
    return 0;
}

int ElasticIsotropic3D::setTrialStrain(const VKtensor &strain, const VKtensor &) {
    return setTrialStrain(strain);
}

int ElasticIsotropic3D::setTrialStrainIncr(const VKtensor &increment) {
    Strain = Strain + increment;
    return 0;
}

int ElasticIsotropic3D::setTrialStrainIncr(const VKtensor &increment, const VKtensor &) {
    return setTrialStrainIncr(increment);
}

const Matrix &ElasticIsotropic3D::getTangent() {
    // Refilled on each call because another object may have written its own constants into the
    // shared matrix.
    Matrix &D = sharedTangent();
    isotropicTangent3D(E, v, D);
    return D;
}

const Matrix &ElasticIsotropic3D::getInitialTangent() {
    return getTangent();
}

const Vector &ElasticIsotropic3D::getStress() {
    Vector &s = sharedStress();
    isotropicStress3D(E, v, epsilon, s);
    return s;
}

const Vector &ElasticIsotropic3D::getStrain() {
    return epsilon;
}

const VKtensor &ElasticIsotropic3D::getTangentTensor() {
    return Dt;
}

stresstensor ElasticIsotropic3D::getStressTensor() {
    // Contracts over k and l; this uses the tensor strain, not epsilon.
    Stress = Dt("ijkl") * Strain("kl");
    return Stress;
}

straintensor ElasticIsotropic3D::getStrainTensor() {
    return Strain;
}

straintensor ElasticIsotropic3D::getPlasticStrainTensor() {
    return straintensor();
}

// There is no history to store: the stress can be worked out from the present strain at any time.
int ElasticIsotropic3D::commitState() {
    return 0;
}

int ElasticIsotropic3D::revertToLastCommit() {
    return 0;
}

int ElasticIsotropic3D::revertToStart() {
    return 0;
}

NDMaterial *ElasticIsotropic3D::getCopy() {
    // The constructor finds the tangent from E and v, so just the two strains and the last tensor
    // stress remain to be copied.
    auto *copy = new ElasticIsotropic3D(getTag(), E, v, rho);
    copy->epsilon = epsilon;
    copy->Strain = Strain;
    copy->Stress = Stress;
    return copy;
}

const char *ElasticIsotropic3D::getType() const {
    return "ElasticIsotropic3D";
}

int ElasticIsotropic3D::getOrder() const {
    return 6;
}

void ElasticIsotropic3D::Print(MessageStream &s, int) {
    s << "ElasticIsotropic3D"
      << "\n";
    s << "\ttag: " << getTag() << "\n";
    s << "\tE: " << E << "\n";
    s << "\tv: " << v << "\n";
    s << "\trho: " << rho << "\n";
}

int ElasticIsotropic3D::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) {
    int result = ElasticIsotropicMaterial::recvSelf(commitTag, channel, broker);
    // The base must receive first, since the tangent is worked out from E and v. After a failed
    // receive the old tangent is kept.
    if (result >= 0)
        computeTangentTensor();
    return result;
}
