#ifndef TARVELIN_ELEMENT_TRUSS_COROTTRUSSSECTION_H
#define TARVELIN_ELEMENT_TRUSS_COROTTRUSSSECTION_H

// The large-displacement two-node bar whose axial force and stiffness come
// from the axial entries (code P) of its own section. The strain follows the
// current chord between the displaced ends, measured in a frame fixed at
// setDomain, so rigid-body rotations strain nothing and the tangent carries
// the geometric stiffness of the axial force. It has a mass per unit length,
// no element loads, no parameters and no persistence.
//
// Stiffness, mass and force results live in matrices and vectors shared by
// every CorotTrussSection with the same number of dofs: a result is valid
// only until the next such call on any of them.

#include "core/ID.h"
#include "core/Matrix.h"
#include "domain/Element.h"

class SectionForceDeformation;

class CorotTrussSection : public Element {
public:
    // Ends the process when the section cannot be copied.
    CorotTrussSection(int tag, int dimension, int Nd1, int Nd2, SectionForceDeformation &theSection,
                      double rho = 0.0);
    CorotTrussSection(); // a blank element
    ~CorotTrussSection() override;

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
    const Matrix &getMass() override;

    void zeroLoad() override;
    int addLoad(ElementalLoad *theLoad, double loadFactor) override;
    int addInertiaLoadToUnbalance(const Vector &accel) override;

    const Vector &getResistingForce() override;
    const Vector &getResistingForceIncInertia() override;

    // Only "section ..." is answered: the section's own responses.
    ResponseHandle *setResponse(const char **argv, int argc, Information &info) override;
    int getResponse(int responseID, Information &info) override;

    int addInertiaLoadSensitivityToUnbalance(const Vector &accel, bool somethingRandom) override;
    int commitSensitivity(int gradNumber, int numGrads) override;

    // The element cannot be saved or restored: both answer -1.
    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

private:
    double axialStiffness(bool initial);
    double axialForce();
    // kg (3 x 3, global) spread over the four blocks of the matrix buffer.
    const Matrix &spreadStiffness(const double kg[3][3]);
    void selectBuffers(int dofCount);
    // No geometry: 6 dofs, every result zero.
    void fallBack();

    SectionForceDeformation *theSection;
    ID connectedExternalNodes;
    int numDOF;
    int dimension;
    double Lo;
    double Ln;
    double d21[3]; // the chord in the element frame
    double rho;
    Node *theNodes[2];
    Matrix R; // rows: the element frame's unit vectors, row 0 along the bar
    Matrix *theMatrix;
    Vector *theVector;
    Vector *sectionDeformation; // scratch of the section's order
};

#endif
