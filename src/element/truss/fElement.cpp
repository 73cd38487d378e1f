/*
 * Drives element routines that work on plain arrays and wraps what they write as Matrix and Vector
 * results. The tangent, damping, mass and force methods share one path: readyRoutine packs the
 * nodes' data, the result is cleared, invokefRoutine runs the routine chosen by eleType, and
 * checkSize decides whether the result stands. setDomain must accept the nodes first; until then
 * numNodes is 0 and these methods return a single zero. All elements use the same arrays, so a
 * returned reference can be overwritten by the next element, even one of another size.
 */
#include "element/truss/fElement.h"

#include <memory>

#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "domain/Domain.h"
#include "domain/Node.h"
#include "material/routines/SkelmElementRoutines.h"

namespace {

// setDomain refuses an element with more dofs than this, which keeps every index into the arrays
// below within range.
const int maxDofs = skelm::maxElementDofs;

// The work arrays the routines are handed, shared by every fElement, with
// the matrix and vector of each size viewing their first entries (the
// entry of size 0 is a 1 x 1 result of its own).
struct RoutineArrays {
    double matrix[(maxDofs + 1) * (maxDofs + 1)] = {};
    double vector[maxDofs + 1] = {};
    // Six blocks of nst values, packed by the element's actual nst and not by maxDofs;
    // readyRoutine fills them.
    double nodalValues[6 * (maxDofs + 1)] = {};
    double coords[skelm::maxCoordinates] = {};
    int nodeTags[skelm::maxCoordinates] = {};
    double nodalExtra[maxDofs + 1] = {};
    // The index is the size. An entry is made when first asked for and then kept, so elements of
    // equal size share one view.
    std::unique_ptr<Matrix> matrices[maxDofs + 1];
    std::unique_ptr<Vector> vectors[maxDofs + 1];

    // With these two in place, workMatrix and workVector never try to make a view of size 0.
    RoutineArrays() {
        matrices[0].reset(new Matrix(1, 1));
        vectors[0].reset(new Vector(1));
    }
};

RoutineArrays &arrays() {
    // Constructed at the first call; the fElement constructor makes one, so the arrays exist
    // before any result is asked for.
    static RoutineArrays shared;
    return shared;
}

} // namespace

// Negative counts are taken as 0, since converting them to an unsigned size would ask for a huge
// array. history holds three stretches: committed values, trial values and the extra ones. With
// hSize 4 and extraSize 3 it has 11 entries: 0 to 3, 4 to 7 and 8 to 10.
fElement::fElement(int tag, int classTag, int type, int dataSize, int nodeCount, int dimension,
                   int dofs, int hSize, int extraSize)
    : Element(tag, classTag),
      elementData(static_cast<std::size_t>(dataSize < 0 ? 0 : dataSize), 0.0),
      externalNodeTags(nodeCount < 0 ? 0 : nodeCount), eleType(type), ndf(dofs), numNodes(0),
      ndm(dimension), historySize(hSize < 0 ? 0 : hSize),
      extraHistorySize(extraSize < 0 ? 0 : extraSize), updateCount(0), initialStiffness(nullptr) {
    history.assign(2 * static_cast<std::size_t>(historySize) +
                       static_cast<std::size_t>(extraHistorySize),
                   0.0);
    // Until setDomain finds the nodes the element has none (numNodes 0).
    arrays();
}

// The nodes are borrowed and the work arrays shared, so the saved stiffness is all that needs
// deleting.
fElement::~fElement() {
    delete initialStiffness;
}

// size must be between 0 and maxDofs, which the limit in setDomain ensures for nst.
Matrix &fElement::workMatrix(int size) {
    RoutineArrays &a = arrays();
    // The view covers the first size * size entries: size 6 uses 36 of them, and writing there
    // also changes what a view of size 12 shows.
    if (!a.matrices[size])
        a.matrices[size].reset(new Matrix(a.matrix, size, size));
    return *a.matrices[size];
}

Vector &fElement::workVector(int size) {
    RoutineArrays &a = arrays();
    if (!a.vectors[size])
        a.vectors[size].reset(new Vector(a.vector, size));
    return *a.vectors[size];
}

// Counts the tags and not numNodes, so the answer is right even before setDomain has found the
// nodes.
int fElement::getNumNodes() const {
    return externalNodeTags.Size();
}

const ID &fElement::getNodeTags() const {
    return externalNodeTags;
}

Node **fElement::getNodePtrs() {
    return nodes.empty() ? nullptr : nodes.data();
}

int fElement::getNumDOF() const {
    return numNodes * ndf;
}

// numNodes of 0 is what the result methods test. Clearing ndm and ndf loses nothing, as the next
// setDomain reads them again from the first node.
void fElement::detach() {
    numNodes = 0;
    ndm = 0;
    ndf = 0;
}

// The nodes must all exist and agree in coordinate and dof counts, and the element must fit the
// shared arrays. A failed test detaches the element and returns before the base class is given the
// Domain.
void fElement::setDomain(Domain *theDomain) {
    if (theDomain == nullptr) {
        nodes.clear();
        detach();
        DomainItem::setDomain(nullptr);
        return;
    }
    const int count = externalNodeTags.Size();
    nodes.assign(static_cast<std::size_t>(count), nullptr);
    const char *head = "WARNING fElement::setDomain(Domain *theDomain) - node: ";
    for (int i = 0; i < count; i++) {
        int tag = externalNodeTags(i);
        Node *node = theDomain->getNode(tag);
        const char *problem = nullptr;
        if (node == nullptr) {
            problem = " does not exist in domain for ele ";
        } else if (i == 0) {
            // The first node sets the counts that the others must match, replacing those passed to
            // the constructor.
            ndm = node->getCoords().Size();
            ndf = node->getNumDOF();
        } else if (node->getCoords().Size() != ndm) {
            problem = " not in correct dimension ";
        } else if (node->getNumDOF() != ndf) {
            problem = " does not have correct #DOF ";
        }
        if (problem != nullptr) {
            *consoleStream << head << tag << problem;
            detach();
            // Comes after detach on purpose: with numNodes at 0, Print stops after its heading and
            // does not run the routine on missing nodes.
            Print(*consoleStream);
            return;
        }
        nodes[static_cast<std::size_t>(i)] = node;
    }
    // The routines' shared arrays hold so many dofs and coordinates; an
    // element that needs more is refused rather than written past them.
    int nst = count * ndf;
    if (nst > skelm::maxElementDofs || count * ndm > skelm::maxCoordinates) {
        *consoleStream << "WARNING fElement::setDomain(Domain *theDomain) - element " << getTag()
                       << " has " << nst << " dofs and " << count * ndm
                       << " coordinates; the element routines hold at most "
                       << skelm::maxElementDofs << " and " << skelm::maxCoordinates << "\n";
        detach();
        return;
    }
    DomainItem::setDomain(theDomain);
    // Set only once all tests have passed, since a nonzero value lets the result methods run the
    // routine.
    numNodes = count;
    // With the remembered displacements at zero, the first increment readyRoutine reports is the
    // whole trial displacement.
    u.assign(static_cast<std::size_t>(nst), 0.0);
    loadVector = Vector(nst);
    accelerations = Vector(nst);
    workMatrix(nst);
    workVector(nst);
}

// Packs the data node by node and returns nst. Dof d of node i is at i * ndf + d in each block,
// and the blocks lie nst apart. For two nodes of 3 dofs, nst is 6; the last dof of the second node
// has k = 5, and its trial velocity, in block 3, is at 3 * 6 + 5 = 23.
int fElement::readyRoutine(bool withMotion) {
    RoutineArrays &a = arrays();
    const int nst = numNodes * ndf;
    int k = 0;
    int c = 0;
    for (int i = 0; i < numNodes; i++) {
        Node *node = nodes[static_cast<std::size_t>(i)];
        a.nodeTags[i] = node->getTag();
        const Vector &x = node->getCoords();
        for (int d = 0; d < ndm; d++)
            a.coords[c++] = x(d);
        const Vector &trial = node->getTrialDisp();
        const Vector &committed = node->getDisp();
        for (int d = 0; d < ndf; d++, k++) {
            double *block = a.nodalValues + k;
            block[0] = trial(d);
            block[nst] = trial(d) - committed(d);
            // The change since the previous call of readyRoutine, whichever method made it. A
            // second call with the same trial displacements gives 0 here, and u must be updated
            // only after this line.
            block[2 * nst] = trial(d) - u[static_cast<std::size_t>(k)];
            // Written as zeros when motion is not wanted, because the shared array may still hold
            // another element's velocities.
            block[3 * nst] = withMotion ? node->getTrialVel()(d) : 0.0;
            block[4 * nst] = withMotion ? node->getTrialAccel()(d) : 0.0;
            block[5 * nst] = withMotion ? node->getVel()(d) : 0.0;
            u[static_cast<std::size_t>(k)] = trial(d);
        }
    }
    return nst;
}

// Runs the routine on what readyRoutine packed. The factors and request say what is wanted: (1, 0,
// 0) with 3 for the tangent, (0, 1, 0) with 3 for damping, (0, 0, 1) with 5 for mass, and zeros
// with 6 for forces. Returns nst, or -1 when fillcommon refuses.
int fElement::invokefRoutine(int inputChannel, int outputChannel, const double factors[3],
                             int request) {
    // Starting positions of the three stretches of history, counted from 1. A historySize of 4
    // gives 1, 5 and 9; without history all three stay 1.
    int first = 1;
    int second = 1;
    int third = 1;
    if (historySize != 0) {
        second = historySize + 1;
        third = 2 * historySize + 1;
    }
    int length = static_cast<int>(history.size());
    if (!fillcommon(numNodes, getTag(), inputChannel, outputChannel, first, second, third, length,
                    history.data(), factors, updateCount))
        return -1;
    int nst = numNodes * ndf;
    if (nst == 0)
        return 0;

    skelm::ElementRoutine routine = nullptr;
    switch (eleType) {
    case 1:
        routine = elmt01;
        break;
    case 2:
        routine = elmt02;
        break;
    case 3:
    case 4:
        routine = elmt03;
        break;
    case 5:
        routine = elmt05;
        break;
    // No routine runs for an unknown type, so a result cleared by the caller stays zero.
    default:
        *consoleStream << "fElement::invokefRoutine() unknown element type " << eleType << "\n";
        break;
    }
    RoutineArrays &a = arrays();
    if (routine != nullptr)
        routine(elementData.data(), a.nodalValues, a.coords, a.nodeTags, a.nodalExtra, a.matrix,
                a.vector, ndf, ndm, nst, request);
    // Receive the two lengths that initRoutine uses to size history; here history keeps its size
    // and they are dropped.
    int p1 = 0;
    int p3 = 0;
    fetchcommon(p1, p3, history.data(), length);
    return nst;
}

// Runs the routine once to learn how much history it needs, then sizes history to match. Reported
// lengths of 10 and 2 give 2 * 10 + 2 = 22 entries, all zero, so earlier history is lost.
int fElement::initRoutine(int request) {
    const double factors[3] = {0.0, 0.0, 0.0};
    if (!fillcommon(numNodes, getTag(), 0, 0, 0, 0, 0, 0, history.data(), factors, 0))
        return -1;
    int nst = numNodes * ndf;
    RoutineArrays &a = arrays();
    // The same choice as the switch in invokefRoutine; a new type has to be added in both places.
    skelm::ElementRoutine routine = eleType == 1                   ? elmt01
                                    : eleType == 2                 ? elmt02
                                    : eleType == 3 || eleType == 4 ? elmt03
                                    : eleType == 5                 ? elmt05
                                                                   : nullptr;
    if (routine != nullptr)
        routine(elementData.data(), a.nodalValues, a.coords, a.nodeTags, a.nodalExtra, a.matrix,
                a.vector, ndf, ndm, nst, request);
    if (nst < 0) {
        *consoleStream << "FATAL: fElement::fElement() - eleTag: " << getTag()
                       << " ran out of memory creating h of size " << nst << "\n";
        return -1;
    }
    int first = 0;
    int third = 0;
    fetchcommon(first, third, history.data(), 0);
    historySize = first;
    extraHistorySize = third;
    history.assign(2 * static_cast<std::size_t>(historySize < 0 ? 0 : historySize) +
                       static_cast<std::size_t>(extraHistorySize < 0 ? 0 : extraHistorySize),
                   0.0);
    return 0;
}

// A -1 from invokefRoutine can never equal the nst that readyRoutine returned, so a refusal by
// fillcommon also ends here and the caller zeroes its result.
bool fElement::checkSize(int ready, int invoked) {
    if (ready == invoked)
        return true;
    *consoleStream << "FATAL fElement::getTangentStiff() problems with incompatable nst"
                   << " ready: " << ready << " invoke: " << invoked << "\n";
    return false;
}

const Matrix &fElement::getTangentStiff() {
    if (numNodes == 0) {
        workMatrix(0).Zero();
        return workMatrix(0);
    }
    int nst = readyRoutine(false);
    Matrix &K = workMatrix(nst);
    // The shared array still holds the result of whichever element used it last.
    K.Zero();
    const double factors[3] = {1.0, 0.0, 0.0};
    if (!checkSize(nst, invokefRoutine(0, 0, factors, 3)))
        K.Zero();
    return K;
}

// Keeps the tangent found at the first call and returns it from then on. It has to be a copy,
// since getTangentStiff returns a view that later calls overwrite.
const Matrix &fElement::getInitialStiff() {
    if (initialStiffness == nullptr)
        initialStiffness = new Matrix(getTangentStiff());
    return *initialStiffness;
}

const Matrix &fElement::getDamp() {
    if (numNodes == 0) {
        workMatrix(0).Zero();
        return workMatrix(0);
    }
    // Unlike the tangent, damping is asked for with velocities and accelerations in the nodal
    // values.
    int nst = readyRoutine(true);
    Matrix &C = workMatrix(nst);
    C.Zero();
    const double factors[3] = {0.0, 1.0, 0.0};
    if (!checkSize(nst, invokefRoutine(0, 0, factors, 3)))
        C.Zero();
    return C;
}

const Matrix &fElement::getMass() {
    if (numNodes == 0) {
        workMatrix(0).Zero();
        return workMatrix(0);
    }
    int nst = readyRoutine(true);
    Matrix &M = workMatrix(nst);
    M.Zero();
    // The routine is handed the vector as well as the matrix, so both start from zero.
    workVector(nst).Zero();
    const double factors[3] = {0.0, 0.0, 1.0};
    if (!checkSize(nst, invokefRoutine(0, 0, factors, 5)))
        M.Zero();
    return M;
}

const Vector &fElement::getResistingForce() {
    if (numNodes == 0) {
        workVector(0).Zero();
        return workVector(0);
    }
    int nst = readyRoutine(false);
    Vector &P = workVector(nst);
    P.Zero();
    const double factors[3] = {0.0, 0.0, 0.0};
    if (!checkSize(nst, invokefRoutine(0, 0, factors, 6)))
        P.Zero();
    // The routine gives the forces on the element; the resisting force is
    // their opposite, less the element's own loads.
    P *= -1.0;
    // A routine force of 7 with an element load of 2 gives -7 - 2 = -9.
    P -= loadVector;
    return P;
}

const Vector &fElement::getResistingForceIncInertia() {
    if (numNodes == 0) {
        workVector(0).Zero();
        return workVector(0);
    }
    // Passing true fills in the velocities and accelerations, which getResistingForce leaves at
    // zero for the same request.
    int nst = readyRoutine(true);
    Vector &P = workVector(nst);
    P.Zero();
    const double factors[3] = {0.0, 0.0, 0.0};
    if (!checkSize(nst, invokefRoutine(0, 0, factors, 6)))
        P.Zero();
    P *= -1.0;
    return P;
}

void fElement::zeroLoad() {
    loadVector.Zero();
}

int fElement::addLoad(ElementalLoad *, double) {
    *consoleStream << "fElement::addLoad - load type unknown for truss with tag: " << getTag()
                   << "\n";
    return -1;
}

// Gathers the nodes' accelerations in the dof order of the matrix and takes mass times
// acceleration from loadVector. A mass of 2 and an acceleration of 3 change a load of 0 to -6,
// which getResistingForce then subtracts.
int fElement::addInertiaLoadToUnbalance(const Vector &accel) {
    if (numNodes == 0)
        return 0;
    int k = 0;
    for (int i = 0; i < numNodes; i++) {
        const Vector &Raccel = nodes[static_cast<std::size_t>(i)]->getRV(accel);
        for (int d = 0; d < ndf; d++)
            accelerations(k++) = Raccel(d);
    }
    loadVector.addMatrixVector(1.0, getMass(), accelerations, -1.0);
    return 0;
}

// Counts the updates since the last commit or revert, a number that invokefRoutine passes on.
// Nothing is computed here; results are worked out when asked for.
int fElement::update() {
    updateCount++;
    return 0;
}

int fElement::commitState() {
    int result = Element::commitState();
    if (result != 0)
        *consoleStream << "fElement::commitState () - failed in base class";
    // Makes the trial history the committed one: with a historySize of 4, entries 4 to 7 are
    // copied over 0 to 3. The extra stretch is not touched.
    for (int i = 0; i < historySize; i++)
        history[static_cast<std::size_t>(i)] = history[static_cast<std::size_t>(historySize + i)];
    updateCount = 0;
    return result;
}

// The reverse of commitState: the committed history is copied over the trial one, so the next run
// starts from the last commit.
int fElement::revertToLastCommit() {
    for (int i = 0; i < historySize; i++)
        history[static_cast<std::size_t>(historySize + i)] = history[static_cast<std::size_t>(i)];
    updateCount = 0;
    return 0;
}

int fElement::revertToStart() {
    return 0;
}

// Offers no responses, so no id is given out for getResponse to answer.
ResponseHandle *fElement::setResponse(const char **, int, Information &) {
    return nullptr;
}

int fElement::getResponse(int, Information &) {
    return -1;
}

int fElement::setParameter(const char **, int, Information &) {
    return 0;
}

int fElement::updateParameter(int, Information &) {
    return 0;
}

int fElement::activateParameter(int) {
    return 0;
}

int fElement::displaySelf(Renderer &, int, float) {
    return 0;
}

void fElement::Print(MessageStream &s, int) {
    s << "fElement::Print() - can only print to cerr at present\n";
    // Without nodes there is nothing to pack for the routine, so only the heading is printed.
    if (numNodes == 0)
        return;
    readyRoutine(false);
    const double factors[3] = {0.0, 0.0, 0.0};
    // The routine's report goes to this stream and to standard output.
    MessageStream *before = skelm::setChannelStream(&s);
    invokefRoutine(-1, 1, factors, 4);
    // Restores the earlier stream, so later reports do not go to s after this call has ended.
    skelm::setChannelStream(before);
}

int fElement::sendSelf(int, ObjectChannel &) {
    *consoleStream << "fElement::sendSelf() - not yet implemented\n";
    return -1;
}

int fElement::recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) {
    *consoleStream << "fElement::recvSelf() - not yet implemented\n";
    return -1;
}
