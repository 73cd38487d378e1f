/*
 * Holds a linear tie between the dofs of two nodes and moves it through an object channel. The
 * matrix and the two dof lists are heap copies that the object owns. They come from the full
 * constructor or, for a blank object, from recvSelf; until then the getters for them end the
 * program. sendSelf writes a nine-entry header and then the matrix and the lists, and recvSelf
 * reads the header first because it needs the sizes and tags in it to fetch the rest.
 */
#include "domain/MP_Constraint.h"

#include <cstdlib>
#include <new>

#include "core/ClassTags.h"
#include "core/ID.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "persistence/ObjectChannel.h"

// Copies the matrix and both lists, so the caller keeps ownership of its own. The shapes are not
// compared here: with 2 constrained and 3 retained dofs the relation needs a 2 by 3 matrix, and
// the caller has to pass one that fits.
MP_Constraint::MP_Constraint(int tag, int nodeRetain, int nodeConstr, const Matrix &constr,
                             const ID &constrainedDOF, const ID &retainedDOF)
    : DomainItem(tag, classTags::constraint::MP_Constraint), nodeRetained(nodeRetain),
      nodeConstrained(nodeConstr), constraint(nullptr), constrDOF(nullptr), retainDOF(nullptr),
      dbTag1(0), dbTag2(0) {
    constrDOF = new (std::nothrow) ID(constrainedDOF);
    retainDOF = new (std::nothrow) ID(retainedDOF);
    // Comparing sizes as well as testing for null also catches a copy whose object exists but
    // whose contents could not be allocated.
    if (constrDOF == nullptr || constrDOF->Size() != constrainedDOF.Size() ||
        retainDOF == nullptr || retainDOF->Size() != retainedDOF.Size()) {
        *consoleStream << "MP_Constraint::MP_Constraint - ran out of memory 1\n";
        std::exit(-1);
    }
    constraint = new (std::nothrow) Matrix(constr);
    if (constraint == nullptr || constraint->noRows() != constr.noRows()) {
        *consoleStream << "MP_Constraint::MP_Constraint - ran out of memory 2\n";
        std::exit(-1);
    }
}

// Leaves the matrix and both lists null, which the getters, sendSelf and Print each test for. A
// subclass passes its own class tag here.
MP_Constraint::MP_Constraint(int tag, int classTag)
    : DomainItem(tag, classTag), nodeRetained(0), nodeConstrained(0), constraint(nullptr),
      constrDOF(nullptr), retainDOF(nullptr), dbTag1(0), dbTag2(0) {}

// Deleting null does nothing, so a blank constraint that was never filled is destroyed the same
// way.
MP_Constraint::~MP_Constraint() {
    delete constraint;
    delete constrDOF;
    delete retainDOF;
}

int MP_Constraint::getNodeRetained() const {
    return nodeRetained;
}

int MP_Constraint::getNodeConstrained() const {
    return nodeConstrained;
}

// The reference points into this object and stops being valid when recvSelf replaces the list or
// the constraint is destroyed.
const ID &MP_Constraint::getConstrainedDOF() const {
    if (constrDOF == nullptr) {
        *consoleStream << "MP_Constraint::getConstrainedDOF - no ID was set, "
                       << "was recvSelf() ever called? or subclass incorrect?\n";
        std::exit(-1);
    }
    return *constrDOF;
}

const ID &MP_Constraint::getRetainedDOFs() const {
    if (retainDOF == nullptr) {
        *consoleStream << "MP_Constraint::getRetainedDOFs - no ID was set\n "
                       << "was recvSelf() ever called? or subclass incorrect?\n";
        std::exit(-1);
    }
    return *retainDOF;
}

// The matrix does not depend on time, so there is nothing to update and the call reports success.
// A subclass with a changing matrix overrides this together with isTimeVarying.
int MP_Constraint::applyConstraint(double) {
    return 0;
}

bool MP_Constraint::isTimeVarying() const {
    return false;
}

const Matrix &MP_Constraint::getConstraint() {
    if (constraint == nullptr) {
        *consoleStream << "MP_Constraint::getConstraint - no Matrix was set\n";
        std::exit(-1);
    }
    return *constraint;
}

// Returns the channel's negative code at the first failure; messages sent before it are not
// withdrawn.
int MP_Constraint::sendSelf(int commitTag, ObjectChannel &channel) {
    int dataTag = getDbTag();
    // Each list gets a database tag of its own, drawn once and reused by later sends. Zero means
    // that no tag has been drawn yet.
    if (constrDOF != nullptr && dbTag1 == 0)
        dbTag1 = channel.newDbTag();
    if (retainDOF != nullptr && dbTag2 == 0)
        dbTag2 = channel.newDbTag();

    // The header carries everything the receiver needs before it can size its objects: identity,
    // both nodes, the four sizes and the two list tags. The order must match the indices read in
    // recvSelf.
    ID data(9);
    data(0) = getTag();
    data(1) = nodeRetained;
    data(2) = nodeConstrained;
    data(3) = constraint == nullptr ? 0 : constraint->noRows();
    data(4) = constraint == nullptr ? 0 : constraint->noCols();
    data(5) = constrDOF == nullptr ? 0 : constrDOF->Size();
    data(6) = retainDOF == nullptr ? 0 : retainDOF->Size();
    data(7) = dbTag1;
    data(8) = dbTag2;

    int res = channel.sendID(dataTag, commitTag, data);
    if (res < 0) {
        *consoleStream << "WARNING MP_Constraint::sendSelf - error sending ID data\n";
        return res;
    }
    if (constraint != nullptr && constraint->noRows() != 0) {
        // The matrix shares dataTag with the header, whereas the lists, being IDs like the header,
        // go out under dbTag1 and dbTag2.
        res = channel.sendMatrix(dataTag, commitTag, *constraint);
        if (res < 0) {
            *consoleStream << "WARNING MP_Constraint::sendSelf "
                           << "- error sending Matrix data\n";
            return res;
        }
    }
    if (constrDOF != nullptr && constrDOF->Size() != 0) {
        res = channel.sendID(dbTag1, commitTag, *constrDOF);
        if (res < 0) {
            *consoleStream << "WARNING MP_Constraint::sendSelf "
                           << "- error sending constrained data\n";
            return res;
        }
    }
    if (retainDOF != nullptr && retainDOF->Size() != 0) {
        res = channel.sendID(dbTag2, commitTag, *retainDOF);
        if (res < 0) {
            *consoleStream << "WARNING MP_Constraint::sendSelf "
                           << "- error sending retained data\n";
            return res;
        }
    }
    return 0;
}

// The database tag must already be set to the one used for sending, since the header is looked up
// by it.
int MP_Constraint::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &) {
    int dataTag = getDbTag();
    ID data(9);
    int res = channel.recvID(dataTag, commitTag, data);
    if (res < 0) {
        *consoleStream << "WARNING MP_Constraint::recvSelf - error receiving ID data\n";
        return res;
    }
    // The sizes are checked against the stored messages before anything is
    // sized from them; the constraint always ends with its matrix and both
    // dof lists, empty where the saved one had none.
    const int numRows = data(3);
    const int numCols = data(4);
    const int numConstrained = data(5);
    const int numRetained = data(6);
    // A size of zero skips the lookup for that part, as no message is expected for it. For sizes
    // 2, 3, 2 and 3 the channel must hold a 2 by 3 matrix, a list of 2 and a list of 3.
    const bool sound =
        numRows >= 0 && numCols >= 0 && numConstrained >= 0 && numRetained >= 0 &&
        (numRows == 0 || numCols == 0 ||
         channel.holdsMatrix(dataTag, commitTag, numRows, numCols)) &&
        (numConstrained == 0 || channel.holdsID(data(7), commitTag, numConstrained)) &&
        (numRetained == 0 || channel.holdsID(data(8), commitTag, numRetained));
    if (!sound) {
        *consoleStream << "WARNING MP_Constraint::recvSelf - the saved constraint " << data(0)
                       << " is damaged\n";
        return -1;
    }
    // Members change only from here on, so a header that was refused leaves the constraint as it
    // was.
    setTag(data(0));
    nodeRetained = data(1);
    nodeConstrained = data(2);
    dbTag1 = data(7);
    dbTag2 = data(8);

    delete constraint;
    constraint = new Matrix(numRows, numCols);
    if (numRows != 0 && numCols != 0) {
        res = channel.recvMatrix(dataTag, commitTag, *constraint);
        if (res < 0) {
            *consoleStream << "WARNING MP_Constraint::recvSelf "
                           << "- error receiving Matrix data\n";
            return res;
        }
    }
    delete constrDOF;
    constrDOF = new ID(numConstrained);
    if (numConstrained != 0) {
        res = channel.recvID(dbTag1, commitTag, *constrDOF);
        if (res < 0) {
            *consoleStream << "WARNING MP_Constraint::recvSelf "
                           << "- error receiving constrained data\n";
            return res;
        }
    }
    delete retainDOF;
    retainDOF = new ID(numRetained);
    if (numRetained != 0) {
        res = channel.recvID(dbTag2, commitTag, *retainDOF);
        if (res < 0) {
            *consoleStream << "WARNING MP_Retainaint::recvSelf "
                           << "- error receiving retained data\n";
            return res;
        }
    }
    return 0;
}

// Parts that are still null are left out, and the line is ended in either case.
void MP_Constraint::Print(MessageStream &s, int) {
    s << "MP_Constraint: " << getTag() << "\n";
    s << "\tNode Constrained: " << nodeConstrained;
    s << " node Retained: " << nodeRetained;
    if (constrDOF != nullptr)
        s << " constrained dof: " << *constrDOF;
    if (retainDOF != nullptr)
        s << " retained dof: " << *retainDOF;
    if (constraint != nullptr)
        s << " constraint matrix: " << *constraint << "\n";
    else
        s << "\n";
}
