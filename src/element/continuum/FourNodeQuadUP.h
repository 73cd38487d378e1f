#ifndef TARVELIN_ELEMENT_CONTINUUM_FOURNODEQUADUP_H
#define TARVELIN_ELEMENT_CONTINUUM_FOURNODEQUADUP_H

// The four-node plane element of saturated soil in displacement-pressure
// form: each node carries the two solid displacements and a pore-fluid dof
// (dof order ux, uy, p at every node). The solid part is the bilinear quad
// with one continuum-material copy (the soil skeleton, effective stresses)
// per 2 x 2 Gauss point. The fluid enters through the coupling and
// permeability matrices, placed in the damping matrix, the compressibility
// (1 / fluid bulk modulus), placed with a negative sign in the mass matrix,
// and a fluid body-force term in the residual.
//
// Because the coupling and permeability act on the rate of the third dof,
// the pore pressure itself is the velocity of that dof (positive in
// compression, as water pressure is): read it with nodeVel, and drain a
// boundary by fixing the dof. The permeabilities are Darcy's divided by the
// unit weight of the fluid. The system matrix of a transient analysis is
// symmetric but indefinite.
//
// Results live in storage shared by every FourNodeQuadUP: a result is valid
// until the next call on any of them. The element attaches to its Domain
// only when its four nodes exist with three dofs each. The solid frame it
// shares with FourNodeQuad is FourNodeQuadBase.

#include "element/continuum/FourNodeQuadBase.h"

class FourNodeQuadUP : public FourNodeQuadBase<FourNodeQuadUPTraits> {
public:
    // type: passed to the material's getCopy. A failed copy, or a copy that
    // is not a plane form of three components, leaves the element without
    // materials (isComplete() false) after its message.
    FourNodeQuadUP(int tag, int node1, int node2, int node3, int node4, NDMaterial &material,
                   const char *type, double thickness, double bulk, double rho, double permX,
                   double permY, double b1 = 0.0, double b2 = 0.0, double pressure = 0.0);
    // A blank element for the object broker, which a receive fills.
    FourNodeQuadUP();

    void Print(MessageStream &s, int flag = 0) override;

    // As the quad's, but missing or null words are refused at once.
    int setParameter(const char **argv, int argc, Information &info) override;

    Node **getNodePtrs() override;

    // Rayleigh terms on the solid dofs, the coupling and the permeability.
    const Matrix &getDamp() override;
    // The consistent solid mass and the negative compressibility.
    const Matrix &getMass() override;

    int addInertiaLoadToUnbalance(const Vector &accel) override;

    const Vector &getResistingForce() override;
    const Vector &getResistingForceIncInertia() override;

    ResponseHandle *setResponse(const char **argv, int argc, Information &info) override;
    int getResponse(int responseID, Information &info) override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

private:
    // The shape functions of the four points, and their volumes.
    void evaluateAllShapes();

    // rho is the pore fluid's density.
    double bodyForce[2];
    double fluidBulkModulus; // the combined compressibility term
    double permeability[2];
};

#endif
