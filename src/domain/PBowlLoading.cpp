/*
 * Reads two motion histories and a list of elements from files, turns them once into a table of
 * nodal forces per time step, and interpolates that table at each load application. The
 * displacement file must be read first, because its step count sets the columns of the
 * acceleration history. The first applyLoad runs CompPBLoads, which sorts the nodes into boundary
 * and inner lists and builds bowlLoads; getNodalLoad and loadAt then only read that table. A null
 * bowlLoads means that there is nothing to apply. sendSelf and recvSelf share one header layout
 * and must change together.
 */
#include "domain/PBowlLoading.h"

#include <cerrno>
#include <cmath>
#include <iostream>
#include <vector>

#include "core/ClassTags.h"
#include "core/ID.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/SystemReason.h"
#include "domain/Domain.h"
#include "domain/Element.h"
#include "domain/Node.h"
#include "domain/ValueFileReader.h"
#include "persistence/ObjectChannel.h"

namespace {

const char *const prefix = "WARNING - PBowlLoading::PBowlLoading()";

// A null name becomes an empty string here, since writing a null char pointer to a stream is not
// allowed.
const char *nameOf(const char *fileName) {
    return fileName != nullptr ? fileName : "";
}

// A count or a tag read as a real: the whole number, or -1 for a value that
// is none or lies beyond what an int holds.
int wholeNumber(double value) {
    // The range test is written as a negation so that NaN, for which both comparisons are false,
    // also gives -1. It must come before the cast, because converting a double beyond the range of
    // int is undefined. So 12.0 gives 12, while 12.5, -3.0 and 3e9 give -1.
    if (!(value >= 0.0 && value <= 2147483647.0) || value != std::floor(value))
        return -1;
    return static_cast<int>(value);
}

// The position of `tag` in the list, or -1.
int find(const ID &list, int tag) {
    for (int i = 0; i < list.Size(); i++)
        if (list(i) == tag)
            return i;
    return -1;
}

} // namespace

// The pattern starts incomplete, and complete becomes true only on the last line, so each early
// return leaves a pattern that isComplete() reports as unusable.
PBowlLoading::PBowlLoading(int tag, const char *PBEleFileName, const char *DispfName,
                           const char *AccefName, double theTimeIncr, double theFactor,
                           double xplus, double xminus, double yplus, double yminus, double zplus,
                           double zminus)
    : LoadPattern(tag, classTags::pattern::PBowlLoading), partDbTags{0, 0, 0, 0, 0, 0},
      numDispValues(0), numAccelValues(0), numTimeSteps(0), timeIncr(theTimeIncr),
      cFactor(theFactor), xPlus(xplus), xMinus(xminus), yPlus(yplus), yMinus(yminus), zPlus(zplus),
      zMinus(zminus), loadsComputed(false), complete(false), ndof(0) {
    // Unreadable input makes an incomplete pattern that the command refuses,
    // instead of ending the program.
    int accelSteps = 0;
    // The 0 for columns tells readHistory to take the column count from the file's own first
    // number, which also ends up in numTimeSteps.
    if (!readHistory(DispfName, "1", 0, dispHistory, numDispValues, numTimeSteps))
        return;
    if (numTimeSteps == 0) {
        *consoleStream << prefix << " - Time steps for displacement equal to zero... "
                       << nameOf(DispfName) << "\n";
        return;
    }
    // The displacement step count is passed as the column count, so both histories share one
    // column per step even if the acceleration file declares another number. Such a difference
    // only causes the warning below; the pattern still goes on.
    if (!readHistory(AccefName, "2", numTimeSteps, accelHistory, numAccelValues, accelSteps))
        return;
    if (accelSteps != numTimeSteps)
        *consoleStream << prefix
                       << " - Time steps for displacement not equal to that for acceleration... "
                       << nameOf(AccefName) << "\n";
    if (!readElements(PBEleFileName))
        return;
    complete = true;
}

// Starts with no parts and complete false; recvSelf later replaces the numbers and both flags with
// those of the sender.
PBowlLoading::PBowlLoading()
    : LoadPattern(0, classTags::pattern::PBowlLoading), partDbTags{0, 0, 0, 0, 0, 0},
      numDispValues(0), numAccelValues(0), numTimeSteps(0), timeIncr(0.0), cFactor(0.0), xPlus(0.0),
      xMinus(0.0), yPlus(0.0), yMinus(0.0), zPlus(0.0), zMinus(0.0), loadsComputed(false),
      complete(false), ndof(0) {}

// Defaulted here and not in the header, because the header only declares ID and Matrix, and
// unique_ptr needs their full definitions to delete them.
PBowlLoading::~PBowlLoading() = default;

// Reads a file made of a step count followed by the values. It returns false only when the file
// gives no numbers at all; a file with a count but no usable values returns true and leaves
// history null, which CompPBLoads checks for later. The count found goes out through declared, the
// number of values after it through numValues.
bool PBowlLoading::readHistory(const char *fileName, const char *which, int columns,
                               std::unique_ptr<Matrix> &history, int &numValues, int &declared) {
    std::vector<double> values;
    const bool read = valuefile::readNumbers(fileName, values, "PBowlLoading::PBowlLoading()");
    // errno is picked up before the message is written, because the output itself may change it.
    if (!read || values.empty()) {
        // An empty file opened well: the system has no reason to give.
        const int error = read ? 0 : errno;
        *consoleStream << prefix << " - could not open file " << nameOf(fileName)
                       << systemReason(error) << "\n";
        return false;
    }
    // A first number that is negative, fractional or too large counts as 0 steps. For the
    // displacement file the constructor then stops with its own message.
    declared = wholeNumber(values[0]);
    if (declared < 0)
        declared = 0;
    std::cerr << "timesteps" << which << "= " << declared;
    // The leading count is not one of the values, hence the 1 taken off.
    numValues = static_cast<int>(values.size()) - 1;
    // The displacement file gives the columns; the acceleration file is
    // laid out in the same columns.
    if (columns == 0)
        columns = declared;
    if (columns <= 0 || numValues == 0)
        return true;
    if (numValues % columns != 0)
        *consoleStream << prefix << " - Input data not sufficient...Patched with zeros "
                       << nameOf(fileName) << "\n";
    // Each row is one degree of freedom and each column one time step, so 12 values over 3 steps
    // make 4 rows.
    const int rows = numValues / columns;
    if (rows == 0)
        return true;
    history = std::make_unique<Matrix>(rows, columns);
    // Column by column, each in row order.
    std::size_t next = 1;
    // With 4 rows and 3 columns, values[1] to values[4] fill column 0, values[5] to values[8]
    // column 1 and values[9] to values[12] column 2. next starts at 1 to skip the count, and it
    // cannot run past the end because rows times columns is at most numValues.
    for (int j = 0; j < columns; j++)
        for (int i = 0; i < rows; i++)
            (*history)(i, j) = values[next++];
    return true;
}

// Expects a count followed by that many element tags. The list is stored only once the count has
// been confirmed, so on failure bowlElements stays null.
bool PBowlLoading::readElements(const char *fileName) {
    std::vector<double> values;
    const bool read = valuefile::readNumbers(fileName, values, "PBowlLoading::PBowlLoading()");
    if (!read || values.empty()) {
        // An empty file opened well: the system has no reason to give.
        const int error = read ? 0 : errno;
        *consoleStream << prefix << " - could not open file " << nameOf(fileName)
                       << systemReason(error) << "\n";
        return false;
    }
    const int declared = wholeNumber(values[0]);
    int count = 0;
    // Counting stops at the first number that is not a valid tag. For the file 3 11 12 13 the
    // count is 3 and matches; for 3 11 12.5 13 it stops at 1 and the file is refused.
    for (std::size_t i = 1; i < values.size() && wholeNumber(values[i]) >= 0; i++)
        count++;
    // An unusable declared count is -1 here, which no count can equal, so that case is refused
    // too.
    if (count != declared) {
        *consoleStream << prefix
                       << " - Number of plastic bowl elements not equal to the number of elements "
                          "provided... "
                       << count << declared << nameOf(fileName) << "\n";
        return false;
    }
    // A declared count of 0 with no tags is accepted and leaves bowlElements null; CompPBLoads
    // then returns without building forces.
    if (declared > 0) {
        // The cast needs no further check, because the loop above has already accepted each of
        // these numbers as a whole number within int range.
        bowlElements = std::make_unique<ID>(declared);
        for (int i = 0; i < declared; i++)
            (*bowlElements)(i) = static_cast<int>(values[i + 1]);
    }
    return true;
}

bool PBowlLoading::boxIsDegenerate() const {
    if (xPlus == xMinus || yPlus == yMinus || zPlus == zMinus) {
        *consoleStream << "PBowlLoading::CompPBLoads() - Boundary node specification not correct..."
                       << "\n";
        return true;
    }
    return false;
}

// A point is on the boundary when one coordinate equals a face and the other two lie within the
// box, edges included. With x and y from -10 to 10 and z from -5 to 0, the point (10, 3, -2) is on
// it, but (10, 12, -2) is only in the plane of a face. The comparison has no tolerance, so
// coordinates must equal the box values exactly. Each minus value must be the smaller one, or its
// range test holds for no point.
bool PBowlLoading::onBoundary(double x, double y, double z) const {
    const bool inX = xMinus <= x && x <= xPlus;
    const bool inY = yMinus <= y && y <= yPlus;
    const bool inZ = zMinus <= z && z <= zPlus;
    return ((x == xPlus || x == xMinus) && inY && inZ) ||
           ((y == yPlus || y == yMinus) && inX && inZ) ||
           ((z == zPlus || z == zMinus) && inX && inY);
}

void PBowlLoading::CompPBLoads() {
    // Set before any early return, so that a pattern which cannot build its forces tries only once
    // and does not repeat its messages at every applyLoad.
    loadsComputed = true;
    Domain *theDomain = getDomain();
    if (theDomain == nullptr || bowlElements == nullptr || bowlElements->Size() == 0)
        return;
    // The box matters only for sorting the nodes, so it is checked while no boundary list exists
    // yet.
    if (boundaryNodes == nullptr && boxIsDegenerate())
        return;

    // The distinct nodes of the bowl elements, in the order first met.
    std::vector<int> collected;
    // Neighbouring elements share nodes, so each tag is looked up among those already collected. A
    // node listed twice would have its load added twice by applyLoad.
    for (int e = 0; e < bowlElements->Size(); e++) {
        Element *element = theDomain->getElement((*bowlElements)(e));
        if (element == nullptr)
            continue;
        const ID &tags = element->getNodeTags();
        for (int a = 0; a < tags.Size(); a++) {
            bool known = false;
            for (int t : collected)
                known = known || t == tags(a);
            if (!known)
                collected.push_back(tags(a));
        }
    }
    // Tags without a node in the domain are left out of both lists, so applyLoad never asks for
    // them. A node with fewer than three coordinates cannot be tested against the box and counts
    // as inner.
    std::vector<int> boundary, inner;
    for (int tag : collected) {
        Node *node = theDomain->getNode(tag);
        if (node == nullptr)
            continue;
        const Vector &c = node->getCoords();
        if (c.Size() >= 3 && onBoundary(c(0), c(1), c(2)))
            boundary.push_back(tag);
        else
            inner.push_back(tag);
    }
    // Both lists are stored even when the method stops below for lack of a boundary node or of an
    // acceleration history.
    boundaryNodes = std::make_unique<ID>(static_cast<int>(boundary.size()));
    for (std::size_t i = 0; i < boundary.size(); i++)
        (*boundaryNodes)(static_cast<int>(i)) = boundary[i];
    bowlNodes = std::make_unique<ID>(static_cast<int>(inner.size()));
    for (std::size_t i = 0; i < inner.size(); i++)
        (*bowlNodes)(static_cast<int>(i)) = inner[i];
    // Without a boundary node there is no coupling to load, and without an
    // acceleration history no motion to bring in: said, rather than an
    // analysis that runs on without its earthquake.
    if (boundary.empty() || accelHistory == nullptr) {
        *consoleStream << "PBowlLoading::CompPBLoads() - "
                       << (boundary.empty() ? "no bowl node lies on the faces of the box"
                                            : "no acceleration history")
                       << "; the pattern applies no loads\n";
        return;
    }

    // The first boundary node sets the number of degrees of freedom for the whole bowl. Row
    // numbers and matrix blocks are computed from it, so elements whose matrices do not fit this
    // count are skipped below. The node surely exists, since only found nodes entered the list.
    ndof = theDomain->getNode(boundary[0])->getNumDOF();
    // The acceleration history fixes the number of rows of the force table. F is summed with +=
    // over the elements, so it depends on a new Matrix starting out as zeros.
    const int rows = accelHistory->noRows();
    const int steps = numTimeSteps;
    Matrix F(rows, steps);
    // A missing displacement history gives 0 rows, which makes the row test below fail before
    // dispHistory is ever dereferenced. The stiffness part then contributes nothing.
    const int dispRows = dispHistory != nullptr ? dispHistory->noRows() : 0;
    for (int e = 0; e < bowlElements->Size(); e++) {
        Element *element = theDomain->getElement((*bowlElements)(e));
        if (element == nullptr) {
            *consoleStream << "PBowlLoading::CompPBLoads() - no element " << (*bowlElements)(e)
                           << " in the domain\n";
            continue;
        }
        const ID &tags = element->getNodeTags();
        const int m = tags.Size();
        const int size = ndof * m;
        // Local matrices, because blocks in them are set to zero below.
        Matrix Me(element->getMass());
        Matrix Ke(element->getTangentStiff());
        if (Me.noRows() != size || Ke.noRows() != size) {
            *consoleStream << "PBowlLoading::CompPBLoads() - element " << (*bowlElements)(e)
                           << " has not " << ndof << " dofs at each node\n";
            continue;
        }
        // Only the blocks that couple a boundary with an inner node stay.
        for (int p = 0; p < m; p++)
            for (int q = 0; q < m; q++) {
                // p and q are nodes of the element, and each pair owns an ndof by ndof block. If
                // both are boundary nodes or both inner nodes, the block is cleared. With 3
                // degrees of freedom, the pair p = 1, q = 2 covers rows 3 to 5 and columns 6 to 8.
                const bool pOnBoundary = find(*boundaryNodes, tags(p)) >= 0;
                const bool qOnBoundary = find(*boundaryNodes, tags(q)) >= 0;
                if (pOnBoundary != qOnBoundary)
                    continue;
                for (int i = 0; i < ndof; i++)
                    for (int j = 0; j < ndof; j++) {
                        Me(ndof * p + i, ndof * q + j) = 0.0;
                        Ke(ndof * p + i, ndof * q + j) = 0.0;
                    }
            }
        // The element's share of the histories, all steps at once.
        Matrix Ae(size, steps), Ue(size, steps);
        for (int p = 0; p < m; p++)
            for (int k = 0; k < ndof; k++) {
                // Maps a node and degree of freedom to its row in the histories: with ndof 3, node
                // 5 and k = 1 the row is 3 * 4 + 1 = 13. An entry outside a history is not copied,
                // so a short file leaves that motion at zero.
                const int row = ndof * (tags(p) - 1) + k;
                for (int j = 0; j < steps; j++) {
                    if (row >= 0 && row < rows && j < accelHistory->noCols())
                        Ae(ndof * p + k, j) = (*accelHistory)(row, j);
                    if (row >= 0 && row < dispRows && j < dispHistory->noCols())
                        Ue(ndof * p + k, j) = (*dispHistory)(row, j);
                }
            }
        // The 0.0 in the first product discards what Fe held, and the 1.0 in the second keeps the
        // mass part while the stiffness part is added.
        Matrix Fe(size, steps);
        Fe.addMatrixProduct(0.0, Me, Ae, 1.0);
        Fe.addMatrixProduct(1.0, Ke, Ue, 1.0);
        for (int p = 0; p < m; p++)
            for (int k = 0; k < ndof; k++) {
                const int row = ndof * (tags(p) - 1) + k;
                if (row < 0 || row >= rows)
                    continue;
                // A node shared by several elements gets the sum of their shares, which is why
                // this adds and does not assign.
                for (int j = 0; j < steps; j++)
                    F(row, j) += Fe(ndof * p + k, j);
            }
    }
    // Stored only after the last element, so a non-null bowlLoads always stands for a finished
    // table together with both node lists.
    bowlLoads = std::make_unique<Matrix>(F);
}

// Column j holds the force at time (j + 1) * timeIncr. With an increment of 0.02 and time 0.05 the
// position is 2.5, so the result lies halfway between columns 1 and 2. Negative times, an
// increment that is not positive and rows outside the table give 0.
double PBowlLoading::loadAt(int row, double time) const {
    const Matrix &B = *bowlLoads;
    if (row < 0 || row >= B.noRows() || time < 0.0 || timeIncr <= 0.0)
        return 0.0;
    const double position = time / timeIncr;
    const double g = std::floor(position);
    // g is compared as a double before the cast, so a very large time never reaches the conversion
    // to int.
    if (g < numTimeSteps) {
        const int column = static_cast<int>(g);
        // Before the first step the forces grow from zero at time 0.
        const double before = column > 0 ? B(row, column - 1) : 0.0;
        return (before + (B(row, column) - before) * (position - g)) * cFactor;
    }
    // From the time of the last column the force holds its last value for less than one more
    // increment. With 100 steps this covers positions from 100 up to, but not including, 101;
    // beyond that the force is 0.
    if (g == numTimeSteps)
        return B(row, numTimeSteps - 1) * cFactor;
    return 0.0;
}

// The result refers to the member nodalLoad, which the next call overwrites, so use or copy it
// first. An unknown node gives the separate member noLoad, so its size stays 0 whatever nodalLoad
// was resized to.
const Vector &PBowlLoading::getNodalLoad(int nodeTag, double time) {
    Domain *theDomain = getDomain();
    Node *node = theDomain != nullptr ? theDomain->getNode(nodeTag) : nullptr;
    if (node == nullptr) {
        *consoleStream << "PBowlLoading::getNodalLoad() - no nodes associtated to the nodeTag "
                       << nodeTag << "\n";
        return noLoad;
    }
    const int numDOF = node->getNumDOF();
    if (nodalLoad.Size() != numDOF)
        nodalLoad.resize(numDOF);
    nodalLoad.Zero();
    if (bowlLoads == nullptr)
        return nodalLoad;
    // A node may have more degrees of freedom than the ndof of the table; the extra entries keep
    // the zeros set above. Going past ndof would read rows of the next node.
    for (int k = 0; k < numDOF && k < ndof; k++)
        nodalLoad(k) = loadAt(ndof * (nodeTag - 1) + k, time);
    return nodalLoad;
}

void PBowlLoading::applyLoad(double time) {
    Domain *theDomain = getDomain();
    if (theDomain == nullptr)
        return;
    // The forces are built here and not in the constructor, since they need the domain and the
    // element matrices. A received pattern whose forces were already built arrives with the flag
    // set and skips this step.
    if (!loadsComputed)
        CompPBLoads();
    if (bowlLoads == nullptr)
        return;
    // The factor -1.0 subtracts the forces at the boundary nodes, while the inner nodes below add
    // theirs. A load of size 0 means that the node is no longer in the domain, so the size test
    // also protects the getNode call that follows.
    for (int i = 0; i < boundaryNodes->Size(); i++) {
        const int tag = (*boundaryNodes)(i);
        const Vector &load = getNodalLoad(tag, time);
        if (load.Size() > 0)
            theDomain->getNode(tag)->addunbalLoad(load, -1.0);
    }
    for (int i = 0; i < bowlNodes->Size(); i++) {
        const int tag = (*bowlNodes)(i);
        const Vector &load = getNodalLoad(tag, time);
        if (load.Size() > 0)
            theDomain->getNode(tag)->addunbalLoad(load, 1.0);
    }
}

void PBowlLoading::Print(MessageStream &, int) {
    *consoleStream << "PBowlLoading::Print() - not yet implemented\n";
}

LoadPattern *PBowlLoading::getCopy() {
    *consoleStream << "PBowlLoading::getCopy() - not yet implemented\n";
    return nullptr;
}

namespace {

// The rows and columns of an optional matrix, -1 for none.
void putShape(ID &header, int at, const Matrix *m) {
    header(at) = m != nullptr ? m->noRows() : -1;
    header(at + 1) = m != nullptr ? m->noCols() : -1;
}

// A received shape: none, or sizes that a saved pattern can have (a damaged
// message must not ask for more memory than a model holds).
bool shapeFits(int rows, int columns) {
    if (rows == -1 && columns == -1)
        return true;
    // The cast to long long comes before the product, which could overflow an int: 100000 by
    // 100000 is 10000000000, well above the limit of 268435456 entries. A shape with only one -1
    // fails here as well.
    return rows >= 0 && columns >= 0 && static_cast<long long>(rows) * columns <= (1LL << 28);
}

} // namespace

// An ID of 23: the tag, the flags (complete, forces assembled), the dof
// count, the step and value counts, the rows and columns of the three
// matrices and the sizes of the three lists (-1 for a part the pattern does
// not have), a spare 0 and the database tags of the six parts; a Vector of the time increment, the
// factor and the box; then each part present under its own database tag.
int PBowlLoading::sendSelf(int commitTag, ObjectChannel &channel) {
    // The header goes first, because recvSelf needs its sizes and tags before it can ask for any
    // other part.
    const int dbTag = getDbTag();
    // Tags are drawn once and kept, so later sends store the parts under the same tags. Absent
    // parts get one as well, ready for the forces if they are built after the first send.
    for (int &partTag : partDbTags)
        if (partTag == 0)
            partTag = channel.newDbTag();

    ID header(23);
    header(0) = getTag();
    header(1) = complete ? 1 : 0;
    header(2) = loadsComputed ? 1 : 0;
    header(3) = ndof;
    header(4) = numTimeSteps;
    header(5) = numDispValues;
    header(6) = numAccelValues;
    putShape(header, 7, dispHistory.get());
    putShape(header, 9, accelHistory.get());
    putShape(header, 11, bowlLoads.get());
    // The order of this array must match the last three entries of Part before partCount, since
    // list p is sent under partDbTags[3 + p].
    const ID *lists[3] = {bowlElements.get(), bowlNodes.get(), boundaryNodes.get()};
    for (int p = 0; p < 3; p++)
        header(13 + p) = lists[p] != nullptr ? lists[p]->Size() : -1;
    header(16) = 0;
    for (int p = 0; p < partCount; p++)
        header(17 + p) = partDbTags[p];
    if (channel.sendID(dbTag, commitTag, header) < 0) {
        *consoleStream << "PBowlLoading::sendSelf() - channel failed to send the ID\n";
        return -1;
    }
    Vector data(8);
    data(0) = timeIncr;
    data(1) = cFactor;
    data(2) = xPlus;
    data(3) = xMinus;
    data(4) = yPlus;
    data(5) = yMinus;
    data(6) = zPlus;
    data(7) = zMinus;
    if (channel.sendVector(dbTag, commitTag, data) < 0) {
        *consoleStream << "PBowlLoading::sendSelf() - channel failed to send the Vector\n";
        return -1;
    }
    // Same order as dispPart, accelPart and loadsPart, so p serves as index for both the matrix
    // and its tag.
    const Matrix *matrices[3] = {dispHistory.get(), accelHistory.get(), bowlLoads.get()};
    for (int p = 0; p < 3; p++)
        if (matrices[p] != nullptr &&
            channel.sendMatrix(partDbTags[p], commitTag, *matrices[p]) < 0) {
            *consoleStream << "PBowlLoading::sendSelf() - channel failed to send a Matrix\n";
            return -1;
        }
    for (int p = 0; p < 3; p++)
        if (lists[p] != nullptr && channel.sendID(partDbTags[3 + p], commitTag, *lists[p]) < 0) {
            *consoleStream << "PBowlLoading::sendSelf() - channel failed to send an ID\n";
            return -1;
        }
    return 0;
}

int PBowlLoading::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &) {
    const int dbTag = getDbTag();
    ID header(23);
    if (channel.recvID(dbTag, commitTag, header) < 0) {
        *consoleStream << "PBowlLoading::recvSelf() - channel failed to recv the ID\n";
        return -1;
    }
    Vector data(8);
    if (channel.recvVector(dbTag, commitTag, data) < 0) {
        *consoleStream << "PBowlLoading::recvSelf() - channel failed to recv the Vector\n";
        return -1;
    }
    // Every size is checked before anything is allocated from it. A list size of -1 stands for an
    // absent list and is allowed.
    const int listSizes[3] = {header(13), header(14), header(15)};
    bool fits = header(4) >= 0 && header(3) >= 0;
    for (int p = 0; p < 3; p++)
        fits = fits && shapeFits(header(7 + 2 * p), header(8 + 2 * p)) && listSizes[p] >= -1 &&
               listSizes[p] <= (1 << 28);
    if (!fits) {
        *consoleStream << "PBowlLoading::recvSelf() - the saved pattern is damaged\n";
        return -1;
    }

    // The parts are read apart, so that a failed receive leaves the pattern
    // as it was.
    std::unique_ptr<Matrix> matrices[3];
    // Matrix p finds its shape at 7 + 2p and its tag at 17 + p: for the accelerations, p = 1,
    // these are entries 9, 10 and 18. Absent matrices are not asked for, just as sendSelf does not
    // send them.
    for (int p = 0; p < 3; p++) {
        const int rows = header(7 + 2 * p);
        const int columns = header(8 + 2 * p);
        if (rows < 0)
            continue;
        matrices[p] = std::make_unique<Matrix>(rows, columns);
        if (channel.recvMatrix(header(17 + p), commitTag, *matrices[p]) < 0) {
            *consoleStream << "PBowlLoading::recvSelf() - channel failed to recv a Matrix\n";
            return -1;
        }
    }
    std::unique_ptr<ID> lists[3];
    // The tags of the lists follow those of the three matrices, so list p uses entry 20 + p.
    for (int p = 0; p < 3; p++) {
        if (listSizes[p] < 0)
            continue;
        lists[p] = std::make_unique<ID>(listSizes[p]);
        if (channel.recvID(header(20 + p), commitTag, *lists[p]) < 0) {
            *consoleStream << "PBowlLoading::recvSelf() - channel failed to recv an ID\n";
            return -1;
        }
    }
    // The forces are applied through the node lists, which come with them.
    if (matrices[loadsPart] != nullptr && (lists[1] == nullptr || lists[2] == nullptr)) {
        *consoleStream << "PBowlLoading::recvSelf() - the saved pattern is damaged\n";
        return -1;
    }

    // From here on nothing can fail: the parts have all arrived, and the members change together.
    setTag(header(0));
    complete = header(1) != 0;
    loadsComputed = header(2) != 0;
    ndof = header(3);
    numTimeSteps = header(4);
    numDispValues = header(5);
    numAccelValues = header(6);
    // Keeping the sender's tags means that a later send from this object stores its parts under
    // the same ones.
    for (int p = 0; p < partCount; p++)
        partDbTags[p] = header(17 + p);
    timeIncr = data(0);
    cFactor = data(1);
    xPlus = data(2);
    xMinus = data(3);
    yPlus = data(4);
    yMinus = data(5);
    zPlus = data(6);
    zMinus = data(7);
    // A part that was absent moves in as null, so whatever this pattern held before is dropped as
    // well.
    dispHistory = std::move(matrices[dispPart]);
    accelHistory = std::move(matrices[accelPart]);
    bowlLoads = std::move(matrices[loadsPart]);
    bowlElements = std::move(lists[0]);
    bowlNodes = std::move(lists[1]);
    boundaryNodes = std::move(lists[2]);
    return 0;
}
