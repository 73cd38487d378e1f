/*
 * Computes the stiffness, damping, mass, end forces and parameter derivatives of a straight bar
 * from one axial stress-strain law. setDomain must come first: it finds the nodes, picks the
 * shared result buffers and stores the length and direction cosines that the later results use.
 * update then turns the nodes' trial displacements and velocities into a strain and a strain rate
 * for the material, and the stiffness and force methods read that material state and spread it
 * over the global directions. A length of zero marks a bar that cannot be used, and the result
 * methods test it before touching nodes or dividing. The sensitivity methods follow the same path
 * with product-rule terms for the active parameter or moving node coordinate.
 */
#include "element/truss/Truss.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "core/ClassTags.h"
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
#include "material/uniaxial/UniaxialMaterial.h"
#include "persistence/FEM_ObjectBroker.h"
#include "persistence/ObjectChannel.h"

namespace {

// The work pair of each dof count, shared by every truss of that size.
ElementWorkStorage &workStorage() {
    // Built on the first call and kept until the program ends, so trusses constructed at any time
    // find it ready.
    static ElementWorkStorage storage;
    return storage;
}

// The match is exact and case-sensitive; strcmp answers 0 for equal words.
bool is(const char *word, const char *name) {
    return std::strcmp(word, name) == 0;
}

} // namespace

// Only the node tags are known here. The node pointers, the length and the dof count stay null or
// zero until setDomain, so results asked for earlier are zero.
Truss::Truss(int tag, int dim, int Nd1, int Nd2, UniaxialMaterial &material, double area,
             double massPerLength)
    : Element(tag, classTags::element::Truss), theMaterial(nullptr), connectedExternalNodes(2),
      dimension(dim), numDOF(0), theLoad(nullptr), theMatrix(nullptr), theVector(nullptr), L(0.0),
      A(area), rho(massPerLength), cosX{0.0, 0.0, 0.0}, theNodes{nullptr, nullptr}, parameterID(0) {
    // The truss works on its own copy, which the destructor deletes. Its trial and committed state
    // is therefore separate from that of the material passed in.
    theMaterial = material.getCopy();
    if (theMaterial == nullptr) {
        *consoleStream << "FATAL Truss::Truss - " << tag
                       << "failed to get a copy of material with tag " << material.getTag() << "\n";
        std::exit(-1);
    }
    connectedExternalNodes(0) = Nd1;
    connectedExternalNodes(1) = Nd2;
    // Until setDomain the element contributes a zero 2-dof result.
    selectBuffers(2);
}

// Without a material, the state-moving methods answer -1 and the matrix and force methods answer
// zeros, so a blank truss can be held until recvSelf fills it.
Truss::Truss()
    : Element(0, classTags::element::Truss), theMaterial(nullptr), connectedExternalNodes(2),
      dimension(0), numDOF(0), theLoad(nullptr), theMatrix(nullptr), theVector(nullptr), L(0.0),
      A(0.0), rho(0.0), cosX{0.0, 0.0, 0.0}, theNodes{nullptr, nullptr}, parameterID(0) {
    selectBuffers(2);
}

// The material copy and the two load vectors belong to the truss, and deleting a null one does
// nothing. The result buffers are shared and the nodes come from the Domain, so neither is deleted
// here.
Truss::~Truss() {
    delete theMaterial;
    delete theLoad;
    delete theLoadSens;
}

void Truss::selectBuffers(int dofCount) {
    // The sizes the element can have; any other count is the 2-dof fall-back.
    int size = (dofCount == 4 || dofCount == 6 || dofCount == 12) ? dofCount : 2;
    // Points both members at the pair for this size. This must be repeated whenever numDOF
    // changes, because the spreading helpers are given numDOF together with these buffers.
    workStorage().take(size, theMatrix, theVector);
}

// An element that cannot work with its nodes contributes nothing: 2 dofs and
// no length, so that no result is formed over entries it does not have.
void Truss::fallBack() {
    numDOF = 2;
    selectBuffers(2);
    // Zero length is what the result methods test, so this one assignment keeps them away from
    // null nodes and from a load vector of another size.
    L = 0.0;
}

void Truss::setDomain(Domain *theDomain) {
    // The length and direction are measured anew: the matrices may change.
    if (theDomain != nullptr)
        theDomain->parameterChange();
    // Leaving the Domain drops the node pointers and sets the length to zero together. A nonzero
    // length thus goes on implying that both nodes are present.
    if (theDomain == nullptr) {
        theNodes[0] = nullptr;
        theNodes[1] = nullptr;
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
        *consoleStream << "Truss::setDomain() - truss" << getTag() << " node " << missing
                       << "does not exist in the model\n";
        // Both pointers are cleared even if one node was found, so testing the first alone, as the
        // sensitivity methods do, is enough.
        theNodes[0] = theNodes[1] = nullptr;
        fallBack();
        return;
    }

    int dofNd1 = theNodes[0]->getNumDOF();
    int dofNd2 = theNodes[1]->getNumDOF();
    // Equal counts are required because end J's entries are taken to start at numDOF / 2.
    if (dofNd1 != dofNd2) {
        *consoleStream << "WARNING Truss::setDomain(): nodes " << Nd1 << " and " << Nd2
                       << "have differing dof at ends for truss " << getTag() << "\n";
        theNodes[0] = theNodes[1] = nullptr;
        fallBack();
        return;
    }

    // A dimension and dof count the truss has no formulation for leave it
    // outside the Domain, which refuses it.
    numDOF = truss_support::dofCount(dimension, dofNd1);
    if (numDOF == 0) {
        *consoleStream << "WARNING Truss::setDomain cannot handle " << dimension
                       << " dofs at nodes in " << dofNd1 << " problem\n";
        theNodes[0] = theNodes[1] = nullptr;
        fallBack();
        return;
    }
    // Reached only once the nodes and their dof count are accepted; the failing paths above return
    // before the truss is attached.
    DomainItem::setDomain(theDomain);
    selectBuffers(numDOF);

    // A load vector of the right size is kept when setDomain runs again; one of another size is
    // replaced, since it is later subtracted from a force vector of numDOF entries.
    if (theLoad == nullptr || theLoad->Size() != numDOF) {
        delete theLoad;
        theLoad = new (std::nothrow) Vector(numDOF);
        // The nothrow form reports failure of the object itself as null. The size test also
        // catches a vector that did not reach the requested length.
        if (theLoad == nullptr || theLoad->Size() != numDOF) {
            *consoleStream << "Truss::setDomain - truss " << getTag()
                           << "out of memory creating vector of size" << numDOF << "\n";
            std::exit(-1);
        }
    }

    double d[3];
    truss_support::chord(theNodes[0], theNodes[1], dimension, d);
    double sumSquares = 0.0;
    for (int i = 0; i < dimension; i++)
        sumSquares += d[i] * d[i];
    // Only the first dimension components of the chord count. A plane bar with d = (3, 4) gets L =
    // 5 and, below, cosines (0.6, 0.8).
    L = std::sqrt(sumSquares);

    // The return comes before the division by L. The truss stays in the Domain with its full dof
    // count, but its matrices and forces are zero.
    if (L == 0.0) {
        *consoleStream << "WARNING Truss::setDomain() - truss " << getTag() << " has zero length\n";
        return;
    }
    // On one axis too the cosine is the chord's sign: a bar whose end J lies
    // behind end I is stretched when uJ - uI is negative.
    for (int i = 0; i < dimension; i++)
        cosX[i] = d[i] / L;
}

int Truss::getNumNodes() const {
    return 2;
}

const ID &Truss::getNodeTags() const {
    return connectedExternalNodes;
}

Node **Truss::getNodePtrs() {
    return theNodes;
}

int Truss::getNumDOF() const {
    return numDOF;
}

// A blank truss that never received its material has no state to move.
int Truss::commitState() {
    int retVal = Element::commitState();
    if (retVal != 0)
        *consoleStream << "Truss::commitState () - failed in base class";
    return theMaterial != nullptr ? theMaterial->commitState() : -1;
}

int Truss::revertToLastCommit() {
    return theMaterial != nullptr ? theMaterial->revertToLastCommit() : -1;
}

int Truss::revertToStart() {
    return theMaterial != nullptr ? theMaterial->revertToStart() : -1;
}

// Small-displacement strain: the difference of the end displacements, projected on the original
// direction and divided by the original length. With cosines (0.6, 0.8), L = 5 and end J moved by
// (0.01, 0), it is 0.006 / 5 = 0.0012. Motion across the bar gives no strain.
double Truss::computeCurrentStrain() const {
    // A bar without length (or without nodes) has no strain to speak of.
    if (L == 0.0 || theNodes[0] == nullptr || theNodes[1] == nullptr)
        return 0.0;
    return truss_support::projectDifference(theNodes[0]->getTrialDisp(),
                                            theNodes[1]->getTrialDisp(), cosX, dimension) /
           L;
}

// The same projection applied to velocities. Since L and the cosines do not change with
// displacement, no further term is needed.
double Truss::computeCurrentStrainRate() const {
    if (L == 0.0 || theNodes[0] == nullptr || theNodes[1] == nullptr)
        return 0.0;
    return truss_support::projectDifference(theNodes[0]->getTrialVel(), theNodes[1]->getTrialVel(),
                                            cosX, dimension) /
           L;
}

// Has to run after the trial displacements change and before tangents or forces are read, because
// those methods query the material without setting its strain themselves.
int Truss::update() {
    if (theMaterial == nullptr)
        return -1;
    return theMaterial->setTrialStrain(computeCurrentStrain(), computeCurrentStrainRate());
}

// The lambda gives one entry of the direction block. For k = 100 and cosines (0.6, 0.8) the
// entries are 36 and 64 on the diagonal and 48 off it.
const Matrix &Truss::spreadStiffness(double k) {
    return truss_support::spreadBlocks(*theMatrix, numDOF, dimension,
                                       [&](int i, int j) { return k * cosX[i] * cosX[j]; });
}

const Matrix &Truss::getTangentStiff() {
    if (L == 0.0 || theMaterial == nullptr) {
        theMatrix->Zero();
        return *theMatrix;
    }
    // The axial stiffness is tangent times area over length: a tangent of 200 with A = 2 and L = 4
    // gives k = 100.
    return spreadStiffness(theMaterial->getTangent() * A / L);
}

const Matrix &Truss::getInitialStiff() {
    if (L == 0.0 || theMaterial == nullptr) {
        theMatrix->Zero();
        return *theMatrix;
    }
    return spreadStiffness(theMaterial->getInitialTangent() * A / L);
}

const Matrix &Truss::getDamp() {
    if (L == 0.0 || theMaterial == nullptr) {
        theMatrix->Zero();
        return *theMatrix;
    }
    // The Rayleigh matrix first: forming it asks for the stiffness and the
    // mass, which use the same buffer as the result.
    bool rayleigh = (alphaM != 0.0 && rho != 0.0) || betaK != 0.0 || betaK0 != 0.0 || betaKc != 0.0;
    // The qualified call runs the base class version; a plain getDamp() would call this method
    // again without end.
    const Matrix *rayleighMatrix = rayleigh ? &Element::getDamp() : nullptr;
    // Fills the shared buffer afresh with the viscous part, so the Rayleigh matrix has to be added
    // after this line.
    spreadStiffness(theMaterial->getDampingTangent() * A / L);
    if (rayleighMatrix != nullptr)
        theMatrix->addMatrix(1.0, *rayleighMatrix, 1.0);
    return *theMatrix;
}

const Matrix &Truss::getMass() {
    if (L == 0.0 || rho == 0.0) {
        theMatrix->Zero();
        return *theMatrix;
    }
    // Each end carries half the bar's mass: rho = 2 and L = 5 give 5 on each translation.
    return truss_support::lumpedMass(*theMatrix, numDOF, dimension, 0.5 * rho * L);
}

void Truss::zeroLoad() {
    if (theLoad != nullptr)
        theLoad->Zero();
}

int Truss::addLoad(ElementalLoad *, double) {
    *consoleStream << "Truss::addLoad - load type unknown for truss with tag: " << getTag() << "\n";
    return -1;
}

int Truss::addInertiaLoadToUnbalance(const Vector &accel) {
    // A nonzero length also guarantees the node pointers used below. A massless bar adds no load
    // and still reports success.
    if (L == 0.0 || rho == 0.0 || theLoad == nullptr)
        return 0;

    // getRV answers each node's own result vector, so both may be held.
    // The load is minus the inertia of the support motion.
    const Vector &Raccel1 = theNodes[0]->getRV(accel);
    const Vector &Raccel2 = theNodes[1]->getRV(accel);
    truss_support::addEndInertia(*theLoad, Raccel1, Raccel2, numDOF, dimension, -(0.5 * rho * L));
    return 0;
}

// Overwrites the shared vector, so a force result obtained earlier from a truss of this size is
// lost.
void Truss::formEndForces(double N) {
    truss_support::spreadEndForces(*theVector, numDOF, dimension,
                                   [&](int i) { return N * cosX[i]; });
}

const Vector &Truss::getResistingForce() {
    if (L == 0.0 || theMaterial == nullptr) {
        theVector->Zero();
        return *theVector;
    }
    // The axial force is area times the stress of the material's present trial state. Applied
    // loads are then subtracted, leaving internal force minus load.
    formEndForces(A * theMaterial->getStress());
    if (theLoad != nullptr)
        *theVector -= *theLoad;
    return *theVector;
}

const Vector &Truss::getResistingForceIncInertia() {
    // P is the same buffer that getResistingForce fills, which is why its return value can be
    // ignored below.
    Vector &P = *theVector;
    getResistingForce();

    if (L != 0.0 && rho != 0.0) {
        truss_support::addEndInertia(P, theNodes[0]->getTrialAccel(), theNodes[1]->getTrialAccel(),
                                     numDOF, dimension, 0.5 * rho * L);
        // getRayleighDampingForces is added at most once. When alphaM is active it is added here
        // and the method returns, so the stiffness-coefficient test further down cannot add it
        // again.
        if (alphaM != 0.0) {
            P += getRayleighDampingForces();
            return P;
        }
    }
    // Without mass the mass-proportional term has nothing to act on.
    if (betaK != 0.0 || betaK0 != 0.0 || betaKc != 0.0)
        P += getRayleighDampingForces();
    return P;
}

// The numbers given to the handles are the cases of getResponse, so the two must change together.
// A material request is passed on with its first word removed, and an unknown word answers null.
ResponseHandle *Truss::setResponse(const char **argv, int argc, Information &info) {
    if (argc < 1)
        return nullptr;
    const char *word = argv[0];
    if (is(word, "force") || is(word, "forces") || is(word, "axialForce"))
        return new ElementResponseHandle(this, 1, 0.0);
    if (is(word, "defo") || is(word, "deformations") || is(word, "deformation"))
        return new ElementResponseHandle(this, 2, 0.0);
    if (is(word, "stiff"))
        return new ElementResponseHandle(this, 3, *theMatrix);
    if (is(word, "material") || is(word, "-material")) {
        if (theMaterial == nullptr)
            return nullptr;
        return theMaterial->setResponse(argv + 1, argc - 1, info);
    }
    return nullptr;
}

int Truss::getResponse(int responseID, Information &info) {
    if (theMaterial == nullptr)
        return -1;
    switch (responseID) {
    case 1:
        return info.setDouble(A * theMaterial->getStress());
    case 2:
        // Strain times length gives the elongation. Both this and the force use the state last
        // given to the material, not a fresh reading of the nodes.
        return info.setDouble(L * theMaterial->getStrain());
    case 3:
        return info.setMatrix(getTangentStiff());
    default:
        return 0;
    }
}

// The returned numbers are the identifiers that updateParameter and activateParameter expect: 1
// for A and 2 for rho. The offset keeps the material's numbers clear of these; its parameter 3
// becomes 103.
int Truss::setParameter(const char **argv, int argc, Information &info) {
    if (argc < 1)
        return -1;
    if (is(argv[0], "A")) {
        info.kind = Information::DoubleKind;
        return 1;
    }
    if (is(argv[0], "rho")) {
        info.kind = Information::DoubleKind;
        return 2;
    }
    if (is(argv[0], "-material") || is(argv[0], "material")) {
        if (theMaterial == nullptr)
            return -1;
        int ok = theMaterial->setParameter(argv + 1, argc - 1, info);
        // The material's own identifiers are carried above 100.
        return ok < 0 ? -1 : ok + 100;
    }
    return -1;
}

bool Truss::hasConstantTangent() const {
    return theMaterial != nullptr && theMaterial->hasConstantTangent();
}

int Truss::updateParameter(int id, Information &info) {
    // -1 is the answer setParameter gives for a refused name, so it is turned away before any
    // change is announced.
    if (id == -1)
        return -1;
    // A, rho and the material's parameters all enter the matrices.
    tellParameterChange();
    if (id == 1) {
        A = info.doubleValue;
        return 0;
    }
    if (id == 2) {
        rho = info.doubleValue;
        return 0;
    }
    if (id < 100 || theMaterial == nullptr)
        return -1;
    // Takes the offset off again: 103 reaches the material as 3.
    return theMaterial->updateParameter(id - 100, info);
}

int Truss::activateParameter(int id) {
    // Remembered even without a material, because the sensitivity methods choose their derivative
    // terms by this number.
    parameterID = id;
    if (theMaterial == nullptr)
        return 0;
    // For the truss's own parameters the material is given 0, which replaces any material
    // parameter activated before.
    if (id == 0 || id == 1 || id == 2)
        theMaterial->activateParameter(0);
    else if (id > 100)
        theMaterial->activateParameter(id - 100);
    return 0;
}

int Truss::displaySelf(Renderer &viewer, int displayMode, float fact) {
    if (L == 0.0 || theMaterial == nullptr || (displayMode != 1 && displayMode != 2))
        return 0;

    // Drawn at the committed displacements, coloured by the current strain
    // (mode 2) or axial force (mode 1).
    Vector v1(3);
    Vector v2(3);
    truss_support::displacedEnds(theNodes[0], theNodes[1], dimension, fact, v1, v2);

    double strain = computeCurrentStrain();
    // The stress read on the next line belongs to the material's trial state, so the current
    // strain is set first, with a zero rate.
    theMaterial->setTrialStrain(strain, 0.0);
    double value = displayMode == 2 ? strain : A * theMaterial->getStress();
    float colour = static_cast<float>(value);
    return viewer.drawLine(v1, v2, colour, colour, 1, 1);
}

void Truss::Print(MessageStream &s, int flag) {
    double strain = theMaterial != nullptr ? theMaterial->getStrain() : 0.0;
    double force = theMaterial != nullptr ? A * theMaterial->getStress() : 0.0;

    if (flag == 0) {
        s << "Element: " << getTag();
        s << " type: Truss  iNode: " << connectedExternalNodes(0);
        s << " jNode: " << connectedExternalNodes(1);
        s << " Area: " << A << " Mass/Length: " << rho;
        s << " \n\t strain: " << strain;
        s << " axial load: " << force;
        if (L != 0.0) {
            // Uses the shared vector as scratch space, so printing invalidates a force result
            // still held by reference. A bar of zero length is skipped because it has no direction
            // to resolve the force along.
            formEndForces(force);
            s << " \n\t unbalanced load: " << *theVector;
        }
        s << " \t Material: ";
        if (theMaterial != nullptr)
            theMaterial->Print(s, 0);
        s << "\n";
    } else if (flag == 1) {
        s << getTag() << "  " << strain << "  " << force << "\n";
    }
}

int Truss::sendSelf(int commitTag, ObjectChannel &channel) {
    return truss_support::sendMaterialBar(record(), commitTag, channel);
}

int Truss::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) {
    return truss_support::receiveMaterialBar(record(), commitTag, channel, broker,
                                             " failed to get a blank Material of type ",
                                             "failed to receive its Material\n");
}

// Sending and receiving both go through this one list of fields. The length, cosines and loads are
// not listed, so setDomain must derive the geometry after a receive.
truss_support::MaterialBarRecord Truss::record() {
    return {*this, connectedExternalNodes, dimension, numDOF, A, rho, theMaterial};
}

// ------------------------------------------------------------ sensitivities

bool Truss::coordinateSensitivity(double dcos[3], double &dLength) const {
    // Zeroed before any return, so callers may use dcos in their sums even when the answer is
    // false.
    dcos[0] = dcos[1] = dcos[2] = 0.0;
    dLength = 0.0;
    if (L == 0.0 || theNodes[0] == nullptr || theNodes[1] == nullptr)
        return false;
    // An index of 0 means that no coordinate of the node is active; otherwise it is the coordinate
    // number counted from 1.
    int flags[2] = {theNodes[0]->getCoordSensitivityIndex(),
                    theNodes[1]->getCoordSensitivityIndex()};
    if (flags[0] == 0 && flags[1] == 0)
        return false;
    double d[3];
    truss_support::chord(theNodes[0], theNodes[1], dimension, d);
    // Moving end I's coordinate k moves d(k) by -1, end J's by +1; the
    // length and the cosines d/L follow. When both ends move, both terms
    // count: the derivative is linear in the coordinates' motions.
    for (int end = 0; end < 2; end++) {
        int k = flags[end] - 1;
        if (k < 0 || k >= dimension)
            continue;
        double s = end == 0 ? -1.0 : 1.0;
        // From L * L = d . d. With d = (3, 4), L = 5 and end J's first coordinate moving, dL = 3 /
        // 5 = 0.6. The cosines then change by (5 - 3 * 0.6) / 25 = 0.128 and (0 - 4 * 0.6) / 25 =
        // -0.096.
        double dL = s * d[k] / L;
        dLength += dL;
        // A bar of one dimension keeps its cosine at +1 or -1.
        if (dimension > 1)
            for (int i = 0; i < dimension; i++)
                dcos[i] += ((i == k ? s : 0.0) * L - d[i] * dL) / (L * L);
    }
    return true;
}

// Does not test the node pointers. Callers reach it only after coordinateSensitivity has answered
// true, which requires both nodes.
double Truss::projectTrialDisp(const double v[3]) const {
    return truss_support::projectDifference(theNodes[0]->getTrialDisp(),
                                            theNodes[1]->getTrialDisp(), v, dimension);
}

const Vector &Truss::getResistingForceSensitivity(int gradNumber) {
    Vector &P = *theVector;
    P.Zero();
    if (L == 0.0 || theMaterial == nullptr || theNodes[0] == nullptr)
        return P;

    double strain = computeCurrentStrain();
    // The stress, tangent and stress derivative read below all depend on the trial state, so it is
    // brought up to date first.
    theMaterial->setTrialStrain(strain, computeCurrentStrainRate());
    double dsig = theMaterial->getStressSensitivity(gradNumber, true);

    // A moving node changes the strain of the given displacements.
    double dcos[3];
    double dLength = 0.0;
    if (coordinateSensitivity(dcos, dLength)) {
        // The quotient rule on elongation over length, with displacements held fixed. For the
        // 3-4-5 bar with end J displaced by (0.01, 0), the first term is 0.01 * 0.128 / 5 =
        // 0.000256 and the second is 0.0012 * 0.6 / 5 = 0.000144, leaving 0.000112.
        double deps = projectTrialDisp(dcos) / L - strain * dLength / L;
        dsig += theMaterial->getTangent() * deps;
    }

    double sig = theMaterial->getStress();
    double dA = parameterID == 1 ? 1.0 : 0.0;
    // End J's entries begin at h. A plane bar with 6 dofs has h = 3, so entries 0, 1, 3 and 4 are
    // written and the rotations 2 and 5 keep the zero set at the start.
    int h = numDOF / 2;
    for (int i = 0; i < dimension; i++) {
        // The product rule on A * sig * cos: the first term is present only when A is the active
        // parameter, and the last only when a node coordinate moves.
        double t = dA * sig * cosX[i] + A * (dsig * cosX[i] + sig * dcos[i]);
        P(i) = -t;
        P(i + h) = t;
    }

    if (theLoadSens == nullptr)
        theLoadSens = new Vector(numDOF);
    // The size test keeps out a vector made for an earlier dof count.
    if (theLoadSens->Size() == numDOF)
        P -= *theLoadSens;
    return P;
}

const Matrix &Truss::getInitialStiffSensitivity(int gradNumber) {
    Matrix &K = *theMatrix;
    K.Zero();
    if (L == 0.0 || theMaterial == nullptr || parameterID == 0 || parameterID == 2)
        return K;
    // The stiffness A * E / L is linear in A, so its derivative is E / L. For a material
    // parameter, the line below differentiates E instead.
    if (parameterID == 1)
        return spreadStiffness(theMaterial->getInitialTangent() / L);
    return spreadStiffness(A * theMaterial->getInitialTangentSensitivity(gradNumber) / L);
}

const Matrix &Truss::getMassSensitivity(int) {
    // Each end's mass is 0.5 * rho * L, so the derivative with respect to rho is 0.5 * L; for
    // other parameters the matrix is zero.
    if (parameterID == 2 && L != 0.0)
        return truss_support::lumpedMass(*theMatrix, numDOF, dimension, 0.5 * L);
    theMatrix->Zero();
    return *theMatrix;
}

int Truss::addInertiaLoadSensitivityToUnbalance(const Vector &accel, bool somethingRandom) {
    if (theLoadSens == nullptr || theLoadSens->Size() != numDOF) {
        delete theLoadSens;
        theLoadSens = new Vector(numDOF);
    } else {
        // Cleared before the early return below, so a bar without length or mass does not keep the
        // previous step's derivative.
        theLoadSens->Zero();
    }
    if (L == 0.0 || rho == 0.0 || theNodes[0] == nullptr)
        return 0;
    const Vector &Raccel1 = theNodes[0]->getRV(accel);
    const Vector &Raccel2 = theNodes[1]->getRV(accel);
    // With somethingRandom set, accel is multiplied by the full end mass, as for a load. Otherwise
    // only rho gives a nonzero factor, the end mass differentiated by rho, and other parameters
    // write zeros.
    double f = 0.0;
    if (somethingRandom)
        f = 0.5 * rho * L;
    else if (parameterID == 2)
        f = 0.5 * L;
    // The load is minus the inertia of the support motion (as in
    // addInertiaLoadToUnbalance); so is its derivative.
    int h = numDOF / 2;
    for (int i = 0; i < dimension; i++) {
        (*theLoadSens)(i) = -f * Raccel1(i);
        (*theLoadSens)(i + h) = -f * Raccel2(i);
    }
    return 0;
}

// Hands the material the total strain derivative: the part from the displacement derivatives plus
// the part from moving nodes. getResistingForceSensitivity adds only the second part, as it works
// at fixed displacements.
int Truss::commitSensitivity(int gradNumber, int numGrads) {
    if (L == 0.0 || theMaterial == nullptr || theNodes[0] == nullptr)
        return 0;
    double strain = computeCurrentStrain();
    double deps = 0.0;
    // getDispSensitivity counts dofs from 1, whereas the cosines count from 0, hence i + 1.
    for (int i = 0; i < dimension; i++)
        deps += (theNodes[1]->getDispSensitivity(i + 1, gradNumber) -
                 theNodes[0]->getDispSensitivity(i + 1, gradNumber)) *
                cosX[i];
    deps /= L;
    double dcos[3];
    double dLength = 0.0;
    if (coordinateSensitivity(dcos, dLength))
        deps += projectTrialDisp(dcos) / L - strain * dLength / L;
    theMaterial->commitSensitivity(deps, gradNumber, numGrads);
    return 0;
}
