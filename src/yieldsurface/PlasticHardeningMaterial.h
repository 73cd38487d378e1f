#ifndef TARVELIN_YIELDSURFACE_PLASTICHARDENINGMATERIAL_H
#define TARVELIN_YIELDSURFACE_PLASTICHARDENINGMATERIAL_H

// The plastic stiffness of one direction of a yield-surface evolution rule
// as a function of the plastic deformation accumulated in that direction.
// The base keeps the accumulated value (trial and committed, never
// negative) and two factors: residualFactor, set from outside (the cyclic
// degradation of a member), and sFactor, a one-step stiffness factor that
// the limiting-surface rules set with the residual.

#include "material/uniaxial/Material.h"

class PlasticHardeningMaterial : public Material {
public:
    PlasticHardeningMaterial(int tag, int classTag);
    ~PlasticHardeningMaterial() override;

    void Print(MessageStream &s, int flag = 0) override;

    virtual int setTrialSum(double value, double factor);
    virtual int setTrialIncrement(double dx);
    // The same from the trial value instead of the committed one.
    int addTrialIncrement(double dx) { return setTrialSum(val_trial + dx, 1.0); }
    virtual int commitState();
    virtual int revertToLastCommit();
    // Back to a fresh material: nothing accumulated, both factors 1.
    virtual int revertToStart();
    virtual double getTangent() = 0;
    virtual PlasticHardeningMaterial *getCopy() = 0;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

    void setResidualFactor(double factor) { residualFactor = factor; }
    double trialValue() const { return val_trial; }
    double committedValue() const { return val_hist; }

protected:
    double val_hist;
    double val_trial;
    double residualFactor;
    double sFactor;
};

#endif
