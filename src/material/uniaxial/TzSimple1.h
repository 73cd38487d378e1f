#ifndef TARVELIN_MATERIAL_UNIAXIAL_TZSIMPLE1_H
#define TARVELIN_MATERIAL_UNIAXIAL_TZSIMPLE1_H

// Shaft-friction t-z spring of a pile: a near-field element that follows a
// plastic curve from its last reversal point, in series with a linear far
// field, with a dashpot on the far-field share of the velocity. Strain is the
// displacement z, stress the force t.

#include <array>

#include "material/uniaxial/SoilSpringRules.h"
#include "material/uniaxial/UniaxialMaterial.h"

class TzSimple1 : public UniaxialMaterial {
public:
    // classTag: 206 for the plain spring; the liquefiable spring passes its own.
    TzSimple1(int tag, int classTag, int tzType, double tult, double z50, double dashpot);
    TzSimple1();
    ~TzSimple1() override;

    // Reaches z in sub-steps; returns a negative value, with the trial state
    // left as it was, only when the step is too large to sub-step at all.
    int setTrialStrain(double z, double zRate = 0.0) override;
    double getStrain() override { return Tz; }
    double getStress() override;
    double getTangent() override { return Ttangent; }
    double getInitialTangent() override { return initialTangent; }
    double getDampingTangent() override;
    double getTrialStrainRate() override { return TzRate; }

    int commitState() override;
    int revertToLastCommit() override;
    // Returns -1 after its message when the soil constants cannot be set.
    int revertToStart() override;

    UniaxialMaterial *getCopy() override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

    void Print(MessageStream &s, int flag = 0) override;

protected:
    // A blank spring of a derived class, before it is received.
    explicit TzSimple1(int classTag);

    void getFarField(double z);
    void getNearField(double zLast, double dz, double dzOld);

    int tzType;
    double tult;
    double z50;
    double dashpot;

    // Set from the type by revertToStart.
    double zref;
    double np;
    double kFar;

    // Near field: reversal force and displacement, force, displacement,
    // tangent.
    double CNF_tin, CNF_zin, CNF_t, CNF_z, CNF_tang;
    double TNF_tin, TNF_zin, TNF_t, TNF_z, TNF_tang;

    // Far field.
    double CFar_z, CFar_t, CFar_tang;
    double TFar_z, TFar_t, TFar_tang;

    // The spring as a whole.
    double Cz, Ct, Ctangent;
    double Tz, Tt, Ttangent, TzRate;

    double initialTangent;

    // Local iteration limit and tolerance, shared by every t-z spring and
    // reset by every construction and revertToStart.
    static int maxIterations;
    static double tolerance;

private:
    bool usable = true;
    int setSoilConstants();
    double farFieldShare() const;
    std::array<soilspring::StatePair, 11> committedAndTrial();
    std::array<double *, 18> messageValues();
};

#endif
