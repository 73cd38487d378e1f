/*
 * Stores the multiplier values of one constraint and otherwise answers the DOF_Group interface
 * with zeros or by doing nothing. Values arrive through setNodeDisp, which overwrites, and
 * setNodeIncrDisp, which adds; both pick entries by the group's equation numbers. getCommittedDisp
 * and getMultipliers hand out the same vector.
 */
#include "analysis/LagrangeDOF_Group.h"

#include "core/ID.h"
#include "core/Matrix.h"
#include "core/Vector.h"
#include "domain/MP_Constraint.h"
#include "domain/SP_Constraint.h"

// The constraint serves only to select this overload, since a single-point constraint needs
// exactly one multiplier.
LagrangeDOF_Group::LagrangeDOF_Group(int tag, SP_Constraint &)
    : DOF_Group(tag, 1), multipliers(1) {}

LagrangeDOF_Group::LagrangeDOF_Group(int tag, MP_Constraint &mp)
    : DOF_Group(tag, mp.getRetainedDOFs().Size()), multipliers(mp.getRetainedDOFs().Size()) {}

LagrangeDOF_Group::~LagrangeDOF_Group() = default;

// The work objects are shared with every group of the same size, so they are
// zeroed on each request rather than once.
const Matrix &LagrangeDOF_Group::getTangent(Integrator *) {
    tangent->Zero();
    return *tangent;
}

void LagrangeDOF_Group::zeroTangent() {}

void LagrangeDOF_Group::addMtoTang(double) {}

void LagrangeDOF_Group::addCtoTang(double) {}

const Vector &LagrangeDOF_Group::getUnbalance(Integrator *) {
    unbalance->Zero();
    return *unbalance;
}

void LagrangeDOF_Group::zeroUnbalance() {}

void LagrangeDOF_Group::addPtoUnbalance(double) {}

void LagrangeDOF_Group::addPIncInertiaToUnbalance(double) {}

void LagrangeDOF_Group::addM_Force(const Vector &, double) {}

// The integrators build their displacement vector from this: the
// multipliers' equations must start from the values the group holds.
const Vector &LagrangeDOF_Group::getCommittedDisp() {
    return multipliers;
}

// The zeros are returned in the shared unbalance vector, so the reference is good only until a
// group of the same size next writes to it.
const Vector &LagrangeDOF_Group::getCommittedVel() {
    unbalance->Zero();
    return *unbalance;
}

const Vector &LagrangeDOF_Group::getCommittedAccel() {
    unbalance->Zero();
    return *unbalance;
}

// With equation number 12, multiplier 0 takes u(12). Entries with a negative number, or one beyond
// the end of u, keep their old value.
void LagrangeDOF_Group::setNodeDisp(const Vector &u) {
    const ID &id = getID();
    for (int i = 0; i < multipliers.Size() && i < id.Size(); i++)
        if (id(i) >= 0 && id(i) < u.Size())
            multipliers(i) = u(id(i));
}

void LagrangeDOF_Group::setNodeVel(const Vector &) {}

void LagrangeDOF_Group::setNodeAccel(const Vector &) {}

// Adds to the stored value, so 5 with an increment of 0.5 becomes 5.5, and pushing the same
// increment twice would count it twice.
void LagrangeDOF_Group::setNodeIncrDisp(const Vector &du) {
    const ID &id = getID();
    for (int i = 0; i < multipliers.Size() && i < id.Size(); i++)
        if (id(i) >= 0 && id(i) < du.Size())
            multipliers(i) += du(id(i));
}

void LagrangeDOF_Group::incrNodeVel(const Vector &) {}

void LagrangeDOF_Group::incrNodeAccel(const Vector &) {}

void LagrangeDOF_Group::setEigenvector(int, const Vector &) {}

void LagrangeDOF_Group::addM_ForceSensitivity(const Vector &, double) {}

// Returns a reference to the stored values, so a holder sees later updates without asking again.
const Vector &LagrangeDOF_Group::getMultipliers() const {
    return multipliers;
}
