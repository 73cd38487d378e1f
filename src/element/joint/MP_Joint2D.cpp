/*
 * Ties the three dofs of an external node to the four dofs of a centre node through a rigid arm,
 * written as a matrix that gives constrained displacements from retained ones. The constructor or
 * recvSelf sets the dof lists and the matrix. With a non-zero largeDispFlag, applyConstraint
 * rebuilds the matrix from committed positions; with 2, getConstraint also pulls the constrained
 * node back to the initial arm length. The node pointers come from the constructor or setDomain,
 * and without them both of these corrections are skipped.
 */
#include "element/joint/MP_Joint2D.h"

#include <cmath>

#include "core/ClassTags.h"
#include "core/ID.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "domain/Domain.h"
#include "domain/Node.h"
#include "persistence/ObjectChannel.h"

// The dof lists and the matrix are allocated only after the last check that can return, so a
// rejected constraint has none of them. Both nodes must already be in the Domain, since they are
// looked up by tag.
MP_Joint2D::MP_Joint2D(Domain *theDomain, int tag, int retainedTag, int constrainedTag, int main,
                       int fixedEnd, int largeDisp)
    : MP_Constraint(tag, classTags::constraint::MP_Joint2D), mainDof(main), auxDof(0),
      fixedEndFlag(fixedEnd), retainedNode(nullptr), constrainedNode(nullptr), dbTagMatrix(0),
      largeDispFlag(largeDisp), initialLength(0.0), domain(theDomain), trialDisp(3) {
    nodeRetained = retainedTag;
    nodeConstrained = constrainedTag;

    if (theDomain == nullptr) {
        *consoleStream << "WARNING MP_Joint2D(): Specified domain does not exist"
                       << "Domain = 0\n";
        return;
    }
    // A missing node leaves the constraint unbuilt; the joint that asked
    // for it refuses it.
    constrainedNode = theDomain->getNode(constrainedTag);
    if (constrainedNode == nullptr) {
        *consoleStream << "MP_Joint2D::MP_Joint2D: nodeConstrained: " << constrainedTag
                       << "does not exist in model\n";
        return;
    }
    retainedNode = theDomain->getNode(retainedTag);
    if (retainedNode == nullptr) {
        *consoleStream << "MP_Joint2D::MP_Joint2D: nodeRetained: " << retainedTag
                       << "does not exist in model\n";
        return;
    }
    // Retained dofs 2 and 3 are the two centre rotations and constrained dof 2 is the external
    // rotation, so other dof counts would make the indices below wrong.
    if (retainedNode->getNumDOF() != 4 || constrainedNode->getNumDOF() != 3) {
        *consoleStream << "MP_Joint2D::MP_Joint2D - mismatch in numDOF\n DOF not supported by "
                          "this type of constraint";
        return;
    }
    // The main rotation swings the arm, and the auxiliary one is the other centre rotation, to
    // which a fixed end's own rotation is tied. The two always add up to 5, which recvSelf checks.
    if (mainDof == 2) {
        auxDof = 3;
    } else if (mainDof == 3) {
        auxDof = 2;
    } else {
        *consoleStream << "MP_Joint2D::MP_Joint2D - Wrong main degree of freedom";
        return;
    }
    if (fixedEndFlag != 0 && fixedEndFlag != 1) {
        *consoleStream << "MP_Joint2D::MP_Joint2D - Wrong fixed end flag";
        return;
    }
    const Vector &crdR = retainedNode->getCoords();
    const Vector &crdC = constrainedNode->getCoords();
    if (crdR.Size() != 2 || crdC.Size() != 2) {
        *consoleStream << "MP_Joint2D::MP_Joint2D - mismatch in dimnesion\n dimension not "
                          "supported by this type of constraint";
        return;
    }
    // The arm runs from the retained node to the constrained one; the signs in fillMatrix depend
    // on this direction.
    double dX = crdC(0) - crdR(0);
    double dY = crdC(1) - crdR(1);
    initialLength = std::sqrt(dX * dX + dY * dY);
    if (initialLength <= 1e-12)
        *consoleStream << "MP_Joint2D::MP_Joint2D - The constraint length is zero\n";

    // A released end ties only x and y, so its rotation stays free for the joint's spring, and
    // only the main centre rotation is needed. A fixed end ties all three dofs and lists all four
    // centre dofs.
    if (fixedEndFlag == 0) {
        constrDOF = new ID(2);
        retainDOF = new ID(3);
        (*constrDOF)(0) = 0;
        (*constrDOF)(1) = 1;
        (*retainDOF)(0) = 0;
        (*retainDOF)(1) = 1;
        (*retainDOF)(2) = mainDof;
        constraint = new Matrix(2, 3);
    } else {
        constrDOF = new ID(3);
        retainDOF = new ID(4);
        for (int i = 0; i < 3; i++)
            (*constrDOF)(i) = i;
        for (int i = 0; i < 4; i++)
            (*retainDOF)(i) = i;
        constraint = new Matrix(3, 4);
    }
    // With largeDispFlag 0 applyConstraint never refills the matrix, so this first geometry stays
    // in use.
    fillMatrix(dX, dY);
}

// A blank constraint for recvSelf to fill. The node pointers are null until setDomain looks up the
// received tags.
MP_Joint2D::MP_Joint2D()
    : MP_Constraint(0, classTags::constraint::MP_Joint2D), mainDof(0), auxDof(0), fixedEndFlag(0),
      retainedNode(nullptr), constrainedNode(nullptr), dbTagMatrix(0), largeDispFlag(0),
      initialLength(0.0), domain(nullptr), trialDisp(3) {}

MP_Joint2D::~MP_Joint2D() = default;

// Small-rotation rigid arm: x moves by -dY and y by dX per unit of main rotation. With dX = 0, dY
// = 2 and a rotation of 0.01, the constrained node moves by -0.02 in x and 0 in y. The matrix must
// already be allocated in the shape that fixedEndFlag calls for.
void MP_Joint2D::fillMatrix(double dX, double dY) {
    Matrix &C = *constraint;
    C.Zero();
    if (fixedEndFlag == 0) {
        C(0, 0) = 1.0;
        // Column 2 is the third entry of retainDOF, whichever rotation mainDof names.
        C(0, 2) = -dY;
        C(1, 1) = 1.0;
        C(1, 2) = dX;
    } else {
        C(0, 0) = 1.0;
        // Here the columns are the four centre dofs in order, so mainDof and auxDof index them
        // directly.
        C(0, mainDof) = -dY;
        C(1, 1) = 1.0;
        C(1, mainDof) = dX;
        // The external rotation equals the auxiliary centre rotation, the same one the end's
        // spring would have been attached to.
        C(2, auxDof) = 1.0;
    }
}

int MP_Joint2D::getNodeRetained() const {
    return nodeRetained;
}

int MP_Joint2D::getNodeConstrained() const {
    return nodeConstrained;
}

const ID &MP_Joint2D::getConstrainedDOF() const {
    if (constrDOF == nullptr) {
        *consoleStream << "MP_Joint2D::getConstrainedDOF - no ID was set, "
                       << "was recvSelf() ever called? or subclass incorrect?\n";
        // The function returns a reference, so the empty list must outlive the call. A caller that
        // asks too early gets a list of size zero.
        static const ID none;
        return none;
    }
    return *constrDOF;
}

const ID &MP_Joint2D::getRetainedDOFs() const {
    if (retainDOF == nullptr) {
        *consoleStream << "MP_Joint2D::getRetainedDOFs - no ID was set\n "
                       << "was recvSelf() ever called? or subclass incorrect?\n";
        static const ID none;
        return none;
    }
    return *retainDOF;
}

// Refreshes the arm for large displacements, for flag values 1 and 2 alike. The pseudo-time
// argument is not used. Because it reads committed displacements, the matrix stays the same
// through the trials of a step and follows the geometry only after a commit.
int MP_Joint2D::applyConstraint(double) {
    if (largeDispFlag == 0 || constraint == nullptr || retainedNode == nullptr ||
        constrainedNode == nullptr)
        return 0;
    // The current positions: coordinates plus committed displacements.
    const Vector &crdR = retainedNode->getCoords();
    const Vector &crdC = constrainedNode->getCoords();
    const Vector &dispR = retainedNode->getDisp();
    const Vector &dispC = constrainedNode->getDisp();
    double dX = crdC(0) + dispC(0) - crdR(0) - dispR(0);
    double dY = crdC(1) + dispC(1) - crdR(1) - dispR(1);
    fillMatrix(dX, dY);
    return 0;
}

// Tells the caller that the matrix may change between steps, which is so exactly when
// applyConstraint does its work.
bool MP_Joint2D::isTimeVarying() const {
    return largeDispFlag != 0;
}

// With largeDispFlag 2 this is more than a getter: it overwrites the constrained node's trial
// displacement. The matrix itself is not touched here and remains as fillMatrix last left it.
const Matrix &MP_Joint2D::getConstraint() {
    if (constraint == nullptr) {
        *consoleStream << "MP_Joint2D::getConstraint - no Matrix was set\n";
        static const Matrix none;
        return none;
    }
    if (largeDispFlag == 2 && retainedNode != nullptr && constrainedNode != nullptr) {
        // Keep the link at its initial length: move the constrained node
        // along the link direction to that distance from the retained one.
        const Vector &crdR = retainedNode->getCoords();
        // Trial displacements are used here, unlike in applyConstraint, because it is the current
        // trial position that gets corrected.
        const Vector &crdC = constrainedNode->getCoords();
        const Vector &dispR = retainedNode->getTrialDisp();
        const Vector &dispC = constrainedNode->getTrialDisp();
        double vx = crdC(0) + dispC(0) - crdR(0) - dispR(0);
        double vy = crdC(1) + dispC(1) - crdR(1) - dispR(1);
        double L = std::sqrt(vx * vx + vy * vy);
        if (L < 1e-12) {
            // No direction to keep the length along: the node stays.
            *consoleStream << "MP_Joint2D::applyConstraint : length of rigid link is too small or "
                              "zero";
        } else {
            // Scales the arm to its first length, then turns the position back into a
            // displacement. With the retained node at rest at (0,0), the constrained one at (0,2)
            // displaced by 0.5 in y and an initial length of 2, L is 2.5, vy becomes 2 and the new
            // y displacement is 0.
            vx *= initialLength / L;
            vy *= initialLength / L;
            trialDisp(0) = crdR(0) + dispR(0) + vx - crdC(0);
            trialDisp(1) = crdR(1) + dispR(1) + vy - crdC(1);
            // The rotation is passed back unchanged, since setTrialDisp is given all three
            // components at once.
            trialDisp(2) = dispC(2);
            constrainedNode->setTrialDisp(trialDisp);
        }
    }
    return *constraint;
}

// Looks both nodes up again by tag, which is how a received constraint gets its pointers. A null
// Domain clears them, and applyConstraint and the length correction then do nothing.
void MP_Joint2D::setDomain(Domain *theDomain) {
    DomainItem::setDomain(theDomain);
    domain = theDomain;
    if (theDomain == nullptr) {
        retainedNode = constrainedNode = nullptr;
        return;
    }
    retainedNode = theDomain->getNode(nodeRetained);
    constrainedNode = theDomain->getNode(nodeConstrained);
}

void MP_Joint2D::Print(MessageStream &s, int) {
    s << "MP_Joint2D: " << getTag() << "\n";
    s << "\tConstrained Node: " << nodeConstrained << " Retained Node: " << nodeRetained
      << " Fixed end: " << fixedEndFlag << " Large Disp: " << largeDispFlag;
    if (constrDOF != nullptr)
        s << " constrained dof: " << *constrDOF;
    if (retainDOF != nullptr)
        s << " retained dof: " << *retainDOF;
    if (constraint != nullptr)
        s << " constraint matrix: " << *constraint << "\n";
}

int MP_Joint2D::displaySelf(Renderer &, int, float) {
    return 0;
}

// The constraint has no parameters to offer, so this and updateParameter report -1.
int MP_Joint2D::setParameter(const char **, int, Information &) {
    return -1;
}

int MP_Joint2D::updateParameter(int, Information &) {
    return -1;
}

int MP_Joint2D::activateParameter(int) {
    return 0;
}

// Db tags are obtained first because the header carries them; one that is already set is reused on
// later sends.
int MP_Joint2D::sendSelf(int commitTag, ObjectChannel &channel) {
    if (constrDOF != nullptr && dbTag1 == 0)
        dbTag1 = channel.newDbTag();
    if (retainDOF != nullptr && dbTag2 == 0)
        dbTag2 = channel.newDbTag();
    if (constraint != nullptr && dbTagMatrix == 0)
        dbTagMatrix = channel.newDbTag();

    // The integers travel as doubles in one Vector, so that the real-valued initial length can go
    // with them. recvSelf reads the same 15 places.
    Vector header(15);
    header(0) = getTag();
    header(1) = nodeRetained;
    header(2) = nodeConstrained;
    header(3) = mainDof;
    header(4) = auxDof;
    header(5) = fixedEndFlag;
    header(6) = constrDOF != nullptr ? constrDOF->Size() : 0;
    header(7) = retainDOF != nullptr ? retainDOF->Size() : 0;
    header(8) = constraint != nullptr ? constraint->noRows() : 0;
    header(9) = constraint != nullptr ? constraint->noCols() : 0;
    header(10) = dbTag1;
    header(11) = dbTag2;
    header(12) = dbTagMatrix;
    header(13) = largeDispFlag;
    header(14) = initialLength;
    int result = channel.sendVector(getDbTag(), commitTag, header);
    if (result < 0) {
        *consoleStream << "WARNING MP_Joint2D::sendSelf - error sending ID data\n";
        return result;
    }
    // Nothing is sent for an absent or empty list. The size of 0 in the header tells the receiver
    // not to wait for one, and the same holds for the matrix.
    if (constrDOF != nullptr && constrDOF->Size() != 0) {
        result = channel.sendID(dbTag1, commitTag, *constrDOF);
        if (result < 0) {
            *consoleStream << "WARNING MP_Joint2D::sendSelf "
                           << "- error sending constrained DOF data\n";
            return result;
        }
    }
    if (retainDOF != nullptr && retainDOF->Size() != 0) {
        result = channel.sendID(dbTag2, commitTag, *retainDOF);
        if (result < 0) {
            *consoleStream << "WARNING MP_Joint2D::sendSelf "
                           << "- error sending retained DOF data\n";
            return result;
        }
    }
    if (constraint != nullptr && constraint->noRows() != 0) {
        result = channel.sendMatrix(dbTagMatrix, commitTag, *constraint);
        if (result < 0) {
            *consoleStream << "WARNING MP_Joint2D::sendSelf "
                           << "- error sending constraint Matrix data\n";
            return result;
        }
    }
    return 0;
}

// The header is checked in full before any member changes, so a header that is refused leaves the
// constraint as it was. A failure after that point returns with the tags and flags already
// replaced.
int MP_Joint2D::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &) {
    Vector header(15);
    int result = channel.recvVector(getDbTag(), commitTag, header);
    if (result < 0) {
        *consoleStream << "WARNING MP_Joint2D::recvSelf - error receiving ID data\n";
        return result;
    }
    int numConstrained = intFromReceived(header(6));
    int numRetained = intFromReceived(header(7));
    int rows = intFromReceived(header(8));
    int cols = intFromReceived(header(9));
    // Sizes that no built constraint has would shape arrays the handlers
    // index by the node's dofs.
    int fixedEnd = intFromReceived(header(5));
    int main = intFromReceived(header(3));
    int aux = intFromReceived(header(4));
    bool sizesFit = numConstrained >= 0 && numConstrained <= 3 && numRetained >= 0 &&
                    numRetained <= 4 && rows >= 0 && cols >= 0;
    // With a matrix, the shape must match what fillMatrix writes: 2 by 3 for a released end, 3 by
    // 4 for a fixed one. The rotations must be the pair 2 and 3, so main 2 needs aux 3. Without a
    // matrix, zero rows must come with zero columns.
    if (sizesFit && rows != 0)
        sizesFit = ((fixedEnd == 0 && rows == 2 && cols == 3) ||
                    (fixedEnd == 1 && rows == 3 && cols == 4)) &&
                   (main == 2 || main == 3) && aux == 5 - main;
    else if (sizesFit)
        sizesFit = cols == 0;
    if (!sizesFit) {
        *consoleStream << "WARNING MP_Joint2D::recvSelf - received sizes do not fit\n";
        return -1;
    }
    setTag(intFromReceived(header(0)));
    nodeRetained = intFromReceived(header(1));
    nodeConstrained = intFromReceived(header(2));
    mainDof = intFromReceived(header(3));
    auxDof = intFromReceived(header(4));
    fixedEndFlag = intFromReceived(header(5));
    // The db tags have to be in place before the receives below, which use them to find the two
    // lists and the matrix.
    dbTag1 = intFromReceived(header(10));
    dbTag2 = intFromReceived(header(11));
    dbTagMatrix = intFromReceived(header(12));
    largeDispFlag = intFromReceived(header(13));
    initialLength = header(14);

    // The old arrays may have other sizes, so they are replaced, not refilled. The matrix pointer
    // is set to null at once, so an early return below cannot leave it pointing at freed memory.
    delete constrDOF;
    delete retainDOF;
    delete constraint;
    constrDOF = new ID(numConstrained);
    retainDOF = new ID(numRetained);
    constraint = nullptr;
    // A size of 0 means the sender skipped the list, so no receive is made and the new list stays
    // empty.
    if (numConstrained != 0 && channel.recvID(dbTag1, commitTag, *constrDOF) < 0) {
        *consoleStream << "WARNING MP_Joint2D::recvSelf "
                       << "- error receiving constrained data\n";
        return -1;
    }
    if (numRetained != 0 && channel.recvID(dbTag2, commitTag, *retainDOF) < 0) {
        *consoleStream << "WARNING MP_Joint2D::recvSelf "
                       << "- error receiving retained data\n";
        return -1;
    }
    // Allocated only when the sender had a matrix; otherwise the pointer stays null and
    // getConstraint returns its empty one.
    if (rows != 0 && cols != 0) {
        constraint = new Matrix(rows, cols);
        if (channel.recvMatrix(dbTagMatrix, commitTag, *constraint) < 0) {
            *consoleStream << "WARNING MP_Joint2D::recvSelf "
                           << "- error receiving Matrix data\n";
            return -1;
        }
    }
    return 0;
}
