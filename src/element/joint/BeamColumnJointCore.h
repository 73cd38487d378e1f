#ifndef TARVELIN_ELEMENT_JOINT_BEAMCOLUMNJOINTCORE_H
#define TARVELIN_ELEMENT_JOINT_BEAMCOLUMNJOINTCORE_H

// The formulation the two four-node beam-column joints share: thirteen
// one-dimensional components (bar-slip springs of the column and beam bars,
// interface-shear springs and the shear panel), each an owned copy of a
// uniaxial material, between the joint's twelve local external dofs (u, v,
// rotation of nodes 1..4; 1 and 3 face each other, as do 2 and 4) and four
// internal dofs. Every state determination solves the internal dofs for
// internal equilibrium by Newton iteration (with sub-steps and a line
// search when an iteration stalls) and condenses them out of the
// stiffness.
//
// An element whose nodes were not found, carry the wrong dofs or coincide
// (no joint width or height) has no geometry: isReady is false and update
// fails. A state determination that does not reach internal equilibrium
// fails update as well, so the analysis sees it.

#include "core/ID.h"
#include "core/Matrix.h"
#include "core/Vector.h"
#include "domain/Element.h"

class Node;
class UniaxialMaterial;

class BeamColumnJointCore : public Element {
public:
    static constexpr int numComponents = 13;

    // What the two joints say and how they measure themselves.
    struct Variant {
        int nodeDofs;                   // 6 in space, 3 in the plane
        const char *dofMessage;         // a node with other dofs
        const char *dimensionMessage;   // a joint without width or height
        const char *convergenceWarning; // a retried sub-step
    };

    ~BeamColumnJointCore() override;

    bool isReady() const { return ready; }

    int getNumNodes() const override;
    const ID &getNodeTags() const override;
    Node **getNodePtrs() override;
    int getNumDOF() const override;
    void setDomain(Domain *theDomain) override;

    int commitState() override;
    int revertToLastCommit() override;
    int revertToStart() override;
    int update() override;

    const Matrix &getTangentStiff() override;
    const Matrix &getInitialStiff() override;
    // The joint has no mass of its own; its damping is the Rayleigh
    // damping of its stiffness.
    const Matrix &getMass() override;

    void zeroLoad() override;
    int addLoad(ElementalLoad *theLoad, double loadFactor) override;
    int addInertiaLoadToUnbalance(const Vector &accel) override;

    const Vector &getResistingForce() override;
    const Vector &getResistingForceIncInertia() override;

    ResponseHandle *setResponse(const char **argv, int argc, Information &info) override;
    int getResponse(int responseID, Information &info) override;

    int setParameter(const char **argv, int argc, Information &info) override;
    int updateParameter(int parameterID, Information &info) override;
    int activateParameter(int parameterID) override;

    // An ID of the tag, the four nodes and the components' class and
    // database tags, a Vector of the committed external and internal
    // displacements, then each component.
    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

protected:
    BeamColumnJointCore(int tag, int classTag, const Variant &variant, int node1, int node2,
                        int node3, int node4, UniaxialMaterial *const materials[numComponents]);
    // A blank joint of the variant for the object broker: no nodes and no
    // components until a receive gives them.
    BeamColumnJointCore(int classTag, const Variant &variant);

    // The joint width a (nodes 2 and 4) and height b (nodes 1 and 3), and
    // the transformation from the global dofs to the twelve local ones.
    virtual void measure(const double coords[4][3], double &a, double &b,
                         Matrix &transformation) = 0;

    void printNodes(MessageStream &s);

    ID externalNodeTags;
    Node *nodePtrs[4];
    Vector R;

private:
    void buildKinematics();
    // Component deformations, forces and stiffnesses at the local state U
    // (12 external, 4 internal); the internal residual and tangent.
    void componentResponse(const Vector &U);
    void internalEquilibrium();
    // The factor along the internal correction that brings the residual's
    // projection on it to zero, at most 1.
    double lineSearch(const Vector &start, const Vector &correction);
    // Solves the 4 x 4 internal tangent against r into delta; false when
    // it is singular.
    bool solveInternal(const Vector &rhs, Vector &x) const;
    int stateDetermination();
    void condense();
    void jointDeformations(Vector &into);

    Variant variant;
    int numDOF;
    // The committed state came through a receive and has not been committed
    // over: joining a Domain keeps it instead of returning the components to
    // their start.
    bool received = false;
    UniaxialMaterial *components[numComponents];
    double coords[4][3];
    double a;
    double b;
    bool ready;

    Vector commitExternalDisp;
    Vector commitInternalDisp;
    Vector trialExternalDisp;
    Vector trialInternalDisp;

    Matrix kinematicMatrix;    // 13 x 16
    Matrix equilibriumMatrix;  // 4 x 13
    Matrix internalKinematics; // 13 x 4
    Matrix transformation;     // 12 x numDOF
    Matrix K;

    // Scratch of the state determination, sized once.
    Vector externalTrial, localIncrement, localStart, localStep;
    Vector internalStart, internalDisp, correction, previousResidual;
    Vector localState, deformations, forces, stiffnesses, residual;
    Vector lineSearchState, condenseColumn, condenseSolution;
    Matrix internalTangent; // 4 x 4
    Matrix fullStiffness;   // 16 x 16
    Matrix condensed;       // 12 x 12
    Matrix transformedHalf; // 12 x numDOF
    Matrix massMatrix;
};

#endif
