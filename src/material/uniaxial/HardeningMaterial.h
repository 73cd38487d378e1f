#ifndef TARVELIN_MATERIAL_UNIAXIAL_HARDENINGMATERIAL_H
#define TARVELIN_MATERIAL_UNIAXIAL_HARDENINGMATERIAL_H

// One-dimensional plasticity with linear isotropic and kinematic hardening,
// with a viscous (Perzyna-type) term eta/dt in the return mapping. dt is the
// process-wide current time step, read at every plastic trial.

#include "material/uniaxial/SensitivityHistory.h"
#include "material/uniaxial/UniaxialMaterial.h"

class HardeningMaterial : public UniaxialMaterial {
public:
    HardeningMaterial(int tag, double E, double sigmaY, double Hiso, double Hkin, double eta);
    HardeningMaterial();
    ~HardeningMaterial() override;

    int setTrialStrain(double strain, double strainRate = 0.0) override;
    double getStrain() override { return Tstrain; }
    double getStress() override { return Tstress; }
    double getTangent() override { return Ttangent; }
    double getInitialTangent() override { return E; }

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

    // Direct differentiation with respect to sigmaY (1), E (2), Hkin (3) and
    // Hiso (4), from the committed derivatives of the plastic strain, the
    // back stress and the hardening variable.
    int activateParameter(int parameterID) override;
    double getStressSensitivity(int gradNumber, bool conditional) override;
    double getInitialTangentSensitivity(int gradNumber) override;
    int commitSensitivity(double strainGradient, int gradNumber, int numGrads) override;

private:
    // d(plastic multiplier) of the trial's return mapping for a derivative
    // dTrialStress of the trial stress E (strain - committed plastic strain).
    double multiplierSensitivity(int gradNumber, double dTrialStress) const;

    double E;
    double sigmaY;
    double Hiso;
    double Hkin;
    double eta;

    double CplasticStrain;
    double CbackStress;
    double Chardening; // accumulated plastic strain

    double TplasticStrain;
    double TbackStress;
    double Thardening;

    double Tstrain;
    double Tstress;
    double Ttangent;
    // The viscous term eta/dt of the last plastic trial, 0 for an elastic
    // one: the derivatives differentiate the return mapping that was made.
    double Tviscous = 0.0;

    int parameterID = 0;
    // Rows: plastic strain, back stress, hardening variable.
    SensitivityHistory sensitivity{3};
};

#endif
