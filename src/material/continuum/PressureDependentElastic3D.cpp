/*
 * Computes an isotropic elastic response in which Young's modulus follows the mean pressure. The
 * pressure is read from Dt and Strain, and computeTangentTensor then overwrites Dt with the
 * stiffness of the new modulus, so each refresh of Dt is built on the one before it. The Vector
 * calls keep their strain in epsilon and the tensor calls keep theirs in Strain; the two share the
 * modulus, but neither updates the other's strain. The Matrix and Vector results for tangent and
 * stress live in class-wide storage, so a caller that needs two of them at once must copy the
 * first.
 */
#include "material/continuum/PressureDependentElastic3D.h"

#include "core/ClassTags.h"
#include <cmath>

#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "material/continuum/ElasticIsotropic3D.h"
#include "material/continuum/SharedTensors.h"
#include "material/continuum/StrainSize.h"
#include "persistence/ObjectChannel.h"

namespace {

const int formClassTag = classTags::ndMaterial::PressureDependentElastic3D;
const int dims4[4] = {3, 3, 3, 3};

Matrix &sharedTangent() {
    static Matrix tangent(6, 6);
    return tangent;
}

Vector &sharedStress() {
    static Vector stress(6);
    return stress;
}

} // namespace

// Dt and Strain both start at zero, so the first pressure is zero and a cutoff of zero or more
// decides the first modulus. The tangent is formed in the body because it reads the parameters, Dt
// and Strain, which must all be initialised by then.
PressureDependentElastic3D::PressureDependentElastic3D(int tag, double E, double v, double rho,
                                                       double exp, double p_ref, double p_cutoff)
    : ElasticIsotropicMaterial(tag, formClassTag, E, v, rho), epsilon(6), exp(exp), p_ref(p_ref),
      p_cutoff(p_cutoff), Stress(shared_tensors::zeroStress()), Dt(4, dims4, 0.0),
      Strain(shared_tensors::zeroStrain()) {
    computeTangentTensor();
}

// With an exponent of zero the power is 1 even for a pressure of zero, so the blank object has a
// modulus of 1 and a finite tangent until recvSelf fills it.
PressureDependentElastic3D::PressureDependentElastic3D()
    : PressureDependentElastic3D(0, 1.0, 0.0, 0.0, 0.0, 1.0, 0.0) {}

PressureDependentElastic3D::~PressureDependentElastic3D() = default;

double PressureDependentElastic3D::currentModulus() {
    // The mean pressure of the stress Dt : Strain, read straight from the
    // two arrays so that the Vector operations of an element's inner loop
    // allocate no tensor: p = -(1/3) sum_i sum_kl Dt(i,i,k,l) Strain(k,l).
    const double *D = Dt.data();
    const double *e = Strain.data();
    double trace = 0.0;
    // Dt is walked as a flat array: the pair (i,i) picks a block of nine entries starting at (3i +
    // i) * 9, that is at 0, 36 and 72, and kl runs over the nine strain components in the same
    // order.
    for (int i = 0; i < 3; i++)
        for (int kl = 0; kl < 9; kl++)
            trace += D[(i * 3 + i) * 9 + kl] * e[kl];
    // The minus sign makes compression positive. The floor below it matters in tension, where a
    // negative pressure raised to a fractional exponent would give NaN.
    double p = trace * (-0.3333333333333);
    if (p <= p_cutoff)
        p = p_cutoff;
    // For example, with E = 1000, exp = 0.5 and p four times p_ref, the modulus is 2000.
    return E * std::pow(p / p_ref, exp);
}

void PressureDependentElastic3D::computeTangentTensor() {
    // The modulus is evaluated with the old Dt before the assignment replaces it. Repeated calls
    // at a fixed strain can therefore return different tangents until pressure and modulus agree.
    Dt = sharedIsotropicTangentTensor(currentModulus(), v);
}

// A Vector of the wrong size is refused before epsilon is touched, so the previous trial strain
// stays in force.
int PressureDependentElastic3D::setTrialStrain(const Vector &strain) {
    if (strain.Size() != 6)
        return refuseSize("PressureDependentElastic3D::setTrialStrain", strain.Size(), 6);
    epsilon = strain;
    return 0;
}

int PressureDependentElastic3D::setTrialStrain(const Vector &strain, const Vector &) {
    return setTrialStrain(strain);
}

int PressureDependentElastic3D::setTrialStrainIncr(const Vector &increment) {
    if (increment.Size() != 6)
        return refuseSize("PressureDependentElastic3D::setTrialStrainIncr", increment.Size(), 6);
    epsilon += increment;
    return 0;
}

int PressureDependentElastic3D::setTrialStrainIncr(const Vector &increment, const Vector &) {
    return setTrialStrainIncr(increment);
}

int PressureDependentElastic3D::setTrialStrain(const VKtensor &strain) {
    Strain = strain;
    return 0;
}

int PressureDependentElastic3D::setTrialStrain(const VKtensor &strain, const VKtensor &) {
    return setTrialStrain(strain);
}

// The increment is added to the present tensor strain, not to a committed one, so two calls in a
// row accumulate.
int PressureDependentElastic3D::setTrialStrainIncr(const VKtensor &increment) {
    Strain = Strain + increment;
    return 0;
}

int PressureDependentElastic3D::setTrialStrainIncr(const VKtensor &increment, const VKtensor &) {
    return setTrialStrainIncr(increment);
}

// Reads the pressure but leaves Dt alone, so repeated calls give the same matrix while the tensor
// state stands. getTangentTensor, in contrast, advances Dt each time.
const Matrix &PressureDependentElastic3D::getTangent() {
    Matrix &D = sharedTangent();
    isotropicTangent3D(currentModulus(), v, D);
    return D;
}

const Matrix &PressureDependentElastic3D::getInitialTangent() {
    // A zero matrix of the form's size, so that an element reading six rows
    // reads no further than the matrix.
    static const Matrix zero(6, 6);
    *consoleStream << "ElasticIsotropicMaterial::getInitialTangent -- subclass responsibility\n";
    return zero;
}

const Vector &PressureDependentElastic3D::getStress() {
    Vector &s = sharedStress();
    isotropicStress3D(currentModulus(), v, epsilon, s);
    return s;
}

const Vector &PressureDependentElastic3D::getStrain() {
    return epsilon;
}

const VKtensor &PressureDependentElastic3D::getTangentTensor() {
    computeTangentTensor();
    return Dt;
}

// Uses Dt as it was last stored and does not refresh it for the present strain.
stresstensor PressureDependentElastic3D::getStressTensor() {
    Stress = Dt("ijkl") * Strain("kl");
    return Stress;
}

straintensor PressureDependentElastic3D::getStrainTensor() {
    return Strain;
}

straintensor PressureDependentElastic3D::getPlasticStrainTensor() {
    return straintensor();
}

// Refreshes Dt from the strain reached, which makes the committed step the source of the next
// pressure.
int PressureDependentElastic3D::commitState() {
    computeTangentTensor();
    return 0;
}

int PressureDependentElastic3D::revertToLastCommit() {
    return 0;
}

int PressureDependentElastic3D::revertToStart() {
    return 0;
}

NDMaterial *PressureDependentElastic3D::getCopy() {
    auto *copy = new PressureDependentElastic3D(getTag(), E, v, rho, exp, p_ref, p_cutoff);
    copy->epsilon = epsilon;
    copy->Strain = Strain;
    copy->Stress = Stress;
    return copy;
}

const char *PressureDependentElastic3D::getType() const {
    return "PressureDependentElastic3D";
}

int PressureDependentElastic3D::getOrder() const {
    return 6;
}

void PressureDependentElastic3D::Print(MessageStream &s, int) {
    s << "PressureDependentElastic3D"
      << "\n";
    s << "\ttag: " << getTag() << "\n";
    s << "\tE: " << E << "\n";
    s << "\tv: " << v << "\n";
    s << "\texp: " << exp << "\n";
    s << "\tp_ref: " << p_ref << "\n";
    s << "\tp_cutoff: " << p_cutoff << "\n";
}

// The slot order here is the one recvSelf reads back, so the two must change together.
int PressureDependentElastic3D::sendSelf(int commitTag, ObjectChannel &channel) {
    static Vector data(6);
    data(0) = getTag();
    data(1) = E;
    data(2) = v;
    data(3) = exp;
    data(4) = p_ref;
    data(5) = p_cutoff;
    int result = channel.sendVector(getDbTag(), commitTag, data);
    if (result < 0)
        *consoleStream << "PressureDependentElastic3D::sendSelf -- could not send Vector\n";
    return result;
}

int PressureDependentElastic3D::recvSelf(int commitTag, ObjectChannel &channel,
                                         FEM_ObjectBroker &) {
    static Vector data(6);
    int result = channel.recvVector(getDbTag(), commitTag, data);
    if (result < 0) {
        *consoleStream << "PressureDependentElastic3D::recvSelf -- could not recv Vector\n";
        return result;
    }
    setTag(intFromReceived(data(0)));
    E = data(1);
    v = data(2);
    exp = data(3);
    p_ref = data(4);
    p_cutoff = data(5);
    // Must follow the assignments above, since the tangent is formed from the received parameters.
    computeTangentTensor();
    return result;
}
