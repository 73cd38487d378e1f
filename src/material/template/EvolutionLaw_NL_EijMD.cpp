/*
 * Computes the hardening of the back-stress ratio and updates the void ratio, loading direction,
 * fabric and dilatancy that go with it. h_t only reads the state and returns a tensor, while
 * updateModelState writes its results into the state and keeps D and F as members too. Both get
 * the loading direction from ratioDirection and the angle-dependent surface sizes from
 * MDInterpolation. The D left by one update drives the fabric change of the next, so the law must
 * be committed and reverted together with the state.
 */
#include "material/template/EvolutionLaw_NL_EijMD.h"

#include <cmath>
#include <initializer_list>

#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "material/template/EPState.h"
#include "material/template/TemplateTensors.h"

using namespace template_tensors;

namespace {

// The model's four-digit sqrt(2/3) and twice it.
const double rootTwoThirds = 0.8165;
const double twiceRootTwoThirds = 1.633;

// The reference Lode angle of the hardening modulus: the angle at which
// the interpolation gives the compression values, so that bref is the
// bounding surface's diameter in compression.
const double referenceAngle = 0.0;

// The direction of the stress ratio from the back-stress ratio,
// r - alpha with r = s / p; false where it is undefined.
bool ratioDirection(const EPState *state, stresstensor &x, stresstensor &n, double &p) {
    const stresstensor sigma = state->getStress();
    p = sigma.p_mean();
    // Written as a negation so that a NaN pressure is refused too, before the division by p.
    if (!(p > 0.0))
        return false;
    const stresstensor r = scaled(1.0 / p, sigma.deviator());
    x = combine(1.0, r, -1.0, state->getTensorVar(1));
    // The ratio is dimensionless; below the rounding of the deviator (whose
    // third is 0.333333333) it has no direction.
    const double norm = std::sqrt(ddot(x, x));
    if (!(norm >= std::sqrt(machine_epsilon())))
        return false;
    n = scaled(1.0 / norm, x);
    return true;
}

} // namespace

EvolutionLaw_NL_EijMD::EvolutionLaw_NL_EijMD(double Mc, double Me, double kc_b, double kc_d,
                                             double ke_b, double ke_d, double ho, double Cm,
                                             double Ao, double Fmax, double Cf)
    : Mc(Mc), Me(Me), kc_b(kc_b), kc_d(kc_d), ke_b(ke_b), ke_d(ke_d), ho(ho), Cm(Cm), D(0.0),
      Ao(Ao), F(0.0), Fmax(Fmax), Cf(Cf), D_commit(0.0), D_init(0.0), F_commit(0.0), F_init(0.0) {}

// The constructor zeroes D, F and their committed and initial values, so they are copied here;
// otherwise the copy would lose its history.
TensorialEvolutionLaw *EvolutionLaw_NL_EijMD::getCopy() const {
    auto *copy = new EvolutionLaw_NL_EijMD(Mc, Me, kc_b, kc_d, ke_b, ke_d, ho, Cm, Ao, Fmax, Cf);
    copy->D = D;
    copy->F = F;
    copy->D_commit = D_commit;
    copy->F_commit = F_commit;
    copy->D_init = D_init;
    copy->F_init = F_init;
    return copy;
}

void EvolutionLaw_NL_EijMD::print() const {
    *consoleStream << "\n"
                   << "Manzari-Dafalias Evolution Law's parameters:"
                   << "\n"
                   << "Mc = " << Mc << "; "
                   << "Me = " << Me << "; "
                   << "kc_b = " << kc_b << "; "
                   << "kc_d = " << kc_d << "; "
                   << "ke_b = " << ke_b << "; "
                   << "ke_d = " << ke_d << "; "
                   << "\n"
                   << "ho = " << ho << "; "
                   << "Cm = " << Cm << "; "
                   << "\n"
                   << "D = " << D << "; "
                   << "Ao = " << Ao << "; ";
}

// For c = 0.5 the result falls from 1 at theta = 0 through 1 / 1.5 = 0.667 at pi/6, where the
// cosine vanishes, to 0.5 at pi/3.
double EvolutionLaw_NL_EijMD::MDInterpolation(double theta, double c) {
    return 2.0 * c / ((1.0 + c) - (1.0 - c) * std::cos(3.0 * theta));
}

stresstensor EvolutionLaw_NL_EijMD::h_t(const EPState *state,
                                        const TemplatePotentialSurface *) const {
    stresstensor x(0.0), n(0.0);
    double p = 0.0;
    if (!ratioDirection(state, x, n, p))
        return stresstensor(0.0);
    const stresstensor alpha = state->getTensorVar(1);
    const double m = state->getScalarVar(1);
    const double psi = state->getpsi();
    const double theta = x.theta();
    const double c = Me / Mc;
    const double cb = ke_b / kc_b;
    // Only a negative psi changes the bounding surface: psi = -0.1 with kc_b = 2 adds 0.2 to its
    // compression value.
    const double psiMinus = psi < 0.0 ? -psi : 0.0;
    const double alphaBTheta =
        MDInterpolation(theta, c) * Mc + MDInterpolation(theta, cb) * kc_b * psiMinus - m;
    const stresstensor alphaB = scaled(alphaBTheta * rootTwoThirds, n);
    // Twice the length of alphaB at the reference angle: Mc = 1.2, m = 0.05 and psi = 0 give a
    // length of 1.15 * 0.8165 = 0.939 and bref = 1.878.
    const double bref =
        twiceRootTwoThirds * (MDInterpolation(referenceAngle, c) * Mc +
                              MDInterpolation(referenceAngle, cb) * kc_b * psiMinus - m);
    const stresstensor toBound = combine(1.0, alphaB, -1.0, alpha);
    const double projection = ddot(n, toBound);
    // A back stress at or past the bound along n gives no positive projection; d is then 0 and,
    // with a nonzero bref, so is the hardening.
    const double d = std::fabs(std::sqrt(projection > 0.0 ? projection : 0.0));
    const double h = ho * d / (bref - d);
    return scaled(h, toBound);
}

int EvolutionLaw_NL_EijMD::updateModelState(EPState *state, double st_vol, double dlambda) {
    const double p = state->getStress().p_mean();
    // A positive st_vol lowers the void ratio: with eo = 0.8, st_vol = 0.01 gives de = -0.018. The
    // new e is stored before the pressure check, so it follows the strain even when the rest is
    // skipped.
    const double de = -(1.0 + state->geteo()) * st_vol;
    const double e = state->gete() + de;
    state->sete(e);
    // Without a positive mean pressure the critical void ratio has no
    // logarithm and the stress ratio no direction: the rest stays.
    if (!(p > 0.0) || !(state->getpo() > 0.0))
        return 0;
    // At p = po this is ec itself; psi is negative when e lies below the critical value.
    const double ecp = state->getec() - state->getLambda() * std::log(p / state->getpo());
    const double psi = e - ecp;
    state->setpsi(psi);

    stresstensor x(0.0), n(0.0);
    double pressure = 0.0;
    if (!ratioDirection(state, x, n, pressure))
        return 0;
    state->setTensorVar(2, n);

    stresstensor Fs = state->getTensorVar(3);
    // D still holds the previous update's value here, so this must come before D is reassigned
    // below. Only a negative D changes the fabric.
    const double Dminus = D < 0.0 ? -D : 0.0;
    const double factor = (dlambda > 0.0 ? dlambda : 0.0) * Cf * Dminus;
    // The fabric moves towards -Fmax n, where the sum vanishes. From Fs = 0, a factor of 0.1 and
    // Fmax = 4 give Fs = -0.4 n.
    const VKtensor dF = scaled(factor, combine(Fmax, n, 1.0, Fs));
    Fs = combine(1.0, Fs, -1.0, dF);
    state->setTensorVar(3, Fs);
    F = Fs;

    const double nF = ddot(n, Fs);
    // Fabric along n raises A, so nF = 0.2 gives 1.2 Ao; fabric against n leaves it at Ao.
    const double A = Ao * (1.0 + (nF > 0.0 ? nF : 0.0));
    const double theta = x.theta();
    const double c = Me / Mc;
    const double cd = ke_d / kc_d;
    const double m = state->getScalarVar(1);
    // Unlike the bounding size in h_t, this one takes psi with its sign.
    const double alphaDTheta =
        MDInterpolation(theta, c) * Mc + MDInterpolation(theta, cd) * kc_d * psi - m;
    const stresstensor alphaD = scaled(alphaDTheta * rootTwoThirds, n);
    double y = ddot(n, combine(1.0, alphaD, -1.0, state->getTensorVar(1)));
    // Setting y to zero makes D zero, which also stops the fabric change in the next update.
    if (psi > 0.0 && y < 0.0) {
        *consoleStream << "Restriction !\n ";
        y = 0.0;
    }
    D = A * y;
    state->setScalarVar(2, D);
    return 0;
}

int EvolutionLaw_NL_EijMD::commitState() {
    D_commit = D;
    F_commit = F;
    return 0;
}

int EvolutionLaw_NL_EijMD::revertToLastCommit() {
    D = D_commit;
    F = F_commit;
    return 0;
}

// The committed values are reset as well, so that a later revertToLastCommit cannot bring back the
// old history.
int EvolutionLaw_NL_EijMD::revertToStart() {
    D = D_init;
    F = F_init;
    D_commit = D_init;
    F_commit = F_init;
    return 0;
}

int EvolutionLaw_NL_EijMD::getClassTag() const {
    return classTags::templateEvolutionLaw::NL_EijMD;
}

int EvolutionLaw_NL_EijMD::numParameters() const {
    // Eleven constants, then D and the nine components of F for both the committed and the initial
    // state: 31 numbers.
    return 11 + 2 * 10;
}

void EvolutionLaw_NL_EijMD::getParameters(double *values) const {
    const double constants[11] = {Mc, Me, kc_b, kc_d, ke_b, ke_d, ho, Cm, Ao, Fmax, Cf};
    int at = 0;
    for (double c : constants)
        values[at++] = c;
    values[at++] = D_commit;
    for (int i = 0; i < 9; i++)
        values[at++] = F_commit.data()[i];
    values[at++] = D_init;
    for (int i = 0; i < 9; i++)
        values[at++] = F_init.data()[i];
}

void EvolutionLaw_NL_EijMD::setParameters(const double *values) {
    int at = 0;
    // The order must match the constants array in getParameters, or values land in the wrong
    // fields.
    for (double *c : {&Mc, &Me, &kc_b, &kc_d, &ke_b, &ke_d, &ho, &Cm, &Ao, &Fmax, &Cf})
        *c = values[at++];
    D_commit = values[at++];
    F_commit = stresstensor(values + at);
    at += 9;
    D_init = values[at++];
    F_init = stresstensor(values + at);
    // The array carries no current values, so the law resumes from its last commit.
    D = D_commit;
    F = F_commit;
}
