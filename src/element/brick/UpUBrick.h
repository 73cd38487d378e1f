#ifndef TARVELIN_ELEMENT_BRICK_UPUBRICK_H
#define TARVELIN_ELEMENT_BRICK_UPUBRICK_H

// What the two u-p-U bricks of saturated soil share: seven dofs a node
// (the solid displacement u1 u2 u3, the pore pressure p, the fluid
// displacement U1 U2 U3), a continuum material for the skeleton at each
// Gauss point, and the coupled matrices of the mixture:
//
//   stiffness  [ Kep  -G1    0   ]   damping [ C1   0  -C2 ]   mass [ Ms 0 0  ]
//              [-G1t  -P   -G2t  ]           [ 0    0   0  ]        [ 0  0 0  ]
//              [  0   -G2    0   ]           [-C2t  0   C3 ]        [ 0  0 Mf ]
//
// with G1 = (alpha - n) grad N x N, G2 = n grad N x N, P = (n/Kf +
// (alpha - n)/Ks) N x N, the consistent masses (1 - n) rho_s and n rho_f,
// and the seepage damping n^2 k^-1 N x N of the element's own
// permeabilities. The residual is consistent with them: the skeleton's
// stress forces, the coupling of the total pore pressures with the
// displacements since the element's start, and (with inertia) the mass
// and damping forces, so that Newton iterations converge to the coupled
// equilibrium. The system is indefinite: a general solver is needed.
//
// Permeabilities and bulk moduli must be positive (with finite
// reciprocals) and the porosity between 0 and 1; a brick given others is
// incomplete and says so. The matrices and force live in work areas shared
// by every brick of one class: valid until the next such call.

#include "core/ID.h"
#include "core/Matrix.h"
#include "core/Vector.h"
#include "domain/Element.h"
#include "element/brick/BrickGeometry.h"
#include "element/brick/BrickMaterialPoints.h"

class NDMaterial;

class UpUBrick : public Element {
public:
    // The class's work areas.
    struct Work {
        Work(int numDOF);
        Matrix K;
        Matrix C;
        Matrix M;
        Vector P;
        Vector accel;
    };

    // The texts that name the class in its messages.
    struct Texts {
        const char *name;            // "EightNodeBrick_u_p_U"
        const char *notConverged;    // ... (tag: <tag>), not converged
        const char *commitFailure;   // the base commit failed
        const char *inertiaMismatch; // acceleration of the wrong size
    };

    ~UpUBrick() override;

    // True when every point has its material and the parameters are sound.
    bool isComplete() const { return points.complete() && parametersValid; }
    bool isAttached() const { return attached; }

    void setDomain(Domain *theDomain) override;

    int getNumNodes() const override { return numNodes; }
    const ID &getNodeTags() const override { return connectedExternalNodes; }
    Node **getNodePtrs() override { return nodePointers; }
    int getNumDOF() const override { return 7 * numNodes; }
    bool isSubdomain() override { return false; }

    int commitState() override;
    int revertToLastCommit() override;
    int revertToStart() override;
    int update() override;

    const Matrix &getTangentStiff() override;
    const Matrix &getInitialStiff() override;
    const Matrix &getDamp() override;
    const Matrix &getMass() override;

    void zeroLoad() override;
    int addInertiaLoadToUnbalance(const Vector &accel) override;

    const Vector &getResistingForce() override;
    const Vector &getResistingForceIncInertia() override;

    ResponseHandle *setResponse(const char **argv, int argc, Information &info) override;
    int getResponse(int responseID, Information &info) override;

    int displaySelf(Renderer &theRenderer, int displayMode, float fact) override;
    void Print(MessageStream &s, int flag = 0) override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

    // For the tests.
    const BrickGeometry &getGeometry() const { return geometry; }
    NDMaterial *getPointMaterial(int g) const { return points.material(g); }
    double getRho() const { return rho; }
    double getPermeability(int direction) const { return permeability[direction]; }

protected:
    UpUBrick(int tag, int classTag, int numNodes, int order, const int *nodeTags,
             NDMaterial *material, double b1, double b2, double b3, double porosity, double alpha,
             double solidDensity, double fluidDensity, double kx, double ky, double kz,
             double solidBulkModulus, double fluidBulkModulus, double pressure, const Texts &texts);
    // A blank brick that receives itself from a channel.
    UpUBrick(int classTag, int numNodes, int order, const Texts &texts);

    virtual Work &work() const = 0;

    // Whether the porosity, permeabilities and bulk moduli can be used;
    // with report, what is wrong goes to the console.
    bool checkParameters(bool report) const;

    // The body-force vector of 7n (f b, 0, f b at every node).
    void bodyForceVector(double factor, Vector &into) const;

    int determineState();
    void formStiffness(Matrix &K);
    void formDamping(Matrix &C) const;
    void formMass(Matrix &M) const;

    int numNodes;
    ID connectedExternalNodes;
    Node *nodePointers[20];
    Vector Q;
    double b[3];
    double porosity, alpha, solidDensity, fluidDensity;
    double permeability[3];
    double solidBulkModulus, fluidBulkModulus, pressure;
    double rho; // the mixture's density
    bool parametersValid;
    BrickGeometry geometry;
    BrickMaterialPoints points;
    std::vector<double> startDisp; // 7 a node, at the element's start
    bool attached;
    bool started;
    Matrix *Ki;
    Texts texts;
};

#endif
