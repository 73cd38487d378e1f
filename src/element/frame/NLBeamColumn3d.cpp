/*
 * Finds the six basic forces of a spatial beam-column whose nonlinear sections, integrated along
 * the member, deform as its transformation demands, and builds the element's loading, drawing,
 * response and printing around that state. update() is the centre: it interpolates section forces
 * from the trial basic forces through sectionForces, gathers the sections' flexibility and
 * deformations through addFlexibility, and corrects the forces until the mismatch does negligible
 * work. Member loads take part only through the section forces and end reactions that addLoad has
 * summed beforehand. The work matrices are shared by the elements of this class, so a result kept
 * in them must be used before the next call overwrites it.
 */
#include "element/frame/NLBeamColumn3d.h"

#include <cmath>
#include <cstdlib>

#include "core/ClassTags.h"
#include "core/Information.h"
#include "core/MessageStream.h"
#include "domain/Domain.h"
#include "domain/ElementResponseHandle.h"
#include "domain/ElementalLoad.h"
#include "domain/Node.h"
#include "domain/Renderer.h"
#include "element/frame/FrameSupport.h"
#include "element/geometry/CBDIinfluenceMatrix.h"
#include "element/geometry/CrdTransf3d.h"
#include "element/geometry/GaussLobattoQuadRule1d01.h"
#include "material/section/SectionForceDeformation.h"

namespace {

using frame::flexible;
using frame::is;

// The state determination's storage, shared by every NLBeamColumn3d.
struct SharedResults {
    // Filled by getGlobalDispls: six displacements of the first node, then six of the second.
    Vector displs{12};
    Matrix flexibility{6, 6};
    // Right-hand side for getInitialStiff, which solves against it to get an inverse; nothing may
    // write to it after construction.
    Matrix identity{6, 6};
    Vector dq{6}, vr{6}, dv{6};
    // update() lays its section vectors over the first entries of these three, as many as the
    // section's order, so they are overwritten at each section and carry nothing from one to the
    // next.
    Vector scratch[3] = {Vector(NLBeamColumn3d::maxSections * 9),
                         Vector(NLBeamColumn3d::maxSections * 9),
                         Vector(NLBeamColumn3d::maxSections * 9)};
    SharedResults() {
        for (int i = 0; i < 6; i++)
            identity(i, i) = 1.0;
    }
};

// Built on the first call and then kept, so the matrices are allocated once rather than for each
// element or iteration.
SharedResults &shared() {
    static SharedResults results;
    return results;
}

} // namespace

NLBeamColumn3d::NLBeamColumn3d() : NLBeamColumnBase(classTags::element::NLBeamColumn3d) {}

// Each entry of s is one row of the interpolation matrix times q, in the order of the section's
// own response codes. The section may therefore list its codes in any order, but s must have room
// for all of them.
void NLBeamColumn3d::sectionForces(int i, double xi, double L, const Vector &q, Vector &s) const {
    const ID &codes = sections[static_cast<std::size_t>(i)]->getType();
    for (int j = 0; j < codes.Size(); j++) {
        double row[6];
        Frame3d::bRow(codes(j), xi, L, row);
        double value = 0.0;
        for (int k = 0; k < 6; k++)
            value += row[k] * q(k);
        // A negative row marks a response that member loads do not contribute to. The load part is
        // also left out until addLoad has created the matrix.
        int r = Frame3d::loadRow(codes(j));
        if (sectionLoadForce != nullptr && r >= 0)
            value += (*sectionLoadForce)(r, i);
        s(j) = value;
    }
}

// Only adds, so the caller zeroes f and vr first and multiplies by the length afterwards, since w
// is a weight for a member of unit length. With d null, vr is left untouched.
void NLBeamColumn3d::addFlexibility(int i, double xi, double w, double L, const Matrix &F,
                                    Matrix &f, const Vector *d, Vector &vr) const {
    const ID &codes = sections[static_cast<std::size_t>(i)]->getType();
    const int order = codes.Size();
    for (int a = 0; a < order; a++) {
        double ra[6];
        Frame3d::bRow(codes(a), xi, L, ra);
        // Stands outside the loop over b, so each section deformation enters vr once; inside it
        // would be counted once per column of F.
        if (d != nullptr)
            for (int r = 0; r < 6; r++)
                vr(r) += w * ra[r] * (*d)(a);
        for (int b = 0; b < order; b++) {
            // The weight is folded in here, and zero terms are skipped before the second row is
            // built, which spares most of the work when the section flexibility is nearly
            // diagonal.
            const double Fab = w * F(a, b);
            if (Fab == 0.0)
                continue;
            double rb[6];
            Frame3d::bRow(codes(b), xi, L, rb);
            for (int r = 0; r < 6; r++)
                if (ra[r] != 0.0)
                    for (int c = 0; c < 6; c++)
                        f(r, c) += ra[r] * Fab * rb[c];
        }
    }
}

// Newton iteration on the basic forces. Each pass adds the pending correction dq, brings every
// section to the new forces, integrates flexibility f and deformations vr, and turns the mismatch
// v - vr into the next dq. On failure it returns -1 with basicForce and the section state left
// where the last pass put them.
int NLBeamColumn3d::update() {
    if (!connected)
        return -1;
    if (stateFlag == 2)
        revertToLastCommit();

    // Must come before the two reads below, which take the total basic deformations and their
    // latest increment from the refreshed transformation.
    transformation->update();
    const Vector &v = transformation->getBasicTrialDisp();
    const Vector &deltaV = transformation->getBasicIncrDeltaDisp();

    const int n = sectionCount;
    const double *xi = GaussLobattoQuadRule1d01::tablePoints(n);
    const double *wt = GaussLobattoQuadRule1d01::tableWeights(n);
    const double L = transformation->getInitialLength();

    SharedResults &work = shared();
    Matrix &f = work.flexibility;
    Vector &dq = work.dq, &vr = work.vr, &dv = work.dv;
    // The first guess is linear: the stiffness left by the previous determination times the new
    // deformation increment.
    dq.addMatrixVector(0.0, basicStiffness, deltaV, 1.0);

    double dW = 0.0;
    for (int j = 0; j < maxIters; j++) {
        basicForce += dq;
        f.Zero();
        vr.Zero();
        for (int i = 0; i < n; i++) {
            SectionForceDeformation &section = *sections[static_cast<std::size_t>(i)];
            const int order = section.getOrder();
            Vector &vs = sectionDeformation[static_cast<std::size_t>(i)];
            Matrix &fs = sectionFlexibility[static_cast<std::size_t>(i)];
            Vector &ss = sectionResultant[static_cast<std::size_t>(i)];
            Vector sv(&work.scratch[0](0), order), dsv(&work.scratch[1](0), order),
                dvsv(&work.scratch[2](0), order);
            sectionForces(i, xi[i], L, basicForce, sv);
            // The force the section still lacks: what equilibrium asks for less what it carried at
            // the last evaluation.
            for (int a = 0; a < order; a++)
                dsv(a) = sv(a) - ss(a);
            dvsv.addMatrixVector(0.0, fs, dsv, 1.0);
            // stateFlag is set to 1 only at the end of a successful call, so while it is 0 every
            // pass of the call keeps the stored deformations unchanged and sees the mismatch only
            // through the linear estimate below.
            if (stateFlag != 0)
                vs += dvsv;
            // The trial deformation has to be set first, because the resultant and flexibility
            // read next are those of the new state.
            section.setTrialSectionDeformation(vs);
            ss = section.getStressResultant();
            fs = section.getSectionFlexibility();
            // The initial flexibility stands in when the current one is rejected, and is then used
            // both for the leftover deformation and for the element integral, so that the two stay
            // consistent.
            if (!flexible(fs))
                fs = section.getInitialFlexibility();
            // The force the section could not deliver is turned into extra deformation by its
            // flexibility and added to vs. vr thus integrates the deformations expected at
            // equilibrium, and the mismatch is passed up to the element instead of being iterated
            // away inside the section.
            for (int a = 0; a < order; a++)
                dsv(a) = sv(a) - ss(a);
            dvsv.addMatrixVector(0.0, fs, dsv, 1.0);
            dvsv += vs;
            addFlexibility(i, xi[i], wt[i], L, fs, f, &dvsv, vr);
        }
        // The quadrature points and weights are for a unit length; this makes the sums integrals
        // over the member. With L = 3, a weight of 0.5 stands for 1.5 of length.
        f *= L;
        vr *= L;
        // Without a torsional section response the last row of f would be zero and f singular. The
        // tiny flexibility acts as a very stiff linear spring, and vr must match it: for v(5) =
        // 1e-6 and no torque yet, dq(5) is 1e4, and the next pass finds vr(5) = 1e4 * 1e-10 =
        // 1e-6, so the mismatch vanishes.
        if (!hasTorsion) {
            f(5, 5) = 1e-10;
            vr(5) = basicForce(5) * 1e-10;
        }
        // The inverse goes straight into basicStiffness, so it also serves as the starting tangent
        // of the next call.
        if (f.Invert(basicStiffness) < 0)
            *consoleStream << "NLBeamColumn3d::updateElementState() - could not invert "
                              "flexibility\n";
        for (int r = 0; r < 6; r++)
            dv(r) = v(r) - vr(r);
        dq.addMatrixVector(0.0, basicStiffness, dv, 1.0);
        // The convergence measure is the work of the remaining mismatch on the force correction,
        // so tol is an energy and not a force or displacement.
        dW = dv ^ dq;
        if (std::fabs(dW) < tol)
            break;
        // With a single iteration allowed, the linear correction is accepted as it is and the call
        // still succeeds; the remaining error is reported only.
        if (maxIters == 1) {
            *consoleStream << "NLBeamColumn3d::updateElementState() - element: " << getTag()
                           << " failed to converge but going on\n";
            break;
        }
        if (j == maxIters - 1) {
            *consoleStream << "NLBeamColumn3d::updateElementState() - element: " << getTag()
                           << " failed to converge\n";
            *consoleStream << "dW: " << dW << "\n dv: " << dv << " dSe: " << dq << "\n";
            return -1;
        }
    }
    // The loop adds dq at the top of a pass, so the correction computed in the last pass is still
    // pending here and is added once.
    basicForce += dq;
    stateFlag = 1;
    return 0;
}

// Computed from the sections' initial flexibilities on the first call and then cached until
// updateParameter discards it. An unconnected element gets a zero matrix that is not cached, so a
// later call can still compute the real one.
const Matrix &NLBeamColumn3d::getInitialStiff() {
    if (initialStiffness != nullptr)
        return *initialStiffness;
    if (!connected) {
        resultMatrix().Zero();
        return resultMatrix();
    }
    const int n = sectionCount;
    const double *xi = GaussLobattoQuadRule1d01::tablePoints(n);
    const double *wt = GaussLobattoQuadRule1d01::tableWeights(n);
    const double L = transformation->getInitialLength();
    Matrix &f = shared().flexibility;
    f.Zero();
    // Only fills the argument list: with no deformations passed, addFlexibility never writes to
    // it.
    Vector unused(6);
    for (int i = 0; i < n; i++)
        addFlexibility(i, xi[i], wt[i], L,
                       sections[static_cast<std::size_t>(i)]->getInitialFlexibility(), f, nullptr,
                       unused);
    f *= L;
    if (!hasTorsion)
        f(5, 5) = 1e-10;
    // Solved into a local matrix, so the current tangent in basicStiffness is not disturbed.
    Matrix kv0(6, 6);
    if (f.Solve(shared().identity, kv0) < 0)
        *consoleStream << "NLBeamColumn3d::updateElementState() - could not invert flexibility\n";
    initialStiffness = new Matrix(transformation->getInitialGlobalStiffMatrix(kv0));
    return *initialStiffness;
}

// Adds the load's section forces, those of a simply supported member, to sectionLoadForce and its
// end reactions to basicReaction. Loads accumulate, so several may act at once; a load of another
// type changes neither and returns -1.
int NLBeamColumn3d::addLoad(ElementalLoad *theLoad, double loadFactor) {
    if (theLoad == nullptr || !connected) {
        *consoleStream << "NLBeamColumn3d::addLoad()  -- load type unknown for element with tag: "
                       << getTag() << "\n";
        return -1;
    }
    const int n = sectionCount;
    // One column per section; the rows hold the axial force, then moment and shear in the y
    // direction, then moment and shear in the z direction.
    if (sectionLoadForce == nullptr)
        sectionLoadForce = new Matrix(5, n);
    int type = 0;
    const Vector &data = theLoad->getData(type, loadFactor);
    const double L = transformation->getInitialLength();
    const double *xi = GaussLobattoQuadRule1d01::tablePoints(n);
    Matrix &S = *sectionLoadForce;
    double *p0 = basicReaction;
    // Uniform load; the data come as wy, wz, wx, with the axial part last. For L = 4 and wy = 2,
    // midspan x = 2 gets S(1) = 2 * 0.5 * 2 * (2 - 4) = -4 and S(2) = 0, and each end reaction
    // p0[1], p0[2] drops by 4.
    if (type == 5) {
        const double wy = data(0) * loadFactor;
        const double wz = data(1) * loadFactor;
        const double wx = data(2) * loadFactor;
        for (int i = 0; i < n; i++) {
            const double x = xi[i] * L;
            S(0, i) += wx * (L - x);
            S(1, i) += wy * 0.5 * x * (x - L);
            S(2, i) += wy * (x - 0.5 * L);
            S(3, i) += wz * 0.5 * x * (L - x);
            S(4, i) += wz * (x - 0.5 * L);
        }
        p0[0] -= wx * L;
        p0[1] -= 0.5 * wy * L;
        p0[2] -= 0.5 * wy * L;
        p0[3] -= 0.5 * wz * L;
        p0[4] -= 0.5 * wz * L;
        return 0;
    }
    if (type == 6) {
        const double Py = data(0) * loadFactor;
        const double Pz = data(1) * loadFactor;
        const double N = data(2) * loadFactor;
        // The position is a fraction of the length and so, unlike the forces, is not scaled by the
        // load factor.
        const double aOverL = data(3);
        const double a = aOverL * L;
        const double Vy2 = Py * aOverL;
        // The lever rule gives each end its share: Py = 10 at aOverL = 0.25 puts 2.5 on the second
        // end and 7.5 on the first.
        const double Vy1 = Py - Vy2;
        const double Vz2 = Pz * aOverL;
        const double Vz1 = Pz - Vz2;
        for (int i = 0; i < n; i++) {
            const double x = xi[i] * L;
            // A section exactly at the load counts with the first end's side. The moment S(1) is
            // the same from either branch: with L = 4, a = 1 and the shares above, 1 * 7.5 = 3 *
            // 2.5. The shear and axial force jump there, so the choice matters for them; N is
            // carried by the part up to the load alone.
            if (x <= a) {
                S(0, i) += N;
                S(1, i) -= x * Vy1;
                S(2, i) -= Vy1;
                S(3, i) -= x * Vz1;
                S(4, i) -= Vz1;
            } else {
                S(1, i) -= (L - x) * Vy2;
                S(2, i) += Vy2;
                S(3, i) -= (L - x) * Vz2;
                S(4, i) += Vz2;
            }
        }
        p0[0] -= N;
        p0[1] -= Vy1;
        p0[2] -= Vy2;
        p0[3] -= Vz1;
        p0[4] -= Vz2;
        return 0;
    }
    *consoleStream << "NLBeamColumn3d::addLoad()  -- load type unknown for element with tag: "
                   << getTag() << "\n";
    return -1;
}

// Trial displacements, not committed ones, in the shared vector; zeros when the element is not
// connected.
const Vector &NLBeamColumn3d::getGlobalDispls() {
    Vector &u = shared().displs;
    u.Zero();
    if (!connected)
        return u;
    const Vector &uI = nodes[0]->getTrialDisp();
    const Vector &uJ = nodes[1]->getTrialDisp();
    for (int i = 0; i < 6; i++) {
        u(i) = uI(i);
        u(6 + i) = uJ(i);
    }
    return u;
}

// Gives one position and one displacement per section, in the global system. Curvatures are
// integrated to deflections from the chord, and the transformation then adds the motion of the
// chord itself. Returns false, with the vectors not yet filled, if a section lacks either bending
// response.
bool NLBeamColumn3d::compSectionResponse(std::vector<Vector> &coords, std::vector<Vector> &displs) {
    if (!connected)
        return false;
    const int n = sectionCount;
    transformation->update();
    const Vector &ub = transformation->getBasicTrialDisp();
    const double ub0 = ub(0);
    const double *xi = GaussLobattoQuadRule1d01::tablePoints(n);
    const double L = transformation->getInitialLength();
    Matrix ls(n, n);
    // Row i of ls weights the curvatures of all sections to give the deflection at section i, so
    // every curvature must be collected before any deflection can be computed.
    getCBDIinfluenceMatrix(n, xi, L, ls);
    Vector kappaZ(n), kappaY(n);
    for (int i = 0; i < n; i++) {
        const ID &codes = sections[static_cast<std::size_t>(i)]->getType();
        int mz = -1, my = -1;
        for (int j = 0; j < codes.Size(); j++) {
            if (codes(j) == SECTION_RESPONSE_MZ)
                mz = j;
            if (codes(j) == SECTION_RESPONSE_MY)
                my = j;
        }
        // Not a reason to end the program: there is nothing to draw.
        if (mz < 0) {
            *consoleStream << "FATAL NLBeamColumn3d::compSectionResponse - section does not "
                              "provide Mz response\n";
            return false;
        }
        if (my < 0) {
            *consoleStream << "FATAL NLBeamColumn3d::compSectionResponse - section does not "
                              "provide My response\n";
            return false;
        }
        const Vector &e = sections[static_cast<std::size_t>(i)]->getSectionDeformation();
        kappaZ(i) = e(mz);
        kappaY(i) = e(my);
    }
    Vector wz(n), wy(n);
    wz.addMatrixVector(0.0, ls, kappaZ, 1.0);
    // The factor -1 reflects the sign convention: a positive curvature about y bends the member
    // the opposite way in z from what one about z does in y.
    wy.addMatrixVector(0.0, ls, kappaY, -1.0);
    coords.assign(static_cast<std::size_t>(n), Vector(3));
    displs.assign(static_cast<std::size_t>(n), Vector(3));
    Vector local(3), basic(3);
    for (int i = 0; i < n; i++) {
        local(0) = xi[i] * L;
        local(1) = local(2) = 0.0;
        coords[static_cast<std::size_t>(i)] = transformation->getPointGlobalCoordFromLocal(local);
        // The axial displacement is taken to grow linearly along the member, whatever the
        // sections' own axial strains.
        basic(0) = xi[i] * ub0;
        basic(1) = wz(i);
        basic(2) = wy(i);
        displs[static_cast<std::size_t>(i)] =
            transformation->getPointGlobalDisplFromBasic(xi[i], basic);
    }
    return true;
}

// Draws the deformed member as a chain of n + 1 straight lines, from the first node through the n
// sections to the second node, with displacements magnified by fact. It stops at the first nonzero
// renderer result and returns it; having nothing to draw counts as success.
int NLBeamColumn3d::displaySelf(Renderer &viewer, int displayMode, float fact) {
    if (!connected || displayMode != 1)
        return 0;
    std::vector<Vector> coords, displs;
    if (!compSectionResponse(coords, displs))
        return 0;
    const Vector &crdI = nodes[0]->getCoords();
    const Vector &crdJ = nodes[1]->getCoords();
    const Vector &dispI = nodes[0]->getDisp();
    const Vector &dispJ = nodes[1]->getDisp();
    Vector v1(3), v2(3);
    for (int i = 0; i < 3; i++)
        v1(i) = crdI(i) + fact * dispI(i);
    for (std::size_t s = 0; s < coords.size(); s++) {
        for (int i = 0; i < 3; i++)
            v2(i) = coords[s](i) + fact * displs[s](i);
        int result = viewer.drawLine(v1, v2, 1.0, 1.0, 1, 1);
        if (result != 0)
            return result;
        v1 = v2;
    }
    for (int i = 0; i < 3; i++)
        v2(i) = crdJ(i) + fact * dispJ(i);
    return viewer.drawLine(v1, v2, 1.0, 1.0, 1, 1);
}

// The number given to each handle is the responseID that getResponse switches on, and the vector
// sets the size of the result, so the two methods must be changed together. Unknown requests give
// a null pointer.
ResponseHandle *NLBeamColumn3d::setResponse(const char **argv, int argc, Information &info) {
    if (argc < 1)
        return nullptr;
    if (is(argv[0], "force") || is(argv[0], "forces") || is(argv[0], "globalForce") ||
        is(argv[0], "globalForces"))
        return new ElementResponseHandle(this, 1, Vector(12));
    if (is(argv[0], "localForce") || is(argv[0], "localForces"))
        return new ElementResponseHandle(this, 2, Vector(12));
    if (is(argv[0], "defoANDforce") || is(argv[0], "deformationANDforce") ||
        is(argv[0], "deformationsANDforces"))
        return new ElementResponseHandle(this, 4, Vector(24));
    if (is(argv[0], "section") && argc >= 3) {
        // Sections are numbered from 1 here. Text that is not a number becomes 0 and is refused by
        // the range check.
        int k = std::atoi(argv[1]);
        if (k >= 1 && k <= sectionCount)
            return sections[static_cast<std::size_t>(k - 1)]->setResponse(argv + 2, argc - 2, info);
    }
    return nullptr;
}

int NLBeamColumn3d::getResponse(int responseID, Information &info) {
    switch (responseID) {
    case 1:
        return info.setVector(getResistingForce());
    // Local end forces rebuilt by statics from the basic forces, with the reactions of member
    // loads added. For end moments q(1) = 6 and q(2) = 4 over L = 5, Vy is 2, so P(1) = 2 + p0[1]
    // and P(7) = p0[2] - 2.
    case 2: {
        const Vector &q = basicForce;
        // An unconnected element may have no usable transformation, so a length of 1 keeps the
        // divisions below defined.
        const double L = connected ? transformation->getInitialLength() : 1.0;
        const double Vy = (q(1) + q(2)) / L;
        const double Vz = (q(3) + q(4)) / L;
        const double *p0 = basicReaction;
        Vector &P = resultForce();
        P(0) = p0[0] - q(0);
        P(6) = q(0);
        P(3) = -q(5);
        P(9) = q(5);
        P(5) = q(1);
        P(11) = q(2);
        P(1) = Vy + p0[1];
        P(7) = p0[2] - Vy;
        P(4) = q(3);
        P(10) = q(4);
        P(2) = p0[3] + Vz;
        P(8) = p0[4] - Vz;
        return info.setVector(P);
    }
    case 4: {
        // The first 12 entries are the trial displacements and the last 12 the resisting forces.
        static Vector both(24);
        const Vector &u = getGlobalDispls();
        for (int i = 0; i < 12; i++)
            both(i) = u(i);
        const Vector &P = getResistingForce();
        for (int i = 0; i < 12; i++)
            both(12 + i) = P(i);
        return info.setVector(both);
    }
    default:
        return -1;
    }
}

// Returns the identifier that updateParameter later receives: 1 for the element's own rho, and 100
// plus the section's identifier for a section parameter, so the two ranges cannot meet.
int NLBeamColumn3d::setParameter(const char **argv, int argc, Information &info) {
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
        const int sectionTag = std::atoi(argv[1]);
        // The section tag has to travel in info, because the returned number does not say which
        // section it belongs to; updateParameter reads it back from entry 0. The old ID is freed
        // before being replaced.
        ID pair(2);
        pair(0) = sectionTag;
        pair(1) = std::atoi(argv[3]);
        delete info.idValue;
        info.idValue = new ID(pair);
        int result = -1;
        // Several sections may carry the same tag, so the search does not stop at the first match;
        // the last one's answer is the one returned.
        for (SectionForceDeformation *section : sections)
            if (section->getTag() == sectionTag)
                result = section->setParameter(argv + 2, argc - 2, info);
        if (result >= 0)
            return result + 100;
        *consoleStream << "NLBeamColumn2d::setParameter() - could not set parameter. "
                       << "\n";
        return -1;
    }
    return -1;
}

int NLBeamColumn3d::updateParameter(int parameterID, Information &info) {
    if (parameterID == 1) {
        rho = info.doubleValue;
        return 0;
    }
    // Anything below 100 other than 1 was not issued by setParameter, and without the stored tag
    // no section can be found.
    if (parameterID < 100 || info.idValue == nullptr)
        return -1;
    const int sectionTag = (*info.idValue)(0);
    int result = -1;
    // The offset is taken off again: a section identifier 3 was handed out as 103 and reaches the
    // section as 3.
    for (SectionForceDeformation *section : sections)
        if (section->getTag() == sectionTag)
            result = section->updateParameter(parameterID - 100, info);
    if (result < 0) {
        *consoleStream << "NLBeamColumn3d::updateParameter() - could not update parameter. "
                       << "\n";
        return result;
    }
    // The cached initial stiffness is of the old value.
    delete initialStiffness;
    initialStiffness = nullptr;
    return result;
}

// The flag picks the format: -1 one tab-separated connectivity line, below -1 the end forces as
// table rows, 1 a '#' listing for plotting, and otherwise a readable summary. An unconnected
// element asked for 1 gets the summary, as the listing needs nodes and axes.
void NLBeamColumn3d::Print(MessageStream &s, int flag) {
    const int n = sectionCount;
    if (flag == -1) {
        s << "NL_BEAM\t" << getTag() << "\t" << (n > 0 ? sections[0]->getTag() : 0) << "\t"
          << (n > 0 ? sections[static_cast<std::size_t>(n - 1)]->getTag() : 0) << "\t"
          << nodeTags(0) << "\t" << nodeTags(1) << "\t0\t0.0000000\n";
        return;
    }
    if (flag < -1) {
        // The flag also carries a counter that is printed in each row: -2 gives 1, -3 gives 2.
        const int counter = -1 - flag;
        const Vector &f = getResistingForce();
        const char *kinds[4] = {"FORCE", "FORCE", "MOMENT", "MOMENT"};
        const int ends[4] = {0, 1, 0, 1};
        // Offsets into the 12 resisting forces, in step with kinds and ends: forces of ends 0 and
        // 1 start at 0 and 6, moments at 3 and 9.
        const int first[4] = {0, 6, 3, 9};
        for (int r = 0; r < 4; r++) {
            s << kinds[r] << "\t" << getTag() << "\t" << counter << "\t" << ends[r];
            for (int i = 0; i < 3; i++)
                s << "\t" << f(first[r] + i);
            s << "\n";
        }
        return;
    }
    if (flag == 1 && connected) {
        s << "#NLBeamColumn3D\n";
        Vector x(3), y(3), z(3);
        transformation->getLocalAxes(x, y, z);
        s << "#LocalAxis " << x(0) << " " << x(1) << " " << x(2) << " " << z(0) << " " << z(1)
          << " " << z(2) << "\n";
        for (Node *node : nodes) {
            const Vector &crd = node->getCoords();
            const Vector &u = node->getDisp();
            s << "#NODE " << crd(0) << " " << crd(1) << " " << crd(2);
            for (int i = 0; i < 6; i++)
                s << " " << u(i);
            s << "\n";
        }
        std::vector<Vector> coords, displs;
        if (compSectionResponse(coords, displs))
            for (int i = 0; i < n; i++) {
                const Vector &c = coords[static_cast<std::size_t>(i)];
                const Vector &d = displs[static_cast<std::size_t>(i)];
                s << "#SECTION " << c(0) << " " << c(1) << " " << c(2) << " " << d(0) << " " << d(1)
                  << " " << d(2) << "\n";
                sections[static_cast<std::size_t>(i)]->Print(s, 1);
            }
        return;
    }
    s << "\nElement: " << getTag() << " Type: NLBeamColumn3d ";
    s << "\tConnected Nodes: " << nodeTags;
    s << "\tNumber of Sections: " << n << "\n";
    s << "\tElement End Forces (P MZ1 MZ2 MY1 MY2 T): " << committedBasicForce;
    s << "\tResisting Force: " << getResistingForce();
}
