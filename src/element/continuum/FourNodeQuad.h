#ifndef TARVELIN_ELEMENT_CONTINUUM_FOURNODEQUAD_H
#define TARVELIN_ELEMENT_CONTINUUM_FOURNODEQUAD_H

// The standard four-node isoparametric plane element: bilinear displacements,
// two dofs per node, a 2 x 2 Gauss rule with one continuum-material copy per
// point (plane strain or plane stress), a thickness, a mass density added to
// the materials' own, body forces per unit volume and a pressure on its
// edges. Geometrically linear; nodes are expected counter-clockwise.
//
// Stiffness, mass and force results live in storage shared by every
// FourNodeQuad: a result is valid until the next call on any of them. The
// element attaches to its Domain only when its four nodes exist with two
// dofs each; an unattached element fails its update and contributes zeros.

#include "core/ID.h"
#include "core/Vector.h"
#include "domain/Element.h"
#include "domain/SoilStressSource.h"

class NDMaterial;

class FourNodeQuad : public Element, public SoilStressSource {
public:
    // type: "PlaneStrain", "PlaneStress", "PlaneStrain2D" or "PlaneStress2D",
    // passed to the material's getCopy. A wrong word or a failed copy leaves
    // the element without materials (isComplete() false): the element
    // command refuses such an element with the message already written.
    FourNodeQuad(int tag, int node1, int node2, int node3, int node4, NDMaterial &material,
                 const char *type, double thickness, double pressure = 0.0, double rho = 0.0,
                 double b1 = 0.0, double b2 = 0.0);
    FourNodeQuad(); // a blank quad for the object broker
    ~FourNodeQuad() override;

    bool isComplete() const { return pointMaterials != nullptr; }

    void Print(MessageStream &s, int flag = 0) override;
    void setDomain(Domain *theDomain) override;
    // The deformed quad at the committed displacements times fact, coloured
    // for modes 1 to 3 by the points' trial sxx, syy or sxy (0 otherwise).
    int displaySelf(Renderer &viewer, int displayMode, float fact) override;

    int setParameter(const char **argv, int argc, Information &info) override;
    int updateParameter(int parameterID, Information &info) override;

    int getNumNodes() const override { return 4; }
    const ID &getNodeTags() const override { return externalNodes; }
    Node **getNodePtrs() override { return nodePointers; }
    int getNumDOF() const override { return 8; }

    int commitState() override;
    int revertToLastCommit() override;
    int revertToStart() override;
    int update() override;

    const Matrix &getTangentStiff() override;
    const Matrix &getInitialStiff() override;
    // Lumped: the row sums of the consistent mass.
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

    // The four point materials in point order (the soil springs read them);
    // null in a blank or incomplete element.
    NDMaterial **getPointMaterials() { return pointMaterials; }

    // The point materials' stresses and, for a fluid-solid porous
    // material, its excess pore pressure (none in an incomplete element).
    int getNumSoilPoints() override { return pointMaterials != nullptr ? 4 : 0; }
    const Vector &getSoilPointStress(int i) override;
    bool getSoilPointExcessPressure(int i, double &pressure) override;

private:
    double evaluateShape(double xi, double eta);
    void formPressureNodalLoad();
    bool attached() const { return nodePointers[0] != nullptr; }
    double densitySum() const;
    const Matrix &formStiffness(bool initial);

    NDMaterial **pointMaterials;
    ID externalNodes;
    Node *nodePointers[4];
    Vector elementLoad;
    double b[2];
    Vector pressureNodalLoad;
    double thickness;
    double rho;
    double pressure;
    Matrix *initialStiffness;
};

#endif
