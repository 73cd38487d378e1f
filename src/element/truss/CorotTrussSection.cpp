/*
 * Models a two-node bar whose axial force and stiffness come from a section, in large
 * displacements. setDomain fixes the undeformed length Lo and the frame R; update then measures
 * the chord into Ln and d21 and strains the section, and the force and tangent methods combine the
 * section's answer with that chord. Lo doubles as the sign of a usable bar: it is nonzero only
 * while both nodes are known. Results are written into buffers common to bars with the same dof
 * count, so a caller must use or copy one before asking another bar.
 */
#include "element/truss/CorotTrussSection.h"

#include <cmath>
#include <cstring>
#include <string>

#include "core/ClassTags.h"
#include "core/Fatal.h"
#include "core/Information.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/ElementWorkStorage.h"
#include "domain/Node.h"
#include "domain/Renderer.h"
#include "element/truss/TrussSupport.h"
#include "material/section/SectionForceDeformation.h"
#include "persistence/FEM_ObjectBroker.h"
#include "persistence/ObjectChannel.h"

namespace {

// The work pair of each dof count, shared by every CorotTrussSection of that size.
ElementWorkStorage &workStorage() {
    static ElementWorkStorage storage;
    return storage;
}

} // namespace

CorotTrussSection::CorotTrussSection(int tag, int dim, int Nd1, int Nd2,
                                     SectionForceDeformation &section, double massPerLength)
    : Element(tag, classTags::element::CorotTrussSection), theSection(nullptr),
      connectedExternalNodes(2), numDOF(0), dimension(dim), Lo(0.0), Ln(0.0), d21{0.0, 0.0, 0.0},
      rho(massPerLength), theNodes{nullptr, nullptr}, R(3, 3), theMatrix(nullptr),
      theVector(nullptr), sectionDeformation(nullptr) {
    // The element owns this copy, so the section's state belongs to this bar alone.
    theSection = section.getCopy();
    if (theSection == nullptr) {
        fatal("FATAL CorotTrussSection::CorotTrussSection - " + std::to_string(tag) +
              "failed to get a copy of material with tag " + std::to_string(section.getTag()) +
              "\n");
    }
    // One entry for each component of the section's response; update hands it over as the carrier
    // of the axial strain. It is built after the null test because it asks the copy for its order.
    sectionDeformation = new Vector(theSection->getOrder());
    connectedExternalNodes(0) = Nd1;
    connectedExternalNodes(1) = Nd2;
    selectBuffers(6);
}

CorotTrussSection::CorotTrussSection()
    : Element(0, classTags::element::CorotTrussSection), theSection(nullptr),
      connectedExternalNodes(2), numDOF(0), dimension(0), Lo(0.0), Ln(0.0), d21{0.0, 0.0, 0.0},
      rho(0.0), theNodes{nullptr, nullptr}, R(3, 3), theMatrix(nullptr), theVector(nullptr),
      sectionDeformation(nullptr) {
    // Gives the getters a matrix and a vector to write to before the dof count is known. The
    // section and its deformation vector stay null in a blank element.
    selectBuffers(6);
}

CorotTrussSection::~CorotTrussSection() {
    // Both may be null in a blank element, which delete accepts. The result matrix and vector
    // belong to the static storage and are not freed here.
    delete theSection;
    delete sectionDeformation;
}

void CorotTrussSection::selectBuffers(int dofCount) {
    // The sizes the element can have; any other count is the 6-dof fall-back.
    int size = (dofCount == 2 || dofCount == 4 || dofCount == 6 || dofCount == 12) ? dofCount : 6;
    workStorage().take(size, theMatrix, theVector);
}

// An element that cannot be set up reports 6 dofs, has no length, and
// contributes zero matrices and forces of that size.
void CorotTrussSection::fallBack() {
    numDOF = 6;
    selectBuffers(6);
    // The other methods test Lo, not the node pointers, so the two have to be cleared together.
    Lo = Ln = 0.0;
    theNodes[0] = theNodes[1] = nullptr;
}

void CorotTrussSection::setDomain(Domain *theDomain) {
    if (theDomain == nullptr) {
        // With no length the bar gives zero matrices and forces from here on, in the size it had
        // before, since numDOF and the buffers are kept.
        Lo = Ln = 0.0;
        theNodes[0] = theNodes[1] = nullptr;
        DomainItem::setDomain(nullptr);
        return;
    }

    int Nd1 = connectedExternalNodes(0);
    int Nd2 = connectedExternalNodes(1);
    theNodes[0] = theDomain->getNode(Nd1);
    theNodes[1] = theDomain->getNode(Nd2);
    if (theNodes[0] == nullptr || theNodes[1] == nullptr) {
        *consoleStream << "CorotTrussSection::setDomain() - CorotTrussSection " << getTag()
                       << " node doe not exist in the model\n";
        fallBack();
        return;
    }

    int dofNd1 = theNodes[0]->getNumDOF();
    int dofNd2 = theNodes[1]->getNumDOF();
    if (dofNd1 != dofNd2) {
        *consoleStream << "WARNING CorotTrussSection::setDomain(): nodes have differing dof at "
                          "ends for CorotTrussSection"
                       << getTag() << "\n";
        fallBack();
        return;
    }

    // The total over both ends, or 0 when the model dimension and the nodal dof count do not fit.
    // fallBack then replaces that 0 by 6.
    numDOF = truss_support::dofCount(dimension, dofNd1);
    if (numDOF == 0) {
        *consoleStream << "CorotTrussSection::setDomain -- nodal DOF not compatible with element "
                       << getTag() << "\n";
        fallBack();
        return;
    }
    selectBuffers(numDOF);
    // Reached only with two nodes of equal and usable dof count, and before the length is known,
    // so a bar of zero length still joins the Domain.
    DomainItem::setDomain(theDomain);

    // chord must set all three entries whatever the dimension, as the sum of squares below reads
    // each of them.
    double d[3];
    truss_support::chord(theNodes[0], theNodes[1], dimension, d);
    Lo = std::sqrt(d[2] * d[2] + d[1] * d[1] + d[0] * d[0]);
    Ln = Lo;
    // Coincident ends give no axis to build a frame on.
    if (Lo == 0.0) {
        *consoleStream << "WARNING CorotTrussSection::setDomain() - CorotTrussSection " << getTag()
                       << " has zero length\n";
        // Removes the frame and chord of an earlier setup, which would no longer belong to these
        // nodes.
        R.Zero();
        d21[0] = d21[1] = d21[2] = 0.0;
        return;
    }
    // The undeformed chord in the element's own frame, whose first axis runs along the bar. With
    // Ln equal to Lo this is the state of zero strain.
    d21[0] = Lo;
    d21[1] = 0.0;
    d21[2] = 0.0;
    truss_support::corotationalFrame(d, Lo, R);
}

int CorotTrussSection::getNumNodes() const {
    return 2;
}

const ID &CorotTrussSection::getNodeTags() const {
    return connectedExternalNodes;
}

Node **CorotTrussSection::getNodePtrs() {
    return theNodes;
}

int CorotTrussSection::getNumDOF() const {
    return numDOF;
}

int CorotTrussSection::commitState() {
    int retVal = Element::commitState();
    if (retVal != 0)
        *consoleStream << "CorotTrussSection::commitState () - failed in base class";
    // The base class result is printed but not returned; callers see the section's status, or -1
    // without a section.
    return theSection != nullptr ? theSection->commitState() : -1;
}

int CorotTrussSection::revertToLastCommit() {
    return theSection != nullptr ? theSection->revertToLastCommit() : -1;
}

int CorotTrussSection::revertToStart() {
    return theSection != nullptr ? theSection->revertToStart() : -1;
}

int CorotTrussSection::update() {
    // Guards the division by Lo and, because Lo is nonzero only with both nodes found, the use of
    // the node pointers. A bar that was not set up therefore reports -1.
    if (Lo == 0.0 || theSection == nullptr)
        return -1;
    // Must run after each move of the nodes, since forces and tangent read the stored Ln and d21.
    // For Lo = 4 and Ln = 5 the section gets an axial strain of 0.25.
    Ln = truss_support::corotationalChord(theNodes[0], theNodes[1], R, Lo, dimension, d21);
    return truss_support::setSectionAxialStrain(*theSection, sectionDeformation, (Ln - Lo) / Lo);
}

double CorotTrussSection::axialStiffness(bool initial) {
    // Uses the section without a test, as axialForce does; the callers return early when it is
    // null.
    return truss_support::sectionAxialStiffness(*theSection, initial);
}

double CorotTrussSection::axialForce() {
    return truss_support::sectionAxialForce(*theSection);
}

const Matrix &CorotTrussSection::spreadStiffness(const double kg[3][3]) {
    return truss_support::spreadBlocks(*theMatrix, numDOF, dimension,
                                       [&](int i, int j) { return kg[i][j]; });
}

const Matrix &CorotTrussSection::getTangentStiff() {
    // Ln is tested as well as Lo because displaced ends can meet even though the undeformed bar
    // has a length, and both are divisors below.
    if (Lo == 0.0 || Ln == 0.0 || theSection == nullptr) {
        theMatrix->Zero();
        return *theMatrix;
    }
    double EA = axialStiffness(false);
    double N = axialForce();
    // Example with a turned chord: Lo = 4, Ln = 5, d21 = (3, 4, 0), EA = 100 and N = 25 give
    // EAoverL3 = 1, NoverL3 = 0.2 and NoverL = 5. Then kl[0][0] = 0.8 * 9 + 5 = 12.2, kl[0][1] =
    // 0.8 * 12 = 9.6 and kl[2][2] = 5. The last is pure geometric stiffness across the chord.
    double EAoverL3 = EA / (Lo * Ln * Ln);
    double NoverL = N / Ln;
    double NoverL3 = N / (Ln * Ln * Ln);
    double kl[3][3];
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            kl[i][j] = (EAoverL3 - NoverL3) * d21[i] * d21[j] + (i == j ? NoverL : 0.0);
    // kg = R^T kl R
    double kg[3][3];
    // The rows of R are the element axes, so the first factor is read as R(k, i), the transpose,
    // and the last as R(l, j). Swapping the indices would turn the matrix the wrong way.
    for (int i = 0; i < 3; i++) {
        for (int j = 0; j < 3; j++) {
            double sum = 0.0;
            for (int k = 0; k < 3; k++)
                for (int l = 0; l < 3; l++)
                    sum += R(k, i) * kl[k][l] * R(l, j);
            kg[i][j] = sum;
        }
    }
    return spreadStiffness(kg);
}

const Matrix &CorotTrussSection::getInitialStiff() {
    if (Lo == 0.0 || theSection == nullptr) {
        theMatrix->Zero();
        return *theMatrix;
    }
    // Only the axial entry of the local matrix is nonzero here, so the triple product shrinks to
    // k0 times row 0 of R with itself. For EA = 100, Lo = 5 and an axis (0.6, 0.8, 0), k0 is 20,
    // kg[0][0] = 7.2, kg[0][1] = 9.6 and kg[1][1] = 12.8.
    double k0 = axialStiffness(true) / Lo;
    double kg[3][3];
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            kg[i][j] = k0 * R(0, i) * R(0, j);
    return spreadStiffness(kg);
}

const Matrix &CorotTrussSection::getMass() {
    // No section is needed for the mass. It uses Lo, not Ln, and so stays constant while the bar
    // stretches.
    if (Lo == 0.0 || rho == 0.0) {
        theMatrix->Zero();
        return *theMatrix;
    }
    return truss_support::lumpedMass(*theMatrix, numDOF, dimension, 0.5 * rho * Lo);
}

void CorotTrussSection::zeroLoad() {}

int CorotTrussSection::addLoad(ElementalLoad *, double) {
    *consoleStream << "CorotTrussSection::addLoad - load type unknown for truss with tag: "
                   << getTag() << "\n";
    return -1;
}

int CorotTrussSection::addInertiaLoadToUnbalance(const Vector &) {
    return 0;
}

const Vector &CorotTrussSection::getResistingForce() {
    Vector &P = *theVector;
    // The vector is shared, so it is cleared before the early return; otherwise an unusable bar
    // would hand out another bar's forces.
    P.Zero();
    if (Lo == 0.0 || Ln == 0.0 || theSection == nullptr)
        return P;
    // Turns the chord into a force of size N: N = 25, Ln = 5 and d21 = (3, 4, 0) give a factor of
    // 5 and a local force of (15, 20, 0).
    double factor = axialForce() / Ln;
    // qg = R^T q with q = (N / Ln) * chord
    return truss_support::spreadEndForces(P, numDOF, dimension, [&](int i) {
        // Evaluated for one global component i at a time, again with R read by columns for the
        // transpose.
        double qg = 0.0;
        for (int k = 0; k < 3; k++)
            qg += R(k, i) * factor * d21[k];
        return qg;
    });
}

const Vector &CorotTrussSection::getResistingForceIncInertia() {
    Vector &P = *theVector;
    // Writes into the vector P refers to and clears it first, so it has to precede the two
    // additions.
    getResistingForce();
    // The end mass is the one getMass uses. The test of Lo also ensures that the nodes exist.
    if (rho != 0.0 && Lo != 0.0)
        truss_support::addEndInertia(P, theNodes[0]->getTrialAccel(), theNodes[1]->getTrialAccel(),
                                     numDOF, dimension, 0.5 * rho * Lo);
    if (alphaM != 0.0 || betaK != 0.0 || betaK0 != 0.0 || betaKc != 0.0)
        P += getRayleighDampingForces();
    return P;
}

ResponseHandle *CorotTrussSection::setResponse(const char **argv, int argc, Information &info) {
    if (argc < 1 || theSection == nullptr)
        return nullptr;
    // The section answers for itself, with the first word removed. No handle is made for the
    // element's own results, which is why getResponse has nothing to fill in.
    if (std::strcmp(argv[0], "section") == 0)
        return theSection->setResponse(argv + 1, argc - 1, info);
    return nullptr;
}

int CorotTrussSection::getResponse(int, Information &) {
    return 0;
}

int CorotTrussSection::setParameter(const char **, int, Information &) {
    return -1;
}

int CorotTrussSection::updateParameter(int, Information &) {
    return 0;
}

int CorotTrussSection::activateParameter(int) {
    return 0;
}

int CorotTrussSection::addInertiaLoadSensitivityToUnbalance(const Vector &, bool) {
    return 0;
}

int CorotTrussSection::commitSensitivity(int, int) {
    return 0;
}

// As the straight bar of a section: a Vector of the tag, the dimension, the
// dof count, the density and the section's class and database tags, the ID
// of the nodes, then the section. The chord is measured again from the
// nodes when the element joins its Domain.
int CorotTrussSection::sendSelf(int commitTag, ObjectChannel &channel) {
    if (theSection == nullptr) {
        *consoleStream << "WARNING CorotTrussSection::sendSelf() - " << getTag()
                       << " failed to send its Section\n";
        return -3;
    }
    // A section without a database tag gets one before the data are packed, because the receiver
    // learns the tag from data(5).
    if (theSection->getDbTag() == 0)
        theSection->setDbTag(channel.newDbTag());
    // Size and positions must agree with recvSelf, and so must the order of Vector, ID and
    // section. The integers travel as doubles.
    Vector data(6);
    data(0) = getTag();
    data(1) = dimension;
    data(2) = numDOF;
    data(3) = rho;
    data(4) = theSection->getClassTag();
    data(5) = theSection->getDbTag();
    if (channel.sendVector(getDbTag(), commitTag, data) < 0) {
        *consoleStream << "WARNING CorotTrussSection::sendSelf() - " << getTag()
                       << " failed to send Vector\n";
        return -1;
    }
    if (channel.sendID(getDbTag(), commitTag, connectedExternalNodes) < 0) {
        *consoleStream << "WARNING CorotTrussSection::sendSelf() - " << getTag()
                       << " failed to send ID\n";
        return -2;
    }
    if (theSection->sendSelf(commitTag, channel) < 0) {
        *consoleStream << "WARNING CorotTrussSection::sendSelf() - " << getTag()
                       << " failed to send its Section\n";
        return -3;
    }
    return 0;
}

int CorotTrussSection::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) {
    Vector data(6);
    if (channel.recvVector(getDbTag(), commitTag, data) < 0) {
        *consoleStream << "WARNING CorotTrussSection::recvSelf() - failed to receive Vector\n";
        return -1;
    }
    if (channel.recvID(getDbTag(), commitTag, connectedExternalNodes) < 0) {
        *consoleStream << "WARNING CorotTrussSection::recvSelf() - failed to receive ID\n";
        return -2;
    }
    const int secClass = intFromReceived(data(4));
    // A section of the right class is reused and only refilled. Otherwise the blank one is
    // obtained before the old one is deleted, so a broker failure leaves the old section in place.
    if (theSection == nullptr || theSection->getClassTag() != secClass) {
        SectionForceDeformation *blank = broker.getNewSection(secClass);
        if (blank == nullptr) {
            *consoleStream << "WARNING CorotTrussSection::recvSelf() - failed to get a blank "
                              "Section of type "
                           << secClass << "\n";
            return -3;
        }
        delete theSection;
        theSection = blank;
    }
    // Set before the section receives, so that it carries the tag it was sent under.
    theSection->setDbTag(intFromReceived(data(5)));
    if (theSection->recvSelf(commitTag, channel, broker) < 0) {
        *consoleStream << "WARNING CorotTrussSection::recvSelf() - failed to receive its "
                          "Section\n";
        return -3;
    }
    // Taken over only once the section has arrived; a failure above leaves tag, dimension, dof
    // count and density as they were.
    setTag(intFromReceived(data(0)));
    dimension = intFromReceived(data(1));
    numDOF = intFromReceived(data(2));
    rho = data(3);
    // The buffers must follow the received dof count, since the spreading methods write numDOF
    // entries into them.
    selectBuffers(numDOF);
    return 0;
}

int CorotTrussSection::displaySelf(Renderer &viewer, int, float fact) {
    // Also covers missing nodes, because Ln is cleared together with the node pointers.
    if (Ln == 0.0)
        return 0;
    Vector v1(3);
    Vector v2(3);
    truss_support::displacedEnds(theNodes[0], theNodes[1], dimension, fact, v1, v2);
    return viewer.drawLine(v1, v2, 1.0f, 1.0f, 1, 1);
}

void CorotTrussSection::Print(MessageStream &s, int flag) {
    s << "\nCorotTrussSection, tag: " << getTag() << "\n";
    s << "\tConnected Nodes: " << connectedExternalNodes;
    s << "\tUndeformed Length: " << Lo << "\n";
    s << "\tCurrent Length: " << Ln << "\n";
    s << "\tMass Density/Length: " << rho << "\n";
    s << "\tRotation matrix: "
      << "\n";
    if (theSection != nullptr) {
        s << "\tSection, tag: " << theSection->getTag() << "\n";
        theSection->Print(s, flag);
    }
}
