#ifndef TARVELIN_ELEMENT_TRUSS_TRUSSSECTION_H
#define TARVELIN_ELEMENT_TRUSS_TRUSSSECTION_H

// The small-displacement two-node bar whose axial behaviour comes from a
// section: the entries of the section's axial code (P) give the axial force
// and stiffness directly, so a fiber or aggregated section can serve as a
// bar. It has a mass per unit length but no area. Geometry and layout are
// those of Truss: 1-, 2- and 3-D models on 1, 2, 3 or 6 dofs per node.
//
// Stiffness, mass and force results live in matrices and vectors shared by
// every TrussSection with the same number of dofs: a result is valid only
// until the next such call on any of them.

#include "core/ID.h"
#include "domain/Element.h"

class SectionForceDeformation;

class TrussSection : public Element {
public:
    // Ends the process when the section cannot be copied; warns when it has
    // no axial response.
    TrussSection(int tag, int dimension, int Nd1, int Nd2, SectionForceDeformation &theSection,
                 double rho = 0.0);
    TrussSection(); // a blank element for the object broker
    ~TrussSection() override;

    void Print(MessageStream &s, int flag = 0) override;
    void setDomain(Domain *theDomain) override;
    int displaySelf(Renderer &viewer, int displayMode, float fact) override;

    // "section"/"-section" reach the section's parameters (identifier + 100).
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
    double computeCurrentStrain() const;
    // Hands the strain to the section at its axial entries; its result.
    int setSectionStrain(double strain);
    // Sums of the axial entries of the section's tangent (or initial
    // tangent) diagonal and of its resultant.
    double axialStiffness(bool initial);
    double axialForce();
    const Matrix &spreadStiffness(double k);
    void formEndForces(double N);
    void selectBuffers(int dofCount);
    void fallBack();

    ID connectedExternalNodes;
    int dimension;
    int numDOF;
    Vector *theLoad;
    Matrix *theMatrix;
    Vector *theVector;
    double cosX[3];
    double L;
    double rho;
    Node *theNodes[2];
    SectionForceDeformation *theSection;
    Vector *sectionDeformation; // scratch of the section's order
};

#endif
