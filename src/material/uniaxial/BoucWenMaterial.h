#ifndef TARVELIN_MATERIAL_UNIAXIAL_BOUCWENMATERIAL_H
#define TARVELIN_MATERIAL_UNIAXIAL_BOUCWENMATERIAL_H

// Smooth hysteresis of the Bouc-Wen kind: stress is a weighted sum of an
// elastic part and ko times a hysteretic variable z, found at every trial by a
// Newton-Raphson iteration on the incremental evolution equation. Strength
// and stiffness degrade with the dissipated energy e.

#include "material/uniaxial/SensitivityHistory.h"
#include "material/uniaxial/UniaxialMaterial.h"

class BoucWenMaterial : public UniaxialMaterial {
public:
    BoucWenMaterial(int tag, double alpha, double ko, double n, double gamma, double beta,
                    double Ao, double deltaA, double deltaNu, double deltaEta, double tolerance,
                    int maxNumIter);
    BoucWenMaterial(); // blank, for the object broker
    ~BoucWenMaterial() override;

    // Returns a negative value, after a message, when the local iteration
    // does not find z within the allowed number of iterations.
    int setTrialStrain(double strain, double strainRate = 0.0) override;
    double getStrain() override { return Tstrain; }
    double getStress() override { return Tstress; }
    double getTangent() override { return Ttangent; }
    double getInitialTangent() override;

    int commitState() override;
    int revertToLastCommit() override;
    int revertToStart() override;

    UniaxialMaterial *getCopy() override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

    void Print(MessageStream &s, int flag = 0) override;

    // The nine model constants are parameters: alpha 1, ko 2, n 3, gamma 4,
    // beta 5, Ao 6, deltaA 7, deltaNu 8, deltaEta 9.
    int setParameter(const char **argv, int argc, Information &info) override;
    int updateParameter(int parameterID, Information &info) override;
    // Direct differentiation of the stress through the derivative of z,
    // from the committed derivatives of z, the energy and the strain.
    int activateParameter(int parameterID) override;
    double getStressSensitivity(int gradNumber, bool conditional) override;
    int commitSensitivity(double strainGradient, int gradNumber, int numGrads) override;

private:
    static double signum(double value) { return value > 0.0 ? 1.0 : -1.0; }
    // The derivative of the trial z and of the trial energy for a strain
    // increment whose derivative is dde.
    void zSensitivity(int gradNumber, double dde, double &dz, double &dEnergy) const;

    double alpha;
    double ko;
    double n;
    double gamma;
    double beta;
    double Ao;
    double deltaA;
    double deltaNu;
    double deltaEta;
    double tolerance;
    int maxNumIter;

    double Tstrain, Cstrain;
    double Tz, Cz;
    double Te, Ce;
    double Tstress;
    double Ttangent;

    int parameterID = 0;
    // Rows: the derivatives of z, of the energy and of the strain at the
    // last commit.
    SensitivityHistory sensitivity{3};
};

#endif
