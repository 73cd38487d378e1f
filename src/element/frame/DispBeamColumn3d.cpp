#include "element/frame/DispBeamColumn3d.h"

#include <cmath>
#include <cstdlib>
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
#include "element/geometry/GaussQuadRule1d01.h"
#include "material/section/SectionForceDeformation.h"
#include "persistence/FEM_ObjectBroker.h"
#include "persistence/ObjectChannel.h"

namespace {

const int maxOrder = DispBeamColumn3d::maxSectionOrder;

// The storage every element of the class shares: results, the Gauss rule
// and the per-section work views, so that a state determination allocates
// nothing.
struct Work {
    Matrix K{12, 12};
    Vector P{12};
    GaussQuadRule1d01 gaussRule;
    double sectionData[7 * maxOrder];
    Vector e, ds;
    Matrix ka;
    Matrix kb{6, 6}, kb0{6, 6};
    Vector v{6}, p0{5}, local{12}, basic{6};
    Vector displayI{3}, displayJ{3};

    void shape(int order) {
        e.setData(sectionData, order);
        ds.setData(sectionData + order, order);
        ka.setData(sectionData + order, order, 6);
    }
};

Work &work() {
    static Work theWork;
    return theWork;
}

bool is(const char *word, const char *name) {
    return std::strcmp(word, name) == 0;
}

// The factors of v(1) and v(2) in the curvature (times L) at xi.
inline double bI(double xi) {
    return 6.0 * xi - 4.0;
}
inline double bJ(double xi) {
    return 6.0 * xi - 2.0;
}

} // namespace

DispBeamColumn3d::DispBeamColumn3d(int tag, int nodeI, int nodeJ, int numSections,
                                   SectionForceDeformation **secs, CrdTransf3d &transf,
                                   double massDensity)
    : Element(tag, classTags::element::DispBeamColumn3d), sectionCount(0), transformation(nullptr),
      nodeTags(2), nodes{nullptr, nullptr}, loadVector(12),
      basicForce(6), fixedEndForce{0.0, 0.0, 0.0, 0.0, 0.0}, basicReaction{0.0, 0.0, 0.0, 0.0, 0.0},
      rho(massDensity), built(false), connected(false) {
    nodeTags(0) = nodeI;
    nodeTags(1) = nodeJ;
    work();
    if (numSections < 1 || numSections > maxSections || secs == nullptr) {
        *consoleStream << "DispBeamColumn3d::DispBeamColumn3d - " << numSections
                       << " sections, the Gauss rule has 1 to " << maxSections << "\n";
        return;
    }
    for (int i = 0; i < numSections; i++) {
        SectionForceDeformation *copy = secs[i] != nullptr ? secs[i]->getCopy() : nullptr;
        if (copy == nullptr) {
            *consoleStream << "DispBeamColumn3d::DispBeamColumn3d -- failed to get a copy of "
                              "section model\n";
            return;
        }
        sections.push_back(copy);
        sectionCount = static_cast<int>(sections.size());
        if (copy->getOrder() < 1 || copy->getOrder() > maxOrder) {
            *consoleStream << "DispBeamColumn3d::DispBeamColumn3d -- section order "
                           << copy->getOrder() << " outside 1 to " << maxOrder << "\n";
            return;
        }
    }
    transformation = transf.getCopy();
    if (transformation == nullptr) {
        *consoleStream << "DispBeamColumn3d::DispBeamColumn3d - failed to copy coordinate "
                          "transformation\n";
        return;
    }
    built = true;
}

DispBeamColumn3d::DispBeamColumn3d()
    : Element(0, classTags::element::DispBeamColumn3d), sectionCount(0), transformation(nullptr),
      nodeTags(2), nodes{nullptr, nullptr}, loadVector(12),
      basicForce(6), fixedEndForce{0.0, 0.0, 0.0, 0.0, 0.0}, basicReaction{0.0, 0.0, 0.0, 0.0, 0.0},
      rho(0.0), built(false), connected(false) {
    work();
}

DispBeamColumn3d::~DispBeamColumn3d() {
    deleteSections();
    delete transformation;
}

void DispBeamColumn3d::deleteSections() {
    for (SectionForceDeformation *section : sections)
        delete section;
    sections.clear();
    sectionCount = 0;
}

void DispBeamColumn3d::setDomain(Domain *theDomain) {
    connected = false;
    nodes[0] = nodes[1] = nullptr;
    if (theDomain == nullptr) {
        DomainItem::setDomain(nullptr);
        return;
    }
    if (!built)
        return; // the constructor has said why
    Node *nodeI = theDomain->getNode(nodeTags(0));
    Node *nodeJ = theDomain->getNode(nodeTags(1));
    if (nodeI == nullptr || nodeJ == nullptr) {
        *consoleStream << "DispBeamColumn3d::setDomain -- node "
                       << (nodeI == nullptr ? nodeTags(0) : nodeTags(1))
                       << " does not exist in model\n";
        return;
    }
    if (nodeI->getNumDOF() != 6 || nodeJ->getNumDOF() != 6) {
        *consoleStream << "DispBeamColumn3d::setDomain -- nodes " << nodeTags(0) << " and "
                       << nodeTags(1) << " must have 6 dofs\n";
        return;
    }
    if (transformation->initialize(nodeI, nodeJ) != 0 ||
        transformation->getInitialLength() == 0.0) {
        *consoleStream << "DispBeamColumn3d::setDomain -- element " << getTag()
                       << " has no length or its transformation cannot be initialized\n";
        return;
    }
    nodes[0] = nodeI;
    nodes[1] = nodeJ;
    DomainItem::setDomain(theDomain);
    connected = true;
    update();
}

int DispBeamColumn3d::getNumNodes() const {
    return 2;
}

const ID &DispBeamColumn3d::getNodeTags() const {
    return nodeTags;
}

Node **DispBeamColumn3d::getNodePtrs() {
    return nodes;
}

int DispBeamColumn3d::getNumDOF() const {
    return 12;
}

int DispBeamColumn3d::commitState() {
    int result = Element::commitState();
    if (result != 0)
        *consoleStream << "DispBeamColumn3d::commitState () - failed in base class";
    if (!connected)
        return result;
    for (SectionForceDeformation *section : sections)
        result += section->commitState();
    result += transformation->commitState();
    return result;
}

int DispBeamColumn3d::revertToLastCommit() {
    if (!connected)
        return 0;
    int result = 0;
    for (SectionForceDeformation *section : sections)
        result += section->revertToLastCommit();
    result += transformation->revertToLastCommit();
    return result;
}

int DispBeamColumn3d::revertToStart() {
    if (!connected)
        return 0;
    int result = 0;
    for (SectionForceDeformation *section : sections)
        result += section->revertToStart();
    result += transformation->revertToStart();
    return result;
}

int DispBeamColumn3d::update() {
    if (!connected) {
        *consoleStream << "DispBeamColumn3d::update() - element " << getTag()
                       << " is not set up on its nodes and transformation\n";
        return -1;
    }
    Work &w = work();
    transformation->update();
    w.v = transformation->getBasicTrialDisp();
    double oneOverL = 1.0 / transformation->getInitialLength();
    const Matrix &pts = w.gaussRule.getIntegrPointLocations(sectionCount);
    for (int i = 0; i < sectionCount; i++) {
        const ID &code = sections[i]->getType();
        w.shape(code.Size());
        double xi = pts(i, 0);
        for (int j = 0; j < code.Size(); j++) {
            switch (code(j)) {
            case SECTION_RESPONSE_P:
                w.e(j) = oneOverL * w.v(0);
                break;
            case SECTION_RESPONSE_MZ:
                w.e(j) = oneOverL * (bI(xi) * w.v(1) + bJ(xi) * w.v(2));
                break;
            case SECTION_RESPONSE_MY:
                w.e(j) = oneOverL * (bI(xi) * w.v(3) + bJ(xi) * w.v(4));
                break;
            case SECTION_RESPONSE_T:
                w.e(j) = oneOverL * w.v(5);
                break;
            default:
                w.e(j) = 0.0;
                break;
            }
        }
        sections[i]->setTrialSectionDeformation(w.e);
    }
    return 0;
}

void DispBeamColumn3d::integrateForces(Vector &q) {
    Work &w = work();
    q.Zero();
    const Matrix &pts = w.gaussRule.getIntegrPointLocations(sectionCount);
    const Vector &wts = w.gaussRule.getIntegrPointWeights(sectionCount);
    for (int i = 0; i < sectionCount; i++) {
        const ID &code = sections[i]->getType();
        const Vector &s = sections[i]->getStressResultant();
        double xi = pts(i, 0);
        for (int j = 0; j < code.Size(); j++) {
            double r = s(j) * wts(i);
            switch (code(j)) {
            case SECTION_RESPONSE_P:
                q(0) += r;
                break;
            case SECTION_RESPONSE_MZ:
                q(1) += bI(xi) * r;
                q(2) += bJ(xi) * r;
                break;
            case SECTION_RESPONSE_MY:
                q(3) += bI(xi) * r;
                q(4) += bJ(xi) * r;
                break;
            case SECTION_RESPONSE_T:
                q(5) += r;
                break;
            default:
                break;
            }
        }
    }
    // Member loads give no torque.
    for (int k = 0; k < 5; k++)
        q(k) += fixedEndForce[k];
}

// The row of B (times L) of a section component.
static void bRow(int code, double xi, double row[6]) {
    for (int k = 0; k < 6; k++)
        row[k] = 0.0;
    switch (code) {
    case SECTION_RESPONSE_P:
        row[0] = 1.0;
        break;
    case SECTION_RESPONSE_MZ:
        row[1] = bI(xi);
        row[2] = bJ(xi);
        break;
    case SECTION_RESPONSE_MY:
        row[3] = bI(xi);
        row[4] = bJ(xi);
        break;
    case SECTION_RESPONSE_T:
        row[5] = 1.0;
        break;
    default:
        break;
    }
}

// kb += (w/L) B^T k B for one section, through ka = k B w / L.
static void addSectionStiffness(const ID &code, const Matrix &ks, double xi, double factor,
                                Matrix &ka, Matrix &kb) {
    int order = code.Size();
    double row[6];
    ka.Zero();
    for (int j = 0; j < order; j++) {
        bRow(code(j), xi, row);
        for (int k = 0; k < order; k++) {
            double t = ks(k, j) * factor;
            for (int c = 0; c < 6; c++)
                ka(k, c) += row[c] * t;
        }
    }
    for (int j = 0; j < order; j++) {
        bRow(code(j), xi, row);
        for (int r = 0; r < 6; r++)
            if (row[r] != 0.0)
                for (int c = 0; c < 6; c++)
                    kb(r, c) += row[r] * ka(j, c);
    }
}

const Matrix &DispBeamColumn3d::getTangentStiff() {
    Work &w = work();
    if (!connected) {
        w.K.Zero();
        return w.K;
    }
    double L = transformation->getInitialLength();
    const Matrix &pts = w.gaussRule.getIntegrPointLocations(sectionCount);
    const Vector &wts = w.gaussRule.getIntegrPointWeights(sectionCount);
    w.kb.Zero();
    for (int i = 0; i < sectionCount; i++) {
        const ID &code = sections[i]->getType();
        w.shape(code.Size());
        addSectionStiffness(code, sections[i]->getSectionTangent(), pts(i, 0), wts(i) / L, w.ka,
                            w.kb);
    }
    integrateForces(basicForce);
    w.K = transformation->getGlobalStiffMatrix(w.kb, basicForce);
    return w.K;
}

void DispBeamColumn3d::formInitialBasicStiffness(Matrix &kb0) {
    Work &w = work();
    double L = transformation->getInitialLength();
    const Matrix &pts = w.gaussRule.getIntegrPointLocations(sectionCount);
    const Vector &wts = w.gaussRule.getIntegrPointWeights(sectionCount);
    kb0.Zero();
    for (int i = 0; i < sectionCount; i++) {
        const ID &code = sections[i]->getType();
        w.shape(code.Size());
        addSectionStiffness(code, sections[i]->getInitialTangent(), pts(i, 0), wts(i) / L, w.ka,
                            kb0);
    }
}

const Matrix &DispBeamColumn3d::getInitialStiff() {
    Work &w = work();
    if (!connected) {
        w.K.Zero();
        return w.K;
    }
    formInitialBasicStiffness(w.kb0);
    w.K = transformation->getInitialGlobalStiffMatrix(w.kb0);
    return w.K;
}

const Matrix &DispBeamColumn3d::getMass() {
    Matrix &K = work().K;
    K.Zero();
    if (connected && rho != 0.0) {
        double m = 0.5 * rho * transformation->getInitialLength();
        K(0, 0) = K(1, 1) = K(2, 2) = K(6, 6) = K(7, 7) = K(8, 8) = m;
    }
    return K;
}

void DispBeamColumn3d::zeroLoad() {
    loadVector.Zero();
    for (int i = 0; i < 5; i++)
        fixedEndForce[i] = basicReaction[i] = 0.0;
}

int DispBeamColumn3d::addLoad(ElementalLoad *theLoad, double loadFactor) {
    if (!connected)
        return -1;
    int type = 0;
    const Vector &data = theLoad->getData(type, loadFactor);
    double L = transformation->getInitialLength();
    // The y-plane moments carry the opposite signs of the z-plane ones.
    if (type == classTags::elementalLoad::Beam3dUniformLoad) {
        double Vy = 0.5 * data(0) * loadFactor * L;
        double Mz = Vy * L / 6.0;
        double Vz = 0.5 * data(1) * loadFactor * L;
        double My = Vz * L / 6.0;
        double P = data(2) * loadFactor * L;
        basicReaction[0] -= P;
        basicReaction[1] -= Vy;
        basicReaction[2] -= Vy;
        basicReaction[3] -= Vz;
        basicReaction[4] -= Vz;
        fixedEndForce[0] -= 0.5 * P;
        fixedEndForce[1] -= Mz;
        fixedEndForce[2] += Mz;
        fixedEndForce[3] += My;
        fixedEndForce[4] -= My;
        return 0;
    }
    if (type == classTags::elementalLoad::Beam3dPointLoad) {
        double Py = data(0) * loadFactor;
        double Pz = data(1) * loadFactor;
        double N = data(2) * loadFactor;
        double aOverL = data(3);
        double a = aOverL * L;
        double b = L - a;
        double L2 = 1.0 / (L * L);
        basicReaction[0] -= N;
        basicReaction[1] -= Py * (1.0 - aOverL);
        basicReaction[2] -= Py * aOverL;
        basicReaction[3] -= Pz * (1.0 - aOverL);
        basicReaction[4] -= Pz * aOverL;
        fixedEndForce[0] -= N * aOverL;
        fixedEndForce[1] -= Py * a * b * b * L2;
        fixedEndForce[2] += Py * a * a * b * L2;
        fixedEndForce[3] += Pz * a * b * b * L2;
        fixedEndForce[4] -= Pz * a * a * b * L2;
        return 0;
    }
    *consoleStream << "DispBeamColumn2d::addLoad() -- load type unknown for element with tag: "
                   << getTag() << "\n";
    return -1;
}
int DispBeamColumn3d::addInertiaLoadToUnbalance(const Vector &accel) {
    if (rho == 0.0 || !connected)
        return 0;
    const Vector &RI = nodes[0]->getRV(accel);
    const Vector &RJ = nodes[1]->getRV(accel);
    if (RI.Size() != 6 || RJ.Size() != 6) {
        *consoleStream << "DispBeamColumn3d::addInertiaLoadToUnbalance matrix and vector sizes "
                          "are incompatable\n";
        return -1;
    }
    double m = 0.5 * rho * transformation->getInitialLength();
    for (int k = 0; k < 3; k++) {
        loadVector(k) -= m * RI(k);
        loadVector(6 + k) -= m * RJ(k);
    }
    return 0;
}

const Vector &DispBeamColumn3d::getResistingForce() {
    Work &w = work();
    if (!connected) {
        w.P.Zero();
        return w.P;
    }
    integrateForces(basicForce);
    for (int k = 0; k < 5; k++)
        w.p0(k) = basicReaction[k];
    w.P = transformation->getGlobalResistingForce(basicForce, w.p0);
    w.P -= loadVector;
    return w.P;
}

const Vector &DispBeamColumn3d::getResistingForceIncInertia() {
    Vector &P = work().P;
    getResistingForce();
    if (!connected)
        return P;
    if (rho != 0.0) {
        const Vector &aI = nodes[0]->getTrialAccel();
        const Vector &aJ = nodes[1]->getTrialAccel();
        double m = 0.5 * rho * transformation->getInitialLength();
        for (int k = 0; k < 3; k++) {
            P(k) += m * aI(k);
            P(6 + k) += m * aJ(k);
        }
        if (alphaM != 0.0 || betaK != 0.0 || betaK0 != 0.0 || betaKc != 0.0)
            P += getRayleighDampingForces();
    } else if (betaK != 0.0 || betaK0 != 0.0 || betaKc != 0.0) {
        P += getRayleighDampingForces();
    }
    return P;
}

ResponseHandle *DispBeamColumn3d::setResponse(const char **argv, int argc, Information &info) {
    if (argc < 1)
        return nullptr;
    const char *word = argv[0];
    Work &w = work();
    if (is(word, "forces") || is(word, "force") || is(word, "globalForce") ||
        is(word, "globalForces"))
        return new ElementResponseHandle(this, 1, w.P);
    if (is(word, "localForce") || is(word, "localForces"))
        return new ElementResponseHandle(this, 2, w.local);
    if (is(word, "chordRotation") || is(word, "chordDeformation") || is(word, "basicDeformation"))
        return new ElementResponseHandle(this, 3, w.basic);
    if (is(word, "plasticRotation") || is(word, "plasticDeformation"))
        return new ElementResponseHandle(this, 4, w.basic);
    if (is(word, "section") || is(word, "-section")) {
        if (argc <= 2)
            return nullptr;
        int n = std::atoi(argv[1]);
        if (n < 1 || n > sectionCount)
            return nullptr;
        return sections[n - 1]->setResponse(argv + 2, argc - 2, info);
    }
    return nullptr;
}

int DispBeamColumn3d::getResponse(int responseID, Information &info) {
    Work &w = work();
    if (!connected)
        return -1;
    double L = transformation->getInitialLength();
    switch (responseID) {
    case 1:
        return info.setVector(getResistingForce());
    case 2: {
        const Vector &q = basicForce;
        const double *p0 = basicReaction;
        double Vy = (q(1) + q(2)) / L;
        double Vz = (q(3) + q(4)) / L;
        w.local(0) = p0[0] - q(0);
        w.local(1) = Vy + p0[1];
        w.local(2) = p0[3] + Vz;
        w.local(3) = -q(5);
        w.local(4) = q(3);
        w.local(5) = q(1);
        w.local(6) = q(0);
        w.local(7) = p0[2] - Vy;
        w.local(8) = p0[4] - Vz;
        w.local(9) = q(5);
        w.local(10) = q(4);
        w.local(11) = q(2);
        return info.setVector(w.local);
    }
    case 3:
        return info.setVector(transformation->getBasicTrialDisp());
    case 4: {
        // The basic deformations less their elastic part under q.
        formInitialBasicStiffness(w.kb0);
        w.v = transformation->getBasicTrialDisp();
        w.kb0.Solve(basicForce, w.basic);
        w.basic *= -1.0;
        w.basic += w.v;
        return info.setVector(w.basic);
    }
    default:
        return -1;
    }
}

void DispBeamColumn3d::Print(MessageStream &s, int) {
    double L = connected ? transformation->getInitialLength() : 0.0;
    const Vector &q = basicForce;
    const double *p0 = basicReaction;
    double Vy = L != 0.0 ? (q(1) + q(2)) / L : 0.0;
    double Vz = L != 0.0 ? (q(3) + q(4)) / L : 0.0;
    s << "\nDispBeamColumn3d, element id:  " << getTag() << "\n";
    s << "\tConnected external nodes:  " << nodeTags(0) << " " << nodeTags(1) << " \n";
    s << "\tmass density:  " << rho << "\n";
    s << "\tEnd 1 Forces (P Mz Vy My Vz T): " << p0[0] - q(0) << " " << q(1) << " " << Vy + p0[1]
      << " " << q(3) << " " << p0[3] - Vz << " " << -q(5) << "\n";
    s << "\tEnd 2 Forces (P Mz Vy My Vz T): " << q(0) << " " << q(2) << " " << p0[2] - Vy << " "
      << q(4) << " " << p0[4] + Vz << " " << q(5) << "\n";
}

int DispBeamColumn3d::displaySelf(Renderer &viewer, int, float fact) {
    if (!connected)
        return 0;
    Work &w = work();
    const Vector &crdI = nodes[0]->getCoords();
    const Vector &crdJ = nodes[1]->getCoords();
    const Vector &dispI = nodes[0]->getDisp();
    const Vector &dispJ = nodes[1]->getDisp();
    w.displayI.Zero();
    w.displayJ.Zero();
    for (int i = 0; i < 3; i++) {
        w.displayI(i) = crdI(i) + dispI(i) * fact;
        w.displayJ(i) = crdJ(i) + dispJ(i) * fact;
    }
    return viewer.drawLine(w.displayI, w.displayJ, 1.0, 1.0, 1, 1);
}

int DispBeamColumn3d::sendSelf(int commitTag, ObjectChannel &channel) {
    if (transformation == nullptr)
        return -1;
    ID data(7);
    data(0) = getTag();
    data(1) = nodeTags(0);
    data(2) = nodeTags(1);
    data(3) = sectionCount;
    data(4) = transformation->getClassTag();
    if (transformation->getDbTag() == 0) {
        int dbTag = channel.newDbTag();
        if (dbTag != 0)
            transformation->setDbTag(dbTag);
    }
    data(5) = transformation->getDbTag();
    data(6) = 0;
    if (channel.sendID(getDbTag(), commitTag, data) < 0) {
        *consoleStream << "DispBeamColumn3d::sendSelf() - failed to send ID data\n";
        return -1;
    }
    if (transformation->sendSelf(commitTag, channel) < 0) {
        *consoleStream << "DispBeamColumn3d::sendSelf() - failed to send crdTranf\n";
        return -1;
    }
    ID sectionData(2 * sectionCount);
    for (int i = 0; i < sectionCount; i++) {
        sectionData(2 * i) = sections[i]->getClassTag();
        if (sections[i]->getDbTag() == 0)
            sections[i]->setDbTag(channel.newDbTag());
        sectionData(2 * i + 1) = sections[i]->getDbTag();
    }
    if (channel.sendID(getDbTag(), commitTag, sectionData) < 0) {
        *consoleStream << "DispBeamColumn3d::sendSelf() - failed to send ID data\n";
        return -1;
    }
    for (int i = 0; i < sectionCount; i++)
        if (sections[i]->sendSelf(commitTag, channel) < 0) {
            *consoleStream << "DispBeamColumn3d::sendSelf() - section " << i
                           << "failed to send itself\n";
            return -1;
        }
    return 0;
}

int DispBeamColumn3d::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) {
    ID data(7);
    if (channel.recvID(getDbTag(), commitTag, data) < 0) {
        *consoleStream << "DispBeamColumn3d::recvSelf() - failed to recv ID data\n";
        return -1;
    }
    setTag(data(0));
    nodeTags(0) = data(1);
    nodeTags(1) = data(2);
    int transfClass = data(4);
    if (transformation == nullptr || transformation->getClassTag() != transfClass) {
        delete transformation;
        transformation = broker.getCrdTransf3d(transfClass);
        if (transformation == nullptr) {
            *consoleStream << "DispBeamColumn3d::recvSelf() - failed to obtain a CrdTrans object "
                              "with classTag "
                           << transfClass << "\n";
            return -2;
        }
    }
    transformation->setDbTag(data(5));
    if (transformation->recvSelf(commitTag, channel, broker) < 0) {
        *consoleStream << "DispBeamColumn3d::sendSelf() - failed to recv crdTranf\n";
        return -3;
    }
    int count = data(3);
    if (count < 0 || count > maxSections) {
        *consoleStream << "DispBeamColumn3d::recvSelf() - out of memory creating sections array "
                          "of size "
                       << count << "\n";
        return -1;
    }
    ID sectionData(2 * count);
    if (count > 0 && channel.recvID(getDbTag(), commitTag, sectionData) < 0) {
        *consoleStream << "DispBeamColumn3d::recvSelf() - failed to recv ID data\n";
        return -1;
    }
    if (count != sectionCount) {
        deleteSections();
        for (int i = 0; i < count; i++) {
            sections.push_back(nullptr);
            sectionCount = count;
        }
    }
    for (int i = 0; i < count; i++) {
        int classTag = sectionData(2 * i);
        if (sections[i] == nullptr || sections[i]->getClassTag() != classTag) {
            SectionForceDeformation *section = broker.getNewSection(classTag);
            if (section == nullptr) {
                // A failed restore, not a reason to end the session.
                *consoleStream << "DispBeamColumn3d::recvSelf() - Broker could not create "
                                  "Section of class type "
                               << classTag << "\n";
                return -1;
            }
            delete sections[i];
            sections[i] = section;
        }
        sections[i]->setDbTag(sectionData(2 * i + 1));
        if (sections[i]->recvSelf(commitTag, channel, broker) < 0) {
            *consoleStream << "DispBeamColumn3d::recvSelf() - section " << i
                           << " failed to recv itself\n";
            return -1;
        }
    }
    built = true;
    return 0;
}
