/*
 * Gives the stress for a trial strain by following a multi-linear backbone in each direction and,
 * between the two, four-point pinched paths whose strength, stiffness and target strains degrade
 * with damage. A trial starts from the committed branch, determineTrialState picks the branch for
 * the new strain (0 first elastic range, 1 positive backbone, 2 negative backbone, 3 path heading
 * down, 4 path heading up), the stress is read from that backbone or path, and updateDamage then
 * turns strain demand and energy into damage indices. commitState makes the trial the new history
 * and brings the degraded envelopes, stiffnesses and targets up to date. The lookups and path
 * builders share those degraded values, so a branch change has to refresh them before it reads a
 * target stress.
 */
#include "material/uniaxial/Pinching4Material.h"

#include <algorithm>
#include <cmath>

#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "persistence/ObjectChannel.h"

namespace {
// Increments smaller than this count as no movement at all.
const double ZERO_INCREMENT = 1.0e-12;
} // namespace

// Negative-side strains and forces are passed with their negative signs. The ratios mdp, mfp, msp
// and mdn, mfn, msn are plain multipliers of strains and forces that already carry a sign.
Pinching4Material::Pinching4Material(int tag, double f1p, double d1p, double f2p, double d2p,
                                     double f3p, double d3p, double f4p, double d4p, double f1n,
                                     double d1n, double f2n, double d2n, double f3n, double d3n,
                                     double f4n, double d4n, double mdp, double mfp, double msp,
                                     double mdn, double mfn, double msn, double gk1, double gk2,
                                     double gk3, double gk4, double gklim, double gd1, double gd2,
                                     double gd3, double gd4, double gdlim, double gf1, double gf2,
                                     double gf3, double gf4, double gflim, double ge)
    : UniaxialMaterial(tag, classTags::uniaxial::Pinching4Material), stress1p(f1p), strain1p(d1p),
      stress2p(f2p), strain2p(d2p), stress3p(f3p), strain3p(d3p), stress4p(f4p), strain4p(d4p),
      stress1n(f1n), strain1n(d1n), stress2n(f2n), strain2n(d2n), stress3n(f3n), strain3n(d3n),
      stress4n(f4n), strain4n(d4n), rDispP(mdp), rForceP(mfp), uForceP(msp), rDispN(mdn),
      rForceN(mfn), uForceN(msn), gammaK1(gk1), gammaK2(gk2), gammaK3(gk3), gammaK4(gk4),
      gammaKLimit(gklim), gammaD1(gd1), gammaD2(gd2), gammaD3(gd3), gammaD4(gd4),
      gammaDLimit(gdlim), gammaF1(gf1), gammaF2(gf2), gammaF3(gf3), gammaF4(gf4),
      gammaFLimit(gflim), gammaE(ge), TstrainRate(0.0), Ttangent(0.0), dstrain(0.0) {
    checkBackbone();
    // This has to run before revertToStart, which copies the undamaged stresses into the damaged
    // arrays and takes the first demands and branch limits from the envelope.
    buildEnvelope();
    revertToStart();
    revertToLastCommit();
}

// Symmetric form: the negative backbone is the positive one mirrored, so a first point of 2.0 at
// 0.002 also gives -2.0 at -0.002. The pinching ratios are repeated without a sign change, because
// they multiply strains and forces that are already negative on that side.
Pinching4Material::Pinching4Material(int tag, double f1p, double d1p, double f2p, double d2p,
                                     double f3p, double d3p, double f4p, double d4p, double mdp,
                                     double mfp, double msp, double gk1, double gk2, double gk3,
                                     double gk4, double gklim, double gd1, double gd2, double gd3,
                                     double gd4, double gdlim, double gf1, double gf2, double gf3,
                                     double gf4, double gflim, double ge)
    : Pinching4Material(tag, f1p, d1p, f2p, d2p, f3p, d3p, f4p, d4p, -f1p, -d1p, -f2p, -d2p, -f3p,
                        -d3p, -f4p, -d4p, mdp, mfp, msp, mdp, mfp, msp, gk1, gk2, gk3, gk4, gklim,
                        gd1, gd2, gd3, gd4, gdlim, gf1, gf2, gf3, gf4, gflim, ge) {}

Pinching4Material::~Pinching4Material() = default;

void Pinching4Material::checkBackbone() {
    // The material is still built: whoever creates it decides what to do.
    if (strain1p <= 0.0 || strain2p <= 0.0 || strain3p <= 0.0 || strain4p <= 0.0 ||
        strain1n >= 0.0 || strain2n >= 0.0 || strain3n >= 0.0 || strain4n >= 0.0) {
        *consoleStream << "ERROR: -- input backbone is not unique (one-to-one) , "
                          "Pinching4Material::Pinching4Material"
                       << '\a';
    }
}

// Turns the four input points per side into six: a tiny elastic point in front and a far point
// behind. Needs nonzero first strains and different third and fourth strains, since it divides by
// them and by their difference. The energy capacity is derived here too.
void Pinching4Material::buildEnvelope() {
    const double kPos = stress1p / strain1p;
    const double kNeg = stress1n / strain1n;
    // Both sides share the stiffer of the two first slopes, so state 0 is one straight line
    // through the origin. The short segment from point 0 to point 1 takes up the difference on the
    // softer side.
    const double k = std::max(kPos, kNeg);
    // The elastic range reaches 1/10000 of the larger first strain in both directions: with 0.002
    // and -0.001, u is 2.0e-7 on either side.
    const double u = (strain1p > -strain1n) ? 1.0e-4 * strain1p : -1.0e-4 * strain1n;

    envlpPosStrain[0] = u;
    envlpPosStress[0] = u * k;
    envlpNegStrain[0] = -u;
    envlpNegStress[0] = -u * k;

    envlpPosStrain[1] = strain1p;
    envlpPosStrain[2] = strain2p;
    envlpPosStrain[3] = strain3p;
    envlpPosStrain[4] = strain4p;
    envlpPosStress[1] = stress1p;
    envlpPosStress[2] = stress2p;
    envlpPosStress[3] = stress3p;
    envlpPosStress[4] = stress4p;

    envlpNegStrain[1] = strain1n;
    envlpNegStrain[2] = strain2n;
    envlpNegStrain[3] = strain3n;
    envlpNegStrain[4] = strain4n;
    envlpNegStress[1] = stress1n;
    envlpNegStress[2] = stress2n;
    envlpNegStress[3] = stress3n;
    envlpNegStress[4] = stress4n;

    // A far point continues the last segment when it hardens, or rises
    // gently when it softens, so that the backbone never ends.
    const double slopePos = (stress4p - stress3p) / (strain4p - strain3p);
    const double slopeNeg = (stress4n - stress3n) / (strain4n - strain3n);
    // With points of 3.0 at 0.003 and 4.0 at 0.004 the slope is 1000, so the far point lies at
    // strain 4000 with a force of about 4.0e6. With a falling last segment it would be 4.4 at the
    // same strain.
    envlpPosStrain[5] = 1.0e6 * strain4p;
    envlpPosStress[5] =
        (slopePos > 0.0) ? stress4p + slopePos * (envlpPosStrain[5] - strain4p) : stress4p * 1.1;
    envlpNegStrain[5] = 1.0e6 * strain4n;
    envlpNegStress[5] =
        (slopeNeg > 0.0) ? stress4n + slopeNeg * (envlpNegStrain[5] - strain4n) : stress4n * 1.1;

    kElasticPos = kPos;
    kElasticNeg = kNeg;

    // The area under each backbone from the origin to point 4: a triangle up to point 0, then four
    // trapezoids. The far point is left out, as its huge strain would swamp the sum. On the
    // negative side strain and force are both negative, so that area is positive as well.
    double energyPos = 0.5 * envlpPosStrain[0] * envlpPosStress[0];
    double energyNeg = 0.5 * envlpNegStrain[0] * envlpNegStress[0];
    for (int i = 0; i < 4; i++) {
        energyPos += 0.5 * (envlpPosStress[i] + envlpPosStress[i + 1]) *
                     (envlpPosStrain[i + 1] - envlpPosStrain[i]);
        energyNeg += 0.5 * (envlpNegStress[i] + envlpNegStress[i + 1]) *
                     (envlpNegStrain[i + 1] - envlpNegStrain[i]);
    }
    // The larger of the two areas times gammaE is the energy at which updateDamage sets the
    // indices to their limits.
    energyCapacity = gammaE * std::max(energyPos, energyNeg);
}

// Returns 0 on every path. The strain rate argument is ignored; the direction of loading comes
// from the strain increment instead.
int Pinching4Material::setTrialStrain(double strain, double) {
    // The branch, its end points, the demands and the energy restart from the committed values, so
    // that successive trials within one step are measured from the same point and do not add up.
    Tstate = Cstate;
    Tenergy = Cenergy;
    Tstrain = strain;
    lowTstateStrain = lowCstateStrain;
    hghTstateStrain = hghCstateStrain;
    lowTstateStress = lowCstateStress;
    hghTstateStress = hghCstateStress;
    TminStrainDmnd = CminStrainDmnd;
    TmaxStrainDmnd = CmaxStrainDmnd;

    // The increment runs from the last committed strain, not from the previous trial. Noise below
    // the threshold becomes exactly zero, so it cannot count as a reversal in determineTrialState.
    dstrain = Tstrain - Cstrain;
    if (dstrain < ZERO_INCREMENT && dstrain > -ZERO_INCREMENT)
        dstrain = 0.0;

    // The branch must be settled first: the switch below reads the end points that this call may
    // replace.
    determineTrialState();

    switch (Tstate) {
    case 0:
        Ttangent = envlpPosStress[0] / envlpPosStrain[0];
        Tstress = Ttangent * Tstrain;
        break;
    case 1:
        Tstress = posEnvlpStress(strain);
        Ttangent = posEnvlpTangent(strain);
        break;
    case 2:
        Tstress = negEnvlpStress(strain);
        Ttangent = negEnvlpTangent(strain);
        break;
    case 3:
        // State 3 unloads from its upper end, so the sign of the strain there decides which side's
        // reduced stiffness applies. State 4 does the same with its lower end.
        kunload = (hghTstateStrain < 0.0) ? kElasticNegDamgd : kElasticPosDamgd;
        state3Strain[0] = lowTstateStrain;
        state3Strain[3] = hghTstateStrain;
        state3Stress[0] = lowTstateStress;
        state3Stress[3] = hghTstateStress;
        // Fills in the two inner points of the path, whose outer points were set just above. It is
        // rebuilt for each trial in this state, since the end points may have changed.
        getState3(state3Strain, state3Stress, kunload);
        Tstress = pathStress(state3Strain, state3Stress, strain, Ttangent);
        break;
    case 4:
        kunload = (lowTstateStrain < 0.0) ? kElasticNegDamgd : kElasticPosDamgd;
        state4Strain[0] = lowTstateStrain;
        state4Strain[3] = hghTstateStrain;
        state4Stress[0] = lowTstateStress;
        state4Stress[3] = hghTstateStress;
        getState4(state4Strain, state4Stress, kunload);
        Tstress = pathStress(state4Strain, state4Stress, strain, Ttangent);
        break;
    default:
        break;
    }

    const double kElasticDamgd = (Tstrain > 0.0) ? kElasticPosDamgd : kElasticNegDamgd;
    // The part of the energy that would come back on unloading with the reduced stiffness, f * f /
    // (2 k): a force of 2 with k = 1000 gives 0.002. updateDamage subtracts it so that only the
    // dissipated part feeds the damage.
    elasticStrainEnergy = Tstress * Tstress / (2.0 * kElasticDamgd);
    // Trapezoidal work of the step added to the committed energy: going from force 1 to force 3
    // over a strain of 0.001 adds 0.002.
    Tenergy = Cenergy + 0.5 * (Cstress + Tstress) * dstrain;

    // Comes last because it needs the energy of the stress just found.
    updateDamage();
    return 0;
}

// Scales from the undamaged stresses, so the index is a total loss and repeated calls do not
// compound: with an index of 0.2 a point at 3.0 becomes 2.4 however often this runs. The strains
// stay as they are.
void Pinching4Material::rescalePositiveEnvelope(double strengthIndex) {
    for (int i = 0; i < 6; i++)
        envlpPosDamgdStress[i] = envlpPosStress[i] * (1.0 - strengthIndex);
}

void Pinching4Material::rescaleNegativeEnvelope(double strengthIndex) {
    for (int i = 0; i < 6; i++)
        envlpNegDamgdStress[i] = envlpNegStress[i] * (1.0 - strengthIndex);
}

// Decides whether the trial strain stays on the committed branch or moves to another, and sets the
// end points of the new one. A zero increment passes the early return, but the reversal tests need
// a strict sign, so it does not start a reversal. New paths begin at the committed point, where
// the reversal took place, and not at the trial strain.
void Pinching4Material::determineTrialState() {
    // Still moving the same way inside the current branch.
    if (Tstrain >= lowTstateStrain && Tstrain <= hghTstateStrain && dstrain * CstrainRate > 0.0)
        return;

    switch (Tstate) {
    case 0:
        // Leaving the small elastic range on either side leads straight to that side's backbone.
        // Inside it the state stays 0, even when the direction changes.
        if (Tstrain > hghTstateStrain) {
            Tstate = 1;
            lowTstateStrain = envlpPosStrain[0];
            lowTstateStress = envlpPosStress[0];
            hghTstateStrain = envlpPosStrain[5];
            hghTstateStress = envlpPosStress[5];
        } else if (Tstrain < lowTstateStrain) {
            Tstate = 2;
            lowTstateStrain = envlpNegStrain[5];
            lowTstateStress = envlpNegStress[5];
            hghTstateStrain = envlpNegStrain[0];
            hghTstateStress = envlpNegStress[0];
        }
        break;

    case 1:
        if (dstrain < 0.0) {
            // Unloading from the positive backbone.
            if (TmaxStrainDmnd < Cstrain)
                TmaxStrainDmnd = Cstrain;
            // The demand is raised to at least the degraded target of the last commit, so a
            // reversal at a smaller strain does not bring the reloading target closer again.
            if (TmaxStrainDmnd < uMaxDamgd)
                TmaxStrainDmnd = uMaxDamgd;
            gammaFUsed = CgammaF;
            // The target stress is looked up on the damaged negative envelope, so the envelope has
            // to be rescaled before negEnvlpStress is called below.
            rescaleNegativeEnvelope(gammaFUsed);
            // One large step can pass the whole unloading path. With a target of -0.003, a step
            // from 0.002 to -0.004 goes straight to the negative backbone without entering state
            // 3.
            if (Tstrain < uMinDamgd) {
                Tstate = 2;
                lowTstateStrain = envlpNegStrain[5];
                lowTstateStress = envlpNegStress[5];
                hghTstateStrain = envlpNegStrain[0];
                hghTstateStress = envlpNegStress[0];
            } else {
                Tstate = 3;
                // Path 3 runs from the target on the opposite backbone, its lower end, to the
                // committed point, its upper end. Points are kept in order of rising strain
                // although the material moves down along them.
                lowTstateStrain = uMinDamgd;
                lowTstateStress = negEnvlpStress(uMinDamgd);
                hghTstateStrain = Cstrain;
                hghTstateStress = Cstress;
            }
            gammaKUsed = TgammaK;
            // Only the stiffness of the side being unloaded is refreshed here; commitState later
            // applies the same index to both sides.
            kElasticPosDamgd = kElasticPos * (1.0 - gammaKUsed);
        }
        break;

    case 2:
        // Mirror of state 1: the demand grows towards negative strain, the positive envelope is
        // rescaled, and the path in state 4 starts at the committed point as its lower end.
        if (dstrain > 0.0) {
            // Unloading from the negative backbone.
            if (Cstrain < TminStrainDmnd)
                TminStrainDmnd = Cstrain;
            if (uMinDamgd < TminStrainDmnd)
                TminStrainDmnd = uMinDamgd;
            gammaFUsed = CgammaF;
            rescalePositiveEnvelope(gammaFUsed);
            if (Tstrain > uMaxDamgd) {
                Tstate = 1;
                lowTstateStrain = envlpPosStrain[0];
                lowTstateStress = envlpPosStress[0];
                hghTstateStrain = envlpPosStrain[5];
                hghTstateStress = envlpPosStress[5];
            } else {
                Tstate = 4;
                lowTstateStrain = Cstrain;
                lowTstateStress = Cstress;
                hghTstateStrain = uMaxDamgd;
                hghTstateStress = posEnvlpStress(uMaxDamgd);
            }
            gammaKUsed = TgammaK;
            kElasticNegDamgd = kElasticNeg * (1.0 - gammaKUsed);
        }
        break;

    case 3:
        // Passing the lower end completes the path and joins the negative backbone. The other two
        // tests treat a reversal on the way: up to uMaxDamgd a new path 4 starts from the
        // committed point, beyond it the step lands on the positive backbone.
        if (Tstrain < lowTstateStrain) {
            Tstate = 2;
            lowTstateStrain = envlpNegStrain[5];
            lowTstateStress = envlpNegDamgdStress[5];
            hghTstateStrain = envlpNegStrain[0];
            hghTstateStress = envlpNegDamgdStress[0];
        } else if (Tstrain <= uMaxDamgd && dstrain > 0.0) {
            Tstate = 4;
            lowTstateStrain = Cstrain;
            lowTstateStress = Cstress;
            hghTstateStrain = uMaxDamgd;
            gammaFUsed = TgammaF;
            // As at the other reversals, rescaling comes before the lookup, so that the path ends
            // on the envelope the material will follow after it.
            rescalePositiveEnvelope(gammaFUsed);
            hghTstateStress = posEnvlpStress(uMaxDamgd);
            gammaKUsed = CgammaK;
            kElasticNegDamgd = kElasticNeg * (1.0 - gammaKUsed);
        } else if (Tstrain > uMaxDamgd && dstrain > 0.0) {
            Tstate = 1;
            lowTstateStrain = envlpPosStrain[0];
            lowTstateStress = envlpPosStress[0];
            hghTstateStrain = envlpPosStrain[5];
            hghTstateStress = envlpPosStress[5];
        }
        break;

    case 4:
        // Passing the upper end joins the positive backbone. A reversal before that turns into
        // path 3 towards uMinDamgd, or into the negative backbone when the step already lies below
        // that target.
        if (Tstrain > hghTstateStrain) {
            Tstate = 1;
            lowTstateStrain = envlpPosStrain[0];
            lowTstateStress = envlpPosDamgdStress[0];
            hghTstateStrain = envlpPosStrain[5];
            hghTstateStress = envlpPosDamgdStress[5];
        } else if (Tstrain >= uMinDamgd && dstrain < 0.0) {
            Tstate = 3;
            lowTstateStrain = uMinDamgd;
            gammaFUsed = CgammaF;
            rescaleNegativeEnvelope(gammaFUsed);
            lowTstateStress = negEnvlpStress(uMinDamgd);
            hghTstateStrain = Cstrain;
            hghTstateStress = Cstress;
            gammaKUsed = TgammaK;
            kElasticPosDamgd = kElasticPos * (1.0 - gammaKUsed);
        } else if (Tstrain < uMinDamgd && dstrain < 0.0) {
            Tstate = 2;
            lowTstateStrain = envlpNegStrain[5];
            lowTstateStress = envlpNegDamgdStress[5];
            hghTstateStrain = envlpNegStrain[0];
            hghTstateStress = envlpNegDamgdStress[0];
        }
        break;

    default:
        break;
    }
}

// Backbone lookups use the damaged stresses at the undamaged strains. A flat
// segment is passed over: the line of the next segment that slopes is used.
double Pinching4Material::posEnvlpStress(double u) const {
    // The scan takes the first segment whose outer end is not below u, so it relies on strains
    // that grow with the index. A strain below point 0 is answered from the line of the first
    // sloping segment, extended backwards.
    for (int i = 0; i < 5; i++) {
        if (u <= envlpPosStrain[i + 1]) {
            const double k = (envlpPosDamgdStress[i + 1] - envlpPosDamgdStress[i]) /
                             (envlpPosStrain[i + 1] - envlpPosStrain[i]);
            if (k != 0.0)
                return envlpPosDamgdStress[i] + k * (u - envlpPosStrain[i]);
        }
    }
    // Reached beyond the far point, or when no segment from u onwards has a slope. With a strength
    // index of 1 all stresses are zero and the result is zero.
    const double k =
        (envlpPosDamgdStress[5] - envlpPosDamgdStress[4]) / (envlpPosStrain[5] - envlpPosStrain[4]);
    return envlpPosDamgdStress[5] + k * (u - envlpPosStrain[5]);
}

// Picks the segment by the same rule as posEnvlpStress, so that stress and tangent belong to the
// same line. A change to one scan has to be made in the other.
double Pinching4Material::posEnvlpTangent(double u) const {
    for (int i = 0; i < 5; i++) {
        if (u <= envlpPosStrain[i + 1]) {
            const double k = (envlpPosDamgdStress[i + 1] - envlpPosDamgdStress[i]) /
                             (envlpPosStrain[i + 1] - envlpPosStrain[i]);
            if (k != 0.0)
                return k;
        }
    }
    return (envlpPosDamgdStress[5] - envlpPosDamgdStress[4]) /
           (envlpPosStrain[5] - envlpPosStrain[4]);
}

double Pinching4Material::negEnvlpStress(double u) const {
    for (int i = 0; i < 5; i++) {
        // The negative strains fall with the index, so the comparison is turned round: the first
        // segment whose outer end is not above u is taken.
        if (u >= envlpNegStrain[i + 1]) {
            const double k = (envlpNegDamgdStress[i] - envlpNegDamgdStress[i + 1]) /
                             (envlpNegStrain[i] - envlpNegStrain[i + 1]);
            if (k != 0.0)
                return envlpNegDamgdStress[i + 1] + k * (u - envlpNegStrain[i + 1]);
        }
    }
    const double k =
        (envlpNegDamgdStress[5] - envlpNegDamgdStress[4]) / (envlpNegStrain[5] - envlpNegStrain[4]);
    return envlpNegDamgdStress[5] + k * (u - envlpNegStrain[5]);
}

double Pinching4Material::negEnvlpTangent(double u) const {
    for (int i = 0; i < 5; i++) {
        if (u >= envlpNegStrain[i + 1]) {
            const double k = (envlpNegDamgdStress[i] - envlpNegDamgdStress[i + 1]) /
                             (envlpNegStrain[i] - envlpNegStrain[i + 1]);
            if (k != 0.0)
                return k;
        }
    }
    return (envlpNegDamgdStress[5] - envlpNegDamgdStress[4]) /
           (envlpNegStrain[5] - envlpNegStrain[4]);
}

// Puts the inner points on the line between the two ends, so all three segments have one slope.
// The path keeps four points because pathStress expects them.
void Pinching4Material::straightPath(double *strain, double *stress) {
    strain[1] = strain[0] + 0.33 * (strain[3] - strain[0]);
    strain[2] = strain[0] + 0.67 * (strain[3] - strain[0]);
    stress[1] = stress[0] + 0.33 * (stress[3] - stress[0]);
    stress[2] = stress[0] + 0.67 * (stress[3] - stress[0]);
}

namespace {
// Puts one inner point halfway between two others, which removes a fold by giving the two segments
// next to it the same slope.
void midpoint(double *strain, double *stress, int target, int a, int b) {
    strain[target] = 0.5 * (strain[a] + strain[b]);
    stress[target] = 0.5 * (stress[a] + stress[b]);
}

// Pulls points 1 and 2 to just either side of their mean force, keeping the
// slopes of the outer segments.
void averagedPath(double *strain, double *stress) {
    // Forces of -0.2 and -0.4 have the mean -0.3 and become -0.303 and -0.297, so the middle
    // segment rises slightly instead of falling. The strains are then recomputed from the outer
    // slopes, which is why those are taken before the forces change.
    const double f = 0.5 * (stress[1] + stress[2]);
    const double d = std::fabs(f) / 100.0;
    const double slope01 = (stress[1] - stress[0]) / (strain[1] - strain[0]);
    const double slope23 = (stress[3] - stress[2]) / (strain[3] - strain[2]);
    stress[1] = f - d;
    stress[2] = f + d;
    strain[1] = strain[0] + (stress[1] - stress[0]) / slope01;
    strain[2] = strain[3] - (stress[3] - stress[2]) / slope23;
}
} // namespace

void Pinching4Material::finalPathCheck(double *strain, double *stress) {
    // A path that turns back on itself is replaced by the straight one; a
    // straight one flatter than the line from the origin to its start then
    // goes through the origin.
    const double c = stress[0] / strain[0];
    bool straightened = false;
    double slope = 0.0;
    for (int i = 0; i < 3; i++) {
        // Strain and force must not fall from one point to the next. The first break replaces the
        // whole path, so there is no need to look further.
        if (strain[i + 1] < strain[i] || stress[i + 1] < stress[i]) {
            straightPath(strain, stress);
            slope = (stress[3] - stress[0]) / (strain[3] - strain[0]);
            straightened = true;
            break;
        }
    }
    // From (-0.002, -2) to (0.004, 1) the slope is 500 and c is 1000. The straight line would
    // still carry -1 at zero strain; instead the points become (0, 0) and (0.002, 0.5), and the
    // path passes through the origin.
    if (straightened && slope > 1.0e-8 && slope < c) {
        strain[1] = 0.0;
        stress[1] = 0.0;
        strain[2] = 0.5 * strain[3];
        stress[2] = 0.5 * stress[3];
    }
}

// Builds the path heading down. On entry points 0 (target) and 3 (start of unloading) are set;
// point 2 becomes the end of unloading and point 1 the place where reloading towards the target
// stiffens. Shapes that turn back or are too steep are replaced step by step, and finalPathCheck
// has the last word.
void Pinching4Material::getState3(double *strain, double *stress, double kUnload) {
    const double kmax = std::max(kUnload, kElasticNegDamgd);

    // Both ends lie on the same side of zero strain, or one lies at zero, so there is no crossing
    // to pinch and a straight path is used.
    if (strain[0] * strain[3] >= 0.0) {
        straightPath(strain, stress);
        finalPathCheck(strain, stress);
        return;
    }

    // With a target of -3 at -0.004 and ratios of 0.5 for strain and 0.25 for force, point 1
    // starts at (-0.002, -0.75).
    strain[1] = lowTstateStrain * rDispN;
    if (rForceN - uForceN > 1.0e-8) {
        stress[1] = lowTstateStress * rForceN;
    } else {
        const double s3 =
            (TminStrainDmnd < envlpNegStrain[3]) ? lowTstateStress : envlpNegDamgdStress[3];
        // Forces are negative here, so min picks the stronger one. For a uForceN between 0 and 1
        // the factor 1.000001 puts point 1 just beyond the force of point 2, which keeps the
        // middle segment from being flat.
        stress[1] = std::min(uForceN * s3 * 1.000001, envlpNegDamgdStress[4] * 1.000001);
    }

    // Reloading may not be stiffer than the reduced elastic slope. In the example above the last
    // segment has 2.25 / 0.002 = 1125; with a limit of 1000, point 1 moves to -0.004 + 0.00225 =
    // -0.00175 and keeps its force.
    if ((stress[1] - stress[0]) / (strain[1] - strain[0]) > kElasticNegDamgd)
        strain[1] = lowTstateStrain + (stress[1] - stress[0]) / kElasticNegDamgd;

    if (strain[1] > strain[3]) {
        straightPath(strain, stress);
    } else {
        stress[2] = uForceN * ((TminStrainDmnd < envlpNegStrain[3]) ? envlpNegDamgdStress[4]
                                                                    : envlpNegDamgdStress[3]);
        // Follows the unloading stiffness from the start down to the force of point 2: from 3 at
        // 0.003 to -0.3 with a stiffness of 1000 gives a strain of -0.0003.
        strain[2] = hghTstateStrain - (hghTstateStress - stress[2]) / kUnload;

        // Happens when the force of point 2 lies above the force at the start, so that unloading
        // would have to move backwards. Point 2 then goes halfway between its neighbours.
        if (strain[2] > strain[3]) {
            midpoint(strain, stress, 2, 1, 3);
        } else {
            const double slope12 = (stress[2] - stress[1]) / (strain[2] - strain[1]);
            if (slope12 > kmax) {
                straightPath(strain, stress);
            } else if (strain[2] < strain[1] || slope12 < 0.0) {
                // The middle segment folds back or falls. Point 2 is moved if it lies below zero
                // strain, otherwise point 1 if it lies above zero; when they straddle zero, both
                // are shifted to their mean force.
                if (strain[2] < 0.0)
                    midpoint(strain, stress, 2, 1, 3);
                else if (strain[1] > 0.0)
                    midpoint(strain, stress, 1, 0, 2);
                else
                    averagedPath(strain, stress);
            }
        }
    }
    finalPathCheck(strain, stress);
}

// Counterpart of getState3 for the path heading up. Here point 0 is the start of unloading and
// point 3 the target, so the inner points swap roles: point 1 ends the unloading and point 2 is
// where reloading stiffens.
void Pinching4Material::getState4(double *strain, double *stress, double kUnload) {
    const double kmax = std::max(kUnload, kElasticPosDamgd);

    if (strain[0] * strain[3] >= 0.0) {
        straightPath(strain, stress);
        finalPathCheck(strain, stress);
        return;
    }

    strain[2] = hghTstateStrain * rDispP;
    // A uForceP of zero always takes the force from rForceP. The other branch would then be left
    // with the force of envelope point 4 and rForceP would have no effect.
    if (uForceP == 0.0 || rForceP - uForceP > 1.0e-8) {
        stress[2] = hghTstateStress * rForceP;
    } else {
        const double s3 =
            (TmaxStrainDmnd <= envlpPosStrain[3]) ? envlpPosDamgdStress[3] : hghTstateStress;
        stress[2] = std::max(uForceP * s3 * 1.000001, envlpPosDamgdStress[4] * 1.000001);
    }

    // Same limit as in getState3, applied to the segment from point 2 to point 3. A target of 3 at
    // 0.004 with point 2 at (0.002, 0.75) gives 1125, so with a limit of 1000 point 2 moves to
    // 0.00175.
    if ((stress[3] - stress[2]) / (strain[3] - strain[2]) > kElasticPosDamgd)
        strain[2] = hghTstateStrain - (stress[3] - stress[2]) / kElasticPosDamgd;

    if (strain[2] < strain[0]) {
        straightPath(strain, stress);
    } else {
        stress[1] = uForceP * ((TmaxStrainDmnd <= envlpPosStrain[3]) ? envlpPosDamgdStress[3]
                                                                     : envlpPosDamgdStress[4]);
        // Unloading starts at the lower end and moves up: from -3 at -0.003 to 0.3 with a
        // stiffness of 1000 ends at 0.0003.
        strain[1] = lowTstateStrain + (stress[1] - lowTstateStress) / kUnload;

        if (strain[1] < strain[0]) {
            midpoint(strain, stress, 1, 0, 2);
        } else {
            const double slope12 = (stress[2] - stress[1]) / (strain[2] - strain[1]);
            if (slope12 > kmax) {
                straightPath(strain, stress);
            } else if (strain[2] < strain[1] || slope12 < 0.0) {
                if (strain[1] > 0.0)
                    midpoint(strain, stress, 1, 0, 2);
                else if (strain[2] >= 0.0)
                    averagedPath(strain, stress);
                else
                    midpoint(strain, stress, 2, 1, 3);
            }
        }
    }
    finalPathCheck(strain, stress);
}

// Reads stress and tangent from a four-point path. The strains must be in rising order, which the
// path builders aim for.
double Pinching4Material::pathStress(const double *strain, const double *stress, double u,
                                     double &tangent) {
    double k = 0.0;
    double f = 0.0;
    for (int i = 0; i < 3; i++) {
        // There is no break, so the last segment starting at or below u wins. A strain beyond
        // point 3 therefore extends the last segment, and at a shared point the upper segment
        // supplies the tangent.
        if (u >= strain[i]) {
            k = (stress[i + 1] - stress[i]) / (strain[i + 1] - strain[i]);
            f = stress[i] + k * (u - strain[i]);
        }
    }
    // No segment matched, because u lies below the path, or the one found is flat. Below the path
    // the first segment is extended; otherwise the line of the last segment is used.
    if (k == 0.0) {
        const int i = (u < strain[0]) ? 0 : 2;
        k = (stress[i + 1] - stress[i]) / (strain[i + 1] - strain[i]);
        f = stress[i] + k * (u - strain[i]);
    }
    tangent = k;
    return f;
}

// Computes the three indices for stiffness, target strain and strength from the largest strain
// demand and the dissipated energy. The demands are divisors here; they start at the first
// backbone strains, not at zero, so the secants are defined from the first step.
void Pinching4Material::updateDamage() {
    const double umaxAbs = std::max(TmaxStrainDmnd, -TminStrainDmnd);
    const double uultAbs = std::max(envlpPosStrain[4], -envlpNegStrain[4]);

    // Past the last backbone point the indices keep their values.
    if (Tstrain >= uultAbs || Tstrain <= -uultAbs)
        return;

    const double kminP = posEnvlpStress(TmaxStrainDmnd) / TmaxStrainDmnd;
    const double kminN = negEnvlpStress(TminStrainDmnd) / TminStrainDmnd;
    const double kmin = std::max(kminP, kminN);
    // Keeps the reduced stiffness from dropping below the steeper secant to the two demand points.
    // With elastic slopes of 1000 and secants of 400 and 300 the limit is 0.6, which leaves 400. A
    // secant steeper than the elastic slope gives 0, so no reduction.
    const double gammaKLimEnv = std::max(0.0, 1.0 - kmin / std::min(kElasticPos, kElasticNeg));

    if (Tenergy < energyCapacity) {
        const double h = umaxAbs / uultAbs;
        // Each index is a demand term plus an energy term. With gammaK1 = gammaK2 = 0.5, both
        // exponents 1, h = 0.5 and e = 0.2, the stiffness index is 0.25 + 0.1 = 0.35 before the
        // limits apply.
        TgammaK = gammaK1 * std::pow(h, gammaK3);
        TgammaD = gammaD1 * std::pow(h, gammaD3);
        TgammaF = gammaF1 * std::pow(h, gammaF3);

        // Without this test e could be negative, and std::pow of a negative base with a fractional
        // exponent gives NaN, which would spread into the stiffness and the envelopes.
        if (Tenergy > elasticStrainEnergy) {
            const double e = (Tenergy - elasticStrainEnergy) / energyCapacity;
            TgammaK += gammaK2 * std::pow(e, gammaK4);
            TgammaD += gammaD2 * std::pow(e, gammaD4);
            TgammaF += gammaF2 * std::pow(e, gammaF4);
        }

        TgammaK = std::min({TgammaK, gammaKLimit, gammaKLimEnv});
        TgammaD = std::min(TgammaD, gammaDLimit);
        TgammaF = std::min(TgammaF, gammaFLimit);
    } else {
        // With the capacity used up, target and strength indices go to their limits, while the
        // stiffness index still respects the secant limit. A capacity of zero leads here as soon
        // as the energy is not negative.
        TgammaK = std::min(gammaKLimEnv, gammaKLimit);
        TgammaD = gammaDLimit;
        TgammaF = gammaFLimit;
    }
}

// The slope of the short elastic range, which buildEnvelope sets to the larger first slope of the
// two sides. Damage does not change it.
double Pinching4Material::getInitialTangent() {
    return envlpPosStress[0] / envlpPosStrain[0];
}

int Pinching4Material::commitState() {
    Cstate = Tstate;

    if (dstrain > ZERO_INCREMENT || dstrain < -ZERO_INCREMENT)
        CstrainRate = dstrain;
    else
        CstrainRate = TstrainRate;

    lowCstateStrain = lowTstateStrain;
    lowCstateStress = lowTstateStress;
    hghCstateStrain = hghTstateStrain;
    hghCstateStress = hghTstateStress;
    CminStrainDmnd = TminStrainDmnd;
    CmaxStrainDmnd = TmaxStrainDmnd;
    Cenergy = Tenergy;

    Cstress = Tstress;
    Cstrain = Tstrain;

    CgammaK = TgammaK;
    CgammaD = TgammaD;
    CgammaF = TgammaF;

    // The stiffnesses and envelopes use the indices latched at the last reversal, not the ones
    // just committed, so the strength of a branch does not drift while it is being followed.
    kElasticPosDamgd = kElasticPos * (1.0 - gammaKUsed);
    kElasticNegDamgd = kElasticNeg * (1.0 - gammaKUsed);

    // The targets do use the new index, so CgammaD has to be assigned first. A demand of 0.003
    // with an index of 0.1 moves the target to 0.0033, which takes effect when the next path is
    // set up.
    uMaxDamgd = TmaxStrainDmnd * (1.0 + CgammaD);
    uMinDamgd = TminStrainDmnd * (1.0 + CgammaD);

    rescalePositiveEnvelope(gammaFUsed);
    rescaleNegativeEnvelope(gammaFUsed);
    return 0;
}

int Pinching4Material::revertToLastCommit() {
    Tstate = Cstate;
    TstrainRate = CstrainRate;

    lowTstateStrain = lowCstateStrain;
    lowTstateStress = lowCstateStress;
    hghTstateStrain = hghCstateStrain;
    hghTstateStress = hghCstateStress;
    TminStrainDmnd = CminStrainDmnd;
    TmaxStrainDmnd = CmaxStrainDmnd;
    Tenergy = Cenergy;

    Tstrain = Cstrain;
    Tstress = Cstress;

    TgammaD = CgammaD;
    TgammaK = CgammaK;
    TgammaF = CgammaF;
    return 0;
}

int Pinching4Material::revertToStart() {
    Cstate = 0;
    Cstrain = 0.0;
    Cstress = 0.0;
    CstrainRate = 0.0;
    lowCstateStrain = envlpNegStrain[0];
    lowCstateStress = envlpNegStress[0];
    hghCstateStrain = envlpPosStrain[0];
    hghCstateStress = envlpPosStress[0];
    // The demands start at the first backbone points, so the first unloading path aims at the
    // opposite first point, and updateDamage has nonzero divisors.
    CminStrainDmnd = envlpNegStrain[1];
    CmaxStrainDmnd = envlpPosStrain[1];
    Cenergy = 0.0;
    CgammaK = 0.0;
    CgammaD = 0.0;
    CgammaF = 0.0;

    Ttangent = envlpPosStress[0] / envlpPosStrain[0];
    dstrain = 0.0;
    gammaKUsed = 0.0;
    gammaFUsed = 0.0;

    kElasticPosDamgd = kElasticPos;
    kElasticNegDamgd = kElasticNeg;
    uMaxDamgd = CmaxStrainDmnd;
    uMinDamgd = CminStrainDmnd;

    kunload = 0.0;
    for (int i = 0; i < 4; i++) {
        state3Strain[i] = 0.0;
        state3Stress[i] = 0.0;
        state4Strain[i] = 0.0;
        state4Stress[i] = 0.0;
    }
    elasticStrainEnergy = 0.0;

    for (int i = 0; i < 6; i++) {
        envlpPosDamgdStress[i] = envlpPosStress[i];
        envlpNegDamgdStress[i] = envlpNegStress[i];
    }

    // The trial state follows, so that a material taken back to its start
    // answers as a virgin one at once, stress and damage indices included.
    return revertToLastCommit();
}

// The constructor rebuilds the envelope from the constants, and also repeats the backbone message
// if the signs are wrong. The result comes from new and is not kept here, so it belongs to the
// caller.
UniaxialMaterial *Pinching4Material::getCopy() {
    Pinching4Material *copy = new Pinching4Material(
        getTag(), stress1p, strain1p, stress2p, strain2p, stress3p, strain3p, stress4p, strain4p,
        stress1n, strain1n, stress2n, strain2n, stress3n, strain3n, stress4n, strain4n, rDispP,
        rForceP, uForceP, rDispN, rForceN, uForceN, gammaK1, gammaK2, gammaK3, gammaK4, gammaKLimit,
        gammaD1, gammaD2, gammaD3, gammaD4, gammaDLimit, gammaF1, gammaF2, gammaF3, gammaF4,
        gammaFLimit, gammaE);

    copy->Cstate = Cstate;
    copy->Cstrain = Cstrain;
    copy->Cstress = Cstress;
    copy->CstrainRate = CstrainRate;
    copy->lowCstateStrain = lowCstateStrain;
    copy->lowCstateStress = lowCstateStress;
    copy->hghCstateStrain = hghCstateStrain;
    copy->hghCstateStress = hghCstateStress;
    copy->CminStrainDmnd = CminStrainDmnd;
    copy->CmaxStrainDmnd = CmaxStrainDmnd;
    copy->Cenergy = Cenergy;
    copy->CgammaK = CgammaK;
    copy->CgammaD = CgammaD;
    copy->CgammaF = CgammaF;
    copy->gammaKUsed = gammaKUsed;
    copy->gammaFUsed = gammaFUsed;

    copy->Tstrain = Tstrain;
    copy->Tstress = Tstress;
    copy->Ttangent = Ttangent;
    return copy;
}

// Everything the model is and was: the constants, the envelopes derived
// from them, the committed history and the working values that a commit
// brings up to date. The tag and the committed state number lead.
Pinching4Material::Pinching4Material()
    : Pinching4Material(0, 1.0, 0.001, 2.0, 0.002, 3.0, 0.003, 4.0, 0.004, 0.0, 0.0, 0.0, 0.0, 0.0,
                        0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0) {}

// Packs tag, state, scalars and arrays into one vector of 117 values: 2 + 63 + 36 + 16. The order
// must match recvSelf, which walks the same two lists. Returns -1 when the channel reports a
// failure.
int Pinching4Material::sendSelf(int commitTag, ObjectChannel &channel) {
    Vector data(persistentSize());
    int k = 0;
    data(k++) = getTag();
    data(k++) = Cstate;
    for (double Pinching4Material::*field : persistentScalars())
        data(k++) = this->*field;
    for (const auto &array : persistentArrays())
        for (int i = 0; i < array.second; i++)
            data(k++) = array.first[i];
    if (channel.sendVector(getDbTag(), commitTag, data) < 0) {
        *consoleStream << "Pinching4Material::sendSelf() - failed to send data\n";
        return -1;
    }
    return 0;
}

int Pinching4Material::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &) {
    Vector data(persistentSize());
    // The data goes into a separate vector, so a failed receive leaves the material as it was.
    if (channel.recvVector(getDbTag(), commitTag, data) < 0) {
        *consoleStream << "Pinching4Material::recvSelf() - failed to receive data\n";
        return -1;
    }
    int k = 0;
    setTag(intFromReceived(data(k++)));
    Cstate = intFromReceived(data(k++));
    for (double Pinching4Material::*field : persistentScalars())
        this->*field = data(k++);
    for (const auto &array : persistentArrays())
        for (int i = 0; i < array.second; i++)
            array.first[i] = data(k++);
    // The trial values are not sent; they are filled from the committed ones here. The tangent has
    // no committed counterpart, which is why Ttangent travels in the scalar list.
    revertToLastCommit();
    return 0;
}

int Pinching4Material::persistentSize() const {
    int size = 2 + static_cast<int>(persistentScalars().size());
    // persistentArrays returns writable pointers and so is not const. Casting is harmless here
    // because just the lengths are read.
    for (const auto &array : const_cast<Pinching4Material *>(this)->persistentArrays())
        size += array.second;
    return size;
}

// The order of this list is the layout of the message. A new scalar member that has to survive a
// transfer is added here once, and size, sending and receiving follow. The member pointers are
// bound to no object, so one static list serves all instances.
const std::vector<double Pinching4Material::*> &Pinching4Material::persistentScalars() {
    static const std::vector<double Pinching4Material::*> scalars = {
        &Pinching4Material::stress1p,         &Pinching4Material::strain1p,
        &Pinching4Material::stress2p,         &Pinching4Material::strain2p,
        &Pinching4Material::stress3p,         &Pinching4Material::strain3p,
        &Pinching4Material::stress4p,         &Pinching4Material::strain4p,
        &Pinching4Material::stress1n,         &Pinching4Material::strain1n,
        &Pinching4Material::stress2n,         &Pinching4Material::strain2n,
        &Pinching4Material::stress3n,         &Pinching4Material::strain3n,
        &Pinching4Material::stress4n,         &Pinching4Material::strain4n,
        &Pinching4Material::rDispP,           &Pinching4Material::rForceP,
        &Pinching4Material::uForceP,          &Pinching4Material::rDispN,
        &Pinching4Material::rForceN,          &Pinching4Material::uForceN,
        &Pinching4Material::gammaK1,          &Pinching4Material::gammaK2,
        &Pinching4Material::gammaK3,          &Pinching4Material::gammaK4,
        &Pinching4Material::gammaKLimit,      &Pinching4Material::gammaD1,
        &Pinching4Material::gammaD2,          &Pinching4Material::gammaD3,
        &Pinching4Material::gammaD4,          &Pinching4Material::gammaDLimit,
        &Pinching4Material::gammaF1,          &Pinching4Material::gammaF2,
        &Pinching4Material::gammaF3,          &Pinching4Material::gammaF4,
        &Pinching4Material::gammaFLimit,      &Pinching4Material::gammaE,
        &Pinching4Material::kElasticPos,      &Pinching4Material::kElasticNeg,
        &Pinching4Material::energyCapacity,   &Pinching4Material::Cstrain,
        &Pinching4Material::Cstress,          &Pinching4Material::CstrainRate,
        &Pinching4Material::lowCstateStrain,  &Pinching4Material::lowCstateStress,
        &Pinching4Material::hghCstateStrain,  &Pinching4Material::hghCstateStress,
        &Pinching4Material::CminStrainDmnd,   &Pinching4Material::CmaxStrainDmnd,
        &Pinching4Material::Cenergy,          &Pinching4Material::CgammaK,
        &Pinching4Material::CgammaD,          &Pinching4Material::CgammaF,
        &Pinching4Material::gammaKUsed,       &Pinching4Material::gammaFUsed,
        &Pinching4Material::kElasticPosDamgd, &Pinching4Material::kElasticNegDamgd,
        &Pinching4Material::uMaxDamgd,        &Pinching4Material::uMinDamgd,
        &Pinching4Material::kunload,          &Pinching4Material::elasticStrainEnergy,
        &Pinching4Material::Ttangent};
    return scalars;
}

// Unlike the scalars, these are addresses inside this object, so the list is built anew for each
// call. The lengths must match the declared arrays, since sendSelf and recvSelf run over them
// unchecked.
std::vector<std::pair<double *, int>> Pinching4Material::persistentArrays() {
    return {{envlpPosStrain, 6}, {envlpPosStress, 6},      {envlpNegStrain, 6},
            {envlpNegStress, 6}, {envlpPosDamgdStress, 6}, {envlpNegDamgdStress, 6},
            {state3Strain, 4},   {state3Stress, 4},        {state4Strain, 4},
            {state4Stress, 4}};
}

// Prints trial values, which can differ from the committed ones until commitState or
// revertToLastCommit is called.
void Pinching4Material::Print(MessageStream &s, int) {
    s << "Pinching4Material, tag: " << getTag() << "\n";
    s << "strain: " << Tstrain << "\n";
    s << "stress: " << Tstress << "\n";
    s << "state: " << Tstate << "\n";
}
