#ifndef TARVELIN_MATERIAL_UNIAXIAL_CONCRETE01_H
#define TARVELIN_MATERIAL_UNIAXIAL_CONCRETE01_H

// Kent-Scott-Park concrete without tensile strength: a parabola up to the
// peak (epsc0, fpc), a straight descent to (epscu, fpcu), constant beyond;
// linear unloading and reloading whose stiffness degrades with the largest
// compressive strain reached (Karsan-Jirsa end-strain rule). Compression is
// negative; parameters given positive are stored negated.

#include "material/uniaxial/UniaxialMaterial.h"

class Concrete01 : public UniaxialMaterial {
public:
    Concrete01(int tag, double fpc, double epsc0, double fpcu, double epscu);
    Concrete01();
    ~Concrete01() override;

    int setTrialStrain(double strain, double strainRate = 0.0) override;
    int setTrialStrainWithResult(double strain, double &stress, double &tangent,
                                 double strainRate = 0.0) override;
    double getStrain() override { return Tstrain; }
    double getStress() override { return Tstress; }
    double getTangent() override { return Ttangent; }
    double getInitialTangent() override { return 2.0 * fpc / epsc0; }

    int commitState() override;
    int revertToLastCommit() override;
    int revertToStart() override;

    using UniaxialMaterial::getCopy;
    UniaxialMaterial *getCopy() override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

    void Print(MessageStream &s, int flag = 0) override;

    int setParameter(const char **argv, int argc, Information &info) override;
    int updateParameter(int parameterID, Information &info) override;

private:
    void makeParametersNegative();
    void determineTrialState(double dStrain);
    void reload();
    void unload();
    void envelope();

    double fpc;
    double epsc0;
    double fpcu;
    double epscu;

    double CminStrain;
    double CunloadSlope;
    double CendStrain;
    double Cstrain;
    double Cstress;
    double Ctangent;

    double TminStrain;
    double TunloadSlope;
    double TendStrain;
    double Tstrain;
    double Tstress;
    double Ttangent;
};

#endif
