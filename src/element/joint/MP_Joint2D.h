#ifndef TARVELIN_ELEMENT_JOINT_MP_JOINT2D_H
#define TARVELIN_ELEMENT_JOINT_MP_JOINT2D_H

// The rigid link a Joint2D makes for each of its external nodes: the
// translations of the external node (3 dofs: x, y, rotation) follow the
// joint's centre node (4 dofs: x, y and two rotations) through a link that
// turns with one centre rotation, the main dof. At a fixed end the
// external rotation also equals the other centre rotation.
//
// With the large-displacement flag the matrix follows the current
// geometry at every applyConstraint; with flag 2 getConstraint also puts
// the constrained node back at the link's initial length.
//
// A constraint that could not be built (a missing node, wrong dofs or
// dimension, a wrong main dof or end flag) has no matrix and no dof lists;
// isBuilt tells, and its getters answer empty objects after a message.

#include "core/Vector.h"
#include "domain/MP_Constraint.h"

class Domain;
class Node;

class MP_Joint2D : public MP_Constraint {
public:
    MP_Joint2D(Domain *theDomain, int tag, int retainedNodeTag, int constrainedNodeTag, int mainDof,
               int fixedEndFlag, int largeDispFlag);
    MP_Joint2D(); // blank, for the object broker
    ~MP_Joint2D() override;

    bool isBuilt() const { return constraint != nullptr; }

    int getNodeRetained() const override;
    int getNodeConstrained() const override;
    const ID &getConstrainedDOF() const override;
    const ID &getRetainedDOFs() const override;
    int applyConstraint(double pseudoTime) override;
    bool isTimeVarying() const override;
    const Matrix &getConstraint() override;

    void setDomain(Domain *theDomain) override;
    void Print(MessageStream &s, int flag = 0) override;
    int displaySelf(Renderer &viewer, int displayMode, float fact) override;
    int setParameter(const char **argv, int argc, Information &info) override;
    int updateParameter(int parameterID, Information &info) override;
    int activateParameter(int parameterID) override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

private:
    // Fills the matrix for the link from the retained to the constrained
    // node, dX and dY apart.
    void fillMatrix(double dX, double dY);

    int mainDof;
    int auxDof;
    int fixedEndFlag;
    Node *retainedNode;
    Node *constrainedNode;
    int dbTagMatrix;
    int largeDispFlag;
    double initialLength;
    Domain *domain;
    Vector trialDisp; // the constrained node's new trial displacement
};

#endif
