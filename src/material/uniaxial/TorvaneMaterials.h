#ifndef TARVELIN_MATERIAL_UNIAXIAL_TORVANEMATERIALS_H
#define TARVELIN_MATERIAL_UNIAXIAL_TORVANEMATERIALS_H

// The ten models of the Torvane family. Each fixes its class tag, its
// number of data and history values and its constructors: the full form
// with the data in order, the data form (exactly the model's number of
// values) that copies use, and a blank form for the object broker. They
// share these files because they are nothing but those constructors.

#include "material/uniaxial/TorvaneMaterial.h"

class TorvaneBond1Material : public TorvaneMaterial {
public:
    TorvaneBond1Material(int tag, double u1p, double q1p, double u2p, double u3p, double q3p,
                         double u1n, double q1n, double u2n, double u3n, double q3n, double s0,
                         double bb);
    TorvaneBond1Material(int tag, const Vector &data);
    TorvaneBond1Material();
};

// The fifteenth data value, the reference energy of the damage, is the
// larger of the two envelope energies; the full form computes it.
class TorvaneBond2Material : public TorvaneMaterial {
public:
    TorvaneBond2Material(int tag, double u1p, double q1p, double u2p, double u3p, double q3p,
                         double u1n, double q1n, double u2n, double u3n, double q3n, double s0,
                         double bb, double alp, double aln);
    TorvaneBond2Material(int tag, const Vector &data);
    TorvaneBond2Material();
};

class TorvaneConcr1Material : public TorvaneMaterial {
public:
    TorvaneConcr1Material(int tag, double fpc, double epsc0, double fpcu, double epscu);
    TorvaneConcr1Material(int tag, const Vector &data);
    TorvaneConcr1Material();
};

class TorvaneConcr2Material : public TorvaneMaterial {
public:
    TorvaneConcr2Material(int tag, double fpc, double epsc0, double fpcu, double epscu, double rat,
                          double ft, double Ets);
    TorvaneConcr2Material(int tag, const Vector &data);
    TorvaneConcr2Material();
};

class TorvaneConcr3Material : public TorvaneMaterial {
public:
    TorvaneConcr3Material(int tag, double fpc, double epsc0, double fpcu, double epscu, double rat,
                          double ft, double epst0, double ft0, double beta, double epstu);
    TorvaneConcr3Material(int tag, const Vector &data);
    TorvaneConcr3Material();
};

class TorvaneHardeningMaterial : public TorvaneMaterial {
public:
    TorvaneHardeningMaterial(int tag, double E, double sigY, double Hiso, double Hkin);
    TorvaneHardeningMaterial(int tag, const Vector &data);
    TorvaneHardeningMaterial();
};

class TorvaneHyster1Material : public TorvaneMaterial {
public:
    TorvaneHyster1Material(int tag, double s1p, double e1p, double s2p, double e2p, double s1n,
                           double e1n, double s2n, double e2n, double px, double py, double d1,
                           double d2);
    TorvaneHyster1Material(int tag, const Vector &data);
    TorvaneHyster1Material();
};

class TorvaneHyster2Material : public TorvaneMaterial {
public:
    TorvaneHyster2Material(int tag, double s1p, double e1p, double s2p, double e2p, double s3p,
                           double e3p, double s1n, double e1n, double s2n, double e2n, double s3n,
                           double e3n, double px, double py, double d1, double d2);
    TorvaneHyster2Material(int tag, const Vector &data);
    TorvaneHyster2Material();
};

// The short form (fy, E, b) has a1 = 0, a2 = 1, a3 = 0, a4 = 1.
class TorvaneSteel1Material : public TorvaneMaterial {
public:
    TorvaneSteel1Material(int tag, double fy, double E, double b, double a1, double a2, double a3,
                          double a4);
    TorvaneSteel1Material(int tag, double fy, double E, double b);
    TorvaneSteel1Material(int tag, const Vector &data);
    TorvaneSteel1Material();
};

// The shorter forms take R0 = 15, cR1 = 0.925, cR2 = 0.15 and a1 = 0,
// a2 = 1, a3 = 0, a4 = 1 (no isotropic hardening).
class TorvaneSteel2Material : public TorvaneMaterial {
public:
    TorvaneSteel2Material(int tag, double fy, double E, double b, double R0, double cR1, double cR2,
                          double a1, double a2, double a3, double a4);
    TorvaneSteel2Material(int tag, double fy, double E, double b, double R0, double cR1,
                          double cR2);
    TorvaneSteel2Material(int tag, double fy, double E, double b);
    TorvaneSteel2Material(int tag, const Vector &data);
    TorvaneSteel2Material();
};

#endif
