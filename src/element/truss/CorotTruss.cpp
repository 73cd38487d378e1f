#include "element/truss/CorotTruss.h"

#include <cmath>
#include <cstring>
#include <string>

#include "core/ClassTags.h"
#include "core/Fatal.h"
#include "core/Information.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/ElementResponseHandle.h"
#include "domain/ElementWorkStorage.h"
#include "domain/Node.h"
#include "domain/Renderer.h"
#include "material/uniaxial/UniaxialMaterial.h"
#include "persistence/FEM_ObjectBroker.h"
#include "persistence/ObjectChannel.h"

namespace {

// The work pair of each dof count, shared by every corotational truss of
// that size.
ElementWorkStorage &workStorage() {
    static ElementWorkStorage storage;
    return storage;
}

// The 3 x 3 work areas of the local tangent and the end forces, so that no
// operation allocates once the element knows its nodes.
struct LocalWork {
    Matrix kl{3, 3};
    Matrix kg{3, 3};
    Vector ql{3};
    Vector qg{3};
};

LocalWork &shared() {
    static LocalWork work;
    return work;
}

bool is(const char *word, const char *name) {
    return std::strcmp(word, name) == 0;
}

} // namespace

CorotTruss::CorotTruss(int tag, int dim, int Nd1, int Nd2, UniaxialMaterial &material, double area,
                       double massPerLength)
    : Element(tag, classTags::element::CorotTruss), theMaterial(nullptr), connectedExternalNodes(2),
      numDOF(0), numDIM(dim), Lo(0.0), Ln(0.0), d21{0.0, 0.0, 0.0}, A(area),
      rho(massPerLength), theNodes{nullptr, nullptr}, R(3, 3), theMatrix(nullptr),
      theVector(nullptr) {
    theMaterial = material.getCopy();
    if (theMaterial == nullptr)
        fatal("FATAL CorotTruss::CorotTruss - " + std::to_string(tag) +
              "failed to get a copy of material with tag " + std::to_string(material.getTag()) +
              "\n");
    connectedExternalNodes(0) = Nd1;
    connectedExternalNodes(1) = Nd2;
    // Until setDomain the element contributes a zero 2-dof result.
    selectBuffers(2);
}

CorotTruss::CorotTruss()
    : Element(0, classTags::element::CorotTruss), theMaterial(nullptr), connectedExternalNodes(2),
      numDOF(0), numDIM(0), Lo(0.0), Ln(0.0), d21{0.0, 0.0, 0.0}, A(0.0),
      rho(0.0), theNodes{nullptr, nullptr}, R(3, 3), theMatrix(nullptr), theVector(nullptr) {
    selectBuffers(2);
}

CorotTruss::~CorotTruss() {
    delete theMaterial;
}

void CorotTruss::selectBuffers(int dofCount) {
    // The sizes the element can have; any other count is the 2-dof start.
    int size = (dofCount == 4 || dofCount == 6 || dofCount == 12) ? dofCount : 2;
    workStorage().take(size, theMatrix, theVector);
}

bool CorotTruss::isActive() const {
    return Lo != 0.0 && theMaterial != nullptr && theNodes[0] != nullptr && theNodes[1] != nullptr;
}

void CorotTruss::setDomain(Domain *theDomain) {
    if (theDomain == nullptr) {
        Lo = 0.0;
        Ln = 0.0;
        theNodes[0] = nullptr;
        theNodes[1] = nullptr;
        DomainItem::setDomain(nullptr);
        return;
    }

    // An element that cannot work with its nodes reports 6 dofs and, with
    // no length and no nodes, contributes zeros of that size.
    auto fallBack = [this]() {
        theNodes[0] = theNodes[1] = nullptr;
        Lo = Ln = 0.0;
        numDOF = 6;
        selectBuffers(6);
    };

    int Nd1 = connectedExternalNodes(0);
    int Nd2 = connectedExternalNodes(1);
    theNodes[0] = theDomain->getNode(Nd1);
    theNodes[1] = theDomain->getNode(Nd2);
    if (theNodes[0] == nullptr || theNodes[1] == nullptr) {
        int missing = theNodes[0] == nullptr ? Nd1 : Nd2;
        *consoleStream << "CorotTruss::setDomain() - CorotTruss " << getTag() << " node " << missing
                       << "does not exist in the model \n";
        fallBack();
        return;
    }

    int dofNd1 = theNodes[0]->getNumDOF();
    int dofNd2 = theNodes[1]->getNumDOF();
    if (dofNd1 != dofNd2) {
        *consoleStream << "WARNING CorotTruss::setDomain(): nodes " << Nd1 << " and " << Nd2
                       << "have differing dof at ends for CorotTruss " << getTag() << "\n";
        fallBack();
        return;
    }

    if (numDIM == 1 && dofNd1 == 1)
        numDOF = 2;
    else if (numDIM == 2 && dofNd1 == 2)
        numDOF = 4;
    else if (numDIM == 2 && dofNd1 == 3)
        numDOF = 6;
    else if (numDIM == 3 && dofNd1 == 3)
        numDOF = 6;
    else if (numDIM == 3 && dofNd1 == 6)
        numDOF = 12;
    else {
        *consoleStream << " CorotTruss::setDomain -- nodal DOF " << dofNd1
                       << " not compatible with element\n";
        fallBack();
        return;
    }
    selectBuffers(numDOF);
    DomainItem::setDomain(theDomain);

    // Coordinates a node does not have count as 0.
    const Vector &end1Crd = theNodes[0]->getCoords();
    const Vector &end2Crd = theNodes[1]->getCoords();
    double d[3] = {0.0, 0.0, 0.0};
    for (int i = 0; i < numDIM; i++) {
        double xI = i < end1Crd.Size() ? end1Crd(i) : 0.0;
        double xJ = i < end2Crd.Size() ? end2Crd(i) : 0.0;
        d[i] = xJ - xI;
    }
    Lo = std::sqrt(d[2] * d[2] + d[1] * d[1] + d[0] * d[0]);
    Ln = Lo;
    d21[0] = Lo;
    d21[1] = 0.0;
    d21[2] = 0.0;
    if (Lo == 0.0) {
        // No frame can be built on a bar without length.
        *consoleStream << "WARNING CorotTruss::setDomain() - CorotTruss " << getTag()
                       << " has zero length\n";
        return;
    }

    double cx = d[0] / Lo, cy = d[1] / Lo, cz = d[2] / Lo;
    R.Zero();
    R(0, 0) = cx;
    R(0, 1) = cy;
    R(0, 2) = cz;
    if (std::fabs(cx) > 0.0) {
        R(1, 0) = -cy;
        R(1, 1) = cx;
        R(1, 2) = 0.0;
        R(2, 0) = -cx * cz;
        R(2, 1) = -cy * cz;
        R(2, 2) = cx * cx + cy * cy;
    } else {
        R(1, 0) = 0.0;
        R(1, 1) = -cz;
        R(1, 2) = cy;
        R(2, 0) = 1.0;
        R(2, 1) = 0.0;
        R(2, 2) = 0.0;
    }
    for (int row = 1; row < 3; row++) {
        double length =
            std::sqrt(R(row, 0) * R(row, 0) + R(row, 1) * R(row, 1) + R(row, 2) * R(row, 2));
        for (int k = 0; k < 3; k++)
            R(row, k) /= length;
    }
}

int CorotTruss::getNumNodes() const {
    return 2;
}

const ID &CorotTruss::getNodeTags() const {
    return connectedExternalNodes;
}

Node **CorotTruss::getNodePtrs() {
    return theNodes;
}

int CorotTruss::getNumDOF() const {
    return numDOF;
}

int CorotTruss::commitState() {
    int retVal = Element::commitState();
    if (retVal != 0)
        *consoleStream << "CorotTruss::commitState () - failed in base class\n";
    return theMaterial != nullptr ? theMaterial->commitState() : -1;
}

int CorotTruss::revertToLastCommit() {
    return theMaterial != nullptr ? theMaterial->revertToLastCommit() : -1;
}

int CorotTruss::revertToStart() {
    return theMaterial != nullptr ? theMaterial->revertToStart() : -1;
}

int CorotTruss::update() {
    if (theMaterial == nullptr)
        return -1;
    if (!isActive())
        return theMaterial->setTrialStrain(0.0, 0.0);

    const Vector &disp1 = theNodes[0]->getTrialDisp();
    const Vector &disp2 = theNodes[1]->getTrialDisp();
    double du[3] = {0.0, 0.0, 0.0};
    for (int i = 0; i < numDIM; i++)
        du[i] = disp2(i) - disp1(i);

    // The chord in the element frame: the undeformed axis plus R du.
    for (int k = 0; k < 3; k++) {
        d21[k] = k == 0 ? Lo : 0.0;
        for (int i = 0; i < numDIM; i++)
            d21[k] += R(k, i) * du[i];
    }
    Ln = std::sqrt(d21[0] * d21[0] + d21[1] * d21[1] + d21[2] * d21[2]);
    // The strain rate is not passed on: it is always 0.
    return theMaterial->setTrialStrain((Ln - Lo) / Lo, 0.0);
}

const Matrix &CorotTruss::spreadLocal(const Matrix &kl) {
    LocalWork &b = shared();
    b.kg.addMatrixTripleProduct(0.0, R, kl, 1.0);

    Matrix &K = *theMatrix;
    K.Zero();
    int h = numDOF / 2;
    for (int i = 0; i < numDIM; i++) {
        for (int j = 0; j < numDIM; j++) {
            double value = b.kg(i, j);
            K(i, j) = value;
            K(i + h, j + h) = value;
            K(i, j + h) = -value;
            K(i + h, j) = -value;
        }
    }
    return K;
}

const Matrix &CorotTruss::getTangentStiff() {
    if (!isActive() || Ln == 0.0) {
        theMatrix->Zero();
        return *theMatrix;
    }
    double E = theMaterial->getTangent();
    double N = A * theMaterial->getStress();

    // Material part along the chord, geometric part across it.
    Matrix &kl = shared().kl;
    double material = E * A / (Lo * Ln * Ln);
    double geometric = N / (Ln * Ln * Ln);
    for (int i = 0; i < 3; i++) {
        for (int j = 0; j < 3; j++)
            kl(i, j) = (material - geometric) * d21[i] * d21[j];
        kl(i, i) += N / Ln;
    }
    return spreadLocal(kl);
}

const Matrix &CorotTruss::getInitialStiff() {
    if (!isActive()) {
        theMatrix->Zero();
        return *theMatrix;
    }
    Matrix &kl = shared().kl;
    kl.Zero();
    kl(0, 0) = theMaterial->getInitialTangent() * A / Lo;
    return spreadLocal(kl);
}

const Matrix &CorotTruss::getMass() {
    Matrix &mass = *theMatrix;
    mass.Zero();
    if (Lo == 0.0 || rho == 0.0)
        return mass;
    double m = 0.5 * rho * Lo;
    int h = numDOF / 2;
    for (int i = 0; i < numDIM; i++) {
        mass(i, i) = m;
        mass(i + h, i + h) = m;
    }
    return mass;
}

void CorotTruss::zeroLoad() {}

int CorotTruss::addLoad(ElementalLoad *, double) {
    *consoleStream << "CorotTruss::addLoad - load type unknown for truss with tag: " << getTag()
                   << "\n";
    return -1;
}

int CorotTruss::addInertiaLoadToUnbalance(const Vector &) {
    return 0;
}

const Vector &CorotTruss::getResistingForce() {
    Vector &P = *theVector;
    P.Zero();
    if (!isActive() || Ln == 0.0)
        return P;

    LocalWork &b = shared();
    // The axial force along the current chord, in the element frame, then
    // in the global one.
    double scale = A * theMaterial->getStress() / Ln;
    for (int k = 0; k < 3; k++)
        b.ql(k) = scale * d21[k];
    b.qg.addMatrixTransposeVector(0.0, R, b.ql, 1.0);

    int h = numDOF / 2;
    for (int i = 0; i < numDIM; i++) {
        P(i) = -b.qg(i);
        P(i + h) = b.qg(i);
    }
    return P;
}

const Vector &CorotTruss::getResistingForceIncInertia() {
    Vector &P = *theVector;
    this->getResistingForce();

    if (rho != 0.0 && isActive()) {
        const Vector &accel1 = theNodes[0]->getTrialAccel();
        const Vector &accel2 = theNodes[1]->getTrialAccel();
        double m = 0.5 * rho * Lo;
        int h = numDOF / 2;
        for (int i = 0; i < numDIM; i++) {
            P(i) += m * accel1(i);
            P(i + h) += m * accel2(i);
        }
    }
    if (alphaM != 0.0 || betaK != 0.0 || betaK0 != 0.0 || betaKc != 0.0)
        P += getRayleighDampingForces();
    return P;
}

ResponseHandle *CorotTruss::setResponse(const char **argv, int argc, Information &info) {
    if (argc < 1)
        return nullptr;
    const char *word = argv[0];
    if (is(word, "force") || is(word, "forces") || is(word, "axialForce"))
        return new ElementResponseHandle(this, 1, 0.0);
    if (is(word, "defo") || is(word, "deformations") || is(word, "deformation"))
        return new ElementResponseHandle(this, 2, 0.0);
    if (is(word, "material")) {
        if (theMaterial == nullptr)
            return nullptr;
        return theMaterial->setResponse(argv + 1, argc - 1, info);
    }
    return nullptr;
}

int CorotTruss::getResponse(int responseID, Information &info) {
    if (theMaterial == nullptr)
        return -1;
    switch (responseID) {
    case 1:
        return info.setDouble(A * theMaterial->getStress());
    case 2:
        return info.setDouble(Lo * theMaterial->getStrain());
    default:
        return 0;
    }
}

int CorotTruss::setParameter(const char **, int, Information &) {
    return -1;
}

int CorotTruss::updateParameter(int, Information &) {
    return 0;
}

int CorotTruss::activateParameter(int) {
    return 0;
}

int CorotTruss::addInertiaLoadSensitivityToUnbalance(const Vector &, bool) {
    return 0;
}

int CorotTruss::commitSensitivity(int, int) {
    return 0;
}

int CorotTruss::displaySelf(Renderer &viewer, int, float fact) {
    if (Ln == 0.0 || theNodes[0] == nullptr || theNodes[1] == nullptr)
        return 0;

    // Drawn at the committed displacements, whatever the display mode.
    Vector v1(3);
    Vector v2(3);
    const Vector &end1Crd = theNodes[0]->getCoords();
    const Vector &end2Crd = theNodes[1]->getCoords();
    const Vector &end1Disp = theNodes[0]->getDisp();
    const Vector &end2Disp = theNodes[1]->getDisp();
    for (int i = 0; i < numDIM; i++) {
        double xI = i < end1Crd.Size() ? end1Crd(i) : 0.0;
        double xJ = i < end2Crd.Size() ? end2Crd(i) : 0.0;
        v1(i) = xI + end1Disp(i) * fact;
        v2(i) = xJ + end2Disp(i) * fact;
    }
    return viewer.drawLine(v1, v2, 1.0, 1.0, 1, 1);
}

void CorotTruss::Print(MessageStream &s, int) {
    s << "\nCorotTruss, tag: " << getTag() << "\n";
    s << "\tConnected Nodes: " << connectedExternalNodes;
    s << "\tSection Area: " << A << "\n";
    s << "\tUndeformed Length: " << Lo << "\n";
    s << "\tCurrent Length: " << Ln << "\n";
    s << "\tMass Density/Length: " << rho << "\n";
    s << "\tRotation matrix: "
      << "\n";
    if (theMaterial != nullptr) {
        s << "\tAxial Force: " << A * theMaterial->getStress() << "\n";
        s << "\tUniaxialMaterial, tag: " << theMaterial->getTag() << "\n";
        theMaterial->Print(s, 0);
    }
}

int CorotTruss::sendSelf(int commitTag, ObjectChannel &channel) {
    if (theMaterial == nullptr) {
        *consoleStream << "WARNING Truss::sendSelf() - " << getTag()
                       << " failed to send its Material\n";
        return -3;
    }

    int matDbTag = theMaterial->getDbTag();
    if (matDbTag == 0) {
        matDbTag = channel.newDbTag();
        if (matDbTag != 0)
            theMaterial->setDbTag(matDbTag);
    }

    Vector data(7);
    data(0) = getTag();
    data(1) = numDIM;
    data(2) = numDOF;
    data(3) = A;
    data(4) = theMaterial->getClassTag();
    data(5) = matDbTag;
    data(6) = rho;
    int dataTag = getDbTag();
    if (channel.sendVector(dataTag, commitTag, data) < 0) {
        *consoleStream << "WARNING Truss::sendSelf() - " << getTag() << " failed to send Vector\n";
        return -1;
    }
    if (channel.sendID(dataTag, commitTag, connectedExternalNodes) < 0) {
        *consoleStream << "WARNING Truss::sendSelf() - " << getTag() << " failed to send ID\n";
        return -2;
    }
    if (theMaterial->sendSelf(commitTag, channel) < 0) {
        *consoleStream << "WARNING Truss::sendSelf() - " << getTag()
                       << " failed to send its Material\n";
        return -3;
    }
    return 0;
}

int CorotTruss::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) {
    int dataTag = getDbTag();
    Vector data(7);
    if (channel.recvVector(dataTag, commitTag, data) < 0) {
        *consoleStream << "WARNING Truss::recvSelf() - failed to receive Vector\n";
        return -1;
    }
    setTag(intFromReceived(data(0)));
    numDIM = intFromReceived(data(1));
    numDOF = intFromReceived(data(2));
    A = data(3);
    rho = data(6);

    if (channel.recvID(dataTag, commitTag, connectedExternalNodes) < 0) {
        *consoleStream << "WARNING Truss::recvSelf() - " << getTag() << " failed to receive ID\n";
        return -2;
    }

    int matClass = intFromReceived(data(4));
    int matDb = intFromReceived(data(5));
    if (theMaterial == nullptr || theMaterial->getClassTag() != matClass) {
        delete theMaterial;
        theMaterial = broker.getNewUniaxialMaterial(matClass);
        if (theMaterial == nullptr) {
            *consoleStream << "WARNING Truss::recvSelf() - " << getTag()
                           << "failed to get a blank Material of type: " << matClass << "\n";
            return -3;
        }
    }
    theMaterial->setDbTag(matDb);
    if (theMaterial->recvSelf(commitTag, channel, broker) < 0) {
        *consoleStream << "WARNING Truss::recvSelf() - " << getTag()
                       << " failed to receive its Material\n";
        return -3;
    }
    return 0;
}
