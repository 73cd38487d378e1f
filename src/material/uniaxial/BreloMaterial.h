#ifndef TARVELIN_MATERIAL_UNIAXIAL_BRELOMATERIAL_H
#define TARVELIN_MATERIAL_UNIAXIAL_BRELOMATERIAL_H

// A uniaxial material whose state update is a hysteresis routine of the
// Brelo family, routines written as the state update of a two-node spring:
// the material hands its strain to the routine as the spring's deformation
// and reads the spring's force and stiffness back as stress and tangent.
//
// Only the hardening routine exists in the system; the bilinear, Clough and
// pinching types of the family have no routine, and the command that names
// them is refused (BreloMaterial::isLinked), so no material of those types
// is ever made.

#include <vector>

#include "material/uniaxial/UniaxialMaterial.h"

class BreloMaterial : public UniaxialMaterial {
public:
    ~BreloMaterial() override;

    int setTrialStrain(double strain, double strainRate = 0.0) override;
    int setTrialStrainWithResult(double strain, double &stress, double &tangent,
                                 double strainRate = 0.0) override;
    double getStrain() override { return trial.strain; }
    double getTrialStrainRate() override { return strainRate; }
    double getStress() override { return trial.stress; }
    double getTangent() override { return trial.tangent; }
    double getInitialTangent() override { return initialTangent; }
    // The damping factor times the committed tangent.
    double getDampingTangent() override;

    int commitState() override;
    int revertToLastCommit() override;
    int revertToStart() override;

    using UniaxialMaterial::getCopy;
    UniaxialMaterial *getCopy() override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

    void Print(MessageStream &s, int flag = 0) override;

    // Runs the routine of the class tag on the trial strain: 0, or -1 after
    // the family's message for a type without a routine.
    virtual int invokeSubroutine();

    // Whether the family has a routine for the class tag; for the types
    // without one, the family's "not yet linked" message (null otherwise).
    static bool isLinked(int classTag);
    static const char *notLinkedMessage(int classTag);

protected:
    // The initial tangent that the data give (the type's own rule); by
    // default the one the material has.
    virtual double initialTangentOf(const std::vector<double> &values, double current) const;

    // Sizes below zero count as zero.
    BreloMaterial(int tag, int classTag, int numHistory, int numData, double dampingFactor);

    std::vector<double> data;
    double initialTangent;

private:
    double *committedHistory() { return history.data(); }
    double *trialHistory() { return history.data() + numHistory; }

    int numData;
    int numHistory;
    std::vector<double> history; // committed set, then trial set
    double dampingFactor;
    double strainRate;

    struct State {
        double strain = 0.0;
        double stress = 0.0;
        double tangent = 0.0;
    };
    State committed;
    State trial;
};

// Rate-independent plasticity with linear isotropic and kinematic
// hardening; starts on its elastic tangent E.
class BreloHardeningMaterial : public BreloMaterial {
public:
    BreloHardeningMaterial(int tag, double E, double sigY, double Hiso, double Hkin,
                           double dampingFactor);
    // A blank material for the object broker, which a receive fills.
    BreloHardeningMaterial();

protected:
    // E, the first of the data.
    double initialTangentOf(const std::vector<double> &values, double current) const override;
};

#endif
