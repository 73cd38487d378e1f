#ifndef TARVELIN_MATERIAL_UNIAXIAL_CONCRETE01_H
#define TARVELIN_MATERIAL_UNIAXIAL_CONCRETE01_H

// Kent-Scott-Park concrete without tensile strength: a parabola up to the
// peak (epsc0, fpc), a straight descent to (epscu, fpcu), constant beyond;
// linear unloading and reloading whose stiffness degrades with the largest
// compressive strain reached (Karsan-Jirsa end-strain rule). Compression is
// negative; parameters given positive are stored negated.

#include "material/uniaxial/SensitivityHistory.h"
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

    // Direct differentiation with respect to fpc (1), epsc0 (2), fpcu (3)
    // and epscu (4), each taken as the value it was given: a value given
    // positive is held negated, and so is its derivative.
    int activateParameter(int parameterID) override;
    double getStressSensitivity(int gradNumber, bool conditional) override;
    int commitSensitivity(double strainGradient, int gradNumber, int numGrads) override;

private:
    void makeParametersNegative();
    // d(held parameter)/d(given parameter) for the active one, 0 for the others.
    double parameterDerivative(int which) const;
    // The stress derivative of the trial point for a strain derivative G.
    double stressSensitivity(int gradNumber, double G) const;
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

    int parameterID = 0;
    // -1 for a parameter given positive (held negated), 1 otherwise.
    double givenSign[4] = {1.0, 1.0, 1.0, 1.0};
    // Rows: minimum strain, unloading slope, end strain, stress and strain
    // derivatives at the last commit.
    SensitivityHistory sensitivity{5};
};

#endif
