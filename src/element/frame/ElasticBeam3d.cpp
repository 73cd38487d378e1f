#include "element/frame/ElasticBeam3d.h"

#include <cstring>

#include "core/ClassTags.h"
#include "core/Information.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "domain/Domain.h"
#include "domain/ElementResponseHandle.h"
#include "domain/ElementalLoad.h"
#include "domain/Node.h"
#include "domain/Renderer.h"
#include "element/geometry/CrdTransf3d.h"
#include "material/section/SectionForceDeformation.h"
#include "persistence/FEM_ObjectBroker.h"
#include "persistence/ObjectChannel.h"

namespace {

struct Shared {
    Matrix K{12, 12};
    Vector P{12};
    Matrix kb{6, 6};
    Vector local{12};
};

Shared &shared() {
    static Shared work;
    return work;
}

bool is(const char *word, const char *name) {
    return std::strcmp(word, name) == 0;
}

} // namespace

ElasticBeam3d::ElasticBeam3d(int tag, double a, double e, double g, double jx, double iy, double iz,
                             int nodeI, int nodeJ, CrdTransf3d &transformation,
                             double massPerLength, int secTag)
    : Element(tag, classTags::element::ElasticBeam3d), A(a), E(e), G(g), Jx(jx), Iy(iy), Iz(iz),
      rho(massPerLength), sectionTag(secTag), Q(12),
      q(6), q0{0, 0, 0, 0, 0}, p0{0, 0, 0, 0, 0}, theNodes{nullptr, nullptr},
      connectedExternalNodes(2), theCoordTransf(nullptr), connected(false) {
    connectedExternalNodes(0) = nodeI;
    connectedExternalNodes(1) = nodeJ;
    theCoordTransf = transformation.getCopy();
    if (theCoordTransf == nullptr)
        *consoleStream << "ElasticBeam3d::ElasticBeam3d -- failed to get copy of coordinate "
                          "transformation\n";
}

ElasticBeam3d::ElasticBeam3d(int tag, int nodeI, int nodeJ, SectionForceDeformation &section,
                             CrdTransf3d &transformation, double massPerLength)
    : Element(tag, classTags::element::ElasticBeam3d), A(0.0), E(1.0), G(1.0), Jx(0.0), Iy(0.0),
      Iz(0.0), rho(massPerLength), sectionTag(section.getTag()), Q(12),
      q(6), q0{0, 0, 0, 0, 0}, p0{0, 0, 0, 0, 0}, theNodes{nullptr, nullptr},
      connectedExternalNodes(2), theCoordTransf(nullptr), connected(false) {
    connectedExternalNodes(0) = nodeI;
    connectedExternalNodes(1) = nodeJ;
    const Matrix &ks = section.getSectionTangent();
    const ID &codes = section.getType();
    int order = section.getOrder();
    for (int i = 0; i < order && i < codes.Size(); i++) {
        switch (codes(i)) {
        case SECTION_RESPONSE_P:
            A = ks(i, i);
            break;
        case SECTION_RESPONSE_MZ:
            Iz = ks(i, i);
            break;
        case SECTION_RESPONSE_MY:
            Iy = ks(i, i);
            break;
        case SECTION_RESPONSE_T:
            Jx = ks(i, i);
            break;
        default:
            break;
        }
    }
    if (Jx == 0.0) {
        *consoleStream << "ElasticBeam3d::ElasticBeam3d -- no torsion in section -- setting GJ = "
                          "1.0e10\n";
        Jx = 1.0e10;
    }
    theCoordTransf = transformation.getCopy();
    if (theCoordTransf == nullptr)
        *consoleStream << "ElasticBeam3d::ElasticBeam3d -- failed to get copy of coordinate "
                          "transformation\n";
}

ElasticBeam3d::ElasticBeam3d()
    : Element(0, classTags::element::ElasticBeam3d), A(0.0), E(0.0), G(0.0), Jx(0.0), Iy(0.0),
      Iz(0.0), rho(0.0), sectionTag(0), Q(12),
      q(6), q0{0, 0, 0, 0, 0}, p0{0, 0, 0, 0, 0}, theNodes{nullptr, nullptr},
      connectedExternalNodes(2), theCoordTransf(nullptr), connected(false) {}

ElasticBeam3d::~ElasticBeam3d() {
    delete theCoordTransf;
}

void ElasticBeam3d::setDomain(Domain *theDomain) {
    connected = false;
    theNodes[0] = theNodes[1] = nullptr;
    if (theDomain == nullptr) {
        *consoleStream << "ElasticBeam3d::setDomain -- Domain is null\n";
        DomainItem::setDomain(nullptr);
        return;
    }
    int Nd1 = connectedExternalNodes(0);
    int Nd2 = connectedExternalNodes(1);
    Node *nodeI = theDomain->getNode(Nd1);
    Node *nodeJ = theDomain->getNode(Nd2);
    if (nodeI == nullptr) {
        *consoleStream << "ElasticBeam3d::setDomain -- Node 1: " << Nd1 << " does not exist\n";
        return;
    }
    if (nodeJ == nullptr) {
        *consoleStream << "ElasticBeam3d::setDomain -- Node 2: " << Nd2 << " does not exist\n";
        return;
    }
    if (nodeI->getNumDOF() != 6) {
        *consoleStream << "ElasticBeam3d::setDomain -- Node 1: " << Nd1
                       << " has incorrect number of DOF\n";
        return;
    }
    if (nodeJ->getNumDOF() != 6) {
        *consoleStream << "ElasticBeam3d::setDomain -- Node 2: " << Nd2
                       << " has incorrect number of DOF\n";
        return;
    }
    DomainItem::setDomain(theDomain);
    if (theCoordTransf == nullptr || theCoordTransf->initialize(nodeI, nodeJ) != 0) {
        *consoleStream << "ElasticBeam3d::setDomain -- Error initializing coordinate "
                          "transformation\n";
        return;
    }
    if (theCoordTransf->getInitialLength() == 0.0) {
        *consoleStream << "ElasticBeam3d::setDomain -- Element has zero length\n";
        return;
    }
    theNodes[0] = nodeI;
    theNodes[1] = nodeJ;
    connected = true;
}

int ElasticBeam3d::getNumNodes() const {
    return 2;
}

const ID &ElasticBeam3d::getNodeTags() const {
    return connectedExternalNodes;
}

Node **ElasticBeam3d::getNodePtrs() {
    return theNodes;
}

int ElasticBeam3d::getNumDOF() const {
    return 12;
}

int ElasticBeam3d::commitState() {
    int retVal = Element::commitState();
    if (retVal != 0)
        *consoleStream << "ElasticBeam3d::commitState () - failed in base class";
    if (connected)
        retVal += theCoordTransf->commitState();
    return retVal;
}

int ElasticBeam3d::revertToLastCommit() {
    return connected ? theCoordTransf->revertToLastCommit() : 0;
}

int ElasticBeam3d::revertToStart() {
    return connected ? theCoordTransf->revertToStart() : 0;
}

int ElasticBeam3d::update() {
    return connected ? theCoordTransf->update() : 0;
}

void ElasticBeam3d::fillBasicStiffness() {
    Matrix &kb = shared().kb;
    double oneOverL = 1.0 / theCoordTransf->getInitialLength();
    double EoverL = E * oneOverL;
    double EIzoverL2 = 2.0 * Iz * EoverL;
    double EIyoverL2 = 2.0 * Iy * EoverL;
    kb.Zero();
    kb(0, 0) = A * EoverL;
    kb(1, 1) = kb(2, 2) = 2.0 * EIzoverL2;
    kb(1, 2) = kb(2, 1) = EIzoverL2;
    kb(3, 3) = kb(4, 4) = 2.0 * EIyoverL2;
    kb(3, 4) = kb(4, 3) = EIyoverL2;
    kb(5, 5) = G * Jx * oneOverL;
}

void ElasticBeam3d::formBasicForces(const Vector &v) {
    double oneOverL = 1.0 / theCoordTransf->getInitialLength();
    double EoverL = E * oneOverL;
    double EIzoverL2 = 2.0 * Iz * EoverL, EIzoverL4 = 2.0 * EIzoverL2;
    double EIyoverL2 = 2.0 * Iy * EoverL, EIyoverL4 = 2.0 * EIyoverL2;
    q(0) = A * EoverL * v(0) + q0[0];
    q(1) = EIzoverL4 * v(1) + EIzoverL2 * v(2) + q0[1];
    q(2) = EIzoverL2 * v(1) + EIzoverL4 * v(2) + q0[2];
    q(3) = EIyoverL4 * v(3) + EIyoverL2 * v(4) + q0[3];
    q(4) = EIyoverL2 * v(3) + EIyoverL4 * v(4) + q0[4];
    q(5) = G * Jx * oneOverL * v(5);
}

const Matrix &ElasticBeam3d::getTangentStiff() {
    Shared &work = shared();
    if (!connected) {
        work.K.Zero();
        return work.K;
    }
    formBasicForces(theCoordTransf->getBasicTrialDisp());
    fillBasicStiffness();
    return theCoordTransf->getGlobalStiffMatrix(work.kb, q);
}

const Matrix &ElasticBeam3d::getInitialStiff() {
    Shared &work = shared();
    if (!connected) {
        work.K.Zero();
        return work.K;
    }
    fillBasicStiffness();
    return theCoordTransf->getInitialGlobalStiffMatrix(work.kb);
}

const Matrix &ElasticBeam3d::getMass() {
    Matrix &K = shared().K;
    K.Zero();
    if (connected && rho > 0.0) {
        double m = 0.5 * rho * theCoordTransf->getInitialLength();
        K(0, 0) = K(1, 1) = K(2, 2) = K(6, 6) = K(7, 7) = K(8, 8) = m;
    }
    return K;
}

void ElasticBeam3d::zeroLoad() {
    Q.Zero();
    for (int i = 0; i < 5; i++)
        q0[i] = p0[i] = 0.0;
}

int ElasticBeam3d::addLoad(ElementalLoad *theLoad, double loadFactor) {
    int type = 0;
    const Vector &data = theLoad->getData(type, loadFactor);
    if (!connected)
        return -1;
    double L = theCoordTransf->getInitialLength();

    if (type == classTags::elementalLoad::Beam3dUniformLoad) {
        double wy = loadFactor * data(0);
        double wz = loadFactor * data(1);
        double wx = loadFactor * data(2);
        double Vy = 0.5 * wy * L;
        double Mz = Vy * L / 6.0;
        double Vz = 0.5 * wz * L;
        double My = Vz * L / 6.0;
        double P = wx * L;
        p0[0] -= P;
        p0[1] -= Vy;
        p0[2] -= Vy;
        p0[3] -= Vz;
        p0[4] -= Vz;
        q0[0] -= 0.5 * P;
        q0[1] -= Mz;
        q0[2] += Mz;
        q0[3] += My;
        q0[4] -= My;
        return 0;
    }
    if (type == classTags::elementalLoad::Beam3dPointLoad) {
        double Py = loadFactor * data(0);
        double Pz = loadFactor * data(1);
        double N = loadFactor * data(2);
        double aOverL = data(3);
        double a = aOverL * L;
        double b = L - a;
        double L2 = 1.0 / (L * L);
        p0[0] -= N;
        p0[1] -= Py * (1.0 - aOverL);
        p0[2] -= Py * aOverL;
        p0[3] -= Pz * (1.0 - aOverL);
        p0[4] -= Pz * aOverL;
        q0[0] -= N * aOverL;
        q0[1] -= Py * a * b * b * L2;
        q0[2] += Py * a * a * b * L2;
        q0[3] += Pz * a * b * b * L2;
        q0[4] -= Pz * a * a * b * L2;
        return 0;
    }
    *consoleStream << "ElasticBeam3d::addLoad()  -- load type unknown for element with tag: "
                   << getTag() << "\n";
    return -1;
}

int ElasticBeam3d::addInertiaLoadToUnbalance(const Vector &accel) {
    if (rho == 0.0 || !connected)
        return 0;
    const Vector &R1 = theNodes[0]->getRV(accel);
    const Vector &R2 = theNodes[1]->getRV(accel);
    if (R1.Size() != 6 || R2.Size() != 6) {
        *consoleStream << "ElasticBeam3d::addInertiaLoadToUnbalance matrix and vector sizes are "
                          "incompatable\n";
        return -1;
    }
    double m = 0.5 * rho * theCoordTransf->getInitialLength();
    for (int i = 0; i < 3; i++) {
        Q(i) -= m * R1(i);
        Q(i + 6) -= m * R2(i);
    }
    return 0;
}

const Vector &ElasticBeam3d::getResistingForce() {
    Vector &P = shared().P;
    if (!connected) {
        P.Zero();
        return P;
    }
    // The domain updated the transformation before asking for forces.
    formBasicForces(theCoordTransf->getBasicTrialDisp());
    static Vector p0Vec(5);
    for (int i = 0; i < 5; i++)
        p0Vec(i) = p0[i];
    P = theCoordTransf->getGlobalResistingForce(q, p0Vec);
    P -= Q;
    return P;
}

const Vector &ElasticBeam3d::getResistingForceIncInertia() {
    Vector &P = shared().P;
    getResistingForce();
    if (!connected)
        return P;
    if (alphaM != 0.0 || betaK != 0.0 || betaK0 != 0.0 || betaKc != 0.0)
        P += getRayleighDampingForces();
    if (rho != 0.0) {
        const Vector &a1 = theNodes[0]->getTrialAccel();
        const Vector &a2 = theNodes[1]->getTrialAccel();
        double m = 0.5 * rho * theCoordTransf->getInitialLength();
        for (int i = 0; i < 3; i++) {
            P(i) += m * a1(i);
            P(i + 6) += m * a2(i);
        }
    }
    return P;
}

// The transformation's local end forces are, with Vy = (Mz1 + Mz2)/L and
// Vz = -(My1 + My2)/L: at I (p0_0 - N, Vy + p0_1, Vz + p0_3, -T, My1, Mz1),
// at J (N, p0_2 - Vy, p0_4 - Vz, T, My2, Mz2).
void ElasticBeam3d::localForces(Vector &pl) const {
    double L = theCoordTransf != nullptr ? theCoordTransf->getInitialLength() : 0.0;
    double oneOverL = L != 0.0 ? 1.0 / L : 0.0;
    double N = q(0), Mz1 = q(1), Mz2 = q(2), My1 = q(3), My2 = q(4), T = q(5);
    double Vy = (Mz1 + Mz2) * oneOverL;
    double Vz = -(My1 + My2) * oneOverL;
    pl(0) = p0[0] - N;
    pl(1) = Vy + p0[1];
    pl(2) = Vz + p0[3];
    pl(3) = -T;
    pl(4) = My1;
    pl(5) = Mz1;
    pl(6) = N;
    pl(7) = p0[2] - Vy;
    pl(8) = p0[4] - Vz;
    pl(9) = T;
    pl(10) = My2;
    pl(11) = Mz2;
}

ResponseHandle *ElasticBeam3d::setResponse(const char **argv, int argc, Information &) {
    if (argc < 1)
        return nullptr;
    const char *word = argv[0];
    Shared &work = shared();
    if (is(word, "stiffness"))
        return new ElementResponseHandle(this, 1, work.K);
    if (is(word, "force") || is(word, "forces") || is(word, "globalForce") ||
        is(word, "globalForces"))
        return new ElementResponseHandle(this, 2, work.P);
    if (is(word, "localForce") || is(word, "localForces"))
        return new ElementResponseHandle(this, 3, work.P);
    return nullptr;
}

int ElasticBeam3d::getResponse(int responseID, Information &info) {
    switch (responseID) {
    case 1:
        return info.setMatrix(getTangentStiff());
    case 2:
        return info.setVector(getResistingForce());
    case 3: {
        Vector &pl = shared().local;
        localForces(pl);
        return info.setVector(pl);
    }
    default:
        return -1;
    }
}

void ElasticBeam3d::Print(MessageStream &s, int flag) {
    int nodeI = connectedExternalNodes(0), nodeJ = connectedExternalNodes(1);
    if (flag == -1) {
        s << "EL_BEAM\t" << getTag() << "\t" << sectionTag << "\t" << sectionTag << "\t" << nodeI
          << "\t" << nodeJ << "\t0\t0.0000000\n";
        return;
    }
    if (flag < -1) {
        int loadCase = -flag - 1;
        const Vector &P = getResistingForce();
        const char *kinds[4] = {"FORCE", "FORCE", "MOMENT", "MOMENT"};
        int ends[4] = {0, 1, 0, 1};
        int first[4] = {0, 6, 3, 9};
        for (int r = 0; r < 4; r++) {
            s << kinds[r] << "\t" << getTag() << "\t" << loadCase << "\t" << ends[r];
            for (int i = 0; i < 3; i++)
                s << "\t" << P(first[r] + i);
            s << "\n";
        }
        return;
    }
    Vector &pl = shared().local;
    localForces(pl);
    if (flag == 2) {
        static Vector xAxis(3), yAxis(3), zAxis(3);
        s << "#ElasticBeamColumn3D\n";
        if (theCoordTransf != nullptr)
            theCoordTransf->getLocalAxes(xAxis, yAxis, zAxis);
        s << "#LocalAxis " << xAxis(0) << " " << xAxis(1) << " " << xAxis(2) << " " << yAxis(0)
          << " " << yAxis(1) << " " << yAxis(2) << " " << zAxis(0) << " " << zAxis(1) << " "
          << zAxis(2) << "\n";
        for (int n = 0; n < 2 && connected; n++) {
            const Vector &crd = theNodes[n]->getCoords();
            const Vector &disp = theNodes[n]->getDisp();
            s << "#NODE " << crd(0) << " " << crd(1) << " " << crd(2);
            for (int i = 0; i < 6; i++)
                s << " " << disp(i);
            s << "\n";
        }
        for (int end = 0; end < 2; end++) {
            s << "#END_FORCES";
            for (int i = 0; i < 6; i++)
                s << " " << pl(6 * end + i);
            s << "\n";
        }
        return;
    }
    s << "\nElasticBeam3d: " << getTag() << "\n";
    s << "\tConnected Nodes: " << nodeI << " " << nodeJ << " \n";
    s << "\tCoordTransf: " << (theCoordTransf != nullptr ? theCoordTransf->getTag() : 0) << "\n";
    s << "\tEnd 1 Forces (P Mz Vy My Vz T): " << pl(0) << " " << pl(5) << " " << pl(1) << " "
      << pl(4) << " " << pl(2) << " " << pl(3) << "\n";
    s << "\tEnd 2 Forces (P Mz Vy My Vz T): " << pl(6) << " " << pl(11) << " " << pl(7) << " "
      << pl(10) << " " << pl(8) << " " << pl(9) << "\n";
}

int ElasticBeam3d::displaySelf(Renderer &viewer, int, float fact) {
    if (!connected)
        return 0;
    static Vector v1(3), v2(3);
    const Vector &end1Crd = theNodes[0]->getCoords();
    const Vector &end2Crd = theNodes[1]->getCoords();
    const Vector &end1Disp = theNodes[0]->getDisp();
    const Vector &end2Disp = theNodes[1]->getDisp();
    for (int i = 0; i < 3; i++) {
        v1(i) = end1Crd(i) + end1Disp(i) * fact;
        v2(i) = end2Crd(i) + end2Disp(i) * fact;
    }
    return viewer.drawLine(v1, v2, 1.0, 1.0, 1, 1);
}

int ElasticBeam3d::sendSelf(int commitTag, ObjectChannel &channel) {
    if (theCoordTransf == nullptr) {
        *consoleStream << "ElasticBeam3d::sendSelf -- could not send CoordTransf\n";
        return -1;
    }
    static Vector data(12);
    data(0) = A;
    data(1) = E;
    data(2) = G;
    data(3) = Jx;
    data(4) = Iy;
    data(5) = Iz;
    data(6) = rho;
    data(7) = getTag();
    data(8) = connectedExternalNodes(0);
    data(9) = connectedExternalNodes(1);
    data(10) = theCoordTransf->getClassTag();
    int transfDbTag = theCoordTransf->getDbTag();
    if (transfDbTag == 0) {
        transfDbTag = channel.newDbTag();
        if (transfDbTag != 0)
            theCoordTransf->setDbTag(transfDbTag);
    }
    data(11) = transfDbTag;

    int res = channel.sendVector(getDbTag(), commitTag, data);
    if (res < 0) {
        *consoleStream << "ElasticBeam3d::sendSelf -- could not send data Vector\n";
        return res;
    }
    res += theCoordTransf->sendSelf(commitTag, channel);
    if (res < 0)
        *consoleStream << "ElasticBeam3d::sendSelf -- could not send CoordTransf\n";
    return res;
}

int ElasticBeam3d::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) {
    static Vector data(12);
    int res = channel.recvVector(getDbTag(), commitTag, data);
    if (res < 0) {
        *consoleStream << "ElasticBeam3d::recvSelf -- could not receive data Vector\n";
        return res;
    }
    A = data(0);
    E = data(1);
    G = data(2);
    Jx = data(3);
    Iy = data(4);
    Iz = data(5);
    rho = data(6);
    setTag(intFromReceived(data(7)));
    connectedExternalNodes(0) = intFromReceived(data(8));
    connectedExternalNodes(1) = intFromReceived(data(9));

    int transfClass = intFromReceived(data(10));
    if (theCoordTransf == nullptr || theCoordTransf->getClassTag() != transfClass) {
        delete theCoordTransf;
        theCoordTransf = broker.getCrdTransf3d(transfClass);
        if (theCoordTransf == nullptr) {
            *consoleStream << "ElasticBeam3d::recvSelf -- could not get a CrdTransf3d\n";
            return -1;
        }
    }
    theCoordTransf->setDbTag(intFromReceived(data(11)));
    res += theCoordTransf->recvSelf(commitTag, channel, broker);
    if (res < 0) {
        *consoleStream << "ElasticBeam3d::recvSelf -- could not receive CoordTransf\n";
        return res;
    }
    theCoordTransf->revertToLastCommit();
    return res;
}
