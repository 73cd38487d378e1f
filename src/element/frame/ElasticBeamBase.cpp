/*
 * Carries the parts of an elastic beam that do not depend on its stiffness terms, for plane and
 * space frames alike, with sizes and dof lists taken from the frame type F. setDomain has to
 * succeed first: it sets connected, which the state, stiffness and force methods test before they
 * use the transformation. Loads gather in Q, q0 and p0 until zeroLoad. A force request takes basic
 * deformations from the transformation, lets the derived class form q, and has the transformation
 * turn q and p0 into global forces. Results pass through one work area per frame type, so a later
 * call can overwrite them.
 */
#include "element/frame/ElasticBeamBase.h"

#include <cstring>

#include "core/MessageStream.h"
#include "domain/Domain.h"
#include "domain/ElementResponseHandle.h"
#include "domain/Node.h"
#include "domain/Renderer.h"
#include "element/geometry/CrdTransf2d.h"
#include "element/geometry/CrdTransf3d.h"
#include "persistence/FEM_ObjectBroker.h"
#include "persistence/ObjectChannel.h"

namespace {

bool is(const char *word, const char *name) {
    return std::strcmp(word, name) == 0;
}

// Declared without a body, so using the base with a frame type that has no specialisation below
// fails to compile.
template <class F> struct ElasticBeamTraits;

template <> struct ElasticBeamTraits<Frame2d> {
    static constexpr const char *name = "ElasticBeam2d";
    static constexpr const char *transfName = "CrdTransf2d";
    // The plane beam updates its transformation itself before it forms its
    // end forces; the space beam takes the domain's update of the trial
    // state as done.
    static constexpr bool updatesBeforeForces = true;
};

template <> struct ElasticBeamTraits<Frame3d> {
    static constexpr const char *name = "ElasticBeam3d";
    static constexpr const char *transfName = "CrdTransf3d";
    static constexpr bool updatesBeforeForces = false;
};

} // namespace

// Leaves the element unconnected. The node tags are stored here but not checked; setDomain does
// that.
template <class F>
ElasticBeamBase<F>::ElasticBeamBase(int tag, int classTag, int nodeI, int nodeJ, double massDensity)
    : Element(tag, classTag), rho(massDensity), Q(F::numDOF),
      q(F::numBasic), q0{}, p0{}, theNodes{nullptr, nullptr}, connectedExternalNodes(2),
      theCoordTransf(nullptr), connected(false) {
    connectedExternalNodes(0) = nodeI;
    connectedExternalNodes(1) = nodeJ;
}

template <class F>
ElasticBeamBase<F>::ElasticBeamBase(int classTag)
    : Element(0, classTag), rho(0.0), Q(F::numDOF),
      q(F::numBasic), q0{}, p0{}, theNodes{nullptr, nullptr}, connectedExternalNodes(2),
      theCoordTransf(nullptr), connected(false) {}

// The transformation is the element's own, from getCopy or from the broker on receive, so it is
// freed here.
template <class F> ElasticBeamBase<F>::~ElasticBeamBase() {
    delete theCoordTransf;
}

// A static inside a template member exists once per F, so plane and space beams do not overwrite
// each other, while two beams of the same kind do. Copy a result that must outlive the next call.
template <class F> typename ElasticBeamBase<F>::Shared &ElasticBeamBase<F>::shared() {
    static Shared work;
    return work;
}

// A failed copy is reported but leaves the pointer null. setDomain then refuses to connect the
// element and sendWithTransformation returns -1.
template <class F> void ElasticBeamBase<F>::copyTransformation(Transf &transformation) {
    using T = ElasticBeamTraits<F>;
    theCoordTransf = transformation.getCopy();
    if (theCoordTransf == nullptr)
        *consoleStream << T::name << "::" << T::name
                       << " -- failed to get copy of coordinate transformation\n";
}

template <class F> bool ElasticBeamBase<F>::hasConstantTangent() const {
    return theCoordTransf != nullptr && theCoordTransf->hasConstantTangent();
}

// Connects the element to its nodes in a fixed order: clear the old state, check the nodes, join
// the domain, initialise the transformation, check the length. Since connected and the node
// pointers are set last, an early return leaves an element that contributes nothing instead of a
// half-built one.
template <class F> void ElasticBeamBase<F>::setDomain(Domain *theDomain) {
    using T = ElasticBeamTraits<F>;
    connected = false;
    // A stiffness kept from an earlier connection belongs to the old geometry and must not be
    // returned again.
    forgetStiffness();
    theNodes[0] = theNodes[1] = nullptr;
    if (theDomain == nullptr) {
        *consoleStream << T::name << "::setDomain -- Domain is null\n";
        DomainItem::setDomain(nullptr);
        return;
    }
    int Nd1 = connectedExternalNodes(0);
    int Nd2 = connectedExternalNodes(1);
    Node *nodeI = theDomain->getNode(Nd1);
    Node *nodeJ = theDomain->getNode(Nd2);
    if (nodeI == nullptr) {
        *consoleStream << T::name << "::setDomain -- Node 1: " << Nd1 << " does not exist\n";
        return;
    }
    if (nodeJ == nullptr) {
        *consoleStream << T::name << "::setDomain -- Node 2: " << Nd2 << " does not exist\n";
        return;
    }
    // The mass and load code indexes node vectors by the frame's dof layout, so a node with
    // another dof count cannot be used.
    if (nodeI->getNumDOF() != F::nodeDOF) {
        *consoleStream << T::name << "::setDomain -- Node 1: " << Nd1
                       << " has incorrect number of DOF\n";
        return;
    }
    if (nodeJ->getNumDOF() != F::nodeDOF) {
        *consoleStream << T::name << "::setDomain -- Node 2: " << Nd2
                       << " has incorrect number of DOF\n";
        return;
    }
    DomainItem::setDomain(theDomain);
    if (theCoordTransf == nullptr || theCoordTransf->initialize(nodeI, nodeJ) != 0) {
        *consoleStream << T::name
                       << "::setDomain -- Error initializing coordinate transformation\n";
        return;
    }
    // The basic stiffness divides by the initial length.
    if (theCoordTransf->getInitialLength() == 0.0) {
        *consoleStream << T::name << "::setDomain -- Element has zero length\n";
        return;
    }
    theNodes[0] = nodeI;
    theNodes[1] = nodeJ;
    connected = true;
}

template <class F> int ElasticBeamBase<F>::getNumNodes() const {
    return 2;
}

template <class F> const ID &ElasticBeamBase<F>::getNodeTags() const {
    return connectedExternalNodes;
}

template <class F> Node **ElasticBeamBase<F>::getNodePtrs() {
    return theNodes;
}

template <class F> int ElasticBeamBase<F>::getNumDOF() const {
    return F::numDOF;
}

// The return codes of the base class and the transformation are added, so a nonzero sum signals
// trouble but does not tell which part failed.
template <class F> int ElasticBeamBase<F>::commitState() {
    int retVal = Element::commitState();
    if (retVal != 0)
        *consoleStream << ElasticBeamTraits<F>::name << "::commitState () - failed in base class";
    if (connected)
        retVal += theCoordTransf->commitState();
    return retVal;
}

template <class F> int ElasticBeamBase<F>::revertToLastCommit() {
    return connected ? theCoordTransf->revertToLastCommit() : 0;
}

template <class F> int ElasticBeamBase<F>::revertToStart() {
    return connected ? theCoordTransf->revertToStart() : 0;
}

template <class F> int ElasticBeamBase<F>::update() {
    return connected ? theCoordTransf->update() : 0;
}

// Forms the basic forces first, because the transformation takes q along with kb to build the
// global matrix. When it reports a constant tangent, the result is copied and returned directly
// from then on until forgetStiffness. On that short path q is not refreshed, so do not count on
// this call to bring the forces up to date.
template <class F> const Matrix &ElasticBeamBase<F>::getTangentStiff() {
    Shared &work = shared();
    if (!connected) {
        work.K.Zero();
        return work.K;
    }
    if (stiffnessKept)
        return keptStiffness;
    formBasicForces(theCoordTransf->getBasicTrialDisp());
    fillBasicStiffness();
    const Matrix &K = theCoordTransf->getGlobalStiffMatrix(work.kb, q);
    if (theCoordTransf->hasConstantTangent()) {
        keptStiffness = K;
        stiffnessKept = true;
    }
    return K;
}

template <class F> const Matrix &ElasticBeamBase<F>::getInitialStiff() {
    Shared &work = shared();
    if (!connected) {
        work.K.Zero();
        return work.K;
    }
    // No basic forces go in here, so the result does not depend on the trial displacements, but kb
    // in the shared area is overwritten.
    fillBasicStiffness();
    return theCoordTransf->getInitialGlobalStiffMatrix(work.kb);
}

// Lumps half the member mass at each end, on the dofs in F::massDOFs. With rho = 2 and L = 3 each
// of them gets 3 on the diagonal. The matrix is the shared K, so a zero stiffness returned there
// for an unconnected element is overwritten too.
template <class F> const Matrix &ElasticBeamBase<F>::getMass() {
    Matrix &K = shared().K;
    K.Zero();
    if (connected && rho > 0.0) {
        double m = 0.5 * rho * theCoordTransf->getInitialLength();
        for (int dof : F::massDOFs)
            K(dof, dof) = m;
    }
    return K;
}

// The load methods subtract from or add to these terms without resetting them, so this has to run
// before a new set of loads is applied, or the old ones count twice.
template <class F> void ElasticBeamBase<F>::zeroLoad() {
    Q.Zero();
    for (int i = 0; i < F::numLoadRows; i++)
        q0[i] = p0[i] = 0.0;
}

// Adds the inertia of a ground acceleration to Q, using the same lumped mass as getMass. The minus
// sign here and the P -= Q in getResistingForce together put +m a on the resisting side.
template <class F> int ElasticBeamBase<F>::addInertiaLoadToUnbalance(const Vector &accel) {
    if (rho == 0.0 || !connected)
        return 0;
    const Vector &R1 = theNodes[0]->getRV(accel);
    const Vector &R2 = theNodes[1]->getRV(accel);
    // Both sizes are checked before Q is touched, so a failure leaves the load unchanged.
    if (R1.Size() != F::nodeDOF || R2.Size() != F::nodeDOF) {
        *consoleStream << ElasticBeamTraits<F>::name
                       << "::addInertiaLoadToUnbalance matrix and vector sizes are "
                          "incompatable\n";
        return -1;
    }
    double m = 0.5 * rho * theCoordTransf->getInitialLength();
    const Vector *R[2] = {&R1, &R2};
    for (int i = 0; i < F::numMassDOFs; i++)
        Q(F::massDOFs[i]) -= m * (*R[i / F::numCoords])(i % F::numCoords);
    return 0;
}

// Forms q from the current basic deformations, has the transformation combine it with the member
// load reactions p0, and subtracts the nodal load Q. It also leaves q up to date, which
// localForces relies on.
template <class F> const Vector &ElasticBeamBase<F>::getResistingForce() {
    Vector &P = shared().P;
    if (!connected) {
        P.Zero();
        return P;
    }
    if (ElasticBeamTraits<F>::updatesBeforeForces)
        theCoordTransf->update();
    formBasicForces(theCoordTransf->getBasicTrialDisp());
    static Vector p0Vec(F::numLoadRows);
    for (int i = 0; i < F::numLoadRows; i++)
        p0Vec(i) = p0[i];
    // Assigned into the shared vector first, so that subtracting Q does not alter the
    // transformation's own result.
    P = theCoordTransf->getGlobalResistingForce(q, p0Vec);
    P -= Q;
    return P;
}

template <class F> const Vector &ElasticBeamBase<F>::getResistingForceIncInertia() {
    Vector &P = shared().P;
    // The return value is not needed, since P already refers to the shared vector that this call
    // fills.
    getResistingForce();
    if (!connected)
        return P;
    // With all four damping factors zero the damping forces would vanish, so their computation is
    // skipped.
    if (alphaM != 0.0 || betaK != 0.0 || betaK0 != 0.0 || betaKc != 0.0)
        P += getRayleighDampingForces();
    if (rho != 0.0) {
        const Vector *a[2] = {&theNodes[0]->getTrialAccel(), &theNodes[1]->getTrialAccel()};
        double m = 0.5 * rho * theCoordTransf->getInitialLength();
        for (int i = 0; i < F::numMassDOFs; i++)
            P(F::massDOFs[i]) += m * (*a[i / F::numCoords])(i % F::numCoords);
    }
    return P;
}

// Maps a recorder word to a number that getResponse switches on, so the two must change together.
// An unknown word or an empty argument list gives null.
template <class F>
ResponseHandle *ElasticBeamBase<F>::setResponse(const char **argv, int argc, Information &) {
    if (argc < 1)
        return nullptr;
    const char *word = argv[0];
    Shared &work = shared();
    if (is(word, "stiffness"))
        return new ElementResponseHandle(this, 1, work.K);
    if (is(word, "force") || is(word, "forces") || is(word, "globalForce") ||
        is(word, "globalForces"))
        return new ElementResponseHandle(this, 2, work.P);
    if (is(word, "localForce") || is(word, "localForces"))
        return new ElementResponseHandle(this, 3, work.P);
    return nullptr;
}

template <class F> int ElasticBeamBase<F>::getResponse(int responseID, Information &info) {
    switch (responseID) {
    case 1:
        return info.setMatrix(getTangentStiff());
    case 2:
        return info.setVector(getResistingForce());
    case 3: {
        // The basic forces are those of the last resisting force formed; an
        // update without one (a linear step) would leave them behind.
        getResistingForce();
        Vector &pl = shared().local;
        localForces(pl);
        return info.setVector(pl);
    }
    default:
        return -1;
    }
}

// Draws the member as a straight line between displaced ends, with displacements scaled by fact: a
// coordinate of 2 with displacement 0.01 and fact 50 is drawn at 2.5.
template <class F> int ElasticBeamBase<F>::displaySelf(Renderer &viewer, int, float fact) {
    if (!connected)
        return 0;
    static Vector v1(3), v2(3);
    const Vector &end1Crd = theNodes[0]->getCoords();
    const Vector &end2Crd = theNodes[1]->getCoords();
    const Vector &end1Disp = theNodes[0]->getDisp();
    const Vector &end2Disp = theNodes[1]->getDisp();
    for (int i = 0; i < F::numCoords; i++) {
        v1(i) = end1Crd(i) + end1Disp(i) * fact;
        v2(i) = end2Crd(i) + end2Disp(i) * fact;
    }
    return viewer.drawLine(v1, v2, 1.0, 1.0, 1, 1);
}

// p0 takes the whole load as a reaction at end I, and q0 the basic axial force when both ends are
// held. With w = 4 and L = 3, p0[0] drops by 12 and q0[0] by 6.
template <class F> void ElasticBeamBase<F>::addAxialUniformLoad(double w, double L) {
    double P = w * L;
    p0[0] -= P;
    q0[0] -= 0.5 * P;
}

// Adds simple-beam reactions to p0 and clamped-end moments to q0, at row and row + 1. With w = 12
// and L = 2, V = 12 and M = 4. The sign applies to the moments alone; the shears keep the load's
// own direction in both planes.
template <class F>
void ElasticBeamBase<F>::addBendingUniformLoad(double w, double L, int row, double sign) {
    double V = 0.5 * w * L;
    double M = V * L / 6.0; // w L^2 / 12
    p0[row] -= V;
    p0[row + 1] -= V;
    q0[row] -= sign * M;
    q0[row + 1] += sign * M;
}

template <class F> void ElasticBeamBase<F>::addAxialPointLoad(double N, double aOverL) {
    p0[0] -= N;
    q0[0] -= N * aOverL;
}

template <class F>
void ElasticBeamBase<F>::addBendingPointLoad(double P, double aOverL, double L, int row,
                                             double sign) {
    // For P = 8, L = 4 and aOverL = 0.25, a = 1 and b = 3. The simple-beam reactions are 6 and 2,
    // the clamped moments 4.5 and 1.5. The unequal moments shift the shears by a further 3 / 4,
    // which localForces adds from q, not p0. Note that L2 holds the inverse of the squared length.
    double a = aOverL * L;
    double b = L - a;
    double L2 = 1.0 / (L * L);
    p0[row] -= P * (1.0 - aOverL);
    p0[row + 1] -= P * aOverL;
    q0[row] -= sign * (P * a * b * b * L2);
    q0[row + 1] += sign * (P * a * a * b * L2);
}

// Completes the caller's vector with the transformation's class and database tags at transfAt and
// transfAt + 1, then sends the vector and after it the transformation. The receiving side reads in
// that same order.
template <class F>
int ElasticBeamBase<F>::sendWithTransformation(Vector &data, int transfAt, int commitTag,
                                               ObjectChannel &channel) {
    using T = ElasticBeamTraits<F>;
    if (theCoordTransf == nullptr) {
        *consoleStream << T::name << "::sendSelf -- could not send CoordTransf\n";
        return -1;
    }
    data(transfAt) = theCoordTransf->getClassTag();
    int transfDbTag = theCoordTransf->getDbTag();
    // Zero means no database tag has been assigned yet. A new one is stored in the transformation
    // before sending, so that it travels under the tag announced in the vector and keeps it on
    // later sends.
    if (transfDbTag == 0) {
        transfDbTag = channel.newDbTag();
        if (transfDbTag != 0)
            theCoordTransf->setDbTag(transfDbTag);
    }
    data(transfAt + 1) = transfDbTag;

    int res = channel.sendVector(getDbTag(), commitTag, data);
    if (res < 0) {
        *consoleStream << T::name << "::sendSelf -- could not send data Vector\n";
        return res;
    }
    res += theCoordTransf->sendSelf(commitTag, channel);
    if (res < 0)
        *consoleStream << T::name << "::sendSelf -- could not send CoordTransf\n";
    return res;
}

template <class F>
int ElasticBeamBase<F>::receiveData(Vector &data, int commitTag, ObjectChannel &channel) {
    // The constants about to be read may differ from those the kept stiffness was built with.
    forgetStiffness();
    int res = channel.recvVector(getDbTag(), commitTag, data);
    if (res < 0)
        *consoleStream << ElasticBeamTraits<F>::name
                       << "::recvSelf -- could not receive data Vector\n";
    return res;
}

template <class F>
int ElasticBeamBase<F>::receiveTransformation(const Vector &data, int transfAt, int res,
                                              int commitTag, ObjectChannel &channel,
                                              FEM_ObjectBroker &broker) {
    using T = ElasticBeamTraits<F>;
    int transfClass = intFromReceived(data(transfAt));
    // An existing transformation of the right class is reused and refilled; one of another class
    // is freed and replaced by a blank from the broker, which the element then owns.
    if (theCoordTransf == nullptr || theCoordTransf->getClassTag() != transfClass) {
        delete theCoordTransf;
        theCoordTransf = F::newTransf(broker, transfClass);
        if (theCoordTransf == nullptr) {
            // A failed restore, not a reason to end the session.
            *consoleStream << T::name << "::recvSelf -- could not get a " << T::transfName << "\n";
            return -1;
        }
    }
    // The database tag has to be in place before recvSelf, which is how the object finds its own
    // record.
    theCoordTransf->setDbTag(intFromReceived(data(transfAt + 1)));
    res += theCoordTransf->recvSelf(commitTag, channel, broker);
    if (res < 0) {
        *consoleStream << T::name << "::recvSelf -- could not receive CoordTransf\n";
        return res;
    }
    // Brings the trial state back to the committed one just received.
    theCoordTransf->revertToLastCommit();
    return res;
}

// The member bodies are in a source file, so other files can link against just the frame types
// instantiated here. A further frame type needs a line here and its own traits.
template class ElasticBeamBase<Frame2d>;
template class ElasticBeamBase<Frame3d>;
