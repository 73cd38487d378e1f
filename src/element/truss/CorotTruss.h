#ifndef TARVELIN_ELEMENT_TRUSS_COROTTRUSS_H
#define TARVELIN_ELEMENT_TRUSS_COROTTRUSS_H

// The large-displacement two-node bar: its strain follows the current chord
// between the displaced end nodes, measured in a frame fixed at setDomain
// (row 0 of R along the undeformed axis), so rigid rotations strain nothing
// and the tangent carries the geometric stiffness N / Ln across the chord.
// An area, a mass per unit length and its own copy of a uniaxial material;
// 1-, 2- and 3-dimensional models with 1, 2, 3 or 6 dofs per node. No
// element loads, no sensitivities; its damping is the Rayleigh matrix.
//
// Stiffness, mass and force results live in matrices and vectors shared by
// every corotational truss with the same number of dofs: a result is valid
// only until the next such call on any of them. A bar whose end nodes
// coincide, or that could not be set up with its nodes, contributes zeros.

#include "core/ID.h"
#include "core/Matrix.h"
#include "domain/Element.h"

class UniaxialMaterial;
namespace truss_support {
struct MaterialBarRecord;
}

class CorotTruss : public Element {
public:
    // Ends the process when the material cannot be copied.
    CorotTruss(int tag, int dimension, int Nd1, int Nd2, UniaxialMaterial &theMaterial, double A,
               double rho = 0.0);
    CorotTruss(); // a blank element for the object broker
    ~CorotTruss() override;

    void Print(MessageStream &s, int flag = 0) override;
    void setDomain(Domain *theDomain) override;
    int displaySelf(Renderer &viewer, int displayMode, float fact) override;

    // No parameters: 0, and nothing changes.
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
    // Lumped: half the bar's mass on each end's translations.
    const Matrix &getMass() override;

    void zeroLoad() override;
    int addLoad(ElementalLoad *theLoad, double loadFactor) override;
    // Support-excitation inertia does not reach this element: 0, nothing added.
    int addInertiaLoadToUnbalance(const Vector &accel) override;

    const Vector &getResistingForce() override;
    const Vector &getResistingForceIncInertia() override;

    ResponseHandle *setResponse(const char **argv, int argc, Information &info) override;
    int getResponse(int responseID, Information &info) override;

    int addInertiaLoadSensitivityToUnbalance(const Vector &accel,
                                             bool somethingRandomInMotions) override;
    int commitSensitivity(int gradNumber, int numGrads) override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

    double getUndeformedLength() const { return Lo; }
    double getCurrentLength() const { return Ln; }

private:
    // kg = R^T kl R spread over the four blocks of the matrix buffer.
    const Matrix &spreadLocal(const Matrix &kl);
    void selectBuffers(int dofCount);
    // The fields its record holds, for the shared send and receive.
    truss_support::MaterialBarRecord record();
    // Whether the element can form anything: nodes found, a length, a material.
    bool isActive() const;

    UniaxialMaterial *theMaterial;
    ID connectedExternalNodes;
    int numDOF;
    int numDIM;
    double Lo;
    double Ln;
    double d21[3]; // the current chord in the element frame
    double A;
    double rho;
    Node *theNodes[2];
    Matrix R;
    Matrix *theMatrix;
    Vector *theVector;
};

#endif
