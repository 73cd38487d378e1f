/*
 * Solves a plane beam-column by the flexibility method: it iterates on three basic forces (the
 * axial force and two end moments) until the section deformations, integrated at Gauss-Lobatto
 * points, match the basic deformations of the transformation. setDomain must connect the element
 * first; update then moves the section states, basic force and basic stiffness forward together.
 * Member loads gathered by addLoad enter the section forces, so they change what update solves.
 * Responses, printing and drawing read the stored state. The working matrices are shared by the
 * objects of this class, so nothing in them may be kept across calls.
 */
#include "element/frame/NLBeamColumn2d.h"

#include <cfloat>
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
#include "element/geometry/CrdTransf2d.h"
#include "element/geometry/GaussLobattoQuadRule1d01.h"
#include "material/section/SectionForceDeformation.h"

namespace {

using frame::flexible;
using frame::is;

// The state determination's storage, shared by every NLBeamColumn2d.
struct SharedResults {
    // update and getInitialStiff both build in this matrix, so each zeroes it first and neither
    // relies on what the other left.
    Matrix flexibility{3, 3};
    Matrix identity{3, 3};
    Matrix kvTrial{3, 3};
    Vector qT{3}, dq{3}, dv{3}, vr{3};
    // In update these hold the equilibrium forces, the force unbalance and the deformation change
    // of one section at a time. It takes raw pointers into them, so a section's order must fit
    // their length.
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

} // namespace

// The chord direction stays zero until setDomain knows the nodes.
NLBeamColumn2d::NLBeamColumn2d()
    : NLBeamColumnBase(classTags::element::NLBeamColumn2d), chordCos(0.0), chordSin(0.0),
      maxSubdivisions(10) {}

// The base call comes first because the node pointers are read only once connected is known to be
// true.
void NLBeamColumn2d::setDomain(Domain *theDomain) {
    NLBeamColumnBase::setDomain(theDomain);
    if (!connected)
        return;
    // The chord's direction, for drawing the curvatures across it.
    const Vector &crdI = nodes[0]->getCoords();
    const Vector &crdJ = nodes[1]->getCoords();
    double dx = crdJ(0) - crdI(0);
    double dy = crdJ(1) - crdI(1);
    double chord = std::sqrt(dx * dx + dy * dy);
    // Nodes at (0, 0) and (3, 4) give 3/5 = 0.6 and 4/5 = 0.8. Nodal displacements do not enter,
    // so the direction stays that of the undeformed chord.
    chordCos = dx / chord;
    chordSin = dy / chord;
}

// Forces of section i by equilibrium alone, with no regard to its material: b(x) q plus the member
// loads' part. With q(1) = 8, q(2) = 4 and xi = 0.25, Mz is -0.75 * 8 + 0.25 * 4 = -5. The
// caller's s must hold the section's order.
void NLBeamColumn2d::sectionForces(int i, double xi, double L, const Vector &q, Vector &s) const {
    const ID &codes = sections[static_cast<std::size_t>(i)]->getType();
    for (int j = 0; j < codes.Size(); j++) {
        double row[3];
        Frame2d::bRow(codes(j), xi, L, row);
        s(j) = row[0] * q(0) + row[1] * q(1) + row[2] * q(2);
        int r = Frame2d::loadRow(codes(j));
        // The load matrix is absent until addLoad creates it, and a component without a load row
        // has r = -1, which must not index it.
        if (sectionLoadForce != nullptr && r >= 0)
            s(j) += (*sectionLoadForce)(r, i);
    }
}

// Adds one section's share of the flexibility integral, w b^T F b, to f and, when d is given, w
// b^T d to vr. Both are sums over xi from 0 to 1, so the caller must zero them before the first
// section and multiply by L after the last.
void NLBeamColumn2d::addFlexibility(int i, double xi, double w, double L, const Matrix &F,
                                    Matrix &f, const Vector *d, Vector &vr) const {
    const ID &codes = sections[static_cast<std::size_t>(i)]->getType();
    const int order = codes.Size();
    for (int a = 0; a < order; a++) {
        double ra[3];
        Frame2d::bRow(codes(a), xi, L, ra);
        if (d != nullptr)
            for (int r = 0; r < 3; r++)
                vr(r) += w * ra[r] * (*d)(a);
        for (int b = 0; b < order; b++) {
            double rb[3];
            Frame2d::bRow(codes(b), xi, L, rb);
            const double Fab = w * F(a, b);
            // A zero entry would add nothing to the nine products below; uncoupled sections have
            // many of them.
            if (Fab == 0.0)
                continue;
            for (int r = 0; r < 3; r++)
                for (int c = 0; c < 3; c++)
                    f(r, c) += ra[r] * Fab * rb[c];
        }
    }
}

// State determination. The basic deformation increment is applied whole at first; each
// sub-increment is tried with three strategies, and one that fails them all is cut to a tenth. An
// accepted sub-increment becomes the starting state of the next. Returns 0 once the whole
// increment is absorbed, -1 when the element is not connected or the cuts run out.
int NLBeamColumn2d::update() {
    if (!connected)
        return -1;
    // A flag of 2 asks for the committed state before the iteration starts from the stored one.
    if (stateFlag == 2)
        revertToLastCommit();

    transformation->update();
    const Vector &v = transformation->getBasicTrialDisp();
    const Vector &deltaV = transformation->getBasicIncrDeltaDisp();
    double vStart[3], dvToDo[3], dvTrial[3];
    // The increment splits in three: where it starts, what is still to be applied, and what is
    // tried now. With v = 0.010 and an increment of 0.002, the start is 0.008 and the other two
    // are 0.002.
    for (int k = 0; k < 3; k++) {
        vStart[k] = v(k) - deltaV(k);
        dvToDo[k] = deltaV(k);
        dvTrial[k] = deltaV(k);
    }
    // Skipping is allowed only if nothing can have moved the solution. A first call, a changed
    // section parameter or member loads each require the iteration even at zero deformation
    // increment.
    if (stateFlag != 0 && !parametersChanged && deltaV.Norm() <= DBL_EPSILON &&
        sectionLoadForce == nullptr)
        return 0;

    const int n = sectionCount;
    const double *xi = GaussLobattoQuadRule1d01::tablePoints(n);
    const double *wt = GaussLobattoQuadRule1d01::tableWeights(n);
    const double L = transformation->getInitialLength();

    SharedResults &work = shared();
    Matrix &f = work.flexibility;
    Matrix &kvT = work.kvTrial;
    Vector &qT = work.qT, &dq = work.dq, &dv = work.dv, &vr = work.vr;

    maxSubdivisions = 10;
    // Counts attempts at the current sub-increment, not in total. Trials 1 to 10 use factors from
    // 1 down to 1e-9; the tenth failure raises the count to 11 and ends the loop.
    int numSubdivide = 1;
    bool converged = false;
    double dW = 0.0;

    while (!converged && numSubdivide <= maxSubdivisions) {
        bool subIncrementDone = false;
        // Strategy 0 uses the current section flexibility throughout, strategy 1 the initial one
        // throughout with ten times the iterations, and strategy 2 the initial one in its first
        // iteration only. The first that converges ends the search.
        for (int strategy = 0; strategy < 3 && !subIncrementDone; strategy++) {
            // Each strategy starts again from the last accepted state, so a failed one leaves no
            // trace in the trial forces or sections.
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
            // Predictor: the stored stiffness times the trial deformation gives the first guess of
            // the basic force change.
            for (int r = 0; r < 3; r++) {
                dq(r) = 0.0;
                for (int c = 0; c < 3; c++)
                    dq(r) += kvT(r, c) * dvTrial[c];
            }
            qT += dq;

            // Ten times an int limit does not fit an int.
            const long long numIters = strategy == 1 ? 10LL * maxIters : maxIters;
            for (long long j = 0; j < numIters; j++) {
                f.Zero();
                vr.Zero();
                for (int i = 0; i < n; i++) {
                    SectionForceDeformation &section = *sections[static_cast<std::size_t>(i)];
                    const int order = section.getOrder();
                    Vector &vsT = trialDeformation[static_cast<std::size_t>(i)];
                    Matrix &fsT = trialFlexibility[static_cast<std::size_t>(i)];
                    Vector &ssT = trialResultant[static_cast<std::size_t>(i)];
                    // sv, dsv and dvsv are views on this storage: values written through s and ds
                    // below are what the vector operations then read.
                    double *s = &work.scratch[0](0);
                    double *ds = &work.scratch[1](0);
                    double *dvs = &work.scratch[2](0);
                    Vector sv(s, order), dsv(ds, order), dvsv(dvs, order);
                    sectionForces(i, xi[i], L, qT, sv);
                    // Unbalance between the force equilibrium demands and the one the section last
                    // delivered.
                    for (int a = 0; a < order; a++)
                        ds[a] = s[a] - ssT(a);
                    const Matrix &F = (strategy == 0 || (strategy == 2 && j > 0))
                                          ? fsT
                                          : section.getInitialFlexibility();
                    dvsv.addMatrixVector(0.0, F, dsv, 1.0);
                    // While stateFlag is 0 the section deformation stays where the strategy copied
                    // it, and the unbalance acts only through the residual deformation added
                    // below.
                    if (stateFlag != 0)
                        vsT += dvsv;
                    section.setTrialSectionDeformation(vsT);
                    ssT = section.getStressResultant();
                    fsT = section.getSectionFlexibility();
                    // A zero on the diagonal would read as a rigid section in the integral, so the
                    // initial flexibility stands in for it.
                    if (!flexible(fsT))
                        fsT = section.getInitialFlexibility();
                    // The section has answered with a new resultant, so the unbalance is taken
                    // again. Its flexibility turns the remainder into a residual deformation, and
                    // the integral gets that plus the section's own deformation; without it, vr
                    // would ignore the section forces still out of balance.
                    for (int a = 0; a < order; a++)
                        ds[a] = s[a] - ssT(a);
                    dvsv.addMatrixVector(0.0, fsT, dsv, 1.0);
                    dvsv += vsT;
                    addFlexibility(i, xi[i], wt[i], L, fsT, f, &dvsv, vr);
                }
                // The weights belong to a unit length, so the integrals take the factor L here: a
                // constant axial flexibility of 0.002 over L = 4 gives 0.008.
                f *= L;
                vr *= L;
                // A singular flexibility leaves no stiffness to iterate with:
                // this strategy has failed, and the next one (or a smaller
                // sub-increment) takes over.
                if (f.Solve(work.identity, kvT) != 0) {
                    *consoleStream << "NLBeamColumn2d::update() -- could not invert flexibility\n";
                    // Only the last strategy cuts the sub-increment. After a failure of the first
                    // two, the next strategy tries the same size.
                    if (strategy == 2) {
                        for (int r = 0; r < 3; r++)
                            dvTrial[r] /= 10.0;
                        numSubdivide++;
                    }
                    break;
                }

                // Compatibility error: the deformation aimed at minus what the sections integrate
                // to. The new stiffness turns it into a force correction.
                for (int r = 0; r < 3; r++)
                    dv(r) = vStart[r] + dvTrial[r] - vr(r);
                dq.addMatrixVector(0.0, kvT, dv, 1.0);
                dW = dv ^ dq;
                qT += dq;

                // The test is on the work of the correction, dv times dq, against an absolute
                // tolerance. The correction is already in qT, so the accepted force includes it.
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
                        // After a success all that remains is tried at once, with a fresh count.
                        // If 0.001 of 0.010 was accepted, the next trial is 0.009, not another
                        // 0.001.
                        for (int r = 0; r < 3; r++)
                            dvTrial[r] = dvToDo[r];
                        numSubdivide = 1;
                    }
                    // Stiffness, force and section states must be stored together, since the next
                    // strategy or sub-increment starts from all of them. They stay stored even if
                    // a later sub-increment fails.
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
                // The last strategy has used up its iterations without meeting the tolerance, so
                // the next round starts with a tenth of the sub-increment.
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
        // Cleared only on success: after a failure the next update must iterate again even if the
        // deformations do not move.
        parametersChanged = false;
        return 0;
    }
    *consoleStream << "WARNING - NLBeamColumn2d::update - failed to get compatable "
                   << "element forces & deformations for element: " << getTag() << "(dW: << " << dW
                   << ")\n";
    return -1;
}

// Built once from the sections' initial flexibilities, inverted and taken to global axes, then
// cached until updateParameter drops it. An unconnected element answers zeros and caches nothing,
// so a later connection still gets a real matrix.
const Matrix &NLBeamColumn2d::getInitialStiff() {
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
    Vector unused(3);
    for (int i = 0; i < n; i++)
        addFlexibility(i, xi[i], wt[i], L,
                       sections[static_cast<std::size_t>(i)]->getInitialFlexibility(), f, nullptr,
                       unused);
    f *= L;
    Matrix kv0(3, 3);
    if (f.Solve(shared().identity, kv0) < 0)
        *consoleStream << "NLBeamColumn2d::getInitialStiff() -- could not invert flexibility\n";
    initialStiffness = new Matrix(transformation->getInitialGlobalStiffMatrix(kv0));
    return *initialStiffness;
}

// Adds a load's particular solution, for the member simply supported in its basic system, to the
// section forces and reactions. Contributions accumulate over calls. An unknown type answers -1
// and leaves the values unchanged.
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

// Takes the first Mz component of the section's deformation. Without one it answers false and
// leaves kappa untouched.
bool NLBeamColumn2d::curvature(int i, double &kappa) {
    const ID &codes = sections[static_cast<std::size_t>(i)]->getType();
    for (int j = 0; j < codes.Size(); j++)
        if (codes(j) == SECTION_RESPONSE_MZ) {
            kappa = sections[static_cast<std::size_t>(i)]->getSectionDeformation()(j);
            return true;
        }
    return false;
}

// Gives each section's global position and displacement for drawing. Curvatures become deflections
// through an influence matrix, so no section may lack Mz; if one does, the answer is false and the
// output lists are not filled.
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
        // The axial displacement grows linearly from I: with ub(0) = 0.02, a section at xi = 0.5
        // moves 0.01. The transverse one comes from the curvatures.
        basic(0) = xi[i] * ub(0);
        basic(1) = w(i);
        displs[static_cast<std::size_t>(i)] =
            transformation->getPointGlobalDisplFromBasic(xi[i], basic);
    }
    return true;
}

// Mode 2 draws the straight chord between displaced ends, mode 1 the deflected shape through the
// sections, and mode 3 the curvature diagram on the undeformed chord. Other modes draw nothing and
// answer 0. In modes 1 and 3 a nonzero answer from the viewer stops the drawing.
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
            // Each segment starts where the last one ended, so the line stays unbroken.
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
    Vector &P = resultForce();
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

// The identifiers 1 and 2 given here must match the cases of getResponse. Unknown words answer
// null.
ResponseHandle *NLBeamColumn2d::setResponse(const char **argv, int argc, Information &info) {
    if (argc < 1)
        return nullptr;
    if (is(argv[0], "force") || is(argv[0], "forces") || is(argv[0], "globalForce") ||
        is(argv[0], "globalForces"))
        return new ElementResponseHandle(this, 1, Vector(6));
    if (is(argv[0], "localForce") || is(argv[0], "localForces"))
        return new ElementResponseHandle(this, 2, Vector(6));
    if (is(argv[0], "section") && argc >= 3) {
        // Sections count from 1 in the command; text that is no number reads as 0 and is turned
        // away by the range check.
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
        // Uses the current basic force, whereas Print reports the committed one.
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
        // All sections with the tag receive the words, and the last of them decides the result.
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
    // The tag is the identifier without its last five digits: 300002 gives 3.
    const int sectionTag = static_cast<int>(parameterID * 0.00001);
    int result = -1;
    for (SectionForceDeformation *section : sections)
        if (section->getTag() == sectionTag)
            result = section->updateParameter(parameterID, info);
    if (result < 0) {
        *consoleStream << "NLBeamColumn2d::updateParameter() - could not update parameter. "
                       << "\n";
        return result;
    }
    // The next update must iterate even if the nodes stay put, and the cached initial stiffness
    // belongs to the old value, so it is dropped and rebuilt on demand.
    parametersChanged = true;
    delete initialStiffness;
    initialStiffness = nullptr;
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
    // The same equilibrium as in localForces, written out with the committed basic force.
    const double N = committedBasicForce(0);
    const double M1 = committedBasicForce(1);
    const double M2 = committedBasicForce(2);
    const double V = (M1 + M2) / L;
    s << "\tEnd 1 Forces (P V M): " << basicReaction[0] - N << " " << V + basicReaction[1] << " "
      << M1 << "\n";
    s << "\tEnd 2 Forces (P V M): " << N << " " << basicReaction[2] - V << " " << M2 << "\n";
}
