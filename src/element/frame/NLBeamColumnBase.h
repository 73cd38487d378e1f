#ifndef TARVELIN_ELEMENT_FRAME_NLBEAMCOLUMNBASE_H
#define TARVELIN_ELEMENT_FRAME_NLBEAMCOLUMNBASE_H

// What the older flexibility-based beam-columns of plane and space frames
// share: the member and its sections, commit and revert, the lumped mass,
// the loads' bookkeeping, the resisting force, and the saved form that
// brings one back. NLBeamColumn2d and NLBeamColumn3d are this class over
// their dimension's traits; each keeps its own state determination, which
// differ for real (the plane one subdivides a stalled step and falls back to
// the initial flexibility, the spatial one iterates once on the whole step),
// its member loads, responses, parameters and printed forms.
//
// Where the twins differ in the shared part the traits say so: the spatial
// one saves whether its sections carry a torque (else a stand-in takes the
// twist), writes its mass even where there is no density, keeps no trial
// copies of its section arrays, and its messages differ from the plane
// one's in a blank or a word. Results live in storage shared by every
// element of one class (the plane and the spatial class each have their
// own) and are valid until the next call on any of them.

#include <vector>

#include "core/ID.h"
#include "core/Matrix.h"
#include "core/Vector.h"
#include "domain/Element.h"
#include "element/frame/FrameTraits.h"

class SectionForceDeformation;

struct NLBeamColumn2dTraits : Frame2d {
    static constexpr const char *name = "NLBeamColumn2d";
    // The scratch each section may use, per section of the element: the
    // order no section may exceed is this times the most sections.
    static constexpr int scratchPerSection = 6;
    static constexpr bool savesTorsion = false;
    static constexpr bool massWithoutDensity = false;
    // Trial copies of the section arrays, sized with them, for the state
    // determination's sub-steps.
    static constexpr bool trialSectionState = true;
    // Set up on a model again after its state determination, the element
    // keeps its section state (the spatial one starts it afresh unless it
    // was just restored).
    static constexpr bool keepsStateWhenSetUpAgain = true;
    static constexpr bool reportsNoDomain = true;
    static constexpr const char *wrongDofs = "::setDomain(): Nd2 or Nd1 incorrect dof \n";
    static constexpr const char *sectionSendFailed = "::sendSelf() - section: ";
    static constexpr const char *sectionSendFailedEnd = " failed to send itself\n";
    static constexpr const char *noTransformation =
        "::recvSelf() - failed to obtain a CrdTrans object with classTag ";
    // A section the broker cannot make for a blank element.
    static constexpr const char *noFreshSection = "Broker could not create Section of class type";
    static constexpr const char *noData = "::sendSelf() - failed to send Vector data\n";
};

struct NLBeamColumn3dTraits : Frame3d {
    static constexpr const char *name = "NLBeamColumn3d";
    static constexpr int scratchPerSection = 9;
    static constexpr bool savesTorsion = true;
    static constexpr bool massWithoutDensity = true;
    static constexpr bool trialSectionState = false;
    static constexpr bool keepsStateWhenSetUpAgain = false;
    static constexpr bool reportsNoDomain = false;
    static constexpr const char *wrongDofs = "::setDomain(): Nd2 or Nd1 incorrect dof ";
    static constexpr const char *sectionSendFailed = "::sendSelf() - section ";
    static constexpr const char *sectionSendFailedEnd = "failed to send itself\n";
    static constexpr const char *noTransformation =
        "::recvSelf() - failed to obtain a CrdTrans object with classTag";
    static constexpr const char *noFreshSection = "Broker could not create Section of class type ";
    static constexpr const char *noData = "::sendSelf() - failed to recv Vector data\n";
};

template <class F> class NLBeamColumnBase : public Element {
public:
    // The number of sections (Gauss-Lobatto points) an element may have.
    static constexpr int minSections = 2;
    static constexpr int maxSections = 10;

    ~NLBeamColumnBase() override;

    void setDomain(Domain *theDomain) override;

    int getNumNodes() const override;
    const ID &getNodeTags() const override;
    Node **getNodePtrs() override;
    int getNumDOF() const override;

    int commitState() override;
    int revertToLastCommit() override;
    int revertToStart() override;

    const Matrix &getTangentStiff() override;
    const Matrix &getMass() override;

    void zeroLoad() override;
    int addInertiaLoadToUnbalance(const Vector &accel) override;

    const Vector &getResistingForce() override;
    const Vector &getResistingForceIncInertia() override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

    bool isConnected() const { return connected; }
    int getNumSections() const { return sectionCount; }

protected:
    using Transf = typename F::Transf;
    static constexpr int NB = F::numBasic;
    // The order that no section of an element may exceed: its share of the
    // scratch in which section force, force increment and deformation
    // increment are formed.
    static constexpr int maxSectionOrder = maxSections * F::scratchPerSection;

    explicit NLBeamColumnBase(int classTag); // blank: only the object broker makes one

    // The results every element of the class shares: a matrix of its end
    // dofs (mass, or the zero one an unconnected element answers) and its
    // end forces.
    static Matrix &resultMatrix();
    static Vector &resultForce();

    void initializeSectionHistoryVariables();
    void deleteSections();

    ID nodeTags;
    int sectionCount;
    std::vector<SectionForceDeformation *> sections;
    Transf *transformation;
    double rho;
    int maxIters;
    double tol;
    bool hasTorsion; // in space only
    int stateFlag;
    // A section parameter changed since the last state determination (see
    // the force-based element).
    bool parametersChanged = false;
    Node *nodes[2];
    Vector loadVector;
    Matrix basicStiffness;
    Vector basicForce;
    Matrix committedBasicStiffness;
    Vector committedBasicForce;
    std::vector<Matrix> sectionFlexibility;
    std::vector<Vector> sectionDeformation;
    std::vector<Vector> sectionResultant;
    std::vector<Vector> committedSectionDeformation;
    // Trial copies of the three section arrays for the state determination,
    // sized with them so that an update allocates nothing (plane only).
    std::vector<Matrix> trialFlexibility;
    std::vector<Vector> trialDeformation;
    std::vector<Vector> trialResultant;
    Matrix *sectionLoadForce;
    double basicReaction[F::numLoadRows];
    Matrix *initialStiffness;
    bool connected;

private:
    struct Work;
    static Work &work();

    void assignSectionArrays(int n);
};

extern template class NLBeamColumnBase<NLBeamColumn2dTraits>;
extern template class NLBeamColumnBase<NLBeamColumn3dTraits>;

#endif
