/*
 * Carries the eight-node, 24-dof frame shared by two brick classes, whose traits supply the class
 * tag, the messages and the choice of strain treatment. setDomain finds the nodes; points() then
 * supplies the shape values, and the brick_kernel routines combine them with the nodes and
 * materials into stiffness, mass and force. Those results sit in a work area common to the bricks
 * of one traits class, so a returned reference must be used or copied before another brick is
 * asked. Inertia loads gather in the element's own vector and are subtracted from the resisting
 * force until zeroLoad clears them.
 */
#include "element/continuum/BrickElementBase.h"

#include <cstring>

#include "core/Information.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/ElementResponseHandle.h"
#include "domain/Node.h"
#include "element/continuum/ContinuumElementSupport.h"
#include "material/continuum/NDMaterial.h"
#include "persistence/FEM_ObjectBroker.h"
#include "persistence/ObjectChannel.h"

// The static belongs to one instantiation of the template, so a Brick and a BbarBrick do not
// overwrite each other's results, while two Bricks do.
template <class Traits> brick_kernel::Work &BrickElementBase<Traits>::work() {
    static brick_kernel::Work w;
    return w;
}

template <class Traits>
BrickElementBase<Traits>::BrickElementBase(int tag, int n1, int n2, int n3, int n4, int n5, int n6,
                                           int n7, int n8, NDMaterial &m, double b1, double b2,
                                           double b3)
    : Element(tag, Traits::classTag),
      connectedExternalNodes(8), nodePointers{}, materialPointers{}, b{b1, b2, b3}, load(nullptr),
      Ki(nullptr) {
    const int tags[8] = {n1, n2, n3, n4, n5, n6, n7, n8};
    for (int a = 0; a < 8; a++)
        connectedExternalNodes(a) = tags[a];
    for (int p = 0; p < 8; p++) {
        materialPointers[p] = m.getCopy("ThreeDimensional");
        // The kernels need six stress components, so a copy of another order is refused like a
        // missing one.
        if (materialPointers[p] == nullptr || materialPointers[p]->getOrder() != 6) {
            *consoleStream << Traits::name
                           << "::constructor - failed to get a material of type: "
                              "ThreeDimensional\n";
            // The loop includes p itself, since a copy of the wrong order must be freed too. If p
            // is 3, slots 0 to 3 are deleted and cleared, and 4 to 7 are still null from the
            // initialiser, so the destructor finds nothing to delete twice.
            for (int k = 0; k <= p; k++) {
                delete materialPointers[k];
                materialPointers[k] = nullptr;
            }
            return;
        }
    }
}

template <class Traits>
BrickElementBase<Traits>::BrickElementBase()
    : Element(0, Traits::classTag),
      connectedExternalNodes(8), nodePointers{}, materialPointers{}, b{0.0, 0.0, 0.0},
      load(nullptr), Ki(nullptr) {}

// The element owns its material copies, its load vector and the kept initial stiffness. The nodes
// are merely pointed to and are not deleted here.
template <class Traits> BrickElementBase<Traits>::~BrickElementBase() {
    for (NDMaterial *m : materialPointers)
        delete m;
    delete load;
    delete Ki;
}

template <class Traits> void BrickElementBase<Traits>::setDomain(Domain *theDomain) {
    // Other nodes may follow, so the kept point values are marked stale whatever the outcome.
    pointsStamp = 0;
    if (theDomain == nullptr) {
        for (Node *&n : nodePointers)
            n = nullptr;
        return;
    }
    if (!continuum_support::findNodes(*theDomain, connectedExternalNodes, nodePointers, 3, 3,
                                      Traits::name, getTag()))
        return;
    // Reached only once the nodes are found, so a failed search does not register the domain with
    // the base.
    DomainItem::setDomain(theDomain);
}

// Re-evaluates the shape values when the parameter stamp differs from the one they were formed
// under, and otherwise returns the kept ones. A stamp of 0 counts as no stamp and forces
// evaluation on each call, which is why setDomain can use 0 to discard the values. Callers must
// have checked that the nodes are attached.
template <class Traits> const brick_kernel::Points &BrickElementBase<Traits>::points() {
    const long long stamp = currentParameterStamp();
    if (stamp == 0 || stamp != pointsStamp) {
        brick_kernel::evaluatePoints(pointValues, nodePointers,
                                     Traits::blocks == brick_kernel::Blocks::averagedDilatation);
        pointsStamp = stamp;
    }
    return pointValues;
}

template <class Traits> int BrickElementBase<Traits>::update() {
    if (!attached() || !isComplete()) {
        *consoleStream << Traits::name << "::update - element " << getTag()
                       << " has no nodes or materials to work with\n";
        return -1;
    }
    // Only the strains: the residual formed here would be thrown away, and
    // every model built pays this once per element.
    return brick_kernel::setTrialStrains(work(), points(), nodePointers, materialPointers,
                                         Traits::blocks);
}

// A missing material counts as not constant, so an incomplete element answers false.
template <class Traits> bool BrickElementBase<Traits>::hasConstantTangent() const {
    for (const NDMaterial *material : materialPointers)
        if (material == nullptr || !material->hasConstantTangent())
            return false;
    return true;
}

template <class Traits> const Matrix &BrickElementBase<Traits>::getTangentStiff() {
    brick_kernel::Work &w = work();
    if (!attached() || !isComplete()) {
        w.K.Zero();
        return w.K;
    }
    // The last two flags ask for the stiffness and for its initial form; the force requests below
    // pass false for both.
    brick_kernel::stiffnessAndResidual(w, points(), nodePointers, materialPointers, b,
                                       Traits::blocks, true, false);
    return w.K;
}

template <class Traits> const Matrix &BrickElementBase<Traits>::getInitialStiff() {
    if (Ki != nullptr)
        return *Ki;
    brick_kernel::Work &w = work();
    if (!attached() || !isComplete()) {
        // This zero matrix is not kept in Ki, so an element asked too early still forms its real
        // initial stiffness later.
        w.K.Zero();
        return w.K;
    }
    brick_kernel::stiffnessAndResidual(w, points(), nodePointers, materialPointers, b,
                                       Traits::blocks, true, true);
    // A copy is needed because the next stiffness request of any brick of this class overwrites
    // w.K. Later calls return the copy, which the element keeps until it is destroyed.
    Ki = new Matrix(w.K);
    return w.K;
}

template <class Traits> const Matrix &BrickElementBase<Traits>::getMass() {
    brick_kernel::Work &w = work();
    if (!attached() || !isComplete()) {
        w.M.Zero();
        return w.M;
    }
    brick_kernel::inertia(w, points(), nodePointers, materialPointers, true, false);
    return w.M;
}

template <class Traits> void BrickElementBase<Traits>::zeroLoad() {
    if (load != nullptr)
        load->Zero();
}

template <class Traits> int BrickElementBase<Traits>::addLoad(ElementalLoad *, double) {
    *consoleStream << Traits::unknownLoad << getTag() << "\n";
    return -1;
}

// One point with a nonzero density is enough; null materials are passed over.
template <class Traits> bool BrickElementBase<Traits>::hasMass() const {
    for (NDMaterial *m : materialPointers)
        if (m != nullptr && m->getDensity() != 0.0)
            return true;
    return false;
}

// Subtracts M r from the element's load, where r gathers the three values getRV gives for each
// node. Because the resisting force subtracts that load in turn, the product ends up added to the
// residual. A massless element returns early with success and allocates no load vector.
template <class Traits>
int BrickElementBase<Traits>::addInertiaLoadToUnbalance(const Vector &accel) {
    if (!attached() || !isComplete() || !hasMass())
        return 0;
    // M refers to the shared work area, so nothing that forms a mass matrix may run before the
    // product below.
    const Matrix &M = getMass();
    Vector &r = work().accel;
    for (int a = 0; a < 8; a++) {
        const Vector &rv = nodePointers[a]->getRV(accel);
        for (int k = 0; k < 3; k++)
            r(3 * a + k) = rv(k);
    }
    if (load == nullptr)
        load = new Vector(24);
    load->addMatrixVector(1.0, M, r, -1.0);
    return 0;
}

template <class Traits> const Vector &BrickElementBase<Traits>::getResistingForce() {
    brick_kernel::Work &w = work();
    if (!attached() || !isComplete()) {
        w.P.Zero();
        return w.P;
    }
    brick_kernel::stiffnessAndResidual(w, points(), nodePointers, materialPointers, b,
                                       Traits::blocks, false, false);
    // Applied loads count against the internal force, leaving the unbalance the solver drives to
    // zero.
    if (load != nullptr)
        w.P -= *load;
    return w.P;
}

template <class Traits> const Vector &BrickElementBase<Traits>::getResistingForceIncInertia() {
    brick_kernel::Work &w = work();
    if (!attached() || !isComplete()) {
        w.PIncInertia.Zero();
        return w.PIncInertia;
    }
    brick_kernel::stiffnessAndResidual(w, points(), nodePointers, materialPointers, b,
                                       Traits::blocks, false, false);
    // Must follow the residual and precede the copy: the inertia forces go into w.P, which is then
    // copied.
    brick_kernel::inertia(w, points(), nodePointers, materialPointers, false, true);
    w.PIncInertia = w.P;
    // The sum already has its own vector, so the damping call may reuse the work area's K, M and P
    // without harming it. With all four factors zero the call is skipped.
    if (alphaM != 0.0 || betaK != 0.0 || betaK0 != 0.0 || betaKc != 0.0)
        w.PIncInertia += getRayleighDampingForces();
    if (load != nullptr)
        w.PIncInertia -= *load;
    return w.PIncInertia;
}

template <class Traits> int BrickElementBase<Traits>::commitState() {
    int result = Element::commitState();
    if (result != 0)
        // Both bricks name the plain one here.
        *consoleStream << "Brick::commitState () - failed in base class";
    // The materials are committed even if the base reported a failure, and the codes are summed,
    // so a nonzero result tells that something failed but not which point.
    for (NDMaterial *m : materialPointers)
        if (m != nullptr)
            result += m->commitState();
    return result;
}

template <class Traits> int BrickElementBase<Traits>::revertToLastCommit() {
    int result = 0;
    for (NDMaterial *m : materialPointers)
        if (m != nullptr)
            result += m->revertToLastCommit();
    return result;
}

template <class Traits> int BrickElementBase<Traits>::revertToStart() {
    int result = 0;
    for (NDMaterial *m : materialPointers)
        if (m != nullptr)
            result += m->revertToStart();
    return result;
}

template <class Traits>
int BrickElementBase<Traits>::setParameter(const char **, int, Information &) {
    return -1;
}

template <class Traits> int BrickElementBase<Traits>::updateParameter(int, Information &) {
    return -1;
}

template <class Traits>
ResponseHandle *BrickElementBase<Traits>::setResponse(const char **argv, int argc,
                                                      Information &info) {
    if (argc < 1)
        return nullptr;
    const char *word = argv[0];
    // The vector or matrix handed over gives the handle its size; the values are formed in
    // getResponse under the same number.
    if (std::strcmp(word, "force") == 0 || std::strcmp(word, "forces") == 0)
        return new ElementResponseHandle(this, 1, work().P);
    if (std::strcmp(word, "stiff") == 0 || std::strcmp(word, "stiffness") == 0)
        return new ElementResponseHandle(this, 2, work().K);
    if (std::strcmp(word, "material") == 0 || std::strcmp(word, "integrPoint") == 0) {
        // Points are counted from 1 for the user: "material 3 stress" goes to materialPointers[2],
        // which receives the words from "stress" on.
        int n = continuum_support::pointNumber(argc > 1 ? argv[1] : nullptr);
        if (n < 1 || n > 8 || !isComplete())
            return nullptr;
        return materialPointers[n - 1]->setResponse(argv + 2, argc - 2, info);
    }
    if (std::strcmp(word, "stresses") == 0)
        return new ElementResponseHandle(this, 3, Vector(48));
    return nullptr;
}

// Forces and stiffness are formed afresh from the trial state, while stresses are read from the
// materials as they stand. An incomplete element reports 48 zero stresses, and an unknown number
// gives -1.
template <class Traits>
int BrickElementBase<Traits>::getResponse(int responseID, Information &info) {
    switch (responseID) {
    case 1:
        return info.setVector(getResistingForce());
    case 2:
        return info.setMatrix(getTangentStiff());
    case 3: {
        static Vector stresses(48);
        stresses.Zero();
        if (isComplete())
            for (int p = 0; p < 8; p++) {
                // Six components a point, one point after another: component 4 of point 2 lands at
                // 16.
                const Vector &s = materialPointers[p]->getStress();
                for (int k = 0; k < 6; k++)
                    stresses(6 * p + k) = s(k);
            }
        return info.setVector(stresses);
    }
    default:
        return -1;
    }
}

// Sends one ID of 25 entries, then the materials in point order. Entries 0 to 7 are material class
// tags, 8 to 15 their database tags, 16 to 23 the nodes, and 24 the element tag. recvSelf relies
// on this layout and order, so the two must change together. An incomplete element has no
// materials to describe and sends nothing.
template <class Traits>
int BrickElementBase<Traits>::sendSelf(int commitTag, ObjectChannel &channel) {
    if (!isComplete())
        return -1;
    static ID idData(25);
    for (int p = 0; p < 8; p++) {
        idData(p) = materialPointers[p]->getClassTag();
        int matDbTag = materialPointers[p]->getDbTag();
        // Zero means no database tag yet. A new one is stored on the material, so later sends use
        // it again; if the channel also answers 0, the material is left as it was.
        if (matDbTag == 0) {
            matDbTag = channel.newDbTag();
            if (matDbTag != 0)
                materialPointers[p]->setDbTag(matDbTag);
        }
        idData(p + 8) = matDbTag;
        idData(p + 16) = connectedExternalNodes(p);
    }
    idData(24) = getTag();
    int result = channel.sendID(getDbTag(), commitTag, idData);
    if (result < 0) {
        *consoleStream << "WARNING " << Traits::name << "::sendSelf() - " << getTag()
                       << Traits::idNotSent;
        return result;
    }
    for (int p = 0; p < 8; p++) {
        result += materialPointers[p]->sendSelf(commitTag, channel);
        if (result < 0) {
            *consoleStream << "WARNING " << Traits::name << "::sendSelf() - " << getTag()
                           << " failed to send its Material\n";
            return result;
        }
    }
    return result;
}

template <class Traits>
int BrickElementBase<Traits>::recvSelf(int commitTag, ObjectChannel &channel,
                                       FEM_ObjectBroker &broker) {
    static ID idData(25);
    int result = channel.recvID(getDbTag(), commitTag, idData);
    if (result < 0) {
        *consoleStream << "WARNING " << Traits::name << "::recvSelf() - " << getTag()
                       << " failed to receive ID\n";
        return result;
    }
    setTag(idData(24));
    for (int p = 0; p < 8; p++)
        connectedExternalNodes(p) = idData(p + 16);
    for (int p = 0; p < 8; p++) {
        // A material of the right class is kept and overwritten by what it receives; another class
        // is replaced by a blank one from the broker.
        if (materialPointers[p] == nullptr || materialPointers[p]->getClassTag() != idData(p)) {
            // A material the broker cannot make fails the receipt, and the
            // element keeps no partial set of materials.
            NDMaterial *fresh = broker.getNewNDMaterial(idData(p));
            if (fresh == nullptr) {
                *consoleStream << Traits::noBlankMaterial << idData(p) << "\n";
                // The slots are nulled as they are freed, so the destructor or a later receipt can
                // go over them again.
                for (NDMaterial *&m : materialPointers) {
                    delete m;
                    m = nullptr;
                }
                return -1;
            }
            delete materialPointers[p];
            materialPointers[p] = fresh;
        }
        // The tag is set before the material receives itself, so that it has the database tag
        // under which the sender's material was listed.
        materialPointers[p]->setDbTag(idData(p + 8));
        result += materialPointers[p]->recvSelf(commitTag, channel, broker);
        if (result < 0) {
            *consoleStream << Traits::name << "::recvSelf() - material " << p
                           << "failed to recv itself\n";
            return result;
        }
    }
    return result;
}

// The member definitions stand in this source file, so a brick with other traits needs its own
// instantiation here to link.
template class BrickElementBase<BrickTraits>;
template class BrickElementBase<BbarBrickTraits>;
