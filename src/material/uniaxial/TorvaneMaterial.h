#ifndef TARVELIN_MATERIAL_UNIAXIAL_TORVANEMATERIAL_H
#define TARVELIN_MATERIAL_UNIAXIAL_TORVANEMATERIAL_H

// A uniaxial material whose stress update is one of the ten routines of the
// Torvane family, chosen by the class tag. The material owns the model data,
// a committed and a trial set of history values and the committed and trial
// strain, stress and tangent; every trial hands the routine the committed
// history and state and the strain increment from the commit, so repeated
// trials within a step are independent and only commitState moves the
// trial history into the committed set.
//
// The ten models (TorvaneMaterials.h) differ only in their class tag, their
// sizes, their constructor arguments and their initial tangent. A model
// starts on its initial tangent, so that the first stiffness an element
// asks for before any trial is not zero.

#include <initializer_list>
#include <vector>

#include "material/uniaxial/UniaxialMaterial.h"

class Vector;

class TorvaneMaterial : public UniaxialMaterial {
public:
    // Sizes below zero count as zero.
    TorvaneMaterial(int tag, int classTag, int numHistory, int numData);
    ~TorvaneMaterial() override;

    int setTrialStrain(double strain, double strainRate = 0.0) override;
    int setTrialStrainWithResult(double strain, double &stress, double &tangent,
                                 double strainRate = 0.0) override;
    double getStrain() override { return trial.strain; }
    double getStress() override { return trial.stress; }
    double getTangent() override { return trial.tangent; }
    // Computed from the data on every call: the E of the steels and of the
    // hardening law, 2 fpc / epsc0 of the concretes, the first secant of
    // the bond and hysteretic laws.
    double getInitialTangent() override;

    int commitState() override;
    int revertToLastCommit() override;
    // Back to a virgin history; the committed tangent and the trial values
    // stay until the next trial.
    int revertToStart() override;

    using UniaxialMaterial::getCopy;
    // A model of the same class with the same data and committed state; its
    // trial strain and stress are zero and its trial tangent the committed
    // one.
    UniaxialMaterial *getCopy() override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

    void Print(MessageStream &s, int flag = 0) override;

    // Calls the routine of the class tag with the request code (the material
    // itself only asks for the tangent, 1); -1 for a class tag that has no
    // routine, leaving every trial value but the strain as it was.
    virtual int invokeSubroutine(int request);

    // A blank model of a class tag for the object broker, or null for a tag
    // that is not one of the ten.
    static TorvaneMaterial *newBlank(int classTag);

    const std::vector<double> &getData() const { return data; }

protected:
    // The data form of the models: the vector must hold exactly the model's
    // number of data values; otherwise the model says so and keeps zero
    // data.
    void setData(const Vector &values, const char *message);
    void setData(std::initializer_list<double> values);
    // Puts the model on its initial tangent (after its data are set).
    void startOnInitialTangent();

private:
    double *committedHistory() { return history.data(); }
    double *trialHistory() { return history.data() + numHistory; }

    int numData;
    int numHistory;
    std::vector<double> data;
    std::vector<double> history; // committed set, then trial set

    struct State {
        double strain = 0.0;
        double stress = 0.0;
        double tangent = 0.0;
    };
    State committed;
    State trial;
};

#endif
