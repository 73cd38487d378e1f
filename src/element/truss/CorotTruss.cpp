/*
 * Turns the movement of two end nodes into the axial strain of a bar, and the material's answer
 * back into end forces and stiffness. setDomain has to come first: it finds the nodes, fixes the
 * undeformed length and the frame R, and picks result buffers of the right size. After the nodes
 * move, update measures the chord, keeps it in Ln and d21 and strains the material; the tangent
 * and the resisting force then only read that state. Intermediate products pass through static
 * work areas, so no method may count on what an earlier call left there.
 */
#include "element/truss/CorotTruss.h"

#include <cmath>
#include <cstring>
#include <string>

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
#include "element/truss/TrussSupport.h"
#include "material/uniaxial/UniaxialMaterial.h"
#include "persistence/FEM_ObjectBroker.h"
#include "persistence/ObjectChannel.h"

namespace {

// The work pair of each dof count, shared by every corotational truss of
// that size.
ElementWorkStorage &workStorage() {
    static ElementWorkStorage storage;
    return storage;
}

// The 3 x 3 work areas of the local tangent and the end forces, so that no
// operation allocates once the element knows its nodes.
struct LocalWork {
    // kl and ql are in the element frame, kg and qg are the same quantities turned into the global
    // one. They are separate objects because a product must not overwrite its own operand.
    Matrix kl{3, 3};
    Matrix kg{3, 3};
    Vector ql{3};
    Vector qg{3};
};

LocalWork &shared() {
    static LocalWork work;
    return work;
}

bool is(const char *word, const char *name) {
    return std::strcmp(word, name) == 0;
}

} // namespace

CorotTruss::CorotTruss(int tag, int dim, int Nd1, int Nd2, UniaxialMaterial &material, double area,
                       double massPerLength)
    : Element(tag, classTags::element::CorotTruss), theMaterial(nullptr), connectedExternalNodes(2),
      numDOF(0), numDIM(dim), Lo(0.0), Ln(0.0), d21{0.0, 0.0, 0.0}, A(area),
      rho(massPerLength), theNodes{nullptr, nullptr}, R(3, 3), theMatrix(nullptr),
      theVector(nullptr) {
    // The bar strains its own copy, so its state does not mix with that of other bars made from
    // the same material. The destructor deletes the copy.
    theMaterial = material.getCopy();
    if (theMaterial == nullptr)
        fatal("FATAL CorotTruss::CorotTruss - " + std::to_string(tag) +
              "failed to get a copy of material with tag " + std::to_string(material.getTag()) +
              "\n");
    connectedExternalNodes(0) = Nd1;
    connectedExternalNodes(1) = Nd2;
    // Until setDomain the element contributes a zero 2-dof result.
    selectBuffers(2);
}

CorotTruss::CorotTruss()
    : Element(0, classTags::element::CorotTruss), theMaterial(nullptr), connectedExternalNodes(2),
      numDOF(0), numDIM(0), Lo(0.0), Ln(0.0), d21{0.0, 0.0, 0.0}, A(0.0),
      rho(0.0), theNodes{nullptr, nullptr}, R(3, 3), theMatrix(nullptr), theVector(nullptr) {
    // The result pointers must point at something even in a blank element, since the getters write
    // through them without a test.
    selectBuffers(2);
}

CorotTruss::~CorotTruss() {
    delete theMaterial;
}

void CorotTruss::selectBuffers(int dofCount) {
    // The sizes the element can have; any other count is the 2-dof start.
    int size = (dofCount == 4 || dofCount == 6 || dofCount == 12) ? dofCount : 2;
    // Only the two pointers change. What they point at belongs to the static storage, which is why
    // the destructor leaves them alone. Two nodes with 3 dofs each need size 6, with 6 dofs each
    // size 12.
    workStorage().take(size, theMatrix, theVector);
}

bool CorotTruss::isActive() const {
    // Tests the pointers and the divisor Lo that the strain, force and stiffness methods depend
    // on. Ln is tested apart, because it can also become 0 later, when the displaced ends meet.
    return Lo != 0.0 && theMaterial != nullptr && theNodes[0] != nullptr && theNodes[1] != nullptr;
}

void CorotTruss::setDomain(Domain *theDomain) {
    if (theDomain == nullptr) {
        // numDOF and the buffers keep their sizes, so the zeros returned after leaving the Domain
        // still fit the former dof count.
        Lo = 0.0;
        Ln = 0.0;
        theNodes[0] = nullptr;
        theNodes[1] = nullptr;
        DomainItem::setDomain(nullptr);
        return;
    }

    // An element that cannot work with its nodes reports 6 dofs and, with
    // no length and no nodes, contributes zeros of that size.
    auto fallBack = [this]() {
        theNodes[0] = theNodes[1] = nullptr;
        Lo = Ln = 0.0;
        numDOF = 6;
        selectBuffers(6);
    };

    int Nd1 = connectedExternalNodes(0);
    int Nd2 = connectedExternalNodes(1);
    theNodes[0] = theDomain->getNode(Nd1);
    theNodes[1] = theDomain->getNode(Nd2);
    if (theNodes[0] == nullptr || theNodes[1] == nullptr) {
        int missing = theNodes[0] == nullptr ? Nd1 : Nd2;
        *consoleStream << "CorotTruss::setDomain() - CorotTruss " << getTag() << " node " << missing
                       << "does not exist in the model \n";
        fallBack();
        return;
    }

    int dofNd1 = theNodes[0]->getNumDOF();
    int dofNd2 = theNodes[1]->getNumDOF();
    if (dofNd1 != dofNd2) {
        *consoleStream << "WARNING CorotTruss::setDomain(): nodes " << Nd1 << " and " << Nd2
                       << "have differing dof at ends for CorotTruss " << getTag() << "\n";
        fallBack();
        return;
    }

    // A result of 0 means that this dimension and nodal dof count do not go together; otherwise it
    // is the total over both ends, which also sizes the buffers.
    numDOF = truss_support::dofCount(numDIM, dofNd1);
    if (numDOF == 0) {
        *consoleStream << " CorotTruss::setDomain -- nodal DOF " << dofNd1
                       << " not compatible with element\n";
        fallBack();
        return;
    }
    selectBuffers(numDOF);
    DomainItem::setDomain(theDomain);

    // Not initialised here, yet the length reads all three components, so chord has to fill them
    // for 1- and 2-dimensional models too.
    double d[3];
    truss_support::chord(theNodes[0], theNodes[1], numDIM, d);
    Lo = std::sqrt(d[2] * d[2] + d[1] * d[1] + d[0] * d[0]);
    Ln = Lo;
    // In its own frame the undeformed chord lies along the first axis, so the bar shows no
    // elongation before the first update.
    d21[0] = Lo;
    d21[1] = 0.0;
    d21[2] = 0.0;
    if (Lo == 0.0) {
        // No frame can be built on a bar without length.
        *consoleStream << "WARNING CorotTruss::setDomain() - CorotTruss " << getTag()
                       << " has zero length\n";
        // Nodes, dof count and Domain stay set. Lo == 0 alone makes isActive false, and that keeps
        // the force and stiffness methods away from R, which was not rebuilt.
        return;
    }

    truss_support::corotationalFrame(d, Lo, R);
}

int CorotTruss::getNumNodes() const {
    return 2;
}

const ID &CorotTruss::getNodeTags() const {
    return connectedExternalNodes;
}

Node **CorotTruss::getNodePtrs() {
    return theNodes;
}

int CorotTruss::getNumDOF() const {
    return numDOF;
}

int CorotTruss::commitState() {
    int retVal = Element::commitState();
    if (retVal != 0)
        *consoleStream << "CorotTruss::commitState () - failed in base class\n";
    // A failure of the base class is only printed; the value returned is the material's alone.
    return theMaterial != nullptr ? theMaterial->commitState() : -1;
}

int CorotTruss::revertToLastCommit() {
    return theMaterial != nullptr ? theMaterial->revertToLastCommit() : -1;
}

int CorotTruss::revertToStart() {
    return theMaterial != nullptr ? theMaterial->revertToStart() : -1;
}

int CorotTruss::update() {
    if (theMaterial == nullptr)
        return -1;
    // An inactive bar gives the material zero strain and returns the material's status, so it does
    // not by itself report a failure.
    if (!isActive())
        return theMaterial->setTrialStrain(0.0, 0.0);

    // Refreshes Ln and d21 together, against the frame kept since setDomain. The strain is
    // relative to the undeformed length: Lo = 4 and Ln = 5 give 0.25.
    Ln = truss_support::corotationalChord(theNodes[0], theNodes[1], R, Lo, numDIM, d21);
    // The strain rate is not passed on: it is always 0.
    return theMaterial->setTrialStrain((Ln - Lo) / Lo, 0.0);
}

const Matrix &CorotTruss::spreadLocal(const Matrix &kl) {
    LocalWork &b = shared();
    // The leading 0.0 discards the old content of kg, which may come from another bar.
    b.kg.addMatrixTripleProduct(0.0, R, kl, 1.0);

    return truss_support::spreadBlocks(*theMatrix, numDOF, numDIM,
                                       [&](int i, int j) { return b.kg(i, j); });
}

const Matrix &CorotTruss::getTangentStiff() {
    if (!isActive() || Ln == 0.0) {
        theMatrix->Zero();
        return *theMatrix;
    }
    double E = theMaterial->getTangent();
    double N = A * theMaterial->getStress();

    // Material part along the chord, geometric part across it.
    Matrix &kl = shared().kl;
    // With Lo = 4, Ln = 5, E * A = 100, N = 25 and an unturned chord d21 = (5, 0, 0), material is
    // 1 and geometric 0.2. Then kl(0, 0) = 0.8 * 25 + 5 = 25, which is E * A / Lo, while kl(1, 1)
    // and kl(2, 2) are N / Ln = 5.
    double material = E * A / (Lo * Ln * Ln);
    double geometric = N / (Ln * Ln * Ln);
    for (int i = 0; i < 3; i++) {
        for (int j = 0; j < 3; j++)
            kl(i, j) = (material - geometric) * d21[i] * d21[j];
        // Has to follow the inner loop, which assigns the whole row and would wipe out this term.
        kl(i, i) += N / Ln;
    }
    return spreadLocal(kl);
}

const Matrix &CorotTruss::getInitialStiff() {
    if (!isActive()) {
        theMatrix->Zero();
        return *theMatrix;
    }
    Matrix &kl = shared().kl;
    // kl is shared and only one entry is set below, so leftovers of a tangent must go first. That
    // entry suffices because the undeformed bar lies on the first axis and carries no geometric
    // part.
    kl.Zero();
    kl(0, 0) = theMaterial->getInitialTangent() * A / Lo;
    return spreadLocal(kl);
}

const Matrix &CorotTruss::getMass() {
    // Needs neither material nor nodes. The mass rests on the undeformed length, so stretching
    // does not change it: rho = 2 and Lo = 4 put 4 on each end.
    if (Lo == 0.0 || rho == 0.0) {
        theMatrix->Zero();
        return *theMatrix;
    }
    return truss_support::lumpedMass(*theMatrix, numDOF, numDIM, 0.5 * rho * Lo);
}

void CorotTruss::zeroLoad() {}

int CorotTruss::addLoad(ElementalLoad *, double) {
    *consoleStream << "CorotTruss::addLoad - load type unknown for truss with tag: " << getTag()
                   << "\n";
    return -1;
}

int CorotTruss::addInertiaLoadToUnbalance(const Vector &) {
    return 0;
}

const Vector &CorotTruss::getResistingForce() {
    Vector &P = *theVector;
    // Cleared before the test, so that an inactive bar returns zeros and not the forces of the
    // last bar that used this vector.
    P.Zero();
    if (!isActive() || Ln == 0.0)
        return P;

    LocalWork &b = shared();
    // The axial force along the current chord, in the element frame, then
    // in the global one.
    double scale = A * theMaterial->getStress() / Ln;
    // Scaling by N / Ln gives the chord the length N: d21 = (3, 4, 0), Ln = 5 and N = 10 make ql =
    // (6, 8, 0).
    for (int k = 0; k < 3; k++)
        b.ql(k) = scale * d21[k];
    b.qg.addMatrixTransposeVector(0.0, R, b.ql, 1.0);
    return truss_support::spreadEndForces(P, numDOF, numDIM, [&](int i) { return b.qg(i); });
}

const Vector &CorotTruss::getResistingForceIncInertia() {
    Vector &P = *theVector;
    // Fills the same vector P refers to. It must run first because it clears that vector; inertia
    // and damping are added on top.
    this->getResistingForce();

    if (rho != 0.0 && isActive())
        truss_support::addEndInertia(P, theNodes[0]->getTrialAccel(), theNodes[1]->getTrialAccel(),
                                     numDOF, numDIM, 0.5 * rho * Lo);
    if (alphaM != 0.0 || betaK != 0.0 || betaK0 != 0.0 || betaKc != 0.0)
        P += getRayleighDampingForces();
    return P;
}

ResponseHandle *CorotTruss::setResponse(const char **argv, int argc, Information &info) {
    if (argc < 1)
        return nullptr;
    const char *word = argv[0];
    // The numbers 1 and 2 given to the handles are the cases getResponse switches on.
    if (is(word, "force") || is(word, "forces") || is(word, "axialForce"))
        return new ElementResponseHandle(this, 1, 0.0);
    if (is(word, "defo") || is(word, "deformations") || is(word, "deformation"))
        return new ElementResponseHandle(this, 2, 0.0);
    if (is(word, "material")) {
        if (theMaterial == nullptr)
            return nullptr;
        // The material sees only the words after "material".
        return theMaterial->setResponse(argv + 1, argc - 1, info);
    }
    return nullptr;
}

int CorotTruss::getResponse(int responseID, Information &info) {
    if (theMaterial == nullptr)
        return -1;
    switch (responseID) {
    case 1:
        return info.setDouble(A * theMaterial->getStress());
    case 2:
        // Strain times undeformed length is the elongation: 4 * 0.25 = 1.
        return info.setDouble(Lo * theMaterial->getStrain());
    default:
        return 0;
    }
}

int CorotTruss::setParameter(const char **, int, Information &) {
    return -1;
}

int CorotTruss::updateParameter(int, Information &) {
    return 0;
}

int CorotTruss::activateParameter(int) {
    return 0;
}

int CorotTruss::addInertiaLoadSensitivityToUnbalance(const Vector &, bool) {
    return 0;
}

int CorotTruss::commitSensitivity(int, int) {
    return 0;
}

int CorotTruss::displaySelf(Renderer &viewer, int, float fact) {
    // Ln is 0 for a bar that is detached or could not be set up, and there is then no line to
    // draw.
    if (Ln == 0.0 || theNodes[0] == nullptr || theNodes[1] == nullptr)
        return 0;

    // Drawn at the committed displacements, whatever the display mode.
    Vector v1(3);
    Vector v2(3);
    truss_support::displacedEnds(theNodes[0], theNodes[1], numDIM, fact, v1, v2);
    return viewer.drawLine(v1, v2, 1.0, 1.0, 1, 1);
}

void CorotTruss::Print(MessageStream &s, int) {
    s << "\nCorotTruss, tag: " << getTag() << "\n";
    s << "\tConnected Nodes: " << connectedExternalNodes;
    s << "\tSection Area: " << A << "\n";
    s << "\tUndeformed Length: " << Lo << "\n";
    s << "\tCurrent Length: " << Ln << "\n";
    s << "\tMass Density/Length: " << rho << "\n";
    s << "\tRotation matrix: "
      << "\n";
    // A blank element has no material until recvSelf brings one.
    if (theMaterial != nullptr) {
        s << "\tAxial Force: " << A * theMaterial->getStress() << "\n";
        s << "\tUniaxialMaterial, tag: " << theMaterial->getTag() << "\n";
        theMaterial->Print(s, 0);
    }
}

int CorotTruss::sendSelf(int commitTag, ObjectChannel &channel) {
    return truss_support::sendMaterialBar(record(), commitTag, channel);
}

int CorotTruss::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) {
    // Lengths, frame and node pointers are not part of the record, so a blank element that has
    // received its data contributes zeros until setDomain runs.
    return truss_support::receiveMaterialBar(
        record(), commitTag, channel, broker,
        "failed to get a blank Material of type: ", " failed to receive its Material\n");
}

truss_support::MaterialBarRecord CorotTruss::record() {
    // The order must match the members of MaterialBarRecord.
    return {*this, connectedExternalNodes, numDIM, numDOF, A, rho, theMaterial};
}
