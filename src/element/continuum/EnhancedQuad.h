#ifndef TARVELIN_ELEMENT_CONTINUUM_ENHANCEDQUAD_H
#define TARVELIN_ELEMENT_CONTINUUM_ENHANCEDQUAD_H

// A four-node plane element with four enhanced assumed strain parameters
// (two incompatible modes, each with an x and a y component), solved inside
// the element by a local Newton iteration at every state determination and
// condensed out of the stiffness. The enhancement removes the shear and
// volumetric locking of the plain bilinear quad. Unit thickness, no loads of
// its own; the mass comes from the point materials' densities.
//
// The local iteration stops when the enhanced residual is small against the
// forces it is made of; when it does not within its pass limit, update()
// reports the failure to the analysis. update() determines the state (the
// parameters and the materials' trial strains) at the trial displacements;
// the tangent and the resisting force are formed from that state while the
// displacements have not moved since, and determine it again only when they
// have. Results live in storage shared by every EnhancedQuad.

#include "core/ID.h"
#include "core/Vector.h"
#include "domain/Element.h"

class NDMaterial;

class EnhancedQuad : public Element {
public:
    // type: "PlaneStrain", "PlaneStress", "PlaneStrain2D" or "PlaneStress2D".
    // A wrong word or a failed copy leaves the element without materials
    // (isComplete() false), with the message written.
    EnhancedQuad(int tag, int node1, int node2, int node3, int node4, NDMaterial &material,
                 const char *type);
    EnhancedQuad(); // a blank quad for the object broker
    ~EnhancedQuad() override;

    bool isComplete() const { return pointMaterials[0] != nullptr; }

    void Print(MessageStream &s, int flag = 0) override;
    void setDomain(Domain *theDomain) override;
    // The deformed quad at the committed displacements times fact, coloured
    // for modes 1 to 3 by the points' trial sxx, syy or sxy (0 otherwise).
    int displaySelf(Renderer &viewer, int displayMode, float fact) override;

    // No parameters: every name is "not found".
    int setParameter(const char **argv, int argc, Information &info) override;
    int updateParameter(int parameterID, Information &info) override;

    int getNumNodes() const override { return 4; }
    const ID &getNodeTags() const override { return externalNodes; }
    Node **getNodePtrs() override { return nodePointers; }
    int getNumDOF() const override { return 8; }

    int commitState() override;
    int revertToLastCommit() override;
    int revertToStart() override;
    // Determines the state at the trial displacements, always, so that what
    // is committed and read after a step is that of its displacements; a
    // local iteration that does not converge, or a material that fails,
    // fails the analysis step.
    int update() override;

    const Matrix &getTangentStiff() override;
    const Matrix &getInitialStiff() override;
    const Matrix &getMass() override;

    void zeroLoad() override;
    int addLoad(ElementalLoad *theLoad, double loadFactor) override;
    int addInertiaLoadToUnbalance(const Vector &accel) override;

    const Vector &getResistingForce() override;
    const Vector &getResistingForceIncInertia() override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

    const Vector &getEnhancedParameters() const { return enhancedParameters; }

    // The material of integration point i (from 0), null when missing.
    NDMaterial *getPointMaterial(int i) const { return pointMaterials[i]; }

private:
    bool attached() const { return nodePointers[0] != nullptr; }
    // The local iteration at the trial displacements: 0, -1 when it or a
    // material fails, or a lower value when Kee is singular.
    int determineState();
    // True when the materials hold a sound state of the present trial
    // displacements, determined since the last commit or revert.
    bool holdsStateOfTrialDisp() const;
    void gatherTrialDisp(double u[8]) const;
    // The residual and, with tangent, the condensed stiffness, from the
    // state held when it belongs to the trial displacements.
    int formEnhancedState(bool tangent);
    // The consistent mass (mass) and the inertia forces of the trial
    // accelerations added to the residual (forces).
    void computeInertia(bool mass, bool forces);
    void loadNodeCoordinates();
    void preparePoints();
    const Matrix &formInitialStiffness();

    ID externalNodes;
    Node *nodePointers[4];
    Vector enhancedParameters;
    NDMaterial *pointMaterials[4];
    Vector *elementLoad;
    Matrix *initialStiffness;
    // The trial displacements (ux1, uy1, ..., uy4) of the state the
    // materials hold, valid while stateDetermined.
    double determinedDisp[8];
    bool stateDetermined;
};

#endif
