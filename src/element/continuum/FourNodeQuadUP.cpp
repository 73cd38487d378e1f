#include "element/continuum/FourNodeQuadUP.h"

#include <cstring>

#include "core/ClassTags.h"
#include "core/Information.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "domain/Domain.h"
#include "domain/ElementResponseHandle.h"
#include "domain/Node.h"
#include "element/continuum/ContinuumElementSupport.h"
#include "material/continuum/NDMaterial.h"
#include "persistence/FEM_ObjectBroker.h"
#include "persistence/ObjectChannel.h"

namespace {

const int thisClassTag = classTags::element::FourNodeQuadUP;
const double g = 0.5773502691896258;
const double pts[4][2] = {{-g, -g}, {g, -g}, {g, g}, {-g, g}};
const double wts[4] = {1.0, 1.0, 1.0, 1.0};

// The storage every FourNodeQuadUP shares: the shape values of the four
// points (dN/dx, dN/dy, N for each node), their volumes, and the results.
struct QuadUPWork {
    double shape[3][4][4]; // [row][node][point]
    double volume[4];
    Matrix K{12, 12};
    Matrix damping{12, 12};
    Vector P{12};
    Vector nodal{12};
    Vector strain{3};
    Node *nodes[4];
};

QuadUPWork &work() {
    static QuadUPWork w;
    return w;
}

// The dofs of node a (0-based): its two displacements and its pressure.
inline int ux(int a) {
    return 3 * a;
}
inline int uy(int a) {
    return 3 * a + 1;
}
inline int pp(int a) {
    return 3 * a + 2;
}

} // namespace

FourNodeQuadUP::FourNodeQuadUP(int tag, int nd1, int nd2, int nd3, int nd4, NDMaterial &m,
                               const char *type, double t, double bulk, double r, double permX,
                               double permY, double b1, double b2, double p)
    : Element(tag, thisClassTag), pointMaterials(nullptr),
      externalNodes(4), nodePointers{nullptr, nullptr, nullptr, nullptr},
      elementLoad(12), bodyForce{b1, b2}, pressureNodalLoad(12), thickness(t), rho(r),
      fluidBulkModulus(bulk), pressure(p), permeability{permX, permY}, initialStiffness(nullptr) {
    externalNodes(0) = nd1;
    externalNodes(1) = nd2;
    externalNodes(2) = nd3;
    externalNodes(3) = nd4;
    NDMaterial **copies = new NDMaterial *[4] {};
    for (int i = 0; i < 4; i++) {
        copies[i] = m.getCopy(type);
        // A copy of another order would be read past its end.
        if (copies[i] == nullptr || copies[i]->getOrder() != 3) {
            *consoleStream
                << "FourNodeQuadUP::FourNodeQuadUP -- failed to get a copy of material model\n";
            for (int k = 0; k <= i; k++)
                delete copies[k];
            delete[] copies;
            return;
        }
    }
    pointMaterials = copies;
}

FourNodeQuadUP::FourNodeQuadUP()
    : Element(0, thisClassTag), pointMaterials(nullptr),
      externalNodes(4), nodePointers{nullptr, nullptr, nullptr, nullptr},
      elementLoad(12), bodyForce{0.0, 0.0}, pressureNodalLoad(12), thickness(0.0), rho(0.0),
      fluidBulkModulus(0.0), pressure(0.0), permeability{0.0, 0.0}, initialStiffness(nullptr) {}

FourNodeQuadUP::~FourNodeQuadUP() {
    if (pointMaterials != nullptr)
        for (int i = 0; i < 4; i++)
            delete pointMaterials[i];
    delete[] pointMaterials;
    delete initialStiffness;
}

Node **FourNodeQuadUP::getNodePtrs() {
    Node **shared = work().nodes;
    for (int a = 0; a < 4; a++)
        shared[a] = nodePointers[a];
    return shared;
}

void FourNodeQuadUP::setDomain(Domain *theDomain) {
    if (theDomain == nullptr) {
        for (Node *&n : nodePointers)
            n = nullptr;
        return;
    }
    // An element whose nodes do not each carry three dofs and two
    // coordinates stays unattached and outside the Domain, which refuses it.
    if (!continuum_support::findNodes(*theDomain, externalNodes, nodePointers, 3, 2,
                                      "FourNodeQuadUP", getTag()))
        return;
    DomainItem::setDomain(theDomain);
    formPressureNodalLoad();
}

void FourNodeQuadUP::evaluateAllShapes() {
    QuadUPWork &w = work();
    const Vector &c1 = nodePointers[0]->getCoords();
    const Vector &c2 = nodePointers[1]->getCoords();
    const Vector &c3 = nodePointers[2]->getCoords();
    const Vector &c4 = nodePointers[3]->getCoords();
    for (int i = 0; i < 4; i++) {
        const double xi = pts[i][0], eta = pts[i][1];
        const double oneMinusEta = 1.0 - eta, onePlusEta = 1.0 + eta;
        const double oneMinusXi = 1.0 - xi, onePlusXi = 1.0 + xi;
        w.shape[2][0][i] = 0.25 * oneMinusXi * oneMinusEta;
        w.shape[2][1][i] = 0.25 * onePlusXi * oneMinusEta;
        w.shape[2][2][i] = 0.25 * onePlusXi * onePlusEta;
        w.shape[2][3][i] = 0.25 * oneMinusXi * onePlusEta;
        double J[2][2];
        J[0][0] = 0.25 * ((c2(0) - c1(0)) * oneMinusEta + (c3(0) - c4(0)) * onePlusEta);
        J[0][1] = 0.25 * ((c3(0) - c2(0)) * onePlusXi + (c4(0) - c1(0)) * oneMinusXi);
        J[1][0] = 0.25 * ((c2(1) - c1(1)) * oneMinusEta + (c3(1) - c4(1)) * onePlusEta);
        J[1][1] = 0.25 * ((c3(1) - c2(1)) * onePlusXi + (c4(1) - c1(1)) * oneMinusXi);
        const double detJ = J[0][0] * J[1][1] - J[1][0] * J[0][1];
        const double oneOverJ = 1.0 / detJ;
        const double dNdxi[4] = {-0.25 * oneMinusEta, 0.25 * oneMinusEta, 0.25 * onePlusEta,
                                 -0.25 * onePlusEta};
        const double dNdeta[4] = {-0.25 * oneMinusXi, -0.25 * onePlusXi, 0.25 * onePlusXi,
                                  0.25 * oneMinusXi};
        for (int a = 0; a < 4; a++) {
            w.shape[0][a][i] = (dNdxi[a] * J[1][1] - dNdeta[a] * J[1][0]) * oneOverJ;
            w.shape[1][a][i] = (dNdeta[a] * J[0][0] - dNdxi[a] * J[0][1]) * oneOverJ;
        }
        w.volume[i] = wts[i] * thickness * detJ;
    }
}

int FourNodeQuadUP::update() {
    if (!attached() || pointMaterials == nullptr) {
        *consoleStream << "FourNodeQuadUP::update - element " << getTag()
                       << " has no nodes or materials to work with\n";
        return -1;
    }
    QuadUPWork &w = work();
    evaluateAllShapes();
    double u[2][4];
    for (int a = 0; a < 4; a++) {
        const Vector &d = nodePointers[a]->getTrialDisp();
        u[0][a] = d(0);
        u[1][a] = d(1);
    }
    int result = 0;
    for (int i = 0; i < 4; i++) {
        Vector &eps = w.strain;
        eps.Zero();
        for (int a = 0; a < 4; a++) {
            eps(0) += w.shape[0][a][i] * u[0][a];
            eps(1) += w.shape[1][a][i] * u[1][a];
            eps(2) += w.shape[1][a][i] * u[0][a] + w.shape[0][a][i] * u[1][a];
        }
        result += pointMaterials[i]->setTrialStrain(eps);
    }
    return result;
}

const Matrix &FourNodeQuadUP::formStiffness(bool initial) {
    QuadUPWork &w = work();
    Matrix &K = w.K;
    K.Zero();
    if (!attached() || pointMaterials == nullptr)
        return K;
    evaluateAllShapes();
    for (int i = 0; i < 4; i++) {
        const double dV = w.volume[i];
        const Matrix &D =
            initial ? pointMaterials[i]->getInitialTangent() : pointMaterials[i]->getTangent();
        for (int b = 0; b < 4; b++) {
            const double bx = w.shape[0][b][i], by = w.shape[1][b][i];
            // D B_b: 3 x 2.
            double DB[3][2];
            for (int r = 0; r < 3; r++) {
                DB[r][0] = (D(r, 0) * bx + D(r, 2) * by) * dV;
                DB[r][1] = (D(r, 1) * by + D(r, 2) * bx) * dV;
            }
            for (int a = 0; a < 4; a++) {
                const double ax = w.shape[0][a][i], ay = w.shape[1][a][i];
                for (int s = 0; s < 2; s++) {
                    const int col = s == 0 ? ux(b) : uy(b);
                    K(ux(a), col) += ax * DB[0][s] + ay * DB[2][s];
                    K(uy(a), col) += ay * DB[1][s] + ax * DB[2][s];
                }
            }
        }
    }
    return K;
}

const Matrix &FourNodeQuadUP::getTangentStiff() {
    return formStiffness(false);
}

const Matrix &FourNodeQuadUP::getInitialStiff() {
    if (initialStiffness != nullptr)
        return *initialStiffness;
    const Matrix &K = formStiffness(true);
    if (attached() && pointMaterials != nullptr)
        initialStiffness = new Matrix(K);
    return K;
}

const Matrix &FourNodeQuadUP::getMass() {
    QuadUPWork &w = work();
    Matrix &M = w.K;
    M.Zero();
    if (!attached() || pointMaterials == nullptr)
        return M;
    evaluateAllShapes();
    for (int i = 0; i < 4; i++) {
        const double dV = w.volume[i];
        const double solid = pointMaterials[i]->getDensity() * dV;
        const double fluid = dV / fluidBulkModulus;
        for (int a = 0; a < 4; a++)
            for (int b = 0; b < 4; b++) {
                const double NaNb = w.shape[2][a][i] * w.shape[2][b][i];
                M(ux(a), ux(b)) += solid * NaNb;
                M(uy(a), uy(b)) += solid * NaNb;
                M(pp(a), pp(b)) -= fluid * NaNb;
            }
    }
    return M;
}

const Matrix &FourNodeQuadUP::getDamp() {
    QuadUPWork &w = work();
    Matrix &C = w.damping;
    C.Zero();
    if (!attached() || pointMaterials == nullptr) {
        w.K.Zero();
        return w.K;
    }
    if (betaK != 0.0)
        C.addMatrix(1.0, getTangentStiff(), betaK);
    if (betaK0 != 0.0)
        C.addMatrix(1.0, getInitialStiff(), betaK0);
    if (betaKc != 0.0 && getCommittedStiffness() != nullptr)
        C.addMatrix(1.0, *getCommittedStiffness(), betaKc);
    if (alphaM != 0.0) {
        // The solid mass only: the compressibility is not damped.
        const Matrix &M = getMass();
        for (int a = 0; a < 4; a++)
            for (int b = 0; b < 4; b++) {
                C(ux(a), ux(b)) += alphaM * M(ux(a), ux(b));
                C(uy(a), uy(b)) += alphaM * M(uy(a), uy(b));
            }
    }
    evaluateAllShapes();
    // Coupling, placed symmetrically.
    for (int a = 0; a < 4; a++)
        for (int b = 0; b < 4; b++) {
            double qx = 0.0, qy = 0.0;
            for (int i = 0; i < 4; i++) {
                qx += w.shape[0][a][i] * w.shape[2][b][i] * w.volume[i];
                qy += w.shape[1][a][i] * w.shape[2][b][i] * w.volume[i];
            }
            C(ux(a), pp(b)) -= qx;
            C(uy(a), pp(b)) -= qy;
            C(pp(b), ux(a)) = C(ux(a), pp(b));
            C(pp(b), uy(a)) = C(uy(a), pp(b));
        }
    // Permeability.
    for (int a = 0; a < 4; a++)
        for (int b = 0; b < 4; b++) {
            double h = 0.0;
            for (int i = 0; i < 4; i++)
                h += (permeability[0] * w.shape[0][a][i] * w.shape[0][b][i] +
                      permeability[1] * w.shape[1][a][i] * w.shape[1][b][i]) *
                     w.volume[i];
            C(pp(a), pp(b)) -= h;
        }
    w.K = C;
    return w.K;
}

void FourNodeQuadUP::zeroLoad() {
    elementLoad.Zero();
}

int FourNodeQuadUP::addLoad(ElementalLoad *, double) {
    *consoleStream << "FourNodeQuadUP::addLoad - load type unknown for ele with tag: " << getTag()
                   << "\n";
    return -1;
}

int FourNodeQuadUP::addInertiaLoadToUnbalance(const Vector &accel) {
    if (!attached() || pointMaterials == nullptr)
        return 0;
    QuadUPWork &w = work();
    Vector &r = w.nodal;
    for (int a = 0; a < 4; a++) {
        const Vector &share = nodePointers[a]->getRV(accel);
        if (share.Size() != 3) {
            *consoleStream << "FourNodeQuadUP::addInertiaLoadToUnbalance matrix and vector sizes "
                              "are incompatable\n";
            return -1;
        }
        r(ux(a)) = share(0);
        r(uy(a)) = share(1);
        r(pp(a)) = 0.0;
    }
    const Matrix &M = getMass();
    for (int k = 0; k < 12; k++)
        for (int j = 0; j < 12; j++)
            elementLoad(k) -= M(k, j) * r(j);
    return 0;
}

const Vector &FourNodeQuadUP::getResistingForce() {
    QuadUPWork &w = work();
    Vector &P = w.P;
    P.Zero();
    if (!attached() || pointMaterials == nullptr)
        return P;
    evaluateAllShapes();
    for (int i = 0; i < 4; i++) {
        const double dV = w.volume[i];
        const Vector &s = pointMaterials[i]->getStress();
        const double solid = pointMaterials[i]->getDensity();
        for (int a = 0; a < 4; a++) {
            const double dx = w.shape[0][a][i], dy = w.shape[1][a][i], N = w.shape[2][a][i];
            P(ux(a)) += dV * (dx * s(0) + dy * s(2));
            P(uy(a)) += dV * (dy * s(1) + dx * s(2));
            P(ux(a)) -= solid * N * bodyForce[0] * dV;
            P(uy(a)) -= solid * N * bodyForce[1] * dV;
        }
    }
    // The fluid's body force.
    for (int a = 0; a < 4; a++) {
        double flow = 0.0;
        for (int i = 0; i < 4; i++)
            flow += (permeability[1] * w.shape[1][a][i] * bodyForce[1] +
                     permeability[0] * w.shape[0][a][i] * bodyForce[0]) *
                    rho * w.volume[i];
        P(pp(a)) += flow;
    }
    if (pressure != 0.0)
        P -= pressureNodalLoad;
    P -= elementLoad;
    return P;
}

const Vector &FourNodeQuadUP::getResistingForceIncInertia() {
    QuadUPWork &w = work();
    if (!attached() || pointMaterials == nullptr) {
        w.P.Zero();
        return w.P;
    }
    getResistingForce();
    Vector &P = w.P;
    Vector &motion = w.nodal;
    for (int a = 0; a < 4; a++) {
        const Vector &acc = nodePointers[a]->getTrialAccel();
        for (int k = 0; k < 3; k++)
            motion(3 * a + k) = acc(k);
    }
    P.addMatrixVector(1.0, getMass(), motion, 1.0);
    for (int a = 0; a < 4; a++) {
        const Vector &vel = nodePointers[a]->getTrialVel();
        for (int k = 0; k < 3; k++)
            motion(3 * a + k) = vel(k);
    }
    P.addMatrixVector(1.0, getDamp(), motion, 1.0);
    return P;
}

void FourNodeQuadUP::formPressureNodalLoad() {
    pressureNodalLoad.Zero();
    if (pressure == 0.0 || !attached())
        return;
    // The pressure acts over the thickness.
    const double p = 0.5 * thickness * pressure;
    for (int e = 0; e < 4; e++) {
        const int a = e, b = (e + 1) % 4;
        const Vector &ca = nodePointers[a]->getCoords();
        const Vector &cb = nodePointers[b]->getCoords();
        const double dx = cb(0) - ca(0);
        const double dy = cb(1) - ca(1);
        pressureNodalLoad(ux(a)) += p * dy;
        pressureNodalLoad(uy(a)) -= p * dx;
        pressureNodalLoad(ux(b)) += p * dy;
        pressureNodalLoad(uy(b)) -= p * dx;
    }
}

int FourNodeQuadUP::commitState() {
    int result = Element::commitState();
    if (result != 0)
        *consoleStream << "FourNodeQuad_UP::commitState () - failed in base class";
    if (pointMaterials != nullptr)
        for (int i = 0; i < 4; i++)
            result += pointMaterials[i]->commitState();
    return result;
}

int FourNodeQuadUP::revertToLastCommit() {
    int result = 0;
    if (pointMaterials != nullptr)
        for (int i = 0; i < 4; i++)
            result += pointMaterials[i]->revertToLastCommit();
    return result;
}

int FourNodeQuadUP::revertToStart() {
    int result = 0;
    if (pointMaterials != nullptr)
        for (int i = 0; i < 4; i++)
            result += pointMaterials[i]->revertToStart();
    return result;
}

void FourNodeQuadUP::Print(MessageStream &s, int flag) {
    s << "\nFourNodeQuadUP, element id:  " << getTag() << "\n";
    s << "\tConnected external nodes:  " << externalNodes;
    s << "\tthickness:  " << thickness << "\n";
    s << "\tmass density:  " << rho << "\n";
    s << "\tsurface pressure:  " << pressure << "\n";
    s << "\tbody forces:  " << bodyForce[0] << " " << bodyForce[1] << "\n";
    if (pointMaterials == nullptr)
        return;
    pointMaterials[0]->Print(s, flag);
    s << "\tStress (xx yy xy)"
      << "\n";
    for (int i = 0; i < 4; i++)
        s << "\t\tGauss point " << i + 1 << ": " << pointMaterials[i]->getStress();
}

ResponseHandle *FourNodeQuadUP::setResponse(const char **argv, int argc, Information &info) {
    if (argc < 1 || argv == nullptr || argv[0] == nullptr)
        return nullptr;
    const char *w = argv[0];
    if (std::strcmp(w, "force") == 0 || std::strcmp(w, "forces") == 0)
        return new ElementResponseHandle(this, 1, work().P);
    if (std::strcmp(w, "stiff") == 0 || std::strcmp(w, "stiffness") == 0)
        return new ElementResponseHandle(this, 2, work().K);
    if (std::strcmp(w, "material") == 0 || std::strcmp(w, "integrPoint") == 0) {
        const int n = continuum_support::pointNumber(argc > 1 ? argv[1] : nullptr);
        if (n < 1 || n > 4 || pointMaterials == nullptr)
            return nullptr;
        return pointMaterials[n - 1]->setResponse(argv + 2, argc - 2, info);
    }
    return nullptr;
}

int FourNodeQuadUP::getResponse(int responseID, Information &info) {
    switch (responseID) {
    case 1:
        return info.setVector(getResistingForce());
    case 2:
        return info.setMatrix(getTangentStiff());
    default:
        return -1;
    }
}

int FourNodeQuadUP::setParameter(const char **argv, int argc, Information &info) {
    if (argc < 1 || argv == nullptr || argv[0] == nullptr)
        return -1;
    if (std::strcmp(argv[0], "rho") == 0) {
        info.kind = Information::DoubleKind;
        info.doubleValue = rho;
        return 1;
    }
    if (std::strcmp(argv[0], "pressure") == 0) {
        info.kind = Information::DoubleKind;
        info.doubleValue = pressure;
        return 2;
    }
    if (std::strcmp(argv[0], "material") == 0) {
        const int n = continuum_support::pointNumber(argc > 1 ? argv[1] : nullptr);
        if (n < 1 || n > 4 || pointMaterials == nullptr)
            return -1;
        const int r = pointMaterials[n - 1]->setParameter(argv + 2, argc - 2, info);
        if (r >= 0 && r < 100)
            return 100 * n + r;
        return -1;
    }
    return -1;
}

int FourNodeQuadUP::updateParameter(int parameterID, Information &info) {
    if (parameterID == 1) {
        rho = info.doubleValue;
        return 0;
    }
    if (parameterID == 2) {
        pressure = info.doubleValue;
        formPressureNodalLoad();
        return 0;
    }
    if (parameterID >= 100) {
        const int n = parameterID / 100;
        if (n >= 1 && n <= 4 && pointMaterials != nullptr)
            return pointMaterials[n - 1]->updateParameter(parameterID - 100 * n, info);
    }
    return -1;
}

int FourNodeQuadUP::sendSelf(int commitTag, ObjectChannel &channel) {
    if (pointMaterials == nullptr)
        return -1;
    const int dbTag = getDbTag();
    Vector data(10);
    data(0) = getTag();
    data(1) = thickness;
    data(2) = rho;
    data(3) = bodyForce[0];
    data(4) = bodyForce[1];
    data(5) = pressure;
    data(6) = fluidBulkModulus;
    data(7) = permeability[0];
    data(8) = permeability[1];
    data(9) = 4.0;
    int result = channel.sendVector(dbTag, commitTag, data);
    if (result < 0) {
        *consoleStream << "WARNING FourNodeQuadUP::sendSelf() - " << getTag()
                       << " failed to send Vector\n";
        return result;
    }
    result += channel.sendID(dbTag, commitTag, externalNodes);
    if (result < 0) {
        *consoleStream << "WARNING FourNodeQuadUP::sendSelf() - " << getTag()
                       << " failed to send ID\n";
        return result;
    }
    ID materials(8);
    for (int i = 0; i < 4; i++) {
        materials(i) = pointMaterials[i]->getClassTag();
        int matDbTag = pointMaterials[i]->getDbTag();
        if (matDbTag == 0) {
            matDbTag = channel.newDbTag();
            if (matDbTag != 0)
                pointMaterials[i]->setDbTag(matDbTag);
        }
        materials(i + 4) = matDbTag;
    }
    result += channel.sendID(dbTag, commitTag, materials);
    if (result < 0) {
        *consoleStream << "WARNING FourNodeQuadUP::sendSelf() - " << getTag()
                       << " failed to send ID\n";
        return result;
    }
    for (int i = 0; i < 4; i++) {
        result += pointMaterials[i]->sendSelf(commitTag, channel);
        if (result < 0) {
            *consoleStream << "WARNING FourNodeQuadUP::sendSelf() - " << getTag()
                           << " failed to send its Material\n";
            return result;
        }
    }
    return result;
}

int FourNodeQuadUP::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) {
    const int dbTag = getDbTag();
    Vector data(10);
    int result = channel.recvVector(dbTag, commitTag, data);
    if (result < 0) {
        *consoleStream << "WARNING FourNodeQuadUP::recvSelf() - failed to receive Vector\n";
        return result;
    }
    setTag(intFromReceived(data(0)));
    thickness = data(1);
    rho = data(2);
    bodyForce[0] = data(3);
    bodyForce[1] = data(4);
    pressure = data(5);
    fluidBulkModulus = data(6);
    permeability[0] = data(7);
    permeability[1] = data(8);
    result += channel.recvID(dbTag, commitTag, externalNodes);
    if (result < 0) {
        *consoleStream << "WARNING FourNodeQuadUP::recvSelf() - " << getTag()
                       << " failed to receive ID\n";
        return result;
    }
    // The element always has four point materials; a message that says
    // otherwise is not this element's.
    if (intFromReceived(data(9)) != 4) {
        *consoleStream << "FourNodeQuadUP::recvSelf() - failed to recv ID data\n";
        return -1;
    }
    ID materials(8);
    result += channel.recvID(dbTag, commitTag, materials);
    if (result < 0) {
        *consoleStream << "FourNodeQuadUP::recvSelf() - failed to recv ID data\n";
        return result;
    }
    // A blank element from the broker takes its materials from it; a
    // material it cannot make fails the receive and leaves the element blank.
    if (pointMaterials == nullptr) {
        NDMaterial **fresh = new NDMaterial *[4] {};
        for (int i = 0; i < 4; i++) {
            fresh[i] = broker.getNewNDMaterial(materials(i));
            if (fresh[i] == nullptr) {
                *consoleStream << "FourNodeQuadUP::recvSelf() - Broker could not create "
                                  "NDMaterial of class type "
                               << materials(i) << "\n";
                for (int k = 0; k <= i; k++)
                    delete fresh[k];
                delete[] fresh;
                return -1;
            }
        }
        pointMaterials = fresh;
    }
    for (int i = 0; i < 4; i++) {
        if (pointMaterials[i]->getClassTag() != materials(i)) {
            NDMaterial *fresh = broker.getNewNDMaterial(materials(i));
            // A material the broker cannot make fails the receive; the
            // element keeps what it had.
            if (fresh == nullptr) {
                *consoleStream << "FourNodeQuadUP::recvSelf() - Broker could not create "
                                  "NDMaterial of class type "
                               << materials(i) << "\n";
                return -1;
            }
            delete pointMaterials[i];
            pointMaterials[i] = fresh;
        }
        pointMaterials[i]->setDbTag(materials(i + 4));
        result += pointMaterials[i]->recvSelf(commitTag, channel, broker);
        if (result < 0) {
            *consoleStream << "FourNodeQuadUP::recvSelf() - material " << i
                           << "failed to recv itself\n";
            return result;
        }
        // A material of another order would be read past its end.
        if (pointMaterials[i]->getOrder() != 3) {
            *consoleStream << "FourNodeQuadUP::recvSelf() - material " << i
                           << " is not a plane material of three components\n";
            return -1;
        }
    }
    return result;
}
