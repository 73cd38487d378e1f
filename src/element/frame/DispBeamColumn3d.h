#ifndef TARVELIN_ELEMENT_FRAME_DISPBEAMCOLUMN3D_H
#define TARVELIN_ELEMENT_FRAME_DISPBEAMCOLUMN3D_H

// The displacement-based beam-column of space frames: the plane element
// with bending about local y and twist added (six basic deformations). It
// forms no response sensitivities. Sections at the
// Gauss-Legendre points of the member take their deformations from the
// basic deformations through linear axial and cubic transverse shape
// functions, and the element sums their stiffness and forces. One state
// determination per call and no iteration of its own, so it needs several
// elements per member where the curvature is far from linear (a plastic
// hinge).
//
// An element that cannot be built (1 to 10 sections, a section it cannot
// copy, a section order above 33) or set up on the model (a missing node,
// nodes without 6 dofs, a zero length) says why and stays unconnected: the
// element command refuses it, and an analysis that meets one fails. Results
// live in storage shared by every DispBeamColumn3d; a result is valid until
// the next call on any of them.

#include <vector>

#include "core/ID.h"
#include "core/Vector.h"
#include "domain/Element.h"

class CrdTransf3d;
class SectionForceDeformation;

class DispBeamColumn3d : public Element {
public:
    static const int maxSections = 10;
    static const int maxSectionOrder = 33;

    DispBeamColumn3d(int tag, int nodeI, int nodeJ, int numSections,
                     SectionForceDeformation **sections, CrdTransf3d &transformation, double rho);
    DispBeamColumn3d(); // blank, for the object broker
    ~DispBeamColumn3d() override;

    void Print(MessageStream &s, int flag = 0) override;
    void setDomain(Domain *theDomain) override;
    int displaySelf(Renderer &viewer, int displayMode, float fact) override;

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

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

    bool isConnected() const { return connected; }
    int getNumSections() const { return sectionCount; }

private:
    void deleteSections();
    // q = sum w B^T s over the sections' current resultants, plus q0.
    void integrateForces(Vector &q);
    void formInitialBasicStiffness(Matrix &kb0);

    int sectionCount;
    std::vector<SectionForceDeformation *> sections;
    CrdTransf3d *transformation;
    ID nodeTags;
    Node *nodes[2];
    Vector loadVector;
    Vector basicForce;
    double fixedEndForce[5];
    double basicReaction[5];
    double rho;
    bool built;
    bool connected;
};

#endif
