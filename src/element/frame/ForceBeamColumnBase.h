#ifndef TARVELIN_ELEMENT_FRAME_FORCEBEAMCOLUMNBASE_H
#define TARVELIN_ELEMENT_FRAME_FORCEBEAMCOLUMNBASE_H

// The force-based (flexibility) beam-column written once for the plane and
// the spatial frame: ForceBeamColumn2d and ForceBeamColumn3d are this class
// over their dimension's traits, and keep to themselves only their printed
// forms, their drawing and the responses that differ by plane (inflection
// points, tangent drifts). The section forces follow from the basic forces
// by exact equilibrium; the element iterates on its basic forces until the
// integrated section deformations match the basic deformations of its
// transformation, subdividing the step and falling back to the initial
// section flexibility when that iteration stalls.
//
// Where the two elements differ beyond their sizes, the traits say so: the
// spatial one stands in a torsional stiffness GJ/L = 1e10 of its own for
// sections that carry no torque (and saves whether it does), its member
// loads act in two planes, and a restore that finds no transformation
// answers -2 where the plane one answers -1.
//
// Results and the trial section state live in storage shared by every
// element of one class (the plane and the spatial class each have their
// own); a result is valid until the next call on any of them.

#include <vector>

#include "core/ID.h"
#include "core/Matrix.h"
#include "core/Vector.h"
#include "domain/Element.h"
#include "element/frame/FrameTraits.h"

class BeamIntegration;
class SectionForceDeformation;

struct ForceBeamColumn2dTraits : Frame2d {
    static constexpr const char *name = "ForceBeamColumn2d";
    // The largest section order the work storage fits.
    static constexpr int maxSectionOrder = 16;
    static constexpr bool torsionStandIn = false;
    // What recvSelf answers when the broker has no transformation of the
    // saved class.
    static constexpr int noTransformation = -1;
    static constexpr const char *sectionRecvFailed = "failed to recv itself\n";

    // Adds a member load of the given type to the section forces (one row
    // a member-load row, one column a section at xi L) and to the reactions
    // of the basic system; false for a type the element does not know.
    static bool addMemberLoad(int type, const Vector &data, double loadFactor, double L,
                              const double *xi, int numSections, Matrix &sp, double *basicReaction);
    // The end forces in local axes from the basic forces q, the reactions
    // p0 and the length L (0 for an element not set up).
    static void localForces(const Vector &q, const double *p0, double L, Vector &pl);
};

struct ForceBeamColumn3dTraits : Frame3d {
    static constexpr const char *name = "ForceBeamColumn3d";
    static constexpr int maxSectionOrder = 22;
    static constexpr bool torsionStandIn = true;
    static constexpr int noTransformation = -2;
    static constexpr const char *sectionRecvFailed = " failed to recv itself\n";

    static bool addMemberLoad(int type, const Vector &data, double loadFactor, double L,
                              const double *xi, int numSections, Matrix &sp, double *basicReaction);
    static void localForces(const Vector &q, const double *p0, double L, Vector &pl);
};

template <class F> class ForceBeamColumnBase : public Element {
public:
    // The most sections an element holds, and the largest section order
    // its work storage fits.
    static constexpr int maxSections = 10;
    static constexpr int maxSectionOrder = F::maxSectionOrder;

    ~ForceBeamColumnBase() override;

    void setDomain(Domain *theDomain) override;
    // The chord between the displaced nodes.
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
    // Constant on a linear transformation with sections that promise it:
    // the flexibility integrated over constant sections is the same at any
    // state the element iterates to.
    bool hasConstantTangent() const override;
    // Lumped: half the member's mass on each end's translations.
    const Matrix &getMass() override;

    void zeroLoad() override;
    int addLoad(ElementalLoad *theLoad, double loadFactor) override;
    // The lumped mass times the ground acceleration, as the mass matrix has it.
    int addInertiaLoadToUnbalance(const Vector &accel) override;

    const Vector &getResistingForce() override;
    const Vector &getResistingForceIncInertia() override;

    // Global and local end forces (1, 2), basic and plastic deformations
    // (3, 4) and the sections' own responses; the leaf classes add the
    // inflection points (5) and tangent drifts (6).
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

protected:
    using Transf = typename F::Transf;
    static constexpr int NB = F::numBasic;

    ForceBeamColumnBase(int tag, int classTag, int nodeI, int nodeJ, int numSections,
                        SectionForceDeformation **sections, BeamIntegration &integration,
                        Transf &transformation, double rho, int maxIters, double tol);
    explicit ForceBeamColumnBase(int classTag); // blank, for the object broker

    void localForces(Vector &pl) const;

    ID nodeTags;
    Node *nodes[2];
    BeamIntegration *beamIntegr;
    int numSections;
    std::vector<SectionForceDeformation *> sections;
    Transf *transformation;
    double rho;
    int maxIters;
    double tol;
    int stateFlag;
    // The state flag the saved element had, until the model's revert that
    // follows the element's joining update after a receipt (-1 otherwise).
    int flagOnResume = -1;

    Matrix basicStiffness;
    Vector basicForce;
    Matrix committedBasicStiffness;
    Vector committedBasicForce;
    std::vector<Matrix> fs;
    std::vector<Vector> vs;
    std::vector<Vector> Ssr;
    std::vector<Vector> vscommit;

    Matrix *sectionLoadForces;
    double basicReaction[F::numLoadRows];
    double loadDeformation[F::numLoadRows];
    // Global nodal loads of the element's own inertia.
    Vector inertiaLoad;
    Matrix *initialStiffness;

    // In space: whether any section carries a torque (else the stand-in
    // takes the twist).
    bool hasTorsion;
    bool built;
    bool connected;
    // A section parameter changed since the last state determination: the
    // basic stiffness and forces are of the old value even where the
    // deformations did not move.
    bool parametersChanged = false;

private:
    struct Work;
    static Work &work();

    bool setSectionPointers(int numSections, SectionForceDeformation **sections);
    void sizeSectionState();
    void deleteSections();
    // The section forces b(x) q plus the member loads' part, and b^T d.
    void sectionForces(int i, double x, double L, const Vector &q, Vector &s);
};

extern template class ForceBeamColumnBase<ForceBeamColumn2dTraits>;
extern template class ForceBeamColumnBase<ForceBeamColumn3dTraits>;

#endif
