#ifndef TARVELIN_ELEMENT_TRUSS_ZEROLENGTHSECTION_H
#define TARVELIN_ELEMENT_TRUSS_ZEROLENGTHSECTION_H

// Two coincident nodes joined through one section: the motion of end J
// relative to end I, in a local frame (x, and yprime in the local x-y
// plane), becomes the section's deformation by its response codes, and the
// section's resultant and tangent come back as end forces and stiffness. A
// fiber section so serves as a discrete hinge, a bidirectional section as a
// bearing. It works on 3-dof nodes in 2-D and 6-dof nodes in 3-D.
//
// The section takes its trial deformation when the tangent or the resisting
// force is asked for, and in update, which passes on a section's refusal of
// it as a failure. Results live in the class's shared
// 6 x 6 and 12 x 12 matrices and 6- and 12-vectors.

#include "core/ID.h"
#include "core/Matrix.h"
#include "domain/Element.h"

class SectionForceDeformation;
class Vector;

class ZeroLengthSection : public Element {
public:
    // Ends the process when the section cannot be copied or the orientation
    // vectors make no frame (commands check ZeroLength::isValidOrientation
    // first).
    ZeroLengthSection(int tag, int dimension, int Nd1, int Nd2, const Vector &x,
                      const Vector &yprime, SectionForceDeformation &theSection);
    ZeroLengthSection(); // a blank element for the object broker
    ~ZeroLengthSection() override;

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

    void zeroLoad() override;
    int addLoad(ElementalLoad *theLoad, double loadFactor) override;
    int addInertiaLoadToUnbalance(const Vector &accel) override;

    const Vector &getResistingForce() override;
    const Vector &getResistingForceIncInertia() override;

    ResponseHandle *setResponse(const char **argv, int argc, Information &info) override;
    int getResponse(int responseID, Information &info) override;

    int addInertiaLoadSensitivityToUnbalance(const Vector &accel, bool somethingRandom) override;
    int commitSensitivity(int gradNumber, int numGrads) override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

private:
    void setUp(int Nd1, int Nd2, const Vector &x, const Vector &yprime);
    void setTransformation();
    // v from the nodes' trial displacements.
    void computeSectionDefs();
    void selectBuffers(int dofCount);
    void fallBack();

    ID connectedExternalNodes;
    int dimension;
    int numDOF;
    Matrix transformation; // rows: the unit local x, y, z axes
    Matrix *A;             // section order x dofs
    Vector *v;             // section deformation
    Matrix *K;
    Vector *P;
    Node *theNodes[2];
    SectionForceDeformation *theSection;
    int order;
};

#endif
