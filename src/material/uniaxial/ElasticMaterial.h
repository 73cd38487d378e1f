/*
 * Models a spring and a dashpot in parallel by keeping just the last trial strain and strain rate,
 * from which the stress is worked out each time it is read. Stiffness and damping are reported
 * through separate getters, so an analysis can weight them by its own time integration. Set a
 * trial first, then read the getters.
 */
#ifndef TARVELIN_MATERIAL_UNIAXIAL_ELASTICMATERIAL_H
#define TARVELIN_MATERIAL_UNIAXIAL_ELASTICMATERIAL_H

// Linear elastic material with linear viscous damping:
// stress = E * strain + eta * strain rate.

#include "material/uniaxial/UniaxialMaterial.h"

class ElasticMaterial : public UniaxialMaterial {
public:
    ElasticMaterial(int tag, double E, double eta);
    ElasticMaterial();
    ~ElasticMaterial() override;

    int setTrialStrain(double strain, double strainRate = 0.0) override;
    int setTrialStrainWithResult(double strain, double &stress, double &tangent,
                                 double strainRate = 0.0) override;
    double getStrain() override { return trialStrain; }
    double getTrialStrainRate() override { return trialStrainRate; }
    // With E = 200, eta = 10, strain 0.01 and rate 0.5 this gives 2 + 5 = 7. Nothing is cached, so
    // a changed modulus or strain shows at the next read.
    double getStress() override { return E * trialStrain + eta * trialStrainRate; }
    double getTangent() override { return E; }
    double getInitialTangent() override { return E; }
    // getTangent leaves this part out; a caller needing the full linearisation must add eta times
    // its own d(rate)/d(strain).
    double getDampingTangent() override { return eta; }
    bool hasConstantTangent() const override { return true; }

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

    // d(stress)/dE is the strain and d(stress)/d(eta) the strain rate; the
    // material keeps no history, so there is nothing to commit.
    int activateParameter(int parameterID) override;
    double getStressSensitivity(int gradNumber, bool conditional) override;
    double getInitialTangentSensitivity(int gradNumber) override;
    int commitSensitivity(double strainGradient, int gradNumber, int numGrads) override;

private:
    double trialStrain;
    double trialStrainRate;
    double E;
    double eta;
    int parameterID = 0;
};

#endif
