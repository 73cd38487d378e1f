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
namespace truss_support {
struct MaterialBarRecord;
}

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
    // Length and direction are fixed: the matrices are constant when the
    // material's tangents are.
    bool hasConstantTangent() const override;

    void zeroLoad() override;
    int addLoad(ElementalLoad *theLoad, double loadFactor) override;
    int addInertiaLoadToUnbalance(const Vector &accel) override;

    const Vector &getResistingForce() override;
    const Vector &getResistingForceIncInertia() override;

    ResponseHandle *setResponse(const char **argv, int argc, Information &info) override;
    int getResponse(int responseID, Information &info) override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

    // Derivatives with respect to A (1), rho (2), a parameter of the
    // material (above 100) or a nodal coordinate of either end.
    int addInertiaLoadSensitivityToUnbalance(const Vector &accel, bool somethingRandom) override;
    const Vector &getResistingForceSensitivity(int gradNumber) override;
    const Matrix &getInitialStiffSensitivity(int gradNumber) override;
    const Matrix &getMassSensitivity(int gradNumber) override;
    int commitSensitivity(int gradNumber, int numGrads) override;

private:
    // The derivatives of the direction cosines and of the length with
    // respect to the nodal coordinates being differentiated (both ends'
    // terms added); false, with zeros, when no end coordinate is active.
    bool coordinateSensitivity(double dcos[3], double &dLength) const;
    // The elongation sum (uJ - uI) . v over the translations of the trial
    // displacements.
    double projectTrialDisp(const double v[3]) const;
    // Elongation measures along the bar from the nodes' trial values.
    double computeCurrentStrain() const;
    double computeCurrentStrainRate() const;
    // k * cos(i) * cos(j) spread over the four blocks of the matrix buffer.
    const Matrix &spreadStiffness(double k);
    // -N cos at end I, +N cos at end J, in the vector buffer.
    void formEndForces(double N);
    void selectBuffers(int dofCount);
    // The fields its record holds, for the shared send and receive.
    truss_support::MaterialBarRecord record();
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
    // The load's derivative from support excitation, made on first use.
    Vector *theLoadSens = nullptr;
};

#endif
