/*
 * Computes stress from strain for a linear law with one stiff or soft axis, by filling the
 * compliance matrix from the constants and inverting it. Vector callers get a matrix rebuilt on
 * every request, because its storage is shared by all objects; tensor callers use a fourth-order
 * tangent prepared in the constructor from the same matrix. The two kinds of caller have separate
 * strains, and setting one does not move the other. Commit and revert act on the Vector strain.
 */
#include "material/continuum/ElasticCrossAnisotropic.h"

#include "core/ClassTags.h"
#include <cstring>

#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "material/continuum/SharedTensors.h"
#include "material/continuum/StrainSize.h"
#include "persistence/ObjectChannel.h"

namespace {

const int crossAnisotropicClassTag = classTags::ndMaterial::ElasticCrossAnisotropic;
const int dims4[4] = {3, 3, 3, 3};

Matrix &sharedMatrix() {
    static Matrix D(6, 6);
    return D;
}

Vector &sharedStress() {
    static Vector stress(6);
    return stress;
}

// Keyed by the five elastic constants. The density is left out because it does not enter the
// tangent.
shared_tensors::ConstantTensors<5> &tangentTensors() {
    static shared_tensors::ConstantTensors<5> tangents;
    return tangents;
}

} // namespace

// The tangent tensor and the zero starting states are shared with every
// other object of the same constants (see SharedTensors.h).
ElasticCrossAnisotropic::ElasticCrossAnisotropic(int tag, double Eh, double Ev, double nuhv,
                                                 double nuhh, double Ghv, double rho)
    : NDMaterial(tag, crossAnisotropicClassTag), epsilon(6), Cepsilon(6),
      Stress(shared_tensors::zeroStress()), Dt(0, 0.0), Strain(shared_tensors::zeroStrain()),
      Eh(Eh), Ev(Ev), nuhv(nuhv), nuhh(nuhh), Ghv(Ghv), rho(rho) {
    sharedMatrix().Zero();
    const double constants[5] = {Eh, Ev, nuhv, nuhh, Ghv};
    // Dt is filled here and not in the initializer list because elasticMatrix reads the members Eh
    // to Ghv, which are declared after Dt and would not be set yet.
    Dt = tangentTensors().get(constants, [this] {
        VKtensor tangent(4, dims4, 0.0);
        const Matrix &D = elasticMatrix();
        // Tensor indices count from 1 and matrix indices from 0: entry (1, 1, 3, 3) takes D(0, 2).
        for (int i = 1; i <= 3; i++)
            for (int k = 1; k <= 3; k++)
                tangent.entry(i, i, k, k) = D(i - 1, k - 1);
        // A shear modulus goes to all four index orders. The contraction then adds G * e12 and G *
        // e21, which is G times the engineering shear strain, the same stress the Vector form
        // gives.
        tangent.entry(1, 2, 1, 2) = tangent.entry(1, 2, 2, 1) = tangent.entry(2, 1, 1, 2) =
            tangent.entry(2, 1, 2, 1) = D(3, 3);
        // D(4, 4) and D(5, 5) both come from Ghv, so it makes no difference which of them serves
        // the 13 and which the 23 plane.
        tangent.entry(1, 3, 1, 3) = tangent.entry(1, 3, 3, 1) = tangent.entry(3, 1, 1, 3) =
            tangent.entry(3, 1, 3, 1) = D(4, 4);
        tangent.entry(2, 3, 2, 3) = tangent.entry(2, 3, 3, 2) = tangent.entry(3, 2, 2, 3) =
            tangent.entry(3, 2, 3, 2) = D(5, 5);
        return tangent;
    });
}

// The moduli are 1 and not 0 because the delegated constructor builds the tangent at once and
// divides by them.
ElasticCrossAnisotropic::ElasticCrossAnisotropic()
    : ElasticCrossAnisotropic(0, 1.0, 1.0, 0.0, 0.0, 1.0, 0.0) {}

ElasticCrossAnisotropic::~ElasticCrossAnisotropic() = default;

// Eh, Ev and Ghv are divisors and must not be zero. The reference returned is to the shared
// matrix, so it holds this object's values just until another object of the class calls this.
Matrix &ElasticCrossAnisotropic::elasticMatrix() {
    Matrix &D = sharedMatrix();
    D.Zero();
    D(0, 0) = D(1, 1) = 1.0 / Eh;
    D(2, 2) = 1.0 / Ev;
    D(0, 1) = D(1, 0) = -nuhh / Eh;
    // Stress in direction 3 alone gives e33 = s33 / Ev and e11 = e22 = -nuhv * e33. The mirrored
    // entries take the same value to keep the matrix symmetric.
    D(0, 2) = D(2, 0) = D(1, 2) = D(2, 1) = -nuhv / Ev;
    // The shear strains of the Vector family are engineering strains: the
    // compliance of gamma12 is 1 / G_hh = 2 (1 + nuhh) / Eh and that of the
    // vertical-plane shears 1 / Ghv, so that an isotropic choice of the
    // constants gives the isotropic material (and the tensor tangent, filled
    // from these entries, takes G on its shear positions).
    D(3, 3) = 2.0 * (1.0 + nuhh) / Eh;
    D(4, 4) = D(5, 5) = 1.0 / Ghv;
    // Turns compliance into stiffness in place. With Eh = 200 and nuhh = 0.25 the entry D(3, 3)
    // goes from 2.5 / 200 = 0.0125 to 80.
    D.Invert(D);
    return D;
}

int ElasticCrossAnisotropic::setTrialStrain(const Vector &strain) {
    // A strain of the wrong size is refused before anything is stored, so the earlier trial strain
    // stays.
    if (strain.Size() != 6)
        return refuseSize("ElasticCrossAnisotropic::setTrialStrain", strain.Size(), 6);
    epsilon = strain;
    return 0;
}

// The law does not depend on the strain rate, so the rate overloads drop it.
int ElasticCrossAnisotropic::setTrialStrain(const Vector &strain, const Vector &) {
    return setTrialStrain(strain);
}

int ElasticCrossAnisotropic::setTrialStrainIncr(const Vector &increment) {
    if (increment.Size() != 6)
        return refuseSize("ElasticCrossAnisotropic::setTrialStrainIncr", increment.Size(), 6);
    // Starting again from the committed strain makes repeated increments replace each other: with
    // 0.001 committed, increments of 0.0002 and then 0.0003 give 0.0013, not 0.0015.
    epsilon = Cepsilon;
    epsilon += increment;
    return 0;
}

int ElasticCrossAnisotropic::setTrialStrainIncr(const Vector &increment, const Vector &) {
    return setTrialStrainIncr(increment);
}

int ElasticCrossAnisotropic::setTrialStrain(const VKtensor &strain) {
    Strain = strain;
    return 0;
}

int ElasticCrossAnisotropic::setTrialStrain(const VKtensor &strain, const VKtensor &) {
    return setTrialStrain(strain);
}

int ElasticCrossAnisotropic::setTrialStrainIncr(const VKtensor &increment) {
    // Unlike the Vector form, this adds to the present strain, as no committed tensor strain is
    // kept. The same two increments applied to 0.001 give 0.0015.
    Strain = Strain + increment;
    return 0;
}

int ElasticCrossAnisotropic::setTrialStrainIncr(const VKtensor &increment, const VKtensor &) {
    return setTrialStrainIncr(increment);
}

const Matrix &ElasticCrossAnisotropic::getTangent() {
    return elasticMatrix();
}

const Matrix &ElasticCrossAnisotropic::getInitialTangent() {
    return getTangent();
}

const Vector &ElasticCrossAnisotropic::getStress() {
    // The matrix is rebuilt from this object's constants: the shared one may
    // hold another object's.
    const Matrix &D = elasticMatrix();
    Vector &s = sharedStress();
    const Vector &e = epsilon;
    // Normal and shear components are not coupled in this matrix, so three full rows and three
    // diagonal terms make up the whole product.
    s(0) = D(0, 0) * e(0) + D(0, 1) * e(1) + D(0, 2) * e(2);
    s(1) = D(1, 0) * e(0) + D(1, 1) * e(1) + D(1, 2) * e(2);
    s(2) = D(2, 0) * e(0) + D(2, 1) * e(1) + D(2, 2) * e(2);
    s(3) = D(3, 3) * e(3);
    s(4) = D(4, 4) * e(4);
    s(5) = D(5, 5) * e(5);
    return s;
}

const Vector &ElasticCrossAnisotropic::getStrain() {
    return epsilon;
}

const VKtensor &ElasticCrossAnisotropic::getTangentTensor() {
    return Dt;
}

stresstensor ElasticCrossAnisotropic::getStressTensor() {
    // Sums over k and l. The result is also kept in Stress, but each call works it out anew from
    // Strain.
    Stress = Dt("ijkl") * Strain("kl");
    return Stress;
}

straintensor ElasticCrossAnisotropic::getStrainTensor() {
    return Strain;
}

// A linear elastic law has no plastic strain to report.
straintensor ElasticCrossAnisotropic::getPlasticStrainTensor() {
    return straintensor();
}

int ElasticCrossAnisotropic::commitState() {
    Cepsilon = epsilon;
    return 0;
}

int ElasticCrossAnisotropic::revertToLastCommit() {
    epsilon = Cepsilon;
    return 0;
}

int ElasticCrossAnisotropic::revertToStart() {
    Cepsilon.Zero();
    return 0;
}

// A copy asked for by name gets the constants but no strain, whereas getCopy() also brings the
// committed strain. The null test has to come before strcmp.
NDMaterial *ElasticCrossAnisotropic::getCopy(const char *type) {
    if (type != nullptr && std::strcmp(type, "ElasticCrossAnisotropic") == 0)
        return new ElasticCrossAnisotropic(getTag(), Eh, Ev, nuhv, nuhh, Ghv, rho);
    *consoleStream << "ElasticCrossAnisotropic::getModel failed to get model "
                   << (type != nullptr ? type : "") << "\n";
    return nullptr;
}

NDMaterial *ElasticCrossAnisotropic::getCopy() {
    auto *copy = new ElasticCrossAnisotropic(getTag(), Eh, Ev, nuhv, nuhh, Ghv, rho);
    copy->Cepsilon = Cepsilon;
    return copy;
}

const char *ElasticCrossAnisotropic::getType() const {
    return "ElasticCrossAnisotropic";
}

int ElasticCrossAnisotropic::getOrder() const {
    return 6;
}

void ElasticCrossAnisotropic::Print(MessageStream &s, int) {
    s << "Elastic Cross-Anisotropic Material Model\n";
    s << "\tEh:  " << Eh << "\tEv:  " << Ev << "\n";
    s << "\tnuhv:  " << nuhv << "\tnuhh:  " << nuhh << "\n";
    s << "\tGhv:  " << Ghv << "\trho:  " << rho << "\n";
}

int ElasticCrossAnisotropic::sendSelf(int commitTag, ObjectChannel &channel) {
    // Layout: tag, six constants, then the committed strain in 7 to 12. The trial strain is not
    // sent. recvSelf reads the same positions, so both must change together.
    static Vector data(13);
    data(0) = getTag();
    data(1) = Eh;
    data(2) = Ev;
    data(3) = nuhv;
    data(4) = nuhh;
    data(5) = Ghv;
    data(6) = rho;
    for (int i = 0; i < 6; i++)
        data(7 + i) = Cepsilon(i);
    int result = channel.sendVector(getDbTag(), commitTag, data);
    if (result < 0)
        *consoleStream << " ElasticCrossAnisotropic::sendSelf -- could not send Vector\n";
    return result;
}

int ElasticCrossAnisotropic::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &) {
    static Vector data(13);
    int result = channel.recvVector(getDbTag(), commitTag, data);
    // On failure the object is left as it was, since nothing is taken from the vector before this
    // test.
    if (result < 0) {
        *consoleStream << "ElasticCrossAnisotropic::recvSelf -- could not receive Vector\n";
        return result;
    }
    // The tag travels as a double among the constants and has to be turned back into an integer.
    setTag(intFromReceived(data(0)));
    Eh = data(1);
    Ev = data(2);
    nuhv = data(3);
    nuhh = data(4);
    Ghv = data(5);
    rho = data(6);
    for (int i = 0; i < 6; i++)
        Cepsilon(i) = data(7 + i);
    sharedMatrix().Zero();
    return result;
}
