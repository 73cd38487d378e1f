#ifndef TARVELIN_ELEMENT_FRAME_DISPBEAMCOLUMN2D_H
#define TARVELIN_ELEMENT_FRAME_DISPBEAMCOLUMN2D_H

// The displacement-based beam-column of plane frames: sections at the
// Gauss-Legendre points of the member take their deformations from the
// three basic deformations through linear axial and cubic transverse shape
// functions, and the element sums their stiffness and forces. One state
// determination per call and no iteration of its own, so it needs several
// elements per member where the curvature is far from linear (a plastic
// hinge). It also forms the response sensitivities of a direct
// differentiation analysis.
//
// An element that cannot be built (1 to 10 sections, a section it cannot
// copy, a section order above 33) or set up on the model (a missing node,
// nodes without 3 dofs, a zero length) says why and stays unconnected: the
// element command refuses it, and an analysis that meets one fails. Results
// live in storage shared by every DispBeamColumn2d; a result is valid until
// the next call on any of them.

#include <vector>

#include "core/ID.h"
#include "core/Vector.h"
#include "domain/Element.h"

class CrdTransf2d;
class SectionForceDeformation;

class DispBeamColumn2d : public Element {
public:
    static const int maxSections = 10;
    static const int maxSectionOrder = 33;

    DispBeamColumn2d(int tag, int nodeI, int nodeJ, int numSections,
                     SectionForceDeformation **sections, CrdTransf2d &transformation, double rho);
    DispBeamColumn2d(); // blank, for the object broker
    ~DispBeamColumn2d() override;

    void Print(MessageStream &s, int flag = 0) override;
    void setDomain(Domain *theDomain) override;
    int displaySelf(Renderer &viewer, int displayMode, float fact) override;

    // "rho" 1; "section tag words..." the section's own identifier.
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
    // Lumped: half the member's mass on each end's translations.
    const Matrix &getMass() override;

    void zeroLoad() override;
    int addLoad(ElementalLoad *theLoad, double loadFactor) override;
    int addInertiaLoadToUnbalance(const Vector &accel) override;

    const Vector &getResistingForce() override;
    const Vector &getResistingForceIncInertia() override;

    ResponseHandle *setResponse(const char **argv, int argc, Information &info) override;
    int getResponse(int responseID, Information &info) override;

    const Vector &getResistingForceSensitivity(int gradNumber) override;
    const Matrix &getInitialStiffSensitivity(int gradNumber) override;
    const Matrix &getMassSensitivity(int gradNumber) override;
    int commitSensitivity(int gradNumber, int numGrads) override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

    bool isConnected() const { return connected; }
    int getNumSections() const { return sectionCount; }

private:
    void deleteSections();
    // q = sum w B^T s over the sections' current resultants, plus q0.
    void integrateForces(Vector &q);
    void formInitialBasicStiffness(Matrix &kb0);
    // d(1/L) of a random nodal coordinate, 0 without one.
    double inverseLengthSensitivity();

    int sectionCount;
    std::vector<SectionForceDeformation *> sections;
    CrdTransf2d *transformation;
    ID nodeTags;
    Node *nodes[2];
    Vector loadVector;
    Vector basicForce;
    double fixedEndForce[3];
    double basicReaction[3];
    double rho;
    bool built;
    bool connected;
};

#endif
