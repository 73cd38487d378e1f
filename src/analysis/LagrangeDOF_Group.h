#ifndef TARVELIN_ANALYSIS_LAGRANGEDOF_GROUP_H
#define TARVELIN_ANALYSIS_LAGRANGEDOF_GROUP_H

// The Lagrange multipliers of one constraint as unknowns of the system: one
// for a single-point constraint, one per retained dof for a multi-point one.
// The group has no node and contributes nothing to the tangent or the
// unbalance. It keeps the multipliers' present values, which the integrators
// push into it as the displacements of its equations, so that the constraint
// elements can put the multipliers' forces into their residuals; velocities,
// accelerations and eigenvectors go nowhere.
//
// The values are not committed or reverted with the Domain: a multiplier has
// no history, and a stale one after a failed step is put right by the next
// solve, in which it enters linearly.

#include "analysis/DOF_Group.h"
#include "core/Vector.h"

class MP_Constraint;
class SP_Constraint;

class LagrangeDOF_Group : public DOF_Group {
public:
    LagrangeDOF_Group(int tag, SP_Constraint &spPtr);
    LagrangeDOF_Group(int tag, MP_Constraint &mpPtr);
    ~LagrangeDOF_Group() override;

    const Matrix &getTangent(Integrator *theIntegrator) override;
    void zeroTangent() override;
    void addMtoTang(double fact = 1.0) override;
    void addCtoTang(double fact = 1.0) override;

    const Vector &getUnbalance(Integrator *theIntegrator) override;
    void zeroUnbalance() override;
    void addPtoUnbalance(double fact = 1.0) override;
    void addPIncInertiaToUnbalance(double fact = 1.0) override;
    void addM_Force(const Vector &accel, double fact = 1.0) override;

    const Vector &getCommittedDisp() override;
    const Vector &getCommittedVel() override;
    const Vector &getCommittedAccel() override;

    void setNodeDisp(const Vector &u) override;
    void setNodeVel(const Vector &udot) override;
    void setNodeAccel(const Vector &udotdot) override;
    void setNodeIncrDisp(const Vector &du) override;
    void incrNodeVel(const Vector &dudot) override;
    void incrNodeAccel(const Vector &dudotdot) override;
    void setEigenvector(int mode, const Vector &eigenvector) override;

    void addM_ForceSensitivity(const Vector &accel, double fact = 1.0) override;

    // The multipliers' present values, one per dof of the group.
    const Vector &getMultipliers() const;

private:
    Vector multipliers;
};

#endif
