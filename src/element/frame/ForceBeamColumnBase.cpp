/*
 * Finds the basic forces of a force-based frame member whose sections, loaded in equilibrium with
 * those forces, deform compatibly with the member's ends. setDomain ties the element to its nodes,
 * then update takes the basic deformations from the transformation and iterates over the sections
 * until the deformations they integrate to match. The basic force and stiffness it keeps are what
 * the tangent and the resisting force are transformed from. The state flag steers this: 0 for a
 * state to be determined afresh, 1 after a successful update, 2 for a received element that must
 * revert first. Trial work lives in static storage shared by the elements of one trait class, so
 * only accepted results go into members.
 */
#include "element/frame/ForceBeamColumnBase.h"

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
#include "element/geometry/BeamIntegration.h"
#include "element/geometry/CrdTransf2d.h"
#include "element/geometry/CrdTransf3d.h"
#include "material/section/SectionForceDeformation.h"
#include "persistence/FEM_ObjectBroker.h"
#include "persistence/ObjectChannel.h"

using frame::flexible;
using frame::is;

// The storage every element of the class shares, so that a state
// determination allocates nothing: the trial section state of the element
// being determined (views laid over fixed arrays, re-pointed to each
// section's order), the per-section work vectors and the basic-system
// intermediates.
template <class F> struct ForceBeamColumnBase<F>::Work {
    static constexpr int maxOrder = F::maxSectionOrder;

    // Section i has a fixed slot that starts at i * maxOrder, or i * maxOrder * maxOrder for
    // flexibilities, whatever its own order. With maxOrder 4, the flexibility of section 2 starts
    // at 32, so sections of different orders never overlap.
    double vsData[maxSections * maxOrder];
    double SsrData[maxSections * maxOrder];
    double fsData[maxSections * maxOrder * maxOrder];
    Vector vsTrial[maxSections];
    Vector SsrTrial[maxSections];
    Matrix fsTrial[maxSections];

    // s, ds, dvs and sum of a section's order, then fb (order x NB).
    double sectionData[(4 + NB) * maxOrder];
    Vector s, ds, dvs, sum;
    Matrix fb;

    // The identity is the right-hand side when a flexibility is solved for its inverse. Nothing
    // writes to it after the constructor, and nothing may, since later inversions of the class
    // depend on it.
    Matrix f{NB, NB}, identity{NB, NB}, kTrial{NB, NB}, fInverse{NB, NB};
    Vector v{NB}, dv{NB}, vStart{NB}, dvToDo{NB}, dvStep{NB}, qTrial{NB}, vr{NB}, residual{NB},
        dq{NB}, p0{F::numLoadRows};

    // Besides the mass, this matrix is the zero stiffness handed out for an element that is not
    // connected. Such results are references into shared storage, so they hold only until another
    // call for the same trait class overwrites them.
    Matrix mass{F::numDOF, F::numDOF};
    Vector force{F::numDOF};
    Vector local{F::numDOF};
    Vector basic{NB};

    Work() {
        for (int i = 0; i < NB; i++)
            identity(i, i) = 1.0;
    }

    // Points the trial views of section i, and the section work vectors, at
    // storage of the section's order.
    void shape(int i, int order) {
        // Only the view moves; the numbers beneath are those of whichever element last used the
        // slot. The caller must copy its own state in before reading, as update does at the start
        // of each strategy.
        vsTrial[i].setData(vsData + i * maxOrder, order);
        SsrTrial[i].setData(SsrData + i * maxOrder, order);
        fsTrial[i].setData(fsData + i * maxOrder * maxOrder, order, order);
    }
    // Packs the four vectors and fb one after another by the actual order. For order 3 and NB 6
    // they start at 0, 3, 6 and 9, and fb takes 12 to 29, which are the 30 = (4 + 6) * 3 doubles
    // in use. Reshaping for another order moves the boundaries, so the earlier contents are lost.
    void shapeSectionWork(int order) {
        s.setData(sectionData, order);
        ds.setData(sectionData + order, order);
        dvs.setData(sectionData + 2 * order, order);
        sum.setData(sectionData + 3 * order, order);
        fb.setData(sectionData + 4 * order, order, NB);
    }
};

// A function-local static gives one Work per trait class, built at the first call. Two elements of
// the same class must therefore not be determined at the same time, and none may expect its values
// to survive a call to another.
template <class F> typename ForceBeamColumnBase<F>::Work &ForceBeamColumnBase<F>::work() {
    static Work theWork;
    return theWork;
}

namespace {

// b^T d added to the basic vector with a factor: d is a section vector.
template <class F>
void addBTranspose(const ID &code, double x, double L, const Vector &d, double factor,
                   Vector &into) {
    for (int k = 0; k < code.Size(); k++) {
        double value = d(k) * factor;
        switch (code(k)) {
        case SECTION_RESPONSE_P:
            into(0) += value;
            break;
        // The moment varies linearly between the end moments as (x - 1) q1 + x q2, and the
        // transpose spreads the curvature the same way. At x = 0.25 a value of 8 adds -6 to entry
        // 1 and 2 to entry 2.
        case SECTION_RESPONSE_MZ:
            into(1) += (x - 1.0) * value;
            into(2) += x * value;
            break;
        // The shear in equilibrium with the end moments is (q1 + q2) / L at every x, so both
        // entries get the same share.
        case SECTION_RESPONSE_VY:
            into(1) += value / L;
            into(2) += value / L;
            break;
        // In the plane the basic vector ends at entry 2. Without the compile-time test these cases
        // would write past its end.
        case SECTION_RESPONSE_MY:
            if constexpr (F::numBasic == 6) {
                into(3) += (x - 1.0) * value;
                into(4) += x * value;
            }
            break;
        case SECTION_RESPONSE_VZ:
            if constexpr (F::numBasic == 6) {
                into(3) += value / L;
                into(4) += value / L;
            }
            break;
        case SECTION_RESPONSE_T:
            if constexpr (F::numBasic == 6)
                into(5) += value;
            break;
        default:
            break;
        }
    }
}

// f += wL b^T F b, through fb = F b wL.
template <class F>
void addFlexibility(const ID &code, double x, double L, double wL, const Matrix &Fs, Matrix &fb,
                    Matrix &f) {
    // Forms the product in two passes, first fb = F b wL and then b^T fb, which costs less than
    // the full triple sum. Contributions add to f, so the caller clears it once before the loop
    // over the sections.
    const int NB = F::numBasic;
    int order = code.Size();
    // fb is shared storage that still holds the previous section's product, and the loop below
    // accumulates into it.
    fb.Zero();
    double row[NB];
    for (int l = 0; l < order; l++) {
        // The row depends on l alone, so it is fetched once and then serves every k of that column
        // of F.
        F::bRow(code(l), x, L, row);
        for (int k = 0; k < order; k++) {
            double Fkl = Fs(k, l) * wL;
            for (int j = 0; j < NB; j++)
                fb(k, j) += Fkl * row[j];
        }
    }
    for (int k = 0; k < order; k++) {
        F::bRow(code(k), x, L, row);
        // Many entries of a row are zero, since a section force depends on few of the basic
        // forces; the test skips the inner loop for them.
        for (int a = 0; a < NB; a++)
            if (row[a] != 0.0)
                for (int j = 0; j < NB; j++)
                    f(a, j) += row[a] * fb(k, j);
    }
}

// The deformations of the elastic interior of a hinge rule under q: the
// axial row, each bending plane's two rows, and in space the twist.
template <class F> void addElasticInterior(const Matrix &f, const Vector &q, Vector &vr) {
    // Call this while f holds the elastic interior alone, before the sections add theirs.
    // Otherwise the sections' flexibility times q would be counted here and again through their
    // own deformations.
    vr(0) += f(0, 0) * q(0);
    // The bound a + 1 < numBasic picks the pair (1, 2) for three basic forces and the pairs (1, 2)
    // and (3, 4) for six; it stops before the twist at 5, which has no partner.
    for (int a = 1; a + 1 < F::numBasic; a += 2) {
        const int c = a + 1;
        vr(a) += f(a, a) * q(a) + f(a, c) * q(c);
        vr(c) += f(c, a) * q(a) + f(c, c) * q(c);
    }
    if constexpr (F::numBasic == 6)
        vr(5) += f(5, 5) * q(5);
}

} // namespace

// Each failed check returns early with built still false, and setDomain then declines to connect
// the element. A constructor has no return value, so the message and this flag are what report the
// failure.
template <class F>
ForceBeamColumnBase<F>::ForceBeamColumnBase(int tag, int classTag, int nodeI, int nodeJ, int numSec,
                                            SectionForceDeformation **secs,
                                            BeamIntegration &integration, Transf &transf,
                                            double massDensity, int iterations, double tolerance)
    : Element(tag, classTag), nodeTags(2), nodes{nullptr, nullptr}, beamIntegr(nullptr),
      numSections(0), transformation(nullptr), rho(massDensity), maxIters(iterations),
      tol(tolerance), stateFlag(0), basicStiffness(NB, NB), basicForce(NB),
      committedBasicStiffness(NB, NB), committedBasicForce(NB),
      sectionLoadForces(nullptr), basicReaction{}, loadDeformation{}, inertiaLoad(F::numDOF),
      initialStiffness(nullptr), hasTorsion(false), built(false), connected(false) {
    nodeTags(0) = nodeI;
    nodeTags(1) = nodeJ;
    work();
    // The element owns its copies of the rule, the transformation and the sections, and the
    // destructor deletes them. The caller's objects remain the caller's.
    beamIntegr = integration.getCopy();
    if (beamIntegr == nullptr) {
        *consoleStream << "Error: " << F::name << "::" << F::name
                       << ": could not create copy of beam integration object\n";
        return;
    }
    transformation = transf.getCopy();
    if (transformation == nullptr) {
        *consoleStream << "Error: " << F::name << "::" << F::name
                       << ": could not create copy of coordinate transformation object\n";
        return;
    }
    if (!setSectionPointers(numSec, secs))
        return;
    // An iteration limit below 1 would never converge nor fail a sub-step,
    // and a tolerance no increment can fall below would never converge. Any
    // larger limit is the user's: the counts of the iteration are wide
    // enough for ten times the largest.
    if (maxIters < 1) {
        *consoleStream << "Error: " << F::name << "::" << F::name << " -- iteration limit "
                       << maxIters << " must be at least 1\n";
        return;
    }
    // Written as a negated comparison so that a NaN is refused too: NaN > 0 is false. Infinity
    // passes the first test and is caught by isfinite.
    if (!(tol > 0.0) || !std::isfinite(tol)) {
        *consoleStream << "Error: " << F::name << "::" << F::name << " -- tolerance " << tol
                       << " must be a positive number\n";
        return;
    }
    built = true;
}

// Makes the empty element that recvSelf fills. It has no transformation, rule or sections, and
// built stays false until a usable iteration limit arrives.
template <class F>
ForceBeamColumnBase<F>::ForceBeamColumnBase(int classTag)
    : Element(0, classTag), nodeTags(2), nodes{nullptr, nullptr}, beamIntegr(nullptr),
      numSections(0), transformation(nullptr), rho(0.0), maxIters(0), tol(0.0), stateFlag(0),
      basicStiffness(NB, NB), basicForce(NB), committedBasicStiffness(NB, NB),
      committedBasicForce(NB), sectionLoadForces(nullptr), basicReaction{}, loadDeformation{},
      inertiaLoad(F::numDOF), initialStiffness(nullptr), hasTorsion(false), built(false),
      connected(false) {
    work();
}

template <class F> ForceBeamColumnBase<F>::~ForceBeamColumnBase() {
    deleteSections();
    delete transformation;
    delete beamIntegr;
    delete sectionLoadForces;
    delete initialStiffness;
}

// Serves the destructor and recvSelf. Clearing the list after the deletes leaves no dangling
// pointers if a rebuild stops halfway. The per-section state arrays keep their old length, so
// whoever refills the list must assign them again.
template <class F> void ForceBeamColumnBase<F>::deleteSections() {
    for (SectionForceDeformation *section : sections)
        delete section;
    sections.clear();
    numSections = 0;
}

// Copies the sections into the element and checks that they fit the fixed work arrays. An empty
// list is accepted, even with a null array; on failure the copies made so far stay in the list for
// the destructor to delete.
template <class F>
bool ForceBeamColumnBase<F>::setSectionPointers(int numSec, SectionForceDeformation **secs) {
    const int maxOrder = maxSectionOrder;
    if (numSec > maxSections) {
        *consoleStream << "Error: " << F::name
                       << "::setSectionPointers -- max number of sections exceeded\n";
        return false;
    }
    if (numSec < 0 || (numSec > 0 && secs == nullptr)) {
        *consoleStream << "Error: " << F::name
                       << "::setSectionPointers -- invalid section pointer\n";
        return false;
    }
    for (int i = 0; i < numSec; i++) {
        if (secs[i] == nullptr) {
            *consoleStream << "Error: " << F::name
                           << "::setSectionPointers -- null section pointer " << i << "\n";
            return false;
        }
        SectionForceDeformation *copy = secs[i]->getCopy();
        if (copy == nullptr) {
            *consoleStream << "Error: " << F::name
                           << "::setSectionPointers -- could not create copy of section " << i
                           << "\n";
            return false;
        }
        // The copy joins the list before its order is checked, so that a refused section is still
        // owned by the element and freed with it.
        sections.push_back(copy);
        numSections = static_cast<int>(sections.size());
        // The shared views have room for maxOrder components per section. A larger order would run
        // into the next section's slot.
        if (copy->getOrder() > maxOrder || copy->getOrder() < 1) {
            *consoleStream << "Error: " << F::name << "::setSectionPointers -- section " << i
                           << " has order " << copy->getOrder() << ", outside 1 to " << maxOrder
                           << "\n";
            return false;
        }
    }
    if constexpr (F::torsionStandIn) {
        hasTorsion = false;
        for (SectionForceDeformation *section : sections) {
            const ID &code = section->getType();
            for (int k = 0; k < code.Size(); k++)
                if (code(k) == SECTION_RESPONSE_T)
                    hasTorsion = true;
        }
        if (!hasTorsion)
            *consoleStream << F::name << "::" << F::name << " -- no torsion detected in sections, "
                           << "continuing with element torsional stiffness GJ/L = " << 1e10;
    }
    // These are placeholders of zero size. sizeSectionState gives them the sections' orders once
    // the element joins a Domain or has been received.
    fs.assign(numSections, Matrix());
    vs.assign(numSections, Vector());
    Ssr.assign(numSections, Vector());
    vscommit.assign(numSections, Vector());
    return true;
}

// Replaces every section's trial and committed state, so call it only when there is none to keep.
// The sections must already know their orders.
template <class F> void ForceBeamColumnBase<F>::sizeSectionState() {
    for (int i = 0; i < numSections; i++) {
        int order = sections[i]->getOrder();
        fs[i] = Matrix(order, order);
        vs[i] = Vector(order);
        Ssr[i] = Vector(order);
        vscommit[i] = Vector(order);
    }
}

// Connects the element to its nodes. The flag connected becomes true only at the very end, so
// after an early return the other methods find an unconnected element and answer with zeros, an
// error or nothing to do.
template <class F> void ForceBeamColumnBase<F>::setDomain(Domain *theDomain) {
    connected = false;
    nodes[0] = nodes[1] = nullptr;
    if (theDomain == nullptr) {
        *consoleStream << F::name << "::setDomain:  theDomain = 0 \n";
        DomainItem::setDomain(nullptr);
        return;
    }
    if (!built)
        return; // the constructor has said why
    Node *nodeI = theDomain->getNode(nodeTags(0));
    Node *nodeJ = theDomain->getNode(nodeTags(1));
    if (nodeI == nullptr) {
        *consoleStream << F::name << "::setDomain: Nd1: " << nodeTags(0)
                       << "does not exist in model\n";
        return;
    }
    if (nodeJ == nullptr) {
        *consoleStream << F::name << "::setDomain: Nd2: " << nodeTags(1)
                       << "does not exist in model\n";
        return;
    }
    // Nodes of another dof count leave the element outside the Domain,
    // which refuses it.
    if (nodeI->getNumDOF() != F::nodeDOF || nodeJ->getNumDOF() != F::nodeDOF) {
        *consoleStream << F::name << "::setDomain(): Nd2 or Nd1 incorrect dof \n";
        return;
    }
    DomainItem::setDomain(theDomain);
    if (transformation->initialize(nodeI, nodeJ) != 0) {
        *consoleStream << F::name
                       << "::setDomain(): Error initializing coordinate transformation\n";
        return;
    }
    if (transformation->getInitialLength() == 0.0) {
        *consoleStream << F::name << "::setDomain(): Zero element length:" << getTag() << "\n";
        return;
    }
    // Hinges that are negative or together longer than the member would
    // give the elastic interior a negative length, and a tip that moves
    // against its load: the element stays outside the Domain, which refuses
    // it.
    double L = transformation->getInitialLength(), lpI = 0.0, lpJ = 0.0;
    // The rule fills in lpI and lpJ, which start at zero, so that the message can name the lengths
    // it refused.
    if (!beamIntegr->hingesFit(L, lpI, lpJ)) {
        *consoleStream << F::name << "::setDomain(): element " << getTag() << " has hinge lengths "
                       << lpI << " and " << lpJ
                       << "; each must be at least 0 and both together at most its length " << L
                       << "\n";
        DomainItem::setDomain(nullptr);
        return;
    }
    nodes[0] = nodeI;
    nodes[1] = nodeJ;
    // A received element arrives with flag 2 and its committed section deformations already in
    // place. Sizing again would discard them before the first update could revert to them.
    if (stateFlag == 0)
        sizeSectionState();
    connected = true;
}

template <class F> int ForceBeamColumnBase<F>::displaySelf(Renderer &viewer, int, float fact) {
    if (!connected)
        return 0;
    Vector v1(3), v2(3);
    const Vector &crdI = nodes[0]->getCoords();
    const Vector &crdJ = nodes[1]->getCoords();
    const Vector &dispI = nodes[0]->getDisp();
    const Vector &dispJ = nodes[1]->getDisp();
    // Displacements are magnified by fact before they are added: coordinate 2 with displacement
    // 0.01 and factor 100 is drawn at 3. In the plane just the first two components are set here.
    for (int i = 0; i < F::numCoords; i++) {
        v1(i) = crdI(i) + dispI(i) * fact;
        v2(i) = crdJ(i) + dispJ(i) * fact;
    }
    return viewer.drawLine(v1, v2, 1.0, 1.0, 1, 1);
}

template <class F> int ForceBeamColumnBase<F>::getNumNodes() const {
    return 2;
}

template <class F> const ID &ForceBeamColumnBase<F>::getNodeTags() const {
    return nodeTags;
}

template <class F> Node **ForceBeamColumnBase<F>::getNodePtrs() {
    return nodes;
}

template <class F> int ForceBeamColumnBase<F>::getNumDOF() const {
    return F::numDOF;
}

// Makes the current state the one to return to. The loop stops at the first section that fails,
// when the sections before it have already committed, so a nonzero result means the element is
// only partly committed.
template <class F> int ForceBeamColumnBase<F>::commitState() {
    if (Element::commitState() != 0)
        *consoleStream << F::name << "::commitState () - failed in base class";
    if (!connected)
        return 0;
    for (int i = 0; i < numSections; i++) {
        vscommit[i] = vs[i];
        int result = sections[i]->commitState();
        if (result != 0)
            return result;
    }
    int result = transformation->commitState();
    if (result != 0)
        return result;
    committedBasicStiffness = basicStiffness;
    committedBasicForce = basicForce;
    // Once something has been committed after a restore, the saved flag no longer describes the
    // committed state, and later reverts are ordinary ones.
    flagOnResume = -1;
    return 0;
}

// Restores sections, transformation and basic state to the last commit. Section forces and
// flexibilities are not stored at a commit; they are read back from the sections after these have
// reverted.
template <class F> int ForceBeamColumnBase<F>::revertToLastCommit() {
    if (!connected)
        return 0;
    // A received element joins the model by an update from its committed
    // state, which the model then reverts to once more: the element is to
    // stand where the saved one stood after its commit, its sections at
    // their committed state as their own revert leaves them. A trial at the
    // committed deformations would move what a material keeps of its last
    // branch (a tangent on its yield surface), which the saved run never
    // did.
    const bool resuming = flagOnResume >= 0 && stateFlag == 1;
    for (int i = 0; i < numSections; i++) {
        SectionForceDeformation *section = sections[i];
        vs[i] = vscommit[i];
        int result = section->revertToLastCommit();
        if (!resuming)
            section->setTrialSectionDeformation(vs[i]);
        // Read these after the revert and the trial above, since they must describe the section at
        // vs. The next update measures its force gap from Ssr and steps with fs.
        Ssr[i] = section->getStressResultant();
        fs[i] = section->getSectionFlexibility();
        if (result != 0)
            return result;
    }
    int result = transformation->revertToLastCommit();
    if (result != 0)
        return result;
    basicForce = committedBasicForce;
    basicStiffness = committedBasicStiffness;
    // Resuming, the element goes on with the state flag the saved one had;
    // any other revert leaves a state the next update must determine
    // afresh.
    if (resuming) {
        // After a restore recvSelf leaves flag 2 and the saved flag in flagOnResume. The first
        // update reverts with flag 2, which is not resuming, so it sets 0 and keeps flagOnResume.
        // That update ends with flag 1, and the revert that follows comes here and takes up the
        // saved flag, once only.
        stateFlag = flagOnResume;
        flagOnResume = -1;
    } else {
        stateFlag = 0;
    }
    return 0;
}

// Unlike revertToLastCommit, this clears the basic stiffness, so the next update has no predictor
// step: zero stiffness times the increment gives zero force. Flag 0 tells that update to build the
// stiffness from the sections first.
template <class F> int ForceBeamColumnBase<F>::revertToStart() {
    if (!connected)
        return 0;
    for (int i = 0; i < numSections; i++) {
        fs[i].Zero();
        vs[i].Zero();
        Ssr[i].Zero();
        int result = sections[i]->revertToStart();
        if (result != 0)
            return result;
    }
    int result = transformation->revertToStart();
    if (result != 0)
        return result;
    committedBasicForce.Zero();
    committedBasicStiffness.Zero();
    basicForce.Zero();
    basicStiffness.Zero();
    stateFlag = 0;
    flagOnResume = -1;
    return 0;
}

template <class F>
void ForceBeamColumnBase<F>::sectionForces(int i, double x, double L, const Vector &q, Vector &s) {
    // Section forces follow from equilibrium alone: the share of the basic forces at x plus that
    // of the member loads. This needs no assumed displacement shape. The caller must have shaped s
    // to the section's order.
    const ID &code = sections[i]->getType();
    for (int k = 0; k < code.Size(); k++) {
        double value = sectionForceOfBasic<F>(code(k), x, L, q);
        // A negative row marks a component that member loads do not act on. The load matrix itself
        // exists only after a first addLoad.
        int loadRow = F::loadRow(code(k));
        if (sectionLoadForces != nullptr && loadRow >= 0)
            value += (*sectionLoadForces)(loadRow, i);
        s(k) = value;
    }
}

// Brings basic force, stiffness and section states to the nodes' trial displacements. It returns 0
// on success and -1 if the element is unconnected, cannot revert or finds no compatible state.
// Results are copied into members only when a sub-step converges.
template <class F> int ForceBeamColumnBase<F>::update() {
    if (!connected) {
        *consoleStream << F::name << "::update() - element " << getTag()
                       << " is not set up on its nodes and transformation\n";
        return -1;
    }
    if (stateFlag == 2 && revertToLastCommit() != 0) {
        // Iterating from a state the sections could not return to would
        // give forces that belong to no committed state.
        *consoleStream << F::name << "::update() - element " << getTag()
                       << " could not return to its committed state\n";
        return -1;
    }
    Work &w = work();
    transformation->update();
    w.v = transformation->getBasicTrialDisp();
    // The kept basic force must belong to the deformations v - dv, because the iteration starts
    // there and works through dv.
    w.dv = transformation->getBasicIncrDeltaDisp();

    // Skips the work when nothing that enters the answer has moved. Flag 0 means there is no
    // determined state to keep; changed section parameters alter the forces at equal deformations;
    // member loads can change while the nodes stand still. In those cases the iteration runs even
    // for a zero increment.
    if (stateFlag != 0 && !parametersChanged && w.dv.Norm() <= DBL_EPSILON &&
        sectionLoadForces == nullptr)
        return 0;

    double L = transformation->getInitialLength();
    double xi[maxSections], wt[maxSections];
    beamIntegr->getSectionLocations(numSections, L, xi);
    beamIntegr->getSectionWeights(numSections, L, wt);
    // The views may still have the orders of another element of this class, so they are shaped
    // anew before any copy goes into them.
    for (int i = 0; i < numSections; i++)
        w.shape(i, sections[i]->getOrder());

    w.vStart = w.v;
    w.vStart -= w.dv;
    // dvToDo is what remains of the increment and dvStep the part now attempted, at first all of
    // it. If the whole step fails, a tenth is tried; if that converges, 0.9 remains and is
    // attempted in one piece, with the subdivision count back at 1.
    w.dvToDo = w.dv;
    w.dvStep = w.dvToDo;
    int numSubdivide = 1;
    bool converged = false;
    const int subdivisionLimit = 10;
    double dW = 0.0;

    // Each round in which all three strategies fail divides the step by ten. With the limit of 10,
    // the attempted parts run from the full remainder down to 1e-9 of it before the update gives
    // up.
    while (numSubdivide <= subdivisionLimit && !converged) {
        bool stepDone = false;
        // The strategies differ in the flexibility that turns a section's force gap into a
        // deformation step. The first uses the current tangent, the second the initial one
        // throughout with ten times the iterations, and the third the initial one in its first
        // iteration and the tangent after that.
        for (int j = 0; j < 3 && !stepDone; j++) {
            // Every strategy starts from the last accepted state. Without these copies the second
            // would go on from wherever the first had diverged to.
            w.qTrial = basicForce;
            w.kTrial = basicStiffness;
            for (int i = 0; i < numSections; i++) {
                w.vsTrial[i] = vs[i];
                w.fsTrial[i] = fs[i];
                w.SsrTrial[i] = Ssr[i];
            }
            // The predictor: the force the last stiffness gives for this step. It is only a first
            // guess, which the iterations below correct.
            w.dq.addMatrixVector(0.0, w.kTrial, w.dvStep, 1.0);
            w.qTrial += w.dq;

            // Ten times an int limit does not fit an int.
            const long long numIters = j == 1 ? 10LL * maxIters : maxIters;
            for (long long l = 0; l < numIters; l++) {
                // Both are sums over the interior and the sections, and are built up again in
                // every iteration from the current trial state.
                w.f.Zero();
                w.vr.Zero();
                // A negative result says that the rule has an elastic interior, whose deformations
                // no section reports. At this point f holds nothing else, as addElasticInterior
                // requires.
                if (beamIntegr->addElasticFlexibility(L, w.f) < 0)
                    addElasticInterior<F>(w.f, w.qTrial, w.vr);
                // Deformations that member loads cause in the elastic interior, gathered by
                // addLoad, belong to the total whatever q is.
                for (int k = 0; k < F::numLoadRows; k++)
                    w.vr(k) += loadDeformation[k];

                for (int i = 0; i < numSections; i++) {
                    SectionForceDeformation *section = sections[i];
                    const ID &code = section->getType();
                    w.shapeSectionWork(code.Size());
                    double x = xi[i];
                    // The weight is a fraction of the length, so 0.5 on a member of length 4 makes
                    // the section stand for a length of 2.
                    double wL = wt[i] * L;

                    sectionForces(i, x, L, w.qTrial, w.s);
                    // The gap between the force equilibrium demands and the force the section last
                    // returned. Its flexibility turns the gap into a deformation increment.
                    w.ds = w.s;
                    w.ds -= w.SsrTrial[i];
                    // This choice affects the deformation step alone. The element flexibility
                    // further down is built from the flexibility after the new trial in all three
                    // strategies.
                    bool initial = j == 1 || (j == 2 && l == 0);
                    if (initial)
                        w.dvs.addMatrixVector(0.0, section->getInitialFlexibility(), w.ds, 1.0);
                    else
                        w.dvs.addMatrixVector(0.0, w.fsTrial[i], w.ds, 1.0);
                    // With flag 0 the sections stay at their starting deformations for the whole
                    // update, and the gap acts only through the linear term below. The problem is
                    // then linear in q, so the first iteration supplies the stiffness and the
                    // second usually finds the residual closed.
                    if (stateFlag != 0)
                        w.vsTrial[i] += w.dvs;

                    section->setTrialSectionDeformation(w.vsTrial[i]);
                    w.SsrTrial[i] = section->getStressResultant();
                    w.fsTrial[i] = section->getSectionFlexibility();
                    // A section whose tangent is singular (every fiber of
                    // an elastic-perfectly-plastic section yielded) has no
                    // flexibility to offer, and the zero one its inversion
                    // leaves would read as rigid: its initial flexibility
                    // stands in. The iteration still ends only on
                    // compatible deformations and the sections' own forces.
                    if (!flexible(w.fsTrial[i]))
                        w.fsTrial[i] = section->getInitialFlexibility();

                    // Sections respond nonlinearly, so a gap remains after the trial. It is
                    // measured again with the new forces and turned into deformations with the new
                    // flexibility.
                    w.ds = w.s;
                    w.ds -= w.SsrTrial[i];
                    w.dvs.addMatrixVector(0.0, w.fsTrial[i], w.ds, 1.0);

                    addFlexibility<F>(code, x, L, wL, w.fsTrial[i], w.fb, w.f);
                    // The trial deformation plus the remaining gap's share is, to first order, the
                    // deformation at which the section would carry s. The sum enters compatibility
                    // here but not vsTrial; the next iteration makes its own step from the updated
                    // forces.
                    w.sum = w.vsTrial[i];
                    w.sum += w.dvs;
                    addBTranspose<F>(code, x, L, w.sum, wL, w.vr);
                }
                // Without a section twist the member's own torsional
                // stiffness GJ/L = 1e10 stands in.
                if constexpr (F::torsionStandIn) {
                    // Assigned, not added, because no section contributes to the twist here. Left
                    // at zero, the diagonal entry would make f singular; 1e-10 is the inverse of
                    // the stiffness 1e10.
                    if (!hasTorsion) {
                        w.f(5, 5) = 1.0e-10;
                        w.vr(5) = 1.0e-10 * w.qTrial(5);
                    }
                }

                // A singular flexibility leaves no stiffness to iterate with:
                // this strategy has failed, and the next one (or a smaller
                // step) takes over rather than going on with what the solve
                // left.
                if (w.f.Solve(w.identity, w.kTrial) != 0) {
                    *consoleStream << F::name << "::update() -- could not invert flexibility\n";
                    // Only the last strategy shortens the step. For the earlier ones the break is
                    // enough, since stepDone is still false and the next strategy starts.
                    if (j == 2) {
                        w.dvStep /= 10.0;
                        numSubdivide++;
                    }
                    break;
                }

                // The target is the end of this sub-step, not of the whole increment: vStart plus
                // dvStep, less the deformations the sections integrate to.
                w.residual = w.vStart;
                w.residual += w.dvStep;
                w.residual -= w.vr;
                w.dq.addMatrixVector(0.0, w.kTrial, w.residual, 1.0);
                // The dot product of the deformation error and the force it calls for, an energy,
                // which is also the unit of the tolerance. An error of 1e-6 with a force
                // correction of 1e-3 gives 1e-9.
                dW = w.residual ^ w.dq;
                w.qTrial += w.dq;

                // The absolute value matters because a softening stiffness can make the product
                // negative. A NaN fails the comparison, so a broken iteration is never accepted.
                if (std::fabs(dW) < tol) {
                    w.dvToDo -= w.dvStep;
                    w.vStart += w.dvStep;
                    // What remains after an accepted part is attempted whole. Only when it is down
                    // to rounding size has the full increment been covered.
                    if (w.dvToDo.Norm() > DBL_EPSILON) {
                        w.dvStep = w.dvToDo;
                        numSubdivide = 1;
                    } else {
                        converged = true;
                    }
                    // Stored together, since the next part or the next update starts from all of
                    // them. The force already includes this iteration's correction, as dq was
                    // added before the test.
                    basicStiffness = w.kTrial;
                    basicForce = w.qTrial;
                    for (int i = 0; i < numSections; i++) {
                        vs[i] = w.vsTrial[i];
                        fs[i] = w.fsTrial[i];
                        Ssr[i] = w.SsrTrial[i];
                    }
                    stepDone = true;
                    break;
                }
                // Reached when the third strategy uses up its iterations without converging. Both
                // loops then end, and the outer one starts over with a tenth of the step.
                if (l == numIters - 1 && j == 2) {
                    w.dvStep /= 10.0;
                    numSubdivide++;
                }
            }
        }
    }

    if (!converged) {
        *consoleStream << "WARNING - " << F::name << "::update - failed to get compatible "
                       << "element forces & deformations for element: " << getTag() << "(dW: << "
                       << dW << ")\n";
        return -1;
    }
    // From now on an update with no new displacement can return at once, and the next iterations
    // may step the section deformations.
    stateFlag = 1;
    parametersChanged = false;
    return 0;
}

// The same integral as in update, taken with the sections' initial flexibilities. It reshapes the
// shared section vectors and fb, so fe may be the shared f or fInverse but not fb. Without a
// transformation it returns -1 and leaves fe zero.
template <class F> int ForceBeamColumnBase<F>::getInitialBasicFlexibility(Matrix &fe) {
    fe.Zero();
    if (transformation == nullptr)
        return -1;
    double L = transformation->getInitialLength();
    // The sign of the result matters only where deformations under q are needed, as in update;
    // here the flexibility is enough.
    beamIntegr->addElasticFlexibility(L, fe);
    double xi[maxSections], wt[maxSections];
    beamIntegr->getSectionLocations(numSections, L, xi);
    beamIntegr->getSectionWeights(numSections, L, wt);
    Work &w = work();
    for (int i = 0; i < numSections; i++) {
        const ID &code = sections[i]->getType();
        w.shapeSectionWork(code.Size());
        addFlexibility<F>(code, xi[i], L, wt[i] * L, sections[i]->getInitialFlexibility(), w.fb,
                          fe);
    }
    if constexpr (F::torsionStandIn) {
        if (!hasTorsion)
            fe(5, 5) = 1.0e-10;
    }
    return 0;
}

template <class F> bool ForceBeamColumnBase<F>::hasConstantTangent() const {
    return frame::constantTangent(transformation != nullptr && transformation->hasConstantTangent(),
                                  sections);
}

// Transforms the stiffness update left behind and determines no section state itself. The basic
// force goes along because axial force in a displaced member can add a geometric part.
template <class F> const Matrix &ForceBeamColumnBase<F>::getTangentStiff() {
    Work &w = work();
    if (!connected) {
        w.mass.Zero();
        return w.mass;
    }
    transformation->update();
    return transformation->getGlobalStiffMatrix(basicStiffness, basicForce);
}

// Computed at the first request and then kept, until a section parameter changes. An unconnected
// element gets the shared zero matrix, which is not kept, so connecting it later still leads to
// the real one.
template <class F> const Matrix &ForceBeamColumnBase<F>::getInitialStiff() {
    if (initialStiffness != nullptr)
        return *initialStiffness;
    Work &w = work();
    if (!connected) {
        w.mass.Zero();
        return w.mass;
    }
    getInitialBasicFlexibility(w.f);
    if (w.f.Solve(w.identity, w.fInverse) != 0)
        *consoleStream << F::name
                       << "::getInitialStiff() -- could not invert the initial flexibility of "
                          "element "
                       << getTag() << "\n";
    // A heap copy owned by the element, because the kept result must outlive the next use of the
    // shared or the transformation's storage.
    initialStiffness = new Matrix(transformation->getInitialGlobalStiffMatrix(w.fInverse));
    return *initialStiffness;
}

template <class F> const Matrix &ForceBeamColumnBase<F>::getMass() {
    Matrix &M = work().mass;
    M.Zero();
    if (connected && rho != 0.0) {
        // Lumped mass: density is per unit length and each end takes half. With density 2 and
        // length 3, each listed freedom gets 3.
        double m = 0.5 * rho * transformation->getInitialLength();
        for (int d : F::massDOFs)
            M(d, d) = m;
    }
    return M;
}

// The load matrix is cleared but not deleted. Once an element has carried a member load, update
// therefore no longer takes its shortcut, so removing the load is noticed even if the nodes do not
// move.
template <class F> void ForceBeamColumnBase<F>::zeroLoad() {
    if (sectionLoadForces != nullptr)
        sectionLoadForces->Zero();
    for (int i = 0; i < F::numLoadRows; i++)
        basicReaction[i] = loadDeformation[i] = 0.0;
    inertiaLoad.Zero();
}

template <class F> int ForceBeamColumnBase<F>::addLoad(ElementalLoad *theLoad, double loadFactor) {
    if (!connected)
        return -1;
    int type = 0;
    // The call also sets type, which decides how the data are read below.
    const Vector &data = theLoad->getData(type, loadFactor);
    if (sectionLoadForces == nullptr)
        sectionLoadForces = new Matrix(F::numLoadRows, numSections);
    double L = transformation->getInitialLength();
    double xi[maxSections];
    beamIntegr->getSectionLocations(numSections, L, xi);
    // Fills loadDeformation, which update adds to the deformations the sections integrate to.
    // Rules without an elastic interior have no such part to account for, as their sections span
    // the member.
    beamIntegr->addElasticDeformations(theLoad, loadFactor, L, loadDeformation);
    if (F::addMemberLoad(type, data, loadFactor, L, xi, numSections, *sectionLoadForces,
                         basicReaction))
        return 0;
    *consoleStream << F::name << "::addLoad -- load type unknown for element with tag: " << getTag()
                   << "\n";
    return -1;
}

// Gathers the inertia force of a ground acceleration on the lumped masses. Translations alone are
// loaded, as the loops run over the coordinates and leave the rotations out.
template <class F> int ForceBeamColumnBase<F>::addInertiaLoadToUnbalance(const Vector &accel) {
    if (rho == 0.0 || !connected)
        return 0;
    const Vector &RI = nodes[0]->getRV(accel);
    const Vector &RJ = nodes[1]->getRV(accel);
    if (RI.Size() != F::nodeDOF || RJ.Size() != F::nodeDOF) {
        *consoleStream << F::name
                       << "::addInertiaLoadToUnbalance matrix and vector sizes are incompatable\n";
        return -1;
    }
    double m = 0.5 * rho * transformation->getInitialLength();
    for (int k = 0; k < F::numCoords; k++) {
        // Stored with a negative sign and subtracted again in getResistingForce. With m = 2 and a
        // projected acceleration of 3, -6 is kept here and the resisting force grows by 6.
        inertiaLoad(k) -= m * RI(k);
        inertiaLoad(F::nodeDOF + k) -= m * RJ(k);
    }
    return 0;
}

// Returns the shared force vector, so a caller who needs it beyond the next element must copy it.
// The end reactions of member loads go to the transformation beside the basic force, which does
// not contain them.
template <class F> const Vector &ForceBeamColumnBase<F>::getResistingForce() {
    Work &w = work();
    if (!connected) {
        w.force.Zero();
        return w.force;
    }
    transformation->update();
    for (int i = 0; i < F::numLoadRows; i++)
        w.p0(i) = basicReaction[i];
    w.force = transformation->getGlobalResistingForce(basicForce, w.p0);
    w.force -= inertiaLoad;
    return w.force;
}

template <class F> const Vector &ForceBeamColumnBase<F>::getResistingForceIncInertia() {
    // P refers to the same vector that getResistingForce fills, which is why its return value is
    // not used. The inertia and damping terms are then added in place.
    Vector &P = work().force;
    getResistingForce();
    if (!connected)
        return P;
    if (rho != 0.0) {
        const Vector &aI = nodes[0]->getTrialAccel();
        const Vector &aJ = nodes[1]->getTrialAccel();
        double m = 0.5 * rho * transformation->getInitialLength();
        for (int k = 0; k < F::numCoords; k++) {
            P(k) += m * aI(k);
            P(F::nodeDOF + k) += m * aJ(k);
        }
        // Damping proportional to mass needs a mass, so alphaM is tested only with a nonzero
        // density; the stiffness terms count in both branches.
        if (alphaM != 0.0 || betaK != 0.0 || betaK0 != 0.0 || betaKc != 0.0)
            P += getRayleighDampingForces();
    } else if (betaK != 0.0 || betaK0 != 0.0 || betaKc != 0.0) {
        P += getRayleighDampingForces();
    }
    return P;
}

template <class F> void ForceBeamColumnBase<F>::localForces(Vector &pl) const {
    // An element that is not connected has no usable length and passes 0.
    double L = transformation != nullptr && connected ? transformation->getInitialLength() : 0.0;
    F::localForces(basicForce, basicReaction, L, pl);
}

// Turns a request into a handle whose number getResponse understands; the numbers here and the
// cases there must stay in step. Unknown words, and section requests that are too short, give
// null.
template <class F>
ResponseHandle *ForceBeamColumnBase<F>::setResponse(const char **argv, int argc,
                                                    Information &info) {
    if (argc < 1)
        return nullptr;
    const char *word = argv[0];
    Work &w = work();
    if (is(word, "force") || is(word, "forces") || is(word, "globalForce") ||
        is(word, "globalForces"))
        return new ElementResponseHandle(this, 1, w.force);
    if (is(word, "localForce") || is(word, "localForces"))
        return new ElementResponseHandle(this, 2, w.local);
    if (is(word, "chordRotation") || is(word, "chordDeformation") || is(word, "basicDeformation"))
        return new ElementResponseHandle(this, 3, w.basic);
    if (is(word, "plasticRotation") || is(word, "plasticDeformation"))
        return new ElementResponseHandle(this, 4, w.basic);
    if (is(word, "section")) {
        if (argc < 3)
            return nullptr;
        // Sections are counted from 1 in requests: for "section 2 force", sections[1] receives
        // "force" alone. Text that is no number reads as 0 and is refused by the range check.
        int n = std::atoi(argv[1]);
        if (n < 1 || n > numSections)
            return nullptr;
        return sections[n - 1]->setResponse(argv + 2, argc - 2, info);
    }
    return nullptr;
}

template <class F> int ForceBeamColumnBase<F>::getResponse(int responseID, Information &info) {
    Work &w = work();
    switch (responseID) {
    case 1:
        return info.setVector(getResistingForce());
    case 2:
        localForces(w.local);
        return info.setVector(w.local);
    case 3:
        if (!connected)
            return -1;
        return info.setVector(transformation->getBasicTrialDisp());
    case 4: {
        if (!connected)
            return -1;
        // The basic deformations less their elastic part under q.
        Matrix &fi = w.fInverse;
        getInitialBasicFlexibility(fi);
        w.basic = transformation->getBasicTrialDisp();
        // Computes v - f0 q in place. A basic deformation of 0.010 with an elastic part of 0.004
        // leaves 0.006.
        w.basic.addMatrixVector(1.0, fi, basicForce, -1.0);
        return info.setVector(w.basic);
    }
    default:
        return -1;
    }
}

template <class F>
int ForceBeamColumnBase<F>::setParameter(const char **argv, int argc, Information &info) {
    if (argc < 1)
        return -1;
    // The density has parameter number 1, the one updateParameter tests for first; other numbers
    // go to the sections' helper.
    if (is(argv[0], "rho")) {
        info.kind = Information::DoubleKind;
        return 1;
    }
    if (is(argv[0], "section"))
        return frame::setSectionParameter(F::name, argv, argc, info, sections);
    return -1;
}

template <class F> int ForceBeamColumnBase<F>::updateParameter(int parameterID, Information &info) {
    // The sections' parameters enter the kept matrices.
    tellParameterChange();
    // Density enters neither the flexibility nor the basic forces, and mass terms are computed
    // from it on request. The kept initial stiffness therefore stays valid.
    if (parameterID == 1) {
        rho = info.doubleValue;
        return 0;
    }
    const int result = frame::updateSectionParameter(F::name, parameterID, info, sections);
    // The section now answers differently at equal deformations. The flag keeps update from taking
    // its shortcut, and dropping the matrix makes getInitialStiff compute it again.
    if (result >= 0) {
        parametersChanged = true;
        delete initialStiffness;
        initialStiffness = nullptr;
    }
    return result;
}

// The record: an ID of the tag, nodes, section count, iteration limit,
// state flag, (in space) whether the sections carry a torque, and the class
// and database tags of the transformation and the rule; the sections'
// class and database tags; then density, tolerance, the committed basic
// forces and stiffness and the committed section deformations.
template <class F> int ForceBeamColumnBase<F>::sendSelf(int commitTag, ObjectChannel &channel) {
    if (transformation == nullptr || beamIntegr == nullptr)
        return -1;
    // Eleven entries suit the space element: six fixed ones, the torque flag and four tags. In the
    // plane there is no torque flag, so the last entry stays unused.
    ID idData(11);
    idData(0) = getTag();
    idData(1) = nodeTags(0);
    idData(2) = nodeTags(1);
    idData(3) = numSections;
    idData(4) = maxIters;
    idData(5) = stateFlag;
    int loc = 6;
    if constexpr (F::torsionStandIn)
        idData(loc++) = hasTorsion ? 1 : 0;
    idData(loc++) = transformation->getClassTag();
    // A database tag is asked for only once, so repeated saves go to the same place. A channel
    // that returns 0 assigns none, and the object keeps its 0.
    if (transformation->getDbTag() == 0) {
        int dbTag = channel.newDbTag();
        if (dbTag != 0)
            transformation->setDbTag(dbTag);
    }
    idData(loc++) = transformation->getDbTag();
    idData(loc++) = beamIntegr->getClassTag();
    if (beamIntegr->getDbTag() == 0) {
        int dbTag = channel.newDbTag();
        if (dbTag != 0)
            beamIntegr->setDbTag(dbTag);
    }
    idData(loc) = beamIntegr->getDbTag();
    // The order of the messages is a contract with recvSelf: this ID, the transformation, the
    // rule, the section tags, the sections and last the data vector. Change both methods together.
    if (channel.sendID(getDbTag(), commitTag, idData) < 0) {
        *consoleStream << F::name << "::sendSelf() - failed to send ID data\n";
        return -1;
    }
    if (transformation->sendSelf(commitTag, channel) < 0) {
        *consoleStream << F::name << "::sendSelf() - failed to send crdTrans\n";
        return -1;
    }
    if (beamIntegr->sendSelf(commitTag, channel) < 0) {
        *consoleStream << F::name << "::sendSelf() - failed to send beamIntegr\n";
        return -1;
    }
    ID sectionData(2 * numSections);
    int orders = 0;
    for (int i = 0; i < numSections; i++) {
        SectionForceDeformation *section = sections[i];
        sectionData(2 * i) = section->getClassTag();
        if (section->getDbTag() == 0) {
            int dbTag = channel.newDbTag();
            if (dbTag != 0)
                section->setDbTag(dbTag);
        }
        sectionData(2 * i + 1) = section->getDbTag();
        // The sum of the orders sizes the data vector, which stores the section deformations end
        // to end without separators.
        orders += section->getOrder();
    }
    if (channel.sendID(getDbTag(), commitTag, sectionData) < 0) {
        *consoleStream << F::name << "::sendSelf() - failed to send ID data\n";
        return -1;
    }
    for (int i = 0; i < numSections; i++)
        if (sections[i]->sendSelf(commitTag, channel) < 0) {
            *consoleStream << F::name << "::sendSelf() - section " << i
                           << "failed to send itself\n";
            return -1;
        }
    // For three basic forces and five sections of order 2 this is 2 + 3 + 9 + 10 = 24 values.
    Vector data(2 + NB + NB * NB + orders);
    data(0) = rho;
    data(1) = tol;
    loc = 2;
    // Committed values are sent, not trial ones, so a save in the middle of an iteration still
    // restores to the last commit.
    for (int i = 0; i < NB; i++)
        data(loc++) = committedBasicForce(i);
    for (int i = 0; i < NB; i++)
        for (int j = 0; j < NB; j++)
            data(loc++) = committedBasicStiffness(i, j);
    for (int i = 0; i < numSections; i++)
        for (int k = 0; k < vscommit[i].Size(); k++)
            data(loc++) = vscommit[i](k);
    if (channel.sendVector(getDbTag(), commitTag, data) < 0) {
        *consoleStream << F::name << "::sendSelf() - failed to send Vector data\n";
        return -1;
    }
    return 0;
}

// Rebuilds the element from a record, reusing objects whose class already matches. A failure
// returns a negative number with the element partly filled; the pointers it holds remain valid or
// null, so it can still be deleted.
template <class F>
int ForceBeamColumnBase<F>::recvSelf(int commitTag, ObjectChannel &channel,
                                     FEM_ObjectBroker &broker) {
    ID idData(11);
    if (channel.recvID(getDbTag(), commitTag, idData) < 0) {
        *consoleStream << F::name << "::recvSelf() - failed to recv ID data\n";
        return -1;
    }
    setTag(idData(0));
    nodeTags(0) = idData(1);
    nodeTags(1) = idData(2);
    maxIters = idData(4);
    stateFlag = idData(5);
    int loc = 6;
    if constexpr (F::torsionStandIn)
        hasTorsion = idData(loc++) == 1;

    int transfClass = idData(loc++);
    if (transformation == nullptr || transformation->getClassTag() != transfClass) {
        // The old object is deleted before the new one is requested. If none can be made the
        // pointer is null, which the destructor can delete without effect.
        delete transformation;
        transformation = F::newTransf(broker, transfClass);
        if (transformation == nullptr) {
            // A failed restore, not a reason to end the session.
            *consoleStream << F::name
                           << "::recvSelf() - failed to obtain a CrdTrans object with classTag"
                           << transfClass << "\n";
            return F::noTransformation;
        }
    }
    transformation->setDbTag(idData(loc++));
    if (transformation->recvSelf(commitTag, channel, broker) < 0) {
        *consoleStream << F::name << "::sendSelf() - failed to recv crdTranf\n";
        return -3;
    }
    int integrClass = idData(loc++);
    if (beamIntegr == nullptr || beamIntegr->getClassTag() != integrClass) {
        delete beamIntegr;
        beamIntegr = broker.getBeamIntegration(integrClass);
        if (beamIntegr == nullptr) {
            *consoleStream << F::name
                           << "::recvSelf() - failed to obtain the beam integration object with "
                              "classTag"
                           << integrClass << "\n";
            return -1;
        }
    }
    beamIntegr->setDbTag(idData(loc));
    if (beamIntegr->recvSelf(commitTag, channel, broker) < 0) {
        *consoleStream << F::name << "::sendSelf() - failed to recv beam integration\n";
        return -3;
    }

    int count = idData(3);
    // The work arrays have maxSections slots, so a count from outside that range must stop here,
    // before it is used as a size.
    if (count < 0 || count > maxSections) {
        *consoleStream << F::name << "::recvSelf() - out of memory creating sections array of size"
                       << count << "\n";
        return -1;
    }
    ID sectionData(2 * count);
    if (count > 0 && channel.recvID(getDbTag(), commitTag, sectionData) < 0) {
        *consoleStream << F::name << "::recvSelf() - failed to recv ID data\n";
        return -1;
    }
    // A different count discards all sections and builds new ones. With an equal count, only those
    // of another class are replaced and the rest receive into the existing objects.
    if (count != numSections) {
        deleteSections();
        for (int i = 0; i < count; i++) {
            SectionForceDeformation *section = broker.getNewSection(sectionData(2 * i));
            if (section == nullptr) {
                *consoleStream << F::name << "::recvSelf() - "
                               << "Broker could not create Section of class type "
                               << sectionData(2 * i) << "\n";
                return -1;
            }
            sections.push_back(section);
            numSections = static_cast<int>(sections.size());
        }
        fs.assign(numSections, Matrix());
        vs.assign(numSections, Vector());
        Ssr.assign(numSections, Vector());
        vscommit.assign(numSections, Vector());
    } else {
        for (int i = 0; i < count; i++)
            if (sections[i]->getClassTag() != sectionData(2 * i)) {
                SectionForceDeformation *section = broker.getNewSection(sectionData(2 * i));
                if (section == nullptr) {
                    *consoleStream << F::name
                                   << "::recvSelf() - Broker could not create Section of class "
                                      "type"
                                   << sectionData(2 * i) << "\n";
                    return -1;
                }
                // Deleted only once its replacement exists, so a failed request leaves the list
                // without a dangling entry.
                delete sections[i];
                sections[i] = section;
            }
    }
    for (int i = 0; i < numSections; i++) {
        sections[i]->setDbTag(sectionData(2 * i + 1));
        if (sections[i]->recvSelf(commitTag, channel, broker) < 0) {
            *consoleStream << F::name << "::recvSelf() - section " << i << F::sectionRecvFailed;
            return -1;
        }
    }
    // Must come after the sections have received themselves, because their orders may depend on
    // what they read, and before the committed deformations are filled in below.
    sizeSectionState();

    int orders = 0;
    for (int i = 0; i < numSections; i++)
        orders += sections[i]->getOrder();
    // The length has to equal the one sendSelf used, which holds if the received sections have the
    // orders of the sent ones.
    Vector data(2 + NB + NB * NB + orders);
    if (channel.recvVector(getDbTag(), commitTag, data) < 0) {
        *consoleStream << F::name << "::sendSelf() - failed to send Vector data\n";
        return -1;
    }
    rho = data(0);
    tol = data(1);
    loc = 2;
    for (int i = 0; i < NB; i++)
        committedBasicForce(i) = data(loc++);
    // Read row by row, in the order written. The shared counter loc carries on from the forces
    // through this matrix to the section deformations.
    for (int i = 0; i < NB; i++)
        for (int j = 0; j < NB; j++)
            committedBasicStiffness(i, j) = data(loc++);
    basicStiffness = committedBasicStiffness;
    basicForce = committedBasicForce;
    for (int i = 0; i < numSections; i++) {
        vscommit[i] = Vector(sections[i]->getOrder());
        for (int k = 0; k < vscommit[i].Size(); k++)
            vscommit[i](k) = data(loc++);
    }
    // A received element never passes the checking constructor, so this is what lets setDomain
    // accept it.
    built = maxIters >= 1;
    // Remembers whether the saved element had a determined state; flags 1 and 2 both become 1.
    // revertToLastCommit hands this back after the first update.
    flagOnResume = stateFlag == 0 ? 0 : 1;
    // Makes the next update revert first, which brings section forces and flexibilities, not part
    // of the element's record, back from the sections.
    stateFlag = 2;
    return 0;
}

// The member definitions are in this source file and not visible to other translation units, so
// each trait class needs its instantiation here. A new one without such a line would fail at link
// time.
template class ForceBeamColumnBase<ForceBeamColumn2dTraits>;
template class ForceBeamColumnBase<ForceBeamColumn3dTraits>;
