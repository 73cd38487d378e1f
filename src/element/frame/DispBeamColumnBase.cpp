/*
 * Computes the stiffness, forces and mass of a beam-column from sections at Gauss points, for the
 * plane and for space. update() turns the transformation's basic displacements into section
 * deformations; the force and stiffness queries then integrate what the sections hold and let the
 * transformation carry the sum to global axes. The traits structs say which basic entries a
 * section component uses, so one set of loops serves both dimensions. An element must be built, by
 * the full constructor or recvSelf(), and then connected by setDomain(); until then stiffness,
 * mass and resisting force come back zero.
 */
#include "element/frame/DispBeamColumnBase.h"

#include <cstdlib>
#include <cstring>

#include "core/ClassTags.h"
#include "core/Information.h"
#include "core/MessageStream.h"
#include "domain/Domain.h"
#include "domain/ElementResponseHandle.h"
#include "domain/Node.h"
#include "domain/Renderer.h"
#include "element/frame/FrameSupport.h"
#include "element/geometry/CrdTransf2d.h"
#include "element/geometry/CrdTransf3d.h"
#include "material/section/SectionForceDeformation.h"
#include "persistence/FEM_ObjectBroker.h"
#include "persistence/ObjectChannel.h"

namespace {

bool is(const char *word, const char *name) {
    return std::strcmp(word, name) == 0;
}

// How a section component takes its deformation from the basic ones: a
// stretch (the axial strain, in space also the twist) v(c) / L, a bending
// (bI v(c) + bJ v(c + 1)) / L, or nothing (a component the member has no
// basic deformation for, such as shear).
enum class Kind { none, stretch, bending };
struct Component {
    Kind kind;
    int column;
};

template <class F> struct DispBeamColumnTraits;

template <> struct DispBeamColumnTraits<Frame2d> {
    static constexpr const char *name = "DispBeamColumn2d";

    static Component component(int code) {
        switch (code) {
        case SECTION_RESPONSE_P:
            return {Kind::stretch, 0};
        case SECTION_RESPONSE_MZ:
            return {Kind::bending, 1};
        default:
            return {Kind::none, 0};
        }
    }

    // The plane element adds a component's products into its own columns of
    // k B only; the space element adds them across the whole row, zeros
    // included. The two agree for every finite tangent (a zero product adds
    // nothing to a sum begun at +0) and part only on which entries an
    // infinite or undefined tangent reaches, so each keeps its own.
    static constexpr bool wholeRows = false;

    // The local end forces (P, V, M at I, then at J) of q and p0.
    static void localForces(const Vector &q, const double *p0, double L, Vector &local) {
        double V = (q(1) + q(2)) / L;
        local(0) = p0[0] - q(0);
        local(1) = V + p0[1];
        local(2) = q(1);
        local(3) = q(0);
        local(4) = p0[2] - V;
        local(5) = q(2);
    }
};

// Basic order in space: 0 stretch, 1 and 2 bending about z, 3 and 4 bending about y, 5 twist.
// localForces reads q by these positions, so the two must change together.
template <> struct DispBeamColumnTraits<Frame3d> {
    static constexpr const char *name = "DispBeamColumn3d";

    static Component component(int code) {
        switch (code) {
        case SECTION_RESPONSE_P:
            return {Kind::stretch, 0};
        case SECTION_RESPONSE_MZ:
            return {Kind::bending, 1};
        case SECTION_RESPONSE_MY:
            return {Kind::bending, 3};
        case SECTION_RESPONSE_T:
            return {Kind::stretch, 5};
        default:
            return {Kind::none, 0};
        }
    }

    static constexpr bool wholeRows = true;

    // Forces then moments at I, then at J. The z-shears take the sign of the
    // y-moments, Vz = (My1 + My2) / L, as the element has always reported
    // them.
    static void localForces(const Vector &q, const double *p0, double L, Vector &local) {
        double Vy = (q(1) + q(2)) / L;
        double Vz = (q(3) + q(4)) / L;
        local(0) = p0[0] - q(0);
        local(1) = Vy + p0[1];
        local(2) = p0[3] + Vz;
        local(3) = -q(5);
        local(4) = q(3);
        local(5) = q(1);
        local(6) = q(0);
        local(7) = p0[2] - Vy;
        local(8) = p0[4] - Vz;
        local(9) = q(5);
        local(10) = q(4);
        local(11) = q(2);
    }
};

} // namespace

template <class F>
DispBeamColumnBase<F>::DispBeamColumnBase(int tag, int classTag, int nodeI, int nodeJ,
                                          int numSections, SectionForceDeformation **secs,
                                          Transf &transf, double massDensity)
    : Element(tag, classTag), sectionCount(0), transformation(nullptr),
      nodeTags(2), nodes{nullptr, nullptr}, loadVector(F::numDOF),
      basicForce(F::numBasic), fixedEndForce{}, basicReaction{}, rho(massDensity), built(false),
      connected(false) {
    using T = DispBeamColumnTraits<F>;
    nodeTags(0) = nodeI;
    nodeTags(1) = nodeJ;
    work();
    if (numSections < 1 || numSections > maxSections || secs == nullptr) {
        *consoleStream << T::name << "::" << T::name << " - " << numSections
                       << " sections, the Gauss rule has 1 to " << maxSections << "\n";
        return;
    }
    for (int i = 0; i < numSections; i++) {
        SectionForceDeformation *copy = secs[i] != nullptr ? secs[i]->getCopy() : nullptr;
        if (copy == nullptr) {
            *consoleStream << T::name << "::" << T::name
                           << " -- failed to get a copy of section model\n";
            return;
        }
        // Stored before its order is checked, so that a refused copy already belongs to the list
        // and the destructor deletes it.
        sections.push_back(copy);
        sectionCount = static_cast<int>(sections.size());
        // Work::sectionData has room for maxSectionOrder rows: shape() lays order deformations and
        // order x numBasic products in it, so a larger order would run past its end.
        if (copy->getOrder() < 1 || copy->getOrder() > maxSectionOrder) {
            *consoleStream << T::name << "::" << T::name << " -- section order " << copy->getOrder()
                           << " outside 1 to " << maxSectionOrder << "\n";
            return;
        }
    }
    transformation = transf.getCopy();
    if (transformation == nullptr) {
        *consoleStream << T::name << "::" << T::name
                       << " - failed to copy coordinate transformation\n";
        return;
    }
    // Reached only when each section and the transformation were copied; setDomain() refuses the
    // element otherwise.
    built = true;
}

template <class F>
DispBeamColumnBase<F>::DispBeamColumnBase(int classTag)
    : Element(0, classTag), sectionCount(0), transformation(nullptr),
      nodeTags(2), nodes{nullptr, nullptr}, loadVector(F::numDOF),
      basicForce(F::numBasic), fixedEndForce{}, basicReaction{}, rho(0.0), built(false),
      connected(false) {
    work();
}

template <class F> DispBeamColumnBase<F>::~DispBeamColumnBase() {
    deleteSections();
    delete transformation;
}

// One object per instantiation: plane and space elements do not overwrite each other's results,
// but two elements of the same dimension do.
template <class F> typename DispBeamColumnBase<F>::Work &DispBeamColumnBase<F>::work() {
    static Work theWork;
    return theWork;
}

template <class F> void DispBeamColumnBase<F>::deleteSections() {
    for (SectionForceDeformation *section : sections)
        delete section;
    sections.clear();
    sectionCount = 0;
}

// The connection is dropped first and restored only at the end, so each early return leaves null
// node pointers and connected false, the one flag the other methods test.
template <class F> void DispBeamColumnBase<F>::setDomain(Domain *theDomain) {
    using T = DispBeamColumnTraits<F>;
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
        *consoleStream << T::name << "::setDomain -- node "
                       << (nodeI == nullptr ? nodeTags(0) : nodeTags(1))
                       << " does not exist in model\n";
        return;
    }
    if (nodeI->getNumDOF() != F::nodeDOF || nodeJ->getNumDOF() != F::nodeDOF) {
        *consoleStream << T::name << "::setDomain -- nodes " << nodeTags(0) << " and "
                       << nodeTags(1) << " must have " << F::nodeDOF << " dofs\n";
        return;
    }
    // The length is a divisor in update(), in the stiffness sums and in the end shears, so a zero
    // length has to be stopped here.
    if (transformation->initialize(nodeI, nodeJ) != 0 ||
        transformation->getInitialLength() == 0.0) {
        *consoleStream << T::name << "::setDomain -- element " << getTag()
                       << " has no length or its transformation cannot be initialized\n";
        return;
    }
    nodes[0] = nodeI;
    nodes[1] = nodeJ;
    DomainItem::setDomain(theDomain);
    // Set before update(), which returns -1 on an unconnected element. That first update gives the
    // sections deformations that fit the nodes' present displacements.
    connected = true;
    update();
}

template <class F> int DispBeamColumnBase<F>::getNumNodes() const {
    return 2;
}

template <class F> const ID &DispBeamColumnBase<F>::getNodeTags() const {
    return nodeTags;
}

template <class F> Node **DispBeamColumnBase<F>::getNodePtrs() {
    return nodes;
}

template <class F> int DispBeamColumnBase<F>::getNumDOF() const {
    return F::numDOF;
}

// Codes are added up and no failure stops the loop, so the remaining sections are still committed
// after one fails. A nonzero sum tells that something failed, not which part.
template <class F> int DispBeamColumnBase<F>::commitState() {
    int result = Element::commitState();
    if (result != 0)
        *consoleStream << DispBeamColumnTraits<F>::name
                       << "::commitState () - failed in base class";
    if (!connected)
        return result;
    for (SectionForceDeformation *section : sections)
        result += section->commitState();
    result += transformation->commitState();
    return result;
}

// basicForce is not restored here; the next force or tangent query integrates it afresh from the
// reverted sections.
template <class F> int DispBeamColumnBase<F>::revertToLastCommit() {
    if (!connected)
        return 0;
    int result = 0;
    for (SectionForceDeformation *section : sections)
        result += section->revertToLastCommit();
    result += transformation->revertToLastCommit();
    return result;
}

template <class F> int DispBeamColumnBase<F>::revertToStart() {
    if (!connected)
        return 0;
    int result = 0;
    for (SectionForceDeformation *section : sections)
        result += section->revertToStart();
    result += transformation->revertToStart();
    return result;
}

template <class F> int DispBeamColumnBase<F>::update() {
    using T = DispBeamColumnTraits<F>;
    if (!connected) {
        *consoleStream << T::name << "::update() - element " << getTag()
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
        // Sections may differ in order, so e and ka are laid out anew on the shared buffer for
        // each one, before e is written.
        w.shape(code.Size());
        double xi = pts(i, 0);
        for (int j = 0; j < code.Size(); j++) {
            Component c = T::component(code(j));
            switch (c.kind) {
            case Kind::stretch:
                w.e(j) = oneOverL * w.v(c.column);
                break;
            case Kind::bending:
                w.e(j) = oneOverL * (bI(xi) * w.v(c.column) + bJ(xi) * w.v(c.column + 1));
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

template <class F>
void DispBeamColumnBase<F>::addSectionForces(const ID &code, const Vector &s, int count, double xi,
                                             double weight, Vector &q) {
    for (int j = 0; j < count; j++) {
        double r = s(j) * weight;
        Component c = DispBeamColumnTraits<F>::component(code(j));
        if (c.kind == Kind::stretch) {
            q(c.column) += r;
        } else if (c.kind == Kind::bending) {
            q(c.column) += bI(xi) * r;
            q(c.column + 1) += bJ(xi) * r;
        }
    }
}

// q is rebuilt from zero, so repeated calls do not pile up. The sum reads the resultants the
// sections hold at the moment of the call.
template <class F> void DispBeamColumnBase<F>::integrateForces(Vector &q) {
    Work &w = work();
    q.Zero();
    const Matrix &pts = w.gaussRule.getIntegrPointLocations(sectionCount);
    const Vector &wts = w.gaussRule.getIntegrPointWeights(sectionCount);
    for (int i = 0; i < sectionCount; i++) {
        const ID &code = sections[i]->getType();
        addSectionForces(code, sections[i]->getStressResultant(), code.Size(), pts(i, 0), wts(i),
                         q);
    }
    // The loop runs over the load rows, not over all of q: no member load twists a space member,
    // so q(5) keeps the section sum alone.
    for (int k = 0; k < F::numLoadRows; k++)
        q(k) += fixedEndForce[k];
}

template <class F> const Vector &DispBeamColumnBase<F>::currentBasicForce() {
    if (connected)
        integrateForces(basicForce);
    return basicForce;
}

// Through whole rows of B (times L): a stretch has one 1, a bending the pair
// bI, bJ, the rest zeros. kb skips the zeros of a row (no Gauss point of the
// rule makes bI or bJ zero, so only the empty columns), ka does as the
// dimension's traits say.
template <class F>
void DispBeamColumnBase<F>::addSectionStiffness(const ID &code, const Matrix &ks, double xi,
                                                double factor, Matrix &ka, Matrix &kb) {
    using T = DispBeamColumnTraits<F>;
    const int order = code.Size();
    double row[F::numBasic];
    auto fillRow = [&](int j) {
        for (int k = 0; k < F::numBasic; k++)
            row[k] = 0.0;
        Component c = T::component(code(j));
        if (c.kind == Kind::stretch) {
            row[c.column] = 1.0;
        } else if (c.kind == Kind::bending) {
            row[c.column] = bI(xi);
            row[c.column + 1] = bJ(xi);
        }
    };
    // ka lies on the shared buffer and may still hold another section's product, so it is cleared.
    // kb is not: it gathers the sum over the sections, and the caller clears it once.
    ka.Zero();
    for (int j = 0; j < order; j++) {
        fillRow(j);
        for (int k = 0; k < order; k++) {
            double t = ks(k, j) * factor;
            for (int c = 0; c < F::numBasic; c++)
                if (T::wholeRows || row[c] != 0.0)
                    ka(k, c) += row[c] * t;
        }
    }
    // Second pass, B^T ka. A bending tangent of 12 at xi = 0.5 with factor 1 has the row (-1, 1),
    // so its ka row is (-12, 12) and kb gains 12 on the two rotation diagonals and -12 between
    // them.
    for (int j = 0; j < order; j++) {
        fillRow(j);
        for (int r = 0; r < F::numBasic; r++)
            if (row[r] != 0.0)
                for (int c = 0; c < F::numBasic; c++)
                    kb(r, c) += row[r] * ka(j, c);
    }
}

// A blank element has no transformation yet; the null test counts it as not constant.
template <class F> bool DispBeamColumnBase<F>::hasConstantTangent() const {
    return frame::constantTangent(transformation != nullptr && transformation->hasConstantTangent(),
                                  sections);
}

template <class F> const Matrix &DispBeamColumnBase<F>::getTangentStiff() {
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
        // The factor is weight / L: two divisions by L from B against one L from the length. With
        // a constant axial stiffness of 100, L = 2 and weights that sum to 1, kb(0, 0) becomes 100
        // / 2 = 50.
        addSectionStiffness(code, sections[i]->getSectionTangent(), pts(i, 0), wts(i) / L, w.ka,
                            w.kb);
    }
    // The transformation takes the basic forces along with kb, so they are integrated here from
    // the same section state instead of relying on an earlier query.
    integrateForces(basicForce);
    w.K = transformation->getGlobalStiffMatrix(w.kb, basicForce);
    return w.K;
}

// Same sum as the tangent, but over the sections' initial tangents. It reads the transformation
// without a test, so callers check connected first.
template <class F> void DispBeamColumnBase<F>::formInitialBasicStiffness(Matrix &kb0) {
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

template <class F> const Matrix &DispBeamColumnBase<F>::getInitialStiff() {
    Work &w = work();
    if (!connected) {
        w.K.Zero();
        return w.K;
    }
    formInitialBasicStiffness(w.kb0);
    w.K = transformation->getInitialGlobalStiffMatrix(w.kb0);
    return w.K;
}

template <class F> const Matrix &DispBeamColumnBase<F>::getMass() {
    // The mass is written into the same K as the tangent and initial stiffness, so a caller that
    // needs two of them must copy the first before asking for the second.
    Matrix &K = work().K;
    K.Zero();
    if (connected && rho != 0.0) {
        // With rho = 3 and L = 4, m is 6 on each translational diagonal. The other dofs stay
        // massless, and nothing couples the two ends.
        double m = 0.5 * rho * transformation->getInitialLength();
        for (int dof : F::massDOFs)
            K(dof, dof) = m;
    }
    return K;
}

// Clears what loads have left in the element: the inertia part in loadVector, the fixed-end forces
// that enter q, and the reactions handed to the transformation and to localForces.
template <class F> void DispBeamColumnBase<F>::zeroLoad() {
    loadVector.Zero();
    for (int i = 0; i < F::numLoadRows; i++)
        fixedEndForce[i] = basicReaction[i] = 0.0;
}

template <class F> int DispBeamColumnBase<F>::addInertiaLoadToUnbalance(const Vector &accel) {
    if (rho == 0.0 || !connected)
        return 0;
    const Vector &RI = nodes[0]->getRV(accel);
    const Vector &RJ = nodes[1]->getRV(accel);
    if (RI.Size() != F::nodeDOF || RJ.Size() != F::nodeDOF) {
        *consoleStream << DispBeamColumnTraits<F>::name
                       << "::addInertiaLoadToUnbalance matrix and vector sizes are "
                          "incompatable\n";
        return -1;
    }
    double m = 0.5 * rho * transformation->getInitialLength();
    const Vector *R[2] = {&RI, &RJ};
    // massDOFs lists the translations of I, then those of J, so the quotient picks the node and
    // the remainder the direction: with numCoords = 2, i = 3 is the second direction at J. The
    // sign is negative because getResistingForce() subtracts loadVector.
    for (int i = 0; i < F::numMassDOFs; i++)
        loadVector(F::massDOFs[i]) -= m * (*R[i / F::numCoords])(i % F::numCoords);
    return 0;
}

template <class F> const Vector &DispBeamColumnBase<F>::getResistingForce() {
    Work &w = work();
    if (!connected) {
        w.P.Zero();
        return w.P;
    }
    integrateForces(basicForce);
    for (int k = 0; k < F::numLoadRows; k++)
        w.p0(k) = basicReaction[k];
    w.P = transformation->getGlobalResistingForce(basicForce, w.p0);
    // Subtracted only after the transformation, because loadVector is kept in the nodes' global
    // dofs while basicForce and p0 are not.
    w.P -= loadVector;
    return w.P;
}

// P names the vector that getResistingForce() fills, so the returned reference can be dropped and
// the inertia added in place.
template <class F> const Vector &DispBeamColumnBase<F>::getResistingForceIncInertia() {
    Vector &P = work().P;
    getResistingForce();
    if (!connected)
        return P;
    if (rho != 0.0) {
        const Vector *a[2] = {&nodes[0]->getTrialAccel(), &nodes[1]->getTrialAccel()};
        double m = 0.5 * rho * transformation->getInitialLength();
        for (int i = 0; i < F::numMassDOFs; i++)
            P(F::massDOFs[i]) += m * (*a[i / F::numCoords])(i % F::numCoords);
        // alphaM is tested only when there is mass. A massless element with alphaM alone therefore
        // skips the damping call.
        if (alphaM != 0.0 || betaK != 0.0 || betaK0 != 0.0 || betaKc != 0.0)
            P += getRayleighDampingForces();
    } else if (betaK != 0.0 || betaK0 != 0.0 || betaKc != 0.0) {
        P += getRayleighDampingForces();
    }
    return P;
}

// The numbers given to the handles must match the cases of getResponse(). Section requests bypass
// them and go to the section itself; an unknown request gives null.
template <class F>
ResponseHandle *DispBeamColumnBase<F>::setResponse(const char **argv, int argc, Information &info) {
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
        // Requests count sections from 1, the list from 0: section 2 is sections[1]. atoi gives 0
        // for a word that is no number, so the range test refuses that too.
        int n = std::atoi(argv[1]);
        if (n < 1 || n > sectionCount)
            return nullptr;
        return sections[n - 1]->setResponse(argv + 2, argc - 2, info);
    }
    return nullptr;
}

template <class F> int DispBeamColumnBase<F>::getResponse(int responseID, Information &info) {
    Work &w = work();
    if (!connected)
        return -1;
    double L = transformation->getInitialLength();
    switch (responseID) {
    case 1:
        return info.setVector(getResistingForce());
    case 2:
        DispBeamColumnTraits<F>::localForces(currentBasicForce(), basicReaction, L, w.local);
        return info.setVector(w.local);
    case 3:
        return info.setVector(transformation->getBasicTrialDisp());
    case 4: {
        // The basic deformations less their elastic part under q.
        formInitialBasicStiffness(w.kb0);
        w.v = transformation->getBasicTrialDisp();
        // basic first receives the elastic deformation, the solution of kb0 x = q, and is then
        // negated and added to v. For a single entry with kb0 = 100, q = 3 and v = 0.05, the
        // elastic part is 0.03 and the answer 0.02.
        w.kb0.Solve(currentBasicForce(), w.basic);
        w.basic *= -1.0;
        w.basic += w.v;
        return info.setVector(w.basic);
    }
    default:
        return -1;
    }
}

// Draws the straight chord between the displaced ends. The vectors are zeroed first because they
// have three entries and the loop fills numCoords of them.
template <class F> int DispBeamColumnBase<F>::displaySelf(Renderer &viewer, int, float fact) {
    if (!connected)
        return 0;
    Work &w = work();
    const Vector &crdI = nodes[0]->getCoords();
    const Vector &crdJ = nodes[1]->getCoords();
    const Vector &dispI = nodes[0]->getDisp();
    const Vector &dispJ = nodes[1]->getDisp();
    w.displayI.Zero();
    w.displayJ.Zero();
    for (int i = 0; i < F::numCoords; i++) {
        w.displayI(i) = crdI(i) + dispI(i) * fact;
        w.displayJ(i) = crdJ(i) + dispJ(i) * fact;
    }
    return viewer.drawLine(w.displayI, w.displayJ, 1.0, 1.0, 1, 1);
}

// The ID (tag, nodes, section count, transformation class and database
// tag, 0), the transformation, the ID of the sections' class and database
// tags, then the sections. Mass density and member loads are not saved.
template <class F> int DispBeamColumnBase<F>::sendSelf(int commitTag, ObjectChannel &channel) {
    using T = DispBeamColumnTraits<F>;
    if (transformation == nullptr)
        return -1;
    ID data(7);
    data(0) = getTag();
    data(1) = nodeTags(0);
    data(2) = nodeTags(1);
    data(3) = sectionCount;
    data(4) = transformation->getClassTag();
    // A database tag of 0 means none is assigned yet. It is settled before data goes out, as the
    // receiver reads it from entry 5.
    if (transformation->getDbTag() == 0) {
        int dbTag = channel.newDbTag();
        if (dbTag != 0)
            transformation->setDbTag(dbTag);
    }
    data(5) = transformation->getDbTag();
    data(6) = 0;
    if (channel.sendID(getDbTag(), commitTag, data) < 0) {
        *consoleStream << T::name << "::sendSelf() - failed to send ID data\n";
        return -1;
    }
    if (transformation->sendSelf(commitTag, channel) < 0) {
        *consoleStream << T::name << "::sendSelf() - failed to send crdTranf\n";
        return -1;
    }
    // Sent ahead of the sections themselves, because the receiver must know which class to create
    // before it can receive the contents.
    ID sectionData(2 * sectionCount);
    for (int i = 0; i < sectionCount; i++) {
        sectionData(2 * i) = sections[i]->getClassTag();
        if (sections[i]->getDbTag() == 0)
            sections[i]->setDbTag(channel.newDbTag());
        sectionData(2 * i + 1) = sections[i]->getDbTag();
    }
    if (channel.sendID(getDbTag(), commitTag, sectionData) < 0) {
        *consoleStream << T::name << "::sendSelf() - failed to send ID data\n";
        return -1;
    }
    for (int i = 0; i < sectionCount; i++)
        if (sections[i]->sendSelf(commitTag, channel) < 0) {
            *consoleStream << T::name << "::sendSelf() - section " << i
                           << "failed to send itself\n";
            return -1;
        }
    return 0;
}

// Reads in the order sendSelf() writes. It returns -2 when the transformation cannot be created,
// -3 when it cannot be received and -1 for the other failures.
template <class F>
int DispBeamColumnBase<F>::recvSelf(int commitTag, ObjectChannel &channel,
                                    FEM_ObjectBroker &broker) {
    using T = DispBeamColumnTraits<F>;
    ID data(7);
    if (channel.recvID(getDbTag(), commitTag, data) < 0) {
        *consoleStream << T::name << "::recvSelf() - failed to recv ID data\n";
        return -1;
    }
    setTag(data(0));
    nodeTags(0) = data(1);
    nodeTags(1) = data(2);
    int transfClass = data(4);
    // A transformation of the right class is kept and refilled. If a new one cannot be created the
    // pointer is left null, which sendSelf() and the destructor allow for.
    if (transformation == nullptr || transformation->getClassTag() != transfClass) {
        delete transformation;
        transformation = F::newTransf(broker, transfClass);
        if (transformation == nullptr) {
            *consoleStream << T::name
                           << "::recvSelf() - failed to obtain a CrdTrans object with classTag "
                           << transfClass << "\n";
            return -2;
        }
    }
    transformation->setDbTag(data(5));
    if (transformation->recvSelf(commitTag, channel, broker) < 0) {
        *consoleStream << T::name << "::sendSelf() - failed to recv crdTranf\n";
        return -3;
    }
    int count = data(3);
    if (count < 0 || count > maxSections) {
        *consoleStream << T::name << "::recvSelf() - out of memory creating sections array of size "
                       << count << "\n";
        return -1;
    }
    ID sectionData(2 * count);
    if (count > 0 && channel.recvID(getDbTag(), commitTag, sectionData) < 0) {
        *consoleStream << T::name << "::recvSelf() - failed to recv ID data\n";
        return -1;
    }
    // With another count the old sections are dropped and null slots take their place, filled one
    // by one below. With the same count, objects of the matching class are reused.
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
            // Obtained before the old section is deleted, so a broker that cannot supply the class
            // leaves the slot as it was.
            SectionForceDeformation *section = broker.getNewSection(classTag);
            if (section == nullptr) {
                // A failed restore, not a reason to end the session.
                *consoleStream << T::name
                               << "::recvSelf() - Broker could not create Section of class type "
                               << classTag << "\n";
                return -1;
            }
            delete sections[i];
            sections[i] = section;
        }
        sections[i]->setDbTag(sectionData(2 * i + 1));
        if (sections[i]->recvSelf(commitTag, channel, broker) < 0) {
            *consoleStream << T::name << "::recvSelf() - section " << i
                           << " failed to recv itself\n";
            return -1;
        }
    }
    // Set last, so a blank element whose restore broke off stays unbuilt and setDomain() will not
    // connect it.
    built = true;
    return 0;
}

// The member definitions are in this source file and the header declares both instantiations
// extern, so a further frame type needs its own traits and a line here.
template class DispBeamColumnBase<Frame2d>;
template class DispBeamColumnBase<Frame3d>;
