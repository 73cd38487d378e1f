#ifndef TARVELIN_ELEMENT_FRAME_DISPBEAMCOLUMNBASE_H
#define TARVELIN_ELEMENT_FRAME_DISPBEAMCOLUMNBASE_H

// The displacement-based beam-column, written once over the frame's
// dimension (FrameTraits.h): sections at the Gauss-Legendre points of the
// member take their deformations from the basic ones through linear axial
// and cubic transverse shape functions, and the element sums their
// stiffness and forces. DispBeamColumn2d and DispBeamColumn3d are its two
// leaves; they keep what really differs: the member loads, the printed
// record and, in the plane only, the response sensitivities.
//
// Results live in storage shared by every element of one dimension (one
// Work per instantiation): a result is valid until the next call on any of
// them, and a state determination allocates nothing.

#include <vector>

#include "core/ID.h"
#include "core/Matrix.h"
#include "core/Vector.h"
#include "domain/Element.h"
#include "element/frame/FrameTraits.h"
#include "element/geometry/GaussQuadRule1d01.h"

class SectionForceDeformation;

template <class F> class DispBeamColumnBase : public Element {
public:
    static constexpr int maxSections = 10;
    static constexpr int maxSectionOrder = 33;
    using Transf = typename F::Transf;

    ~DispBeamColumnBase() override;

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
    // Constant on a linear transformation with sections that promise it.
    bool hasConstantTangent() const override;
    // Lumped: half the member's mass on each end's translations.
    const Matrix &getMass() override;

    void zeroLoad() override;
    int addInertiaLoadToUnbalance(const Vector &accel) override;

    const Vector &getResistingForce() override;
    const Vector &getResistingForceIncInertia() override;

    ResponseHandle *setResponse(const char **argv, int argc, Information &info) override;
    int getResponse(int responseID, Information &info) override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

    bool isConnected() const { return connected; }
    int getNumSections() const { return sectionCount; }

protected:
    // An element that cannot be built (1 to 10 sections, a section it cannot
    // copy, a section order above 33, a transformation it cannot copy) says
    // why and stays unbuilt: setDomain leaves it unconnected.
    DispBeamColumnBase(int tag, int classTag, int nodeI, int nodeJ, int numSections,
                       SectionForceDeformation **sections, Transf &transformation, double rho);
    explicit DispBeamColumnBase(int classTag); // blank, for the object broker

    // The storage every element of the dimension shares: results, the Gauss
    // rule and the per-section work views.
    struct Work {
        Matrix K{F::numDOF, F::numDOF};
        Vector P{F::numDOF};
        GaussQuadRule1d01 gaussRule;
        // A section's deformations (order entries), then its order x
        // numBasic product k B of the stiffness sums.
        double sectionData[(1 + F::numBasic) * maxSectionOrder];
        Vector e;
        Matrix ka;
        Matrix kb{F::numBasic, F::numBasic}, kb0{F::numBasic, F::numBasic};
        Vector v{F::numBasic}, p0{F::numLoadRows}, local{F::numDOF}, basic{F::numBasic};
        Vector displayI{3}, displayJ{3};

        void shape(int order) {
            e.setData(sectionData, order);
            ka.setData(sectionData + order, order, F::numBasic);
        }
    };
    static Work &work();

    // The factors of a bending pair's basic rotations at I and J in the
    // curvature (times L) at xi.
    static double bI(double xi) { return 6.0 * xi - 4.0; }
    static double bJ(double xi) { return 6.0 * xi - 2.0; }

    // q += weight B^T s over the first count components of a section at xi
    // (B times L: no division by L).
    static void addSectionForces(const ID &code, const Vector &s, int count, double xi,
                                 double weight, Vector &q);
    // kb += factor B^T ks B for one section at xi, through ka = ks B factor
    // (ka shaped to the section's order).
    static void addSectionStiffness(const ID &code, const Matrix &ks, double xi, double factor,
                                    Matrix &ka, Matrix &kb);

    void deleteSections();
    // q = sum w B^T s over the sections' current resultants, plus q0.
    void integrateForces(Vector &q);
    // The basic forces of the sections' current state, which the responses
    // and the printed end forces read: the stored ones are those of the last
    // resisting force or tangent, and a linear step updates the sections
    // after forming them and forms none after.
    const Vector &currentBasicForce();
    void formInitialBasicStiffness(Matrix &kb0);

    int sectionCount;
    std::vector<SectionForceDeformation *> sections;
    Transf *transformation;
    ID nodeTags;
    Node *nodes[2];
    Vector loadVector;
    Vector basicForce;
    // q0 and p0 of the member loads; no member load twists a space member.
    double fixedEndForce[F::numLoadRows];
    double basicReaction[F::numLoadRows];
    double rho;
    bool built;
    bool connected;
};

extern template class DispBeamColumnBase<Frame2d>;
extern template class DispBeamColumnBase<Frame3d>;

#endif
