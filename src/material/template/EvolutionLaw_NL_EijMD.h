#ifndef TARVELIN_MATERIAL_TEMPLATE_EVOLUTIONLAW_NL_EIJMD_H
#define TARVELIN_MATERIAL_TEMPLATE_EVOLUTIONLAW_NL_EIJMD_H

// The evolution law of the Manzari-Dafalias sand model, the tensorial law 1
// of its material: it moves the back-stress ratio alpha (tensorial variable
// 1) towards the bounding surface and, at every step, keeps the void ratio,
// the state parameter psi, the loading direction n (tensorial variable 2),
// the fabric tensor F (tensorial variable 3) and the dilatancy D (scalar
// variable 2) up to date. The cone size m is scalar variable 1.
//
// D and F are also the law's own state, read at the next step; the law
// commits and reverts them with the material. Where the model's formulas
// do not apply (no mean pressure, or the stress ratio on the back-stress
// ratio, where n is undefined) the law gives no hardening and leaves the
// direction, fabric and dilatancy as they were.

#include "material/template/TensorialEvolutionLaw.h"

class EvolutionLaw_NL_EijMD : public TensorialEvolutionLaw {
public:
    EvolutionLaw_NL_EijMD(double Mc, double Me, double kc_b, double kc_d, double ke_b, double ke_d,
                          double ho, double Cm, double Ao, double Fmax, double Cf);

    TensorialEvolutionLaw *getCopy() const override;
    void print() const override;
    int updateModelState(EPState *state, double st_vol, double dlambda) override;
    stresstensor h_t(const EPState *state,
                     const TemplatePotentialSurface *potential) const override;

    int commitState() override;
    int revertToLastCommit() override;
    int revertToStart() override;

    int scalarVariablesNeeded() const override { return 2; }
    int tensorVariablesNeeded() const override { return 3; }

    int getClassTag() const override;
    int numParameters() const override;
    void getParameters(double *values) const override;
    void setParameters(const double *values) override;

    // The interpolation between the compression and extension values,
    // 2 c / ((1 + c) - (1 - c) cos 3 theta): 1 at theta = 0, c at pi/3.
    static double MDInterpolation(double theta, double c);

    double getD() const { return D; }
    stresstensor getF() const { return F; }
    double getMc() const { return Mc; }
    double getMe() const { return Me; }
    double getho() const { return ho; }

private:
    double Mc, Me, kc_b, kc_d, ke_b, ke_d, ho, Cm;
    double D;
    double Ao;
    stresstensor F;
    double Fmax, Cf;
    double D_commit, D_init;
    stresstensor F_commit, F_init;
};

#endif
