#include "material/continuum/J2AxiSymm.h"

#include "core/ClassTags.h"
#include <cstring>

#include "core/Matrix.h"
#include "core/Vector.h"
#include "material/continuum/StrainSize.h"

namespace {

const int formClassTag = classTags::ndMaterial::J2AxiSymm;
const int order = 4;

// The tensor indices of the form's vector components.
const int pairs[order][2] = {{0, 0}, {1, 1}, {2, 2}, {0, 1}};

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

J2AxiSymm::J2AxiSymm(int tag, double K, double G, double sig0, double sigInf, double delta,
                     double H, double eta)
    : J2Plasticity(tag, formClassTag, K, G, sig0, sigInf, delta, H, eta) {}

J2AxiSymm::J2AxiSymm() : J2Plasticity(0, formClassTag, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0) {}

J2AxiSymm::~J2AxiSymm() = default;

int J2AxiSymm::setTrialStrain(const Vector &v) {
    if (v.Size() != order)
        return refuseSize("J2AxiSymm::setTrialStrain", v.Size(), order);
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

int J2AxiSymm::setTrialStrain(const Vector &v, const Vector &) {
    return setTrialStrain(v);
}

int J2AxiSymm::setTrialStrainIncr(const Vector &) {
    return -1;
}

int J2AxiSymm::setTrialStrainIncr(const Vector &, const Vector &) {
    return -1;
}

int J2AxiSymm::setTrialStrain(const VKtensor &) {
    return -1;
}

int J2AxiSymm::setTrialStrain(const VKtensor &, const VKtensor &) {
    return -1;
}

int J2AxiSymm::setTrialStrainIncr(const VKtensor &) {
    return -1;
}

int J2AxiSymm::setTrialStrainIncr(const VKtensor &, const VKtensor &) {
    return -1;
}

const VKtensor &J2AxiSymm::getTangentTensor() {
    return zeroTensor();
}

const Vector &J2AxiSymm::getStrain() {
    Vector &v = sharedStrain();
    for (int a = 0; a < order; a++) {
        const int i = pairs[a][0], j = pairs[a][1];
        v(a) = i == j ? strain[i][i] : 2.0 * strain[i][j];
    }
    return v;
}

const Vector &J2AxiSymm::getStress() {
    Vector &v = sharedStress();
    for (int a = 0; a < order; a++)
        v(a) = stress[pairs[a][0]][pairs[a][1]];
    return v;
}

const Matrix &J2AxiSymm::getTangent() {
    Matrix &m = sharedTangent();
    for (int a = 0; a < order; a++)
        for (int b = 0; b < order; b++)
            m(a, b) = tangent[pairs[a][0]][pairs[a][1]][pairs[b][0]][pairs[b][1]];
    return m;
}

const Matrix &J2AxiSymm::getInitialTangent() {
    elasticTangentTensor();
    const double(&elastic)[3][3][3][3] = elasticTangent();
    Matrix &m = sharedTangent();
    for (int a = 0; a < order; a++)
        for (int b = 0; b < order; b++)
            m(a, b) = elastic[pairs[a][0]][pairs[a][1]][pairs[b][0]][pairs[b][1]];
    return m;
}

NDMaterial *J2AxiSymm::getCopy() {
    auto *copy = new J2AxiSymm();
    copyStateTo(*copy);
    return copy;
}

const char *J2AxiSymm::getType() const {
    return "AxiSymmetric2D";
}

int J2AxiSymm::getOrder() const {
    return order;
}

// The send failure names recvSelf: kept as specified.
int J2AxiSymm::sendSelf(int commitTag, ObjectChannel &channel) {
    return sendState(commitTag, channel, false, true,
                     "J2AxiSymm::recvSelf - failed to send vector to channel\n");
}

int J2AxiSymm::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &) {
    return recvState(commitTag, channel, false, true,
                     "J2AxiSymm::recvSelf - failed to recv vector from channel\n");
}
