#include "element/frame/ElasticBeam2d.h"

#include <cstring>
#include <new>

#include "core/ClassTags.h"
#include "core/Information.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "domain/Domain.h"
#include "domain/ElementResponseHandle.h"
#include "domain/ElementalLoad.h"
#include "domain/Node.h"
#include "domain/Renderer.h"
#include "element/geometry/CrdTransf2d.h"
#include "persistence/FEM_ObjectBroker.h"
#include "persistence/ObjectChannel.h"

namespace {

struct Shared {
    Matrix K{6, 6};
    Vector P{6};
    Matrix kb{3, 3};
    Vector local{6};
};

Shared &shared() {
    static Shared work;
    return work;
}

bool is(const char *word, const char *name) {
    return std::strcmp(word, name) == 0;
}

} // namespace

ElasticBeam2d::ElasticBeam2d(int tag, double a, double e, double i, int nodeI, int nodeJ,
                             CrdTransf2d &transformation, double alphaT, double depth,
                             double massPerLength)
    : Element(tag, classTags::element::ElasticBeam2d), A(a), E(e), I(i), alpha(alphaT), d(depth),
      rho(massPerLength), Q(6),
      q(3), q0{0.0, 0.0, 0.0}, p0{0.0, 0.0, 0.0}, theNodes{nullptr, nullptr},
      connectedExternalNodes(2), theCoordTransf(nullptr), connected(false) {
    connectedExternalNodes(0) = nodeI;
    connectedExternalNodes(1) = nodeJ;
    // Without a copy the element cannot be set up; setDomain says so and the
    // element command refuses it.
    theCoordTransf = transformation.getCopy();
    if (theCoordTransf == nullptr)
        *consoleStream << "ElasticBeam2d::ElasticBeam2d -- failed to get copy of coordinate "
                          "transformation\n";
}

ElasticBeam2d::ElasticBeam2d()
    : Element(0, classTags::element::ElasticBeam2d), A(0.0), E(0.0), I(0.0), alpha(0.0), d(0.0),
      rho(0.0), Q(6), q(3), q0{0.0, 0.0, 0.0}, p0{0.0, 0.0, 0.0}, theNodes{nullptr, nullptr},
      connectedExternalNodes(2), theCoordTransf(nullptr), connected(false) {}

ElasticBeam2d::~ElasticBeam2d() {
    delete theCoordTransf;
}

void ElasticBeam2d::setDomain(Domain *theDomain) {
    connected = false;
    theNodes[0] = theNodes[1] = nullptr;
    if (theDomain == nullptr) {
        *consoleStream << "ElasticBeam2d::setDomain -- Domain is null\n";
        DomainItem::setDomain(nullptr);
        return;
    }
    int Nd1 = connectedExternalNodes(0);
    int Nd2 = connectedExternalNodes(1);
    Node *nodeI = theDomain->getNode(Nd1);
    Node *nodeJ = theDomain->getNode(Nd2);
    if (nodeI == nullptr) {
        *consoleStream << "ElasticBeam2d::setDomain -- Node 1: " << Nd1 << " does not exist\n";
        return;
    }
    if (nodeJ == nullptr) {
        *consoleStream << "ElasticBeam2d::setDomain -- Node 2: " << Nd2 << " does not exist\n";
        return;
    }
    if (nodeI->getNumDOF() != 3) {
        *consoleStream << "ElasticBeam2d::setDomain -- Node 1: " << Nd1
                       << " has incorrect number of DOF\n";
        return;
    }
    if (nodeJ->getNumDOF() != 3) {
        *consoleStream << "ElasticBeam2d::setDomain -- Node 2: " << Nd2
                       << " has incorrect number of DOF\n";
        return;
    }
    DomainItem::setDomain(theDomain);
    if (theCoordTransf == nullptr || theCoordTransf->initialize(nodeI, nodeJ) != 0) {
        *consoleStream << "ElasticBeam2d::setDomain -- Error initializing coordinate "
                          "transformation\n";
        return;
    }
    if (theCoordTransf->getInitialLength() == 0.0) {
        *consoleStream << "ElasticBeam2d::setDomain -- Element has zero length\n";
        return;
    }
    theNodes[0] = nodeI;
    theNodes[1] = nodeJ;
    connected = true;
}

int ElasticBeam2d::getNumNodes() const {
    return 2;
}

const ID &ElasticBeam2d::getNodeTags() const {
    return connectedExternalNodes;
}

Node **ElasticBeam2d::getNodePtrs() {
    return theNodes;
}

int ElasticBeam2d::getNumDOF() const {
    return 6;
}

int ElasticBeam2d::commitState() {
    int retVal = Element::commitState();
    if (retVal != 0)
        *consoleStream << "ElasticBeam2d::commitState () - failed in base class";
    if (connected)
        retVal += theCoordTransf->commitState();
    return retVal;
}

int ElasticBeam2d::revertToLastCommit() {
    return connected ? theCoordTransf->revertToLastCommit() : 0;
}

int ElasticBeam2d::revertToStart() {
    return connected ? theCoordTransf->revertToStart() : 0;
}

int ElasticBeam2d::update() {
    return connected ? theCoordTransf->update() : 0;
}

void ElasticBeam2d::fillBasicStiffness() {
    Matrix &kb = shared().kb;
    double L = theCoordTransf->getInitialLength();
    double EoverL = E / L;
    double EAoverL = A * EoverL;
    double EIoverL2 = 2.0 * I * EoverL;
    double EIoverL4 = 2.0 * EIoverL2;
    kb.Zero();
    kb(0, 0) = EAoverL;
    kb(1, 1) = kb(2, 2) = EIoverL4;
    kb(1, 2) = kb(2, 1) = EIoverL2;
}

void ElasticBeam2d::formBasicForces(const Vector &v) {
    double L = theCoordTransf->getInitialLength();
    double EoverL = E / L;
    double EAoverL = A * EoverL;
    double EIoverL2 = 2.0 * I * EoverL;
    double EIoverL4 = 2.0 * EIoverL2;
    q(0) = EAoverL * v(0) + q0[0];
    q(1) = EIoverL4 * v(1) + EIoverL2 * v(2) + q0[1];
    q(2) = EIoverL2 * v(1) + EIoverL4 * v(2) + q0[2];
}

const Matrix &ElasticBeam2d::getTangentStiff() {
    Shared &work = shared();
    if (!connected) {
        work.K.Zero();
        return work.K;
    }
    formBasicForces(theCoordTransf->getBasicTrialDisp());
    fillBasicStiffness();
    return theCoordTransf->getGlobalStiffMatrix(work.kb, q);
}

const Matrix &ElasticBeam2d::getInitialStiff() {
    Shared &work = shared();
    if (!connected) {
        work.K.Zero();
        return work.K;
    }
    fillBasicStiffness();
    return theCoordTransf->getInitialGlobalStiffMatrix(work.kb);
}

const Matrix &ElasticBeam2d::getMass() {
    Matrix &K = shared().K;
    K.Zero();
    if (connected && rho > 0.0) {
        double m = 0.5 * rho * theCoordTransf->getInitialLength();
        K(0, 0) = K(1, 1) = K(3, 3) = K(4, 4) = m;
    }
    return K;
}

void ElasticBeam2d::zeroLoad() {
    Q.Zero();
    for (int i = 0; i < 3; i++)
        q0[i] = p0[i] = 0.0;
}

int ElasticBeam2d::addLoad(ElementalLoad *theLoad, double loadFactor) {
    int type = 0;
    const Vector &data = theLoad->getData(type, loadFactor);
    if (!connected)
        return -1;
    double L = theCoordTransf->getInitialLength();

    if (type == classTags::elementalLoad::Beam2dUniformLoad) {
        double wy = loadFactor * data(0);
        double wx = loadFactor * data(1);
        double P = wx * L;
        double V = 0.5 * wy * L;
        double M = V * L / 6.0; // wy L^2 / 12
        p0[0] -= P;
        p0[1] -= V;
        p0[2] -= V;
        q0[0] -= 0.5 * P;
        q0[1] -= M;
        q0[2] += M;
        return 0;
    }
    if (type == classTags::elementalLoad::Beam2dPointLoad) {
        double P = loadFactor * data(0);
        double N = loadFactor * data(1);
        double aOverL = data(2);
        double a = aOverL * L;
        double b = L - a;
        p0[0] -= N;
        p0[1] -= P * (1.0 - aOverL);
        p0[2] -= P * aOverL;
        q0[0] -= N * aOverL;
        double L2 = 1.0 / (L * L);
        q0[1] -= P * a * b * b * L2;
        q0[2] += P * a * a * b * L2;
        return 0;
    }
    if (type == classTags::elementalLoad::Beam2dTempLoad) {
        // Temperatures at the top (the local +y side) and bottom of each
        // end. The gradient imposes the curvature kappa = alpha (Ttop -
        // Tbot) / d, varying linearly along the member, whose fixed-end
        // moments are -E I kappa_I and +E I kappa_J exactly; a free member
        // bends without reactions, so the simple-support reactions get
        // nothing. The mean temperature lengthens the member.
        double T1 = loadFactor * data(0);
        double T2 = loadFactor * data(1);
        double T3 = loadFactor * data(2);
        double T4 = loadFactor * data(3);
        double theta1 = T1 - T2;
        double theta2 = T3 - T4;
        if (alpha == 0.0)
            return 0; // a member without thermal expansion
        if ((theta1 != 0.0 || theta2 != 0.0) && d == 0.0) {
            *consoleStream << "ElasticBeam2d::addLoad() -- a temperature gradient needs the "
                              "section depth d, which is 0 for element with tag: "
                           << getTag() << "\n";
            return -1;
        }
        double kappaI = d != 0.0 ? alpha * theta1 / d : 0.0;
        double kappaJ = d != 0.0 ? alpha * theta2 / d : 0.0;
        q0[0] -= E * A * alpha * (T1 + T2 + T3 + T4) / 4.0;
        q0[1] -= E * I * kappaI;
        q0[2] += E * I * kappaJ;
        return 0;
    }
    *consoleStream << "ElasticBeam2d::addLoad()  -- load type unknown for element with tag: "
                   << getTag() << "\n";
    return -1;
}

int ElasticBeam2d::addInertiaLoadToUnbalance(const Vector &accel) {
    if (rho == 0.0 || !connected)
        return 0;
    const Vector &R1 = theNodes[0]->getRV(accel);
    const Vector &R2 = theNodes[1]->getRV(accel);
    if (R1.Size() != 3 || R2.Size() != 3) {
        *consoleStream << "ElasticBeam2d::addInertiaLoadToUnbalance matrix and vector sizes are "
                          "incompatable\n";
        return -1;
    }
    double m = 0.5 * rho * theCoordTransf->getInitialLength();
    Q(0) -= m * R1(0);
    Q(1) -= m * R1(1);
    Q(3) -= m * R2(0);
    Q(4) -= m * R2(1);
    return 0;
}

const Vector &ElasticBeam2d::getResistingForce() {
    Vector &P = shared().P;
    if (!connected) {
        P.Zero();
        return P;
    }
    theCoordTransf->update();
    formBasicForces(theCoordTransf->getBasicTrialDisp());
    static Vector p0Vec(3);
    for (int i = 0; i < 3; i++)
        p0Vec(i) = p0[i];
    P = theCoordTransf->getGlobalResistingForce(q, p0Vec);
    P -= Q;
    return P;
}

const Vector &ElasticBeam2d::getResistingForceIncInertia() {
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
        P(0) += m * a1(0);
        P(1) += m * a1(1);
        P(3) += m * a2(0);
        P(4) += m * a2(1);
    }
    return P;
}

void ElasticBeam2d::localForces(Vector &pl) const {
    double L = theCoordTransf != nullptr ? theCoordTransf->getInitialLength() : 0.0;
    double N = q(0), M1 = q(1), M2 = q(2);
    double V = L != 0.0 ? (M1 + M2) / L : 0.0;
    pl(0) = p0[0] - N;
    pl(1) = V + p0[1];
    pl(2) = M1;
    pl(3) = N;
    pl(4) = p0[2] - V;
    pl(5) = M2;
}

ResponseHandle *ElasticBeam2d::setResponse(const char **argv, int argc, Information &) {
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

int ElasticBeam2d::getResponse(int responseID, Information &info) {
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

int ElasticBeam2d::setParameter(const char **argv, int argc, Information &info) {
    if (argc < 1)
        return -1;
    int id = -1;
    if (is(argv[0], "E"))
        id = 1;
    else if (is(argv[0], "A"))
        id = 2;
    else if (is(argv[0], "I"))
        id = 3;
    if (id > 0)
        info.kind = Information::DoubleKind;
    return id;
}

int ElasticBeam2d::updateParameter(int parameterID, Information &info) {
    switch (parameterID) {
    case 1:
        E = info.doubleValue;
        return 0;
    case 2:
        A = info.doubleValue;
        return 0;
    case 3:
        I = info.doubleValue;
        return 0;
    default:
        return -1;
    }
}

void ElasticBeam2d::Print(MessageStream &s, int flag) {
    if (flag == -1) {
        s << "EL_BEAM\t" << getTag() << "\t" << 0 << "\t" << 0 << "\t" << connectedExternalNodes(0)
          << "\t" << connectedExternalNodes(1) << "\t0\t0.0000000\n";
        return;
    }
    getResistingForce();
    Vector &pl = shared().local;
    localForces(pl);
    s << "\nElasticBeam2d: " << getTag() << "\n";
    s << "\tConnected Nodes: " << connectedExternalNodes(0) << " " << connectedExternalNodes(1)
      << " \n";
    s << "\tCoordTransf: " << (theCoordTransf != nullptr ? theCoordTransf->getTag() : 0) << "\n";
    s << "\tmass density:  " << rho << "\n";
    s << "\tEnd 1 Forces (P V M): " << pl(0) << " " << pl(1) << " " << pl(2) << "\n";
    s << "\tEnd 2 Forces (P V M): " << pl(3) << " " << pl(4) << " " << pl(5) << "\n";
}

int ElasticBeam2d::displaySelf(Renderer &viewer, int, float fact) {
    if (!connected)
        return 0;
    static Vector v1(3), v2(3);
    const Vector &end1Crd = theNodes[0]->getCoords();
    const Vector &end2Crd = theNodes[1]->getCoords();
    const Vector &end1Disp = theNodes[0]->getDisp();
    const Vector &end2Disp = theNodes[1]->getDisp();
    for (int i = 0; i < 2; i++) {
        v1(i) = end1Crd(i) + end1Disp(i) * fact;
        v2(i) = end2Crd(i) + end2Disp(i) * fact;
    }
    return viewer.drawLine(v1, v2, 1.0, 1.0, 1, 1);
}

int ElasticBeam2d::sendSelf(int commitTag, ObjectChannel &channel) {
    if (theCoordTransf == nullptr) {
        *consoleStream << "ElasticBeam2d::sendSelf -- could not send CoordTransf\n";
        return -1;
    }
    static Vector data(11);
    data(0) = A;
    data(1) = E;
    data(2) = I;
    data(3) = rho;
    data(4) = getTag();
    data(5) = connectedExternalNodes(0);
    data(6) = connectedExternalNodes(1);
    data(7) = theCoordTransf->getClassTag();
    int transfDbTag = theCoordTransf->getDbTag();
    if (transfDbTag == 0) {
        transfDbTag = channel.newDbTag();
        if (transfDbTag != 0)
            theCoordTransf->setDbTag(transfDbTag);
    }
    data(8) = transfDbTag;
    data(9) = alpha;
    data(10) = d;

    int res = channel.sendVector(getDbTag(), commitTag, data);
    if (res < 0) {
        *consoleStream << "ElasticBeam2d::sendSelf -- could not send data Vector\n";
        return res;
    }
    res += theCoordTransf->sendSelf(commitTag, channel);
    if (res < 0)
        *consoleStream << "ElasticBeam2d::sendSelf -- could not send CoordTransf\n";
    return res;
}

int ElasticBeam2d::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) {
    static Vector data(11);
    int res = channel.recvVector(getDbTag(), commitTag, data);
    if (res < 0) {
        *consoleStream << "ElasticBeam2d::recvSelf -- could not receive data Vector\n";
        return res;
    }
    A = data(0);
    E = data(1);
    I = data(2);
    rho = data(3);
    setTag(intFromReceived(data(4)));
    connectedExternalNodes(0) = intFromReceived(data(5));
    connectedExternalNodes(1) = intFromReceived(data(6));
    alpha = data(9);
    d = data(10);

    int transfClass = intFromReceived(data(7));
    if (theCoordTransf == nullptr || theCoordTransf->getClassTag() != transfClass) {
        delete theCoordTransf;
        theCoordTransf = broker.getCrdTransf2d(transfClass);
        if (theCoordTransf == nullptr) {
            // A failed restore, not a reason to end the session.
            *consoleStream << "ElasticBeam2d::recvSelf -- could not get a CrdTransf2d\n";
            return -1;
        }
    }
    theCoordTransf->setDbTag(intFromReceived(data(8)));
    res += theCoordTransf->recvSelf(commitTag, channel, broker);
    if (res < 0) {
        *consoleStream << "ElasticBeam2d::recvSelf -- could not receive CoordTransf\n";
        return res;
    }
    theCoordTransf->revertToLastCommit();
    return res;
}
