#ifndef TARVELIN_MATERIAL_UNIAXIAL_PYSIMPLE1_H
#define TARVELIN_MATERIAL_UNIAXIAL_PYSIMPLE1_H

// Lateral p-y spring of a pile: a near-field element (elastic range and a
// plastic curve), a gap element (closure spring beside a drag spring) and a
// far-field spring in series, all carrying the same force, with a dashpot on
// the far-field share of the velocity. Strain is the displacement y, stress
// the force p. The component deformations are found by sub-stepping and
// local iteration at every trial.

#include <array>

#include "material/uniaxial/SoilSpringRules.h"
#include "material/uniaxial/UniaxialMaterial.h"

class PySimple1 : public UniaxialMaterial {
public:
    // classTag: 205 for the plain spring; the liquefiable spring passes its own.
    PySimple1(int tag, int classTag, int soilType, double pult, double y50, double drag,
              double dashpot);
    PySimple1();
    ~PySimple1() override;

    // Reaches y in sub-steps; returns a negative value, with the trial state
    // left as it was, only when the step is too large to sub-step at all.
    int setTrialStrain(double y, double yRate = 0.0) override;
    double getStrain() override { return Ty; }
    double getStress() override;
    double getTangent() override { return Ttangent; }
    double getInitialTangent() override { return initialTangent; }
    double getDampingTangent() override;
    double getTrialStrainRate() override { return TyRate; }

    int commitState() override;
    int revertToLastCommit() override;
    // Returns -1 after its message when the soil constants cannot be set (a
    // blank spring never given a valid soil type, say).
    int revertToStart() override;

    UniaxialMaterial *getCopy() override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

    void Print(MessageStream &s, int flag = 0) override;

protected:
    // A blank spring of a derived class, before it is received.
    explicit PySimple1(int classTag);

    // Component updates from the last displacement yLast by the step dy; dyOld
    // is the step of the previous local iteration, used to damp oscillation.
    void getFarField(double y);
    void getNearField(double yLast, double dy, double dyOld);
    void getGap(double yLast, double dy, double dyOld);
    void getClosure(double yLast, double dy);
    void getDrag(double yLast, double dy);

    int soilType;
    double pult;
    double y50;
    double drag;
    double dashpot;

    // Set from the soil type by revertToStart.
    double yref;
    double np;
    double Elast;
    double nd;
    double kFar;
    double kNF;

    // Near field: bounds of the elastic range (force right and left,
    // displacement right and left), then force, displacement and tangent.
    double CNF_pinr, CNF_pinl, CNF_yinr, CNF_yinl, CNF_p, CNF_y, CNF_tang;
    double TNF_pinr, TNF_pinl, TNF_yinr, TNF_yinl, TNF_p, TNF_y, TNF_tang;

    // Drag: reversal force and displacement, force, displacement, tangent.
    double CDrag_pin, CDrag_yin, CDrag_p, CDrag_y, CDrag_tang;
    double TDrag_pin, TDrag_yin, TDrag_p, TDrag_y, TDrag_tang;

    // Closure: left and right gap edges, force, displacement, tangent.
    double CClose_yleft, CClose_yright, CClose_p, CClose_y, CClose_tang;
    double TClose_yleft, TClose_yright, TClose_p, TClose_y, TClose_tang;

    // Gap (closure and drag together).
    double CGap_y, CGap_p, CGap_tang;
    double TGap_y, TGap_p, TGap_tang;

    // Far field.
    double CFar_y, CFar_p, CFar_tang;
    double TFar_y, TFar_p, TFar_tang;

    // The spring as a whole.
    double Cy, Cp, Ctangent;
    double Ty, Tp, Ttangent, TyRate;

    double initialTangent;

    // Local iteration limit and tolerance, shared by every p-y spring and
    // reset by every construction and revertToStart.
    static int maxIterations;
    static double tolerance;

private:
    bool usable = true;
    int setSoilConstants();
    double farFieldShare() const;
    std::array<soilspring::StatePair, 26> committedAndTrial();
    std::array<double *, 37> messageValues();
};

#endif
