/*
 * Keeps a prescribed dof value as a reference and a current value: applyConstraint derives the
 * current one from the load factor and getValue hands it out. A constant constraint ignores the
 * factor. sendSelf and recvSelf carry the whole state in one vector, whose order they must share.
 */
#include "domain/SP_Constraint.h"

#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "persistence/ObjectChannel.h"

// Both values start equal, so a varying constraint also reads its full reference value until
// applyConstraint first runs.
SP_Constraint::SP_Constraint(int tag, int node, int dof, double value, bool constant)
    : DomainItem(tag, classTags::constraint::SP_Constraint), nodeTag(node), dofNumber(dof),
      valueR(value), valueC(value), isConstant(constant), loadPatternTag(-1) {}

SP_Constraint::SP_Constraint(int tag, int node, int dof, int classTag)
    : DomainItem(tag, classTag), nodeTag(node), dofNumber(dof), valueR(0.0), valueC(0.0),
      isConstant(true), loadPatternTag(-1) {}

SP_Constraint::SP_Constraint(int classTag)
    : DomainItem(0, classTag), nodeTag(0), dofNumber(0), valueR(0.0), valueC(0.0), isConstant(true),
      loadPatternTag(-1) {}

SP_Constraint::~SP_Constraint() = default;

int SP_Constraint::getNodeTag() const {
    return nodeTag;
}

int SP_Constraint::getDOF_Number() const {
    return dofNumber;
}

// Scales the reference, not the last current value, so repeated calls do not accumulate: a
// reference of 0.02 at factor 1.5 gives 0.03 however often it is applied.
int SP_Constraint::applyConstraint(double loadFactor) {
    if (!isConstant)
        valueC = loadFactor * valueR;
    return 0;
}

double SP_Constraint::getValue() {
    return valueC;
}

// Judged by the reference value: a load factor of 0 brings the current value to zero but does not
// make the constraint homogeneous.
bool SP_Constraint::isHomogeneous() const {
    return valueR == 0.0;
}

void SP_Constraint::setLoadPatternTag(int tag) {
    loadPatternTag = tag;
}

int SP_Constraint::getLoadPatternTag() const {
    return loadPatternTag;
}

int SP_Constraint::sendSelf(int commitTag, ObjectChannel &channel) {
    Vector data(7);
    data(0) = getTag();
    data(1) = nodeTag;
    data(2) = dofNumber;
    data(3) = valueC;
    data(4) = isConstant ? 1.0 : 0.0;
    data(5) = valueR;
    data(6) = loadPatternTag;
    int res = channel.sendVector(getDbTag(), commitTag, data);
    if (res < 0)
        *consoleStream << "WARNING SP_Constraint::sendSelf - error sending Vector data\n";
    return res < 0 ? res : 0;
}

int SP_Constraint::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &) {
    Vector data(7);
    int res = channel.recvVector(getDbTag(), commitTag, data);
    if (res < 0) {
        *consoleStream << "WARNING SP_Constraint::recvSelf - error receiving Vector data\n";
        return res;
    }
    setTag(intFromReceived(data(0)));
    nodeTag = intFromReceived(data(1));
    dofNumber = intFromReceived(data(2));
    valueC = data(3);
    // The flag travels as exactly 1.0 or 0.0, so an exact comparison is enough.
    isConstant = data(4) == 1.0;
    valueR = data(5);
    setLoadPatternTag(intFromReceived(data(6)));
    return 0;
}

void SP_Constraint::Print(MessageStream &s, int) {
    s << "SP_Constraint: " << getTag() << "\t Node: " << nodeTag << " DOF: " << dofNumber
      << " value: " << valueC << "\n";
}
