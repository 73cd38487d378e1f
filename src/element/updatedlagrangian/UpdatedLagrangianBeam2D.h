#ifndef TARVELIN_ELEMENT_UPDATEDLAGRANGIAN_UPDATEDLAGRANGIANBEAM2D_H
#define TARVELIN_ELEMENT_UPDATEDLAGRANGIAN_UPDATEDLAGRANGIANBEAM2D_H

// The base of the plane beam-columns whose geometry follows the deformed
// structure. First order (linear): the geometry of the attached element
// stays, with no geometric stiffness. Second order: the chord length and
// direction follow the trial node positions, the committed axial force
// adds its geometric stiffness, and the end rotations are measured from the
// chord (natural deformations); the geometry becomes the reference of the
// next step at each commit.
//
// End forces and displacements are local, (axial, transverse, rotation) at
// end I then end J. A concrete class gives the local stiffness and mass.
// Results come back in storage shared by the whole family, valid until the
// next call on any of its elements. An element that could not be attached
// (a missing node, nodes without 3 dofs, coincident nodes) has length 0 and
// contributes nothing.

#include "core/ID.h"
#include "core/Matrix.h"
#include "core/Vector.h"
#include "domain/Element.h"
#include "yieldsurface/OncePerStep.h"

class UpdatedLagrangianBeam2D : public Element {
public:
    UpdatedLagrangianBeam2D(int tag, int classTag, int nodeI, int nodeJ, bool linear);
    ~UpdatedLagrangianBeam2D() override;

    void setDomain(Domain *theDomain) override;
    int displaySelf(Renderer &theViewer, int displayMode, float fact) override;

    int getNumNodes() const override;
    const ID &getNodeTags() const override;
    Node **getNodePtrs() override;
    int getNumDOF() const override;

    int commitState() override;
    int revertToLastCommit() override;
    // Back to the geometry the element was attached with and no forces.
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

    ResponseHandle *setResponse(const char **argv, int argc, Information &info) override;
    int getResponse(int responseID, Information &info) override;

    int addInertiaLoadSensitivityToUnbalance(const Vector &accel,
                                             bool somethingRandomInMotions) override;
    int commitSensitivity(int gradNumber, int numGrads) override;

    // The concrete class's local stiffness and mass, 6 x 6.
    virtual void getLocalStiff(Matrix &K) = 0;
    virtual void formLocalMass(Matrix &M) = 0;
    // The chord from the trial node positions.
    virtual void updateState();

    double getLength() const { return length; }
    const Vector &getLocalForce() const { return trialForce; }

protected:
    void addGeometricStiffness(Matrix &K);
    void localToGlobal(Matrix &K);
    // f = committedForce + K (Ke + Kg) dd.
    void computeLocalForce(Vector &f);
    void localTrialDisplacement(Vector &d);
    void localDisplacementIncrement(Vector &d);
    void naturalTrialDeformation(Vector &d);
    void naturalDeformationIncrement(Vector &d);
    // Local forces into the global axes of the current frame.
    void toGlobal(const Vector &local, Vector &global) const;

    bool linear;
    double length;
    double sine, cosine;
    double lumpedMass;
    ID nodeTags;
    Node *node1;
    Node *node2;
    double committedLength, committedCosine, committedSine;
    Vector trialForce;
    Vector committedForce;
    int forceDispEnd;
    int forceDispDof;
    Matrix *initialStiffness;
    OncePerStep massMessage;

private:
    void naturalFrom(Vector &d) const;

    double initialLength, initialCosine, initialSine;
    Node *nodes[2];
    OncePerStep lengthMessage;
};

#endif
