#include "element/frame/BeamWithHinges3d.h"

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
#include "element/geometry/CrdTransf3d.h"
#include "material/section/SectionForceDeformation.h"
#include "persistence/FEM_ObjectBroker.h"
#include "persistence/ObjectChannel.h"

namespace {

const int codeMz = 1;
const int codeP = 2;
const int codeVy = 3;
const int codeMy = 4;
const int codeVz = 5;
const int codeT = 6;

// The largest hinge-section order the element's work arrays hold.
const int maxHingeOrder = 33;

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
    Matrix matrix{12, 12};
    Vector force{12};
    Vector local{12};
    Vector plastic{6};
    Matrix flexibility{6, 6};
    Matrix interior{4, 4};
    Matrix identity{6, 6};
    Matrix kb0{6, 6};
    Vector dq{6}, vr{6}, dvr{6}, p0{5};
    Vector s{maxHingeOrder}, de{maxHingeOrder};
    SharedResults() {
        for (int i = 0; i < 6; i++)
            identity(i, i) = 1.0;
    }
};

SharedResults &shared() {
    static SharedResults results;
    return results;
}

} // namespace

BeamWithHinges3d::BeamWithHinges3d()
    : Element(0, classTags::element::BeamWithHinges3d), E(0.0), A(0.0), Iz(0.0), Iy(0.0), G(0.0),
      J(0.0), alphaI(0.0), alphaJ(0.0), rho(0.0), sections{nullptr, nullptr},
      transformation(nullptr), nodeTags(2), nodes{nullptr, nullptr}, kb(6, 6), q(6), loadVector(12),
      kbCommit(6, 6), qCommit(6), stateFlag(0), maxIters(0), tolerance(0.0),
      sectionLoads(nullptr), R0{0.0, 0.0, 0.0, 0.0, 0.0}, V0{0.0, 0.0, 0.0, 0.0, 0.0},
      connected(false) {}

BeamWithHinges3d::~BeamWithHinges3d() {
    delete sections[0];
    delete sections[1];
    delete transformation;
    delete sectionLoads;
}

bool BeamWithHinges3d::setNodePtrs(Domain *theDomain) {
    nodes[0] = theDomain->getNode(nodeTags(0));
    nodes[1] = theDomain->getNode(nodeTags(1));
    // Not a reason to end the program: the element is left unconnected.
    if (nodes[0] == nullptr) {
        *consoleStream << "BeamWithHinges3d::setNodePtrs() -- node 1 does not exist\n";
        return false;
    }
    if (nodes[1] == nullptr) {
        *consoleStream << "BeamWithHinges3d::setNodePtrs() -- node 2 does not exist\n";
        return false;
    }
    if (nodes[0]->getNumDOF() != 6 || nodes[1]->getNumDOF() != 6) {
        *consoleStream << "BeamWithHinges3d::setNodePtrs() -- nodal dof is not six\n";
        return false;
    }
    return true;
}

void BeamWithHinges3d::setDomain(Domain *theDomain) {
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
        *consoleStream << "BeamWithHinges3d::setDomain() -- failed to initialize coordinate "
                          "transformation\n";
        nodes[0] = nodes[1] = nullptr;
        return;
    }
    if (transformation->getInitialLength() == 0.0) {
        *consoleStream << "BeamWithHinges3d::setDomain() -- element has zero length\n";
        nodes[0] = nodes[1] = nullptr;
        return;
    }
    connected = true;
    // The hinge arrays already fit the sections received with the element,
    // and hold its committed deformations: they are kept rather than zeroed,
    // so that a restored element goes on from its saved state.
    bool fits = true;
    for (int h = 0; h < 2; h++)
        fits = fits && eCommit[h].Size() == (sections[h] != nullptr ? sections[h]->getOrder() : 0);
    if (!fits)
        sizeHinges();
    if (stateFlag == 2)
        transformation->update();
    else
        update();
}

void BeamWithHinges3d::sizeHinges() {
    for (int h = 0; h < 2; h++) {
        int order = sections[h] != nullptr ? sections[h]->getOrder() : 0;
        fs[h] = Matrix(order, order);
        sr[h] = Vector(order);
        e[h] = Vector(order);
        eCommit[h] = Vector(order);
    }
}

int BeamWithHinges3d::getNumNodes() const {
    return 2;
}

const ID &BeamWithHinges3d::getNodeTags() const {
    return nodeTags;
}

Node **BeamWithHinges3d::getNodePtrs() {
    return nodes;
}

int BeamWithHinges3d::getNumDOF() const {
    return 12;
}

void BeamWithHinges3d::interiorFlexibility(double L, double &fa, Matrix &fint, double &ft,
                                           Matrix &f) const {
    const double lpI = alphaI * L;
    const double lpJ = alphaJ * L;
    const double Lint = L - lpI - lpJ;
    fa = Lint / (E * A);
    ft = Lint / (G * J);
    const double fz = Lint / (3.0 * E * Iz);
    const double fy = Lint / (3.0 * E * Iy);
    const double T[2][2] = {{1.0 - alphaI, -alphaI}, {-alphaJ, 1.0 - alphaJ}};
    const double planes[2] = {fz, fy};
    fint.Zero();
    for (int p = 0; p < 2; p++) {
        const double fm = planes[p];
        const double fe[2][2] = {{fm, -0.5 * fm}, {-0.5 * fm, fm}};
        for (int r = 0; r < 2; r++)
            for (int c = 0; c < 2; c++) {
                double sum = 0.0;
                for (int a = 0; a < 2; a++)
                    for (int b = 0; b < 2; b++)
                        sum += T[a][r] * fe[a][b] * T[b][c];
                fint(2 * p + r, 2 * p + c) = sum;
            }
    }
    f.Zero();
    f(0, 0) = fa;
    for (int r = 0; r < 2; r++)
        for (int c = 0; c < 2; c++) {
            f(1 + r, 1 + c) = fint(r, c);
            f(3 + r, 3 + c) = fint(2 + r, 2 + c);
        }
    f(5, 5) = ft;
}

void BeamWithHinges3d::hingeForces(int h, double xi, double L, Vector &s) const {
    const ID &codes = sections[h]->getType();
    const Matrix *S = sectionLoads;
    for (int i = 0; i < codes.Size(); i++) {
        switch (codes(i)) {
        case codeMz:
            s(i) = (xi - 1.0) * q(1) + xi * q(2) + (S != nullptr ? (*S)(1, h) : 0.0);
            break;
        case codeP:
            s(i) = q(0) + (S != nullptr ? (*S)(0, h) : 0.0);
            break;
        case codeVy:
            s(i) = (q(1) + q(2)) / L + (S != nullptr ? (*S)(2, h) : 0.0);
            break;
        case codeMy:
            s(i) = (xi - 1.0) * q(3) + xi * q(4) + (S != nullptr ? (*S)(3, h) : 0.0);
            break;
        case codeVz:
            s(i) = (q(3) + q(4)) / L + (S != nullptr ? (*S)(4, h) : 0.0);
            break;
        case codeT:
            s(i) = q(5);
            break;
        default:
            s(i) = 0.0;
            break;
        }
    }
}

void BeamWithHinges3d::addHingeFlexibility(int h, double xi, double lp, double L, const Matrix &F,
                                           Matrix &f) const {
    const ID &codes = sections[h]->getType();
    const int n = codes.Size();
    double B[maxHingeOrder][6] = {};
    for (int i = 0; i < n; i++)
        for (int j = 0; j < n; j++) {
            const double Fji = F(j, i);
            switch (codes(i)) {
            case codeMz:
                B[j][1] += lp * (xi - 1.0) * Fji;
                B[j][2] += lp * xi * Fji;
                break;
            case codeMy:
                B[j][3] += lp * (xi - 1.0) * Fji;
                B[j][4] += lp * xi * Fji;
                break;
            case codeP:
                B[j][0] += lp * Fji;
                break;
            case codeT:
                B[j][5] += lp * Fji;
                break;
            case codeVy:
                B[j][1] += Fji;
                B[j][2] += Fji;
                break;
            case codeVz:
                B[j][3] += Fji;
                B[j][4] += Fji;
                break;
            default:
                break;
            }
        }
    for (int i = 0; i < n; i++)
        for (int k = 0; k < 6; k++) {
            const double b = B[i][k];
            switch (codes(i)) {
            case codeMz:
                f(1, k) += (xi - 1.0) * b;
                f(2, k) += xi * b;
                break;
            case codeMy:
                f(3, k) += (xi - 1.0) * b;
                f(4, k) += xi * b;
                break;
            case codeP:
                f(0, k) += b;
                break;
            case codeT:
                f(5, k) += b;
                break;
            case codeVy:
                f(1, k) += b / L;
                f(2, k) += b / L;
                break;
            case codeVz:
                f(3, k) += b / L;
                f(4, k) += b / L;
                break;
            default:
                break;
            }
        }
}

void BeamWithHinges3d::addHingeDeformation(int h, double xi, double lp, const Vector &d,
                                           Vector &vr) const {
    const ID &codes = sections[h]->getType();
    for (int i = 0; i < codes.Size(); i++) {
        switch (codes(i)) {
        case codeMz:
            vr(1) += lp * (xi - 1.0) * d(i);
            vr(2) += lp * xi * d(i);
            break;
        case codeMy:
            vr(3) += lp * (xi - 1.0) * d(i);
            vr(4) += lp * xi * d(i);
            break;
        case codeP:
            vr(0) += lp * d(i);
            break;
        case codeT:
            vr(5) += lp * d(i);
            break;
        case codeVy:
            vr(1) += d(i);
            vr(2) += d(i);
            break;
        case codeVz:
            vr(3) += d(i);
            vr(4) += d(i);
            break;
        default:
            break;
        }
    }
}

const Matrix &BeamWithHinges3d::getInitialStiff() {
    if (!connected) {
        shared().matrix.Zero();
        return shared().matrix;
    }
    const double L = transformation->getInitialLength();
    const double lp[2] = {alphaI * L, alphaJ * L};
    const double xi[2] = {0.5 * lp[0] / L, (L - 0.5 * lp[1]) / L};
    SharedResults &work = shared();
    double fa = 0.0, ft = 0.0;
    interiorFlexibility(L, fa, work.interior, ft, work.flexibility);
    for (int h = 0; h < 2; h++)
        if (sections[h] != nullptr && lp[h] > 0.0)
            addHingeFlexibility(h, xi[h], lp[h], L, sections[h]->getInitialFlexibility(),
                                work.flexibility);
    if (work.flexibility.Solve(work.identity, work.kb0) < 0)
        *consoleStream << "BeamWithHinges3d::update() -- could not invert flexibility\n";
    return transformation->getInitialGlobalStiffMatrix(work.kb0);
}

int BeamWithHinges3d::update() {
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
    double fa = 0.0, ft = 0.0;
    Vector &dq = work.dq, &vr = work.vr, &dvr = work.dvr, &s = work.s, &de = work.de;
    dq.addMatrixVector(0.0, kb, dv, 1.0);
    for (int iter = 0; iter < maxIters; iter++) {
        q += dq;
        interiorFlexibility(L, fa, fint, ft, f);
        vr(0) = fa * q(0) + V0[0];
        vr(1) = fint(0, 0) * q(1) + fint(0, 1) * q(2) + V0[1];
        vr(2) = fint(1, 0) * q(1) + fint(1, 1) * q(2) + V0[2];
        vr(3) = fint(2, 2) * q(3) + fint(2, 3) * q(4) + V0[3];
        vr(4) = fint(3, 2) * q(3) + fint(3, 3) * q(4) + V0[4];
        vr(5) = ft * q(5);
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
            *consoleStream << "BeamWithHinges3d::update() -- could not invert flexibility\n";
        for (int k = 0; k < 6; k++)
            dvr(k) = v(k) - vr(k);
        dq.addMatrixVector(0.0, kb, dvr, 1.0);
        if (std::fabs(dvr ^ dq) < tolerance)
            break;
    }
    q += dq;
    stateFlag = 1;
    return 0;
}

const Matrix &BeamWithHinges3d::getTangentStiff() {
    if (!connected) {
        shared().matrix.Zero();
        return shared().matrix;
    }
    return transformation->getGlobalStiffMatrix(kb, q);
}

const Matrix &BeamWithHinges3d::getMass() {
    Matrix &M = shared().matrix;
    M.Zero();
    if (rho != 0.0 && connected) {
        const double m = 0.5 * rho * transformation->getInitialLength();
        for (int i : {0, 1, 2, 6, 7, 8})
            M(i, i) = m;
    }
    return M;
}

int BeamWithHinges3d::commitState() {
    int result = Element::commitState();
    if (result != 0)
        *consoleStream << "BeamWithHinges3d::commitState () - failed in base class\n";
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

int BeamWithHinges3d::revertToLastCommit() {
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

int BeamWithHinges3d::revertToStart() {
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
    update();
    return result;
}

void BeamWithHinges3d::zeroLoad() {
    if (sectionLoads != nullptr)
        sectionLoads->Zero();
    for (int i = 0; i < 5; i++)
        R0[i] = V0[i] = 0.0;
    loadVector.Zero();
}

int BeamWithHinges3d::addLoad(ElementalLoad *theLoad, double loadFactor) {
    if (theLoad == nullptr || !connected) {
        *consoleStream << "BeamWithHinges3d::addLoad() -- load type unknown for element with tag: "
                       << getTag() << "\n";
        return -1;
    }
    int type = 0;
    const Vector &data = theLoad->getData(type, loadFactor);
    if (type != 5 && type != 6) {
        *consoleStream << "BeamWithHinges3d::addLoad() -- load type unknown for element with tag: "
                       << getTag() << "\n";
        return -1;
    }
    if (sectionLoads == nullptr)
        sectionLoads = new Matrix(5, 2);
    Matrix &S = *sectionLoads;
    const double L = transformation->getInitialLength();
    const double lpI = alphaI * L;
    const double lpJ = alphaJ * L;
    const double Lint = L - lpI - lpJ;
    const double xh[2] = {0.5 * lpI, L - 0.5 * lpJ};

    if (type == 5) {
        const double wy = data(0) * loadFactor;
        const double wz = data(1) * loadFactor;
        const double wx = data(2) * loadFactor;
        for (int h = 0; h < 2; h++) {
            const double x = xh[h];
            S(0, h) += (L - x) * wx;
            S(1, h) += (x - L) * x * wy * 0.5;
            S(2, h) += (x - 0.5 * L) * wy;
            S(3, h) += (x - L) * x * wz * 0.5;
            S(4, h) += (x - 0.5 * L) * wz;
        }
        R0[0] -= wx * L;
        R0[1] -= 0.5 * wy * L;
        R0[2] -= 0.5 * wy * L;
        R0[3] -= 0.5 * wz * L;
        R0[4] -= 0.5 * wz * L;
        if (Lint == 0.0)
            return 0;
        V0[0] += Lint * (L - lpI + lpJ) * wx * 0.5 / (E * A);
        const double x1 = lpI + 0.5 * Lint * (1.0 - 1.0 / std::sqrt(3.0));
        const double x2 = lpI + 0.5 * Lint * (1.0 + 1.0 / std::sqrt(3.0));
        const double wzf = Lint / (2.0 * E * Iz);
        const double wyf = Lint / (2.0 * E * Iy);
        for (double x : {x1, x2}) {
            const double Mz = (x - L) * x * wy * 0.5;
            const double My = (x - L) * x * wz * 0.5;
            V0[1] += wzf * (x / L - 1.0) * Mz;
            V0[2] += wzf * (x / L) * Mz;
            V0[3] += wyf * (x / L - 1.0) * My;
            V0[4] += wyf * (x / L) * My;
        }
        return 0;
    }

    const double Py = data(0) * loadFactor;
    const double Pz = data(1) * loadFactor;
    const double Nl = data(2) * loadFactor;
    const double aOverL = data(3);
    const double a = aOverL * L;
    const double Vy2 = aOverL * Py;
    const double Vy1 = Py - Vy2;
    const double Vz2 = aOverL * Pz;
    const double Vz1 = Pz - Vz2;
    for (int h = 0; h < 2; h++) {
        const double x = xh[h];
        if (x > a) {
            S(1, h) -= (L - x) * Vy2;
            S(2, h) += Vy2;
            S(3, h) -= (L - x) * Vz2;
            S(4, h) += Vz2;
        } else {
            S(0, h) += Nl;
            S(1, h) -= x * Vy1;
            S(2, h) -= Vy1;
            S(3, h) -= x * Vz1;
            S(4, h) -= Vz1;
        }
    }
    R0[0] -= Nl;
    R0[1] -= Vy1;
    R0[2] -= Vy2;
    R0[3] -= Vz1;
    R0[4] -= Vz2;
    if (Lint == 0.0)
        return 0;
    // The three position cases, once in each plane: the exact integral of
    // two linear functions over each segment.
    auto plane = [&](double V1, double V2, double EI, double &first, double &second) {
        auto segment = [&](double xa, double xb, double m1, double m2) {
            const double s = xb - xa;
            double b1 = xa / L - 1.0, b2 = xb / L - 1.0;
            first += s / (6.0 * EI) * ((2.0 * b1 + b2) * m1 + (b1 + 2.0 * b2) * m2);
            b1 = xa / L;
            b2 = xb / L;
            second += s / (6.0 * EI) * ((2.0 * b1 + b2) * m1 + (b1 + 2.0 * b2) * m2);
        };
        if (a < lpI) {
            segment(lpI, L - lpJ, -V2 * (L - lpI), -V2 * lpJ);
        } else if (a <= L - lpJ) {
            segment(lpI, a, -V1 * lpI, -V1 * a);
            segment(a, L - lpJ, -V1 * a, -V2 * lpJ);
        } else {
            segment(lpI, L - lpJ, -V1 * lpI, -V1 * (L - lpJ));
        }
    };
    plane(Vy1, Vy2, E * Iz, V0[1], V0[2]);
    plane(Vz1, Vz2, E * Iy, V0[3], V0[4]);
    if (a >= lpI && a <= L - lpJ)
        V0[0] += Nl * (a - lpI) / (E * A);
    else if (a > L - lpJ)
        V0[0] += Nl * Lint / (E * A);
    return 0;
}

int BeamWithHinges3d::addInertiaLoadToUnbalance(const Vector &accel) {
    if (rho == 0.0 || !connected)
        return 0;
    const double m = 0.5 * rho * transformation->getInitialLength();
    const Vector &RI = nodes[0]->getRV(accel);
    double RIv[3] = {RI(0), RI(1), RI(2)};
    const Vector &RJ = nodes[1]->getRV(accel);
    for (int i = 0; i < 3; i++) {
        loadVector(i) += m * RIv[i];
        loadVector(6 + i) += m * RJ(i);
    }
    return 0;
}

const Vector &BeamWithHinges3d::getResistingForce() {
    if (!connected) {
        shared().force.Zero();
        return shared().force;
    }
    Vector &p0 = shared().p0;
    for (int i = 0; i < 5; i++)
        p0(i) = R0[i];
    return transformation->getGlobalResistingForce(q, p0);
}

const Vector &BeamWithHinges3d::getResistingForceIncInertia() {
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
    for (int i = 0; i < 3; i++)
        P(i) += m * aI(i);
    const Vector &aJ = nodes[1]->getTrialAccel();
    for (int i = 0; i < 3; i++)
        P(6 + i) += m * aJ(i);
    if (alphaM != 0.0 || betaK != 0.0 || betaK0 != 0.0 || betaKc != 0.0)
        P += getRayleighDampingForces();
    return P;
}

ResponseHandle *BeamWithHinges3d::setResponse(const char **argv, int argc, Information &info) {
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

int BeamWithHinges3d::getResponse(int responseID, Information &info) {
    if (!connected)
        return -1;
    const double L = transformation->getInitialLength();
    switch (responseID) {
    case 1: {
        const Vector &v = transformation->getBasicTrialDisp();
        Vector &vp = shared().plastic;
        const double gz = L / (3.0 * E * Iz);
        const double gy = L / (3.0 * E * Iy);
        vp(0) = v(0) - L / (E * A) * qCommit(0);
        vp(1) = v(1) - gz * qCommit(1) + 0.5 * gz * qCommit(2);
        vp(2) = v(2) + 0.5 * gz * qCommit(1) - gz * qCommit(2);
        vp(3) = v(3) - gy * qCommit(3) + 0.5 * gy * qCommit(4);
        vp(4) = v(4) + 0.5 * gy * qCommit(3) - gy * qCommit(4);
        vp(5) = v(5) - L / (G * J) * qCommit(5);
        return info.setVector(vp);
    }
    case 2:
        return info.setVector(getResistingForce());
    case 3:
        return info.setMatrix(getTangentStiff());
    case 4: {
        Vector &P = shared().local;
        const double Vy = (q(1) + q(2)) / L;
        const double Vz = (q(3) + q(4)) / L;
        const double values[12] = {R0[0] - q(0), Vy + R0[1], R0[3] - Vz, -q(5), q(3), q(1),
                                   q(0),         R0[2] - Vy, Vz + R0[4], q(5),  q(4), q(2)};
        for (int i = 0; i < 12; i++)
            P(i) = values[i];
        return info.setVector(P);
    }
    default:
        return -1;
    }
}

int BeamWithHinges3d::setParameter(const char **argv, int argc, Information &info) {
    if (argc < 1)
        return -1;
    int id = -1;
    if (is(argv[0], "E"))
        id = 1;
    else if (is(argv[0], "A"))
        id = 3;
    else if (is(argv[0], "Iz"))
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

int BeamWithHinges3d::updateParameter(int parameterID, Information &info) {
    switch (parameterID) {
    case 1:
        E = info.doubleValue;
        return 0;
    case 3:
        A = info.doubleValue;
        return 0;
    case 4:
        Iz = info.doubleValue;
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

int BeamWithHinges3d::displaySelf(Renderer &viewer, int, float fact) {
    if (!connected)
        return 0;
    static Vector v1(3), v2(3);
    const Vector &crdI = nodes[0]->getCoords();
    const Vector &crdJ = nodes[1]->getCoords();
    const Vector &dispI = nodes[0]->getDisp();
    const Vector &dispJ = nodes[1]->getDisp();
    for (int i = 0; i < 3; i++) {
        v1(i) = crdI(i) + fact * dispI(i);
        v2(i) = crdJ(i) + fact * dispJ(i);
    }
    return viewer.drawLine(v1, v2, 1.0, 1.0, 1, 1);
}

void BeamWithHinges3d::Print(MessageStream &s, int flag) {
    const double L = connected ? transformation->getInitialLength() : 0.0;
    const double Vy = L != 0.0 ? (qCommit(1) + qCommit(2)) / L : 0.0;
    const double Vz = L != 0.0 ? (qCommit(3) + qCommit(4)) / L : 0.0;
    s << "\nBeamWithHinges3d, tag: " << getTag() << "\n";
    s << "\tConnected Nodes: " << nodeTags(0) << " " << nodeTags(1) << " "
      << "\n";
    s << "\tE:  " << E << "\n";
    s << "\tA:  " << A << "\n";
    s << "\tIz: " << Iz << "\n";
    s << "\tIy: " << Iy << "\n";
    s << "\tG:  " << G << "\n";
    s << "\tJ:  " << J << "\n";
    s << "\tEnd 1 Forces (P Mz Vy My Vz T): " << R0[0] - qCommit(0) << " " << qCommit(1) << " "
      << Vy + R0[1] << " " << qCommit(3) << " " << Vz + R0[3] << " " << -qCommit(5) << "\n";
    s << "\tEnd 2 Forces (P Mz Vy My Vz T): " << qCommit(0) << " " << qCommit(2) << " "
      << R0[2] - Vy << " " << qCommit(4) << " " << R0[4] - Vz << " " << qCommit(5) << "\n";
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

int BeamWithHinges3d::sendSelf(int commitTag, ObjectChannel &channel) {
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
        *consoleStream << "NLBeamColumn3d::sendSelf() - failed to send ID data\n";
        return -1;
    }
    if (transformation->sendSelf(commitTag, channel) < 0) {
        *consoleStream << "NLBeamColumn3d::sendSelf() - failed to send crdTranf\n";
        return -1;
    }
    for (int h = 0; h < 2; h++)
        if (sections[h] != nullptr && sections[h]->sendSelf(commitTag, channel) < 0) {
            *consoleStream << "NLBeamColumn3d::sendSelf() - section " << h
                           << " failed to send itself\n";
            return -1;
        }
    const int orderI = eCommit[0].Size();
    const int orderJ = eCommit[1].Size();
    Vector data(52 + orderI + orderJ);
    int k = 0;
    const double scalars[10] = {E, A, Iz, Iy, G, J, alphaI, alphaJ, rho, tolerance};
    for (double value : scalars)
        data(k++) = value;
    for (int i = 0; i < 6; i++)
        data(k++) = qCommit(i);
    for (int i = 0; i < 6; i++)
        for (int j = 0; j < 6; j++)
            data(k++) = kbCommit(i, j);
    for (int h = 0; h < 2; h++)
        for (int i = 0; i < eCommit[h].Size(); i++)
            data(k++) = eCommit[h](i);
    if (channel.sendVector(getDbTag(), commitTag, data) < 0) {
        *consoleStream << "NLBeamColumn3d::sendSelf() - failed to send Vector data\n";
        return -1;
    }
    return 0;
}

int BeamWithHinges3d::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) {
    ID idData(11);
    if (channel.recvID(getDbTag(), commitTag, idData) < 0) {
        *consoleStream << "NLBeamColumn3d::recvSelf() - failed to recv ID data\n";
        return -1;
    }
    setTag(idData(0));
    nodeTags(0) = idData(1);
    nodeTags(1) = idData(2);
    maxIters = idData(6);

    const int transfClass = idData(3);
    if (transformation == nullptr || transformation->getClassTag() != transfClass) {
        delete transformation;
        transformation = broker.getCrdTransf3d(transfClass);
        if (transformation == nullptr) {
            *consoleStream << "NLBeamColumn3d::recvSelf() - failed to obtain a CrdTrans object "
                              "with classTag "
                           << transfClass << "\n";
            return -2;
        }
    }
    transformation->setDbTag(idData(4));
    if (transformation->recvSelf(commitTag, channel, broker) < 0) {
        *consoleStream << "NLBeamColumn3d::sendSelf() - failed to recv crdTranf\n";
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
                *consoleStream << "NLBeamColumn3d::recvSelf() - Broker could not create Section "
                                  "of class type"
                               << classTag << "\n";
                return -1;
            }
            delete sections[h];
            sections[h] = blank;
        }
        sections[h]->setDbTag(idData(8 + 2 * h));
        if (sections[h]->recvSelf(commitTag, channel, broker) < 0) {
            *consoleStream << "NLBeamColumn3d::recvSelf() - section " << h
                           << (fresh ? " failed to recv itself\n" : "failed to recv itself\n");
            return -1;
        }
        if (sections[h]->getOrder() > maxHingeOrder) {
            *consoleStream << "BeamWithHinges3d::recvSelf() - a hinge section of order "
                           << sections[h]->getOrder() << " is beyond the element's limit of "
                           << maxHingeOrder << "\n";
            return -1;
        }
    }
    bool fits = true;
    for (int h = 0; h < 2; h++)
        fits = fits && eCommit[h].Size() == (sections[h] != nullptr ? sections[h]->getOrder() : 0);
    if (fresh || !fits)
        sizeHinges();

    const int orderI = eCommit[0].Size();
    const int orderJ = eCommit[1].Size();
    Vector data(52 + orderI + orderJ);
    if (channel.recvVector(getDbTag(), commitTag, data) < 0) {
        *consoleStream << "NLBeamColumn3d::recvSelf() - failed to recv Vector data\n";
        return -1;
    }
    int k = 0;
    double *scalars[10] = {&E, &A, &Iz, &Iy, &G, &J, &alphaI, &alphaJ, &rho, &tolerance};
    for (double *value : scalars)
        *value = data(k++);
    for (int i = 0; i < 6; i++)
        qCommit(i) = data(k++);
    for (int i = 0; i < 6; i++)
        for (int j = 0; j < 6; j++)
            kbCommit(i, j) = data(k++);
    for (int h = 0; h < 2; h++)
        for (int i = 0; i < eCommit[h].Size(); i++)
            eCommit[h](i) = data(k++);
    stateFlag = 2;
    return 0;
}
