#include "element/continuum/FourNodeQuad.h"

#include "core/ClassTags.h"
#include <cstring>

#include "core/Information.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "domain/Domain.h"
#include "domain/ElementResponseHandle.h"
#include "domain/Node.h"
#include "domain/Renderer.h"
#include "element/continuum/ContinuumElementSupport.h"
#include "material/continuum/FluidSolidPorousMaterial.h"
#include "material/continuum/NDMaterial.h"
#include "persistence/FEM_ObjectBroker.h"
#include "persistence/ObjectChannel.h"

namespace {

const int quadClassTag = classTags::element::FourNodeQuad;
const double g = 0.5773502691896258;
const double pts[4][2] = {{-g, -g}, {g, -g}, {g, g}, {-g, g}};
const double wts[4] = {1.0, 1.0, 1.0, 1.0};

// The storage every FourNodeQuad shares.
struct QuadWork {
    double shp[3][4]; // dN/dx, dN/dy, N of the point last evaluated
    Matrix K{8, 8};
    Vector P{8};
    Vector accel{8};
};

QuadWork &work() {
    static QuadWork w;
    return w;
}

bool isPlaneWord(const char *type) {
    return type != nullptr &&
           (std::strcmp(type, "PlaneStrain") == 0 || std::strcmp(type, "PlaneStress") == 0 ||
            std::strcmp(type, "PlaneStrain2D") == 0 || std::strcmp(type, "PlaneStress2D") == 0);
}

} // namespace

FourNodeQuad::FourNodeQuad(int tag, int nd1, int nd2, int nd3, int nd4, NDMaterial &m,
                           const char *type, double t, double p, double r, double b1, double b2)
    : Element(tag, quadClassTag), pointMaterials(nullptr),
      externalNodes(4), nodePointers{nullptr, nullptr, nullptr, nullptr}, elementLoad(8), b{b1, b2},
      pressureNodalLoad(8), thickness(t), rho(r), pressure(p), initialStiffness(nullptr) {
    externalNodes(0) = nd1;
    externalNodes(1) = nd2;
    externalNodes(2) = nd3;
    externalNodes(3) = nd4;
    // No blank before "for": kept as specified.
    if (!isPlaneWord(type)) {
        *consoleStream << "FourNodeQuad::FourNodeQuad -- improper material type: "
                       << (type != nullptr ? type : "") << "for FourNodeQuad\n";
        return;
    }
    NDMaterial **copies = new NDMaterial *[4] {};
    for (int i = 0; i < 4; i++) {
        copies[i] = m.getCopy(type);
        // A copy of another order would be read past its end.
        if (copies[i] == nullptr || copies[i]->getOrder() != 3) {
            *consoleStream
                << "FourNodeQuad::FourNodeQuad -- failed to get a copy of material model\n";
            for (int k = 0; k <= i; k++)
                delete copies[k];
            delete[] copies;
            return;
        }
    }
    pointMaterials = copies;
}

FourNodeQuad::FourNodeQuad()
    : Element(0, quadClassTag), pointMaterials(nullptr),
      externalNodes(4), nodePointers{nullptr, nullptr, nullptr, nullptr},
      elementLoad(8), b{0.0, 0.0}, pressureNodalLoad(8), thickness(0.0), rho(0.0), pressure(0.0),
      initialStiffness(nullptr) {}

FourNodeQuad::~FourNodeQuad() {
    if (pointMaterials != nullptr)
        for (int i = 0; i < 4; i++)
            delete pointMaterials[i];
    delete[] pointMaterials;
    delete initialStiffness;
}

void FourNodeQuad::setDomain(Domain *theDomain) {
    if (theDomain == nullptr) {
        for (Node *&n : nodePointers)
            n = nullptr;
        return;
    }
    // An element whose nodes do not fit stays unattached and outside the
    // Domain, which refuses it.
    if (!continuum_support::findNodes(*theDomain, externalNodes, nodePointers, 2, 2, "FourNodeQuad",
                                      getTag()))
        return;
    DomainItem::setDomain(theDomain);
    formPressureNodalLoad();
}

double FourNodeQuad::evaluateShape(double xi, double eta) {
    double(&shp)[3][4] = work().shp;
    const Vector &c1 = nodePointers[0]->getCoords();
    const Vector &c2 = nodePointers[1]->getCoords();
    const Vector &c3 = nodePointers[2]->getCoords();
    const Vector &c4 = nodePointers[3]->getCoords();
    const double oneMinusEta = 1.0 - eta, onePlusEta = 1.0 + eta;
    const double oneMinusXi = 1.0 - xi, onePlusXi = 1.0 + xi;

    shp[2][0] = 0.25 * oneMinusXi * oneMinusEta;
    shp[2][1] = 0.25 * onePlusXi * oneMinusEta;
    shp[2][2] = 0.25 * onePlusXi * onePlusEta;
    shp[2][3] = 0.25 * oneMinusXi * onePlusEta;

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
        shp[0][a] = (dNdxi[a] * J[1][1] - dNdeta[a] * J[1][0]) * oneOverJ;
        shp[1][a] = (dNdeta[a] * J[0][0] - dNdxi[a] * J[0][1]) * oneOverJ;
    }
    return detJ;
}

int FourNodeQuad::update() {
    if (!attached() || pointMaterials == nullptr) {
        *consoleStream << "FourNodeQuad::update - element " << getTag()
                       << " has no nodes or materials to work with\n";
        return -1;
    }
    double u[2][4];
    for (int a = 0; a < 4; a++) {
        const Vector &d = nodePointers[a]->getTrialDisp();
        u[0][a] = d(0);
        u[1][a] = d(1);
    }
    static Vector eps(3);
    const double(&shp)[3][4] = work().shp;
    int result = 0;
    for (int i = 0; i < 4; i++) {
        evaluateShape(pts[i][0], pts[i][1]);
        eps.Zero();
        for (int a = 0; a < 4; a++) {
            eps(0) += shp[0][a] * u[0][a];
            eps(1) += shp[1][a] * u[1][a];
            eps(2) += shp[1][a] * u[0][a] + shp[0][a] * u[1][a];
        }
        result += pointMaterials[i]->setTrialStrain(eps);
    }
    return result;
}

const Matrix &FourNodeQuad::formStiffness(bool initial) {
    QuadWork &w = work();
    Matrix &K = w.K;
    K.Zero();
    if (!attached() || pointMaterials == nullptr)
        return K;
    const double(&shp)[3][4] = w.shp;
    for (int i = 0; i < 4; i++) {
        const double dV = thickness * wts[i] * evaluateShape(pts[i][0], pts[i][1]);
        const Matrix &D =
            initial ? pointMaterials[i]->getInitialTangent() : pointMaterials[i]->getTangent();
        for (int a = 0; a < 4; a++) {
            // DB = D * B_a: 3 x 2.
            double DB[3][2];
            for (int r = 0; r < 3; r++) {
                DB[r][0] = (D(r, 0) * shp[0][a] + D(r, 2) * shp[1][a]) * dV;
                DB[r][1] = (D(r, 1) * shp[1][a] + D(r, 2) * shp[0][a]) * dV;
            }
            for (int c = 0; c < 4; c++) {
                // B_c^T DB
                for (int s = 0; s < 2; s++) {
                    K(2 * c, 2 * a + s) += shp[0][c] * DB[0][s] + shp[1][c] * DB[2][s];
                    K(2 * c + 1, 2 * a + s) += shp[1][c] * DB[1][s] + shp[0][c] * DB[2][s];
                }
            }
        }
    }
    return K;
}

const Matrix &FourNodeQuad::getTangentStiff() {
    return formStiffness(false);
}

const Matrix &FourNodeQuad::getInitialStiff() {
    if (initialStiffness != nullptr)
        return *initialStiffness;
    const Matrix &K = formStiffness(true);
    if (attached() && pointMaterials != nullptr)
        initialStiffness = new Matrix(K);
    return K;
}

double FourNodeQuad::densitySum() const {
    double sum = rho;
    if (pointMaterials != nullptr)
        for (int i = 0; i < 4; i++)
            sum += pointMaterials[i]->getDensity();
    return sum;
}

const Matrix &FourNodeQuad::getMass() {
    Matrix &M = work().K;
    M.Zero();
    if (!attached() || pointMaterials == nullptr || densitySum() == 0.0)
        return M;
    const double(&shp)[3][4] = work().shp;
    for (int i = 0; i < 4; i++) {
        const double detJ = evaluateShape(pts[i][0], pts[i][1]);
        const double m = (pointMaterials[i]->getDensity() + rho) * wts[i] * thickness * detJ;
        for (int a = 0; a < 4; a++) {
            M(2 * a, 2 * a) += shp[2][a] * m;
            M(2 * a + 1, 2 * a + 1) += shp[2][a] * m;
        }
    }
    return M;
}

void FourNodeQuad::zeroLoad() {
    elementLoad.Zero();
}

int FourNodeQuad::addLoad(ElementalLoad *, double) {
    *consoleStream << "FourNodeQuad::addLoad - load type unknown for ele with tag: " << getTag()
                   << "\n";
    return -1;
}

int FourNodeQuad::addInertiaLoadToUnbalance(const Vector &accel) {
    if (!attached() || pointMaterials == nullptr || densitySum() == 0.0)
        return 0;
    Vector &ra = work().accel;
    for (int a = 0; a < 4; a++) {
        const Vector &r = nodePointers[a]->getRV(accel);
        if (r.Size() != 2) {
            *consoleStream << "FourNodeQuad::addInertiaLoadToUnbalance matrix and vector sizes "
                              "are incompatable\n";
            return -1;
        }
        ra(2 * a) = r(0);
        ra(2 * a + 1) = r(1);
    }
    const Matrix &M = getMass();
    for (int k = 0; k < 8; k++)
        elementLoad(k) -= M(k, k) * ra(k);
    return 0;
}

const Vector &FourNodeQuad::getResistingForce() {
    QuadWork &w = work();
    Vector &P = w.P;
    P.Zero();
    if (!attached() || pointMaterials == nullptr)
        return P;
    const double(&shp)[3][4] = w.shp;
    for (int i = 0; i < 4; i++) {
        const double dV = thickness * wts[i] * evaluateShape(pts[i][0], pts[i][1]);
        const Vector &s = pointMaterials[i]->getStress();
        for (int a = 0; a < 4; a++) {
            P(2 * a) += dV * (shp[0][a] * s(0) + shp[1][a] * s(2));
            P(2 * a + 1) += dV * (shp[1][a] * s(1) + shp[0][a] * s(2));
            P(2 * a) -= dV * shp[2][a] * b[0];
            P(2 * a + 1) -= dV * shp[2][a] * b[1];
        }
    }
    if (pressure != 0.0)
        P -= pressureNodalLoad;
    P -= elementLoad;
    return P;
}

const Vector &FourNodeQuad::getResistingForceIncInertia() {
    if (!attached() || pointMaterials == nullptr) {
        work().P.Zero();
        return work().P;
    }
    if (densitySum() == 0.0) {
        getResistingForce();
        Vector &P = work().P;
        if (betaK != 0.0 || betaK0 != 0.0 || betaKc != 0.0)
            P += getRayleighDampingForces();
        return P;
    }
    Vector &a = work().accel;
    for (int n = 0; n < 4; n++) {
        const Vector &acc = nodePointers[n]->getTrialAccel();
        a(2 * n) = acc(0);
        a(2 * n + 1) = acc(1);
    }
    // The mass shares the stiffness storage: its diagonal is taken before
    // the force, whose storage is separate, is formed.
    double diag[8];
    const Matrix &M = getMass();
    for (int k = 0; k < 8; k++)
        diag[k] = M(k, k);
    getResistingForce();
    Vector &P = work().P;
    for (int k = 0; k < 8; k++)
        P(k) += diag[k] * a(k);
    if (alphaM != 0.0 || betaK != 0.0 || betaK0 != 0.0 || betaKc != 0.0)
        P += getRayleighDampingForces();
    return P;
}

void FourNodeQuad::formPressureNodalLoad() {
    pressureNodalLoad.Zero();
    if (pressure == 0.0 || !attached())
        return;
    const double p = 0.5 * pressure;
    for (int e = 0; e < 4; e++) {
        int a = e, bNode = (e + 1) % 4;
        const Vector &ca = nodePointers[a]->getCoords();
        const Vector &cb = nodePointers[bNode]->getCoords();
        const double dx = cb(0) - ca(0);
        const double dy = cb(1) - ca(1);
        pressureNodalLoad(2 * a) += p * dy;
        pressureNodalLoad(2 * a + 1) -= p * dx;
        pressureNodalLoad(2 * bNode) += p * dy;
        pressureNodalLoad(2 * bNode + 1) -= p * dx;
    }
}

int FourNodeQuad::commitState() {
    int result = Element::commitState();
    if (result != 0)
        *consoleStream << "FourNodeQuad::commitState () - failed in base class";
    if (pointMaterials != nullptr)
        for (int i = 0; i < 4; i++)
            result += pointMaterials[i]->commitState();
    return result;
}

int FourNodeQuad::revertToLastCommit() {
    int result = 0;
    if (pointMaterials != nullptr)
        for (int i = 0; i < 4; i++)
            result += pointMaterials[i]->revertToLastCommit();
    return result;
}

int FourNodeQuad::revertToStart() {
    int result = 0;
    if (pointMaterials != nullptr)
        for (int i = 0; i < 4; i++)
            result += pointMaterials[i]->revertToStart();
    return result;
}

void FourNodeQuad::Print(MessageStream &s, int flag) {
    if (flag == 2 && attached() && pointMaterials != nullptr) {
        s << "#FourNodeQuad\n";
        for (int a = 0; a < 4; a++) {
            const Vector &c = nodePointers[a]->getCoords();
            s << "#NODE " << c(0) << " " << c(1) << " "
              << "\n";
        }
        double stress[3] = {0, 0, 0}, strain[3] = {0, 0, 0};
        for (int i = 0; i < 4; i++) {
            const Vector &sig = pointMaterials[i]->getCommittedStress();
            for (int k = 0; k < 3; k++)
                stress[k] += sig(k) / 4.0;
        }
        for (int i = 0; i < 4; i++) {
            const Vector &eps = pointMaterials[i]->getCommittedStrain();
            for (int k = 0; k < 3; k++)
                strain[k] += eps(k) / 4.0;
        }
        s << "#AVERAGE_STRESS ";
        for (double v : stress)
            s << v << " ";
        s << "\n";
        s << "#AVERAGE_STRAIN ";
        for (double v : strain)
            s << v << " ";
        s << "\n";
        return;
    }
    s << "\nFourNodeQuad, element id:  " << getTag() << "\n";
    s << "\tConnected external nodes:  " << externalNodes;
    s << "\tthickness:  " << thickness << "\n";
    s << "\tmass density:  " << rho << "\n";
    s << "\tsurface pressure:  " << pressure << "\n";
    s << "\tbody forces:  " << b[0] << " " << b[1] << "\n";
    if (pointMaterials == nullptr)
        return;
    pointMaterials[0]->Print(s, flag);
    s << "\tStress (xx yy xy)"
      << "\n";
    for (int i = 0; i < 4; i++)
        s << "\t\tGauss point " << i + 1 << ": " << pointMaterials[i]->getStress();
}

// Drawn at the committed displacements, so that a picture taken during an
// iteration shows the last converged shape; an element without its nodes or
// materials draws nothing.
int FourNodeQuad::displaySelf(Renderer &viewer, int displayMode, float fact) {
    if (!attached() || pointMaterials == nullptr)
        return 0;
    static Vector values(4);
    static Matrix corners(4, 3);
    values.Zero();
    if (displayMode >= 1 && displayMode <= 3)
        for (int i = 0; i < 4; i++)
            values(i) = pointMaterials[i]->getStress()(displayMode - 1);
    continuum_support::deformedCorners(nodePointers, nullptr, 2, fact, corners);
    return viewer.drawPolygon(corners, values);
}

ResponseHandle *FourNodeQuad::setResponse(const char **argv, int argc, Information &info) {
    if (argc < 1)
        return nullptr;
    const char *w = argv[0];
    if (std::strcmp(w, "force") == 0 || std::strcmp(w, "forces") == 0)
        return new ElementResponseHandle(this, 1, work().P);
    if (std::strcmp(w, "stiff") == 0 || std::strcmp(w, "stiffness") == 0)
        return new ElementResponseHandle(this, 2, work().K);
    if (std::strcmp(w, "stresses") == 0)
        return new ElementResponseHandle(this, 3, work().P);
    if (std::strcmp(w, "material") == 0 || std::strcmp(w, "integrPoint") == 0) {
        int n = continuum_support::pointNumber(argc > 1 ? argv[1] : nullptr);
        if (n < 1 || n > 4 || pointMaterials == nullptr)
            return nullptr;
        return pointMaterials[n - 1]->setResponse(argv + 2, argc - 2, info);
    }
    return nullptr;
}

int FourNodeQuad::getResponse(int responseID, Information &info) {
    switch (responseID) {
    case 1:
        return info.setVector(getResistingForce());
    case 2:
        return info.setMatrix(getTangentStiff());
    case 3: {
        Vector &stresses = work().P;
        stresses.Zero();
        if (pointMaterials != nullptr)
            for (int i = 0; i < 4; i++) {
                const Vector &s = pointMaterials[i]->getStress();
                stresses(2 * i) = s(0);
                stresses(2 * i + 1) = s(1);
            }
        return info.setVector(stresses);
    }
    default:
        return -1;
    }
}

int FourNodeQuad::setParameter(const char **argv, int argc, Information &info) {
    if (argc < 1)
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
        int n = continuum_support::pointNumber(argc > 1 ? argv[1] : nullptr);
        if (n < 1 || n > 4 || pointMaterials == nullptr)
            return -1;
        int r = pointMaterials[n - 1]->setParameter(argv + 2, argc - 2, info);
        if (r >= 0 && r < 100)
            return 100 * n + r;
        return -1;
    }
    return -1;
}

int FourNodeQuad::updateParameter(int parameterID, Information &info) {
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
        int n = parameterID / 100;
        if (n >= 1 && n <= 4 && pointMaterials != nullptr)
            return pointMaterials[n - 1]->updateParameter(parameterID - 100 * n, info);
    }
    return -1;
}

int FourNodeQuad::sendSelf(int commitTag, ObjectChannel &channel) {
    if (pointMaterials == nullptr)
        return -1;
    int result = 0;
    const int dbTag = getDbTag();
    static Vector data(6);
    data(0) = getTag();
    data(1) = thickness;
    data(2) = rho;
    data(3) = b[0];
    data(4) = b[1];
    data(5) = pressure;
    result = channel.sendVector(dbTag, commitTag, data);
    if (result < 0) {
        *consoleStream << "WARNING FourNodeQuad::sendSelf() - " << getTag()
                       << " failed to send Vector\n";
        return result;
    }
    static ID idData(12);
    for (int i = 0; i < 4; i++) {
        idData(i) = pointMaterials[i]->getClassTag();
        int matDbTag = pointMaterials[i]->getDbTag();
        if (matDbTag == 0) {
            matDbTag = channel.newDbTag();
            if (matDbTag != 0)
                pointMaterials[i]->setDbTag(matDbTag);
        }
        idData(i + 4) = matDbTag;
        idData(i + 8) = externalNodes(i);
    }
    result += channel.sendID(dbTag, commitTag, idData);
    if (result < 0) {
        *consoleStream << "WARNING FourNodeQuad::sendSelf() - " << getTag()
                       << " failed to send ID\n";
        return result;
    }
    for (int i = 0; i < 4; i++) {
        result += pointMaterials[i]->sendSelf(commitTag, channel);
        if (result < 0) {
            *consoleStream << "WARNING FourNodeQuad::sendSelf() - " << getTag()
                           << " failed to send its Material\n";
            return result;
        }
    }
    return result;
}

int FourNodeQuad::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) {
    const int dbTag = getDbTag();
    static Vector data(6);
    int result = channel.recvVector(dbTag, commitTag, data);
    if (result < 0) {
        *consoleStream << "WARNING FourNodeQuad::recvSelf() - failed to receive Vector\n";
        return result;
    }
    setTag(intFromReceived(data(0)));
    thickness = data(1);
    rho = data(2);
    b[0] = data(3);
    b[1] = data(4);
    pressure = data(5);

    static ID idData(12);
    result += channel.recvID(dbTag, commitTag, idData);
    if (result < 0) {
        *consoleStream << "WARNING FourNodeQuad::recvSelf() - " << getTag()
                       << " failed to receive ID\n";
        return result;
    }
    for (int i = 0; i < 4; i++)
        externalNodes(i) = idData(i + 8);

    if (pointMaterials == nullptr) {
        pointMaterials = new NDMaterial *[4] {};
        for (int i = 0; i < 4; i++) {
            pointMaterials[i] = broker.getNewNDMaterial(idData(i));
            if (pointMaterials[i] == nullptr) {
                *consoleStream << "FourNodeQuad::recvSelf() - Broker could not create NDMaterial "
                                  "of class type "
                               << idData(i) << "\n";
                for (int k = 0; k < i; k++)
                    delete pointMaterials[k];
                delete[] pointMaterials;
                pointMaterials = nullptr;
                return -1;
            }
        }
    } else {
        for (int i = 0; i < 4; i++) {
            if (pointMaterials[i]->getClassTag() != idData(i)) {
                NDMaterial *fresh = broker.getNewNDMaterial(idData(i));
                if (fresh == nullptr) {
                    *consoleStream << "FourNodeQuad::recvSelf() - material " << i
                                   << "failed to create\n";
                    return -1;
                }
                delete pointMaterials[i];
                pointMaterials[i] = fresh;
            }
        }
    }
    for (int i = 0; i < 4; i++) {
        pointMaterials[i]->setDbTag(idData(i + 4));
        result += pointMaterials[i]->recvSelf(commitTag, channel, broker);
        if (result < 0) {
            *consoleStream << "FourNodeQuad::recvSelf() - material " << i
                           << "failed to recv itself\n";
            return result;
        }
    }
    return result;
}

const Vector &FourNodeQuad::getSoilPointStress(int i) {
    return pointMaterials[i]->getStress();
}

bool FourNodeQuad::getSoilPointExcessPressure(int i, double &pressure) {
    auto *porous = dynamic_cast<FluidSolidPorousMaterial *>(pointMaterials[i]);
    if (porous == nullptr)
        return false;
    pressure = porous->getTrialExcessPressure();
    return true;
}
