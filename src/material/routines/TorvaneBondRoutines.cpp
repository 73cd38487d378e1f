// The two bond-slip laws of the Torvane family: bond stress q against the
// slip u between a bar and the concrete. The negative-side parameters are
// negative numbers.

#include <algorithm>
#include <cmath>

#include "material/routines/TorvaneRoutines.h"

namespace {

// The laws' constants were single-precision numbers; stored results were
// computed with these widened values, so they are kept bit for bit.
const double c02 = static_cast<double>(0.2f);
const double c11 = static_cast<double>(1.1f);
const double c12 = static_cast<double>(1.2f);
const double c067 = static_cast<double>(0.67f);
const double c18 = static_cast<double>(1.8f);
const double c01 = static_cast<double>(0.1f);
// An absolute limit on slips and slip increments; it is not scaled by their size.
const double machineEpsilon = 2.220446049250313e-16;

// The part of a damage change that the current excursion has reached:
// 1 - du / span, with du the distance still to the envelope. An excursion
// too short to measure counts as wholly ahead, so the damage stays where
// the reversal left it; this also covers du = 0 on such an excursion,
// which would otherwise be 0 / 0 and poison every later strength.
double reached(double du, double span, double shortest) {
    if (std::fabs(span) < shortest)
        return 0.0;
    // With du = 0.5 left of a span of 2 this gives 0.75, and at the envelope, du = 0, it gives 1.
    return 1.0 - du / span;
}

struct StressSlope {
    double q;
    double k;
};

// The envelope on the positive slip axis: a parabola up to the peak, a
// plateau, a linear drop and the residual level.
StressSlope envelope(double s, double s1, double s2, double s3, double q1, double q3) {
    // A slip on the other side of zero carries no envelope stress, so each side can be asked about
    // either sign of slip.
    if (s < 0.0)
        return {0.0, 0.0};
    if (s < s1) {
        double xi = s / s1;
        // Halfway to the peak, xi = 0.5, the stress is 0.75 q1. On the negative side q1 is
        // negative while s1 arrives positive, so the absolute value turns the slope into one over
        // the signed slip, positive on both sides.
        return {q1 * xi * (2.0 - xi), std::fabs(q1 / s1) * 2.0 * (1.0 - xi)};
    }
    if (s < s2)
        return {q1, 0.0};
    // The bracket is the share of q1 still carried: 1 at s2 and q3 / q1 at s3. With q1 = 10, q3 =
    // 4, s2 = 2 and s3 = 4, a slip of 3 gives 0.7, so 7.
    if (s < s3)
        return {(q3 / q1 + (s3 - s) * (1.0 - q3 / q1) / (s3 - s2)) * q1, (q3 - q1) / (s3 - s2)};
    return {q3, 0.0};
}

// The data of both laws and the state one call works on.
struct Bond {
    bool degrading; // the energy-damage law
    double u1p, q1p, u2p, u3p, q3p, u1n, q1n, u2n, u3n, q3n, s0;
    double alp, aln, Eref;

    // History (the names of the degrading law; the plain law uses a part).
    double umax, umin, dlast, urevN, urevP, sr;
    // The strengths ending in S are the current, damaged ones that the envelopes use. Positive
    // increments lower the negative-side pair and negative increments the positive-side pair, so
    // damage done in one direction is met in the other.
    double q1pS, q3pS, qfp, q1nS, q3nS, qfn;
    // Both drop to 0 at a reversal and return to 1 with the first increment that reaches the
    // extreme slip again; that first increment is treated differently from those after it.
    int flagE, flagF;
    // qfp0 and qfn0 are both positive sizes, whereas qfn and qfnD carry the negative sign. uf is a
    // positive size too, for either direction of slip.
    double Ep1, Ep2, En1, En2, Ef, Dp, Dn, Df, qfp0, qfn0, uf, qfpD, qfnD;

    // Committed slip and stress of the call, and its increment.
    double committedStress, dEps;

    StressSlope envP(double x) const { return envelope(x, u1p, u2p, u3p, q1pS, q3pS); }
    // The slips change sign so that the shared envelope sees a positive axis; the strengths stay
    // negative, and so does the resulting stress.
    StressSlope envN(double x) const { return envelope(-x, -u1n, -u2n, -u3n, q1nS, q3nS); }

    // Gives the stress for rising slip in three parts: the envelope from uStar on, a quartic rise
    // from the friction level up to it, and below that a straight line of slope sr. It must run
    // before umax takes the new slip, since umax sets the target point.
    StressSlope positiveBranch(double u) const {
        double uStar = umax;
        if (!degrading) {
            if (umin < 0.0)
                uStar = std::max(umax, u1p * (1.0 - std::sqrt(1.0 - qfp / q1p)));
        } else if (u1p * qfp / q1pS > umax && umin < 0.0) {
            // Solves the parabola for the slip at which it first reaches the friction level, so
            // reloading does not aim at a point below it. With qfp / q1pS = 0.75 the root is 0.5
            // and the target is at least half of u1p. The ratio must not exceed 1.
            uStar = std::max(umax, u1p * (1.0 - std::sqrt(1.0 - qfp / q1pS)));
        }
        if (u >= uStar)
            return envP(u);
        double qs = envP(uStar).q;
        double qf = std::min(qfp, qs);
        double qn = envN(umin).q;
        // The slip at which the unloading line from the envelope point at umin climbs to the
        // friction level.
        double u0 = umin + (qf - qn) / sr;
        if (u > u0) {
            double x = (u - u0) / (uStar - u0);
            // Midway, x = 0.5, only a sixteenth of the rise from qf to qs is regained; most of it
            // comes close to uStar, which gives the pinched loop.
            return {qf + (qs - qf) * x * x * x * x, 4.0 * (qs - qf) * x * x * x / (uStar - u0)};
        }
        return {committedStress + sr * dEps, sr};
    }

    // The mirror image of positiveBranch: minima and maxima trade places because stresses and
    // slips are negative here.
    StressSlope negativeBranch(double u) const {
        double uStar = umin;
        if (!degrading) {
            if (umax > 0.0)
                uStar = std::min(umin, u1n * (1.0 - std::sqrt(1.0 - qfn / q1n)));
        } else if (u1n * qfn / q1nS < umin && umax > 0.0) {
            uStar = std::min(umin, u1n * (1.0 - std::sqrt(1.0 - qfn / q1nS)));
        }
        if (u <= uStar)
            return envN(u);
        double qs = envN(uStar).q;
        double qf = std::max(qfn, qs);
        double qp = envP(umax).q;
        double u0 = umax - (qp - qf) / sr;
        if (u < u0) {
            double x = (u0 - u) / (u0 - uStar);
            // x falls as u grows, hence the minus sign; as qs does not exceed qf, the slope still
            // comes out non-negative.
            return {qf + (qs - qf) * x * x * x * x, -4.0 * (qs - qf) * x * x * x / (u0 - uStar)};
        }
        return {committedStress + sr * dEps, sr};
    }

    // The stress of the slip u: the envelope beyond the extremes, else the
    // loop, bounded by the unloading line from the committed point.
    StressSlope respond(double u) {
        if (u >= umax) {
            StressSlope r = positiveBranch(u);
            // Moved only after the branch has been evaluated with the old extreme.
            umax = u;
            if (u != 0.0)
                sr = std::max(s0, (r.q - qfn) / u);
            return r;
        }
        if (u <= umin) {
            StressSlope r = negativeBranch(u);
            umin = u;
            if (u != 0.0)
                sr = std::max(s0, (r.q - qfp) / u);
            return r;
        }
        double qt = committedStress + sr * dEps;
        if (dEps >= 0.0) {
            StressSlope e = positiveBranch(u);
            double q = std::min(qt, e.q);
            // std::min hands back one of its arguments unchanged, so the exact comparison tells
            // reliably which of the two governs and whose slope belongs to the stress.
            return {q, q == qt ? sr : e.k};
        }
        StressSlope e = negativeBranch(u);
        double q = std::max(qt, e.q);
        return {q, q == qt ? sr : e.k};
    }

    // Adds the weighted energy to Ef and turns it into the friction damage Df, scaled by how far
    // the excursion has come. Only qfn takes effect at once, because the next negative excursion
    // meets it; the positive level is kept in qfpD.
    void frictionDamagePositive(double dE, double Efp, double du, double urev, double Df0) {
        Ef += alp * dE;
        // Both products are positive, as the negative side multiplies two negative numbers.
        double Emax = std::max(q3n * u3n, q3p * u3p);
        double F = std::exp(-c12 * std::pow((Ef + Efp) / Emax, c067));
        Df = Df0 + ((1.0 - F) - Df0) * reached(du, umax - urev, machineEpsilon);
        qfpD = (1.0 - Df) * qfp0;
        qfn = -(1.0 - Df) * qfn0;
        qfnD = qfn;
    }

    void frictionDamageNegative(double dE, double Efn, double du, double urev, double Df0) {
        Ef += aln * dE;
        double Emax = std::max(q3n * u3n, q3p * u3p);
        double F = std::exp(-c12 * std::pow((Ef + Efn) / Emax, c067));
        Df = Df0 + ((1.0 - F) - Df0) * reached(du, urev - umin, machineEpsilon);
        qfp = (1.0 - Df) * qfp0;
        qfpD = qfp;
        qfnD = -(1.0 - Df) * qfn0;
    }

    // Runs after respond, so umax already includes this slip. It books the energy of the
    // increment, derives the damage Dn from the total and lowers the negative-side strengths, then
    // updates the friction levels.
    void damageAfterPositiveIncrement(double u, double q, double dq) {
        double dE, D0, Df0, urev;
        if (dlast * dEps >= 0.0) {
            // The mean stress of the increment times its slip: q = 6, dq = 2 and dEps = 0.1 give
            // 0.5. The lower bound of zero keeps the energy sums from shrinking, and a negative
            // base in the powers below would give NaN.
            dE = std::max(0.0, (q - 0.5 * dq) * dEps);
            D0 = 0.0;
            Df0 = 0.0;
            urev = urevP;
        } else {
            dE = std::max(0.0, qfp * dEps);
            // After a reversal the damage grows on from its present value, and the excursion is
            // measured from the committed slip, where the direction changed.
            D0 = Dn;
            Df0 = Df;
            urev = u - dEps;
            flagE = flagF = 0;
        }
        if (u >= umax) {
            // The first increment back at the extreme still counts with the reduced weight 0.2,
            // like those inside the loop; only the following ones count in full.
            if (flagE == 0) {
                Ep2 += c02 * alp * dE;
                flagE = 1;
            } else {
                Ep1 += alp * dE;
            }
        } else {
            Ep2 += c02 * alp * dE;
        }
        double du = umax - u;
        // The friction work still to be done up to umax. It enters the energy in advance, and
        // reached then grants only the part of the damage already travelled.
        double Efp = std::max(0.0, qfp * du);
        urevP = urev;

        // When the energy sum equals Eref, B is exp(-1.2), about 0.30, so the full damage is about
        // 0.70.
        double B = std::exp(-c12 * std::pow((Ep2 + Ep1 + En1 + En2 + c02 * Efp * alp) / Eref, c11));
        Dn = D0 + ((1.0 - B) - D0) * reached(du, umax - urev, 1e-12);
        // Kept just off zero because negativeBranch divides by this strength.
        q1nS = std::min((1.0 - Dn) * q1n, -1e-8);
        // The residual strength falls more slowly than the peak: damage of 0.5 halves the peak but
        // leaves two thirds of the residual.
        double r = 1.0 - Dn / (2.0 - Dn);
        q3nS = r * q3n;

        if (umax <= u + machineEpsilon) {
            if (flagF == 0) {
                frictionDamagePositive(dE, Efp, du, urev, Df0);
                flagF = 1;
            } else if (umax + umin >= machineEpsilon) {
                // Friction grows only while the positive side holds the larger slip, and only past
                // uf, the slip size up to which it has already been updated.
                if (uf < u) {
                    // A new excursion: the friction levels grow from the
                    // last damaged ones with the slip range.
                    double u0 = Ef > 1e-8 ? uf : 0.0;
                    double q3 = r * q3p;
                    Ef = 0.0;
                    Df = 0.0;
                    double bp = qfpD;
                    double bn = qfnD;
                    // Without a friction level so far, as on first loading, growth starts from a
                    // tenth of the residual strengths.
                    if (qfp <= 1e-8) {
                        bp = c01 * q3;
                        bn = c01 * q3n;
                    }
                    double m = std::max(-u3n, u3p);
                    // Growth stops at the residual strength; max is the right bound because both
                    // values are negative. A slip range of a tenth of m adds 0.18 of q3nS.
                    qfn = std::max(q3n, bn + c18 * q3nS * (umax - u0) / m);
                    qfp0 = std::min(q3, bp + c18 * q3 * (umax - u0) / m);
                    qfn0 = -qfn;
                }
                uf = u;
            }
        } else {
            frictionDamagePositive(dE, Efp, du, urev, Df0);
        }
    }

    // The mirror image of damageAfterPositiveIncrement: it feeds En1 and En2, sets Dp and lowers
    // the positive-side strengths. Stress and slip increment are both negative in loading, so
    // their product is again a positive energy.
    void damageAfterNegativeIncrement(double u, double q, double dq) {
        double dE, D0, Df0, urev;
        if (dlast * dEps >= 0.0) {
            dE = std::max(0.0, (q - 0.5 * dq) * dEps);
            D0 = 0.0;
            Df0 = 0.0;
            urev = urevN;
        } else {
            dE = std::max(0.0, qfn * dEps);
            D0 = Dp;
            Df0 = Df;
            urev = u - dEps;
            flagE = flagF = 0;
        }
        if (u <= umin) {
            if (flagE == 0) {
                En2 += c02 * aln * dE;
                flagE = 1;
            } else {
                En1 += aln * dE;
            }
        } else {
            En2 += c02 * aln * dE;
        }
        double du = u - umin;
        double Efn = std::max(0.0, -qfn * du);
        urevN = urev;

        double B = std::exp(-c12 * std::pow((En2 + Ep1 + Ep2 + En1 + c02 * Efn * aln) / Eref, c11));
        Dp = D0 + ((1.0 - B) - D0) * reached(du, urev - umin, machineEpsilon);
        q1pS = std::max((1.0 - Dp) * q1p, 1e-8);
        double r = 1.0 - Dp / (2.0 - Dp);
        q3pS = r * q3p;

        if (u - machineEpsilon <= umin) {
            if (flagF == 0) {
                frictionDamageNegative(dE, Efn, du, urev, Df0);
                flagF = 1;
            } else if (-umin >= umax + machineEpsilon) {
                // uf is a positive size, so it is negated to compare with a negative slip.
                if (u < -uf) {
                    double u0 = Ef > 1e-8 ? uf : 0.0;
                    Ef = 0.0;
                    Df = 0.0;
                    // Turned positive to match qfn0, which holds a size.
                    double q3 = -r * q3n;
                    if (-qfn > 1e-8) {
                        qfn0 = -qfnD;
                        qfp0 = qfpD;
                    } else {
                        qfn0 = c01 * q3;
                        qfp0 = c01 * q3p;
                    }
                    double m = std::max(-u3n, u3p);
                    qfp0 = std::min(q3p, qfp0 + c18 * q3pS * (-umin - u0) / m);
                    qfn0 = std::min(q3, qfn0 + c18 * q3 * (-umin - u0) / m);
                    qfp = qfp0;
                }
                uf = -u;
            }
        } else {
            frictionDamageNegative(dE, Efn, du, urev, Df0);
        }
    }
};

// Fields not set here start at zero. data[11] is not read, and the entries from 12 on belong to
// the degrading law alone.
Bond readData(const double *data, bool degrading) {
    Bond b{};
    b.degrading = degrading;
    b.u1p = data[0];
    b.q1p = data[1];
    b.u2p = data[2];
    b.u3p = data[3];
    b.q3p = data[4];
    b.u1n = data[5];
    b.q1n = data[6];
    b.u2n = data[7];
    b.u3n = data[8];
    b.q3n = data[9];
    b.s0 = data[10];
    if (degrading) {
        b.alp = data[12];
        b.aln = data[13];
        b.Eref = data[14];
    }
    // The plain law never changes these copies, so both laws can share the envelope calls; the
    // degrading law starts from them while there is no slip history.
    b.q1pS = b.q1p;
    b.q3pS = b.q3p;
    b.q1nS = b.q1n;
    b.q3nS = b.q3n;
    return b;
}

// Turns the request code into the slope to return. A zero increment or zero slip has no secant, so
// the tangent of the branch is returned instead.
double secant(int request, double q, double committedStress, double dEps, double u,
              double tangent) {
    if (request == torvane::incrementalSecantRequest && dEps != 0.0)
        return (q - committedStress) / dEps;
    if (request == torvane::totalSecantRequest && u != 0.0)
        return q / u;
    return tangent;
}

} // namespace

void torvaneBond1(const double *data, double *committedHistory, double *trialHistory,
                  const double &committedStrain, const double &committedStress,
                  const double &strainIncrement, double &stress, double &tangent,
                  const int &request) {
    // A size query writes the number of data entries and of history values into the first entry of
    // each array and returns before data is read; this is the only case in which committedHistory
    // is written.
    if (request == torvane::sizeQuery) {
        committedHistory[0] = 12.0;
        trialHistory[0] = 6.0;
        return;
    }
    Bond b = readData(data, false);
    b.umax = committedHistory[0];
    b.umin = committedHistory[1];
    b.sr = (b.umax == 0.0 && b.umin == 0.0) ? b.s0 : committedHistory[2];
    b.dlast = committedHistory[3];
    b.qfp = committedHistory[4];
    b.qfn = committedHistory[5];
    b.committedStress = committedStress;
    b.dEps = strainIncrement;

    const double u = committedStrain + strainIncrement;
    if (b.dlast * b.dEps < 0.0) {
        // A reversal: the friction levels follow the slip range so far.
        double df = std::min(1.0, c18 * (b.umax - b.umin) / (b.u3p - b.u3n) + c01);
        // With umax = 1, umin = -1 and limits of 10 and -10 the factor is 1.8 * 2 / 20 + 0.1 =
        // 0.28. It must be set before respond, whose branches and unloading slope use both levels.
        b.qfp = df * b.q3p;
        b.qfn = df * b.q3n;
    }
    StressSlope r = b.respond(u);
    stress = r.q;
    tangent = secant(request, r.q, committedStress, b.dEps, u, r.k);

    trialHistory[0] = b.umax;
    trialHistory[1] = b.umin;
    trialHistory[2] = b.sr;
    trialHistory[3] = b.dEps;
    trialHistory[4] = b.qfp;
    trialHistory[5] = b.qfn;
}

void torvaneBond2(const double *data, double *committedHistory, double *trialHistory,
                  const double &committedStrain, const double &committedStress,
                  const double &strainIncrement, double &stress, double &tangent,
                  const int &request) {
    if (request == torvane::sizeQuery) {
        committedHistory[0] = 15.0;
        trialHistory[0] = 27.0;
        return;
    }
    Bond b = readData(data, true);
    const double *h = committedHistory;
    b.umax = h[0];
    b.umin = h[1];
    b.dlast = h[2];
    b.urevN = h[3];
    b.urevP = h[4];
    // No slip yet: the strengths from readData stay, since blank history values would wipe them
    // out. Flags of 1 make first loading count in full rather than as a return after a reversal.
    if (b.umax == 0.0 && b.umin == 0.0) {
        b.qfp = b.qfn = 0.0;
        b.flagE = b.flagF = 1;
        b.sr = b.s0;
    } else {
        b.sr = h[5];
        b.q1pS = h[6];
        b.q3pS = h[7];
        b.qfp = h[8];
        b.q1nS = h[9];
        b.q3nS = h[10];
        b.qfn = h[11];
        b.flagE = static_cast<int>(h[12]);
        b.flagF = static_cast<int>(h[13]);
    }
    b.Ep1 = h[14];
    b.Ep2 = h[15];
    b.En1 = h[16];
    b.En2 = h[17];
    b.Ef = h[18];
    b.Dp = h[19];
    b.Dn = h[20];
    b.Df = h[21];
    b.qfp0 = h[22];
    b.qfn0 = h[23];
    b.uf = h[24];
    b.qfpD = h[25];
    b.qfnD = h[26];
    b.committedStress = committedStress;
    b.dEps = strainIncrement;

    const double u = committedStrain + strainIncrement;
    // The stress comes from the committed damage; the update below acts on the next increment
    // only, so stress and tangent belong to one fixed set of strengths.
    StressSlope r = b.respond(u);
    stress = r.q;
    tangent = secant(request, r.q, committedStress, b.dEps, u, r.k);

    double dq = r.q - committedStress;
    if (std::fabs(b.dEps) >= machineEpsilon) {
        if (b.dEps > 0.0)
            b.damageAfterPositiveIncrement(u, r.q, dq);
        else
            b.damageAfterNegativeIncrement(u, r.q, dq);
    }

    double *t = trialHistory;
    t[0] = b.umax;
    t[1] = b.umin;
    t[2] = b.dEps;
    t[3] = b.urevN;
    t[4] = b.urevP;
    t[5] = b.sr;
    t[6] = b.q1pS;
    t[7] = b.q3pS;
    t[8] = b.qfp;
    t[9] = b.q1nS;
    t[10] = b.q3nS;
    t[11] = b.qfn;
    t[12] = static_cast<double>(b.flagE);
    t[13] = static_cast<double>(b.flagF);
    t[14] = b.Ep1;
    t[15] = b.Ep2;
    t[16] = b.En1;
    t[17] = b.En2;
    t[18] = b.Ef;
    t[19] = b.Dp;
    t[20] = b.Dn;
    t[21] = b.Df;
    t[22] = b.qfp0;
    t[23] = b.qfn0;
    t[24] = b.uf;
    t[25] = b.qfpD;
    t[26] = b.qfnD;
}
