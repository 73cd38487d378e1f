/*
 * Turns the relative motion of two nodes into a section's deformation through one matrix, A, and
 * carries the section's resultant and tangent back to the nodes through the same matrix. The
 * constructor or recvSelf supplies the local axes and the section; setDomain then checks the
 * nodes, picks K and P for their dof count and builds A. After that, update, getTangentStiff and
 * getResistingForce recompute v from the trial displacements and hand it to the section before
 * they use its answer. A null A marks an element that is not ready: update then fails and the
 * other two return zeros. K and P are shared, so a returned reference holds its values only until
 * another element of the same size computes.
 */
#include "element/truss/ZeroLengthSection.h"

#include <cmath>
#include <cstring>
#include <new>

#include "core/ClassTags.h"
#include "core/Fatal.h"
#include "core/Information.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/ElementResponseHandle.h"
#include "domain/ElementWorkStorage.h"
#include "domain/Node.h"
#include "domain/Renderer.h"
#include "material/section/SectionForceDeformation.h"
#include "persistence/FEM_ObjectBroker.h"
#include "persistence/ObjectChannel.h"

namespace {

// The work pair of each dof count, shared by every ZeroLengthSection of that size; the 2-dof pair
// serves an element that could not be set up.
ElementWorkStorage &workStorage() {
    // Constructed at the first call, so an element made during static initialization in another
    // source still finds it ready.
    static ElementWorkStorage storage;
    return storage;
}

// The match is exact and case-sensitive: "force" equals "force" but not "Force" or "forces".
bool is(const char *word, const char *name) {
    return std::strcmp(word, name) == 0;
}

} // namespace

// Keeps its own copy of the section, which the destructor deletes. Until setDomain accepts the
// nodes, numDOF is 0 and both A and v are null.
ZeroLengthSection::ZeroLengthSection(int tag, int dim, int Nd1, int Nd2, const Vector &x,
                                     const Vector &yp, SectionForceDeformation &section)
    : Element(tag, classTags::element::ZeroLengthSection), connectedExternalNodes(2),
      dimension(dim), numDOF(0), transformation(3, 3), A(nullptr), v(nullptr), K(nullptr),
      P(nullptr), theNodes{nullptr, nullptr}, theSection(nullptr), order(0) {
    theSection = section.getCopy();
    if (theSection == nullptr) {
        fatal("ZeroLengthSection::ZeroLengthSection -- failed to get copy of section\n");
    }
    // Read here already because setResponse and getResponse size a Vector by it, possibly before
    // setDomain has run.
    order = theSection->getOrder();
    setUp(Nd1, Nd2, x, yp);
    // K and P must point at something from the start, since the result methods write their zeros
    // through them even when A is null.
    selectBuffers(2);
}

// Leaves the section null and the axes unfilled; recvSelf supplies both, and a later setDomain
// supplies the nodes and A.
ZeroLengthSection::ZeroLengthSection()
    : Element(0, classTags::element::ZeroLengthSection), connectedExternalNodes(2), dimension(0),
      numDOF(0), transformation(3, 3), A(nullptr), v(nullptr), K(nullptr),
      P(nullptr), theNodes{nullptr, nullptr}, theSection(nullptr), order(0) {
    selectBuffers(2);
}

// K and P point into workStorage and the nodes are borrowed from the Domain, so neither is deleted
// here.
ZeroLengthSection::~ZeroLengthSection() {
    delete theSection;
    delete A;
    delete v;
}

// Two cross products give the axes, so yp need not be perpendicular to x; it only fixes the plane
// in which local y lies. For x = (1, 0, 0) and yp = (1, 1, 0), z is (0, 0, 1) and y is (0, 1, 0):
// the part of yp along x drops out.
void ZeroLengthSection::setUp(int Nd1, int Nd2, const Vector &x, const Vector &yp) {
    connectedExternalNodes(0) = Nd1;
    connectedExternalNodes(1) = Nd2;
    // Checked before the products below, which read entries 0 to 2 of both vectors.
    if (x.Size() != 3 || yp.Size() != 3) {
        fatal("ZeroLengthSection::setUp -- incorrect dimension of orientation "
              "vectors\n");
    }
    // z = x cross yprime, y = z cross x
    double z[3] = {x(1) * yp(2) - x(2) * yp(1), x(2) * yp(0) - x(0) * yp(2),
                   x(0) * yp(1) - x(1) * yp(0)};
    double y[3] = {z[1] * x(2) - z[2] * x(1), z[2] * x(0) - z[0] * x(2), z[0] * x(1) - z[1] * x(0)};
    double xn = x.Norm();
    double yn = std::sqrt(y[0] * y[0] + y[1] * y[1] + y[2] * y[2]);
    double zn = std::sqrt(z[0] * z[0] + z[1] * z[1] + z[2] * z[2]);
    // A zero x, a zero yp or a yp parallel to x gives a zero z, and the divisions below would then
    // be by zero. For example, (1, 0, 0) with (2, 0, 0) makes z and y both (0, 0, 0).
    if (xn == 0.0 || yn == 0.0 || zn == 0.0) {
        fatal("ZeroLengthSection::setUp -- invalid vectors to constructor\n");
    }
    // Dividing by the lengths makes the three perpendicular rows unit vectors. The transpose is
    // then the inverse, which is why the same rows serve to take displacements into the local
    // frame and to bring forces back out.
    for (int i = 0; i < 3; i++) {
        transformation(0, i) = x(i) / xn;
        transformation(1, i) = y[i] / yn;
        transformation(2, i) = z[i] / zn;
    }
}

// Sizes 6 and 12 are taken as they are and any other count becomes 2. That covers the 0 which
// recvSelf can read from an element saved before it had nodes.
void ZeroLengthSection::selectBuffers(int dofCount) {
    int size = (dofCount == 6 || dofCount == 12) ? dofCount : 2;
    workStorage().take(size, K, P);
}

// An element that cannot work with its nodes has no section transformation
// and contributes zero results of 2 dofs.
void ZeroLengthSection::fallBack() {
    // Has to match the size of the pair selected next, so that getNumDOF agrees with the matrices
    // and vectors returned.
    numDOF = 2;
    selectBuffers(2);
    theNodes[0] = theNodes[1] = nullptr;
    // The null A is what the result methods test before they touch the nodes, so it must go
    // together with the node pointers.
    delete A;
    A = nullptr;
}

// The tests run in order: both nodes exist, their dof counts agree, and the count suits the
// dimension. The base class learns of the Domain only after all three pass. A gap between the
// nodes draws a warning but does not stop the element.
void ZeroLengthSection::setDomain(Domain *theDomain) {
    // The node pointers are borrowed from the Domain, so they are dropped when the element leaves
    // it.
    if (theDomain == nullptr) {
        theNodes[0] = theNodes[1] = nullptr;
        DomainItem::setDomain(nullptr);
        return;
    }

    int Nd1 = connectedExternalNodes(0);
    int Nd2 = connectedExternalNodes(1);
    theNodes[0] = theDomain->getNode(Nd1);
    theNodes[1] = theDomain->getNode(Nd2);
    if (theNodes[0] == nullptr || theNodes[1] == nullptr) {
        *consoleStream << "ZeroLengthSection::setDomain() -- Nd2: " << Nd2 << " does not exist in "
                       << "model for ZeroLengthSection with id " << getTag() << "\n";
        fallBack();
        return;
    }

    int dofNd1 = theNodes[0]->getNumDOF();
    int dofNd2 = theNodes[1]->getNumDOF();
    if (dofNd1 != dofNd2) {
        *consoleStream << "ZeroLengthSection::setDomain() -- nodes " << Nd1 << " and " << Nd2
                       << "have differing dof at ends for ZeroLengthSection " << getTag() << "\n";
        fallBack();
        return;
    }

    // The section's plane or spatial form follows the model's dimension; a
    // node of any other dof count would be read as the wrong dofs. Such an
    // element stays outside the Domain, which refuses it.
    numDOF = 2 * dofNd1;
    // The two accepted pairs give a numDOF of 6 in 2-D and 12 in 3-D. setTransformation tells the
    // plane form from the spatial one by numDOF alone, so a new pair would need a branch there and
    // a size in selectBuffers.
    if (!(dimension == 2 && dofNd1 == 3) && !(dimension == 3 && dofNd1 == 6)) {
        *consoleStream << "ZeroLengthSection::setDomain() -- element only works for 3 (2d) or 6 "
                          "(3d) dof per node; element "
                       << getTag() << " has nodes of " << dofNd1 << " dofs in a model of ndm "
                       << dimension << "\n";
        // numDOF already holds twice the node's count at this point; fallBack puts it back to 2.
        fallBack();
        return;
    }
    selectBuffers(numDOF);

    const Vector &end1Crd = theNodes[0]->getCoords();
    const Vector &end2Crd = theNodes[1]->getCoords();
    // Compares only the coordinates both nodes have, so a shorter coordinate vector is not read
    // past its end.
    int numCrd = end1Crd.Size() < end2Crd.Size() ? end1Crd.Size() : end2Crd.Size();
    double lengthSquared = 0.0;
    for (int i = 0; i < numCrd; i++) {
        double d = end1Crd(i) - end2Crd(i);
        lengthSquared += d * d;
    }
    double vLen = std::sqrt(lengthSquared);
    double norm1 = end1Crd.Norm();
    double norm2 = end2Crd.Norm();
    double vNorm = norm1 > norm2 ? norm1 : norm2;
    // The tolerance grows with the larger distance from the origin: for nodes about 1000 away, a
    // gap up to 0.001 passes silently. With both nodes at the origin the test is 0 > 0, so it
    // gives no warning. The length itself plays no part in A.
    if (vLen > 1.0e-6 * vNorm)
        *consoleStream << "ZeroLengthSection::setDomain() -- Element " << getTag()
                       << "has L= " << vLen << ", which is greater than the tolerance\n";

    DomainItem::setDomain(theDomain);
    // Needs the final numDOF, which sets the columns of A, so it comes after all the dof checks.
    setTransformation();
}

void ZeroLengthSection::setTransformation() {
    // setDomain can run more than once, and the section's order or the dof count may differ from
    // last time, so both are made anew.
    delete A;
    delete v;
    if (theSection != nullptr)
        order = theSection->getOrder();
    A = new (std::nothrow) Matrix(order, numDOF);
    v = new (std::nothrow) Vector(order);
    // The nothrow form returns null on failure, which the first two tests catch; the row count
    // catches a Matrix that did not get its size.
    if (A == nullptr || v == nullptr || A->noRows() != order) {
        fatal("ZeroLengthSection::setTransformation -- failed to allocate "
              "transformation Matrix\n");
    }
    Matrix &a = *A;
    a.Zero();
    // Without a section there are no codes to read, and A stays all zero.
    if (theSection == nullptr)
        return;

    const ID &code = theSection->getType();
    int h = numDOF / 2;
    const Matrix &T = transformation;
    for (int i = 0; i < order; i++) {
        // End J's part; end I gets its negative.
        double g[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
        // Plane form: g[0] and g[1] act on a node's two translations and g[2] on its rotation.
        // With local x along global Y, T(0, 0) is 0 and T(0, 1) is 1, so the SECTION_RESPONSE_P
        // row becomes 0, -1, 0, 0, 1, 0.
        if (numDOF == 6) {
            switch (code(i)) {
            case SECTION_RESPONSE_P:
                g[0] = T(0, 0);
                g[1] = T(0, 1);
                break;
            case SECTION_RESPONSE_VY:
                g[0] = T(1, 0);
                g[1] = T(1, 1);
                break;
            case SECTION_RESPONSE_MZ:
                // For local axes lying in the plane this is 1, or -1 when yp is on the side that
                // turns local z downward, which flips the sign of the rotation.
                g[2] = T(2, 2);
                break;
            // A code with no counterpart in the plane, such as SECTION_RESPONSE_VZ, keeps a row of
            // zeros: it gets no deformation and puts no force on the nodes.
            default:
                break;
            }
        } else {
            // Spatial form: g[0] to g[2] act on translations and g[3] to g[5] on rotations. The
            // same three axis rows serve twice, for the forces along local x, y and z and then for
            // the moments about them.
            switch (code(i)) {
            case SECTION_RESPONSE_P:
                g[0] = T(0, 0);
                g[1] = T(0, 1);
                g[2] = T(0, 2);
                break;
            case SECTION_RESPONSE_VY:
                g[0] = T(1, 0);
                g[1] = T(1, 1);
                g[2] = T(1, 2);
                break;
            case SECTION_RESPONSE_VZ:
                g[0] = T(2, 0);
                g[1] = T(2, 1);
                g[2] = T(2, 2);
                break;
            case SECTION_RESPONSE_T:
                g[3] = T(0, 0);
                g[4] = T(0, 1);
                g[5] = T(0, 2);
                break;
            case SECTION_RESPONSE_MY:
                g[3] = T(1, 0);
                g[4] = T(1, 1);
                g[5] = T(1, 2);
                break;
            case SECTION_RESPONSE_MZ:
                g[3] = T(2, 0);
                g[4] = T(2, 1);
                g[5] = T(2, 2);
                break;
            default:
                break;
            }
        }
        // h is 3 or 6, so g is read only as far as the node has dofs. In the plane with local x
        // along global X, the SECTION_RESPONSE_P row becomes -1, 0, 0, 1, 0, 0.
        for (int j = 0; j < h; j++) {
            a(i, j + h) = g[j];
            a(i, j) = -g[j];
        }
    }
}

int ZeroLengthSection::getNumNodes() const {
    return 2;
}

const ID &ZeroLengthSection::getNodeTags() const {
    return connectedExternalNodes;
}

// Gives out the member array itself; its entries are null until setDomain finds the nodes.
Node **ZeroLengthSection::getNodePtrs() {
    return theNodes;
}

int ZeroLengthSection::getNumDOF() const {
    return numDOF;
}

// The section is committed even if the base class fails, and the two codes are added. A missing
// section counts as -1.
int ZeroLengthSection::commitState() {
    int retVal = Element::commitState();
    if (retVal != 0)
        *consoleStream << "ZeroLength::commitState () - failed in base class\n";
    return retVal + (theSection != nullptr ? theSection->commitState() : -1);
}

// Only the section has state to restore here, because v is worked out again from the nodes at each
// use.
int ZeroLengthSection::revertToLastCommit() {
    return theSection != nullptr ? theSection->revertToLastCommit() : -1;
}

int ZeroLengthSection::revertToStart() {
    return theSection != nullptr ? theSection->revertToStart() : -1;
}

// The section is also given its deformation here, so that a section that
// cannot take it fails the step instead of leaving the analysis to go on
// with whatever the section last held. The tangent and the resisting force
// give it the same deformation again, which a section takes as the same trial.
int ZeroLengthSection::update() {
    // A is null after setDomain refuses the nodes, and also between recvSelf and the next
    // setDomain.
    if (A == nullptr || theSection == nullptr)
        return -1;
    computeSectionDefs();
    // Any nonzero code from the section, positive ones included, is reported as -1.
    return theSection->setTrialSectionDeformation(*v) == 0 ? 0 : -1;
}

void ZeroLengthSection::computeSectionDefs() {
    Vector &def = *v;
    // The loop below adds into def, so what the last call left must be cleared first.
    def.Zero();
    const Vector &u1 = theNodes[0]->getTrialDisp();
    const Vector &u2 = theNodes[1]->getTrialDisp();
    int h = numDOF / 2;
    const Matrix &a = *A;
    for (int i = 0; i < order; i++)
        for (int j = 0; j < h; j++)
            def(i) += a(i, j + h) * (u2(j) - u1(j));
}

// Forms the transpose of A times the section tangent times A. The trial deformation goes to the
// section first, since its tangent belongs to the deformation it was last given.
const Matrix &ZeroLengthSection::getTangentStiff() {
    if (A == nullptr || theSection == nullptr) {
        // Cleared at each call, because K is shared and another element may have written to it
        // since.
        K->Zero();
        return *K;
    }
    computeSectionDefs();
    theSection->setTrialSectionDeformation(*v);
    const Matrix &ks = theSection->getSectionTangent();
    // The leading 0.0 discards the old contents of the shared K, so no separate Zero is needed on
    // this path.
    K->addMatrixTripleProduct(0.0, *A, ks, 1.0);
    return *K;
}

// The initial tangent does not depend on the displacements, so the section's trial deformation is
// left as it was.
const Matrix &ZeroLengthSection::getInitialStiff() {
    if (A == nullptr || theSection == nullptr) {
        K->Zero();
        return *K;
    }
    const Matrix &ks = theSection->getInitialTangent();
    K->addMatrixTripleProduct(0.0, *A, ks, 1.0);
    return *K;
}

// addLoad accepts no load, so there is nothing to clear.
void ZeroLengthSection::zeroLoad() {}

int ZeroLengthSection::addLoad(ElementalLoad *, double) {
    *consoleStream << "ZeroLengthSection::addLoad - load type unknown for truss with tag: "
                   << getTag() << "\n";
    return -1;
}

// Reports success, as ground acceleration puts no load on an element without mass.
int ZeroLengthSection::addInertiaLoadToUnbalance(const Vector &) {
    return 0;
}

// Multiplies the section's resultant by the transpose of A, so the two ends get equal and opposite
// forces. A SECTION_RESPONSE_P resultant of 5 with local x along global X gives -5, 0, 0, 5, 0, 0
// in the plane.
const Vector &ZeroLengthSection::getResistingForce() {
    if (A == nullptr || theSection == nullptr) {
        P->Zero();
        return *P;
    }
    computeSectionDefs();
    theSection->setTrialSectionDeformation(*v);
    const Vector &s = theSection->getStressResultant();
    P->addMatrixTransposeVector(0.0, *A, s, 1.0);
    return *P;
}

// The first call is made for its effect on P, to which any damping forces are then added in place.
const Vector &ZeroLengthSection::getResistingForceIncInertia() {
    getResistingForce();
    // There is no mass, so alphaM has nothing to act on.
    if (betaK != 0.0 || betaK0 != 0.0 || betaKc != 0.0)
        *P += getRayleighDampingForces();
    return *P;
}

// The ids 1, 2 and 3 handed to the handles are the cases of getResponse, so the two must change
// together. No word, or an unknown one, gives null.
ResponseHandle *ZeroLengthSection::setResponse(const char **argv, int argc, Information &info) {
    if (argc < 1)
        return nullptr;
    const char *word = argv[0];
    if (is(word, "force") || is(word, "forces"))
        return new ElementResponseHandle(this, 1, *P);
    if (is(word, "stiff") || is(word, "stiffness"))
        return new ElementResponseHandle(this, 2, *K);
    // Sized by order rather than taken from v, which is null until setDomain or recvSelf allocates
    // it.
    if (is(word, "defo") || is(word, "deformations") || is(word, "deformation"))
        return new ElementResponseHandle(this, 3, Vector(order));
    if (is(word, "section")) {
        if (theSection == nullptr)
            return nullptr;
        // The word "section" is removed before the rest is passed on: "section force" reaches the
        // section as "force" with a count of 1.
        return theSection->setResponse(argv + 1, argc - 1, info);
    }
    return nullptr;
}

// Each case works from the present trial displacements instead of a saved result, so asking for
// forces or stiffness also sets the section's trial deformation.
int ZeroLengthSection::getResponse(int responseID, Information &info) {
    switch (responseID) {
    case 1:
        return info.setVector(getResistingForce());
    case 2:
        return info.setMatrix(getTangentStiff());
    case 3:
        // Without A the nodes may be missing too, so the deformation is not computed and a new
        // Vector of the section's order is reported.
        if (A == nullptr)
            return info.setVector(Vector(order));
        computeSectionDefs();
        return info.setVector(*v);
    default:
        return -1;
    }
}

int ZeroLengthSection::setParameter(const char **, int, Information &) {
    return -1;
}

int ZeroLengthSection::updateParameter(int, Information &) {
    return 0;
}

int ZeroLengthSection::activateParameter(int) {
    return 0;
}

int ZeroLengthSection::addInertiaLoadSensitivityToUnbalance(const Vector &, bool) {
    return 0;
}

int ZeroLengthSection::commitSensitivity(int, int) {
    return 0;
}

// Draws a line between the displaced ends, using getDisp rather than the trial displacements.
// Modes other than 1 and 2, or missing nodes, draw nothing and return 0.
int ZeroLengthSection::displaySelf(Renderer &viewer, int displayMode, float fact) {
    if (theNodes[0] == nullptr || theNodes[1] == nullptr || (displayMode != 1 && displayMode != 2))
        return 0;
    Vector v1(3);
    Vector v2(3);
    const Vector &end1Crd = theNodes[0]->getCoords();
    const Vector &end2Crd = theNodes[1]->getCoords();
    const Vector &end1Disp = theNodes[0]->getDisp();
    const Vector &end2Disp = theNodes[1]->getDisp();
    // A coordinate the node does not have counts as 0. For a coordinate of 2, a displacement of
    // 0.01 and a fact of 100, the end is drawn at 3.
    for (int i = 0; i < dimension && i < 3; i++) {
        double xI = i < end1Crd.Size() ? end1Crd(i) : 0.0;
        double xJ = i < end2Crd.Size() ? end2Crd(i) : 0.0;
        v1(i) = xI + end1Disp(i) * fact;
        v2(i) = xJ + end2Disp(i) * fact;
    }
    return viewer.drawLine(v1, v2, 0.0f, 0.0f, 1, 1);
}

void ZeroLengthSection::Print(MessageStream &s, int) {
    s << "ZeroLengthSection, tag: " << getTag() << "\n";
    s << "\tConnected Nodes: " << connectedExternalNodes << "\n";
    s << "\tSection, tag: " << (theSection != nullptr ? theSection->getTag() : 0) << "\n";
}

// Sends the ID, then the axes, then the section. recvSelf reads in the same order and by the same
// positions in idData, so a change here needs its match there.
int ZeroLengthSection::sendSelf(int commitTag, ObjectChannel &channel) {
    if (theSection == nullptr) {
        *consoleStream << "ZeroLengthSection::sendSelf -- failed to send Section\n";
        return -1;
    }
    int res = 0;
    int dataTag = getDbTag();
    int secDbTag = theSection->getDbTag();
    // A tag of 0 means none yet. The new one is stored on the section, so later saves use it
    // again.
    if (secDbTag == 0) {
        secDbTag = channel.newDbTag();
        if (secDbTag != 0)
            theSection->setDbTag(secDbTag);
    }
    ID idData(8);
    idData(0) = getTag();
    idData(1) = dimension;
    idData(2) = numDOF;
    idData(3) = order;
    idData(4) = connectedExternalNodes(0);
    idData(5) = connectedExternalNodes(1);
    // The class tag lets recvSelf create the right kind of section, and the database tag lets that
    // section find its own data.
    idData(6) = theSection->getClassTag();
    idData(7) = secDbTag;
    res += channel.sendID(dataTag, commitTag, idData);
    if (res < 0) {
        *consoleStream << "ZeroLengthSection::sendSelf -- failed to send ID data\n";
        return res;
    }
    res += channel.sendMatrix(dataTag, commitTag, transformation);
    if (res < 0) {
        *consoleStream << "ZeroLengthSection::sendSelf -- failed to send transformation Matrix\n";
        return res;
    }
    res += theSection->sendSelf(commitTag, channel);
    if (res < 0)
        *consoleStream << "ZeroLengthSection::sendSelf -- failed to send Section\n";
    return res;
}

// Restores what sendSelf wrote and leaves the element waiting for setDomain, which finds the nodes
// and builds A.
int ZeroLengthSection::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) {
    int res = 0;
    int dataTag = getDbTag();
    ID idData(8);
    res += channel.recvID(dataTag, commitTag, idData);
    if (res < 0) {
        *consoleStream << "ZeroLengthSection::recvSelf -- failed to receive ID data\n";
        return res;
    }
    res += channel.recvMatrix(dataTag, commitTag, transformation);
    if (res < 0) {
        *consoleStream << "ZeroLengthSection::recvSelf -- failed to receive transformation "
                          "Matrix\n";
        return res;
    }
    setTag(idData(0));
    dimension = idData(1);
    numDOF = idData(2);
    connectedExternalNodes(0) = idData(4);
    connectedExternalNodes(1) = idData(5);
    // The section transformation is rebuilt by the next setDomain; until then
    // the element has none and answers zeros.
    delete A;
    A = nullptr;
    selectBuffers(numDOF);

    int secClassTag = idData(6);
    // A section of the same class is kept and overwritten with the received data; otherwise it is
    // replaced by a blank one from the broker.
    if (theSection == nullptr || theSection->getClassTag() != secClassTag) {
        delete theSection;
        theSection = broker.getNewSection(secClassTag);
        if (theSection == nullptr) {
            *consoleStream << "ZeroLengthSection::recvSelf -- failed to allocate new Section\n";
            return -1;
        }
    }
    // Must be set before the section receives, because sendSelf had it stored under this tag.
    theSection->setDbTag(idData(7));
    res += theSection->recvSelf(commitTag, channel, broker);
    if (res < 0) {
        *consoleStream << "ZeroLengthSection::recvSelf -- failed to receive Section\n";
        return res;
    }
    // The deformation has the section's order; a saved order that is not
    // the received section's is damage.
    if (idData(3) != theSection->getOrder()) {
        *consoleStream << "ZeroLengthSection::recvSelf -- the saved order " << idData(3)
                       << " is not its section's\n";
        return -1;
    }
    // order still holds the old value here, so v is replaced only when its length changes or when
    // there is none, as in a blank element.
    if (idData(3) != order || v == nullptr) {
        order = idData(3);
        delete v;
        v = new (std::nothrow) Vector(order);
        if (v == nullptr) {
            fatal("ZeroLengthSection::recvSelf -- failed to allocate deformation "
                  "Vector\n");
        }
    }
    return res;
}
