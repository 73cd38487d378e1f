#ifndef TARVELIN_MATERIAL_UNIAXIAL_HYSTERETICMATERIAL_H
#define TARVELIN_MATERIAL_UNIAXIAL_HYSTERETICMATERIAL_H

// Moment-rotation (or stress-strain) model with a trilinear backbone in each
// direction, pinching of the reloading branch (pinchX in deformation, pinchY
// in force), damage from ductility (damfc1) and dissipated energy (damfc2)
// that enlarges the reloading target, and unloading stiffness that degrades
// with ductility (exponent beta). "rot" and "mom" are strain and stress.

#include "material/uniaxial/UniaxialMaterial.h"

class HystereticMaterial : public UniaxialMaterial {
public:
    HystereticMaterial(int tag, double mom1p, double rot1p, double mom2p, double rot2p,
                       double mom3p, double rot3p, double mom1n, double rot1n, double mom2n,
                       double rot2n, double mom3n, double rot3n, double pinchX, double pinchY,
                       double damfc1, double damfc2, double beta);
    HystereticMaterial(int tag, double mom1p, double rot1p, double mom2p, double rot2p,
                       double mom1n, double rot1n, double mom2n, double rot2n, double pinchX,
                       double pinchY, double damfc1, double damfc2, double beta);
    HystereticMaterial();
    ~HystereticMaterial() override;

    // The three-point backbone is one-to-one: finite rotations growing
    // strictly away from zero on either side. A material built from one that
    // is not writes so and refuses every trial strain.
    static bool isOneToOne(double rot1p, double rot2p, double rot3p, double rot1n, double rot2n,
                           double rot3n);

    int setTrialStrain(double strain, double strainRate = 0.0) override;
    double getStrain() override { return Tstrain; }
    double getStress() override { return Tstress; }
    double getTangent() override { return Ttangent; }
    double getInitialTangent() override { return E1p; }

    int commitState() override;
    int revertToLastCommit() override;
    int revertToStart() override;

    using UniaxialMaterial::getCopy;
    UniaxialMaterial *getCopy() override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

    void Print(MessageStream &s, int flag = 0) override;

private:
    // Writes the message and returns false when the backbone is not one-to-one.
    bool checkBackbone() const;
    void setEnvelope();

    void positiveIncrement(double dStrain);
    void negativeIncrement(double dStrain);

    double posEnvlpStress(double strain) const;
    double negEnvlpStress(double strain) const;
    double posEnvlpTangent(double strain) const;
    double negEnvlpTangent(double strain) const;
    double posEnvlpRotlim(double strain) const;
    double negEnvlpRotlim(double strain) const;

    bool usable = true;
    double pinchX;
    double pinchY;
    double damfc1;
    double damfc2;
    double beta;

    // Trial history and state.
    double TrotMax; // positive target rotation
    double TrotMin; // negative target rotation
    double TrotPu;  // zero-force rotation after unloading from positive force
    double TrotNu;  // zero-force rotation after unloading from negative force
    double TenergyD;
    int TloadIndicator; // 0 not yet loaded, 1 positive, 2 negative
    double Ttangent;
    double Tstress;
    double Tstrain;

    // Committed history and state.
    double CrotMax;
    double CrotMin;
    double CrotPu;
    double CrotNu;
    double CenergyD;
    int CloadIndicator;
    double Cstress;
    double Cstrain;

    // Backbone; the negative points are negative.
    double mom1p, rot1p, mom2p, rot2p, mom3p, rot3p;
    double mom1n, rot1n, mom2n, rot2n, mom3n, rot3n;

    double E1p, E1n, E2p, E2n, E3p, E3n;

    double energyA; // reference energy of the backbone
};

#endif
