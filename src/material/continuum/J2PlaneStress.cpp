#include "material/continuum/J2PlaneStress.h"

#include "core/ClassTags.h"
#include <cstring>

#include "core/Matrix.h"
#include "core/Vector.h"
#include "material/continuum/StrainSize.h"

namespace {

const int formClassTag = classTags::ndMaterial::J2PlaneStress;
const int order = 3;

// The tensor indices of the form's vector components.
const int pairs[order][2] = {{0, 0}, {1, 1}, {0, 1}};

Vector &sharedStrain() {
    static Vector v(order);
    return v;
}

Vector &sharedStress() {
    static Vector v(order);
    return v;
}

Matrix &sharedTangent() {
    static Matrix m(order, order);
    return m;
}

} // namespace

J2PlaneStress::J2PlaneStress(int tag, double K, double G, double sig0, double sigInf, double delta,
                             double H, double eta)
    : J2Plasticity(tag, formClassTag, K, G, sig0, sigInf, delta, H, eta) {}

J2PlaneStress::J2PlaneStress() : J2Plasticity(0, formClassTag, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0) {}

J2PlaneStress::~J2PlaneStress() = default;

void J2PlaneStress::componentIndices(int m, int &i, int &j) const {
    static const int map[6][2] = {{0, 0}, {1, 1}, {0, 1}, {2, 2}, {1, 2}, {2, 0}};
    if (m < 0 || m > 5) {
        i = j = 0;
        return;
    }
    i = map[m][0];
    j = map[m][1];
}

int J2PlaneStress::setTrialStrain(const Vector &v) {
    if (v.Size() != order)
        return refuseSize("J2PlaneStress::setTrialStrain", v.Size(), order);
    // The iteration starts from the last through-thickness strain.
    const double e33 = strain[2][2];
    std::memset(strain, 0, sizeof strain);
    for (int a = 0; a < order; a++) {
        const int i = pairs[a][0], j = pairs[a][1];
        if (i == j) {
            strain[i][i] = v(a);
        } else {
            strain[i][j] = 0.5 * v(a);
            strain[j][i] = 0.5 * v(a);
        }
    }
    strain[2][2] = e33;
    return zeroThroughThicknessStress(1e-12, 3, "J2PlaneStress");
}

int J2PlaneStress::setTrialStrain(const Vector &v, const Vector &) {
    return setTrialStrain(v);
}

int J2PlaneStress::setTrialStrainIncr(const Vector &dv) {
    if (dv.Size() != order)
        return refuseSize("J2PlaneStress::setTrialStrainIncr", dv.Size(), order);
    Vector &v = sharedStrain();
    for (int a = 0; a < order; a++) {
        const int i = pairs[a][0], j = pairs[a][1];
        v(a) = (i == j ? strain[i][i] : 2.0 * strain[i][j]) + dv(a);
    }
    return setTrialStrain(v);
}

int J2PlaneStress::setTrialStrainIncr(const Vector &dv, const Vector &) {
    return setTrialStrainIncr(dv);
}

int J2PlaneStress::setTrialStrain(const VKtensor &) {
    return -1;
}

int J2PlaneStress::setTrialStrain(const VKtensor &, const VKtensor &) {
    return -1;
}

int J2PlaneStress::setTrialStrainIncr(const VKtensor &) {
    return -1;
}

int J2PlaneStress::setTrialStrainIncr(const VKtensor &, const VKtensor &) {
    return -1;
}

const VKtensor &J2PlaneStress::getTangentTensor() {
    return zeroTensor();
}

const Vector &J2PlaneStress::getStrain() {
    Vector &v = sharedStrain();
    for (int a = 0; a < order; a++) {
        const int i = pairs[a][0], j = pairs[a][1];
        v(a) = i == j ? strain[i][i] : 2.0 * strain[i][j];
    }
    return v;
}

const Vector &J2PlaneStress::getStress() {
    Vector &v = sharedStress();
    for (int a = 0; a < order; a++)
        v(a) = stress[pairs[a][0]][pairs[a][1]];
    return v;
}

const Matrix &J2PlaneStress::getTangent() {
    Matrix &m = sharedTangent();
    for (int a = 0; a < order; a++)
        for (int b = 0; b < order; b++)
            m(a, b) = tangent[pairs[a][0]][pairs[a][1]][pairs[b][0]][pairs[b][1]];
    return m;
}

const Matrix &J2PlaneStress::getInitialTangent() {
    elasticTangentTensor();
    const double(&elastic)[3][3][3][3] = elasticTangent();
    Matrix &m = sharedTangent();
    for (int a = 0; a < order; a++)
        for (int b = 0; b < order; b++)
            m(a, b) = elastic[pairs[a][0]][pairs[a][1]][pairs[b][0]][pairs[b][1]];
    return m;
}

int J2PlaneStress::commitState() {
    commitEps33 = strain[2][2];
    return J2Plasticity::commitState();
}

int J2PlaneStress::revertToLastCommit() {
    strain[2][2] = commitEps33;
    return J2Plasticity::revertToLastCommit();
}

int J2PlaneStress::revertToStart() {
    commitEps33 = 0.0;
    return J2Plasticity::revertToStart();
}

NDMaterial *J2PlaneStress::getCopy() {
    auto *copy = new J2PlaneStress();
    copyStateTo(*copy);
    return copy;
}

const char *J2PlaneStress::getType() const {
    return "PlaneStress2D";
}

int J2PlaneStress::getOrder() const {
    return order;
}

int J2PlaneStress::sendSelf(int commitTag, ObjectChannel &channel) {
    return sendState(commitTag, channel, true, true,
                     "J2PlaneStress::sendSelf - failed to send vector to channel\n");
}

int J2PlaneStress::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &) {
    return recvState(commitTag, channel, true, true,
                     "J2PlaneStress::recvSelf - failed to recv vector from channel\n");
}
