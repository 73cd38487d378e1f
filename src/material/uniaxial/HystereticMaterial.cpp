/*
 * Turns a strain history into force and stiffness for a path-dependent spring with a three-segment
 * backbone on each side of zero. A trial starts from the committed (C...) state, and commitState
 * makes the trial (T...) state the next start. A strain at or beyond a committed target follows
 * the backbone; one between the targets goes to positiveIncrement or negativeIncrement, which
 * unload to zero force and reload along a pinched two-leg path towards the target on the other
 * side. Slopes and reference energy derive from the backbone points, so setEnvelope must run
 * whenever those change.
 */
#include "material/uniaxial/HystereticMaterial.h"

#include <cmath>

#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "persistence/ObjectChannel.h"

HystereticMaterial::HystereticMaterial(int tag, double m1p, double r1p, double m2p, double r2p,
                                       double m3p, double r3p, double m1n, double r1n, double m2n,
                                       double r2n, double m3n, double r3n, double px, double py,
                                       double d1, double d2, double b)
    : UniaxialMaterial(tag, classTags::uniaxial::HystereticMaterial), pinchX(px), pinchY(py),
      damfc1(d1), damfc2(d2), beta(b), TrotMax(0.0), TrotMin(0.0), TrotPu(0.0), TrotNu(0.0),
      TenergyD(0.0), TloadIndicator(0), Ttangent(0.0), Tstress(0.0), Tstrain(0.0), CrotMax(0.0),
      CrotMin(0.0), CrotPu(0.0), CrotNu(0.0), CenergyD(0.0), CloadIndicator(0), Cstress(0.0),
      Cstrain(0.0), mom1p(m1p), rot1p(r1p), mom2p(m2p), rot2p(r2p), mom3p(m3p), rot3p(r3p),
      mom1n(m1n), rot1n(r1n), mom2n(m2n), rot2n(r2n), mom3n(m3n), rot3n(r3n), E1p(0.0), E1n(0.0),
      E2p(0.0), E2n(0.0), E3p(0.0), E3n(0.0), energyA(0.0) {
    usable = checkBackbone();
    // The slopes must exist before revertToStart, which takes E1p as the starting tangent;
    // revertToLastCommit then copies the cleared history to the trial side. A refused backbone
    // passes through here too, but setTrialStrain stops on usable before it reads a slope.
    setEnvelope();
    revertToStart();
    revertToLastCommit();
}

// The second given point becomes the third; the second lies half-way.
HystereticMaterial::HystereticMaterial(int tag, double m1p, double r1p, double m2p, double r2p,
                                       double m1n, double r1n, double m2n, double r2n, double px,
                                       double py, double d1, double d2, double b)
    : HystereticMaterial(tag, m1p, r1p, 0.5 * (m1p + m2p), 0.5 * (r1p + r2p), m2p, r2p, m1n, r1n,
                         0.5 * (m1n + m2n), 0.5 * (r1n + r2n), m2n, r2n, px, py, d1, d2, b) {}

// Blank object for recvSelf to fill. The backbone is all zero here, so setEnvelope is left out: it
// would divide zero by zero.
HystereticMaterial::HystereticMaterial()
    : UniaxialMaterial(0, classTags::uniaxial::HystereticMaterial), pinchX(0.0), pinchY(0.0),
      damfc1(0.0), damfc2(0.0), beta(0.0), TrotMax(0.0), TrotMin(0.0), TrotPu(0.0), TrotNu(0.0),
      TenergyD(0.0), TloadIndicator(0), Ttangent(0.0), Tstress(0.0), Tstrain(0.0), CrotMax(0.0),
      CrotMin(0.0), CrotPu(0.0), CrotNu(0.0), CenergyD(0.0), CloadIndicator(0), Cstress(0.0),
      Cstrain(0.0), mom1p(0.0), rot1p(0.0), mom2p(0.0), rot2p(0.0), mom3p(0.0), rot3p(0.0),
      mom1n(0.0), rot1n(0.0), mom2n(0.0), rot2n(0.0), mom3n(0.0), rot3n(0.0), E1p(0.0), E1n(0.0),
      E2p(0.0), E2n(0.0), E3p(0.0), E3n(0.0), energyA(0.0) {}

HystereticMaterial::~HystereticMaterial() = default;

bool HystereticMaterial::isOneToOne(double r1p, double r2p, double r3p, double r1n, double r2n,
                                    double r3n) {
    // An infinite rotation would make the two-point form's midpoint equal the
    // end point it lies before.
    for (double r : {r1p, r2p, r3p, r1n, r2n, r3n})
        if (!std::isfinite(r))
            return false;
    // Only rotations are tested, so a segment may soften or stay flat. The strict inequalities
    // also keep the denominators in setEnvelope non-zero.
    return r1p > 0.0 && r2p > r1p && r3p > r2p && r1n < 0.0 && r2n < r1n && r3n < r2n;
}

bool HystereticMaterial::checkBackbone() const {
    if (isOneToOne(rot1p, rot2p, rot3p, rot1n, rot2n, rot3n))
        return true;
    *consoleStream << "HystereticMaterial::HystereticMaterial -- input backbone is not "
                      "unique (one-to-one)\n";
    return false;
}

void HystereticMaterial::setEnvelope() {
    // For points (0.01, 10), (0.03, 15) and (0.05, 12), written as rotation and moment, the slopes
    // are 1000, 250 and -150. On the negative side both differences change sign, so a hardening
    // segment has a positive slope there too.
    E1p = mom1p / rot1p;
    E2p = (mom2p - mom1p) / (rot2p - rot1p);
    E3p = (mom3p - mom2p) / (rot3p - rot2p);
    E1n = mom1n / rot1n;
    E2n = (mom2n - mom1n) / (rot2n - rot1n);
    E3n = (mom3n - mom2n) / (rot3n - rot2n);

    // Area under both backbones by trapezoids, the yardstick for energy in the damage factor. The
    // points above give 0.5 * (25 * 0.02 + 27 * 0.02 + 10 * 0.01) = 0.57. Negative moment times
    // negative rotation is positive, so a mirrored negative side adds up with it to 1.14.
    energyA = 0.5 * ((mom1p + mom2p) * (rot2p - rot1p) + (mom2p + mom3p) * (rot3p - rot2p) +
                     (mom1n + mom2n) * (rot2n - rot1n) + (mom2n + mom3n) * (rot3n - rot2n) +
                     mom1p * rot1p + mom1n * rot1n);
}

int HystereticMaterial::setTrialStrain(double strain, double) {
    // Without a one-to-one backbone the slopes may be infinite or NaN, so the trial reports
    // failure with zero force and leaves the history alone.
    if (!usable) {
        Tstrain = strain;
        Tstress = 0.0;
        Ttangent = 0.0;
        return -1;
    }
    // Reloading the committed history keeps an iteration that overshot from leaving its extreme
    // behind in TrotMax or TrotMin.
    TrotMax = CrotMax;
    TrotMin = CrotMin;
    TrotPu = CrotPu;
    TrotNu = CrotNu;
    TenergyD = CenergyD;
    TloadIndicator = CloadIndicator;

    Tstrain = strain;
    double dStrain = Tstrain - Cstrain;

    // The first loading takes its direction from the sign of the step; a zero step counts as
    // positive.
    if (CloadIndicator == 0)
        TloadIndicator = (dStrain >= 0.0) ? 1 : 2;

    // In the virgin state both targets are 0, so a strain of either sign lands on a backbone.
    // Later CrotMax may lie beyond the largest strain reached, because a commit also stores
    // targets raised to rot1p or enlarged by damage; strains short of it then take the reloading
    // path.
    if (Tstrain >= CrotMax) {
        TrotMax = Tstrain;
        Ttangent = posEnvlpTangent(Tstrain);
        Tstress = posEnvlpStress(Tstrain);
    } else if (Tstrain <= CrotMin) {
        TrotMin = Tstrain;
        Ttangent = negEnvlpTangent(Tstrain);
        Tstress = negEnvlpStress(Tstrain);
    } else if (dStrain < 0.0) {
        negativeIncrement(dStrain);
    } else if (dStrain > 0.0) {
        positiveIncrement(dStrain);
    } else {
        // Back at the committed strain: the committed stress, whatever an
        // earlier trial of this step gave.
        Tstress = Cstress;
    }

    // Trapezoidal work of the step, elastic part included; the damage rule takes the recoverable
    // part off again. Going from force 10 to 12 over 0.002 adds 0.022.
    TenergyD = CenergyD + 0.5 * (Cstress + Tstress) * dStrain;
    return 0;
}

void HystereticMaterial::positiveIncrement(double dStrain) {
    // For a positive beta the unloading stiffness falls with the ductility reached on that side:
    // CrotMin at four times rot1n and beta 0.5 give a power of 2 and dn = 0.5. Short of rot1n the
    // power is below 1 and dn stays 1.
    double dn = std::pow(CrotMin / rot1n, beta);
    dn = (dn < 1.0) ? 1.0 : 1.0 / dn;
    double dp = std::pow(CrotMax / rot1p, beta);
    dp = (dp < 1.0) ? 1.0 : 1.0 / dp;

    // Indicator 2 marks a reversal from negative loading. The damage factor is applied only in
    // this block, so later steps in the same direction do not enlarge the target again.
    if (TloadIndicator == 2) {
        TloadIndicator = 1;
        if (Cstress <= 0.0) {
            // Rotation where the unloading line reaches zero force: from strain -0.04 and force
            // -10 with E1n * dn = 500, it is -0.04 + 0.02 = -0.02.
            TrotNu = Cstrain - Cstress / (E1n * dn);
            double factor = 1.0;
            // Damage counts only once the negative side has gone past its first point. Its energy
            // term is the accumulated work less the elastic part that this unloading gives back,
            // relative to energyA.
            if (CrotMin < rot1n) {
                factor += damfc2 * (CenergyD - 0.5 * Cstress * Cstress / (E1n * dn)) / energyA;
                // Exact equality works because the backbone branch stores the strain itself as the
                // extreme, so only a reversal from the extreme adds ductility damage. With damfc1
                // = 0.05 and CrotMax = 0.03 at three times rot1p, the factor gains 0.1 and the
                // target moves to 0.033.
                if (Cstrain == CrotMin)
                    factor += damfc1 * (CrotMax / rot1p - 1.0);
            }
            TrotMax = factor * CrotMax;
        }
    }
    TloadIndicator = 1;
    // On an untouched positive side CrotMax is 0, where the backbone has no force to aim at; the
    // first backbone point is the nearest target allowed.
    if (TrotMax < rot1p)
        TrotMax = rot1p;

    double maxmom = posEnvlpStress(TrotMax);
    double rotlim = negEnvlpRotlim(CrotMin);
    // Reloading starts at TrotNu, unless the negative backbone carries no force at CrotMin; then
    // the limit from negEnvlpRotlim is the start.
    double rotrel = (negEnvlpStress(CrotMin) >= 0.0) ? rotlim : TrotNu;

    // The pinch point has force pinchY * maxmom. Its rotation lies between the straight line from
    // rotrel to the target (pinchX 0) and the line of slope k back from the target (pinchX 1).
    // With rotrel 0, TrotMax 0.04, maxmom 12, k 1000, pinchY 0.25 and pinchX 0.5, those rotations
    // are 0.01 and 0.031, so rotch is 0.0205 at force 3.
    double rotmp1 = rotrel + pinchY * (TrotMax - rotrel);
    double k = dp * E1p;
    double rotch = rotmp1 + pinchX * (TrotMax - (1.0 - pinchY) * maxmom / k - rotmp1);

    // Still unloading from the negative side. The force is stopped at zero so that it cannot turn
    // positive before reloading begins, and the tiny stiffness keeps the tangent from being
    // exactly zero.
    if (Tstrain < TrotNu) {
        Ttangent = dn * E1n;
        Tstress = Cstress + Ttangent * dStrain;
        if (Tstress >= 0.0) {
            Tstress = 0.0;
            Ttangent = 1.0e-9 * E1n;
        }
    } else if (Tstrain < rotch) {
        // A start beyond TrotNu leaves a gap that is crossed without force.
        if (Tstrain <= rotrel) {
            Tstress = 0.0;
            Ttangent = 1.0e-9 * E1p;
        } else {
            Ttangent = maxmom * pinchY / (rotch - rotrel);
            // The lower of two lines governs: slope k from the committed point, or the first
            // pinched leg. After a partial unloading the force thus climbs at k until it meets the
            // leg, instead of jumping onto it.
            double m1 = Cstress + k * dStrain;
            double m2 = (Tstrain - rotrel) * Ttangent;
            if (m1 < m2) {
                Tstress = m1;
                Ttangent = k;
            } else {
                Tstress = m2;
            }
        }
    } else {
        // Second leg, from the pinch point up to maxmom at TrotMax; with the numbers above its
        // slope is 9 / 0.0195, about 462.
        Ttangent = (1.0 - pinchY) * maxmom / (TrotMax - rotch);
        double m1 = Cstress + k * dStrain;
        double m2 = pinchY * maxmom + (Tstrain - rotch) * Ttangent;
        if (m1 < m2) {
            Tstress = m1;
            Ttangent = k;
        } else {
            Tstress = m2;
        }
    }
}

// Mirror image of positiveIncrement: a reversal sets TrotPu and TrotMin, and the reload heads for
// TrotMin. Forces on the reloading legs are negative, so the comparison of m1 and m2 is turned
// round and again picks the line nearer zero.
void HystereticMaterial::negativeIncrement(double dStrain) {
    double dn = std::pow(CrotMin / rot1n, beta);
    dn = (dn < 1.0) ? 1.0 : 1.0 / dn;
    double dp = std::pow(CrotMax / rot1p, beta);
    dp = (dp < 1.0) ? 1.0 : 1.0 / dp;

    if (TloadIndicator == 1) {
        TloadIndicator = 2;
        if (Cstress >= 0.0) {
            // From strain 0.04 and force 12 with an unloading slope of 600, zero force comes at
            // 0.04 - 0.02 = 0.02.
            TrotPu = Cstrain - Cstress / (E1p * dp);
            double factor = 1.0;
            if (CrotMax > rot1p) {
                factor += damfc2 * (CenergyD - 0.5 * Cstress * Cstress / (E1p * dp)) / energyA;
                if (Cstrain == CrotMax)
                    factor += damfc1 * (CrotMin / rot1n - 1.0);
            }
            TrotMin = factor * CrotMin;
        }
    }
    TloadIndicator = 2;
    // On an untouched negative side CrotMin is 0 and stays 0 under any finite factor, so this
    // limit supplies the target.
    if (TrotMin > rot1n)
        TrotMin = rot1n;

    double minmom = negEnvlpStress(TrotMin);
    double rotlim = posEnvlpRotlim(CrotMax);
    double rotrel = (posEnvlpStress(CrotMax) <= 0.0) ? rotlim : TrotPu;

    double rotmp1 = rotrel + pinchY * (TrotMin - rotrel);
    double k = dn * E1n;
    double rotch = rotmp1 + pinchX * (TrotMin - (1.0 - pinchY) * minmom / k - rotmp1);

    if (Tstrain > TrotPu) {
        Ttangent = dp * E1p;
        Tstress = Cstress + Ttangent * dStrain;
        if (Tstress <= 0.0) {
            Tstress = 0.0;
            Ttangent = 1.0e-9 * E1p;
        }
    } else if (Tstrain > rotch) {
        if (Tstrain >= rotrel) {
            Tstress = 0.0;
            Ttangent = 1.0e-9 * E1n;
        } else {
            Ttangent = minmom * pinchY / (rotch - rotrel);
            double m1 = Cstress + k * dStrain;
            double m2 = (Tstrain - rotrel) * Ttangent;
            if (m1 > m2) {
                Tstress = m1;
                Ttangent = k;
            } else {
                Tstress = m2;
            }
        }
    } else {
        Ttangent = (1.0 - pinchY) * minmom / (TrotMin - rotch);
        double m1 = Cstress + k * dStrain;
        double m2 = pinchY * minmom + (Tstrain - rotch) * Ttangent;
        if (m1 > m2) {
            Tstress = m1;
            Ttangent = k;
        } else {
            Tstress = m2;
        }
    }
}

double HystereticMaterial::posEnvlpStress(double strain) const {
    if (strain <= 0.0)
        return 0.0;
    if (strain <= rot1p)
        return E1p * strain;
    if (strain <= rot2p)
        return mom1p + E2p * (strain - rot1p);
    // A hardening last segment is extended without end; a flat or falling one holds mom3p past
    // rot3p. With the points used in setEnvelope, strain 0.02 gives 10 + 250 * 0.01 = 12.5 and
    // strain 0.08 gives 12.
    if (strain <= rot3p || E3p > 0.0)
        return mom2p + E3p * (strain - rot2p);
    return mom3p;
}

double HystereticMaterial::negEnvlpStress(double strain) const {
    if (strain >= 0.0)
        return 0.0;
    if (strain >= rot1n)
        return E1n * strain;
    if (strain >= rot2n)
        return mom1n + E2n * (strain - rot1n);
    if (strain >= rot3n || E3n > 0.0)
        return mom2n + E3n * (strain - rot2n);
    return mom3n;
}

double HystereticMaterial::posEnvlpTangent(double strain) const {
    // The comparison is strict, unlike the one in posEnvlpStress: at strain 0 the force is zero
    // but the stiffness is the full E1p.
    if (strain < 0.0)
        return 1.0e-9 * E1p;
    if (strain <= rot1p)
        return E1p;
    if (strain <= rot2p)
        return E2p;
    if (strain <= rot3p || E3p > 0.0)
        return E3p;
    return 1.0e-9 * E1p;
}

double HystereticMaterial::negEnvlpTangent(double strain) const {
    if (strain > 0.0)
        return 1.0e-9 * E1n;
    if (strain >= rot1n)
        return E1n;
    if (strain >= rot2n)
        return E2n;
    if (strain >= rot3n || E3n > 0.0)
        return E3n;
    return 1.0e-9 * E1n;
}

// Where a softening positive branch reaches zero force; 1e16 when it does not.
double HystereticMaterial::posEnvlpRotlim(double strain) const {
    const double none = 1.0e16;
    double rotlim = none;
    if (strain <= rot1p)
        return none;
    if (strain <= rot2p) {
        // A moment of 10 at rotation 0.01 that falls with slope -500 runs out at 0.01 + 0.02 =
        // 0.03.
        if (E2p < 0.0)
            rotlim = rot1p - mom1p / E2p;
    } else if (E3p < 0.0) {
        rotlim = rot2p - mom2p / E3p;
    }
    // The extended segment may reach zero only past its own end, where the backbone does something
    // else. With mom2p 15 at 0.03 and slope -150 the line gives 0.13, but a backbone that holds 12
    // from 0.05 on has no limit.
    if (rotlim != none && posEnvlpStress(rotlim) <= 0.0)
        return rotlim;
    return none;
}

double HystereticMaterial::negEnvlpRotlim(double strain) const {
    const double none = -1.0e16;
    double rotlim = none;
    if (strain >= rot1n)
        return none;
    if (strain >= rot2n) {
        if (E2n < 0.0)
            rotlim = rot1n - mom1n / E2n;
    } else if (E3n < 0.0) {
        rotlim = rot2n - mom2n / E3n;
    }
    if (rotlim != none && negEnvlpStress(rotlim) >= 0.0)
        return rotlim;
    return none;
}

int HystereticMaterial::commitState() {
    CrotMax = TrotMax;
    CrotMin = TrotMin;
    CrotPu = TrotPu;
    CrotNu = TrotNu;
    CenergyD = TenergyD;
    CloadIndicator = TloadIndicator;
    Cstress = Tstress;
    Cstrain = Tstrain;
    return 0;
}

int HystereticMaterial::revertToLastCommit() {
    TrotMax = CrotMax;
    TrotMin = CrotMin;
    TrotPu = CrotPu;
    TrotNu = CrotNu;
    TenergyD = CenergyD;
    TloadIndicator = CloadIndicator;
    Tstress = Cstress;
    Tstrain = Cstrain;
    return 0;
}

int HystereticMaterial::revertToStart() {
    CrotMax = 0.0;
    CrotMin = 0.0;
    CrotPu = 0.0;
    CrotNu = 0.0;
    CenergyD = 0.0;
    CloadIndicator = 0;
    Cstress = 0.0;
    Cstrain = 0.0;
    Tstrain = 0.0;
    Tstress = 0.0;
    Ttangent = E1p;
    return 0;
}

UniaxialMaterial *HystereticMaterial::getCopy() {
    // The three-point constructor serves both forms, since the two-point one also stores three
    // points. It derives the slopes, energyA and usable again, which leaves only the history and
    // the tangent to carry over.
    HystereticMaterial *copy =
        new HystereticMaterial(getTag(), mom1p, rot1p, mom2p, rot2p, mom3p, rot3p, mom1n, rot1n,
                               mom2n, rot2n, mom3n, rot3n, pinchX, pinchY, damfc1, damfc2, beta);
    copy->CrotMax = CrotMax;
    copy->CrotMin = CrotMin;
    copy->CrotPu = CrotPu;
    copy->CrotNu = CrotNu;
    copy->CenergyD = CenergyD;
    copy->CloadIndicator = CloadIndicator;
    copy->Cstress = Cstress;
    copy->Cstrain = Cstrain;
    copy->Ttangent = Ttangent;
    return copy;
}

int HystereticMaterial::sendSelf(int commitTag, ObjectChannel &channel) {
    // Positions are shared with recvSelf, so both must change together. Slopes, energyA and usable
    // are not sent, because the receiver derives them from the points.
    Vector data(27);
    data(0) = getTag();
    data(1) = mom1p;
    data(2) = rot1p;
    data(3) = mom2p;
    data(4) = rot2p;
    data(5) = mom3p;
    data(6) = rot3p;
    data(7) = mom1n;
    data(8) = rot1n;
    data(9) = mom2n;
    data(10) = rot2n;
    data(11) = mom3n;
    data(12) = rot3n;
    data(13) = pinchX;
    data(14) = pinchY;
    data(15) = damfc1;
    data(16) = damfc2;
    data(17) = beta;
    data(18) = CrotMax;
    data(19) = CrotMin;
    data(20) = CrotPu;
    data(21) = CrotNu;
    data(22) = CenergyD;
    data(23) = CloadIndicator;
    data(24) = Cstress;
    data(25) = Cstrain;
    // The tangent has no committed counterpart, so the trial value travels.
    data(26) = Ttangent;
    int res = channel.sendVector(getDbTag(), commitTag, data);
    if (res < 0)
        *consoleStream << "HystereticMaterial::sendSelf() - failed to send data\n";
    return res;
}

int HystereticMaterial::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &) {
    Vector data(27);
    int res = channel.recvVector(getDbTag(), commitTag, data);
    if (res < 0) {
        *consoleStream << "HystereticMaterial::recvSelf() - failed to receive data\n";
        return res;
    }
    setTag(intFromReceived(data(0)));
    mom1p = data(1);
    rot1p = data(2);
    mom2p = data(3);
    rot2p = data(4);
    mom3p = data(5);
    rot3p = data(6);
    mom1n = data(7);
    rot1n = data(8);
    mom2n = data(9);
    rot2n = data(10);
    mom3n = data(11);
    rot3n = data(12);
    pinchX = data(13);
    pinchY = data(14);
    damfc1 = data(15);
    damfc2 = data(16);
    beta = data(17);
    CrotMax = data(18);
    CrotMin = data(19);
    CrotPu = data(20);
    CrotNu = data(21);
    CenergyD = data(22);
    CloadIndicator = intFromReceived(data(23));
    Cstress = data(24);
    Cstrain = data(25);
    Ttangent = data(26);
    // Tests directly instead of through checkBackbone, so receiving writes no message about the
    // backbone.
    usable = isOneToOne(rot1p, rot2p, rot3p, rot1n, rot2n, rot3n);
    setEnvelope();
    // Only committed history was received; this brings the trial side level with it.
    revertToLastCommit();
    return res;
}

void HystereticMaterial::Print(MessageStream &s, int) {
    s << "Hysteretic Material, tag: " << getTag() << "\n";
    s << "mom1p: " << mom1p << "\n";
    s << "rot1p: " << rot1p << "\n";
    s << "E1p: " << E1p << "\n";
    s << "mom2p: " << mom2p << "\n";
    s << "rot2p: " << rot2p << "\n";
    s << "E2p: " << E2p << "\n";
    s << "mom3p: " << mom3p << "\n";
    s << "rot3p: " << rot3p << "\n";
    s << "E3p: " << E3p << "\n";
    s << "mom1n: " << mom1n << "\n";
    s << "rot1n: " << rot1n << "\n";
    s << "E1n: " << E1n << "\n";
    s << "mom2n: " << mom2n << "\n";
    s << "rot2n: " << rot2n << "\n";
    s << "E2n: " << E2n << "\n";
    s << "mom3n: " << mom3n << "\n";
    s << "rot3n: " << rot3n << "\n";
    s << "E3n: " << E3n << "\n";
    s << "pinchX: " << pinchX << "\n";
    s << "pinchY: " << pinchY << "\n";
    s << "damfc1: " << damfc1 << "\n";
    s << "damfc2: " << damfc2 << "\n";
    s << "energyA: " << energyA << "\n";
    s << "beta: " << beta << "\n";
}
