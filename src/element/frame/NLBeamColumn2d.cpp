#include "element/frame/NLBeamColumn2d.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "core/ClassTags.h"
#include "core/Information.h"
#include "core/MessageStream.h"
#include "domain/Domain.h"
#include "domain/ElementResponseHandle.h"
#include "domain/ElementalLoad.h"
#include "domain/Node.h"
#include "domain/Renderer.h"
#include "element/geometry/CBDIinfluenceMatrix.h"
#include "element/geometry/CrdTransf2d.h"
#include "element/geometry/GaussLobattoQuadRule1d01.h"
#include "material/section/SectionForceDeformation.h"
#include "persistence/FEM_ObjectBroker.h"
#include "persistence/ObjectChannel.h"

namespace {

// Section response codes.
const int codeMz = 1;
const int codeP = 2;
const int codeVy = 3;

// A flexibility with a zero (or undefined) diagonal entry belongs to no
// section: it is what the inversion of a singular tangent leaves behind (an
// elastic-perfectly-plastic section with every fiber yielded), and it would
// read as rigid. The section's initial flexibility stands in for it; the
// iteration still ends only on compatible deformations and the sections'
// own forces.
bool flexible(const Matrix &f) {
    for (int k = 0; k < f.noRows(); k++)
        if (f(k, k) == 0.0 || f(k, k) != f(k, k))
            return false;
    return true;
}

bool is(const char *word, const char *expected) {
    return word != nullptr && std::strcmp(word, expected) == 0;
}

// Row of b(xi) for a section response code.
void interpolationRow(int code, double xi, double oneOverL, double row[3]) {
    row[0] = row[1] = row[2] = 0.0;
    switch (code) {
    case codeP:
        row[0] = 1.0;
        break;
    case codeMz:
        row[1] = xi - 1.0;
        row[2] = xi;
        break;
    case codeVy:
        row[1] = oneOverL;
        row[2] = oneOverL;
        break;
    default:
        break;
    }
}

// The results every NLBeamColumn2d shares.
struct SharedResults {
    Matrix mass{6, 6};
    Vector force{6};
    Matrix flexibility{3, 3};
    Matrix identity{3, 3};
    Matrix kvTrial{3, 3};
    Vector qT{3}, dq{3}, dv{3}, vr{3}, p0{3};
    Vector scratch[3] = {Vector(NLBeamColumn2d::maxSections * 6),
                         Vector(NLBeamColumn2d::maxSections * 6),
                         Vector(NLBeamColumn2d::maxSections * 6)};
    SharedResults() {
        for (int i = 0; i < 3; i++)
            identity(i, i) = 1.0;
    }
};

SharedResults &shared() {
    static SharedResults results;
    return results;
}

// The order that no section of an element may exceed: its share of the
// scratch in which section force, force increment and deformation increment
// are formed.
const int maxSectionOrder = NLBeamColumn2d::maxSections * 6;

} // namespace

NLBeamColumn2d::NLBeamColumn2d()
    : Element(0, classTags::element::NLBeamColumn2d), nodeTags(2), sectionCount(0),
      transformation(nullptr), rho(0.0), maxIters(0), tol(0.0), chordCos(0.0), chordSin(0.0),
      stateFlag(0), nodes{nullptr, nullptr}, loadVector(6), basicStiffness(3, 3), basicForce(3),
      committedBasicStiffness(3, 3), committedBasicForce(3),
      sectionLoadForce(nullptr), basicReaction{0.0, 0.0, 0.0}, initialStiffness(nullptr),
      maxSubdivisions(10), connected(false) {}

NLBeamColumn2d::~NLBeamColumn2d() {
    deleteSections();
    delete transformation;
    delete sectionLoadForce;
    delete initialStiffness;
}

void NLBeamColumn2d::deleteSections() {
    for (SectionForceDeformation *section : sections)
        delete section;
    sections.clear();
}

void NLBeamColumn2d::setDomain(Domain *theDomain) {
    connected = false;
    nodes[0] = nodes[1] = nullptr;
    if (theDomain == nullptr) {
        // Not a reason to end the program: the element is left unconnected.
        *consoleStream << "NLBeamColumn2d::setDomain:  theDomain = 0 \n";
        DomainItem::setDomain(nullptr);
        return;
    }
    Node *nodeI = theDomain->getNode(nodeTags(0));
    Node *nodeJ = theDomain->getNode(nodeTags(1));
    if (nodeI == nullptr) {
        *consoleStream << "NLBeamColumn2d::setDomain: Nd1: " << nodeTags(0)
                       << "does not exist in model\n";
        return;
    }
    if (nodeJ == nullptr) {
        *consoleStream << "NLBeamColumn2d::setDomain: Nd2: " << nodeTags(1)
                       << "does not exist in model\n";
        return;
    }
    // Nodes of another dof count leave the element outside the Domain,
    // which refuses it.
    if (nodeI->getNumDOF() != 3 || nodeJ->getNumDOF() != 3) {
        *consoleStream << "NLBeamColumn2d::setDomain(): Nd2 or Nd1 incorrect dof \n";
        return;
    }
    DomainItem::setDomain(theDomain);
    if (transformation == nullptr || sectionCount == 0) {
        *consoleStream << "NLBeamColumn2d::setDomain(): the element " << getTag()
                       << " has not been received\n";
        return;
    }
    if (transformation->initialize(nodeI, nodeJ) != 0) {
        *consoleStream << "NLBeamColumn2d::setDomain(): Error initializing coordinate "
                          "transformation";
        return;
    }
    double L = transformation->getInitialLength();
    if (L == 0.0) {
        *consoleStream << "NLBeamColumn2d::setDomain(): Zero element length:" << getTag();
        return;
    }
    const Vector &crdI = nodeI->getCoords();
    const Vector &crdJ = nodeJ->getCoords();
    double dx = crdJ(0) - crdI(0);
    double dy = crdJ(1) - crdI(1);
    double chord = std::sqrt(dx * dx + dy * dy);
    chordCos = dx / chord;
    chordSin = dy / chord;
    nodes[0] = nodeI;
    nodes[1] = nodeJ;
    connected = true;
    if (stateFlag == 0)
        initializeSectionHistoryVariables();
}

void NLBeamColumn2d::initializeSectionHistoryVariables() {
    for (int i = 0; i < sectionCount; i++) {
        int order = sections[static_cast<std::size_t>(i)]->getOrder();
        sectionFlexibility[static_cast<std::size_t>(i)] = Matrix(order, order);
        sectionDeformation[static_cast<std::size_t>(i)] = Vector(order);
        sectionResultant[static_cast<std::size_t>(i)] = Vector(order);
        committedSectionDeformation[static_cast<std::size_t>(i)] = Vector(order);
        trialFlexibility[static_cast<std::size_t>(i)] = Matrix(order, order);
        trialDeformation[static_cast<std::size_t>(i)] = Vector(order);
        trialResultant[static_cast<std::size_t>(i)] = Vector(order);
    }
}

int NLBeamColumn2d::getNumNodes() const {
    return 2;
}

const ID &NLBeamColumn2d::getNodeTags() const {
    return nodeTags;
}

Node **NLBeamColumn2d::getNodePtrs() {
    return nodes;
}

int NLBeamColumn2d::getNumDOF() const {
    return 6;
}

void NLBeamColumn2d::sectionForces(int i, double xi, double oneOverL, const Vector &q,
                                   Vector &s) const {
    const ID &codes = sections[static_cast<std::size_t>(i)]->getType();
    for (int j = 0; j < codes.Size(); j++) {
        double row[3];
        interpolationRow(codes(j), xi, oneOverL, row);
        s(j) = row[0] * q(0) + row[1] * q(1) + row[2] * q(2);
        if (sectionLoadForce != nullptr) {
            if (codes(j) == codeP)
                s(j) += (*sectionLoadForce)(0, i);
            else if (codes(j) == codeMz)
                s(j) += (*sectionLoadForce)(1, i);
            else if (codes(j) == codeVy)
                s(j) += (*sectionLoadForce)(2, i);
        }
    }
}

void NLBeamColumn2d::addFlexibility(int i, double xi, double w, double oneOverL, const Matrix &F,
                                    Matrix &f, const Vector *d, Vector &vr) const {
    const ID &codes = sections[static_cast<std::size_t>(i)]->getType();
    const int order = codes.Size();
    for (int a = 0; a < order; a++) {
        double ra[3];
        interpolationRow(codes(a), xi, oneOverL, ra);
        if (d != nullptr)
            for (int r = 0; r < 3; r++)
                vr(r) += w * ra[r] * (*d)(a);
        for (int b = 0; b < order; b++) {
            double rb[3];
            interpolationRow(codes(b), xi, oneOverL, rb);
            const double Fab = w * F(a, b);
            if (Fab == 0.0)
                continue;
            for (int r = 0; r < 3; r++)
                for (int c = 0; c < 3; c++)
                    f(r, c) += ra[r] * Fab * rb[c];
        }
    }
}

int NLBeamColumn2d::update() {
    if (!connected)
        return -1;
    if (stateFlag == 2)
        revertToLastCommit();

    transformation->update();
    const Vector &v = transformation->getBasicTrialDisp();
    const Vector &deltaV = transformation->getBasicIncrDeltaDisp();
    double vStart[3], dvToDo[3], dvTrial[3];
    for (int k = 0; k < 3; k++) {
        vStart[k] = v(k) - deltaV(k);
        dvToDo[k] = deltaV(k);
        dvTrial[k] = deltaV(k);
    }
    if (stateFlag != 0 && deltaV.Norm() <= DBL_EPSILON && sectionLoadForce == nullptr)
        return 0;

    const int n = sectionCount;
    const double *xi = GaussLobattoQuadRule1d01::tablePoints(n);
    const double *wt = GaussLobattoQuadRule1d01::tableWeights(n);
    const double L = transformation->getInitialLength();
    const double oneOverL = 1.0 / L;

    SharedResults &work = shared();
    Matrix &f = work.flexibility;
    Matrix &kvT = work.kvTrial;
    Vector &qT = work.qT, &dq = work.dq, &dv = work.dv, &vr = work.vr;

    maxSubdivisions = 10;
    int numSubdivide = 1;
    bool converged = false;
    double dW = 0.0;

    while (!converged && numSubdivide <= maxSubdivisions) {
        bool subIncrementDone = false;
        for (int strategy = 0; strategy < 3 && !subIncrementDone; strategy++) {
            qT = basicForce;
            kvT = basicStiffness;
            for (int i = 0; i < n; i++) {
                trialDeformation[static_cast<std::size_t>(i)] =
                    sectionDeformation[static_cast<std::size_t>(i)];
                trialFlexibility[static_cast<std::size_t>(i)] =
                    sectionFlexibility[static_cast<std::size_t>(i)];
                trialResultant[static_cast<std::size_t>(i)] =
                    sectionResultant[static_cast<std::size_t>(i)];
            }
            for (int r = 0; r < 3; r++) {
                dq(r) = 0.0;
                for (int c = 0; c < 3; c++)
                    dq(r) += kvT(r, c) * dvTrial[c];
            }
            qT += dq;

            const int numIters = strategy == 1 ? 10 * maxIters : maxIters;
            for (int j = 0; j < numIters; j++) {
                f.Zero();
                vr.Zero();
                for (int i = 0; i < n; i++) {
                    SectionForceDeformation &section = *sections[static_cast<std::size_t>(i)];
                    const int order = section.getOrder();
                    Vector &vsT = trialDeformation[static_cast<std::size_t>(i)];
                    Matrix &fsT = trialFlexibility[static_cast<std::size_t>(i)];
                    Vector &ssT = trialResultant[static_cast<std::size_t>(i)];
                    double *s = &work.scratch[0](0);
                    double *ds = &work.scratch[1](0);
                    double *dvs = &work.scratch[2](0);
                    Vector sv(s, order), dsv(ds, order), dvsv(dvs, order);
                    sectionForces(i, xi[i], oneOverL, qT, sv);
                    for (int a = 0; a < order; a++)
                        ds[a] = s[a] - ssT(a);
                    const Matrix &F = (strategy == 0 || (strategy == 2 && j > 0))
                                          ? fsT
                                          : section.getInitialFlexibility();
                    dvsv.addMatrixVector(0.0, F, dsv, 1.0);
                    if (stateFlag != 0)
                        vsT += dvsv;
                    section.setTrialSectionDeformation(vsT);
                    ssT = section.getStressResultant();
                    fsT = section.getSectionFlexibility();
                    if (!flexible(fsT))
                        fsT = section.getInitialFlexibility();
                    for (int a = 0; a < order; a++)
                        ds[a] = s[a] - ssT(a);
                    dvsv.addMatrixVector(0.0, fsT, dsv, 1.0);
                    dvsv += vsT;
                    addFlexibility(i, xi[i], wt[i], oneOverL, fsT, f, &dvsv, vr);
                }
                f *= L;
                vr *= L;
                // A singular flexibility leaves no stiffness to iterate with:
                // this strategy has failed, and the next one (or a smaller
                // sub-increment) takes over.
                if (f.Solve(work.identity, kvT) != 0) {
                    *consoleStream << "NLBeamColumn2d::update() -- could not invert flexibility\n";
                    if (strategy == 2) {
                        for (int r = 0; r < 3; r++)
                            dvTrial[r] /= 10.0;
                        numSubdivide++;
                    }
                    break;
                }

                for (int r = 0; r < 3; r++)
                    dv(r) = vStart[r] + dvTrial[r] - vr(r);
                dq.addMatrixVector(0.0, kvT, dv, 1.0);
                dW = dv ^ dq;
                qT += dq;

                if (std::fabs(dW) < tol) {
                    double remaining = 0.0;
                    for (int r = 0; r < 3; r++) {
                        dvToDo[r] -= dvTrial[r];
                        vStart[r] += dvTrial[r];
                        remaining += dvToDo[r] * dvToDo[r];
                    }
                    if (std::sqrt(remaining) <= DBL_EPSILON) {
                        converged = true;
                    } else {
                        for (int r = 0; r < 3; r++)
                            dvTrial[r] = dvToDo[r];
                        numSubdivide = 1;
                    }
                    basicStiffness = kvT;
                    basicForce = qT;
                    for (int i = 0; i < n; i++) {
                        sectionDeformation[static_cast<std::size_t>(i)] =
                            trialDeformation[static_cast<std::size_t>(i)];
                        sectionFlexibility[static_cast<std::size_t>(i)] =
                            trialFlexibility[static_cast<std::size_t>(i)];
                        sectionResultant[static_cast<std::size_t>(i)] =
                            trialResultant[static_cast<std::size_t>(i)];
                    }
                    subIncrementDone = true;
                    break;
                }
                if (j == numIters - 1 && strategy == 2) {
                    for (int r = 0; r < 3; r++)
                        dvTrial[r] /= 10.0;
                    numSubdivide++;
                }
            }
        }
    }
    if (converged) {
        stateFlag = 1;
        return 0;
    }
    *consoleStream << "WARNING - NLBeamColumn2d::update - failed to get compatable "
                   << "element forces & deformations for element: " << getTag() << "(dW: << " << dW
                   << ")\n";
    return -1;
}

const Matrix &NLBeamColumn2d::getTangentStiff() {
    if (!connected) {
        shared().mass.Zero();
        return shared().mass;
    }
    transformation->update();
    return transformation->getGlobalStiffMatrix(basicStiffness, basicForce);
}

const Matrix &NLBeamColumn2d::getInitialStiff() {
    if (initialStiffness != nullptr)
        return *initialStiffness;
    if (!connected) {
        shared().mass.Zero();
        return shared().mass;
    }
    const int n = sectionCount;
    const double *xi = GaussLobattoQuadRule1d01::tablePoints(n);
    const double *wt = GaussLobattoQuadRule1d01::tableWeights(n);
    const double L = transformation->getInitialLength();
    Matrix &f = shared().flexibility;
    f.Zero();
    Vector unused(3);
    for (int i = 0; i < n; i++)
        addFlexibility(i, xi[i], wt[i], 1.0 / L,
                       sections[static_cast<std::size_t>(i)]->getInitialFlexibility(), f, nullptr,
                       unused);
    f *= L;
    Matrix kv0(3, 3);
    if (f.Solve(shared().identity, kv0) < 0)
        *consoleStream << "NLBeamColumn2d::getInitialStiff() -- could not invert flexibility\n";
    initialStiffness = new Matrix(transformation->getInitialGlobalStiffMatrix(kv0));
    return *initialStiffness;
}

const Matrix &NLBeamColumn2d::getMass() {
    Matrix &M = shared().mass;
    M.Zero();
    if (rho != 0.0 && connected) {
        double m = 0.5 * rho * transformation->getInitialLength();
        M(0, 0) = M(1, 1) = M(3, 3) = M(4, 4) = m;
    }
    return M;
}

int NLBeamColumn2d::commitState() {
    int result = Element::commitState();
    if (result != 0) {
        *consoleStream << "NLBeamColumn2d::commitState () - failed in base class";
        return result;
    }
    for (int i = 0; i < sectionCount; i++) {
        committedSectionDeformation[static_cast<std::size_t>(i)] =
            sectionDeformation[static_cast<std::size_t>(i)];
        result = sections[static_cast<std::size_t>(i)]->commitState();
        if (result != 0)
            return result;
    }
    if (transformation != nullptr) {
        result = transformation->commitState();
        if (result != 0)
            return result;
    }
    committedBasicStiffness = basicStiffness;
    committedBasicForce = basicForce;
    return 0;
}

int NLBeamColumn2d::revertToLastCommit() {
    for (int i = 0; i < sectionCount; i++) {
        SectionForceDeformation &section = *sections[static_cast<std::size_t>(i)];
        sectionDeformation[static_cast<std::size_t>(i)] =
            committedSectionDeformation[static_cast<std::size_t>(i)];
        int result = section.revertToLastCommit();
        section.setTrialSectionDeformation(sectionDeformation[static_cast<std::size_t>(i)]);
        sectionResultant[static_cast<std::size_t>(i)] = section.getStressResultant();
        sectionFlexibility[static_cast<std::size_t>(i)] = section.getSectionFlexibility();
        if (result != 0)
            return result;
    }
    if (transformation != nullptr) {
        int result = transformation->revertToLastCommit();
        if (result != 0)
            return result;
    }
    basicForce = committedBasicForce;
    basicStiffness = committedBasicStiffness;
    stateFlag = 0;
    return 0;
}

int NLBeamColumn2d::revertToStart() {
    for (int i = 0; i < sectionCount; i++) {
        sectionFlexibility[static_cast<std::size_t>(i)].Zero();
        sectionDeformation[static_cast<std::size_t>(i)].Zero();
        sectionResultant[static_cast<std::size_t>(i)].Zero();
        int result = sections[static_cast<std::size_t>(i)]->revertToStart();
        if (result != 0)
            return result;
    }
    if (transformation != nullptr) {
        int result = transformation->revertToStart();
        if (result != 0)
            return result;
    }
    committedBasicForce.Zero();
    committedBasicStiffness.Zero();
    basicForce.Zero();
    basicStiffness.Zero();
    stateFlag = 0;
    return 0;
}

void NLBeamColumn2d::zeroLoad() {
    if (sectionLoadForce != nullptr) {
        sectionLoadForce->Zero();
        basicReaction[0] = basicReaction[1] = basicReaction[2] = 0.0;
    }
    loadVector.Zero();
}

int NLBeamColumn2d::addLoad(ElementalLoad *theLoad, double loadFactor) {
    if (theLoad == nullptr || !connected) {
        *consoleStream << "NLBeamColumn2d::addLoad() -- load type unknown for element with tag: "
                       << getTag() << "\n";
        return -1;
    }
    const int n = sectionCount;
    if (sectionLoadForce == nullptr)
        sectionLoadForce = new Matrix(3, n);
    int type = 0;
    const Vector &data = theLoad->getData(type, loadFactor);
    const double L = transformation->getInitialLength();
    const double *xi = GaussLobattoQuadRule1d01::tablePoints(n);
    Matrix &S = *sectionLoadForce;
    if (type == 3) {
        const double wt = data(0) * loadFactor;
        const double wa = data(1) * loadFactor;
        for (int i = 0; i < n; i++) {
            const double x = xi[i] * L;
            S(0, i) += wa * (L - x);
            S(1, i) += wt * 0.5 * x * (x - L);
            S(2, i) += wt * (x - 0.5 * L);
        }
        basicReaction[0] -= wa * L;
        basicReaction[1] -= 0.5 * wt * L;
        basicReaction[2] -= 0.5 * wt * L;
        return 0;
    }
    if (type == 4) {
        const double P = data(0) * loadFactor;
        const double N = data(1) * loadFactor;
        const double aOverL = data(2);
        const double a = aOverL * L;
        const double V1 = P * (1.0 - aOverL);
        const double V2 = P * aOverL;
        for (int i = 0; i < n; i++) {
            const double x = xi[i] * L;
            if (x <= a) {
                S(0, i) += N;
                S(1, i) -= x * V1;
                S(2, i) -= V1;
            } else {
                S(1, i) -= (L - x) * V2;
                S(2, i) += V2;
            }
        }
        basicReaction[0] -= N;
        basicReaction[1] -= V1;
        basicReaction[2] -= V2;
        return 0;
    }
    *consoleStream << "NLBeamColumn2d::addLoad() -- load type unknown for element with tag: "
                   << getTag() << "\n";
    return -1;
}

int NLBeamColumn2d::addInertiaLoadToUnbalance(const Vector &accel) {
    if (rho == 0.0 || !connected)
        return 0;
    const Vector &RI = nodes[0]->getRV(accel);
    const double RI0 = RI(0), RI1 = RI(1);
    const Vector &RJ = nodes[1]->getRV(accel);
    const double m = 0.5 * rho * transformation->getInitialLength();
    loadVector(0) -= m * RI0;
    loadVector(1) -= m * RI1;
    loadVector(3) -= m * RJ(0);
    loadVector(4) -= m * RJ(1);
    return 0;
}

const Vector &NLBeamColumn2d::getResistingForce() {
    if (!connected) {
        shared().force.Zero();
        return shared().force;
    }
    transformation->update();
    Vector &p0 = shared().p0;
    for (int i = 0; i < 3; i++)
        p0(i) = basicReaction[i];
    return transformation->getGlobalResistingForce(basicForce, p0);
}

const Vector &NLBeamColumn2d::getResistingForceIncInertia() {
    Vector &P = shared().force;
    P = getResistingForce();
    if (!connected)
        return P;
    if (rho != 0.0) {
        const double m = 0.5 * rho * transformation->getInitialLength();
        const Vector &aI = nodes[0]->getTrialAccel();
        P(0) += m * aI(0);
        P(1) += m * aI(1);
        const Vector &aJ = nodes[1]->getTrialAccel();
        P(3) += m * aJ(0);
        P(4) += m * aJ(1);
        if (alphaM != 0.0 || betaK != 0.0 || betaK0 != 0.0 || betaKc != 0.0)
            P += getRayleighDampingForces();
    } else if (betaK != 0.0 || betaK0 != 0.0 || betaKc != 0.0) {
        P += getRayleighDampingForces();
    }
    return P;
}

bool NLBeamColumn2d::curvature(int i, double &kappa) {
    const ID &codes = sections[static_cast<std::size_t>(i)]->getType();
    for (int j = 0; j < codes.Size(); j++)
        if (codes(j) == codeMz) {
            kappa = sections[static_cast<std::size_t>(i)]->getSectionDeformation()(j);
            return true;
        }
    return false;
}

bool NLBeamColumn2d::compSectionDispls(std::vector<Vector> &coords, std::vector<Vector> &displs) {
    if (!connected)
        return false;
    const int n = sectionCount;
    transformation->update();
    const Vector &ub = transformation->getBasicTrialDisp();
    const double *xi = GaussLobattoQuadRule1d01::tablePoints(n);
    const double L = transformation->getInitialLength();
    Matrix ls(n, n);
    getCBDIinfluenceMatrix(n, xi, L, ls);
    Vector kappa(n);
    for (int i = 0; i < n; i++)
        if (!curvature(i, kappa(i))) {
            // Not a reason to end the program: there is nothing to draw.
            *consoleStream << "FATAL NLBeamColumn2d::compSectionDispls - section does not provide "
                              "Mz response\n";
            return false;
        }
    Vector w(n);
    w.addMatrixVector(0.0, ls, kappa, 1.0);
    coords.assign(static_cast<std::size_t>(n), Vector(2));
    displs.assign(static_cast<std::size_t>(n), Vector(2));
    Vector local(2), basic(2);
    for (int i = 0; i < n; i++) {
        local(0) = xi[i] * L;
        local(1) = 0.0;
        coords[static_cast<std::size_t>(i)] = transformation->getPointGlobalCoordFromLocal(local);
        basic(0) = xi[i] * ub(0);
        basic(1) = w(i);
        displs[static_cast<std::size_t>(i)] =
            transformation->getPointGlobalDisplFromBasic(xi[i], basic);
    }
    return true;
}

int NLBeamColumn2d::displaySelf(Renderer &viewer, int displayMode, float fact) {
    if (!connected)
        return 0;
    const Vector &crdI = nodes[0]->getCoords();
    const Vector &crdJ = nodes[1]->getCoords();
    const Vector &dispI = nodes[0]->getDisp();
    const Vector &dispJ = nodes[1]->getDisp();
    Vector v1(2), v2(2);
    if (displayMode == 2) {
        for (int i = 0; i < 2; i++) {
            v1(i) = crdI(i) + fact * dispI(i);
            v2(i) = crdJ(i) + fact * dispJ(i);
        }
        return viewer.drawLine(v1, v2, 1.0, 1.0, 1, 1);
    }
    if (displayMode == 1) {
        std::vector<Vector> coords, displs;
        if (!compSectionDispls(coords, displs))
            return 0;
        for (int i = 0; i < 2; i++)
            v1(i) = crdI(i) + fact * dispI(i);
        for (std::size_t s = 0; s < coords.size(); s++) {
            for (int i = 0; i < 2; i++)
                v2(i) = coords[s](i) + fact * displs[s](i);
            int result = viewer.drawLine(v1, v2, 1.0, 1.0, 1, 1);
            if (result != 0)
                return result;
            v1 = v2;
        }
        for (int i = 0; i < 2; i++)
            v2(i) = crdJ(i) + fact * dispJ(i);
        return viewer.drawLine(v1, v2, 1.0, 1.0, 1, 1);
    }
    if (displayMode == 3) {
        const double *xi = GaussLobattoQuadRule1d01::tablePoints(sectionCount);
        const double L = transformation->getInitialLength();
        v1(0) = crdI(0);
        v1(1) = crdI(1);
        for (int i = 0; i < sectionCount; i++) {
            double kappa = 0.0;
            if (!curvature(i, kappa)) {
                *consoleStream << "FATAL NLBeamColumn2d::displaySelf - section does not provide "
                                  "Mz response\n";
                return 0;
            }
            const double s = xi[i] * L;
            const double k = fact * kappa;
            v2(0) = crdI(0) + s * chordCos - k * chordSin;
            v2(1) = crdI(1) + s * chordSin + k * chordCos;
            int result = viewer.drawLine(v1, v2, 1.0, 1.0, 1, 1);
            if (result != 0)
                return result;
            v1 = v2;
        }
        v2(0) = crdJ(0);
        v2(1) = crdJ(1);
        return viewer.drawLine(v1, v2, 1.0, 1.0, 1, 1);
    }
    return 0;
}

const Vector &NLBeamColumn2d::localForces(const Vector &q) {
    Vector &P = shared().force;
    const double L = connected ? transformation->getInitialLength() : 1.0;
    const double V = (q(1) + q(2)) / L;
    P(0) = basicReaction[0] - q(0);
    P(3) = q(0);
    P(2) = q(1);
    P(5) = q(2);
    P(1) = V + basicReaction[1];
    P(4) = basicReaction[2] - V;
    return P;
}

ResponseHandle *NLBeamColumn2d::setResponse(const char **argv, int argc, Information &info) {
    if (argc < 1)
        return nullptr;
    if (is(argv[0], "force") || is(argv[0], "forces") || is(argv[0], "globalForce") ||
        is(argv[0], "globalForces"))
        return new ElementResponseHandle(this, 1, Vector(6));
    if (is(argv[0], "localForce") || is(argv[0], "localForces"))
        return new ElementResponseHandle(this, 2, Vector(6));
    if (is(argv[0], "section") && argc >= 3) {
        int k = std::atoi(argv[1]);
        if (k >= 1 && k <= sectionCount)
            return sections[static_cast<std::size_t>(k - 1)]->setResponse(argv + 2, argc - 2, info);
    }
    return nullptr;
}

int NLBeamColumn2d::getResponse(int responseID, Information &info) {
    switch (responseID) {
    case 1:
        return info.setVector(getResistingForce());
    case 2:
        return info.setVector(localForces(basicForce));
    default:
        return -1;
    }
}

int NLBeamColumn2d::setParameter(const char **argv, int argc, Information &info) {
    if (argc < 1)
        return -1;
    if (is(argv[0], "rho")) {
        info.kind = Information::DoubleKind;
        return 1;
    }
    if (is(argv[0], "section")) {
        if (argc < 5) {
            *consoleStream << "For now: cannot handle parameters of the section itself."
                           << "\n";
            return -1;
        }
        int sectionTag = std::atoi(argv[1]);
        int result = 0;
        for (SectionForceDeformation *section : sections)
            if (section->getTag() == sectionTag)
                result = section->setParameter(argv + 2, argc - 2, info);
        if (result < 0) {
            *consoleStream << "NLBeamColumn2d::setParameter() - could not set parameter. "
                           << "\n";
            return -1;
        }
        return result;
    }
    return -1;
}

int NLBeamColumn2d::updateParameter(int parameterID, Information &info) {
    if (parameterID == 1) {
        rho = info.doubleValue;
        return 0;
    }
    if (parameterID < 1) {
        *consoleStream << "NLBeamColumn2d::updateParameter() - could not update parameter. "
                       << "\n";
        return -1;
    }
    const int sectionTag = static_cast<int>(parameterID * 0.00001);
    int result = -1;
    for (SectionForceDeformation *section : sections)
        if (section->getTag() == sectionTag)
            result = section->updateParameter(parameterID, info);
    if (result < 0)
        *consoleStream << "NLBeamColumn2d::updateParameter() - could not update parameter. "
                       << "\n";
    return result;
}

void NLBeamColumn2d::Print(MessageStream &s, int flag) {
    const int n = sectionCount;
    if (flag == -1) {
        s << "NL_BEAM\t" << getTag() << "\t" << (n > 0 ? sections[0]->getTag() : 0) << "\t"
          << (n > 0 ? sections[static_cast<std::size_t>(n - 1)]->getTag() : 0) << "\t"
          << nodeTags(0) << "\t" << nodeTags(1) << "\t0\t0.0000000\n";
        return;
    }
    s << "\nElement: " << getTag() << " Type: NLBeamColumn2d ";
    s << "\tConnected Nodes: " << nodeTags;
    s << "\tNumber of Sections: " << n;
    if (flag == 1) {
        s << "\tMass density: " << rho;
        for (int i = 0; i < n; i++) {
            s << "\nSection " << i << " :";
            sections[static_cast<std::size_t>(i)]->Print(s, 0);
        }
        return;
    }
    s << "\tMass density: " << rho << "\n";
    const double L = connected ? transformation->getInitialLength() : 1.0;
    const double N = committedBasicForce(0);
    const double M1 = committedBasicForce(1);
    const double M2 = committedBasicForce(2);
    const double V = (M1 + M2) / L;
    s << "\tEnd 1 Forces (P V M): " << basicReaction[0] - N << " " << V + basicReaction[1] << " "
      << M1 << "\n";
    s << "\tEnd 2 Forces (P V M): " << N << " " << basicReaction[2] - V << " " << M2 << "\n";
}

int NLBeamColumn2d::sendSelf(int commitTag, ObjectChannel &channel) {
    if (transformation == nullptr)
        return -1;
    if (transformation->getDbTag() == 0)
        transformation->setDbTag(channel.newDbTag());
    ID idData(9);
    idData(0) = getTag();
    idData(1) = nodeTags(0);
    idData(2) = nodeTags(1);
    idData(3) = sectionCount;
    idData(4) = maxIters;
    idData(5) = stateFlag;
    idData(6) = transformation->getClassTag();
    idData(7) = transformation->getDbTag();
    idData(8) = 0;
    if (channel.sendID(getDbTag(), commitTag, idData) < 0) {
        *consoleStream << "NLBeamColumn2d::sendSelf() - failed to send ID data\n";
        return -1;
    }
    if (transformation->sendSelf(commitTag, channel) < 0) {
        *consoleStream << "NLBeamColumn2d::sendSelf() - failed to send crdTranf\n";
        return -1;
    }
    ID idSections(2 * sectionCount);
    int total = 0;
    for (int i = 0; i < sectionCount; i++) {
        SectionForceDeformation *section = sections[static_cast<std::size_t>(i)];
        if (section->getDbTag() == 0)
            section->setDbTag(channel.newDbTag());
        idSections(2 * i) = section->getClassTag();
        idSections(2 * i + 1) = section->getDbTag();
        total += section->getOrder();
    }
    if (channel.sendID(getDbTag(), commitTag, idSections) < 0) {
        *consoleStream << "NLBeamColumn2d::sendSelf() - failed to send ID data\n";
        return -1;
    }
    for (int i = 0; i < sectionCount; i++)
        if (sections[static_cast<std::size_t>(i)]->sendSelf(commitTag, channel) < 0) {
            *consoleStream << "NLBeamColumn2d::sendSelf() - section: " << i
                           << " failed to send itself\n";
            return -1;
        }
    Vector data(14 + total);
    int k = 0;
    data(k++) = rho;
    data(k++) = tol;
    for (int i = 0; i < 3; i++)
        data(k++) = committedBasicForce(i);
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            data(k++) = committedBasicStiffness(i, j);
    for (int i = 0; i < sectionCount; i++) {
        const Vector &e = committedSectionDeformation[static_cast<std::size_t>(i)];
        for (int j = 0; j < e.Size(); j++)
            data(k++) = e(j);
    }
    if (channel.sendVector(getDbTag(), commitTag, data) < 0) {
        *consoleStream << "NLBeamColumn2d::sendSelf() - failed to send Vector data\n";
        return -1;
    }
    return 0;
}

int NLBeamColumn2d::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) {
    ID idData(9);
    if (channel.recvID(getDbTag(), commitTag, idData) < 0) {
        *consoleStream << "NLBeamColumn2d::recvSelf() - failed to recv ID data\n";
        return -1;
    }
    const int n = idData(3);
    // A count the element cannot hold is a damaged record, not a model.
    if (n < minSections || n > maxSections) {
        *consoleStream << "NLBeamColumn2d::recvSelf() - " << n
                       << " sections: the element takes 2 to 10\n";
        return -1;
    }
    setTag(idData(0));
    nodeTags(0) = idData(1);
    nodeTags(1) = idData(2);
    maxIters = idData(4);
    stateFlag = idData(5);

    const int transfClass = idData(6);
    if (transformation == nullptr || transformation->getClassTag() != transfClass) {
        delete transformation;
        transformation = broker.getCrdTransf2d(transfClass);
        if (transformation == nullptr) {
            *consoleStream << "NLBeamColumn2d::recvSelf() - failed to obtain a CrdTrans object "
                              "with classTag "
                           << transfClass << "\n";
            return -2;
        }
    }
    transformation->setDbTag(idData(7));
    if (transformation->recvSelf(commitTag, channel, broker) < 0) {
        *consoleStream << "NLBeamColumn2d::sendSelf() - failed to recv crdTranf\n";
        return -3;
    }

    ID idSections(2 * n);
    if (channel.recvID(getDbTag(), commitTag, idSections) < 0) {
        *consoleStream << "NLBeamColumn2d::recvSelf() - failed to recv ID data\n";
        return -1;
    }
    if (n != sectionCount) {
        deleteSections();
        sectionCount = 0;
        sections.assign(static_cast<std::size_t>(n), nullptr);
        for (int k = 0; k < n; k++) {
            SectionForceDeformation *section = broker.getNewSection(idSections(2 * k));
            if (section == nullptr) {
                // Not a reason to end the program: the restore fails.
                *consoleStream << "NLBeamColumn2d::recvSelf() - "
                               << "Broker could not create Section of class type"
                               << idSections(2 * k) << "\n";
                deleteSections();
                return -1;
            }
            sections[static_cast<std::size_t>(k)] = section;
            section->setDbTag(idSections(2 * k + 1));
            if (section->recvSelf(commitTag, channel, broker) < 0) {
                *consoleStream << "NLBeamColumn2d::recvSelf() - section " << k
                               << "failed to recv itself\n";
                deleteSections();
                return -1;
            }
        }
        sectionCount = n;
        sectionFlexibility.assign(static_cast<std::size_t>(n), Matrix());
        sectionDeformation.assign(static_cast<std::size_t>(n), Vector());
        sectionResultant.assign(static_cast<std::size_t>(n), Vector());
        committedSectionDeformation.assign(static_cast<std::size_t>(n), Vector());
        trialFlexibility.assign(static_cast<std::size_t>(n), Matrix());
        trialDeformation.assign(static_cast<std::size_t>(n), Vector());
        trialResultant.assign(static_cast<std::size_t>(n), Vector());
        initializeSectionHistoryVariables();
    } else {
        for (int k = 0; k < n; k++) {
            SectionForceDeformation *&section = sections[static_cast<std::size_t>(k)];
            if (section->getClassTag() != idSections(2 * k)) {
                SectionForceDeformation *blank = broker.getNewSection(idSections(2 * k));
                if (blank == nullptr) {
                    *consoleStream << "NLBeamColumn2d::recvSelf() - "
                                   << "Broker could not create Section of class type"
                                   << idSections(2 * k) << "\n";
                    return -1;
                }
                delete section;
                section = blank;
            }
            section->setDbTag(idSections(2 * k + 1));
            if (section->recvSelf(commitTag, channel, broker) < 0) {
                *consoleStream << "NLBeamColumn2d::recvSelf() - section " << k
                               << "failed to recv itself\n";
                return -1;
            }
        }
        initializeSectionHistoryVariables();
    }

    int total = 0;
    for (SectionForceDeformation *section : sections) {
        if (section->getOrder() > maxSectionOrder) {
            *consoleStream << "NLBeamColumn2d::recvSelf() - a section of order "
                           << section->getOrder() << " is beyond the element's limits\n";
            return -1;
        }
        total += section->getOrder();
    }
    Vector data(14 + total);
    if (channel.recvVector(getDbTag(), commitTag, data) < 0) {
        *consoleStream << "NLBeamColumn2d::sendSelf() - failed to send Vector data\n";
        return -1;
    }
    int k = 0;
    rho = data(k++);
    tol = data(k++);
    for (int i = 0; i < 3; i++)
        committedBasicForce(i) = data(k++);
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            committedBasicStiffness(i, j) = data(k++);
    for (int i = 0; i < n; i++) {
        Vector &e = committedSectionDeformation[static_cast<std::size_t>(i)];
        for (int j = 0; j < e.Size(); j++)
            e(j) = data(k++);
    }
    basicStiffness = committedBasicStiffness;
    basicForce = committedBasicForce;
    stateFlag = 2;
    delete initialStiffness;
    initialStiffness = nullptr;
    return 0;
}
