#ifndef TARVELIN_ELEMENT_TRUSS_TRUSS_H
#define TARVELIN_ELEMENT_TRUSS_TRUSS_H

// The two-node axial bar: small displacements (length and direction fixed at
// setDomain), a cross-section area, a mass per unit length and its own copy
// of a uniaxial material. It serves 1-, 2- and 3-dimensional models whose
// nodes carry 1, 2, 3 or 6 dofs; rotational entries are always zero.
//
// Stiffness, damping, mass and force results live in matrices and vectors
// shared by every truss with the same number of dofs: a result is valid only
// until the next such call on any truss of that size.

#include "core/ID.h"
#include "domain/Element.h"

class UniaxialMaterial;

class Truss : public Element {
public:
    // Ends the process when the material cannot be copied.
    Truss(int tag, int dimension, int Nd1, int Nd2, UniaxialMaterial &theMaterial, double A,
          double rho = 0.0);
    Truss(); // a blank truss for the object broker
    ~Truss() override;

    void Print(MessageStream &s, int flag = 0) override;
    void setDomain(Domain *theDomain) override;
    int displaySelf(Renderer &viewer, int displayMode, float fact) override;

    int setParameter(const char **argv, int argc, Information &info) override;
    int updateParameter(int parameterID, Information &info) override;
    int activateParameter(int parameterID) override;

    int getNumNodes() const override;
    const ID &getNodeTags() const override;
    Node **getNodePtrs() override;
    int getNumDOF() const override;

    int commitState() override;
    int revertToLastCommit() override;
    int revertToStart() override;
    int update() override;

    const Matrix &getTangentStiff() override;
    const Matrix &getInitialStiff() override;
    // The material's viscous tangent plus the Rayleigh matrix, the damping
    // whose forces getResistingForceIncInertia adds.
    const Matrix &getDamp() override;
    // Lumped: half the bar's mass on each end's translations.
    const Matrix &getMass() override;

    void zeroLoad() override;
    int addLoad(ElementalLoad *theLoad, double loadFactor) override;
    int addInertiaLoadToUnbalance(const Vector &accel) override;

    const Vector &getResistingForce() override;
    const Vector &getResistingForceIncInertia() override;

    ResponseHandle *setResponse(const char **argv, int argc, Information &info) override;
    int getResponse(int responseID, Information &info) override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

private:
    // Elongation measures along the bar from the nodes' trial values.
    double computeCurrentStrain() const;
    double computeCurrentStrainRate() const;
    // k * cos(i) * cos(j) spread over the four blocks of the matrix buffer.
    const Matrix &spreadStiffness(double k);
    // -N cos at end I, +N cos at end J, in the vector buffer.
    void formEndForces(double N);
    void selectBuffers(int dofCount);
    void fallBack();

    UniaxialMaterial *theMaterial;
    ID connectedExternalNodes;
    int dimension;
    int numDOF;
    Vector *theLoad;
    Matrix *theMatrix;
    Vector *theVector;
    double L;
    double A;
    double rho;
    double cosX[3];
    Node *theNodes[2];
    int parameterID;
};

#endif
