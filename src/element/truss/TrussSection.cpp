/*
 * Turns the displacements of two nodes into one axial strain, passes it to a section and spreads
 * the section's axial force and stiffness over the end translations. setDomain has to come first:
 * it finds the nodes, fixes length and direction cosines, picks the work buffers and imposes a
 * first strain. Afterwards update passes on the trial strain, and the stiffness and force getters
 * read the section as it was left. A length of 0 marks an element that is not ready, and
 * stiffness, mass and static force are then zero. sendSelf and recvSelf move the definition and
 * the section, not the geometry.
 */
#include "element/truss/TrussSection.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <new>
#include <string>

#include "core/ClassTags.h"
#include "core/Fatal.h"
#include "core/Information.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/ElementResponseHandle.h"
#include "domain/ElementWorkStorage.h"
#include "domain/Node.h"
#include "domain/Renderer.h"
#include "element/truss/TrussSupport.h"
#include "material/section/SectionForceDeformation.h"
#include "persistence/FEM_ObjectBroker.h"
#include "persistence/ObjectChannel.h"

namespace {

// The work pair of each dof count, shared by every TrussSection of that size.
ElementWorkStorage &workStorage() {
    // Built on the first call and kept until the program ends, so elements may hold plain pointers
    // into it without owning anything.
    static ElementWorkStorage storage;
    return storage;
}

// An exact, case-sensitive match: "force" is found, "Force" is not.
bool is(const char *word, const char *name) {
    return std::strcmp(word, name) == 0;
}

// Tells the constructor whether the section can act as a bar at all. With no P entry, the sums for
// axial force and stiffness run over nothing and stay 0.
bool hasAxialCode(SectionForceDeformation &section) {
    const ID &code = section.getType();
    int order = section.getOrder();
    for (int i = 0; i < order; i++)
        if (code(i) == SECTION_RESPONSE_P)
            return true;
    return false;
}

} // namespace

// Only the node tags are known here. The node pointers stay null and L stays 0 until setDomain, so
// stiffness and force requests made before then give zeros.
TrussSection::TrussSection(int tag, int dim, int Nd1, int Nd2, SectionForceDeformation &section,
                           double massPerLength)
    : Element(tag, classTags::element::TrussSection), connectedExternalNodes(2), dimension(dim),
      numDOF(0), theLoad(nullptr), theMatrix(nullptr), theVector(nullptr), cosX{0.0, 0.0, 0.0},
      L(0.0), rho(massPerLength), theNodes{nullptr, nullptr}, theSection(nullptr),
      sectionDeformation(nullptr) {
    // The element works on its own copy, so its trial and committed state is separate from the
    // caller's section; the destructor deletes that copy.
    theSection = section.getCopy();
    if (theSection == nullptr) {
        fatal("FATAL TrussSection::TrussSection - failed to get a copy of material " +
              std::to_string(section.getTag()) + "\n");
    }
    if (!hasAxialCode(*theSection))
        *consoleStream << "TrussSection::TrussSection - section does not provide axial response\n";
    sectionDeformation = new Vector(theSection->getOrder());
    connectedExternalNodes(0) = Nd1;
    connectedExternalNodes(1) = Nd2;
    // Gives theMatrix and theVector something to point to before setDomain, since the getters zero
    // and return them even while L is 0.
    selectBuffers(2);
}

// theSection stays null until recvSelf has made one, which is why the public methods test it
// before use. The strain scratch is also null and is made when a strain is first imposed.
TrussSection::TrussSection()
    : Element(0, classTags::element::TrussSection), connectedExternalNodes(2), dimension(0),
      numDOF(0), theLoad(nullptr), theMatrix(nullptr), theVector(nullptr), cosX{0.0, 0.0, 0.0},
      L(0.0), rho(0.0), theNodes{nullptr, nullptr}, theSection(nullptr),
      sectionDeformation(nullptr) {
    selectBuffers(2);
}

// theMatrix and theVector belong to the shared storage and the nodes are only looked up in the
// Domain, so none of them is deleted here.
TrussSection::~TrussSection() {
    delete theSection;
    delete theLoad;
    delete sectionDeformation;
}

// Points theMatrix and theVector at the shared pair for a dof count. It has to run again whenever
// numDOF changes, because the assembly code indexes up to numDOF - 1.
void TrussSection::selectBuffers(int dofCount) {
    // The sizes the element can have; any other count is the 2-dof fall-back.
    int size = (dofCount == 2 || dofCount == 4 || dofCount == 6 || dofCount == 12) ? dofCount : 2;
    workStorage().take(size, theMatrix, theVector);
}

// An element that cannot work with its nodes contributes nothing: 2 dofs and
// no length.
void TrussSection::fallBack() {
    // Count and buffers change together, so the reported size agrees with the returned matrices.
    // Setting L to 0 then steers the other methods into their zero branches.
    numDOF = 2;
    selectBuffers(2);
    L = 0.0;
    theNodes[0] = theNodes[1] = nullptr;
}

void TrussSection::setDomain(Domain *theDomain) {
    // Leaving the Domain drops the node pointers and zeroes L together, which keeps the rule that
    // a nonzero L implies two valid nodes. The section, the load vector and the buffers are kept.
    if (theDomain == nullptr) {
        theNodes[0] = theNodes[1] = nullptr;
        L = 0.0;
        DomainItem::setDomain(nullptr);
        return;
    }

    int Nd1 = connectedExternalNodes(0);
    int Nd2 = connectedExternalNodes(1);
    theNodes[0] = theDomain->getNode(Nd1);
    theNodes[1] = theDomain->getNode(Nd2);
    if (theNodes[0] == nullptr || theNodes[1] == nullptr) {
        int missing = theNodes[0] == nullptr ? Nd1 : Nd2;
        *consoleStream << "TrussSection::setDomain() - Nd1: " << missing
                       << " does not exist in Domain\n";
        *consoleStream << " for truss with id " << getTag() << "\n";
        fallBack();
        return;
    }

    // End J's entries start at half the dof count, a layout that works only when both nodes carry
    // the same number of dofs.
    int dofNd1 = theNodes[0]->getNumDOF();
    int dofNd2 = theNodes[1]->getNumDOF();
    if (dofNd1 != dofNd2) {
        *consoleStream << "WARNING TrussSection::setDomain(): nodes " << Nd1 << " and " << Nd2
                       << "have differing dof at ends for truss " << getTag() << "\n";
        fallBack();
        return;
    }

    // A dimension and dof count the truss has no formulation for leave it
    // outside the Domain, which refuses it.
    numDOF = truss_support::dofCount(dimension, dofNd1);
    if (numDOF == 0) {
        *consoleStream << "WARNING TrussSection::setDomain cannot handle " << dimension
                       << " dofs at nodes in " << dofNd1 << " d problem\n";
        fallBack();
        return;
    }
    // Reached only after the nodes, their dofs and the dimension have passed their checks; the
    // fall-back paths above return before the base class is given the Domain.
    DomainItem::setDomain(theDomain);
    selectBuffers(numDOF);

    // For ends at (1, 2) and (4, 6) in 2-D the chord is (3, 4, 0), so L = sqrt(9 + 16) = 5 and the
    // cosines are 0.6 and 0.8.
    double d[3];
    truss_support::chord(theNodes[0], theNodes[1], dimension, d);
    double sumSquares = 0.0;
    for (int i = 0; i < dimension; i++)
        sumSquares += d[i] * d[i];
    L = std::sqrt(sumSquares);
    // Returning here avoids dividing by L below. The element stays in the Domain with its true dof
    // count, but L = 0 makes it contribute no stiffness, mass or axial force.
    if (L == 0.0) {
        *consoleStream << "WARNING TrussSection::setDomain() - truss " << getTag()
                       << " has zero length\n";
        return;
    }
    // On one axis too the cosine is the chord's sign: a bar whose end J lies
    // behind end I is stretched when uJ - uI is negative.
    for (int i = 0; i < dimension; i++)
        cosX[i] = d[i] / L;

    // A vector that already has the right size is reused. Otherwise it is replaced, so past this
    // block theLoad has numDOF entries, as the subtraction in getResistingForce needs.
    if (theLoad == nullptr || theLoad->Size() != numDOF) {
        delete theLoad;
        theLoad = new (std::nothrow) Vector(numDOF);
        if (theLoad == nullptr || theLoad->Size() != numDOF) {
            fatal("TrussSection::setDomain - truss " + std::to_string(getTag()) +
                  "out of memory creating vector of size" + std::to_string(numDOF) + "\n");
        }
    }

    // The section starts from the strain of the current trial displacements.
    update();
}

int TrussSection::getNumNodes() const {
    return 2;
}

const ID &TrussSection::getNodeTags() const {
    return connectedExternalNodes;
}

Node **TrussSection::getNodePtrs() {
    return theNodes;
}

int TrussSection::getNumDOF() const {
    return numDOF;
}

int TrussSection::commitState() {
    int retVal = Element::commitState();
    if (retVal != 0)
        *consoleStream << "TrussSection::commitState () - failed in base class";
    // The committed history of the bar lives in the section; without one the result is -1.
    return theSection != nullptr ? theSection->commitState() : -1;
}

int TrussSection::revertToLastCommit() {
    // Going back concerns the section alone, since length and cosines do not depend on the
    // displacements.
    return theSection != nullptr ? theSection->revertToLastCommit() : -1;
}

int TrussSection::revertToStart() {
    return theSection != nullptr ? theSection->revertToStart() : -1;
}

// Projects the relative displacement on the original axis and divides by the original length. With
// cosines (0.6, 0.8), L = 5 and uJ - uI = (0.01, 0) the strain is 0.006 / 5 = 0.0012; a positive
// value is extension.
double TrussSection::computeCurrentStrain() const {
    if (L == 0.0 || theNodes[0] == nullptr || theNodes[1] == nullptr)
        return 0.0;
    return truss_support::projectDifference(theNodes[0]->getTrialDisp(),
                                            theNodes[1]->getTrialDisp(), cosX, dimension) /
           L;
}

// This and the two helpers below dereference theSection unchecked, so a caller must have ruled out
// null first.
int TrussSection::setSectionStrain(double strain) {
    return truss_support::setSectionAxialStrain(*theSection, sectionDeformation, strain);
}

double TrussSection::axialStiffness(bool initial) {
    return truss_support::sectionAxialStiffness(*theSection, initial);
}

double TrussSection::axialForce() {
    return truss_support::sectionAxialForce(*theSection);
}

int TrussSection::update() {
    // An element without length or section reports -1 here, whereas the getters answer the same
    // state with zeros.
    if (L == 0.0 || theSection == nullptr)
        return -1;
    return setSectionStrain(computeCurrentStrain());
}

// Expects k as force per unit elongation, EA / L. With EA = 1000, L = 5 and cosines (0.6, 0.8), k
// is 200, so K(0, 0) = 200 * 0.36 = 72 and K(0, 1) = 200 * 0.48 = 96; the blocks that couple the
// ends hold -72 and -96 there.
const Matrix &TrussSection::spreadStiffness(double k) {
    return truss_support::spreadBlocks(*theMatrix, numDOF, dimension,
                                       [&](int i, int j) { return k * cosX[i] * cosX[j]; });
}

const Matrix &TrussSection::getTangentStiff() {
    if (L == 0.0 || theSection == nullptr) {
        theMatrix->Zero();
        return *theMatrix;
    }
    // Reads the tangent at the strain imposed last and imposes none itself, so update has to
    // follow a change of displacements before this is called.
    return spreadStiffness(axialStiffness(false) / L);
}

const Matrix &TrussSection::getInitialStiff() {
    if (L == 0.0 || theSection == nullptr) {
        theMatrix->Zero();
        return *theMatrix;
    }
    return spreadStiffness(axialStiffness(true) / L);
}

const Matrix &TrussSection::getMass() {
    if (L == 0.0 || rho == 0.0) {
        theMatrix->Zero();
        return *theMatrix;
    }
    // Half of the total mass rho * L goes to each end: rho = 10 and L = 5 put 25 on each
    // translation.
    return truss_support::lumpedMass(*theMatrix, numDOF, dimension, 0.5 * rho * L);
}

void TrussSection::zeroLoad() {
    if (theLoad != nullptr)
        theLoad->Zero();
}

int TrussSection::addLoad(ElementalLoad *, double) {
    *consoleStream << "TrussSection::addLoad - load type unknown for truss with tag: " << getTag()
                   << "\n";
    return -1;
}

int TrussSection::addInertiaLoadToUnbalance(const Vector &accel) {
    // The test of L also guards the node pointers below, because the paths that null them set L to
    // 0 as well.
    if (L == 0.0 || rho == 0.0 || theLoad == nullptr)
        return 0;
    // The load is minus the inertia of the support motion.
    const Vector &Raccel1 = theNodes[0]->getRV(accel);
    const Vector &Raccel2 = theNodes[1]->getRV(accel);
    // With rho = 10 and L = 5 the factor is -25, so a support acceleration of 2 along an axis adds
    // -50 to the load at each end.
    truss_support::addEndInertia(*theLoad, Raccel1, Raccel2, numDOF, dimension, -(0.5 * rho * L));
    return 0;
}

// Fills the shared vector from an axial force N, positive in tension. N = 100 with cosines (0.6,
// 0.8) on 4 dofs gives (-60, -80, 60, 80); with 3 dofs per node the rotation entries stay 0.
void TrussSection::formEndForces(double N) {
    Vector &P = *theVector;
    P.Zero();
    int h = numDOF / 2;
    // Adding to 0.0 keeps a bar across an axis from printing -0 there.
    for (int i = 0; i < dimension; i++) {
        P(i) = 0.0 - N * cosX[i];
        P(i + h) = 0.0 + N * cosX[i];
    }
}

const Vector &TrussSection::getResistingForce() {
    if (L == 0.0 || theSection == nullptr) {
        theVector->Zero();
        return *theVector;
    }
    // Uses the force at the strain imposed last; like the tangent it relies on update having run
    // for the current displacements.
    formEndForces(axialForce());
    // Subtracting the applied load leaves internal minus external force, which is also why the
    // inertia load is stored with a minus sign.
    if (theLoad != nullptr)
        *theVector -= *theLoad;
    return *theVector;
}

const Vector &TrussSection::getResistingForceIncInertia() {
    // P is the same shared vector that getResistingForce fills, so the inertia is added onto that
    // result in place, without a copy.
    Vector &P = *theVector;
    getResistingForce();
    if (L != 0.0 && rho != 0.0)
        truss_support::addEndInertia(P, theNodes[0]->getTrialAccel(), theNodes[1]->getTrialAccel(),
                                     numDOF, dimension, 0.5 * rho * L);
    if (alphaM != 0.0 || betaK != 0.0 || betaK0 != 0.0 || betaKc != 0.0)
        P += getRayleighDampingForces();
    return P;
}

ResponseHandle *TrussSection::setResponse(const char **argv, int argc, Information &info) {
    if (argc < 1)
        return nullptr;
    const char *word = argv[0];
    // The numbers 1, 2 and 3 given to the handles are the cases getResponse switches on, so the
    // two methods must change together.
    if (is(word, "force") || is(word, "forces") || is(word, "axialForce"))
        return new ElementResponseHandle(this, 1, 0.0);
    if (is(word, "defo") || is(word, "deformations") || is(word, "deformation"))
        return new ElementResponseHandle(this, 2, 0.0);
    if (is(word, "stiff"))
        return new ElementResponseHandle(this, 3, *theMatrix);
    if (is(word, "section")) {
        if (theSection == nullptr)
            return nullptr;
        // The leading word is dropped and the section interprets the rest, so the handle returned
        // is the one the section makes.
        return theSection->setResponse(argv + 1, argc - 1, info);
    }
    return nullptr;
}

int TrussSection::getResponse(int responseID, Information &info) {
    if (theSection == nullptr)
        return -1;
    switch (responseID) {
    case 1:
        if (L == 0.0)
            return info.setDouble(0.0);
        // The strain is imposed afresh so that the force belongs to the present trial
        // displacements even if update has not run since they changed. A query therefore also sets
        // the section's trial state.
        setSectionStrain(computeCurrentStrain());
        return info.setDouble(axialForce());
    case 2:
        // Strain times length gives back the elongation: 0.0012 * 5 = 0.006.
        return info.setDouble(L == 0.0 ? 0.0 : L * computeCurrentStrain());
    case 3:
        if (L == 0.0) {
            theMatrix->Zero();
        } else {
            setSectionStrain(computeCurrentStrain());
            spreadStiffness(axialStiffness(false) / L);
        }
        return info.setMatrix(*theMatrix);
    default:
        // Numbers from 100 up belong to the section and are shifted down, so 105 asks it for 5;
        // unknown numbers below 100 are refused.
        if (responseID < 100)
            return -1;
        return theSection->getResponse(responseID - 100, info);
    }
}

int TrussSection::setParameter(const char **argv, int argc, Information &info) {
    if (argc < 1 || theSection == nullptr)
        return -1;
    if (is(argv[0], "section") || is(argv[0], "-section")) {
        int ok = theSection->setParameter(argv + 1, argc - 1, info);
        // The section's own identifiers are carried above 100; one that would
        // not fit an int then is refused rather than wrapped.
        return ok < 0 || ok > INT_MAX - 100 ? -1 : ok + 100;
    }
    return -1;
}

int TrussSection::updateParameter(int id, Information &info) {
    // setParameter hands out nothing below 100, as the section's 0 becomes 100. An identifier of
    // 103 reaches the section as 3.
    if (id == -1 || id < 100 || theSection == nullptr)
        return -1;
    return theSection->updateParameter(id - 100, info);
}

// The bar carries no sensitivities of its own; the base remembers the
// parameter so that a derivative asked of it is not silently zero.
int TrussSection::activateParameter(int parameterID) {
    return Element::activateParameter(parameterID);
}

int TrussSection::addInertiaLoadSensitivityToUnbalance(const Vector &, bool) {
    return 0;
}

int TrussSection::commitSensitivity(int, int) {
    return 0;
}

int TrussSection::displaySelf(Renderer &viewer, int displayMode, float fact) {
    // Mode 1 colours the bar by axial force and mode 2 by strain. Other modes draw nothing and
    // still return 0, so they do not count as failures.
    if (L == 0.0 || theSection == nullptr || (displayMode != 1 && displayMode != 2))
        return 0;
    Vector v1(3);
    Vector v2(3);
    truss_support::displacedEnds(theNodes[0], theNodes[1], dimension, fact, v1, v2);
    double strain = computeCurrentStrain();
    // Imposed before axialForce is read, so that force and strain describe the same trial state.
    setSectionStrain(strain);
    double value = displayMode == 2 ? strain : axialForce();
    float colour = static_cast<float>(value);
    return viewer.drawLine(v1, v2, colour, colour, 1, 1);
}

// Flag 0 prints the full description and flag 1 a single line of tag, strain and force. Printing
// is not passive: it imposes the current strain on the section, and flag 0 overwrites the vector
// shared by elements of this dof count.
void TrussSection::Print(MessageStream &s, int flag) {
    double strain = 0.0;
    double force = 0.0;
    if (L != 0.0 && theSection != nullptr) {
        strain = computeCurrentStrain();
        setSectionStrain(strain);
        force = axialForce();
    }
    if (flag == 0) {
        s << "Element: " << getTag();
        s << " type: TrussSection  iNode: " << connectedExternalNodes(0);
        s << " jNode: " << connectedExternalNodes(1);
        s << " Mass density/length: " << rho;
        s << " \n\t strain: " << strain;
        s << " axial load: " << force;
        // Before the element knows its nodes it has no end forces to form.
        if (L != 0.0)
            formEndForces(force);
        else
            theVector->Zero();
        s << " \n\t unbalanced load: " << *theVector;
        s << " \t Section: ";
        if (theSection != nullptr)
            theSection->Print(s, 0);
        s << "\n";
    } else if (flag == 1) {
        s << getTag() << "  " << strain << "  " << force << "\n";
    }
}

int TrussSection::sendSelf(int commitTag, ObjectChannel &channel) {
    if (theSection == nullptr) {
        *consoleStream << "WARNING TrussSection::sendSelf() - " << getTag()
                       << " failed to send its Section\n";
        return -3;
    }
    // A database tag of 0 means none has been assigned yet. The tag is settled before the Vector
    // is filled, because the receiver needs it to find the section's own data.
    int secDbTag = theSection->getDbTag();
    if (secDbTag == 0) {
        secDbTag = channel.newDbTag();
        if (secDbTag != 0)
            theSection->setDbTag(secDbTag);
    }

    // Sends the Vector, the node ID and the section in that order, which recvSelf repeats. The
    // slots of data are a fixed layout both sides index by number.
    Vector data(6);
    data(0) = getTag();
    data(1) = dimension;
    data(2) = numDOF;
    data(3) = rho;
    data(4) = theSection->getClassTag();
    data(5) = secDbTag;
    int dataTag = getDbTag();
    if (channel.sendVector(dataTag, commitTag, data) < 0) {
        *consoleStream << "WARNING TrussSection::sendSelf() - " << getTag()
                       << " failed to send Vector\n";
        return -1;
    }
    if (channel.sendID(dataTag, commitTag, connectedExternalNodes) < 0) {
        *consoleStream << "WARNING TrussSection::sendSelf() - " << getTag()
                       << " failed to send ID\n";
        return -2;
    }
    if (theSection->sendSelf(commitTag, channel) < 0) {
        *consoleStream << "WARNING TrussSection::sendSelf() - " << getTag()
                       << " failed to send its Section\n";
        return -3;
    }
    return 0;
}

// L, the cosines and the node pointers are not part of what is received, so setDomain has to
// derive them before the element can work.
int TrussSection::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) {
    int dataTag = getDbTag();
    Vector data(6);
    if (channel.recvVector(dataTag, commitTag, data) < 0) {
        *consoleStream << "WARNING TrussSection::recvSelf() - failed to receive Vector\n";
        return -1;
    }
    setTag(intFromReceived(data(0)));
    dimension = intFromReceived(data(1));
    numDOF = intFromReceived(data(2));
    rho = data(3);

    if (channel.recvID(dataTag, commitTag, connectedExternalNodes) < 0) {
        *consoleStream << "WARNING TrussSection::recvSelf() - " << getTag()
                       << " failed to receive ID\n";
        return -2;
    }

    int secClass = intFromReceived(data(4));
    // A section of the right class is kept and only refilled; another class is replaced by a blank
    // one from the broker. If the broker has none, theSection is left null, not dangling.
    if (theSection == nullptr || theSection->getClassTag() != secClass) {
        delete theSection;
        theSection = broker.getNewSection(secClass);
        if (theSection == nullptr) {
            *consoleStream << "WARNING TrussSection::recvSelf() - " << getTag()
                           << " failed to get a blank Section of type " << secClass << "\n";
            return -3;
        }
    }
    // Set before the section receives itself, so that it reads under the database tag it was sent
    // with.
    theSection->setDbTag(intFromReceived(data(5)));
    if (theSection->recvSelf(commitTag, channel, broker) < 0) {
        *consoleStream << "WARNING TrussSection::recvSelf() - " << getTag()
                       << " failed to receive its Section\n";
        return -3;
    }
    return 0;
}
