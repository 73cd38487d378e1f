#ifndef TARVELIN_MATERIAL_CONTINUUM_GAUSSPOINT3D_H
#define TARVELIN_MATERIAL_CONTINUUM_GAUSSPOINT3D_H

// The record a tensor brick keeps per integration point: indices, natural
// coordinates and weights in r, s, t, and the point's own copy of the
// continuum material (the argument-free copy, so the point holds the same
// formulation as the material it was given). The record owns its copy.

#include "tensor/straintensor.h"
#include "tensor/stresstensor.h"

class NDMaterial;

class GaussPoint3D {
public:
    GaussPoint3D(short r, short s, short t, double rCoord, double sCoord, double tCoord,
                 double rWeight, double sWeight, double tWeight, NDMaterial *mat);
    ~GaussPoint3D();

    GaussPoint3D(const GaussPoint3D &) = delete;
    GaussPoint3D &operator=(const GaussPoint3D &) = delete;

    short getRIndex() const { return rIndex; }
    short getSIndex() const { return sIndex; }
    short getTIndex() const { return tIndex; }
    double getRCoord() const { return rCoord; }
    double getSCoord() const { return sCoord; }
    double getTCoord() const { return tCoord; }
    double getRWeight() const { return rWeight; }
    double getSWeight() const { return sWeight; }
    double getTWeight() const { return tWeight; }
    NDMaterial *getMaterial() const { return material; }

    // The operations below reach the material: a point built without one
    // answers with neutral results.
    const char *getMaterialType() const;
    int getMaterialTag() const;
    stresstensor getStressTensor() const;
    straintensor getStrainTensor() const;
    straintensor getPlasticStrainTensor() const;
    double getPsi() const;
    int commitState();
    int revertToLastCommit();
    int revertToStart();

    // The point's header lines on standard output, the message and the
    // material's print on the console stream.
    void report(const char *msg) const;

private:
    short rIndex, sIndex, tIndex;
    double rCoord, sCoord, tCoord;
    double rWeight, sWeight, tWeight;
    NDMaterial *material;
};

#endif
