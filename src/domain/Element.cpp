#include "domain/Element.h"

#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/Node.h"

namespace {

// Work storage shared by every element with the same number of dofs: one
// n x n matrix and two n-vectors per dof count, freed at exit.
struct PoolEntry {
    std::unique_ptr<Matrix> matrix;
    std::unique_ptr<Vector> first;
    std::unique_ptr<Vector> second;
};

std::vector<PoolEntry> &pool() {
    static std::vector<PoolEntry> entries;
    return entries;
}

[[noreturn]] void outOfMemory(const char *message) {
    *consoleStream << message;
    std::exit(-1);
}

} // namespace

namespace {
long long lastElementIdentity = 0;
}

Element::Element(int tag, int classTag)
    : DomainItem(tag, classTag), alphaM(0.0), betaK(0.0), betaK0(0.0), betaKc(0.0), Kc(nullptr),
      matrixIndex(-1), identity(++lastElementIdentity) {}

Element::~Element() {
    delete Kc;
    delete keptRayleigh;
    delete keptStiffness;
}

// An element that names no parameters answers "not found" for every word:
// an identifier of 0 would be taken for a parameter that was found.
int Element::setParameter(const char **, int, Information &) {
    return -1;
}

int Element::updateParameter(int, Information &) {
    return -1;
}

bool Element::hasConstantTangent() const {
    return false;
}

void Element::forgetKeptMatrices() {
    rayleighKept = false;
    keptStiffnessStamp = 0;
}

void Element::tellParameterChange() {
    Domain *theDomain = getDomain();
    if (theDomain != nullptr)
        theDomain->parameterChange();
}

long long Element::currentParameterStamp() const {
    const Domain *theDomain = getDomain();
    return theDomain != nullptr ? theDomain->getParameterStamp() : 0;
}

int Element::activateParameter(int parameterID) {
    activeParameterID = parameterID;
    return 0;
}

int Element::commitState() {
    if (Kc != nullptr) {
        *Kc = getTangentStiff();
        // The kept D holds the committed tangent it was formed with.
        rayleighKept = false;
    }
    return 0;
}

int Element::revertToStart() {
    return 0;
}

int Element::update() {
    return 0;
}

bool Element::isSubdomain() {
    return false;
}

void Element::joinPool() {
    int n = getNumDOF();
    auto &entries = pool();
    for (std::size_t i = 0; i < entries.size(); i++) {
        if (entries[i].matrix->noRows() == n) {
            matrixIndex = static_cast<int>(i);
            return;
        }
    }
    PoolEntry entry;
    try {
        entry.matrix = std::make_unique<Matrix>(n, n);
        if (n > 0 && entry.matrix->noRows() != n)
            outOfMemory("Element::getTheMatrix - out of memory\n");
        entry.first = std::make_unique<Vector>(n);
        entry.second = std::make_unique<Vector>(n);
        if (entry.first->Size() != n || entry.second->Size() != n)
            outOfMemory("Element::getTheVector - out of memory\n");
        entries.push_back(std::move(entry));
    } catch (const std::bad_alloc &) {
        outOfMemory("Element::getTheMatrix - out of memory\n");
    }
    matrixIndex = static_cast<int>(entries.size()) - 1;
}

void Element::getRayleighDampingFactors(double &theAlphaM, double &theBetaK, double &theBetaK0,
                                        double &theBetaKc) const {
    theAlphaM = alphaM;
    theBetaK = betaK;
    theBetaK0 = betaK0;
    theBetaKc = betaKc;
}

int Element::setRayleighDampingFactors(double newAlphaM, double newBetaK, double newBetaK0,
                                       double newBetaKc) {
    if (newAlphaM != alphaM || newBetaK != betaK || newBetaK0 != betaK0 || newBetaKc != betaKc) {
        tellParameterChange();
        rayleighKept = false;
    }
    alphaM = newAlphaM;
    betaK = newBetaK;
    betaK0 = newBetaK0;
    betaKc = newBetaKc;

    if (matrixIndex == -1)
        joinPool();

    if (betaKc == 0.0) {
        delete Kc;
        Kc = nullptr;
    } else if (Kc == nullptr) {
        const Matrix &K = getTangentStiff();
        Kc = new (std::nothrow) Matrix(K);
        if (Kc == nullptr || Kc->noRows() != K.noRows()) {
            delete Kc;
            Kc = nullptr;
            *consoleStream << "WARNING - ELEMENT::setRayleighDampingFactors - out of memory\n";
            betaKc = 0.0;
        }
    }
    return 0;
}

const Matrix &Element::getDamp() {
    if (matrixIndex == -1)
        setRayleighDampingFactors(0.0, 0.0, 0.0, 0.0);
    Matrix &D = *pool()[matrixIndex].matrix;
    D.Zero();
    if (alphaM != 0.0)
        D.addMatrix(0.0, getMass(), alphaM);
    if (betaK != 0.0)
        D.addMatrix(1.0, getTangentStiff(), betaK);
    if (betaK0 != 0.0)
        D.addMatrix(1.0, getInitialStiff(), betaK0);
    if (betaKc != 0.0 && Kc != nullptr)
        D.addMatrix(1.0, *Kc, betaKc);
    return D;
}

const Matrix &Element::getMass() {
    if (matrixIndex == -1)
        setRayleighDampingFactors(0.0, 0.0, 0.0, 0.0);
    Matrix &M = *pool()[matrixIndex].matrix;
    M.Zero();
    return M;
}

// Lays the nodes' committed accelerations (or trial velocities) end to end,
// node after node. Nodes whose dofs do not add up to the element's are cut
// off at the element's size instead of writing past the pool vector.
void Element::gatherNodeValues(Vector &into, bool committedAccelerations) {
    into.Zero();
    Node **nodes = getNodePtrs();
    int numNodes = getNumNodes();
    int size = into.Size();
    int position = 0;
    for (int i = 0; i < numNodes && nodes != nullptr; i++) {
        if (nodes[i] == nullptr)
            continue;
        const Vector &values =
            committedAccelerations ? nodes[i]->getAccel() : nodes[i]->getTrialVel();
        for (int j = 0; j < values.Size() && position < size; j++)
            into(position++) = values(j);
    }
}

const Vector &Element::getResistingForceIncInertia() {
    if (matrixIndex == -1)
        setRayleighDampingFactors(0.0, 0.0, 0.0, 0.0);
    PoolEntry &entry = pool()[matrixIndex];
    Vector &P = *entry.second;
    Vector &work = *entry.first;

    P = getResistingForce();
    // The inertia term uses the committed accelerations.
    gatherNodeValues(work, true);
    P.addMatrixVector(1.0, getMass(), work, 1.0);
    gatherNodeValues(work, false);
    // The Rayleigh matrix, also for elements whose getDamp adds damping of
    // their own (a truss returns its material's viscous tangent there).
    P.addMatrixVector(1.0, rayleighMatrix(), work, 1.0);
    return P;
}

const Matrix &Element::rayleighMatrix() {
    const long long stamp = currentParameterStamp();
    // Kept only after the element promised constant matrices at this stamp.
    if (rayleighKept && keptRayleighStamp == stamp && stamp != 0)
        return *keptRayleigh;
    if (stamp == 0 || !hasConstantTangent())
        return Element::getDamp();
    const Matrix &D = Element::getDamp();
    if (keptRayleigh == nullptr || keptRayleigh->noRows() != D.noRows()) {
        delete keptRayleigh;
        keptRayleigh = new (std::nothrow) Matrix(D);
        if (keptRayleigh == nullptr || keptRayleigh->noRows() != D.noRows()) {
            // Without room for a copy the pool's matrix serves, formed anew.
            delete keptRayleigh;
            keptRayleigh = nullptr;
            rayleighKept = false;
            return D;
        }
    } else {
        *keptRayleigh = D;
    }
    keptRayleighStamp = stamp;
    rayleighKept = true;
    return *keptRayleigh;
}

const Matrix *Element::keptTangentStiff() {
    const long long stamp = currentParameterStamp();
    // Kept only after the element promised constant matrices at this stamp.
    if (keptStiffness != nullptr && keptStiffnessStamp == stamp && stamp != 0)
        return keptStiffness;
    if (stamp == 0 || !hasConstantTangent())
        return nullptr;
    const Matrix &K = getTangentStiff();
    if (keptStiffness == nullptr || keptStiffness->noRows() != K.noRows() ||
        keptStiffness->noCols() != K.noCols()) {
        delete keptStiffness;
        keptStiffness = new (std::nothrow) Matrix(K);
        if (keptStiffness == nullptr || keptStiffness->noRows() != K.noRows()) {
            delete keptStiffness;
            keptStiffness = nullptr;
            return nullptr;
        }
    } else {
        *keptStiffness = K;
    }
    keptStiffnessStamp = stamp;
    return keptStiffness;
}

const Vector &Element::getRayleighDampingForces() {
    if (matrixIndex == -1)
        setRayleighDampingFactors(0.0, 0.0, 0.0, 0.0);
    PoolEntry &entry = pool()[matrixIndex];
    Vector &work = *entry.first;
    gatherNodeValues(work, false);
    entry.second->addMatrixVector(0.0, rayleighMatrix(), work, 1.0);
    return *entry.second;
}

ResponseHandle *Element::setResponse(const char **, int, Information &) {
    return nullptr;
}

int Element::getResponse(int, Information &) {
    return -1;
}

int Element::addInertiaLoadSensitivityToUnbalance(const Vector &, bool) {
    return 0;
}

// An element without sensitivities of its own answers a one-entry zero,
// which the analysis's view of the element adds nothing from. When one of its
// own parameters is the one being differentiated, that zero would be a wrong
// derivative taken for a right one, so it is said.
const Vector &Element::getResistingForceSensitivity(int) {
    static const Vector noSensitivity(1);
    if (activeParameterID != 0)
        *consoleStream << "WARNING Element::getResistingForceSensitivity() - element " << getTag()
                       << " carries no response sensitivities; the derivative of its "
                       << "resisting force with respect to parameter " << activeParameterID
                       << " is taken as zero\n";
    return noSensitivity;
}

const Matrix &Element::getInitialStiffSensitivity(int) {
    static const Matrix noSensitivity(1, 1);
    return noSensitivity;
}

const Matrix &Element::getMassSensitivity(int) {
    static const Matrix noSensitivity(1, 1);
    return noSensitivity;
}

int Element::commitSensitivity(int, int) {
    return 0;
}
