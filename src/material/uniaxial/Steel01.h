#ifndef TARVELIN_MATERIAL_UNIAXIAL_STEEL01_H
#define TARVELIN_MATERIAL_UNIAXIAL_STEEL01_H

// Bilinear steel with kinematic hardening and optional isotropic hardening:
// the stress lies between two hardening lines of slope b*E0 whose distance
// grows with the largest plastic excursion (a1..a4; a1 = a3 = 0 keeps them
// fixed).

#include "material/uniaxial/SensitivityHistory.h"
#include "material/uniaxial/UniaxialMaterial.h"

class Steel01 : public UniaxialMaterial {
public:
    Steel01(int tag, double fy, double E0, double b, double a1, double a2, double a3, double a4);
    Steel01();
    ~Steel01() override;

    int setTrialStrain(double strain, double strainRate = 0.0) override;
    int setTrialStrainWithResult(double strain, double &stress, double &tangent,
                                 double strainRate = 0.0) override;
    double getStrain() override { return trial.strain; }
    double getStress() override { return trial.stress; }
    double getTangent() override { return trial.tangent; }
    double getInitialTangent() override { return E0; }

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

    // Direct differentiation with respect to fy (1), E0 (2) and b (3): the
    // stress derivative at the trial strain, with the strain held, from the
    // committed strain and stress derivatives of each gradient.
    int activateParameter(int parameterID) override;
    double getStressSensitivity(int gradNumber, bool conditional) override;
    double getInitialTangentSensitivity(int gradNumber) override;
    int commitSensitivity(double strainGradient, int gradNumber, int numGrads) override;

private:
    // The derivatives of the stress of the branch the trial lies on, with
    // the strain held (strainGradient 0) or moving with it.
    double stressSensitivity(int gradNumber, double strainGradient) const;

    void determineTrialState(double dStrain);
    // 1 + a * (range / (2 a' ey))^0.8; exactly 1 without isotropic hardening.
    double boundShift(double a, double aRef) const;

    double fy;
    double E0;
    double b;
    double a1, a2, a3, a4;

    // The history and state of a step. The committed one and the trial one
    // are each copied whole: a commit is committed = trial, a revert the
    // reverse, so that a member added here cannot be left out of either.
    struct State {
        double minStrain = 0.0; // the extremes of the strain history
        double maxStrain = 0.0;
        double shiftP = 1.0; // the isotropic shifts of the two bounds
        double shiftN = 1.0;
        int loading = 0; // 0 not yet loaded, 1 tension, -1 compression
        double strain = 0.0;
        double stress = 0.0;
        double tangent = 0.0;
    };

    // The state at the start: unloaded, on the elastic line.
    State startState() const;

    State committed;
    State trial;

    int parameterID = 0;
    // Rows: the strain and the stress derivatives at the last commit.
    SensitivityHistory sensitivity{2};
};

#endif
