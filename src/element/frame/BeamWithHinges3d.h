#ifndef TARVELIN_ELEMENT_FRAME_BEAMWITHHINGES3D_H
#define TARVELIN_ELEMENT_FRAME_BEAMWITHHINGES3D_H

// A space frame element of the flexibility kind: a linear-elastic interior of
// E, A, Iz, Iy, G and J between two plastic-hinge zones whose behaviour comes from a
// section model, each integrated at its midpoint with its length as weight.
// The element iterates until the deformations that follow from its basic
// forces agree with those its transformation imposes.
//
// No command builds one: it comes only from a restored model, blank from the
// object broker, and recvSelf gives it its data and committed state. An
// element that cannot be set up on the model (a missing node, nodes without 6
// dofs, a transformation that does not initialize, a zero length) says why
// and stays unconnected instead of ending the program. Results live in
// storage shared by every BeamWithHinges3d and are valid until the next call
// on any of them.

#include "core/ID.h"
#include "core/Matrix.h"
#include "core/Vector.h"
#include "domain/Element.h"

class CrdTransf3d;
class SectionForceDeformation;

class BeamWithHinges3d : public Element {
public:
    BeamWithHinges3d(); // blank: only the object broker makes one
    ~BeamWithHinges3d() override;

    void Print(MessageStream &s, int flag = 0) override;
    void setDomain(Domain *theDomain) override;
    int displaySelf(Renderer &viewer, int displayMode, float fact) override;

    // "E" 1, "A" 3, "Iz" 4; "section n words..." 100 n plus the section's own.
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

private:
    bool setNodePtrs(Domain *theDomain);
    void sizeHinges();
    // The elastic interior: fa, the bending part fint (both planes), ft,
    // and f started with them.
    void interiorFlexibility(double L, double &fa, Matrix &fint, double &ft, Matrix &f) const;
    void hingeForces(int h, double xi, double L, Vector &s) const;
    void addHingeFlexibility(int h, double xi, double lp, double L, const Matrix &fs,
                             Matrix &f) const;
    void addHingeDeformation(int h, double xi, double lp, const Vector &d, Vector &vr) const;

    double E, A, Iz, Iy, G, J;
    double alphaI, alphaJ;
    double rho;
    SectionForceDeformation *sections[2];
    CrdTransf3d *transformation;
    ID nodeTags;
    Node *nodes[2];
    Matrix fs[2];
    Vector sr[2];
    Vector e[2];
    Matrix kb;
    Vector q;
    Vector loadVector;
    Matrix kbCommit;
    Vector qCommit;
    Vector eCommit[2];
    int stateFlag;
    int maxIters;
    double tolerance;
    Matrix *sectionLoads; // S, 5 x 2
    double R0[5];
    double V0[5];
    bool connected;
};

#endif
