#ifndef TARVELIN_ANALYSIS_TRANSFORMATIONDOF_GROUP_H
#define TARVELIN_ANALYSIS_TRANSFORMATIONDOF_GROUP_H

// The DOF_Group of a node under the transformation method. For the
// constrained node of an MP constraint the node's displacements are u = T v,
// v holding the node's unconstrained dofs followed by the retained dofs of
// the constraint; the group carries equation numbers for v only and hands out
// its tangent and unbalance transformed to v. Dofs fixed by SP constraints
// get no equation; their prescribed values are written straight into the
// node (enforceSPs).
//
// The transformed tangent and unbalance of up to 16 dofs are work objects
// shared by every such group of the same size, valid until the next request.

#include <vector>

#include "analysis/DOF_Group.h"
#include "core/Vector.h"

class MP_Constraint;
class SP_Constraint;

class TransformationDOF_Group : public DOF_Group {
public:
    TransformationDOF_Group(int tag, Node *theNode, MP_Constraint *theMP);
    TransformationDOF_Group(int tag, Node *theNode); // for SP constraints only
    ~TransformationDOF_Group() override;

    void setID(int index, int value) override;
    using DOF_Group::setID;
    const ID &getID() const override;
    int getNumDOF() const override;
    int getNumFreeDOF() const override;
    int getNumConstrainedDOF() const override;

    const Matrix &getTangent(Integrator *theIntegrator) override;
    const Vector &getUnbalance(Integrator *theIntegrator) override;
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

    // Null for an SP-only group; rebuilt first when the constraint varies in time.
    Matrix *getT() override;

    // Records the SP at its dof and takes the dof's equation away.
    int addSP_Constraint(SP_Constraint &theSP);
    // Writes every recorded SP's value into the node's trial displacement.
    int enforceSPs();
    // Reads the retained dofs' equation numbers (MP groups; 0 for the others).
    int doneID();

private:
    // Takes the modified tangent and unbalance of modNumDOF from the shared
    // tables (or makes its own when they are larger) and counts the group.
    void attachModStorage();
    void buildT();
    Node *retainedNode() const;
    // The modified unbalance filled from u through the modified ID; entries
    // without an equation take 0.0, or the node's present trial value (own
    // dofs) and the retained node's (retained dofs) when `trial` is set.
    Vector &gatherV(const Vector &u, const Vector &(Node::*trial)() = nullptr);
    // v gathered from u as gatherV does, then u = T v into the group's
    // unbalance vector, which is returned for the node.
    Vector &expand(const Vector &u, const Vector &(Node::*trial)() = nullptr);
    const Vector &committed(const Vector &(Node::*value)());

    MP_Constraint *theMP;
    Matrix *theT;
    Matrix *modTangent;
    Vector *modUnbalance;
    ID *modID;
    int modNumDOF;
    std::vector<SP_Constraint *> theSPs;
    Vector accelWork; // T a_v of addM_Force
};

#endif
