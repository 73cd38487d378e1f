#ifndef TARVELIN_ELEMENT_GEOMETRY_CRDTRANSF_H
#define TARVELIN_ELEMENT_GEOMETRY_CRDTRANSF_H

// The coordinate transformation of a two-node frame element: it maps the
// global displacements of the end nodes to the few deformations of the
// element's basic system (a simply supported beam on the chord) and maps
// basic forces and stiffness back to global end forces and stiffness. It
// also owns the element's geometry: chord length, local axes and rigid joint
// offsets.
//
// Every result is a reference into storage of the implementing class that is
// overwritten by the next call of the same operation on any transformation
// of that class: callers copy what they keep.

#include "core/TaggedObject.h"
#include "core/TransmittableObject.h"

class Node;
class Vector;
class Matrix;

class CrdTransf : public TaggedObject, public TransmittableObject {
public:
    CrdTransf(int tag, int classTag);
    ~CrdTransf() override;

    CrdTransf(const CrdTransf &) = delete;
    CrdTransf &operator=(const CrdTransf &) = delete;

    // 0 on success; -1 for a null node, -2 for a zero chord length, -3 (in
    // space) when the local axes cannot be formed.
    virtual int initialize(Node *nodeI, Node *nodeJ) = 0;
    virtual int update() = 0;
    virtual double getInitialLength() = 0;
    virtual double getDeformedLength() = 0;

    virtual int commitState() = 0;
    virtual int revertToLastCommit() = 0;
    virtual int revertToStart() = 0;

    // True when the transformation of a constant basic stiffness into the
    // global one never depends on the displacements: the linear
    // transformations only (P-Delta and corotational add geometric terms).
    virtual bool hasConstantTangent() const { return false; }

    // Only the linear plane transformation forms these; the defaults say so
    // and answer a one-entry zero vector.
    virtual const Vector &getBasicSensitivity(int gradNumber);
    virtual const Vector &getGlobalResistingForceSensitivity(const Vector &basicForce,
                                                             const Vector &p0);
    virtual const Vector &getBasicTrialDispSensitivity();

    virtual const Vector &getBasicTrialDisp() = 0;
    virtual const Vector &getBasicIncrDisp() = 0;
    virtual const Vector &getBasicIncrDeltaDisp() = 0;

    // p0: the end reactions of the member loads on the simply supported
    // basic beam (3 entries in the plane, 5 in space).
    virtual const Vector &getGlobalResistingForce(const Vector &basicForce, const Vector &p0) = 0;
    virtual const Matrix &getGlobalStiffMatrix(const Matrix &basicStiff,
                                               const Vector &basicForce) = 0;
    virtual const Matrix &getInitialGlobalStiffMatrix(const Matrix &basicStiff) = 0;

    virtual const Vector &getPointGlobalCoordFromLocal(const Vector &localCoords) = 0;
    virtual const Vector &getPointGlobalDisplFromBasic(double xi, const Vector &basicDisps) = 0;
};

#endif
