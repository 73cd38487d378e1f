#ifndef TARVELIN_ANALYSIS_DOF_GROUP_H
#define TARVELIN_ANALYSIS_DOF_GROUP_H

// The analysis's view of the degrees of freedom of one Node: for each dof the
// equation number it has in the system of equations, or a negative marker
// while it is unnumbered or has no equation (-2 free, -1 fixed, -3 numbered
// last, -4 tied to a retained dof). Integrators ask a group for its nodal
// tangent and unbalance and push solved responses back into the node through it.
//
// Results handed out by reference (tangent, unbalance) are work objects shared
// by every group with the same number of dofs: a result is valid only until the
// next request on any group of that size.

#include "core/ID.h"
#include "core/Vector.h"

class Integrator;
class Matrix;
class Node;

class DOF_Group {
public:
    DOF_Group(int tag, Node *myNode);
    // A group without a node, for the multiplier groups of constraint handlers.
    DOF_Group(int tag, int ndof);
    virtual ~DOF_Group();

    DOF_Group(const DOF_Group &) = delete;
    DOF_Group &operator=(const DOF_Group &) = delete;

    virtual void setID(const ID &values);
    virtual void setID(int index, int value);
    virtual const ID &getID() const;
    virtual int getTag() const;
    virtual int getNodeTag() const;
    virtual int getNumDOF() const;
    virtual int getNumFreeDOF() const;
    virtual int getNumConstrainedDOF() const;

    virtual const Matrix &getTangent(Integrator *theIntegrator);
    // True when the group's tangent, made of its node's mass and damping,
    // changes only when the domain's parameter stamp moves. A subclass
    // builds a tangent of its own and inherits no promise: it answers false
    // unless it makes its own.
    virtual bool hasConstantTangent() const;
    virtual void zeroTangent();
    virtual void addMtoTang(double fact = 1.0);
    virtual void addCtoTang(double fact = 1.0);

    virtual const Vector &getUnbalance(Integrator *theIntegrator);
    virtual void zeroUnbalance();
    virtual void addPtoUnbalance(double fact = 1.0);
    virtual void addPIncInertiaToUnbalance(double fact = 1.0);
    virtual void addM_Force(const Vector &accel, double fact = 1.0);

    virtual const Vector &getCommittedDisp();
    virtual const Vector &getCommittedVel();
    virtual const Vector &getCommittedAccel();

    // u is indexed by equation number; dofs without an equation keep the
    // node's present trial value (setters) or get no increment.
    virtual void setNodeDisp(const Vector &u);
    virtual void setNodeVel(const Vector &udot);
    virtual void setNodeAccel(const Vector &udotdot);
    virtual void setNodeIncrDisp(const Vector &du);
    virtual void incrNodeVel(const Vector &dudot);
    virtual void incrNodeAccel(const Vector &dudotdot);
    virtual void setEigenvector(int mode, const Vector &eigenvector);

    // The transformation of constraint groups; null for a plain group.
    virtual Matrix *getT();

    virtual void addM_ForceSensitivity(const Vector &accel, double fact = 1.0);
    virtual void addD_Force(const Vector &vel, double fact = 1.0);
    virtual void addD_ForceSensitivity(const Vector &vel, double fact = 1.0);

    const Vector &getDispSens(int gradNumber);
    const Vector &getVelSens(int gradNumber);
    const Vector &getAccelSens(int gradNumber);
    int storeSensitivities(const Vector *dU, const Vector *dV, const Vector *dA, int gradNumber,
                           int numGrads);

    // Forgets the node without touching it. Constraint handlers call it before
    // deleting their groups, because a node removed from the Domain may
    // already be gone; they detach the nodes still in the Domain themselves.
    void resetNodePtr();

protected:
    // Fills the unbalance work vector with u(ID(i)) where ID(i) >= 0 and 0.0
    // elsewhere, and returns it.
    Vector &gatherByEquation(const Vector &u);
    // The same into a scratch vector of the group's own, for products that
    // accumulate into the unbalance.
    const Vector &gatherIntoScratch(const Vector &u);

    Vector *unbalance;
    Matrix *tangent;
    Node *myNode;

private:
    void attachWorkStorage(const char *prefix);
    void gather(const Vector &u, Vector &into) const;

    Vector gathered;

    int tag;
    ID myID;
    int numDOF;
};

#endif
