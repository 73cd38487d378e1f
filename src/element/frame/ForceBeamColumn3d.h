#ifndef TARVELIN_ELEMENT_FRAME_FORCEBEAMCOLUMN3D_H
#define TARVELIN_ELEMENT_FRAME_FORCEBEAMCOLUMN3D_H

// The force-based (flexibility) beam-column of space frames: the plane
// element's formulation over six basic forces (axial, the end moments about
// local z and local y, torque). A member whose sections carry no torque gets
// a torsional stiffness GJ/L of 1e10 of its own. The section
// forces follow from the three basic forces by exact equilibrium, so the
// element needs no mesh refinement along a member: it iterates on its basic
// forces until the integrated section deformations match the basic
// deformations of its transformation, subdividing the step and falling back
// to the initial section flexibility when that iteration stalls. Sections sit
// at the points of a beam integration (Lobatto, user-defined or a
// plastic-hinge rule, whose elastic interior it integrates exactly).
//
// An element that cannot be built (more than 10 sections, a section it
// cannot copy, an iteration limit outside 1 to maxIterations, a tolerance
// that is not a positive number) or set up on the model (a missing
// node, nodes without 6 dofs, a zero length, hinges longer than the member
// or negative) says why and stays unconnected: the element command (or the
// Domain) refuses it, and an analysis that meets one fails. A state determination that finds no
// compatible forces fails the analysis step. Results and the trial section state live in storage
// shared by every ForceBeamColumn3d (apart from the plane element's); a result is valid until the
// next call on any of them.

#include <vector>

#include "core/ID.h"
#include "core/Matrix.h"
#include "core/Vector.h"
#include "domain/Element.h"

class BeamIntegration;
class CrdTransf3d;
class SectionForceDeformation;

class ForceBeamColumn3d : public Element {
public:
    // The most sections an element holds, and the largest section order
    // its work storage fits.
    static const int maxSections = 10;
    static const int maxSectionOrder = 22;
    // The largest iteration limit of the state determination. A failing
    // step tries up to twelve times the limit for each of ten subdivisions;
    // at 1000 that is still a bounded wait, and an iteration that has not
    // converged in 1000 steps will not in a million.
    static const int maxIterations = 1000;

    ForceBeamColumn3d(int tag, int nodeI, int nodeJ, int numSections,
                      SectionForceDeformation **sections, BeamIntegration &integration,
                      CrdTransf3d &transformation, double rho, int maxIters, double tol);
    ForceBeamColumn3d(); // blank, for the object broker
    ~ForceBeamColumn3d() override;

    void Print(MessageStream &s, int flag = 0) override;
    void setDomain(Domain *theDomain) override;
    int displaySelf(Renderer &viewer, int displayMode, float fact) override;

    // "rho" 1; "section tag words..." the section's own identifier.
    int setParameter(const char **argv, int argc, Information &info) override;
    int updateParameter(int parameterID, Information &info) override;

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
    // Lumped: half the member's mass on each end's translations.
    const Matrix &getMass() override;

    void zeroLoad() override;
    int addLoad(ElementalLoad *theLoad, double loadFactor) override;
    // The lumped mass times the ground acceleration, as the mass matrix has it.
    int addInertiaLoadToUnbalance(const Vector &accel) override;

    const Vector &getResistingForce() override;
    const Vector &getResistingForceIncInertia() override;

    ResponseHandle *setResponse(const char **argv, int argc, Information &info) override;
    int getResponse(int responseID, Information &info) override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

    // The basic flexibility of the initial section flexibilities and the
    // rule's elastic interior.
    int getInitialBasicFlexibility(Matrix &fe);

    // True once the element was built whole and setDomain set it up.
    bool isConnected() const { return connected; }
    int getNumSections() const { return numSections; }

private:
    bool setSectionPointers(int numSections, SectionForceDeformation **sections);
    void sizeSectionState();
    void deleteSections();
    // The section forces b(x) q plus the member loads' part, and b^T d.
    void sectionForces(int i, double x, double L, const Vector &q, Vector &s);
    void localForces(Vector &pl) const;
    // The distances of the two inflection points from end I (z, y planes).
    void inflectionPoints(double L, Vector &points) const;
    void compSectionDispls(std::vector<Vector> &coords, std::vector<Vector> &displs);

    ID nodeTags;
    Node *nodes[2];
    BeamIntegration *beamIntegr;
    int numSections;
    std::vector<SectionForceDeformation *> sections;
    CrdTransf3d *transformation;
    double rho;
    int maxIters;
    double tol;
    int stateFlag;

    Matrix basicStiffness;
    Vector basicForce;
    Matrix committedBasicStiffness;
    Vector committedBasicForce;
    std::vector<Matrix> fs;
    std::vector<Vector> vs;
    std::vector<Vector> Ssr;
    std::vector<Vector> vscommit;

    Matrix *sectionLoadForces;
    double basicReaction[5];
    double loadDeformation[5];
    // Global nodal loads of the element's own inertia.
    Vector inertiaLoad;
    Matrix *initialStiffness;

    bool hasTorsion;
    bool built;
    bool connected;
};

#endif
