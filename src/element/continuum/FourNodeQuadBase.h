#ifndef TARVELIN_ELEMENT_CONTINUUM_FOURNODEQUADBASE_H
#define TARVELIN_ELEMENT_CONTINUUM_FOURNODEQUADBASE_H

// The frame the two four-node plane quads share, FourNodeQuad and the solid
// part of FourNodeQuadUP: the four nodes, four copies of one continuum
// material at the 2 x 2 Gauss points, their strains and solid stiffness,
// commit and revert, the element and edge-pressure loads and the parameters
// rho, pressure and those of a point's material. Each quad keeps its own
// physics (dofs, mass, damping, forces, persistence); where the two do a
// shared step differently, the difference is in their traits.
//
// The shape functions, stiffness and force of the last request live in
// storage shared by every element of one quad class (one per traits): a
// result is valid until the next call on any of them.

#include "core/ClassTags.h"
#include "core/ID.h"
#include "core/Matrix.h"
#include "core/Vector.h"
#include "domain/Element.h"

class NDMaterial;

struct FourNodeQuadTraits {
    static constexpr const char *name = "FourNodeQuad";
    static constexpr int classTag = classTags::element::FourNodeQuad;
    static constexpr int dofsPerNode = 2;
    static constexpr const char *commitFailure =
        "FourNodeQuad::commitState () - failed in base class";
    // The edge pressure is a force per unit length of edge, whatever the
    // thickness.
    static constexpr bool pressureOverThickness = false;
};

struct FourNodeQuadUPTraits {
    static constexpr const char *name = "FourNodeQuadUP";
    static constexpr int classTag = classTags::element::FourNodeQuadUP;
    static constexpr int dofsPerNode = 3; // ux, uy and the pore pressure
    static constexpr const char *commitFailure =
        "FourNodeQuad_UP::commitState () - failed in base class";
    // The edge pressure acts over the thickness.
    static constexpr bool pressureOverThickness = true;
};

template <class Traits> class FourNodeQuadBase : public Element {
public:
    static constexpr int numDOF = 4 * Traits::dofsPerNode;

    ~FourNodeQuadBase() override;

    bool isComplete() const { return pointMaterials != nullptr; }

    // The element attaches only when its four nodes exist with the quad's
    // dofs and two coordinates each; otherwise it stays outside the Domain,
    // which refuses it.
    void setDomain(Domain *theDomain) override;

    int getNumNodes() const override { return 4; }
    const ID &getNodeTags() const override { return externalNodes; }
    int getNumDOF() const override { return numDOF; }

    int commitState() override;
    int revertToLastCommit() override;
    int revertToStart() override;
    // The points' trial strains from the nodes' trial displacements; the sum
    // of the materials' results. An unattached element fails. Points whose
    // materials promise a linear stress are not given again the strains
    // they already hold: when the nodes' trial displacements are those of
    // the last update (the predictor of a Newmark step in displacement
    // form leaves them), the last update's result is the update's.
    int update() override;

    // The solid stiffness; any other dof of a node has zero rows and columns.
    const Matrix &getTangentStiff() override;
    // Formed from the initial tangents once the element is attached with its
    // materials, and kept.
    const Matrix &getInitialStiff() override;

    void zeroLoad() override;
    int addLoad(ElementalLoad *theLoad, double loadFactor) override;

    // "rho" (1), "pressure" (2), and "material <point> ..." (100 times the
    // point plus the material's identifier, which must be below 100).
    int setParameter(const char **argv, int argc, Information &info) override;
    int updateParameter(int parameterID, Information &info) override;

    // The four point materials in point order; null in a blank or
    // incomplete element.
    NDMaterial **getPointMaterials() { return pointMaterials; }

protected:
    FourNodeQuadBase(int tag, int node1, int node2, int node3, int node4, double thickness,
                     double rho, double pressure);
    FourNodeQuadBase(); // blank, for the object broker

    // The storage of one quad class: the result matrix and vector.
    struct Work {
        Matrix K{numDOF, numDOF};
        Vector P{numDOF};
        Vector strain{3};
    };
    static Work &work();

    bool attached() const { return nodePointers[0] != nullptr; }
    // The shape functions of the four points on the nodes' coordinates, in
    // shape and detJ: formed once, and formed again when the domain's
    // parameter stamp has moved (a node may have moved) or the element was
    // attached anew.
    void evaluateShapes();
    // Four copies of the material of the given type. A failed copy, or a
    // copy that is not a plane form of three components, leaves the element
    // without materials after its message.
    void copyMaterials(NDMaterial &material, const char *type);
    // The response of a point's material: the words "material <point> ...".
    ResponseHandle *pointMaterialResponse(const char **argv, int argc, Information &info);
    void formPressureNodalLoad();
    // Whether every point has a material and each makes the promise
    // (NDMaterial::hasConstantTangent, hasLinearStress).
    bool everyPoint(bool (NDMaterial::*promise)() const) const;
    // The displacements (along x, along y) the points' strains were last
    // set from: null unless every point promises a linear stress and
    // nothing has touched their state since, in this parameter stamp.
    const double (*updatedDisplacements() const)[4];
    // The points' state may no longer be that of the last update.
    void forgetUpdate() { updateStamp = 0; }

    NDMaterial **pointMaterials;
    // Per point the shape functions (dN/dx, dN/dy, N of each node) and the
    // Jacobian determinant; valid while shapesStamp is the domain's stamp.
    double shape[4][3][4];
    double detJ[4];
    long long shapesStamp = 0;
    ID externalNodes;
    Node *nodePointers[4];
    Vector elementLoad;
    Vector pressureNodalLoad;
    double thickness;
    double rho;
    double pressure;

private:
    const Matrix &formStiffness(bool initial);

    Matrix *initialStiffness;
    // What the last update of linear points set and gave, valid while
    // updateStamp is the domain's parameter stamp; 0 once anything may have
    // touched the points' state or replaced their materials.
    double updated[2][4];
    int updateResult = 0;
    long long updateStamp = 0;
};

extern template class FourNodeQuadBase<FourNodeQuadTraits>;
extern template class FourNodeQuadBase<FourNodeQuadUPTraits>;

#endif
