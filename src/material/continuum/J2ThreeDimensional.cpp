#include "material/continuum/J2ThreeDimensional.h"

#include "core/ClassTags.h"
#include <cstring>

#include "core/Matrix.h"
#include "core/Vector.h"
#include "material/continuum/StrainSize.h"

namespace {

const int formClassTag = classTags::ndMaterial::J2ThreeDimensional;
const int order = 6;

// The tensor indices of the form's vector components.
const int pairs[order][2] = {{0, 0}, {1, 1}, {2, 2}, {0, 1}, {1, 2}, {2, 0}};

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

J2ThreeDimensional::J2ThreeDimensional(int tag, double K, double G, double sig0, double sigInf,
                                       double delta, double H, double eta)
    : J2Plasticity(tag, formClassTag, K, G, sig0, sigInf, delta, H, eta) {}

J2ThreeDimensional::J2ThreeDimensional()
    : J2Plasticity(0, formClassTag, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0) {}

J2ThreeDimensional::~J2ThreeDimensional() = default;

int J2ThreeDimensional::setTrialStrain(const Vector &v) {
    if (v.Size() != order)
        return refuseSize("J2ThreeDimensional::setTrialStrain", v.Size(), order);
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
    return returnMap();
}

int J2ThreeDimensional::setTrialStrain(const Vector &v, const Vector &) {
    return setTrialStrain(v);
}

int J2ThreeDimensional::setTrialStrainIncr(const Vector &dv) {
    if (dv.Size() != order)
        return refuseSize("J2ThreeDimensional::setTrialStrainIncr", dv.Size(), order);
    Vector &v = sharedStrain();
    for (int a = 0; a < order; a++) {
        const int i = pairs[a][0], j = pairs[a][1];
        v(a) = (i == j ? strain[i][i] : 2.0 * strain[i][j]) + dv(a);
    }
    return setTrialStrain(v);
}

int J2ThreeDimensional::setTrialStrainIncr(const Vector &dv, const Vector &) {
    return setTrialStrainIncr(dv);
}

int J2ThreeDimensional::setTrialStrain(const VKtensor &) {
    return -1;
}

int J2ThreeDimensional::setTrialStrain(const VKtensor &, const VKtensor &) {
    return -1;
}

int J2ThreeDimensional::setTrialStrainIncr(const VKtensor &) {
    return -1;
}

int J2ThreeDimensional::setTrialStrainIncr(const VKtensor &, const VKtensor &) {
    return -1;
}

const VKtensor &J2ThreeDimensional::getTangentTensor() {
    return zeroTensor();
}

const Vector &J2ThreeDimensional::getStrain() {
    Vector &v = sharedStrain();
    for (int a = 0; a < order; a++) {
        const int i = pairs[a][0], j = pairs[a][1];
        v(a) = i == j ? strain[i][i] : 2.0 * strain[i][j];
    }
    return v;
}

const Vector &J2ThreeDimensional::getStress() {
    Vector &v = sharedStress();
    for (int a = 0; a < order; a++)
        v(a) = stress[pairs[a][0]][pairs[a][1]];
    return v;
}

const Matrix &J2ThreeDimensional::getTangent() {
    Matrix &m = sharedTangent();
    for (int a = 0; a < order; a++)
        for (int b = 0; b < order; b++)
            m(a, b) = tangent[pairs[a][0]][pairs[a][1]][pairs[b][0]][pairs[b][1]];
    return m;
}

const Matrix &J2ThreeDimensional::getInitialTangent() {
    elasticTangentTensor();
    const double(&elastic)[3][3][3][3] = elasticTangent();
    Matrix &m = sharedTangent();
    for (int a = 0; a < order; a++)
        for (int b = 0; b < order; b++)
            m(a, b) = elastic[pairs[a][0]][pairs[a][1]][pairs[b][0]][pairs[b][1]];
    return m;
}

NDMaterial *J2ThreeDimensional::getCopy() {
    auto *copy = new J2ThreeDimensional();
    copyStateTo(*copy);
    return copy;
}

const char *J2ThreeDimensional::getType() const {
    return "ThreeDimensional";
}

int J2ThreeDimensional::getOrder() const {
    return order;
}

int J2ThreeDimensional::sendSelf(int commitTag, ObjectChannel &channel) {
    return sendState(commitTag, channel, false, false,
                     "J2Plasticity::sendSelf - failed to send vector to channel\n");
}

int J2ThreeDimensional::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &) {
    return recvState(commitTag, channel, false, false,
                     "J2Plasticity::recvSelf - failed to recv vector from channel\n");
}
