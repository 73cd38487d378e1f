/*
 * Declares a no-tension elastic material whose stress and tangent are worked out inside the
 * getters from the last strain set, so no stored stress can fall out of step with E or the strain.
 */
#ifndef TARVELIN_MATERIAL_UNIAXIAL_ENTMATERIAL_H
#define TARVELIN_MATERIAL_UNIAXIAL_ENTMATERIAL_H

// Elastic material that carries no tension: stress E * strain in compression,
// zero for positive strain.

#include "material/uniaxial/UniaxialMaterial.h"

class ENTMaterial : public UniaxialMaterial {
public:
    ENTMaterial(int tag, double E);
    ENTMaterial();
    ~ENTMaterial() override;

    int setTrialStrain(double strain, double strainRate = 0.0) override;
    double getStrain() override { return trialStrain; }
    // With E = 1000, a strain of -0.002 gives -2 and a strain of 0.002 gives 0.
    double getStress() override { return (trialStrain >= 0.0) ? 0.0 : E * trialStrain; }
    // Zero strain counts as compression here, so an unstrained material reports stiffness E
    // although its stress is 0.
    double getTangent() override { return (trialStrain > 0.0) ? 0.0 : E; }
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

    // d(stress)/dE is the strain in compression and 0 in tension; no history.
    int activateParameter(int parameterID) override;
    double getStressSensitivity(int gradNumber, bool conditional) override;
    double getInitialTangentSensitivity(int gradNumber) override;
    int commitSensitivity(double strainGradient, int gradNumber, int numGrads) override;

private:
    double E;
    // Replaced by each setTrialStrain; there is no committed counterpart.
    double trialStrain;
    // 0 means that no parameter is active, and both sensitivities are then 0.
    int parameterID = 0;
};

#endif
