#ifndef TARVELIN_ELEMENT_FRAME_ELASTICBEAMBASE_H
#define TARVELIN_ELEMENT_FRAME_ELASTICBEAMBASE_H

// The frame the plane and the space elastic beam-columns share, written once
// over the frame's dimension (FrameTraits.h): the nodes and their checks,
// the owned transformation, commit and revert, the stiffness and end forces
// from the basic ones, the lumped mass and its inertia, the responses and
// the saving of the transformation with the element. The beams themselves
// differ (their constants, basic stiffness, member loads, printed records
// and saved fields) and stay in ElasticBeam2d and ElasticBeam3d.
//
// Results live in storage shared by every element of one dimension and are
// valid until the next call on any of them.

#include "core/ID.h"
#include "core/Matrix.h"
#include "core/Vector.h"
#include "domain/Element.h"
#include "element/frame/FrameTraits.h"

template <class F> class ElasticBeamBase : public Element {
public:
    using Transf = typename F::Transf;

    ~ElasticBeamBase() override;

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
    // Constant on a linear transformation: the basic stiffness is E, A and
    // I alone.
    bool hasConstantTangent() const override;
    // Lumped: half the member's mass on each end's translations.
    const Matrix &getMass() override;

    void zeroLoad() override;
    int addInertiaLoadToUnbalance(const Vector &accel) override;

    const Vector &getResistingForce() override;
    const Vector &getResistingForceIncInertia() override;

    ResponseHandle *setResponse(const char **argv, int argc, Information &info) override;
    int getResponse(int responseID, Information &info) override;

    // True once setDomain found both nodes and set up the transformation.
    bool isConnected() const { return connected; }

protected:
    ElasticBeamBase(int tag, int classTag, int nodeI, int nodeJ, double rho);
    explicit ElasticBeamBase(int classTag); // blank, for the object broker

    // The element's own copy of the transformation. Without one the element
    // cannot be set up; setDomain says so and the element command refuses it.
    void copyTransformation(Transf &transformation);

    struct Shared {
        Matrix K{F::numDOF, F::numDOF};
        Vector P{F::numDOF};
        Matrix kb{F::numBasic, F::numBasic};
        Vector local{F::numDOF};
    };
    static Shared &shared();

    // q from the basic deformations v, with the member loads' q0.
    virtual void formBasicForces(const Vector &v) = 0;
    // The basic stiffness, into shared().kb.
    virtual void fillBasicStiffness() = 0;
    // The local end forces from the current q and p0.
    virtual void localForces(Vector &pl) const = 0;

    // Member loads with the ends held, added to the fixed-end basic forces
    // q0 and the reactions p0 of the simply supported member: along the
    // member (row 0), or across it in one bending plane (rows row and
    // row + 1 of both). A load along local z bends the member about -y, so
    // its end moments take sign -1.
    void addAxialUniformLoad(double w, double L);
    void addBendingUniformLoad(double w, double L, int row, double sign);
    void addAxialPointLoad(double N, double aOverL);
    void addBendingPointLoad(double P, double aOverL, double L, int row, double sign);

    // Saving: the leaf packs its own fields into data, the transformation's
    // class and database tags go at transfAt and transfAt + 1, and the
    // transformation follows the data. Receiving: receiveData, the leaf's
    // fields, then receiveTransformation from the same two entries.
    int sendWithTransformation(Vector &data, int transfAt, int commitTag, ObjectChannel &channel);
    int receiveData(Vector &data, int commitTag, ObjectChannel &channel);
    int receiveTransformation(const Vector &data, int transfAt, int res, int commitTag,
                              ObjectChannel &channel, FEM_ObjectBroker &broker);

    // The global stiffness on a linear transformation, formed once: damping
    // forces of a time history ask for it at every step. Forgotten whenever
    // what enters it may change (the nodes, a parameter, a restore).
    void forgetStiffness() { stiffnessKept = false; }

    double rho;
    Vector Q;
    Vector q;
    double q0[F::numLoadRows];
    double p0[F::numLoadRows];
    Node *theNodes[2];
    ID connectedExternalNodes;
    Transf *theCoordTransf;
    bool connected;
    Matrix keptStiffness{F::numDOF, F::numDOF};
    bool stiffnessKept = false;
};

extern template class ElasticBeamBase<Frame2d>;
extern template class ElasticBeamBase<Frame3d>;

#endif
