#ifndef TARVELIN_ELEMENT_TRUSS_ZEROLENGTH_H
#define TARVELIN_ELEMENT_TRUSS_ZEROLENGTH_H

// Two nodes at one point tied by a set of uniaxial springs, each acting along
// or about one axis of a local frame (x, and yprime in the local x-y plane).
// Spring i sees the motion of end J relative to end I in its direction. It
// serves supports, bearings, gaps and joint springs in 1-, 2- and 3-D models;
// it has no length, no mass and takes no element loads.
//
// Stiffness and force results live in matrices and vectors shared by every
// zero-length element with the same number of dofs: a result is valid only
// until the next such call on any of them.

#include "core/ID.h"
#include "core/Matrix.h"
#include "domain/Element.h"

class UniaxialMaterial;
class Vector;

class ZeroLength : public Element {
public:
    // The materials are copied; directions count from 0 (translation along
    // local x, y, z, then rotation about them). Ends the process when a
    // material cannot be copied or the orientation vectors cannot make a
    // frame (see isValidOrientation).
    ZeroLength(int tag, int dimension, int Nd1, int Nd2, const Vector &x, const Vector &yprime,
               int n1dMat, UniaxialMaterial **theMaterials, const ID &direction);
    ZeroLength(); // a blank element for the object broker
    ~ZeroLength() override;

    // Whether x and yprime (three entries each) give a local frame: x not
    // zero and not parallel to yprime. Commands check before constructing.
    static bool isValidOrientation(const Vector &x, const Vector &yprime);

    void Print(MessageStream &s, int flag = 0) override;
    void setDomain(Domain *theDomain) override;
    int displaySelf(Renderer &viewer, int displayMode, float fact) override;

    int setParameter(const char **argv, int argc, Information &info) override;
    int updateParameter(int parameterID, Information &info) override;
    int activateParameter(int parameterID) override;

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
    // Constant when every material is.
    bool hasConstantTangent() const override;
    // The springs' viscous tangents; Rayleigh damping does not act here.
    const Matrix &getDamp() override;
    const Matrix &getMass() override;

    void zeroLoad() override;
    int addLoad(ElementalLoad *theLoad, double loadFactor) override;
    int addInertiaLoadToUnbalance(const Vector &accel) override;

    const Vector &getResistingForce() override;
    // No inertia and no Rayleigh forces: the same as getResistingForce.
    const Vector &getResistingForceIncInertia() override;

    ResponseHandle *setResponse(const char **argv, int argc, Information &info) override;
    int getResponse(int responseID, Information &info) override;

    int addInertiaLoadSensitivityToUnbalance(const Vector &accel,
                                             bool somethingRandomInMotions) override;
    int commitSensitivity(int gradNumber, int numGrads) override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

private:
    enum class Tangent { current, initial, damping };

    void setUp(int Nd1, int Nd2, const Vector &x, const Vector &yprime);
    void checkDirection(ID &dir) const;
    void selectBuffers(int dofCount);
    void fallBack();
    void setTran1d();
    const Matrix &assembleStiffness(Tangent kind);
    void deleteMaterials();

    int elemType;
    ID connectedExternalNodes;
    int dimension;
    int numDOF;
    Matrix transformation;
    Node *theNodes[2];
    Matrix *theMatrix;
    Vector *theVector;
    int numMaterials1d;
    UniaxialMaterial **theMaterial1d;
    ID *dir1d;
    Matrix *t1d;
};

#endif
