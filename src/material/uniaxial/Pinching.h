#ifndef TARVELIN_MATERIAL_UNIAXIAL_PINCHING_H
#define TARVELIN_MATERIAL_UNIAXIAL_PINCHING_H

// Peak-oriented force-deformation model with pinching: a capped bilinear
// backbone with a residual plateau in each direction, reloading towards the
// previous peak through a pinching point, and deterioration of strength,
// unloading stiffness, reloading target and cap driven by the hysteretic
// energy against an energy capacity. Strain is the deformation d, stress the
// force f.

#include "core/Vector.h"
#include "material/uniaxial/UniaxialMaterial.h"

class Pinching : public UniaxialMaterial {
public:
    // input: the 19 model values in order: ke, fyP, fyN, hardening ratio,
    // residual ratio, cap slope ratio, capP, capN, pinching force ratios
    // (positive, negative), deviation point factor, the four gammas
    // (strength, unloading stiffness, accelerated reloading, cap) and their
    // four c exponents. With fewer values the message is written and the
    // model refuses every trial strain.
    Pinching(int tag, const Vector &input);
    Pinching(); // blank, for the object broker
    ~Pinching() override;

    // The checks of the model's values: every failed one writes its message;
    // true when all pass (and there are 19 values). The constructor only
    // warns, so a command checks first and refuses what fails.
    static bool checkInput(const Vector &input);

    // Returns a negative value, with the trial state left as it was, when a
    // reversal finds the unloading stiffness used up.
    int setTrialStrain(double d, double strainRate = 0.0) override;
    double getStrain() override { return trial[D]; }
    double getStress() override { return trial[F]; }
    double getTangent() override { return trial[TANGENT]; }
    double getInitialTangent() override { return ke; }

    int commitState() override;
    int revertToLastCommit() override;
    int revertToStart() override;

    UniaxialMaterial *getCopy() override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

    void Print(MessageStream &s, int flag = 0) override;

private:
    void nameInputs();

    // Positions in the state sets. The deteriorating hardening ratios and cap
    // intercepts belong to the state too, so that trials which are later
    // discarded leave no trace.
    enum {
        TANGENT,
        KU,
        KR,
        ENERGY_TOTAL,
        ENERGY_STEP,
        Z_NEG,
        Z_POS,
        DIRECTION,
        D_MAX,
        D_MIN,
        FY_POS,
        FY_NEG,
        CAP_POS,
        CAP_NEG,
        F,
        D,
        F_MAX,
        F_MIN,
        ALPHA_POS,
        ALPHA_NEG,
        CAP_FORCE_POS,
        CAP_FORCE_NEG,
        STATE_SIZE
    };

    void envelopePositive(double fy, double a, double dc, double x, double &force,
                          double &tangent) const;
    void envelopeNegative(double fy, double a, double dc, double x, double &force,
                          double &tangent) const;

    bool usable = true;
    double input[19];

    // Input values by name.
    double ke, fyP, fyN, alpha, residual, capSlope, capDispP, capDispN;
    double pinchP, pinchN, kappad;
    double gammaS, gammaK, gammaA, gammaD;
    double cS, cK, cA, cD;

    // Derived by revertToStart.
    double Es, Ek, Ea, Ed;

    double trial[STATE_SIZE];
    double committed[STATE_SIZE];
};

#endif
