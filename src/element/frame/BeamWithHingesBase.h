#ifndef TARVELIN_ELEMENT_FRAME_BEAMWITHHINGESBASE_H
#define TARVELIN_ELEMENT_FRAME_BEAMWITHHINGESBASE_H

// The beam with plastic hinges written once for the plane and the spatial
// frame: a linear-elastic interior between two hinge zones whose behaviour
// comes from a section model, each integrated at its midpoint with its
// length as weight, iterated until the deformations that follow from the
// basic forces agree with those the transformation imposes.
// BeamWithHinges2d and BeamWithHinges3d are this class over their
// dimension's traits and keep their printed form and member loads.
//
// The interior has E, A and the bending rigidity about local z (the plane
// element's I); in space also about local y, and G J. Where the twins
// differ beyond their sizes the traits say so: the spatial one sizes its
// hinge arrays again when it is set up, recomputes its state when reverted
// to the start, adds a zero to a hinge's section force where no member load
// acts, and its messages differ from the plane one's in a blank or a line
// end. Results live in storage shared by every element of one class (the
// plane and the spatial class each have their own) and are valid until the
// next call on any of them.

#include "core/ID.h"
#include "core/Matrix.h"
#include "core/Vector.h"
#include "domain/Element.h"
#include "element/frame/FrameTraits.h"

class SectionForceDeformation;

struct BeamWithHinges2dTraits : Frame2d {
    static constexpr const char *name = "BeamWithHinges2d";
    // The name the saved form's messages give the element.
    static constexpr const char *savedName = "NLBeamColumn2d";
    // The largest hinge-section order the element's work arrays hold.
    static constexpr int maxHingeOrder = 16;
    static constexpr int uniformLoad = 3, pointLoad = 4; // the member-load types it takes
    // E, A, I, the two hinge ratios, rho and the tolerance.
    static constexpr int numConstants = 7;
    static constexpr const char *bendingWord = "I";
    static constexpr bool sizesHingesWhenSetUp = false;
    static constexpr bool updatesAtRevertToStart = false;
    static constexpr bool addsZeroWithoutLoads = false;
    static constexpr const char *wrongDofs = "::setNodePtrs() -- nodal dof is not three";
    static constexpr const char *commitFailed = "::commitState () - failed in base class";
    static constexpr const char *noTransformation =
        "::recvSelf() - failed to obtain a CrdTrans object with classTag";
    static constexpr const char *sectionSendFailed = "failed to send itself\n";
    // A hinge section that fails its receive into a blank element.
    static constexpr const char *freshSectionRecvFailed = "failed to recv itself\n";

    // The end forces in local axes from the basic forces q, the reactions
    // R0 and the length L.
    static void localForces(const Vector &q, const double *R0, double L, Vector &P);
};

struct BeamWithHinges3dTraits : Frame3d {
    static constexpr const char *name = "BeamWithHinges3d";
    static constexpr const char *savedName = "NLBeamColumn3d";
    static constexpr int maxHingeOrder = 33;
    static constexpr int uniformLoad = 5, pointLoad = 6;
    // E, A, Iz, Iy, G, J, the two hinge ratios, rho and the tolerance.
    static constexpr int numConstants = 10;
    static constexpr const char *bendingWord = "Iz";
    static constexpr bool sizesHingesWhenSetUp = true;
    static constexpr bool updatesAtRevertToStart = true;
    static constexpr bool addsZeroWithoutLoads = true;
    static constexpr const char *wrongDofs = "::setNodePtrs() -- nodal dof is not six\n";
    static constexpr const char *commitFailed = "::commitState () - failed in base class\n";
    static constexpr const char *noTransformation =
        "::recvSelf() - failed to obtain a CrdTrans object with classTag ";
    static constexpr const char *sectionSendFailed = " failed to send itself\n";
    static constexpr const char *freshSectionRecvFailed = " failed to recv itself\n";

    static void localForces(const Vector &q, const double *R0, double L, Vector &P);
};

template <class F> class BeamWithHingesBase : public Element {
public:
    ~BeamWithHingesBase() override;

    void setDomain(Domain *theDomain) override;
    int displaySelf(Renderer &viewer, int displayMode, float fact) override;

    // "E" 1, "A" 3, the bending rigidity's word 4; "section n words..."
    // 100 n plus the section's own.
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

protected:
    using Transf = typename F::Transf;
    static constexpr int NB = F::numBasic;

    explicit BeamWithHingesBase(int classTag); // blank: only the object broker makes one

    // A member load of a type the element takes, into the hinges' section
    // forces S (5 or 3 rows, one column a hinge), the reactions R0 and the
    // interior's deformations V0.
    virtual int addMemberLoad(int type, const Vector &data, double loadFactor) = 0;

    double E, A, Iz;
    double Iy, G, J; // in space only
    double alphaI, alphaJ;
    double rho;
    SectionForceDeformation *sections[2];
    Transf *transformation;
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
    Matrix *sectionLoads; // S, numLoadRows x 2
    double R0[F::numLoadRows];
    double V0[F::numLoadRows];
    bool connected;

private:
    struct Work;
    static Work &work();

    bool setNodePtrs(Domain *theDomain);
    void sizeHinges();
    // The elastic interior's flexibility: the axial, each plane's bending
    // and in space the twist.
    void interiorFlexibility(double L, Matrix &f) const;
    void hingeForces(int h, double xi, double L, Vector &s) const;
    void addHingeFlexibility(int h, double xi, double lp, double L, const Matrix &fs,
                             Matrix &f) const;
    void addHingeDeformation(int h, double xi, double lp, const Vector &d, Vector &vr) const;
};

extern template class BeamWithHingesBase<BeamWithHinges2dTraits>;
extern template class BeamWithHingesBase<BeamWithHinges3dTraits>;

#endif
