#include "material/continuum/J2PlateFiber.h"

#include "core/ClassTags.h"
#include <cstring>

#include "core/Matrix.h"
#include "core/Vector.h"
#include "material/continuum/StrainSize.h"

namespace {

const int formClassTag = classTags::ndMaterial::J2PlateFiber;
const int order = 5;

// The tensor indices of the form's vector components.
const int pairs[order][2] = {{0, 0}, {1, 1}, {0, 1}, {1, 2}, {2, 0}};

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

J2PlateFiber::J2PlateFiber(int tag, double K, double G, double sig0, double sigInf, double delta,
                           double H, double eta)
    : J2Plasticity(tag, formClassTag, K, G, sig0, sigInf, delta, H, eta) {}

J2PlateFiber::J2PlateFiber() : J2Plasticity(0, formClassTag, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0) {}

J2PlateFiber::~J2PlateFiber() = default;

void J2PlateFiber::componentIndices(int m, int &i, int &j) const {
    static const int map[6][2] = {{0, 0}, {1, 1}, {0, 1}, {1, 2}, {2, 0}, {2, 2}};
    if (m < 0 || m > 5) {
        i = j = 0;
        return;
    }
    i = map[m][0];
    j = map[m][1];
}

int J2PlateFiber::setTrialStrain(const Vector &v) {
    if (v.Size() != order)
        return refuseSize("J2PlateFiber::setTrialStrain", v.Size(), order);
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
    return zeroThroughThicknessStress(1e-8, 5, "J2PlateFiber");
}

int J2PlateFiber::setTrialStrain(const Vector &v, const Vector &) {
    return setTrialStrain(v);
}

int J2PlateFiber::setTrialStrainIncr(const Vector &) {
    return -1;
}

int J2PlateFiber::setTrialStrainIncr(const Vector &, const Vector &) {
    return -1;
}

int J2PlateFiber::setTrialStrain(const VKtensor &) {
    return -1;
}

int J2PlateFiber::setTrialStrain(const VKtensor &, const VKtensor &) {
    return -1;
}

int J2PlateFiber::setTrialStrainIncr(const VKtensor &) {
    return -1;
}

int J2PlateFiber::setTrialStrainIncr(const VKtensor &, const VKtensor &) {
    return -1;
}

const VKtensor &J2PlateFiber::getTangentTensor() {
    return zeroTensor();
}

const Vector &J2PlateFiber::getStrain() {
    Vector &v = sharedStrain();
    for (int a = 0; a < order; a++) {
        const int i = pairs[a][0], j = pairs[a][1];
        v(a) = i == j ? strain[i][i] : 2.0 * strain[i][j];
    }
    return v;
}

const Vector &J2PlateFiber::getStress() {
    Vector &v = sharedStress();
    for (int a = 0; a < order; a++)
        v(a) = stress[pairs[a][0]][pairs[a][1]];
    return v;
}

const Matrix &J2PlateFiber::getTangent() {
    Matrix &m = sharedTangent();
    for (int a = 0; a < order; a++)
        for (int b = 0; b < order; b++)
            m(a, b) = tangent[pairs[a][0]][pairs[a][1]][pairs[b][0]][pairs[b][1]];
    return m;
}

const Matrix &J2PlateFiber::getInitialTangent() {
    elasticTangentTensor();
    const double(&elastic)[3][3][3][3] = elasticTangent();
    Matrix &m = sharedTangent();
    for (int a = 0; a < order; a++)
        for (int b = 0; b < order; b++)
            m(a, b) = elastic[pairs[a][0]][pairs[a][1]][pairs[b][0]][pairs[b][1]];
    return m;
}

int J2PlateFiber::commitState() {
    commitEps33 = strain[2][2];
    return J2Plasticity::commitState();
}

int J2PlateFiber::revertToLastCommit() {
    strain[2][2] = commitEps33;
    return J2Plasticity::revertToLastCommit();
}

int J2PlateFiber::revertToStart() {
    commitEps33 = 0.0;
    return J2Plasticity::revertToStart();
}

NDMaterial *J2PlateFiber::getCopy() {
    auto *copy = new J2PlateFiber();
    copyStateTo(*copy);
    return copy;
}

const char *J2PlateFiber::getType() const {
    return "PlateFiber";
}

int J2PlateFiber::getOrder() const {
    return order;
}

// Both messages name J2Plasticity::recvSelf: kept as specified.
int J2PlateFiber::sendSelf(int commitTag, ObjectChannel &channel) {
    return sendState(commitTag, channel, true, true,
                     "J2Plasticity::recvSelf - failed to recv vector from channel\n");
}

int J2PlateFiber::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &) {
    return recvState(commitTag, channel, true, true,
                     "J2Plasticity::recvSelf - failed to recv vector from channel\n");
}
