#ifndef TARVELIN_DOMAIN_ELEMENT_H
#define TARVELIN_DOMAIN_ELEMENT_H

// The interface of every finite element: nodes and dofs, stiffness, damping,
// mass, resisting forces, loads, state, responses and parameters. The base
// supplies Rayleigh damping, D = alphaM M + betaK K + betaK0 K0 + betaKc Kc.
//
// getDamp, the default getMass, getResistingForceIncInertia and
// getRayleighDampingForces build their results in a pool shared by all
// elements with the same number of dofs: a result is valid only until the
// next such call on any element of that size.

#include "domain/DomainItem.h"

class ID;
class Vector;
class Matrix;
class Node;
class ElementalLoad;
class ResponseHandle;

class Element : public DomainItem {
public:
    Element(int tag, int classTag);
    ~Element() override;

    Element(const Element &) = delete;
    Element &operator=(const Element &) = delete;

    int setParameter(const char **argv, int argc, Information &info) override;
    int updateParameter(int parameterID, Information &info) override;
    int activateParameter(int parameterID) override;

    virtual int getNumNodes() const = 0;
    virtual const ID &getNodeTags() const = 0;
    virtual Node **getNodePtrs() = 0;
    virtual int getNumDOF() const = 0;

    // Element classes call the base version from their own commitState so
    // that the committed tangent of the Rayleigh term stays current.
    virtual int commitState();
    virtual int revertToLastCommit() = 0;
    virtual int revertToStart();
    virtual int update();
    virtual bool isSubdomain();

    virtual const Matrix &getTangentStiff() = 0;
    virtual const Matrix &getInitialStiff() = 0;
    virtual const Matrix &getDamp();
    virtual const Matrix &getMass();
    // An element's promise that its stiffness, initial stiffness, damping
    // and mass depend on its parameters alone, never on its state, and that
    // forming them changes nothing: an analysis may then keep a matrix
    // assembled from them until the domain's parameter stamp moves. An
    // element that makes it moves that stamp (tellParameterChange) whenever
    // a parameter of its own or of its material changes. False unless a
    // class can prove it.
    virtual bool hasConstantTangent() const;

    virtual void zeroLoad() = 0;
    virtual int addLoad(ElementalLoad *theLoad, double loadFactor) = 0;
    virtual int addInertiaLoadToUnbalance(const Vector &accel) = 0;
    virtual int setRayleighDampingFactors(double alphaM, double betaK, double betaK0,
                                          double betaKc);
    void getRayleighDampingFactors(double &alphaM, double &betaK, double &betaK0,
                                   double &betaKc) const;

    virtual const Vector &getResistingForce() = 0;
    virtual const Vector &getResistingForceIncInertia();

    // A new response handle for the words, owned by the caller, or null.
    virtual ResponseHandle *setResponse(const char **argv, int argc, Information &info);
    virtual int getResponse(int responseID, Information &info);

    virtual int addInertiaLoadSensitivityToUnbalance(const Vector &accel,
                                                     bool somethingRandomInMotions);
    virtual const Vector &getResistingForceSensitivity(int gradNumber);
    virtual const Matrix &getInitialStiffSensitivity(int gradNumber);
    virtual const Matrix &getMassSensitivity(int gradNumber);
    virtual int commitSensitivity(int gradNumber, int numGrads);

    // A number no other element of the process ever had, so that whoever
    // keeps an element's address can tell it from a new element made later
    // at the same address.
    long long getIdentity() const { return identity; }

protected:
    // Moves the parameter stamp of the element's domain, when it has one.
    void tellParameterChange();
    // What the base keeps (the Rayleigh matrix, the stiffness) is formed
    // again at its next use: for an element whose data came anew from
    // elsewhere (a restore) without the stamp moving.
    void forgetKeptMatrices();
    // The parameter stamp of the element's domain, 0 without one (no domain
    // ever shows 0): what an element keeps of its geometry or matrices stays
    // valid while this has not moved.
    long long currentParameterStamp() const;
    // The Rayleigh matrix D (not an element's own getDamp) times the nodes'
    // trial velocities, for the element classes' own
    // getResistingForceIncInertia. An element that promises constant
    // matrices forms D once and keeps it until the domain's parameter stamp
    // moves (or its committed tangent is refreshed for betaKc); the damping
    // forces of a linear time history then cost one product a step.
    const Vector &getRayleighDampingForces();
    // The tangent kept at the last commit for the betaKc term, or null.
    const Matrix *getCommittedStiffness() const { return Kc; }
    // The element's own getTangentStiff, formed once per parameter stamp and
    // kept, for an element that promises constant matrices; null for any
    // other, outside a domain, or without room for the copy.
    const Matrix *keptTangentStiff();

    // Element classes read the factors to decide which damping terms apply.
    double alphaM;
    double betaK;
    double betaK0;
    double betaKc;

private:
    void joinPool();
    void gatherNodeValues(Vector &into, bool committedAccelerations);
    // D as getDamp of this base forms it: the element's own copy when it
    // promises constant matrices, the pool's matrix otherwise.
    const Matrix &rayleighMatrix();

    Matrix *Kc;
    // The kept D and the parameter stamp it was formed at (valid while the
    // element's domain still shows that stamp; stamps are never reused).
    Matrix *keptRayleigh = nullptr;
    long long keptRayleighStamp = 0;
    bool rayleighKept = false;
    // The kept stiffness and the stamp it was formed at.
    Matrix *keptStiffness = nullptr;
    long long keptStiffnessStamp = 0;
    int matrixIndex;
    long long identity;
    // The parameter the base activateParameter was given (0 none).
    int activeParameterID = 0;
};

#endif
