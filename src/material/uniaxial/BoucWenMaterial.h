#ifndef TARVELIN_MATERIAL_UNIAXIAL_BOUCWENMATERIAL_H
#define TARVELIN_MATERIAL_UNIAXIAL_BOUCWENMATERIAL_H

// Smooth hysteresis of the Bouc-Wen kind: stress is a weighted sum of an
// elastic part and ko times a hysteretic variable z, found at every trial by a
// Newton-Raphson iteration on the incremental evolution equation. Strength
// and stiffness degrade with the dissipated energy e.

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

    // The nine model constants become parameters, with the stress sensitivity
    // and its history, when the sensitivity layer arrives; until then the
    // interface defaults answer.

private:
    static double signum(double value) { return value > 0.0 ? 1.0 : -1.0; }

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
};

#endif
