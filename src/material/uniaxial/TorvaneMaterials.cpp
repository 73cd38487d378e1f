/*
 * Constructs the ten models, each by giving the base its class tag, history count and data count,
 * in that order. The full and data forms then store the values and afterwards set the starting
 * tangent, which is computed from those values and so cannot come first. Data are known by
 * position only: the order in each list is what the initial tangent functions read, and what
 * getCopy and the messages carry on. Shorter forms delegate to the full one, and blank forms stop
 * after the sizes, leaving the values to recvSelf.
 */
#include "material/uniaxial/TorvaneMaterials.h"

#include "core/ClassTags.h"

namespace tags = classTags::uniaxial;

// u1p and q1p must stay in front, since the initial tangent is q1p / u1p: 10 at a displacement of
// 0.5 gives 20.
TorvaneBond1Material::TorvaneBond1Material(int tag, double u1p, double q1p, double u2p, double u3p,
                                           double q3p, double u1n, double q1n, double u2n,
                                           double u3n, double q3n, double s0, double bb)
    : TorvaneMaterial(tag, tags::TorvaneBond1Material, 6, 12) {
    setData({u1p, q1p, u2p, u3p, q3p, u1n, q1n, u2n, u3n, q3n, s0, bb});
    startOnInitialTangent();
}

// Takes exactly twelve values in the order of the full form; getCopy builds its copies through
// this one.
TorvaneBond1Material::TorvaneBond1Material(int tag, const Vector &data)
    : TorvaneMaterial(tag, tags::TorvaneBond1Material, 6, 12) {
    setData(data, "TorvaneBond1Material::TorvaneBond1Material -- not enough input arguments\n");
    startOnInitialTangent();
}

// Data and tangents stay zero, as there is nothing yet to derive a stiffness from. Tag 0 is a
// placeholder that recvSelf replaces.
TorvaneBond1Material::TorvaneBond1Material()
    : TorvaneMaterial(0, tags::TorvaneBond1Material, 6, 12) {}

TorvaneBond2Material::TorvaneBond2Material(int tag, double u1p, double q1p, double u2p, double u3p,
                                           double q3p, double u1n, double q1n, double u2n,
                                           double u3n, double q3n, double s0, double bb, double alp,
                                           double aln)
    : TorvaneMaterial(tag, tags::TorvaneBond2Material, 27, 15) {
    // Area under the positive envelope in three parts: the sloping piece from u2p to u3p, the
    // plateau from u1p to u2p, and the rise to u1p, where q1p * u1p / (bb + 1) is the integral of
    // q1p * (u / u1p)^bb. With u1p = 1, q1p = 10, u2p = 3, u3p = 5, q3p = 4 and bb = 0.25 this is
    // 14 + 20 + 8 = 42.
    double Ep = (u3p - u2p) * (q1p + q3p) * 0.5 + q1p * (u2p - u1p) + q1p * u1p / (bb + 1.0);
    // Displacements and forces that are both negative multiply to positive areas, so the two
    // energies can be compared without taking absolute values.
    double En = (u3n - u2n) * (q1n + q3n) * 0.5 + q1n * (u2n - u1n) + q1n * u1n / (bb + 1.0);
    // With Ep = 42 and En = 36 the last value stored is 42. It is the fifteenth, so the data count
    // is one more than the number of material arguments.
    setData(
        {u1p, q1p, u2p, u3p, q3p, u1n, q1n, u2n, u3n, q3n, s0, bb, alp, aln, Ep > En ? Ep : En});
    startOnInitialTangent();
}

// The vector must already contain the energy as its fifteenth value; it is taken as given and not
// computed again, so a copy keeps the original's.
TorvaneBond2Material::TorvaneBond2Material(int tag, const Vector &data)
    : TorvaneMaterial(tag, tags::TorvaneBond2Material, 27, 15) {
    setData(data, "TorvaneBond2Material::TorvaneBond2Material -- not enough input arguments\n");
    startOnInitialTangent();
}

TorvaneBond2Material::TorvaneBond2Material()
    : TorvaneMaterial(0, tags::TorvaneBond2Material, 27, 15) {}

// Strength comes before strain, as concreteTangent expects: fpc = -30 and epsc0 = -0.002 give 2 *
// -30 / -0.002 = 30000, positive because the signs agree.
TorvaneConcr1Material::TorvaneConcr1Material(int tag, double fpc, double epsc0, double fpcu,
                                             double epscu)
    : TorvaneMaterial(tag, tags::TorvaneConcr1Material, 3, 4) {
    setData({fpc, epsc0, fpcu, epscu});
    startOnInitialTangent();
}

TorvaneConcr1Material::TorvaneConcr1Material(int tag, const Vector &data)
    : TorvaneMaterial(tag, tags::TorvaneConcr1Material, 3, 4) {
    setData(data, "TorvaneConcr1Material::TorvaneConcr1Material -- not enough input arguments\n");
    startOnInitialTangent();
}

TorvaneConcr1Material::TorvaneConcr1Material()
    : TorvaneMaterial(0, tags::TorvaneConcr1Material, 3, 4) {}

// The first four values are those of the first concrete model, and the further ones follow them,
// so the same initial tangent function serves.
TorvaneConcr2Material::TorvaneConcr2Material(int tag, double fpc, double epsc0, double fpcu,
                                             double epscu, double rat, double ft, double Ets)
    : TorvaneMaterial(tag, tags::TorvaneConcr2Material, 2, 7) {
    setData({fpc, epsc0, fpcu, epscu, rat, ft, Ets});
    startOnInitialTangent();
}

TorvaneConcr2Material::TorvaneConcr2Material(int tag, const Vector &data)
    : TorvaneMaterial(tag, tags::TorvaneConcr2Material, 2, 7) {
    setData(data, "TorvaneConcr2Material::TorvaneConcr2Material -- not enough input arguments\n");
    startOnInitialTangent();
}

TorvaneConcr2Material::TorvaneConcr2Material()
    : TorvaneMaterial(0, tags::TorvaneConcr2Material, 2, 7) {}

// Has the same two history values as the second concrete model but ten data values, so a message
// between processes has 2 + 10 + 3 = 15 entries.
TorvaneConcr3Material::TorvaneConcr3Material(int tag, double fpc, double epsc0, double fpcu,
                                             double epscu, double rat, double ft, double epst0,
                                             double ft0, double beta, double epstu)
    : TorvaneMaterial(tag, tags::TorvaneConcr3Material, 2, 10) {
    setData({fpc, epsc0, fpcu, epscu, rat, ft, epst0, ft0, beta, epstu});
    startOnInitialTangent();
}

TorvaneConcr3Material::TorvaneConcr3Material(int tag, const Vector &data)
    : TorvaneMaterial(tag, tags::TorvaneConcr3Material, 2, 10) {
    setData(data, "TorvaneConcr3Material::TorvaneConcr3Material -- not enough input arguments\n");
    startOnInitialTangent();
}

TorvaneConcr3Material::TorvaneConcr3Material()
    : TorvaneMaterial(0, tags::TorvaneConcr3Material, 2, 10) {}

// E leads here, unlike in the steel models, so the table pairs this class with firstValue; with
// sigY in front the yield stress would be taken for the stiffness.
TorvaneHardeningMaterial::TorvaneHardeningMaterial(int tag, double E, double sigY, double Hiso,
                                                   double Hkin)
    : TorvaneMaterial(tag, tags::TorvaneHardeningMaterial, 3, 4) {
    setData({E, sigY, Hiso, Hkin});
    startOnInitialTangent();
}

TorvaneHardeningMaterial::TorvaneHardeningMaterial(int tag, const Vector &data)
    : TorvaneMaterial(tag, tags::TorvaneHardeningMaterial, 3, 4) {
    setData(data,
            "TorvaneHardeningMaterial::TorvaneHardeningMaterial -- not enough input arguments\n");
    startOnInitialTangent();
}

TorvaneHardeningMaterial::TorvaneHardeningMaterial()
    : TorvaneMaterial(0, tags::TorvaneHardeningMaterial, 3, 4) {}

// Each envelope point is a stress followed by its strain. The first pair gives the initial
// tangent: s1p = 300 at e1p = 0.0015 is 200000.
TorvaneHyster1Material::TorvaneHyster1Material(int tag, double s1p, double e1p, double s2p,
                                               double e2p, double s1n, double e1n, double s2n,
                                               double e2n, double px, double py, double d1,
                                               double d2)
    : TorvaneMaterial(tag, tags::TorvaneHyster1Material, 6, 12) {
    setData({s1p, e1p, s2p, e2p, s1n, e1n, s2n, e2n, px, py, d1, d2});
    startOnInitialTangent();
}

TorvaneHyster1Material::TorvaneHyster1Material(int tag, const Vector &data)
    : TorvaneMaterial(tag, tags::TorvaneHyster1Material, 6, 12) {
    setData(data, "TorvaneHyster1Material::TorvaneHyster1Material -- not enough input arguments\n");
    startOnInitialTangent();
}

TorvaneHyster1Material::TorvaneHyster1Material()
    : TorvaneMaterial(0, tags::TorvaneHyster1Material, 6, 12) {}

// Three points a side instead of two. The third positive pair moves the negative side from
// position 4 to position 6, so data of the two hysteretic models are not interchangeable.
TorvaneHyster2Material::TorvaneHyster2Material(int tag, double s1p, double e1p, double s2p,
                                               double e2p, double s3p, double e3p, double s1n,
                                               double e1n, double s2n, double e2n, double s3n,
                                               double e3n, double px, double py, double d1,
                                               double d2)
    : TorvaneMaterial(tag, tags::TorvaneHyster2Material, 6, 16) {
    setData({s1p, e1p, s2p, e2p, s3p, e3p, s1n, e1n, s2n, e2n, s3n, e3n, px, py, d1, d2});
    startOnInitialTangent();
}

TorvaneHyster2Material::TorvaneHyster2Material(int tag, const Vector &data)
    : TorvaneMaterial(tag, tags::TorvaneHyster2Material, 6, 16) {
    setData(data, "TorvaneHyster2Material::TorvaneHyster2Material -- not enough input arguments\n");
    startOnInitialTangent();
}

TorvaneHyster2Material::TorvaneHyster2Material()
    : TorvaneMaterial(0, tags::TorvaneHyster2Material, 6, 16) {}

// fy is first and E second, which is why the table uses secondValue: fy = 400 and E = 200000 start
// the model on 200000.
TorvaneSteel1Material::TorvaneSteel1Material(int tag, double fy, double E, double b, double a1,
                                             double a2, double a3, double a4)
    : TorvaneMaterial(tag, tags::TorvaneSteel1Material, 7, 7) {
    setData({fy, E, b, a1, a2, a3, a4});
    startOnInitialTangent();
}

// The full form it delegates to already stores the data and sets the tangent, so the body stays
// empty.
TorvaneSteel1Material::TorvaneSteel1Material(int tag, double fy, double E, double b)
    : TorvaneSteel1Material(tag, fy, E, b, 0.0, 1.0, 0.0, 1.0) {}

TorvaneSteel1Material::TorvaneSteel1Material(int tag, const Vector &data)
    : TorvaneMaterial(tag, tags::TorvaneSteel1Material, 7, 7) {
    setData(data, "TorvaneSteel1Material::TorvaneSteel1Material -- not enough input arguments\n");
    startOnInitialTangent();
}

TorvaneSteel1Material::TorvaneSteel1Material()
    : TorvaneMaterial(0, tags::TorvaneSteel1Material, 7, 7) {}

// R0, cR1 and cR2 sit between b and a1, so the four a values start at position 6 here and at
// position 3 in the first steel model.
TorvaneSteel2Material::TorvaneSteel2Material(int tag, double fy, double E, double b, double R0,
                                             double cR1, double cR2, double a1, double a2,
                                             double a3, double a4)
    : TorvaneMaterial(tag, tags::TorvaneSteel2Material, 8, 10) {
    setData({fy, E, b, R0, cR1, cR2, a1, a2, a3, a4});
    startOnInitialTangent();
}

TorvaneSteel2Material::TorvaneSteel2Material(int tag, double fy, double E, double b, double R0,
                                             double cR1, double cR2)
    : TorvaneSteel2Material(tag, fy, E, b, R0, cR1, cR2, 0.0, 1.0, 0.0, 1.0) {}

// Goes through the seven-value form and from there to the full one, so each default is written in
// one place.
TorvaneSteel2Material::TorvaneSteel2Material(int tag, double fy, double E, double b)
    : TorvaneSteel2Material(tag, fy, E, b, 15.0, 0.925, 0.15) {}

// No defaults are filled in here: a vector of three or six values is refused, although the shorter
// constructors accept that many arguments.
TorvaneSteel2Material::TorvaneSteel2Material(int tag, const Vector &data)
    : TorvaneMaterial(tag, tags::TorvaneSteel2Material, 8, 10) {
    setData(data, "TorvaneSteel2Material::TorvaneSteel2Material -- not enough input arguments\n");
    startOnInitialTangent();
}

// The eight history and ten data values fixed here make recvSelf expect 21 entries, the number a
// sender of this class writes.
TorvaneSteel2Material::TorvaneSteel2Material()
    : TorvaneMaterial(0, tags::TorvaneSteel2Material, 8, 10) {}
