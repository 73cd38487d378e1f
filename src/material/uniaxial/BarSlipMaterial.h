#ifndef TARVELIN_MATERIAL_UNIAXIAL_BARSLIPMATERIAL_H
#define TARVELIN_MATERIAL_UNIAXIAL_BARSLIPMATERIAL_H

// Force-slip spring for reinforcing bars anchored in a beam-column joint. The
// bar, concrete and anchorage properties give a four-point backbone for each
// direction and the unloading force ratios; an inner Pinching4Material built
// from them does all the work.

#include "core/Matrix.h"
#include "material/uniaxial/UniaxialMaterial.h"

class Pinching4Material;

class BarSlipMaterial : public UniaxialMaterial {
public:
    // bsflag: 0 strong bond, 1 weak bond. type: 0 top bar of a beam, 1 bottom
    // bar of a beam, 2 column bar.
    BarSlipMaterial(); // blank, for the object broker
    BarSlipMaterial(int tag, double fc, double fy, double Es, double fu, double Eh, double db,
                    double ld, int nb, double width, double depth, int bsflag, int type);

    BarSlipMaterial(int tag, double fc, double fy, double Es, double fu, double Eh, double db,
                    double ld, int nb, double width, double depth, double rDispP, double rForceP,
                    double uForceP, double rDispN, double rForceN, double uForceN, double gammaK1,
                    double gammaK2, double gammaK3, double gammaK4, double gammaKLimit,
                    double gammaD1, double gammaD2, double gammaD3, double gammaD4,
                    double gammaDLimit, double gammaF1, double gammaF2, double gammaF3,
                    double gammaF4, double gammaFLimit, double gammaE, int bsflag, int type);

    ~BarSlipMaterial() override;

    BarSlipMaterial(const BarSlipMaterial &) = delete;
    BarSlipMaterial &operator=(const BarSlipMaterial &) = delete;

    int setTrialStrain(double strain, double strainRate = 0.0) override;
    double getStrain() override;
    double getStress() override;
    double getTangent() override;
    double getInitialTangent() override;

    int commitState() override;
    int revertToLastCommit() override;
    int revertToStart() override;

    UniaxialMaterial *getCopy() override;

    // The spring has no saved form: both return -1.
    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

    void Print(MessageStream &s, int flag = 0) override;

private:
    bool usable = true;
    // Writes the message and returns false for a bond flag or bar location
    // that is none of the known codes.
    bool checkCodes() const;
    void getBondStrength();
    void getBarSlipEnvelope();
    void createMaterial();

    double fc, fy, Es, fu, Eh, db, ld;
    int nb;
    double width, depth;
    int bsflag;
    int type;

    double rDispP, rForceP, uForceP, rDispN, rForceN, uForceN;
    double gammaK1, gammaK2, gammaK3, gammaK4, gammaKLimit;
    double gammaD1, gammaD2, gammaD3, gammaD4, gammaDLimit;
    double gammaF1, gammaF2, gammaF3, gammaF4, gammaFLimit;
    double gammaE;

    // 0: MPa and mm; 1: psi and inches.
    int unit;
    double tauYT, tauET, tauEC, tauYC, tauR;

    // Row i is backbone point i + 1: slip in column 0, force in column 1.
    Matrix envelopePosSlip;
    Matrix envelopeNegSlip;

    Pinching4Material *material;
};

#endif
