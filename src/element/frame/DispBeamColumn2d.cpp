#include "element/frame/DispBeamColumn2d.h"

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
#include "element/geometry/CrdTransf2d.h"
#include "element/geometry/GaussQuadRule1d01.h"
#include "material/section/SectionForceDeformation.h"
#include "persistence/FEM_ObjectBroker.h"
#include "persistence/ObjectChannel.h"

namespace {

const int maxOrder = DispBeamColumn2d::maxSectionOrder;

// The storage every element of the class shares: results, the Gauss rule
// and the per-section work views, so that a state determination allocates
// nothing.
struct Work {
    Matrix K{6, 6};
    Vector P{6};
    GaussQuadRule1d01 gaussRule;
    double sectionData[4 * maxOrder];
    Vector e, ds;
    Matrix ka;
    Matrix kb{3, 3}, kb0{3, 3}, km{3, 3};
    Vector q{3}, dq{3}, dv{3}, p0{3}, zero3{3}, v{3}, local{6}, basic{3};
    Vector displayI{3}, displayJ{3};

    void shape(int order) {
        e.setData(sectionData, order);
        ds.setData(sectionData + order, order);
        ka.setData(sectionData + order, order, 3);
    }
};

Work &work() {
    static Work theWork;
    return theWork;
}

bool is(const char *word, const char *name) {
    return std::strcmp(word, name) == 0;
}

// A transformation that does not differentiate answers one entry (after
// its message); the element then takes zeros of its own size, so that
// nothing is read or written past the entries the transformation gave.
void takeSensitivity(Vector &into, const Vector &from) {
    if (from.Size() == into.Size())
        into = from;
    else
        into.Zero();
}
void addSensitivity(Vector &into, const Vector &from) {
    if (from.Size() == into.Size())
        into += from;
}

// The factors of v(1) and v(2) in the curvature (times L) at xi.
inline double bI(double xi) {
    return 6.0 * xi - 4.0;
}
inline double bJ(double xi) {
    return 6.0 * xi - 2.0;
}

} // namespace

DispBeamColumn2d::DispBeamColumn2d(int tag, int nodeI, int nodeJ, int numSections,
                                   SectionForceDeformation **secs, CrdTransf2d &transf,
                                   double massDensity)
    : Element(tag, classTags::element::DispBeamColumn2d), sectionCount(0), transformation(nullptr),
      nodeTags(2), nodes{nullptr, nullptr}, loadVector(6),
      basicForce(3), fixedEndForce{0.0, 0.0, 0.0}, basicReaction{0.0, 0.0, 0.0}, rho(massDensity),
      built(false), connected(false) {
    nodeTags(0) = nodeI;
    nodeTags(1) = nodeJ;
    work();
    if (numSections < 1 || numSections > maxSections || secs == nullptr) {
        *consoleStream << "DispBeamColumn2d::DispBeamColumn2d - " << numSections
                       << " sections, the Gauss rule has 1 to " << maxSections << "\n";
        return;
    }
    for (int i = 0; i < numSections; i++) {
        SectionForceDeformation *copy = secs[i] != nullptr ? secs[i]->getCopy() : nullptr;
        if (copy == nullptr) {
            *consoleStream << "DispBeamColumn2d::DispBeamColumn2d -- failed to get a copy of "
                              "section model\n";
            return;
        }
        sections.push_back(copy);
        sectionCount = static_cast<int>(sections.size());
        if (copy->getOrder() < 1 || copy->getOrder() > maxOrder) {
            *consoleStream << "DispBeamColumn2d::DispBeamColumn2d -- section order "
                           << copy->getOrder() << " outside 1 to " << maxOrder << "\n";
            return;
        }
    }
    transformation = transf.getCopy();
    if (transformation == nullptr) {
        *consoleStream << "DispBeamColumn2d::DispBeamColumn2d - failed to copy coordinate "
                          "transformation\n";
        return;
    }
    built = true;
}

DispBeamColumn2d::DispBeamColumn2d()
    : Element(0, classTags::element::DispBeamColumn2d), sectionCount(0), transformation(nullptr),
      nodeTags(2), nodes{nullptr, nullptr}, loadVector(6),
      basicForce(3), fixedEndForce{0.0, 0.0, 0.0}, basicReaction{0.0, 0.0, 0.0}, rho(0.0),
      built(false), connected(false) {
    work();
}

DispBeamColumn2d::~DispBeamColumn2d() {
    deleteSections();
    delete transformation;
}

void DispBeamColumn2d::deleteSections() {
    for (SectionForceDeformation *section : sections)
        delete section;
    sections.clear();
    sectionCount = 0;
}

void DispBeamColumn2d::setDomain(Domain *theDomain) {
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
        *consoleStream << "DispBeamColumn2d::setDomain -- node "
                       << (nodeI == nullptr ? nodeTags(0) : nodeTags(1))
                       << " does not exist in model\n";
        return;
    }
    if (nodeI->getNumDOF() != 3 || nodeJ->getNumDOF() != 3) {
        *consoleStream << "DispBeamColumn2d::setDomain -- nodes " << nodeTags(0) << " and "
                       << nodeTags(1) << " must have 3 dofs\n";
        return;
    }
    if (transformation->initialize(nodeI, nodeJ) != 0 ||
        transformation->getInitialLength() == 0.0) {
        *consoleStream << "DispBeamColumn2d::setDomain -- element " << getTag()
                       << " has no length or its transformation cannot be initialized\n";
        return;
    }
    nodes[0] = nodeI;
    nodes[1] = nodeJ;
    DomainItem::setDomain(theDomain);
    connected = true;
    update();
}

int DispBeamColumn2d::getNumNodes() const {
    return 2;
}

const ID &DispBeamColumn2d::getNodeTags() const {
    return nodeTags;
}

Node **DispBeamColumn2d::getNodePtrs() {
    return nodes;
}

int DispBeamColumn2d::getNumDOF() const {
    return 6;
}

int DispBeamColumn2d::commitState() {
    int result = Element::commitState();
    if (result != 0)
        *consoleStream << "DispBeamColumn2d::commitState () - failed in base class";
    if (!connected)
        return result;
    for (SectionForceDeformation *section : sections)
        result += section->commitState();
    result += transformation->commitState();
    return result;
}

int DispBeamColumn2d::revertToLastCommit() {
    if (!connected)
        return 0;
    int result = 0;
    for (SectionForceDeformation *section : sections)
        result += section->revertToLastCommit();
    result += transformation->revertToLastCommit();
    return result;
}

int DispBeamColumn2d::revertToStart() {
    if (!connected)
        return 0;
    int result = 0;
    for (SectionForceDeformation *section : sections)
        result += section->revertToStart();
    result += transformation->revertToStart();
    return result;
}

int DispBeamColumn2d::update() {
    if (!connected) {
        *consoleStream << "DispBeamColumn2d::update() - element " << getTag()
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
            default:
                w.e(j) = 0.0;
                break;
            }
        }
        sections[i]->setTrialSectionDeformation(w.e);
    }
    return 0;
}

void DispBeamColumn2d::integrateForces(Vector &q) {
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
            if (code(j) == SECTION_RESPONSE_P) {
                q(0) += r;
            } else if (code(j) == SECTION_RESPONSE_MZ) {
                q(1) += bI(xi) * r;
                q(2) += bJ(xi) * r;
            }
        }
    }
    for (int k = 0; k < 3; k++)
        q(k) += fixedEndForce[k];
}

// kb += (w/L) B^T k B for one section, through ka = k B w / L.
static void addSectionStiffness(const ID &code, const Matrix &ks, double xi, double factor,
                                Matrix &ka, Matrix &kb) {
    int order = code.Size();
    ka.Zero();
    for (int j = 0; j < order; j++) {
        if (code(j) == SECTION_RESPONSE_P) {
            for (int k = 0; k < order; k++)
                ka(k, 0) += ks(k, j) * factor;
        } else if (code(j) == SECTION_RESPONSE_MZ) {
            for (int k = 0; k < order; k++) {
                double t = ks(k, j) * factor;
                ka(k, 1) += bI(xi) * t;
                ka(k, 2) += bJ(xi) * t;
            }
        }
    }
    for (int j = 0; j < order; j++) {
        if (code(j) == SECTION_RESPONSE_P) {
            for (int k = 0; k < 3; k++)
                kb(0, k) += ka(j, k);
        } else if (code(j) == SECTION_RESPONSE_MZ) {
            for (int k = 0; k < 3; k++) {
                kb(1, k) += bI(xi) * ka(j, k);
                kb(2, k) += bJ(xi) * ka(j, k);
            }
        }
    }
}

const Matrix &DispBeamColumn2d::getTangentStiff() {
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

void DispBeamColumn2d::formInitialBasicStiffness(Matrix &kb0) {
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

const Matrix &DispBeamColumn2d::getInitialStiff() {
    Work &w = work();
    if (!connected) {
        w.K.Zero();
        return w.K;
    }
    formInitialBasicStiffness(w.kb0);
    w.K = transformation->getInitialGlobalStiffMatrix(w.kb0);
    return w.K;
}

const Matrix &DispBeamColumn2d::getMass() {
    Matrix &K = work().K;
    K.Zero();
    if (connected && rho != 0.0) {
        double m = 0.5 * rho * transformation->getInitialLength();
        K(0, 0) = K(1, 1) = K(3, 3) = K(4, 4) = m;
    }
    return K;
}

void DispBeamColumn2d::zeroLoad() {
    loadVector.Zero();
    for (int i = 0; i < 3; i++)
        fixedEndForce[i] = basicReaction[i] = 0.0;
}

int DispBeamColumn2d::addLoad(ElementalLoad *theLoad, double loadFactor) {
    if (!connected)
        return -1;
    int type = 0;
    const Vector &data = theLoad->getData(type, loadFactor);
    double L = transformation->getInitialLength();
    if (type == classTags::elementalLoad::Beam2dUniformLoad) {
        double wt = data(0) * loadFactor;
        double wa = data(1) * loadFactor;
        double V = 0.5 * wt * L;
        double M = V * L / 6.0; // wt L^2 / 12
        double P = wa * L;
        basicReaction[0] -= P;
        basicReaction[1] -= V;
        basicReaction[2] -= V;
        fixedEndForce[0] -= 0.5 * P;
        fixedEndForce[1] -= M;
        fixedEndForce[2] += M;
        return 0;
    }
    if (type == classTags::elementalLoad::Beam2dPointLoad) {
        double P = data(0) * loadFactor;
        double N = data(1) * loadFactor;
        double aOverL = data(2);
        double a = aOverL * L;
        double b = L - a;
        basicReaction[0] -= N;
        basicReaction[1] -= P * (1.0 - aOverL);
        basicReaction[2] -= P * aOverL;
        fixedEndForce[0] -= N * aOverL;
        fixedEndForce[1] -= P * a * b * b / (L * L);
        fixedEndForce[2] += P * a * a * b / (L * L);
        return 0;
    }
    *consoleStream << "DispBeamColumn2d::DispBeamColumn2d -- load type unknown for element with "
                      "tag: "
                   << getTag() << "DispBeamColumn2d::addLoad()\n";
    return -1;
}

int DispBeamColumn2d::addInertiaLoadToUnbalance(const Vector &accel) {
    if (rho == 0.0 || !connected)
        return 0;
    const Vector &RI = nodes[0]->getRV(accel);
    const Vector &RJ = nodes[1]->getRV(accel);
    if (RI.Size() != 3 || RJ.Size() != 3) {
        *consoleStream << "DispBeamColumn2d::addInertiaLoadToUnbalance matrix and vector sizes "
                          "are incompatable\n";
        return -1;
    }
    double m = 0.5 * rho * transformation->getInitialLength();
    loadVector(0) -= m * RI(0);
    loadVector(1) -= m * RI(1);
    loadVector(3) -= m * RJ(0);
    loadVector(4) -= m * RJ(1);
    return 0;
}

const Vector &DispBeamColumn2d::getResistingForce() {
    Work &w = work();
    if (!connected) {
        w.P.Zero();
        return w.P;
    }
    integrateForces(basicForce);
    for (int k = 0; k < 3; k++)
        w.p0(k) = basicReaction[k];
    w.P = transformation->getGlobalResistingForce(basicForce, w.p0);
    w.P -= loadVector;
    return w.P;
}

const Vector &DispBeamColumn2d::getResistingForceIncInertia() {
    Vector &P = work().P;
    getResistingForce();
    if (!connected)
        return P;
    if (rho != 0.0) {
        const Vector &aI = nodes[0]->getTrialAccel();
        const Vector &aJ = nodes[1]->getTrialAccel();
        double m = 0.5 * rho * transformation->getInitialLength();
        P(0) += m * aI(0);
        P(1) += m * aI(1);
        P(3) += m * aJ(0);
        P(4) += m * aJ(1);
        if (alphaM != 0.0 || betaK != 0.0 || betaK0 != 0.0 || betaKc != 0.0)
            P += getRayleighDampingForces();
    } else if (betaK != 0.0 || betaK0 != 0.0 || betaKc != 0.0) {
        P += getRayleighDampingForces();
    }
    return P;
}

ResponseHandle *DispBeamColumn2d::setResponse(const char **argv, int argc, Information &info) {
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

int DispBeamColumn2d::getResponse(int responseID, Information &info) {
    Work &w = work();
    if (!connected)
        return -1;
    double L = transformation->getInitialLength();
    switch (responseID) {
    case 1:
        return info.setVector(getResistingForce());
    case 2: {
        const Vector &q = basicForce;
        double V = (q(1) + q(2)) / L;
        w.local(0) = basicReaction[0] - q(0);
        w.local(1) = V + basicReaction[1];
        w.local(2) = q(1);
        w.local(3) = q(0);
        w.local(4) = basicReaction[2] - V;
        w.local(5) = q(2);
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

int DispBeamColumn2d::setParameter(const char **argv, int argc, Information &info) {
    if (argc < 1)
        return -1;
    if (is(argv[0], "rho")) {
        info.kind = Information::DoubleKind;
        return 1;
    }
    if (is(argv[0], "section") || is(argv[0], "-section")) {
        if (argc < 5) {
            *consoleStream << "For now: cannot handle parameters of the section itself.\n";
            return -1;
        }
        int sectionTag = std::atoi(argv[1]);
        int result = -1;
        for (SectionForceDeformation *section : sections)
            if (section->getTag() == sectionTag)
                result = section->setParameter(argv + 2, argc - 2, info);
        if (result >= 0)
            return result;
        *consoleStream << "DispBeamColumn2d::setParameter() - could not set parameter. \n";
        return -1;
    }
    return -1;
}

int DispBeamColumn2d::updateParameter(int parameterID, Information &info) {
    if (parameterID == 1) {
        rho = info.doubleValue;
        return 0;
    }
    if (parameterID < 1) {
        *consoleStream << "DispBeamColumn2d::updateParameter() - could not update parameter. \n";
        return -1;
    }
    int sectionTag = parameterID / 100000;
    int result = -1;
    for (SectionForceDeformation *section : sections)
        if (section->getTag() == sectionTag)
            result = section->updateParameter(parameterID, info);
    if (result >= 0)
        return result;
    *consoleStream << "DispBeamColumn2d::updateParameter() - could not update parameter. \n";
    return result;
}

int DispBeamColumn2d::activateParameter(int parameterID) {
    if (parameterID == 0) {
        for (SectionForceDeformation *section : sections)
            section->activateParameter(0);
        return 0;
    }
    if (parameterID == 1)
        return 0;
    int sectionTag = parameterID / 100000;
    for (SectionForceDeformation *section : sections)
        if (section->getTag() == sectionTag)
            section->activateParameter(parameterID);
    return 0;
}

double DispBeamColumn2d::inverseLengthSensitivity() {
    int indexI = nodes[0]->getCoordSensitivityIndex();
    int indexJ = nodes[1]->getCoordSensitivityIndex();
    if (indexI == 0 && indexJ == 0)
        return 0.0;
    const Vector &crdI = nodes[0]->getCoords();
    const Vector &crdJ = nodes[1]->getCoords();
    double dx = crdJ(0) - crdI(0), dy = crdJ(1) - crdI(1);
    double L = transformation->getInitialLength();
    double L3 = L * L * L;
    double d = 0.0;
    if (indexI == 1)
        d = dx / L3;
    if (indexI == 2)
        d = dy / L3;
    if (indexJ == 1)
        d = -dx / L3;
    if (indexJ == 2)
        d = -dy / L3;
    return d;
}

const Vector &DispBeamColumn2d::getResistingForceSensitivity(int gradNumber) {
    Work &w = work();
    if (!connected) {
        w.P.Zero();
        return w.P;
    }
    double L = transformation->getInitialLength();
    const Matrix &pts = w.gaussRule.getIntegrPointLocations(sectionCount);
    const Vector &wts = w.gaussRule.getIntegrPointWeights(sectionCount);
    bool randomCoordinates =
        nodes[0]->getCoordSensitivityIndex() != 0 || nodes[1]->getCoordSensitivityIndex() != 0;
    double d = inverseLengthSensitivity();
    // The basic forces of the sections alone, without member loads, in
    // work storage: the element's own basic forces (which carry the member
    // loads) stay what the responses report.
    Vector &q = w.basic;
    q.Zero();
    w.dq.Zero();
    w.km.Zero();
    for (int i = 0; i < sectionCount; i++) {
        const ID &code = sections[i]->getType();
        const Vector &s = sections[i]->getStressResultant();
        double xi = pts(i, 0);
        for (int j = 0; j < code.Size(); j++) {
            double r = s(j) * wts(i);
            if (code(j) == SECTION_RESPONSE_P) {
                q(0) += r;
            } else if (code(j) == SECTION_RESPONSE_MZ) {
                q(1) += bI(xi) * r;
                q(2) += bJ(xi) * r;
            }
        }
        const Vector &ds = sections[i]->getStressResultantSensitivity(gradNumber, true);
        for (int j = 0; j < code.Size() && j < ds.Size(); j++) {
            double r = ds(j) * wts(i);
            if (code(j) == SECTION_RESPONSE_P) {
                w.dq(0) += r;
            } else if (code(j) == SECTION_RESPONSE_MZ) {
                w.dq(1) += bI(xi) * r;
                w.dq(2) += bJ(xi) * r;
            }
        }
        if (randomCoordinates) {
            w.shape(code.Size());
            addSectionStiffness(code, sections[i]->getSectionTangent(), xi, wts(i), w.ka, w.km);
        }
    }
    w.zero3.Zero();
    w.P = transformation->getGlobalResistingForce(w.dq, w.zero3);
    if (randomCoordinates) {
        addSensitivity(w.P, transformation->getGlobalResistingForceSensitivity(q, w.zero3));
        takeSensitivity(w.dv, transformation->getBasicTrialDispSensitivity());
        w.q.addMatrixVector(0.0, w.km, w.dv, 1.0 / L);
        w.P += transformation->getGlobalResistingForce(w.q, w.zero3);
        w.v = transformation->getBasicTrialDisp();
        w.q.addMatrixVector(0.0, w.km, w.v, d);
        w.P += transformation->getGlobalResistingForce(w.q, w.zero3);
    }
    return w.P;
}

const Matrix &DispBeamColumn2d::getInitialStiffSensitivity(int) {
    Matrix &K = work().K;
    K.Zero();
    return K;
}

const Matrix &DispBeamColumn2d::getMassSensitivity(int) {
    Matrix &K = work().K;
    K.Zero();
    return K;
}

int DispBeamColumn2d::commitSensitivity(int gradNumber, int numGrads) {
    if (!connected)
        return 0;
    Work &w = work();
    w.v = transformation->getBasicTrialDisp();
    takeSensitivity(w.dq, transformation->getBasicSensitivity(gradNumber));
    double d = 0.0;
    if (nodes[0]->getCoordSensitivityIndex() != 0 || nodes[1]->getCoordSensitivityIndex() != 0) {
        addSensitivity(w.dq, transformation->getBasicTrialDispSensitivity());
        d = inverseLengthSensitivity();
    }
    double oneOverL = 1.0 / transformation->getInitialLength();
    const Matrix &pts = w.gaussRule.getIntegrPointLocations(sectionCount);
    for (int i = 0; i < sectionCount; i++) {
        const ID &code = sections[i]->getType();
        w.shape(code.Size());
        double xi = pts(i, 0);
        for (int j = 0; j < code.Size(); j++) {
            if (code(j) == SECTION_RESPONSE_P)
                w.e(j) = oneOverL * w.dq(0) + d * w.v(0);
            else if (code(j) == SECTION_RESPONSE_MZ)
                w.e(j) = oneOverL * (bI(xi) * w.dq(1) + bJ(xi) * w.dq(2)) +
                         d * (bI(xi) * w.v(1) + bJ(xi) * w.v(2));
            else
                w.e(j) = 0.0;
        }
        sections[i]->commitSensitivity(w.e, gradNumber, numGrads);
    }
    return 0;
}

void DispBeamColumn2d::Print(MessageStream &s, int) {
    double L = connected ? transformation->getInitialLength() : 0.0;
    const Vector &q = basicForce;
    double V = L != 0.0 ? (q(1) + q(2)) / L : 0.0;
    s << "\nDispBeamColumn2d, element id:  " << getTag() << "\n";
    s << "\tConnected external nodes:  " << nodeTags(0) << " " << nodeTags(1) << " \n";
    s << "\tCoordTransf: " << (transformation != nullptr ? transformation->getTag() : 0) << "\n";
    s << "\tmass density:  " << rho << "\n";
    s << "\tEnd 1 Forces (P V M): " << basicReaction[0] - q(0) << " " << V + basicReaction[1] << " "
      << q(1) << "\n";
    s << "\tEnd 2 Forces (P V M): " << q(0) << " " << basicReaction[2] - V << " " << q(2) << "\n";
}

int DispBeamColumn2d::displaySelf(Renderer &viewer, int, float fact) {
    if (!connected)
        return 0;
    Work &w = work();
    const Vector &crdI = nodes[0]->getCoords();
    const Vector &crdJ = nodes[1]->getCoords();
    const Vector &dispI = nodes[0]->getDisp();
    const Vector &dispJ = nodes[1]->getDisp();
    w.displayI.Zero();
    w.displayJ.Zero();
    for (int i = 0; i < 2; i++) {
        w.displayI(i) = crdI(i) + dispI(i) * fact;
        w.displayJ(i) = crdJ(i) + dispJ(i) * fact;
    }
    return viewer.drawLine(w.displayI, w.displayJ, 1.0, 1.0, 1, 1);
}

int DispBeamColumn2d::sendSelf(int commitTag, ObjectChannel &channel) {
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
        *consoleStream << "DispBeamColumn2d::sendSelf() - failed to send ID data\n";
        return -1;
    }
    if (transformation->sendSelf(commitTag, channel) < 0) {
        *consoleStream << "DispBeamColumn2d::sendSelf() - failed to send crdTranf\n";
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
        *consoleStream << "DispBeamColumn2d::sendSelf() - failed to send ID data\n";
        return -1;
    }
    for (int i = 0; i < sectionCount; i++)
        if (sections[i]->sendSelf(commitTag, channel) < 0) {
            *consoleStream << "DispBeamColumn2d::sendSelf() - section " << i
                           << "failed to send itself\n";
            return -1;
        }
    return 0;
}

int DispBeamColumn2d::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) {
    ID data(7);
    if (channel.recvID(getDbTag(), commitTag, data) < 0) {
        *consoleStream << "DispBeamColumn2d::recvSelf() - failed to recv ID data\n";
        return -1;
    }
    setTag(data(0));
    nodeTags(0) = data(1);
    nodeTags(1) = data(2);
    int transfClass = data(4);
    if (transformation == nullptr || transformation->getClassTag() != transfClass) {
        delete transformation;
        transformation = broker.getCrdTransf2d(transfClass);
        if (transformation == nullptr) {
            *consoleStream << "DispBeamColumn2d::recvSelf() - failed to obtain a CrdTrans object "
                              "with classTag "
                           << transfClass << "\n";
            return -2;
        }
    }
    transformation->setDbTag(data(5));
    if (transformation->recvSelf(commitTag, channel, broker) < 0) {
        *consoleStream << "DispBeamColumn2d::sendSelf() - failed to recv crdTranf\n";
        return -3;
    }
    int count = data(3);
    if (count < 0 || count > maxSections) {
        *consoleStream << "DispBeamColumn2d::recvSelf() - out of memory creating sections array "
                          "of size "
                       << count << "\n";
        return -1;
    }
    ID sectionData(2 * count);
    if (count > 0 && channel.recvID(getDbTag(), commitTag, sectionData) < 0) {
        *consoleStream << "DispBeamColumn2d::recvSelf() - failed to recv ID data\n";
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
                *consoleStream << "DispBeamColumn2d::recvSelf() - Broker could not create "
                                  "Section of class type "
                               << classTag << "\n";
                return -1;
            }
            delete sections[i];
            sections[i] = section;
        }
        sections[i]->setDbTag(sectionData(2 * i + 1));
        if (sections[i]->recvSelf(commitTag, channel, broker) < 0) {
            *consoleStream << "DispBeamColumn2d::recvSelf() - section " << i
                           << " failed to recv itself\n";
            return -1;
        }
    }
    built = true;
    return 0;
}
