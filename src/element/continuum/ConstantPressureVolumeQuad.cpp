#include "element/continuum/ConstantPressureVolumeQuad.h"

#include "core/ClassTags.h"
#include <cmath>

#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/Node.h"
#include "domain/Renderer.h"
#include "element/continuum/ContinuumElementSupport.h"
#include "material/continuum/NDMaterial.h"
#include "persistence/FEM_ObjectBroker.h"
#include "persistence/ObjectChannel.h"

namespace {

const int mixedClassTag = classTags::element::ConstantPressureVolumeQuad;
const double g = 1.0 / std::sqrt(3.0);
const double xiPts[4] = {-g, g, g, -g};
const double etaPts[4] = {-g, -g, g, g};
const double wts[4] = {1.0, 1.0, 1.0, 1.0};
const double sg[4] = {-0.5, 0.5, 0.5, -0.5};
const double tg[4] = {-0.5, -0.5, 0.5, 0.5};
const double oneThird = 0.3333333333333333;

struct MixedWork {
    double shp[4][3][4]; // per point: dN/dx, dN/dy, N
    double dV[4];
    double volume;
    double bar[3][4]; // volume-averaged dN/dx, dN/dy, N
    Matrix K{8, 8};
    Vector P{8};
    Matrix M{8, 8};
    Vector PIncInertia{8};
    Vector strain{4};
    Vector accel{8};
};

MixedWork &work() {
    static MixedWork w;
    return w;
}

double bilinearShape(double xi, double eta, const double xl[2][4], double shp[3][4]) {
    double dNdxi[4], dNdeta[4];
    for (int a = 0; a < 4; a++) {
        shp[2][a] = (0.5 + xi * sg[a]) * (0.5 + eta * tg[a]);
        dNdxi[a] = sg[a] * (0.5 + eta * tg[a]);
        dNdeta[a] = tg[a] * (0.5 + xi * sg[a]);
    }
    double J[2][2] = {{0, 0}, {0, 0}};
    for (int a = 0; a < 4; a++)
        for (int r = 0; r < 2; r++) {
            J[r][0] += xl[r][a] * dNdxi[a];
            J[r][1] += xl[r][a] * dNdeta[a];
        }
    const double det = J[0][0] * J[1][1] - J[1][0] * J[0][1];
    const double inv[2][2] = {{J[1][1] / det, -J[0][1] / det}, {-J[1][0] / det, J[0][0] / det}};
    for (int a = 0; a < 4; a++) {
        shp[0][a] = inv[0][0] * dNdxi[a] + inv[1][0] * dNdeta[a];
        shp[1][a] = inv[0][1] * dNdxi[a] + inv[1][1] * dNdeta[a];
    }
    return det;
}

// The mixed strain-displacement block of node a at point i: the deviatoric
// part of the pointwise block plus one third of the averaged dilatation on
// each normal row (rows xx, yy, zz, xy).
void mixedBlock(const MixedWork &w, int i, int a, double B[4][2]) {
    const double nx = w.shp[i][0][a], ny = w.shp[i][1][a];
    const double bx = w.bar[0][a] * oneThird, by = w.bar[1][a] * oneThird;
    B[0][0] = nx - nx * oneThird + bx;
    B[0][1] = -ny * oneThird + by;
    B[1][0] = -nx * oneThird + bx;
    B[1][1] = ny - ny * oneThird + by;
    B[2][0] = -nx * oneThird + bx;
    B[2][1] = -ny * oneThird + by;
    B[3][0] = ny;
    B[3][1] = nx;
}

} // namespace

ConstantPressureVolumeQuad::ConstantPressureVolumeQuad(int tag, int nd1, int nd2, int nd3, int nd4,
                                                       NDMaterial &m)
    : Element(tag, mixedClassTag),
      externalNodes(4), nodePointers{nullptr, nullptr, nullptr, nullptr},
      pointMaterials{nullptr, nullptr, nullptr, nullptr}, nodeCoordinates{{0, 0, 0, 0},
                                                                          {0, 0, 0, 0}},
      elementLoad(nullptr) {
    externalNodes(0) = nd1;
    externalNodes(1) = nd2;
    externalNodes(2) = nd3;
    externalNodes(3) = nd4;
    for (int i = 0; i < 4; i++) {
        pointMaterials[i] = m.getCopy("AxiSymmetric2D");
        if (pointMaterials[i] == nullptr || pointMaterials[i]->getOrder() != 4) {
            *consoleStream << "ConstantPressureVolumeQuad::constructor - failed to get a material "
                              "of type: AxiSymmetric2D\n";
            for (int k = 0; k <= i; k++) {
                delete pointMaterials[k];
                pointMaterials[k] = nullptr;
            }
            return;
        }
    }
}

ConstantPressureVolumeQuad::ConstantPressureVolumeQuad()
    : Element(0, mixedClassTag), externalNodes(4), nodePointers{nullptr, nullptr, nullptr, nullptr},
      pointMaterials{nullptr, nullptr, nullptr, nullptr}, nodeCoordinates{{0, 0, 0, 0},
                                                                          {0, 0, 0, 0}},
      elementLoad(nullptr) {}

ConstantPressureVolumeQuad::~ConstantPressureVolumeQuad() {
    for (NDMaterial *m : pointMaterials)
        delete m;
    delete elementLoad;
}

void ConstantPressureVolumeQuad::setDomain(Domain *theDomain) {
    if (theDomain == nullptr) {
        for (Node *&n : nodePointers)
            n = nullptr;
        return;
    }
    if (!continuum_support::findNodes(*theDomain, externalNodes, nodePointers, 2, 2,
                                      "ConstantPressureVolumeQuad", getTag()))
        return;
    for (int a = 0; a < 4; a++) {
        const Vector &c = nodePointers[a]->getCoords();
        nodeCoordinates[0][a] = c(0);
        nodeCoordinates[1][a] = c(1);
    }
    DomainItem::setDomain(theDomain);
}

void ConstantPressureVolumeQuad::average() {
    MixedWork &w = work();
    w.volume = 0.0;
    for (int r = 0; r < 3; r++)
        for (int a = 0; a < 4; a++)
            w.bar[r][a] = 0.0;
    for (int i = 0; i < 4; i++) {
        w.dV[i] = wts[i] * bilinearShape(xiPts[i], etaPts[i], nodeCoordinates, w.shp[i]);
        w.volume += w.dV[i];
        for (int r = 0; r < 3; r++)
            for (int a = 0; a < 4; a++)
                w.bar[r][a] += w.shp[i][r][a] * w.dV[i];
    }
    for (int r = 0; r < 3; r++)
        for (int a = 0; a < 4; a++)
            w.bar[r][a] /= w.volume;
}

int ConstantPressureVolumeQuad::update() {
    if (!attached() || !isComplete()) {
        *consoleStream << "ConstantPressureVolumeQuad::update - element " << getTag()
                       << " has no nodes or materials to work with\n";
        return -1;
    }
    MixedWork &w = work();
    average();
    double u[2][4];
    for (int a = 0; a < 4; a++) {
        const Vector &d = nodePointers[a]->getTrialDisp();
        u[0][a] = d(0);
        u[1][a] = d(1);
    }
    double exx[4], eyy[4], gxy[4];
    double theta = 0.0;
    for (int i = 0; i < 4; i++) {
        exx[i] = eyy[i] = gxy[i] = 0.0;
        for (int a = 0; a < 4; a++) {
            exx[i] += w.shp[i][0][a] * u[0][a];
            eyy[i] += w.shp[i][1][a] * u[1][a];
            gxy[i] += w.shp[i][1][a] * u[0][a] + w.shp[i][0][a] * u[1][a];
        }
        theta += (exx[i] + eyy[i]) * w.dV[i] / w.volume;
    }
    int result = 0;
    Vector &eps = w.strain;
    for (int i = 0; i < 4; i++) {
        const double shift = (theta - (exx[i] + eyy[i] + 0.0)) / 3.0;
        eps(0) = exx[i] + shift;
        eps(1) = eyy[i] + shift;
        eps(2) = 0.0 + shift;
        eps(3) = gxy[i];
        result += pointMaterials[i]->setTrialStrain(eps);
    }
    return result;
}

void ConstantPressureVolumeQuad::formResidual() {
    MixedWork &w = work();
    w.P.Zero();
    if (!attached() || !isComplete())
        return;
    average();
    double p = 0.0;
    for (int i = 0; i < 4; i++) {
        const Vector &s = pointMaterials[i]->getStress();
        p += oneThird * (s(0) + s(1) + s(2)) * w.dV[i] / w.volume;
    }
    for (int i = 0; i < 4; i++) {
        const Vector &sig = pointMaterials[i]->getStress();
        const double mean = (sig(0) + sig(1) + sig(2)) / 3.0;
        double s[4];
        for (int k = 0; k < 3; k++)
            s[k] = (sig(k) - mean + p) * w.dV[i];
        s[3] = sig(3) * w.dV[i];
        for (int a = 0; a < 4; a++) {
            const double nx = w.shp[i][0][a], ny = w.shp[i][1][a];
            w.P(2 * a) += nx * s[0] + ny * s[3];
            w.P(2 * a + 1) += ny * s[1] + nx * s[3];
        }
    }
}

const Matrix &ConstantPressureVolumeQuad::formStiffness(bool initial) {
    MixedWork &w = work();
    w.K.Zero();
    if (!attached() || !isComplete())
        return w.K;
    average();
    for (int i = 0; i < 4; i++) {
        const Matrix &D =
            initial ? pointMaterials[i]->getInitialTangent() : pointMaterials[i]->getTangent();
        double B[4][4][2];
        for (int a = 0; a < 4; a++)
            mixedBlock(w, i, a, B[a]);
        for (int b = 0; b < 4; b++) {
            // D B_b times dV: 4 x 2.
            double DB[4][2];
            for (int r = 0; r < 4; r++)
                for (int s = 0; s < 2; s++) {
                    double sum = 0.0;
                    for (int k = 0; k < 4; k++)
                        sum += D(r, k) * B[b][k][s];
                    DB[r][s] = sum * w.dV[i];
                }
            for (int a = 0; a < 4; a++)
                for (int r = 0; r < 2; r++)
                    for (int s = 0; s < 2; s++) {
                        double sum = 0.0;
                        for (int k = 0; k < 4; k++)
                            sum += B[a][k][r] * DB[k][s];
                        w.K(2 * a + r, 2 * b + s) += sum;
                    }
        }
    }
    return w.K;
}

const Matrix &ConstantPressureVolumeQuad::getTangentStiff() {
    return formStiffness(false);
}

bool ConstantPressureVolumeQuad::hasConstantTangent() const {
    for (const NDMaterial *material : pointMaterials)
        if (material == nullptr || !material->hasConstantTangent())
            return false;
    return true;
}

const Matrix &ConstantPressureVolumeQuad::getInitialStiff() {
    return formStiffness(true);
}

void ConstantPressureVolumeQuad::computeInertia(bool massFlag, bool forces) {
    MixedWork &w = work();
    w.M.Zero();
    if (!attached() || !isComplete())
        return;
    double shp[3][4];
    for (int i = 0; i < 4; i++) {
        const double dV = wts[i] * bilinearShape(xiPts[i], etaPts[i], nodeCoordinates, shp);
        double a[2] = {0, 0};
        for (int n = 0; n < 4; n++) {
            const Vector &acc = nodePointers[n]->getTrialAccel();
            a[0] += shp[2][n] * acc(0);
            a[1] += shp[2][n] * acc(1);
        }
        const double rho = pointMaterials[i]->getDensity();
        for (int n = 0; n < 4; n++) {
            if (forces) {
                w.P(2 * n) += shp[2][n] * dV * rho * a[0];
                w.P(2 * n + 1) += shp[2][n] * dV * rho * a[1];
            }
            if (massFlag)
                for (int m = 0; m < 4; m++) {
                    const double value = rho * shp[2][n] * shp[2][m] * dV;
                    w.M(2 * n, 2 * m) += value;
                    w.M(2 * n + 1, 2 * m + 1) += value;
                }
        }
    }
}

const Matrix &ConstantPressureVolumeQuad::getMass() {
    computeInertia(true, false);
    return work().M;
}

void ConstantPressureVolumeQuad::zeroLoad() {
    if (elementLoad != nullptr)
        elementLoad->Zero();
}

int ConstantPressureVolumeQuad::addLoad(ElementalLoad *, double) {
    *consoleStream << "ConstantPressureVolumeQuad::addLoad - load type unknown for ele with tag: "
                   << getTag() << "\n";
    return -1;
}

int ConstantPressureVolumeQuad::addInertiaLoadToUnbalance(const Vector &accel) {
    if (!attached() || !isComplete())
        return 0;
    bool anyMass = false;
    for (NDMaterial *m : pointMaterials)
        anyMass = anyMass || m->getDensity() != 0.0;
    if (!anyMass)
        return 0;
    const Matrix &M = getMass();
    Vector &r = work().accel;
    for (int a = 0; a < 4; a++) {
        const Vector &rv = nodePointers[a]->getRV(accel);
        r(2 * a) = rv(0);
        r(2 * a + 1) = rv(1);
    }
    if (elementLoad == nullptr)
        elementLoad = new Vector(8);
    elementLoad->addMatrixVector(1.0, M, r, -1.0);
    return 0;
}

const Vector &ConstantPressureVolumeQuad::getResistingForce() {
    formResidual();
    Vector &P = work().P;
    if (elementLoad != nullptr)
        P -= *elementLoad;
    return P;
}

const Vector &ConstantPressureVolumeQuad::getResistingForceIncInertia() {
    MixedWork &w = work();
    formResidual();
    computeInertia(false, true);
    w.PIncInertia = w.P;
    if (elementLoad != nullptr)
        w.PIncInertia -= *elementLoad;
    if (alphaM != 0.0 || betaK != 0.0 || betaK0 != 0.0 || betaKc != 0.0)
        w.PIncInertia += getRayleighDampingForces();
    return w.PIncInertia;
}

const Vector &ConstantPressureVolumeQuad::getPointStrain(int i) {
    return pointMaterials[i]->getStrain();
}

int ConstantPressureVolumeQuad::commitState() {
    int result = Element::commitState();
    if (result != 0)
        *consoleStream << "ConstantPressureVolumeQuad::commitState () - failed in base class";
    for (NDMaterial *m : pointMaterials)
        if (m != nullptr)
            result += m->commitState();
    return result;
}

int ConstantPressureVolumeQuad::revertToLastCommit() {
    int result = 0;
    for (NDMaterial *m : pointMaterials)
        if (m != nullptr)
            result += m->revertToLastCommit();
    return result;
}

int ConstantPressureVolumeQuad::revertToStart() {
    int result = 0;
    for (NDMaterial *m : pointMaterials)
        if (m != nullptr)
            result += m->revertToStart();
    return result;
}

int ConstantPressureVolumeQuad::setParameter(const char **, int, Information &) {
    return -1;
}

int ConstantPressureVolumeQuad::updateParameter(int, Information &) {
    return -1;
}

void ConstantPressureVolumeQuad::Print(MessageStream &s, int flag) {
    s << "\n";
    s << "Four Node Quad -- Mixed Pressure/Volume -- Plane Strain \n";
    s << "Element Number " << getTag() << "\n";
    s << "Node 1 : " << externalNodes(0) << "\n";
    s << "Node 2 : " << externalNodes(1) << "\n";
    s << "Node 3 : " << externalNodes(2) << "\n";
    s << "Node 4 : " << externalNodes(3) << "\n";
    s << "Material Information : \n ";
    if (pointMaterials[0] != nullptr)
        pointMaterials[0]->Print(s, flag);
    s << "\n";
}

// Drawn at the committed displacements; an element without its nodes draws
// nothing.
int ConstantPressureVolumeQuad::displaySelf(Renderer &viewer, int, float fact) {
    if (!attached())
        return 0;
    static Vector values(4);
    static Matrix corners(4, 3);
    for (int i = 0; i < 4; i++)
        values(i) = 1.0;
    continuum_support::deformedCorners(nodePointers, nullptr, 2, fact, corners);
    return viewer.drawPolygon(corners, values);
}

int ConstantPressureVolumeQuad::sendSelf(int commitTag, ObjectChannel &channel) {
    if (!isComplete())
        return -1;
    static ID idData(13);
    for (int i = 0; i < 4; i++) {
        idData(i) = pointMaterials[i]->getClassTag();
        int matDbTag = pointMaterials[i]->getDbTag();
        if (matDbTag == 0) {
            matDbTag = channel.newDbTag();
            if (matDbTag != 0)
                pointMaterials[i]->setDbTag(matDbTag);
        }
        idData(i + 4) = matDbTag;
        idData(9 + i) = externalNodes(i);
    }
    idData(8) = getTag();
    int result = channel.sendID(getDbTag(), commitTag, idData);
    if (result < 0) {
        *consoleStream << "WARNING ConstantPressureVolumeQuad::sendSelf() - " << getTag()
                       << " failed to send ID\n";
        return result;
    }
    for (int i = 0; i < 4; i++) {
        result += pointMaterials[i]->sendSelf(commitTag, channel);
        if (result < 0) {
            *consoleStream << "WARNING ConstantPressureVolumeQuad::sendSelf() - " << getTag()
                           << "failed to send its Material\n";
            return result;
        }
    }
    return result;
}

int ConstantPressureVolumeQuad::recvSelf(int commitTag, ObjectChannel &channel,
                                         FEM_ObjectBroker &broker) {
    static ID idData(13);
    int result = channel.recvID(getDbTag(), commitTag, idData);
    if (result < 0) {
        *consoleStream << "WARNING ConstantPressureVolumeQuad::recvSelf() - " << getTag()
                       << " failed to receive ID\n";
        return result;
    }
    setTag(idData(8));
    for (int i = 0; i < 4; i++)
        externalNodes(i) = idData(9 + i);
    for (int i = 0; i < 4; i++) {
        if (pointMaterials[i] == nullptr || pointMaterials[i]->getClassTag() != idData(i)) {
            NDMaterial *fresh = broker.getNewNDMaterial(idData(i));
            if (fresh == nullptr) {
                *consoleStream << "ConstantPressureVolumeQuad::recvSelf() - "
                               << "Broker could not create NDMaterial of class type" << idData(i)
                               << "\n";
                for (NDMaterial *&m : pointMaterials) {
                    delete m;
                    m = nullptr;
                }
                return -1;
            }
            delete pointMaterials[i];
            pointMaterials[i] = fresh;
        }
        pointMaterials[i]->setDbTag(idData(i + 4));
        result += pointMaterials[i]->recvSelf(commitTag, channel, broker);
        if (result < 0) {
            *consoleStream << "ConstantPressureVolumeQuad::recvSelf() - material  " << i
                           << "failed to recv itself\n";
            return result;
        }
    }
    return result;
}
