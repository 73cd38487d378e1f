#ifndef TARVELIN_MATERIAL_UNIAXIAL_QZSIMPLE1_H
#define TARVELIN_MATERIAL_UNIAXIAL_QZSIMPLE1_H

// Tip-bearing q-z spring of a pile: a near-field element (an elastic range
// that widens with the unloading range, and a plastic curve), a gap element
// (closure spring beside a suction spring) and a linear far field in series,
// with a dashpot on the far-field share of the velocity. Compression is
// negative. Strain is the displacement z, stress the force q.

#include <array>

#include "material/uniaxial/SoilSpringRules.h"
#include "material/uniaxial/UniaxialMaterial.h"

class QzSimple1 : public UniaxialMaterial {
public:
    QzSimple1(int tag, int QzType, double Qult, double z50, double suction, double dashpot);
    QzSimple1();
    ~QzSimple1() override;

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
    // Returns -1 after its message when the soil constants cannot be set (a
    // blank spring has no valid type).
    int revertToStart() override;

    UniaxialMaterial *getCopy() override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

    void Print(MessageStream &s, int flag = 0) override;

protected:
    void getFarField(double z);
    void getNearField(double zLast, double dz, double dzOld);
    void getGap(double zLast, double dz);
    void getClosure(double zLast, double dz);
    void getSuction(double zLast, double dz);

    int QzType;
    double Qult;
    double z50;
    double suction;
    double dashpot;

    // Set from the type by revertToStart; Elast grows with the unloading
    // range and only revertToStart resets it.
    double zref;
    double np;
    double Elast;
    double maxElast;
    double nd;
    double kFar;
    double kNF;

    // Near field: bounds of the elastic range (force right and left,
    // displacement right and left), then force, displacement and tangent.
    double CNF_qinr, CNF_qinl, CNF_zinr, CNF_zinl, CNF_q, CNF_z, CNF_tang;
    double TNF_qinr, TNF_qinl, TNF_zinr, TNF_zinl, TNF_q, TNF_z, TNF_tang;

    // Suction: reversal force and displacement, force, displacement, tangent.
    double CSuction_qin, CSuction_zin, CSuction_q, CSuction_z, CSuction_tang;
    double TSuction_qin, TSuction_zin, TSuction_q, TSuction_z, TSuction_tang;

    // Closure: force, displacement, tangent.
    double CClose_q, CClose_z, CClose_tang;
    double TClose_q, TClose_z, TClose_tang;

    // Gap (closure and suction together).
    double CGap_z, CGap_q, CGap_tang;
    double TGap_z, TGap_q, TGap_tang;

    // Far field.
    double CFar_z, CFar_q, CFar_tang;
    double TFar_z, TFar_q, TFar_tang;

    // The spring as a whole.
    double Cz, Cq, Ctangent;
    double Tz, Tq, Ttangent, TzRate;

    double initialTangent;

    // Local iteration limit and tolerance, shared by every q-z spring and
    // reset by every construction and revertToStart.
    static int maxIterations;
    static double tolerance;

private:
    bool usable = true;
    int setSoilConstants();
    double farFieldShare() const;
    std::array<soilspring::StatePair, 24> committedAndTrial();
    std::array<double *, 36> messageValues();
};

#endif
