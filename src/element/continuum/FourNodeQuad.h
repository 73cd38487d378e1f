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
// The frame it shares with FourNodeQuadUP is FourNodeQuadBase.

#include "domain/SoilStressSource.h"
#include "element/continuum/FourNodeQuadBase.h"

class FourNodeQuad : public FourNodeQuadBase<FourNodeQuadTraits>, public SoilStressSource {
public:
    // type: "PlaneStrain", "PlaneStress", "PlaneStrain2D" or "PlaneStress2D",
    // passed to the material's getCopy. A wrong word or a failed copy leaves
    // the element without materials (isComplete() false): the element
    // command refuses such an element with the message already written.
    FourNodeQuad(int tag, int node1, int node2, int node3, int node4, NDMaterial &material,
                 const char *type, double thickness, double pressure = 0.0, double rho = 0.0,
                 double b1 = 0.0, double b2 = 0.0);
    FourNodeQuad(); // a blank quad for the object broker

    void Print(MessageStream &s, int flag = 0) override;
    // The deformed quad at the committed displacements times fact, coloured
    // for modes 1 to 3 by the points' trial sxx, syy or sxy (0 otherwise).
    int displaySelf(Renderer &viewer, int displayMode, float fact) override;

    Node **getNodePtrs() override { return nodePointers; }

    // Lumped: the row sums of the consistent mass.
    const Matrix &getMass() override;
    // Constant when every point's material is.
    bool hasConstantTangent() const override;

    int addInertiaLoadToUnbalance(const Vector &accel) override;

    const Vector &getResistingForce() override;
    const Vector &getResistingForceIncInertia() override;

    ResponseHandle *setResponse(const char **argv, int argc, Information &info) override;
    int getResponse(int responseID, Information &info) override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

    // The point materials' stresses and, for a fluid-solid porous
    // material, its excess pore pressure (none in an incomplete element).
    int getNumSoilPoints() override { return pointMaterials != nullptr ? 4 : 0; }
    const Vector &getSoilPointStress(int i) override;
    bool getSoilPointExcessPressure(int i, double &pressure) override;

private:
    double densitySum() const;
    // The kept stiffness when the points promise a linear stress and hold
    // the strains of the last update's displacements, whose force it then
    // gives as K u; null otherwise.
    const Matrix *linearStiffness();
    // The force in the shared vector: K w when K is given, else the points'
    // stresses; less the body forces, the pressure and the element loads.
    const Vector &formForce(const Matrix *K, const double (*w)[8]);
    const Vector &linearForceIncInertia(const Matrix &K, const double *diagonal);
    // The lumped mass diagonal, in keptMass, with the density sum in
    // keptDensitySum: it depends on the geometry, the thickness and the
    // densities alone, so it is formed once and formed again when the
    // domain's parameter stamp has moved or the shapes were formed anew.
    const double *lumpedMass();

    double keptMass[8];
    double keptDensitySum = 0.0;
    long long massStamp = 0;

    double b[2]; // body force per unit volume
};

#endif
