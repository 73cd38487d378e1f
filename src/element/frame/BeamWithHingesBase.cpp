/*
 * Solves a beam with two hinge zones by the flexibility method, in the plane or space form that
 * the traits F select. setDomain connects the element to its nodes; update() then iterates on the
 * basic forces q until interior and hinge deformations match those of the transformation, and
 * leaves q and the stiffness kb for getResistingForce and getTangentStiff. commitState and
 * revertToLastCommit copy between trial and committed state. recvSelf loads the committed values
 * and sets stateFlag to 2, which makes the next update() start from them.
 */
#include "element/frame/BeamWithHingesBase.h"

#include <cmath>
#include <cstdlib>

#include "core/Information.h"
#include "core/MessageStream.h"
#include "domain/Domain.h"
#include "domain/ElementResponseHandle.h"
#include "domain/ElementalLoad.h"
#include "domain/Node.h"
#include "domain/Renderer.h"
#include "element/frame/FrameSupport.h"
#include "element/geometry/CrdTransf2d.h"
#include "element/geometry/CrdTransf3d.h"
#include "material/section/SectionForceDeformation.h"
#include "persistence/FEM_ObjectBroker.h"
#include "persistence/ObjectChannel.h"

using frame::flexible;
using frame::is;

// Scratch storage, one set for each instantiation of the template. References handed out from it
// are overwritten by later calls, also by those on other elements, so a caller must read or copy
// them first.
template <class F> struct BeamWithHingesBase<F>::Work {
    Matrix matrix{F::numDOF, F::numDOF};
    Vector force{F::numDOF};
    Vector local{F::numDOF};
    Vector plastic{NB};
    Matrix flexibility{NB, NB};
    Matrix identity{NB, NB};
    Matrix kb0{NB, NB};
    // The iteration's own vectors, sized once.
    Vector dq{NB}, vr{NB}, dvr{NB}, p0{F::numLoadRows};
    // Sized for the largest order allowed. update() lays shorter views over the first entries, as
    // many as the section at hand has.
    Vector s{F::maxHingeOrder}, de{F::maxHingeOrder};
    Work() {
        // The right-hand side that turns Solve into an inversion of the flexibility.
        for (int i = 0; i < NB; i++)
            identity(i, i) = 1.0;
    }
};

// A function-local static is built at the first call, so it does not depend on the order in which
// static objects of different source files are initialized.
template <class F> typename BeamWithHingesBase<F>::Work &BeamWithHingesBase<F>::work() {
    static Work results;
    return results;
}

template <class F>
BeamWithHingesBase<F>::BeamWithHingesBase(int classTag)
    : Element(0, classTag), E(0.0), A(0.0), Iz(0.0), Iy(0.0), G(0.0), J(0.0), alphaI(0.0),
      alphaJ(0.0), rho(0.0), sections{nullptr, nullptr}, transformation(nullptr),
      nodeTags(2), nodes{nullptr, nullptr}, kb(NB, NB), q(NB), loadVector(F::numDOF),
      kbCommit(NB, NB), qCommit(NB), stateFlag(0), maxIters(0), tolerance(0.0),
      sectionLoads(nullptr), R0{}, V0{}, connected(false) {}

// The element owns its sections, its transformation and the load matrix. The nodes are only
// pointed to and are not deleted.
template <class F> BeamWithHingesBase<F>::~BeamWithHingesBase() {
    delete sections[0];
    delete sections[1];
    delete transformation;
    delete sectionLoads;
}

// On failure one of the pointers may already be set, which is why setDomain clears both when this
// returns false.
template <class F> bool BeamWithHingesBase<F>::setNodePtrs(Domain *theDomain) {
    nodes[0] = theDomain->getNode(nodeTags(0));
    nodes[1] = theDomain->getNode(nodeTags(1));
    // Not a reason to end the program: the element is left unconnected.
    if (nodes[0] == nullptr) {
        *consoleStream << F::name << "::setNodePtrs() -- node 1 does not exist\n";
        return false;
    }
    if (nodes[1] == nullptr) {
        *consoleStream << F::name << "::setNodePtrs() -- node 2 does not exist\n";
        return false;
    }
    // The global vectors and matrices are laid out for F::nodeDOF entries per node, so nodes of
    // another size cannot be used.
    if (nodes[0]->getNumDOF() != F::nodeDOF || nodes[1]->getNumDOF() != F::nodeDOF) {
        *consoleStream << F::name << F::wrongDofs;
        return false;
    }
    return true;
}

// connected stays false until each check has passed, and the other methods test it before they use
// the nodes or the length. A failed step therefore leaves an element that answers with zeros or
// error codes.
template <class F> void BeamWithHingesBase<F>::setDomain(Domain *theDomain) {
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
    // The length asked for below is that of the transformation, so it has to be initialized with
    // the nodes first.
    if (transformation == nullptr || transformation->initialize(nodes[0], nodes[1]) != 0) {
        *consoleStream << F::name
                       << "::setDomain() -- failed to initialize coordinate transformation\n";
        nodes[0] = nodes[1] = nullptr;
        return;
    }
    // Later code divides by L for shears and for the hinge positions xi, so a zero length is
    // refused here.
    if (transformation->getInitialLength() == 0.0) {
        *consoleStream << F::name << "::setDomain() -- element has zero length\n";
        nodes[0] = nodes[1] = nullptr;
        return;
    }
    connected = true;
    if constexpr (F::sizesHingesWhenSetUp) {
        // The hinge arrays already fit the sections received with the
        // element, and hold its committed deformations: they are kept
        // rather than zeroed, so that a restored element goes on from its
        // saved state.
        bool fits = true;
        for (int h = 0; h < 2; h++)
            fits =
                fits && eCommit[h].Size() == (sections[h] != nullptr ? sections[h]->getOrder() : 0);
        if (!fits)
            sizeHinges();
    }
    // After a restore the trial values are not yet filled in. Only the transformation is brought
    // up to date; the element's own update() comes later and first reverts to the committed state.
    if (stateFlag == 2)
        transformation->update();
    else
        update();
}

// Replaces the hinge arrays by new ones of each section's order, so trial and committed
// deformations held before are lost. A missing section counts as order 0.
template <class F> void BeamWithHingesBase<F>::sizeHinges() {
    for (int h = 0; h < 2; h++) {
        int order = sections[h] != nullptr ? sections[h]->getOrder() : 0;
        fs[h] = Matrix(order, order);
        sr[h] = Vector(order);
        e[h] = Vector(order);
        eCommit[h] = Vector(order);
    }
}

template <class F> int BeamWithHingesBase<F>::getNumNodes() const {
    return 2;
}

template <class F> const ID &BeamWithHingesBase<F>::getNodeTags() const {
    return nodeTags;
}

template <class F> Node **BeamWithHingesBase<F>::getNodePtrs() {
    return nodes;
}

template <class F> int BeamWithHingesBase<F>::getNumDOF() const {
    return F::numDOF;
}

// Flexibility of the elastic part alone, expressed in the member's basic forces. The hinge zones
// are left out because addHingeFlexibility adds them afterwards.
template <class F> void BeamWithHingesBase<F>::interiorFlexibility(double L, Matrix &f) const {
    const double lpI = alphaI * L;
    const double lpJ = alphaJ * L;
    const double Lint = L - lpI - lpJ;
    // Carries the member end moments to the ends of the interior, where the moment varies
    // linearly. With alphaI = 0.1 and alphaJ = 0.2 the rows are {0.9, -0.1} and {-0.2, 0.8}.
    // Without hinge zones it is the identity, and the result is the flexibility of the whole
    // elastic member.
    const double T[2][2] = {{1.0 - alphaI, -alphaI}, {-alphaJ, 1.0 - alphaJ}};
    f.Zero();
    f(0, 0) = Lint / (E * A);
    // Each plane's two end moments, from the simply supported interior of
    // length Lint under the moments carried in from the member ends.
    const double bending[2] = {Iz, Iy};
    // Basic forces 1 and 2 belong to bending about z, 3 and 4 to bending about y. With NB = 6 the
    // loop runs for p = 0 and 1; with NB = 3 for p = 0 alone, so Iy is not used.
    for (int p = 0; 1 + 2 * p < NB - 1; p++) {
        const double fm = Lint / (3.0 * E * bending[p]);
        const double fe[2][2] = {{fm, -0.5 * fm}, {-0.5 * fm, fm}};
        for (int r = 0; r < 2; r++)
            for (int c = 0; c < 2; c++) {
                // One entry of the product T transposed * fe * T.
                double sum = 0.0;
                for (int a = 0; a < 2; a++)
                    for (int b = 0; b < 2; b++)
                        sum += T[a][r] * fe[a][b] * T[b][c];
                f(1 + 2 * p + r, 1 + 2 * p + c) = sum;
            }
    }
    if constexpr (NB == 6)
        f(5, 5) = Lint / (G * J);
}

// Section forces that equilibrium demands at position xi, in the order of the section's own
// response codes: a part from the basic forces q and a part from the member loads. s needs room
// for the section's order.
template <class F>
void BeamWithHingesBase<F>::hingeForces(int h, double xi, double L, Vector &s) const {
    const ID &codes = sections[h]->getType();
    const Matrix *S = sectionLoads;
    for (int i = 0; i < codes.Size(); i++) {
        double value = sectionForceOfBasic<F>(codes(i), xi, L, q);
        // The spatial element adds its load part even where there is none:
        // a zero that turns a -0 force into +0.
        int row = F::loadRow(codes(i));
        if (row >= 0 && S != nullptr)
            value += (*S)(row, h);
        else if (row >= 0 && F::addsZeroWithoutLoads)
            value += 0.0;
        s(i) = value;
    }
}

// Adds one hinge to f as a triple product: the section flexibility Fs between the interpolation of
// section forces from basic forces and its transpose. The first pass forms the product with Fs in
// B, the second multiplies by the transpose.
template <class F>
void BeamWithHingesBase<F>::addHingeFlexibility(int h, double xi, double lp, double L,
                                                const Matrix &Fs, Matrix &f) const {
    const ID &codes = sections[h]->getType();
    const int n = codes.Size();
    // Starts at zero because the rows are summed over the response codes. Its fixed size is one
    // reason why recvSelf refuses sections above maxHingeOrder.
    double B[F::maxHingeOrder][NB] = {};
    for (int i = 0; i < n; i++)
        for (int j = 0; j < n; j++) {
            const double Fji = Fs(j, i);
            switch (codes(i)) {
            case SECTION_RESPONSE_MZ:
                // The moment at xi is (xi - 1) times the first end moment plus xi times the
                // second. For xi = 0.05 and lp = 2 the factors on Fji are -1.9 and 0.1.
                B[j][1] += lp * (xi - 1.0) * Fji;
                B[j][2] += lp * xi * Fji;
                break;
            case SECTION_RESPONSE_MY:
                // Columns 3 to 5 exist only with six basic forces, so these cases must be compiled
                // out for the plane form.
                if constexpr (NB == 6) {
                    B[j][3] += lp * (xi - 1.0) * Fji;
                    B[j][4] += lp * xi * Fji;
                }
                break;
            case SECTION_RESPONSE_P:
                B[j][0] += lp * Fji;
                break;
            case SECTION_RESPONSE_T:
                if constexpr (NB == 6)
                    B[j][5] += lp * Fji;
                break;
            case SECTION_RESPONSE_VY:
                B[j][1] += Fji;
                B[j][2] += Fji;
                break;
            case SECTION_RESPONSE_VZ:
                if constexpr (NB == 6) {
                    B[j][3] += Fji;
                    B[j][4] += Fji;
                }
                break;
            // A response code that the element does not know adds nothing to its flexibility.
            default:
                break;
            }
        }
    for (int i = 0; i < n; i++)
        for (int k = 0; k < NB; k++) {
            const double b = B[i][k];
            switch (codes(i)) {
            case SECTION_RESPONSE_MZ:
                // The length lp is already in B for the moment, axial and torsion terms, so it
                // must not be applied again here.
                f(1, k) += (xi - 1.0) * b;
                f(2, k) += xi * b;
                break;
            case SECTION_RESPONSE_MY:
                if constexpr (NB == 6) {
                    f(3, k) += (xi - 1.0) * b;
                    f(4, k) += xi * b;
                }
                break;
            case SECTION_RESPONSE_P:
                f(0, k) += b;
                break;
            case SECTION_RESPONSE_T:
                if constexpr (NB == 6)
                    f(5, k) += b;
                break;
            case SECTION_RESPONSE_VY:
                f(1, k) += b / L;
                f(2, k) += b / L;
                break;
            case SECTION_RESPONSE_VZ:
                if constexpr (NB == 6) {
                    f(3, k) += b / L;
                    f(4, k) += b / L;
                }
                break;
            default:
                break;
            }
        }
}

template <class F>
void BeamWithHingesBase<F>::addHingeDeformation(int h, double xi, double lp, const Vector &d,
                                                Vector &vr) const {
    const ID &codes = sections[h]->getType();
    for (int i = 0; i < codes.Size(); i++) {
        switch (codes(i)) {
        case SECTION_RESPONSE_MZ:
            vr(1) += lp * (xi - 1.0) * d(i);
            vr(2) += lp * xi * d(i);
            break;
        case SECTION_RESPONSE_MY:
            if constexpr (NB == 6) {
                vr(3) += lp * (xi - 1.0) * d(i);
                vr(4) += lp * xi * d(i);
            }
            break;
        case SECTION_RESPONSE_P:
            vr(0) += lp * d(i);
            break;
        case SECTION_RESPONSE_T:
            if constexpr (NB == 6)
                vr(5) += lp * d(i);
            break;
        case SECTION_RESPONSE_VY:
            vr(1) += d(i);
            vr(2) += d(i);
            break;
        case SECTION_RESPONSE_VZ:
            if constexpr (NB == 6) {
                vr(3) += d(i);
                vr(4) += d(i);
            }
            break;
        default:
            break;
        }
    }
}

// Built anew at each call from the interior and the sections' initial flexibilities, so it does
// not depend on the trial state and leaves kb alone.
template <class F> const Matrix &BeamWithHingesBase<F>::getInitialStiff() {
    Work &work = this->work();
    if (!connected) {
        work.matrix.Zero();
        return work.matrix;
    }
    const double L = transformation->getInitialLength();
    const double lp[2] = {alphaI * L, alphaJ * L};
    // Midpoints of the hinge zones as fractions of L: alphaI = 0.1 gives 0.05 and alphaJ = 0.2
    // gives 0.9.
    const double xi[2] = {0.5 * lp[0] / L, (L - 0.5 * lp[1]) / L};
    interiorFlexibility(L, work.flexibility);
    // A zone without a section or without length adds no flexibility.
    for (int h = 0; h < 2; h++)
        if (sections[h] != nullptr && lp[h] > 0.0)
            addHingeFlexibility(h, xi[h], lp[h], L, sections[h]->getInitialFlexibility(),
                                work.flexibility);
    if (work.flexibility.Solve(work.identity, work.kb0) < 0)
        *consoleStream << F::name << "::update() -- could not invert flexibility\n";
    return transformation->getInitialGlobalStiffMatrix(work.kb0);
}

// Finds the basic forces whose deformations equal those imposed by the transformation. Each pass
// applies the correction dq, updates the hinges, rebuilds flexibility and stiffness, and turns the
// remaining deformation error into the next dq.
template <class F> int BeamWithHingesBase<F>::update() {
    if (!connected)
        return -1;
    // Restored state has to become trial state before anything else, and this also reverts the
    // transformation, so it must come before the transformation's update.
    if (stateFlag == 2)
        revertToLastCommit();
    transformation->update();
    const Vector &v = transformation->getBasicTrialDisp();
    const Vector &dv = transformation->getBasicIncrDeltaDisp();

    const double L = transformation->getInitialLength();
    const double lp[2] = {alphaI * L, alphaJ * L};
    const double xi[2] = {0.5 * lp[0] / L, (L - 0.5 * lp[1]) / L};
    Work &work = this->work();
    Matrix &f = work.flexibility;
    Vector &dq = work.dq, &vr = work.vr, &dvr = work.dvr, &s = work.s, &de = work.de;
    // The first guess is the last stiffness times the new deformation increment.
    dq.addMatrixVector(0.0, kb, dv, 1.0);
    for (int iter = 0; iter < maxIters; iter++) {
        q += dq;
        // f must hold the interior alone while the next lines form vr from it. The hinges join f
        // further down and bring their deformations through addHingeDeformation; adding them to f
        // earlier would count them twice.
        interiorFlexibility(L, f);
        // The interior's deformations under q and the member loads.
        vr(0) = f(0, 0) * q(0) + V0[0];
        // The two end moments of one plane are coupled with each other but not with the other
        // plane, so they are taken in pairs: 1 with 2 and, with NB = 6, 3 with 4.
        for (int a = 1; a + 1 < NB; a += 2) {
            const int c = a + 1;
            vr(a) = f(a, a) * q(a) + f(a, c) * q(c) + V0[a];
            vr(c) = f(c, a) * q(a) + f(c, c) * q(c) + V0[c];
        }
        // V0 has no torsion entry, so the twist comes from q alone.
        if constexpr (NB == 6)
            vr(5) = f(5, 5) * q(5);
        for (int h = 0; h < 2; h++) {
            if (sections[h] == nullptr || lp[h] <= 0.0)
                continue;
            const int order = sections[h]->getOrder();
            // Views over the shared vectors: what is written to sh and deh lands in s and de, and
            // the second hinge overwrites the first.
            Vector sh(&s(0), order), deh(&de(0), order);
            hingeForces(h, xi[h], L, sh);
            sh -= sr[h];
            // The force the section does not yet carry, times its last flexibility, is the step in
            // its deformation.
            deh.addMatrixVector(0.0, fs[h], sh, 1.0);
            // stateFlag changes to 1 only after the loop. In the first update() after a revert the
            // trial deformations therefore stay put through all passes, and the unbalance enters
            // only through the residual term below.
            if (stateFlag != 0)
                e[h] += deh;
            // sh was overwritten by the unbalance, so the equilibrium forces are computed once
            // more. sr then takes the new trial stress, which makes the next difference the
            // unbalance that is left after this step.
            hingeForces(h, xi[h], L, sh);
            sections[h]->setTrialSectionDeformation(e[h]);
            sr[h] = sections[h]->getStressResultant();
            fs[h] = sections[h]->getSectionFlexibility();
            // Falls back on the initial flexibility when the tangent one does not pass flexible(),
            // since f is inverted below.
            if (!flexible(fs[h]))
                fs[h] = sections[h]->getInitialFlexibility();
            sh -= sr[h];
            // Compatibility uses the trial deformation plus the part that the remaining unbalance
            // would cause, so section and element converge together without an inner loop at the
            // section.
            deh.addMatrixVector(0.0, fs[h], sh, 1.0);
            deh += e[h];
            addHingeFlexibility(h, xi[h], lp[h], L, fs[h], f);
            addHingeDeformation(h, xi[h], lp[h], deh, vr);
        }
        if (f.Solve(work.identity, kb) < 0)
            *consoleStream << F::name << "::update() -- could not invert flexibility\n";
        for (int k = 0; k < NB; k++)
            dvr(k) = v(k) - vr(k);
        dq.addMatrixVector(0.0, kb, dvr, 1.0);
        // The test is on the product of deformation error and force correction, which has the unit
        // of work. One tolerance can thus cover axial, bending and torsional terms.
        if (std::fabs(dvr ^ dq) < tolerance)
            break;
    }
    // The correction from the last pass has not been applied yet, whether the loop ended by
    // tolerance or by maxIters. The hinges meet it as unbalance in the next update().
    q += dq;
    stateFlag = 1;
    return 0;
}

// Uses kb and q as the last update() or revert left them; nothing is iterated here.
template <class F> const Matrix &BeamWithHingesBase<F>::getTangentStiff() {
    if (!connected) {
        work().matrix.Zero();
        return work().matrix;
    }
    return transformation->getGlobalStiffMatrix(kb, q);
}

// Lumped mass: half of rho * L on each of F::massDOFs, and no coupling terms. With rho = 2 and L =
// 3 each entry is 3.
template <class F> const Matrix &BeamWithHingesBase<F>::getMass() {
    Matrix &M = work().matrix;
    M.Zero();
    if (rho != 0.0 && connected) {
        const double m = 0.5 * rho * transformation->getInitialLength();
        for (int d : F::massDOFs)
            M(d, d) = m;
    }
    return M;
}

// Return codes are added up and no failure stops the rest, so sections, transformation and the
// element's own copies are committed in the same call.
template <class F> int BeamWithHingesBase<F>::commitState() {
    int result = Element::commitState();
    if (result != 0)
        *consoleStream << F::name << F::commitFailed;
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

// Brings trial state back to the committed one and sets stateFlag to 0, which also ends the
// special state after a restore.
template <class F> int BeamWithHingesBase<F>::revertToLastCommit() {
    int result = 0;
    for (int h = 0; h < 2; h++) {
        if (sections[h] == nullptr)
            continue;
        result += sections[h]->revertToLastCommit();
        // Stress and flexibility are not stored with the committed state. They are read back from
        // the section, so its deformation has to be set first.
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

template <class F> int BeamWithHingesBase<F>::revertToStart() {
    int result = 0;
    for (int h = 0; h < 2; h++) {
        if (sections[h] == nullptr)
            continue;
        result += sections[h]->revertToStart();
        // With fs at zero the first unbalance causes no deformation step; the section supplies its
        // flexibility during the next update().
        fs[h].Zero();
        e[h].Zero();
        sr[h].Zero();
        eCommit[h].Zero();
    }
    if (transformation != nullptr)
        result += transformation->revertToStart();
    // A zero kb makes the first guess of the next update() zero, after which kb is rebuilt from
    // the flexibility.
    kb.Zero();
    q.Zero();
    stateFlag = 0;
    if constexpr (F::updatesAtRevertToStart)
        update();
    return result;
}

// The load matrix is cleared but kept, ready for the next addLoad. R0 and V0 must be cleared with
// it, because addMemberLoad adds to all three.
template <class F> void BeamWithHingesBase<F>::zeroLoad() {
    if (sectionLoads != nullptr)
        sectionLoads->Zero();
    for (int i = 0; i < F::numLoadRows; i++)
        R0[i] = V0[i] = 0.0;
    loadVector.Zero();
}

template <class F> int BeamWithHingesBase<F>::addLoad(ElementalLoad *theLoad, double loadFactor) {
    if (theLoad == nullptr || !connected) {
        *consoleStream << F::name
                       << "::addLoad() -- load type unknown for element with tag: " << getTag()
                       << "\n";
        return -1;
    }
    // getData sets type, which is checked before the load matrix is allocated, so a refused load
    // changes nothing in the element.
    int type = 0;
    const Vector &data = theLoad->getData(type, loadFactor);
    if (type != F::uniformLoad && type != F::pointLoad) {
        *consoleStream << F::name
                       << "::addLoad() -- load type unknown for element with tag: " << getTag()
                       << "\n";
        return -1;
    }
    // Made at the first accepted load, with one row per load component and one column per hinge.
    if (sectionLoads == nullptr)
        sectionLoads = new Matrix(F::numLoadRows, 2);
    return addMemberLoad(type, data, loadFactor);
}

template <class F> int BeamWithHingesBase<F>::addInertiaLoadToUnbalance(const Vector &accel) {
    if (rho == 0.0 || !connected)
        return 0;
    const double m = 0.5 * rho * transformation->getInitialLength();
    const Vector &RI = nodes[0]->getRV(accel);
    // Copied out before getRV is called on the second node, so the values used below do not depend
    // on what that call does with its storage. The third entry is read only where the element has
    // three coordinates.
    double RIv[3] = {RI(0), RI(1), F::numCoords > 2 ? RI(2) : 0.0};
    const Vector &RJ = nodes[1]->getRV(accel);
    for (int i = 0; i < F::numCoords; i++) {
        loadVector(i) += m * RIv[i];
        loadVector(F::nodeDOF + i) += m * RJ(i);
    }
    return 0;
}

// Has the transformation turn q into global forces, together with the end reactions of the member
// loads.
template <class F> const Vector &BeamWithHingesBase<F>::getResistingForce() {
    if (!connected) {
        work().force.Zero();
        return work().force;
    }
    // R0 is a plain array and the transformation takes a Vector, hence the copy.
    Vector &p0 = work().p0;
    for (int i = 0; i < F::numLoadRows; i++)
        p0(i) = R0[i];
    return transformation->getGlobalResistingForce(q, p0);
}

template <class F> const Vector &BeamWithHingesBase<F>::getResistingForceIncInertia() {
    Vector &P = work().force;
    // Copied into the element's own storage, so the inertia and damping terms added below do not
    // change the transformation's result.
    P = getResistingForce();
    if (!connected)
        return P;
    if (rho == 0.0) {
        // alphaM is not tested here: without rho the mass matrix is zero, so mass-proportional
        // damping would add nothing.
        if (betaK != 0.0 || betaK0 != 0.0 || betaKc != 0.0)
            P += getRayleighDampingForces();
        return P;
    }
    // The same lumped half mass as in getMass, applied directly to the nodal accelerations without
    // forming the matrix.
    const double m = 0.5 * rho * transformation->getInitialLength();
    const Vector &aI = nodes[0]->getTrialAccel();
    for (int i = 0; i < F::numCoords; i++)
        P(i) += m * aI(i);
    const Vector &aJ = nodes[1]->getTrialAccel();
    for (int i = 0; i < F::numCoords; i++)
        P(F::nodeDOF + i) += m * aJ(i);
    if (alphaM != 0.0 || betaK != 0.0 || betaK0 != 0.0 || betaKc != 0.0)
        P += getRayleighDampingForces();
    return P;
}

// The numbers given to the handles are the cases of getResponse, so the two methods have to be
// changed together. Words not known here yield a null pointer.
template <class F>
ResponseHandle *BeamWithHingesBase<F>::setResponse(const char **argv, int argc, Information &info) {
    if (argc < 1)
        return nullptr;
    const char *word = argv[0];
    if (is(word, "plasticDeformation") || is(word, "plasticRotation"))
        return new ElementResponseHandle(this, 1, Vector(3));
    if (is(word, "force") || is(word, "forces") || is(word, "globalForce") ||
        is(word, "globalForces"))
        return new ElementResponseHandle(this, 2, work().force);
    if (is(word, "stiffness"))
        return new ElementResponseHandle(this, 3, work().matrix);
    if (is(word, "localForce") || is(word, "localForces"))
        return new ElementResponseHandle(this, 4, work().force);
    // Hinges are numbered from 1, and the words after the number go on to the section. Text that
    // is not a number gives 0 from atoi and is refused by the range test.
    if (is(word, "section") && argc >= 2) {
        int n = std::atoi(argv[1]);
        if ((n == 1 || n == 2) && sections[n - 1] != nullptr)
            return sections[n - 1]->setResponse(argv + 2, argc - 2, info);
    }
    return nullptr;
}

template <class F> int BeamWithHingesBase<F>::getResponse(int responseID, Information &info) {
    if (!connected)
        return -1;
    const double L = transformation->getInitialLength();
    switch (responseID) {
    case 1: {
        // The basic deformations less the elastic member's under the
        // committed forces.
        const Vector &v = transformation->getBasicTrialDisp();
        Vector &vp = work().plastic;
        vp(0) = v(0) - L / (E * A) * qCommit(0);
        const double bending[2] = {Iz, Iy};
        for (int p = 0; 1 + 2 * p < NB - 1; p++) {
            const int a = 1 + 2 * p, c = a + 1;
            const double g = L / (3.0 * E * bending[p]);
            // With g = 0.002, v(a) = 0.01, qCommit(a) = 3 and qCommit(c) = 1 the result is 0.01 -
            // 0.006 + 0.001 = 0.005. The elastic part is that of the whole length L, hinge zones
            // included.
            vp(a) = v(a) - g * qCommit(a) + 0.5 * g * qCommit(c);
            vp(c) = v(c) + 0.5 * g * qCommit(a) - g * qCommit(c);
        }
        if constexpr (NB == 6)
            vp(5) = v(5) - L / (G * J) * qCommit(5);
        return info.setVector(vp);
    }
    case 2:
        return info.setVector(getResistingForce());
    case 3:
        return info.setMatrix(getTangentStiff());
    case 4: {
        // Formed from the trial forces q, whereas Print shows the committed ones.
        Vector &P = work().local;
        F::localForces(q, R0, L, P);
        return info.setVector(P);
    }
    default:
        return -1;
    }
}

// Returns the number that updateParameter later expects, or -1 for a word it does not know.
template <class F>
int BeamWithHingesBase<F>::setParameter(const char **argv, int argc, Information &info) {
    if (argc < 1)
        return -1;
    int id = -1;
    if (is(argv[0], "E"))
        id = 1;
    else if (is(argv[0], "A"))
        id = 3;
    else if (is(argv[0], F::bendingWord))
        id = 4;
    if (id > 0) {
        info.kind = Information::DoubleKind;
        return id;
    }
    if (is(argv[0], "section") && argc > 2) {
        int n = std::atoi(argv[1]);
        if ((n == 1 || n == 2) && sections[n - 1] != nullptr) {
            int r = sections[n - 1]->setParameter(argv + 2, argc - 2, info);
            // Section parameters are packed as 100 * n + r: parameter 7 of hinge 2 becomes 207,
            // and updateParameter takes 200 off again. An r of 100 or more would run into the next
            // range, so it is refused.
            if (r >= 0 && r < 100)
                return 100 * n + r;
        }
    }
    return -1;
}

// A new E, A or Iz takes effect when the interior flexibility is next built, in update() or
// getInitialStiff(); kb keeps its old value until then.
template <class F> int BeamWithHingesBase<F>::updateParameter(int parameterID, Information &info) {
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

// Draws a straight line between the displaced nodes, with displacements scaled by fact. Curvature
// of the member between them is not shown.
template <class F> int BeamWithHingesBase<F>::displaySelf(Renderer &viewer, int, float fact) {
    if (!connected)
        return 0;
    static Vector v1(3), v2(3);
    const Vector &crdI = nodes[0]->getCoords();
    const Vector &crdJ = nodes[1]->getCoords();
    const Vector &dispI = nodes[0]->getDisp();
    const Vector &dispJ = nodes[1]->getDisp();
    for (int i = 0; i < F::numCoords; i++) {
        v1(i) = crdI(i) + fact * dispI(i);
        v2(i) = crdJ(i) + fact * dispJ(i);
    }
    // The renderer's points have three coordinates, and the loop above fills only two of them in
    // the plane.
    if constexpr (F::numCoords == 2)
        v1(2) = v2(2) = 0.0;
    return viewer.drawLine(v1, v2, 1.0, 1.0, 1, 1);
}

// The saved form: an ID of the tag, the nodes, the transformation's class
// and database tags, the state flag, the iteration limit and each hinge's
// section class and database tags (-1 for none); then the constants, the
// committed basic forces and stiffness and the hinges' committed
// deformations.
template <class F> int BeamWithHingesBase<F>::sendSelf(int commitTag, ObjectChannel &channel) {
    if (transformation == nullptr)
        return -1;
    TransmittableObject *parts[3] = {transformation, sections[0], sections[1]};
    // A database tag of 0 means none has been assigned. The tags must be settled before they are
    // written to idData, since recvSelf needs them to find the parts.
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
    // The order of sending is ID, transformation, sections, then the Vector, and recvSelf reads in
    // the same order.
    if (channel.sendID(getDbTag(), commitTag, idData) < 0) {
        *consoleStream << F::savedName << "::sendSelf() - failed to send ID data\n";
        return -1;
    }
    if (transformation->sendSelf(commitTag, channel) < 0) {
        *consoleStream << F::savedName << "::sendSelf() - failed to send crdTranf\n";
        return -1;
    }
    for (int h = 0; h < 2; h++)
        if (sections[h] != nullptr && sections[h]->sendSelf(commitTag, channel) < 0) {
            *consoleStream << F::savedName << "::sendSelf() - section " << h
                           << F::sectionSendFailed;
            return -1;
        }
    const int orderI = eCommit[0].Size();
    const int orderJ = eCommit[1].Size();
    // With NB = 6, ten constants and two hinges of order 2 this is 10 + 6 + 36 + 4 = 56 entries.
    Vector data(F::numConstants + NB + NB * NB + orderI + orderJ);
    int k = 0;
    // The order of these constants must match the list of pointers in recvSelf, as the values
    // carry no labels.
    if constexpr (NB == 6) {
        const double scalars[F::numConstants] = {E, A,      Iz,     Iy,  G,
                                                 J, alphaI, alphaJ, rho, tolerance};
        for (double value : scalars)
            data(k++) = value;
    } else {
        const double scalars[F::numConstants] = {E, A, Iz, alphaI, alphaJ, rho, tolerance};
        for (double value : scalars)
            data(k++) = value;
    }
    for (int i = 0; i < NB; i++)
        data(k++) = qCommit(i);
    for (int i = 0; i < NB; i++)
        for (int j = 0; j < NB; j++)
            data(k++) = kbCommit(i, j);
    for (int h = 0; h < 2; h++)
        for (int i = 0; i < eCommit[h].Size(); i++)
            data(k++) = eCommit[h](i);
    if (channel.sendVector(getDbTag(), commitTag, data) < 0) {
        *consoleStream << F::savedName << "::sendSelf() - failed to send Vector data\n";
        return -1;
    }
    return 0;
}

// Rebuilds the element from what sendSelf wrote. Parts whose class already matches are reused,
// others are replaced by blanks from the broker, and each part then receives its own data. A
// negative return means the restore stopped midway.
template <class F>
int BeamWithHingesBase<F>::recvSelf(int commitTag, ObjectChannel &channel,
                                    FEM_ObjectBroker &broker) {
    ID idData(11);
    if (channel.recvID(getDbTag(), commitTag, idData) < 0) {
        *consoleStream << F::savedName << "::recvSelf() - failed to recv ID data\n";
        return -1;
    }
    setTag(idData(0));
    nodeTags(0) = idData(1);
    nodeTags(1) = idData(2);
    maxIters = idData(6);

    const int transfClass = idData(3);
    // The old transformation is deleted before the new one is requested, so the pointer is null if
    // the broker has none of this class.
    if (transformation == nullptr || transformation->getClassTag() != transfClass) {
        delete transformation;
        transformation = F::newTransf(broker, transfClass);
        if (transformation == nullptr) {
            *consoleStream << F::savedName << F::noTransformation << transfClass << "\n";
            return -2;
        }
    }
    transformation->setDbTag(idData(4));
    if (transformation->recvSelf(commitTag, channel, broker) < 0) {
        *consoleStream << F::savedName << "::sendSelf() - failed to recv crdTranf\n";
        return -3;
    }

    // Taken before the loop, which fills sections[0]. It selects the wording of the error message
    // and forces the hinge arrays to be sized.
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
                *consoleStream << F::savedName
                               << "::recvSelf() - Broker could not create Section of class type"
                               << classTag << "\n";
                return -1;
            }
            // The old section is deleted only once its replacement exists, so a refusal by the
            // broker leaves the pointer valid.
            delete sections[h];
            sections[h] = blank;
        }
        sections[h]->setDbTag(idData(8 + 2 * h));
        if (sections[h]->recvSelf(commitTag, channel, broker) < 0) {
            *consoleStream << F::savedName << "::recvSelf() - section " << h
                           << (fresh ? F::freshSectionRecvFailed : "failed to recv itself\n");
            return -1;
        }
        // The hinge vectors in Work and the array in addHingeFlexibility have room for
        // maxHingeOrder entries; a larger section would write past them.
        if (sections[h]->getOrder() > F::maxHingeOrder) {
            *consoleStream << F::name << "::recvSelf() - a hinge section of order "
                           << sections[h]->getOrder() << " is beyond the element's limit of "
                           << F::maxHingeOrder << "\n";
            return -1;
        }
    }
    // Arrays that do not fit the sections received are sized to them.
    bool fits = true;
    for (int h = 0; h < 2; h++)
        fits = fits && eCommit[h].Size() == (sections[h] != nullptr ? sections[h]->getOrder() : 0);
    if (fresh || !fits)
        sizeHinges();

    // The length of the Vector depends on the hinge orders, so sections must be received and
    // arrays sized before it is read.
    const int orderI = eCommit[0].Size();
    const int orderJ = eCommit[1].Size();
    Vector data(F::numConstants + NB + NB * NB + orderI + orderJ);
    if (channel.recvVector(getDbTag(), commitTag, data) < 0) {
        *consoleStream << F::savedName << "::recvSelf() - failed to recv Vector data\n";
        return -1;
    }
    int k = 0;
    if constexpr (NB == 6) {
        double *scalars[F::numConstants] = {&E, &A,      &Iz,     &Iy,  &G,
                                            &J, &alphaI, &alphaJ, &rho, &tolerance};
        for (double *value : scalars)
            *value = data(k++);
    } else {
        double *scalars[F::numConstants] = {&E, &A, &Iz, &alphaI, &alphaJ, &rho, &tolerance};
        for (double *value : scalars)
            *value = data(k++);
    }
    for (int i = 0; i < NB; i++)
        qCommit(i) = data(k++);
    for (int i = 0; i < NB; i++)
        for (int j = 0; j < NB; j++)
            kbCommit(i, j) = data(k++);
    for (int h = 0; h < 2; h++)
        for (int i = 0; i < eCommit[h].Size(); i++)
            eCommit[h](i) = data(k++);
    // Only the committed values were filled in. The flag makes update() copy them to the trial
    // state first, and makes setDomain hold back its own call to update().
    stateFlag = 2;
    return 0;
}

// The member definitions are in this source file, so other files can link only to the
// instantiations named here. Another traits class needs its own line.
template class BeamWithHingesBase<BeamWithHinges2dTraits>;
template class BeamWithHingesBase<BeamWithHinges3dTraits>;
