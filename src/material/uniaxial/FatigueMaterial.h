#ifndef TARVELIN_MATERIAL_UNIAXIAL_FATIGUEMATERIAL_H
#define TARVELIN_MATERIAL_UNIAXIAL_FATIGUEMATERIAL_H

// Wrapper that accumulates low-cycle fatigue damage from the strain history
// of its component: a simplified rainflow count with Miner's rule and a
// Coffin-Manson relation N(r) = 10^((log10 r - b) / FE), N(E0) = Nf. When the
// damage reaches Dmax the material has failed for good.
//
// Only the committed strain history counts: every trial counts from the
// committed counting state, so the iterations of a step that are reverted or
// superseded add no cycles and no damage.

#include "material/uniaxial/UniaxialMaterial.h"

class FatigueMaterial : public UniaxialMaterial {
public:
    FatigueMaterial(); // blank, for the object broker
    FatigueMaterial(int tag, UniaxialMaterial &material, double Dmax, double Nf, double E0,
                    double FE);
    ~FatigueMaterial() override;

    int setTrialStrain(double strain, double strainRate = 0.0) override;
    double getStrain() override;
    double getTrialStrainRate() override;
    double getStress() override;
    double getTangent() override;
    double getInitialTangent() override;
    double getDampingTangent() override;

    int commitState() override;
    int revertToLastCommit() override;
    int revertToStart() override;

    using UniaxialMaterial::getCopy;
    UniaxialMaterial *getCopy() override;

    // Not saved: the object broker cannot recreate this class.
    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

    void Print(MessageStream &s, int flag = 0) override;

private:
    // The counting state; one committed and one trial copy.
    struct Counter {
        double D = 0.0;  // accumulated damage
        double r1 = 0.0; // range of the half cycle now closing
        double r0 = 0.0; // range of the previous half cycle
        double p0 = 0.0; // strain at the peak before the last one
        double p1 = 0.0; // strain at the last peak
        int f1 = 0;      // first reversal seen
        int f2 = 0;      // first half cycle counted
        double s1 = 0.0; // current strain increment
        double s0 = 0.0; // previous strain increment
        double previousStrain = 0.0;
        int started = 0;
        bool failed = false;
    };

    double cyclesToFailure(double range) const;

    UniaxialMaterial *theMaterial; // owned copy
    Counter committed;
    Counter trial;
    double Dmax;
    double Nf;
    double E0;
    double FE;
    double b;
};

#endif
