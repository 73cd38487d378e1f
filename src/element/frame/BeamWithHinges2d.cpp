#include "element/frame/BeamWithHinges2d.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/ClassTags.h"
#include "core/Information.h"
#include "core/MessageStream.h"
#include "domain/Domain.h"
#include "domain/ElementResponseHandle.h"
#include "domain/ElementalLoad.h"
#include "domain/Node.h"
#include "domain/Renderer.h"
#include "element/geometry/CrdTransf2d.h"
#include "material/section/SectionForceDeformation.h"
#include "persistence/FEM_ObjectBroker.h"
#include "persistence/ObjectChannel.h"

namespace {

const int codeMz = 1;
const int codeP = 2;
const int codeVy = 3;

// The largest hinge-section order the element's work arrays hold.
const int maxHingeOrder = 16;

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

struct SharedResults {
    Matrix matrix{6, 6};
    Vector force{6};
    Vector local{6};
    Vector plastic{3};
    Matrix flexibility{3, 3};
    Matrix interior{2, 2};
    Matrix identity{3, 3};
    Matrix kb0{3, 3};
    // The iteration's own vectors, sized once.
    Vector dq{3}, vr{3}, dvr{3}, p0{3};
    Vector s{maxHingeOrder}, de{maxHingeOrder};
    SharedResults() {
        for (int i = 0; i < 3; i++)
            identity(i, i) = 1.0;
    }
};

SharedResults &shared() {
    static SharedResults results;
    return results;
}

} // namespace

BeamWithHinges2d::BeamWithHinges2d()
    : Element(0, classTags::element::BeamWithHinges2d), E(0.0), A(0.0), I(0.0), alphaI(0.0),
      alphaJ(0.0), rho(0.0), sections{nullptr, nullptr}, transformation(nullptr),
      nodeTags(2), nodes{nullptr, nullptr}, kb(3, 3), q(3), loadVector(6), kbCommit(3, 3),
      qCommit(3), stateFlag(0), maxIters(0), tolerance(0.0),
      sectionLoads(nullptr), R0{0.0, 0.0, 0.0}, V0{0.0, 0.0, 0.0}, connected(false) {}

BeamWithHinges2d::~BeamWithHinges2d() {
    delete sections[0];
    delete sections[1];
    delete transformation;
    delete sectionLoads;
}

bool BeamWithHinges2d::setNodePtrs(Domain *theDomain) {
    nodes[0] = theDomain->getNode(nodeTags(0));
    nodes[1] = theDomain->getNode(nodeTags(1));
    // Not a reason to end the program: the element is left unconnected.
    if (nodes[0] == nullptr) {
        *consoleStream << "BeamWithHinges2d::setNodePtrs() -- node 1 does not exist\n";
        return false;
    }
    if (nodes[1] == nullptr) {
        *consoleStream << "BeamWithHinges2d::setNodePtrs() -- node 2 does not exist\n";
        return false;
    }
    if (nodes[0]->getNumDOF() != 3 || nodes[1]->getNumDOF() != 3) {
        *consoleStream << "BeamWithHinges2d::setNodePtrs() -- nodal dof is not three";
        return false;
    }
    return true;
}

void BeamWithHinges2d::setDomain(Domain *theDomain) {
    connected = false;
    if (theDomain == nullptr) {
        nodes[0] = nodes[1] = nullptr;
        return;
    }
    if (!setNodePtrs(theDomain)) {
        nodes[0] = nodes[1] = nullptr;
        return;
    }
    DomainItem::setDomain(theDomain);
    if (transformation == nullptr || transformation->initialize(nodes[0], nodes[1]) != 0) {
        *consoleStream << "BeamWithHinges2d::setDomain() -- failed to initialize coordinate "
                          "transformation\n";
        nodes[0] = nodes[1] = nullptr;
        return;
    }
    if (transformation->getInitialLength() == 0.0) {
        *consoleStream << "BeamWithHinges2d::setDomain() -- element has zero length\n";
        nodes[0] = nodes[1] = nullptr;
        return;
    }
    connected = true;
    if (stateFlag == 2)
        transformation->update();
    else
        update();
}

void BeamWithHinges2d::sizeHinges() {
    for (int h = 0; h < 2; h++) {
        int order = sections[h] != nullptr ? sections[h]->getOrder() : 0;
        fs[h] = Matrix(order, order);
        sr[h] = Vector(order);
        e[h] = Vector(order);
        eCommit[h] = Vector(order);
    }
}

int BeamWithHinges2d::getNumNodes() const {
    return 2;
}

const ID &BeamWithHinges2d::getNodeTags() const {
    return nodeTags;
}

Node **BeamWithHinges2d::getNodePtrs() {
    return nodes;
}

int BeamWithHinges2d::getNumDOF() const {
    return 6;
}

void BeamWithHinges2d::interiorFlexibility(double L, double &fa, Matrix &fint, Matrix &f) const {
    const double lpI = alphaI * L;
    const double lpJ = alphaJ * L;
    const double Lint = L - lpI - lpJ;
    fa = Lint / (E * A);
    const double fm = Lint / (3.0 * E * I);
    const double fe[2][2] = {{fm, -0.5 * fm}, {-0.5 * fm, fm}};
    const double T[2][2] = {{1.0 - alphaI, -alphaI}, {-alphaJ, 1.0 - alphaJ}};
    for (int r = 0; r < 2; r++)
        for (int c = 0; c < 2; c++) {
            double sum = 0.0;
            for (int a = 0; a < 2; a++)
                for (int b = 0; b < 2; b++)
                    sum += T[a][r] * fe[a][b] * T[b][c];
            fint(r, c) = sum;
        }
    f.Zero();
    f(0, 0) = fa;
    f(1, 1) = fint(0, 0);
    f(1, 2) = fint(0, 1);
    f(2, 1) = fint(1, 0);
    f(2, 2) = fint(1, 1);
}

void BeamWithHinges2d::hingeForces(int h, double xi, double L, Vector &s) const {
    const ID &codes = sections[h]->getType();
    for (int i = 0; i < codes.Size(); i++) {
        switch (codes(i)) {
        case codeMz:
            s(i) = (xi - 1.0) * q(1) + xi * q(2);
            if (sectionLoads != nullptr)
                s(i) += (*sectionLoads)(1, h);
            break;
        case codeP:
            s(i) = q(0);
            if (sectionLoads != nullptr)
                s(i) += (*sectionLoads)(0, h);
            break;
        case codeVy:
            s(i) = (q(1) + q(2)) / L;
            if (sectionLoads != nullptr)
                s(i) += (*sectionLoads)(2, h);
            break;
        default:
            s(i) = 0.0;
            break;
        }
    }
}

void BeamWithHinges2d::addHingeFlexibility(int h, double xi, double lp, double L, const Matrix &F,
                                           Matrix &f) const {
    const ID &codes = sections[h]->getType();
    const int n = codes.Size();
    double B[maxHingeOrder][3] = {};
    for (int i = 0; i < n; i++)
        for (int j = 0; j < n; j++) {
            switch (codes(i)) {
            case codeMz:
                B[j][1] += lp * (xi - 1.0) * F(j, i);
                B[j][2] += lp * xi * F(j, i);
                break;
            case codeP:
                B[j][0] += lp * F(j, i);
                break;
            case codeVy:
                B[j][1] += F(j, i);
                B[j][2] += F(j, i);
                break;
            default:
                break;
            }
        }
    for (int i = 0; i < n; i++)
        for (int k = 0; k < 3; k++) {
            switch (codes(i)) {
            case codeMz:
                f(1, k) += (xi - 1.0) * B[i][k];
                f(2, k) += xi * B[i][k];
                break;
            case codeP:
                f(0, k) += B[i][k];
                break;
            case codeVy:
                f(1, k) += B[i][k] / L;
                f(2, k) += B[i][k] / L;
                break;
            default:
                break;
            }
        }
}

void BeamWithHinges2d::addHingeDeformation(int h, double xi, double lp, const Vector &d,
                                           Vector &vr) const {
    const ID &codes = sections[h]->getType();
    for (int i = 0; i < codes.Size(); i++) {
        switch (codes(i)) {
        case codeMz:
            vr(1) += lp * (xi - 1.0) * d(i);
            vr(2) += lp * xi * d(i);
            break;
        case codeP:
            vr(0) += lp * d(i);
            break;
        case codeVy:
            vr(1) += d(i);
            vr(2) += d(i);
            break;
        default:
            break;
        }
    }
}

const Matrix &BeamWithHinges2d::getInitialStiff() {
    if (!connected) {
        shared().matrix.Zero();
        return shared().matrix;
    }
    const double L = transformation->getInitialLength();
    const double lp[2] = {alphaI * L, alphaJ * L};
    const double xi[2] = {0.5 * lp[0] / L, (L - 0.5 * lp[1]) / L};
    SharedResults &work = shared();
    double fa = 0.0;
    interiorFlexibility(L, fa, work.interior, work.flexibility);
    for (int h = 0; h < 2; h++)
        if (sections[h] != nullptr && lp[h] > 0.0)
            addHingeFlexibility(h, xi[h], lp[h], L, sections[h]->getInitialFlexibility(),
                                work.flexibility);
    if (work.flexibility.Solve(work.identity, work.kb0) < 0)
        *consoleStream << "BeamWithHinges2d::update() -- could not invert flexibility\n";
    return transformation->getInitialGlobalStiffMatrix(work.kb0);
}

int BeamWithHinges2d::update() {
    if (!connected)
        return -1;
    if (stateFlag == 2)
        revertToLastCommit();
    transformation->update();
    const Vector &v = transformation->getBasicTrialDisp();
    const Vector &dv = transformation->getBasicIncrDeltaDisp();

    const double L = transformation->getInitialLength();
    const double lp[2] = {alphaI * L, alphaJ * L};
    const double xi[2] = {0.5 * lp[0] / L, (L - 0.5 * lp[1]) / L};
    SharedResults &work = shared();
    Matrix &f = work.flexibility;
    Matrix &fint = work.interior;
    double fa = 0.0;
    interiorFlexibility(L, fa, fint, f);

    Vector &dq = work.dq, &vr = work.vr, &dvr = work.dvr, &s = work.s, &de = work.de;
    dq.addMatrixVector(0.0, kb, dv, 1.0);
    for (int iter = 0; iter < maxIters; iter++) {
        q += dq;
        interiorFlexibility(L, fa, fint, f);
        vr(0) = fa * q(0) + V0[0];
        vr(1) = fint(0, 0) * q(1) + fint(0, 1) * q(2) + V0[1];
        vr(2) = fint(1, 0) * q(1) + fint(1, 1) * q(2) + V0[2];
        for (int h = 0; h < 2; h++) {
            if (sections[h] == nullptr || lp[h] <= 0.0)
                continue;
            const int order = sections[h]->getOrder();
            Vector sh(&s(0), order), deh(&de(0), order);
            hingeForces(h, xi[h], L, sh);
            sh -= sr[h];
            deh.addMatrixVector(0.0, fs[h], sh, 1.0);
            if (stateFlag != 0)
                e[h] += deh;
            hingeForces(h, xi[h], L, sh);
            sections[h]->setTrialSectionDeformation(e[h]);
            sr[h] = sections[h]->getStressResultant();
            fs[h] = sections[h]->getSectionFlexibility();
            if (!flexible(fs[h]))
                fs[h] = sections[h]->getInitialFlexibility();
            sh -= sr[h];
            deh.addMatrixVector(0.0, fs[h], sh, 1.0);
            deh += e[h];
            addHingeFlexibility(h, xi[h], lp[h], L, fs[h], f);
            addHingeDeformation(h, xi[h], lp[h], deh, vr);
        }
        if (f.Solve(work.identity, kb) < 0)
            *consoleStream << "BeamWithHinges2d::update() -- could not invert flexibility\n";
        for (int k = 0; k < 3; k++)
            dvr(k) = v(k) - vr(k);
        dq.addMatrixVector(0.0, kb, dvr, 1.0);
        if (std::fabs(dvr ^ dq) < tolerance)
            break;
    }
    q += dq;
    stateFlag = 1;
    return 0;
}

const Matrix &BeamWithHinges2d::getTangentStiff() {
    if (!connected) {
        shared().matrix.Zero();
        return shared().matrix;
    }
    return transformation->getGlobalStiffMatrix(kb, q);
}

const Matrix &BeamWithHinges2d::getMass() {
    Matrix &M = shared().matrix;
    M.Zero();
    if (rho != 0.0 && connected) {
        const double m = 0.5 * rho * transformation->getInitialLength();
        M(0, 0) = M(1, 1) = M(3, 3) = M(4, 4) = m;
    }
    return M;
}

int BeamWithHinges2d::commitState() {
    int result = Element::commitState();
    if (result != 0)
        *consoleStream << "BeamWithHinges2d::commitState () - failed in base class";
    for (int h = 0; h < 2; h++)
        if (sections[h] != nullptr)
            result += sections[h]->commitState();
    if (transformation != nullptr)
        result += transformation->commitState();
    kbCommit = kb;
    qCommit = q;
    eCommit[0] = e[0];
    eCommit[1] = e[1];
    return result;
}

int BeamWithHinges2d::revertToLastCommit() {
    int result = 0;
    for (int h = 0; h < 2; h++) {
        if (sections[h] == nullptr)
            continue;
        result += sections[h]->revertToLastCommit();
        sections[h]->setTrialSectionDeformation(eCommit[h]);
        e[h] = eCommit[h];
        sr[h] = sections[h]->getStressResultant();
        fs[h] = sections[h]->getSectionFlexibility();
    }
    if (transformation != nullptr)
        result += transformation->revertToLastCommit();
    kb = kbCommit;
    q = qCommit;
    stateFlag = 0;
    return result;
}

int BeamWithHinges2d::revertToStart() {
    int result = 0;
    for (int h = 0; h < 2; h++) {
        if (sections[h] == nullptr)
            continue;
        result += sections[h]->revertToStart();
        fs[h].Zero();
        e[h].Zero();
        sr[h].Zero();
        eCommit[h].Zero();
    }
    if (transformation != nullptr)
        result += transformation->revertToStart();
    kb.Zero();
    q.Zero();
    stateFlag = 0;
    return result;
}

void BeamWithHinges2d::zeroLoad() {
    if (sectionLoads != nullptr)
        sectionLoads->Zero();
    for (int i = 0; i < 3; i++)
        R0[i] = V0[i] = 0.0;
    loadVector.Zero();
}

int BeamWithHinges2d::addLoad(ElementalLoad *theLoad, double loadFactor) {
    if (theLoad == nullptr || !connected) {
        *consoleStream << "BeamWithHinges2d::addLoad() -- load type unknown for element with tag: "
                       << getTag() << "\n";
        return -1;
    }
    int type = 0;
    const Vector &data = theLoad->getData(type, loadFactor);
    if (type != 3 && type != 4) {
        *consoleStream << "BeamWithHinges2d::addLoad() -- load type unknown for element with tag: "
                       << getTag() << "\n";
        return -1;
    }
    if (sectionLoads == nullptr)
        sectionLoads = new Matrix(3, 2);
    Matrix &S = *sectionLoads;
    const double L = transformation->getInitialLength();
    const double lpI = alphaI * L;
    const double lpJ = alphaJ * L;
    const double Lint = L - lpI - lpJ;
    const double xh[2] = {0.5 * lpI, L - 0.5 * lpJ};
    const double EI = E * I;

    if (type == 3) {
        const double wy = data(0) * loadFactor;
        const double wx = data(1) * loadFactor;
        for (int h = 0; h < 2; h++) {
            const double x = xh[h];
            S(0, h) += (L - x) * wx;
            S(1, h) += (x - L) * x * wy * 0.5;
            S(2, h) += (x - 0.5 * L) * wy;
        }
        R0[0] -= wx * L;
        R0[1] -= 0.5 * wy * L;
        R0[2] -= 0.5 * wy * L;
        if (Lint == 0.0)
            return 0;
        V0[0] += Lint * (L - lpI + lpJ) * wx * 0.5 / (E * A);
        const double x1 = lpI + 0.5 * Lint * (1.0 - 1.0 / std::sqrt(3.0));
        const double x2 = lpI + 0.5 * Lint * (1.0 + 1.0 / std::sqrt(3.0));
        const double M1 = (x1 - L) * x1 * wy * 0.5;
        const double M2 = (x2 - L) * x2 * wy * 0.5;
        const double w = Lint / (2.0 * EI);
        V0[1] += w * ((x1 / L - 1.0) * M1 + (x2 / L - 1.0) * M2);
        V0[2] += w * ((x1 / L) * M1 + (x2 / L) * M2);
        return 0;
    }

    const double P = data(0) * loadFactor;
    const double Nl = data(1) * loadFactor;
    const double a = data(2) * L;
    const double V1 = (1.0 - data(2)) * P;
    const double V2 = data(2) * P;
    for (int h = 0; h < 2; h++) {
        const double x = xh[h];
        if (x > a) {
            S(1, h) -= (L - x) * V2;
            S(2, h) += V2;
        } else {
            S(0, h) += Nl;
            S(1, h) -= x * V1;
            S(2, h) -= V1;
        }
    }
    R0[0] -= Nl;
    R0[1] -= V1;
    R0[2] -= V2;
    if (Lint == 0.0)
        return 0;
    // The exact integral of two linear functions over a segment.
    auto segment = [&](double xa, double xb, double m1, double m2) {
        const double s = xb - xa;
        double b1 = xa / L - 1.0, b2 = xb / L - 1.0;
        V0[1] += s / (6.0 * EI) * ((2.0 * b1 + b2) * m1 + (b1 + 2.0 * b2) * m2);
        b1 = xa / L;
        b2 = xb / L;
        V0[2] += s / (6.0 * EI) * ((2.0 * b1 + b2) * m1 + (b1 + 2.0 * b2) * m2);
    };
    if (a < lpI) {
        segment(lpI, L - lpJ, -V2 * (L - lpI), -V2 * lpJ);
    } else if (a <= L - lpJ) {
        segment(lpI, a, -V1 * lpI, -V1 * a);
        segment(a, L - lpJ, -V1 * a, -V2 * lpJ);
        V0[0] += Nl * (a - lpI) / (E * A);
    } else {
        segment(lpI, L - lpJ, -V1 * lpI, -V1 * (L - lpJ));
        V0[0] += Nl * Lint / (E * A);
    }
    return 0;
}

int BeamWithHinges2d::addInertiaLoadToUnbalance(const Vector &accel) {
    if (rho == 0.0 || !connected)
        return 0;
    const double m = 0.5 * rho * transformation->getInitialLength();
    const Vector &RI = nodes[0]->getRV(accel);
    const double RI0 = RI(0), RI1 = RI(1);
    const Vector &RJ = nodes[1]->getRV(accel);
    loadVector(0) += m * RI0;
    loadVector(1) += m * RI1;
    loadVector(3) += m * RJ(0);
    loadVector(4) += m * RJ(1);
    return 0;
}

const Vector &BeamWithHinges2d::getResistingForce() {
    if (!connected) {
        shared().force.Zero();
        return shared().force;
    }
    Vector &p0 = shared().p0;
    for (int i = 0; i < 3; i++)
        p0(i) = R0[i];
    return transformation->getGlobalResistingForce(q, p0);
}

const Vector &BeamWithHinges2d::getResistingForceIncInertia() {
    Vector &P = shared().force;
    P = getResistingForce();
    if (!connected)
        return P;
    if (rho == 0.0) {
        if (betaK != 0.0 || betaK0 != 0.0 || betaKc != 0.0)
            P += getRayleighDampingForces();
        return P;
    }
    const double m = 0.5 * rho * transformation->getInitialLength();
    const Vector &aI = nodes[0]->getTrialAccel();
    P(0) += m * aI(0);
    P(1) += m * aI(1);
    const Vector &aJ = nodes[1]->getTrialAccel();
    P(3) += m * aJ(0);
    P(4) += m * aJ(1);
    if (alphaM != 0.0 || betaK != 0.0 || betaK0 != 0.0 || betaKc != 0.0)
        P += getRayleighDampingForces();
    return P;
}

ResponseHandle *BeamWithHinges2d::setResponse(const char **argv, int argc, Information &info) {
    if (argc < 1)
        return nullptr;
    const char *word = argv[0];
    if (is(word, "plasticDeformation") || is(word, "plasticRotation"))
        return new ElementResponseHandle(this, 1, Vector(3));
    if (is(word, "force") || is(word, "forces") || is(word, "globalForce") ||
        is(word, "globalForces"))
        return new ElementResponseHandle(this, 2, shared().force);
    if (is(word, "stiffness"))
        return new ElementResponseHandle(this, 3, shared().matrix);
    if (is(word, "localForce") || is(word, "localForces"))
        return new ElementResponseHandle(this, 4, shared().force);
    if (is(word, "section") && argc >= 2) {
        int n = std::atoi(argv[1]);
        if ((n == 1 || n == 2) && sections[n - 1] != nullptr)
            return sections[n - 1]->setResponse(argv + 2, argc - 2, info);
    }
    return nullptr;
}

int BeamWithHinges2d::getResponse(int responseID, Information &info) {
    if (!connected)
        return -1;
    const double L = transformation->getInitialLength();
    switch (responseID) {
    case 1: {
        const Vector &v = transformation->getBasicTrialDisp();
        Vector &vp = shared().plastic;
        const double g = L / (3.0 * E * I);
        vp(0) = v(0) - L / (E * A) * qCommit(0);
        vp(1) = v(1) - g * qCommit(1) + 0.5 * g * qCommit(2);
        vp(2) = v(2) + 0.5 * g * qCommit(1) - g * qCommit(2);
        return info.setVector(vp);
    }
    case 2:
        return info.setVector(getResistingForce());
    case 3:
        return info.setMatrix(getTangentStiff());
    case 4: {
        Vector &P = shared().local;
        const double V = (q(1) + q(2)) / L;
        P(0) = R0[0] - q(0);
        P(1) = V + R0[1];
        P(2) = q(1);
        P(3) = q(0);
        P(4) = R0[2] - V;
        P(5) = q(2);
        return info.setVector(P);
    }
    default:
        return -1;
    }
}

int BeamWithHinges2d::setParameter(const char **argv, int argc, Information &info) {
    if (argc < 1)
        return -1;
    int id = -1;
    if (is(argv[0], "E"))
        id = 1;
    else if (is(argv[0], "A"))
        id = 3;
    else if (is(argv[0], "I"))
        id = 4;
    if (id > 0) {
        info.kind = Information::DoubleKind;
        return id;
    }
    if (is(argv[0], "section") && argc > 2) {
        int n = std::atoi(argv[1]);
        if ((n == 1 || n == 2) && sections[n - 1] != nullptr) {
            int r = sections[n - 1]->setParameter(argv + 2, argc - 2, info);
            if (r >= 0 && r < 100)
                return 100 * n + r;
        }
    }
    return -1;
}

int BeamWithHinges2d::updateParameter(int parameterID, Information &info) {
    switch (parameterID) {
    case 1:
        E = info.doubleValue;
        return 0;
    case 3:
        A = info.doubleValue;
        return 0;
    case 4:
        I = info.doubleValue;
        return 0;
    default:
        break;
    }
    if (parameterID >= 100 && parameterID < 200 && sections[0] != nullptr)
        return sections[0]->updateParameter(parameterID - 100, info);
    if (parameterID >= 200 && parameterID < 300 && sections[1] != nullptr)
        return sections[1]->updateParameter(parameterID - 200, info);
    return -1;
}

int BeamWithHinges2d::displaySelf(Renderer &viewer, int, float fact) {
    if (!connected)
        return 0;
    static Vector v1(3), v2(3);
    const Vector &crdI = nodes[0]->getCoords();
    const Vector &crdJ = nodes[1]->getCoords();
    const Vector &dispI = nodes[0]->getDisp();
    const Vector &dispJ = nodes[1]->getDisp();
    for (int i = 0; i < 2; i++) {
        v1(i) = crdI(i) + fact * dispI(i);
        v2(i) = crdJ(i) + fact * dispJ(i);
    }
    v1(2) = v2(2) = 0.0;
    return viewer.drawLine(v1, v2, 1.0, 1.0, 1, 1);
}

void BeamWithHinges2d::Print(MessageStream &s, int flag) {
    const double L = connected ? transformation->getInitialLength() : 0.0;
    const double V = L != 0.0 ? (qCommit(1) + qCommit(2)) / L : 0.0;
    s << "\nBeamWithHinges2d, tag: " << getTag() << "\n";
    s << "\tConnected Nodes: " << nodeTags(0) << " " << nodeTags(1) << " "
      << "\n";
    s << "\tE: " << E << "\n";
    s << "\tA: " << A << "\n";
    s << "\tI: " << I << "\n";
    s << "\tEnd 1 Forces (P V M): " << R0[0] - qCommit(0) << " " << V + R0[1] << " " << qCommit(1)
      << "\n";
    s << "\tEnd 2 Forces (P V M): " << qCommit(0) << " " << R0[2] - V << " " << qCommit(2) << "\n";
    if (sections[0] != nullptr) {
        s << "Hinge 1, section tag: " << sections[0]->getTag() << ", length: " << L * alphaI
          << "\n";
        sections[0]->Print(s, flag);
    }
    if (sections[1] != nullptr) {
        s << "Hinge 2, section tag: " << sections[1]->getTag() << ", length: " << L * alphaJ
          << "\n";
        sections[1]->Print(s, flag);
    }
}

int BeamWithHinges2d::sendSelf(int commitTag, ObjectChannel &channel) {
    if (transformation == nullptr)
        return -1;
    TransmittableObject *parts[3] = {transformation, sections[0], sections[1]};
    for (TransmittableObject *part : parts)
        if (part != nullptr && part->getDbTag() == 0)
            part->setDbTag(channel.newDbTag());
    ID idData(11);
    idData(0) = getTag();
    idData(1) = nodeTags(0);
    idData(2) = nodeTags(1);
    idData(3) = transformation->getClassTag();
    idData(4) = transformation->getDbTag();
    idData(5) = stateFlag;
    idData(6) = maxIters;
    for (int h = 0; h < 2; h++) {
        idData(7 + 2 * h) = sections[h] != nullptr ? sections[h]->getClassTag() : -1;
        idData(8 + 2 * h) = sections[h] != nullptr ? sections[h]->getDbTag() : 0;
    }
    if (channel.sendID(getDbTag(), commitTag, idData) < 0) {
        *consoleStream << "NLBeamColumn2d::sendSelf() - failed to send ID data\n";
        return -1;
    }
    if (transformation->sendSelf(commitTag, channel) < 0) {
        *consoleStream << "NLBeamColumn2d::sendSelf() - failed to send crdTranf\n";
        return -1;
    }
    for (int h = 0; h < 2; h++)
        if (sections[h] != nullptr && sections[h]->sendSelf(commitTag, channel) < 0) {
            *consoleStream << "NLBeamColumn2d::sendSelf() - section " << h
                           << "failed to send itself\n";
            return -1;
        }
    const int orderI = eCommit[0].Size();
    const int orderJ = eCommit[1].Size();
    Vector data(19 + orderI + orderJ);
    int k = 0;
    const double scalars[7] = {E, A, I, alphaI, alphaJ, rho, tolerance};
    for (double value : scalars)
        data(k++) = value;
    for (int i = 0; i < 3; i++)
        data(k++) = qCommit(i);
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            data(k++) = kbCommit(i, j);
    for (int h = 0; h < 2; h++)
        for (int i = 0; i < eCommit[h].Size(); i++)
            data(k++) = eCommit[h](i);
    if (channel.sendVector(getDbTag(), commitTag, data) < 0) {
        *consoleStream << "NLBeamColumn2d::sendSelf() - failed to send Vector data\n";
        return -1;
    }
    return 0;
}

int BeamWithHinges2d::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) {
    ID idData(11);
    if (channel.recvID(getDbTag(), commitTag, idData) < 0) {
        *consoleStream << "NLBeamColumn2d::recvSelf() - failed to recv ID data\n";
        return -1;
    }
    setTag(idData(0));
    nodeTags(0) = idData(1);
    nodeTags(1) = idData(2);
    maxIters = idData(6);

    const int transfClass = idData(3);
    if (transformation == nullptr || transformation->getClassTag() != transfClass) {
        delete transformation;
        transformation = broker.getCrdTransf2d(transfClass);
        if (transformation == nullptr) {
            *consoleStream << "NLBeamColumn2d::recvSelf() - "
                           << "failed to obtain a CrdTrans object with classTag" << transfClass
                           << "\n";
            return -2;
        }
    }
    transformation->setDbTag(idData(4));
    if (transformation->recvSelf(commitTag, channel, broker) < 0) {
        *consoleStream << "NLBeamColumn2d::sendSelf() - failed to recv crdTranf\n";
        return -3;
    }

    const bool fresh = sections[0] == nullptr;
    for (int h = 0; h < 2; h++) {
        const int classTag = idData(7 + 2 * h);
        if (classTag == -1) {
            delete sections[h];
            sections[h] = nullptr;
            continue;
        }
        if (sections[h] == nullptr || sections[h]->getClassTag() != classTag) {
            SectionForceDeformation *blank = broker.getNewSection(classTag);
            if (blank == nullptr) {
                // Not a reason to end the program: the restore fails.
                *consoleStream << "NLBeamColumn2d::recvSelf() - "
                               << "Broker could not create Section of class type" << classTag
                               << "\n";
                return -1;
            }
            delete sections[h];
            sections[h] = blank;
        }
        sections[h]->setDbTag(idData(8 + 2 * h));
        if (sections[h]->recvSelf(commitTag, channel, broker) < 0) {
            *consoleStream << "NLBeamColumn2d::recvSelf() - section " << h
                           << "failed to recv itself\n";
            return -1;
        }
        if (sections[h]->getOrder() > maxHingeOrder) {
            *consoleStream << "BeamWithHinges2d::recvSelf() - a hinge section of order "
                           << sections[h]->getOrder() << " is beyond the element's limit of "
                           << maxHingeOrder << "\n";
            return -1;
        }
    }
    // Arrays that do not fit the sections received are sized to them.
    bool fits = true;
    for (int h = 0; h < 2; h++)
        fits = fits && eCommit[h].Size() == (sections[h] != nullptr ? sections[h]->getOrder() : 0);
    if (fresh || !fits)
        sizeHinges();

    const int orderI = eCommit[0].Size();
    const int orderJ = eCommit[1].Size();
    Vector data(19 + orderI + orderJ);
    if (channel.recvVector(getDbTag(), commitTag, data) < 0) {
        *consoleStream << "NLBeamColumn2d::recvSelf() - failed to recv Vector data\n";
        return -1;
    }
    int k = 0;
    double *scalars[7] = {&E, &A, &I, &alphaI, &alphaJ, &rho, &tolerance};
    for (double *value : scalars)
        *value = data(k++);
    for (int i = 0; i < 3; i++)
        qCommit(i) = data(k++);
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            kbCommit(i, j) = data(k++);
    for (int h = 0; h < 2; h++)
        for (int i = 0; i < eCommit[h].Size(); i++)
            eCommit[h](i) = data(k++);
    stateFlag = 2;
    return 0;
}
