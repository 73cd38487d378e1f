/*
 * Computes the force of a hysteretic spring from its deformation: an envelope with yield,
 * hardening, cap and residual force, pinched reloading paths inside it, and strength and stiffness
 * that deteriorate with dissipated energy. The whole history lives in two arrays of equal layout,
 * trial and committed. setTrialStrain always starts from the committed array, works on a local
 * copy and stores it as the trial only on success; commitState and revertToLastCommit copy one
 * array over the other. nameInputs must run before revertToStart, which derives the energy
 * capacities and first state from the named inputs.
 */
#include "material/uniaxial/Pinching.h"

#include <algorithm>
#include <cmath>

#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "persistence/ObjectChannel.h"

namespace {
const int NUM_INPUTS = 19;
// The loading direction is stored as a double because it shares the state arrays with the other
// history values.
const double DIR_NONE = 0.0;
const double DIR_POSITIVE = 1.0;
const double DIR_NEGATIVE = 2.0;
} // namespace

Pinching::Pinching(int tag, const Vector &inputParam)
    : UniaxialMaterial(tag, classTags::uniaxial::Pinching), Es(0.0), Ek(0.0), Ea(0.0), Ed(0.0) {
    // Values that were never given are not read: they count as 0, and the
    // model refuses every trial strain.
    for (int i = 0; i < NUM_INPUTS; i++)
        input[i] = i < inputParam.Size() ? inputParam(i) : 0.0;
    usable = inputParam.Size() >= NUM_INPUTS;

    nameInputs();

    // Each check only warns; the model is built regardless (the commands
    // refuse such values first).
    checkInput(inputParam);
    revertToStart();
}

Pinching::Pinching()
    : UniaxialMaterial(0, classTags::uniaxial::Pinching), Es(0.0), Ek(0.0), Ea(0.0), Ed(0.0) {
    std::fill(input, input + NUM_INPUTS, 0.0);
    // The stiffness ke is a divisor in several methods, so a blank object holds 1 instead of 0
    // until recvSelf fills it.
    input[0] = 1.0;
    usable = false;
    nameInputs();
    std::fill(trial, trial + STATE_SIZE, 0.0);
    std::fill(committed, committed + STATE_SIZE, 0.0);
}

Pinching::~Pinching() = default;

void Pinching::nameInputs() {
    // The named fields are copies of the input array. Whoever changes the array must call this
    // again, as recvSelf does; getCopy and sendSelf read the array and not the fields.
    ke = input[0];
    fyP = input[1];
    fyN = input[2];
    alpha = input[3];
    residual = input[4];
    capSlope = input[5];
    capDispP = input[6];
    capDispN = input[7];
    pinchP = input[8];
    pinchN = input[9];
    kappad = input[10];
    gammaS = input[11];
    gammaK = input[12];
    gammaA = input[13];
    gammaD = input[14];
    cS = input[15];
    cK = input[16];
    cA = input[17];
    cD = input[18];
}

bool Pinching::checkInput(const Vector &inputParam) {
    if (inputParam.Size() < NUM_INPUTS) {
        *consoleStream << "Error: Pinching(): inputParam, size <19\n";
        return false;
    }
    // These locals hide the fields of the same names, so the check judges the vector it was
    // passed.
    const double alpha = inputParam(3);
    const double residual = inputParam(4);
    const double capSlope = inputParam(5);
    const double kappad = inputParam(10);
    bool accepted = true;
    // Each failed check writes its message; all are looked at.
    auto check = [&accepted](bool fine, const char *message) {
        if (!fine) {
            *consoleStream << message << '\a';
            accepted = false;
        }
    };
    bool gammas = true;
    bool exponents = true;
    // Entries 11 to 14 are the gamma factors and 15 to 18 the exponents that go with them.
    for (int i = 11; i < 15; i++)
        gammas = gammas && !(inputParam(i) < 0.0);
    for (int i = 15; i < 19; i++)
        exponents = exponents && !(inputParam(i) < 0.0);
    check(gammas, "Error: Pinching::Pinching  : All gamma values must be >= 0\n");
    check(exponents, "Error: Pinching::Pinching  : All 'c' values must be >= 0\n");
    // Zero passes: the envelopes have a case for a flat cap.
    check(!(capSlope > 0.0), "Error: Pinching::Pinching  : CapSlope must be < 0\n");
    check(!(residual < 0.0 || residual > 1.0),
          "Error: Pinching::Pinching  : Residual must be > 0 and <= 1\n");
    check(!(kappad < 0.0 || kappad > 1.0),
          "Error: Pinching::Pinching  : kappad (dev. point)must be > 0 and <= 1\n");
    check(!(alpha > 0.8 || alpha < -0.8),
          "Error: Pinching::Pinching  : alpha must be < 0.8 and > -0.8\n");
    // With equal slopes the hardening and cap lines are parallel, and kh - kCap, a divisor when
    // setTrialStrain moves the cap point, would be zero at the undeteriorated slope.
    check(alpha != capSlope,
          "Error: Pinching::Pinching  : Error: alfa Hard. can not be equal to alfaCap\n");
    return accepted;
}

void Pinching::envelopePositive(double fy, double a, double dc, double x, double &force,
                                double &tangent) const {
    // With ke 100, fy and fyP 10, a 0.1, dc 0.3, capSlope -0.2 and residual 0.2, yield is at 0.1.
    // A deformation of 0.2 gives 10 + 10 * 0.1 = 11, and the cap force rc is 12. Past the cap the
    // force falls by 20 per unit, so 0.5 gives 8, and from dres = 0.3 + (2 - 12) / -20 = 0.8 on it
    // stays at 2.
    const double dy = fy / ke;
    const double capStiff = capSlope * ke;
    if (x < 0.0) {
        force = 0.0;
        tangent = 0.0;
        return;
    }

    double rc;
    double R;
    if (dy < dc) {
        if (x <= dy) {
            force = ke * x;
            tangent = ke;
            return;
        }
        if (x <= dc) {
            force = fy + a * ke * (x - dy);
            tangent = a * ke;
            return;
        }
        rc = fy + ke * a * (dc - dy);
        // The residual force is a share of the input yield force, not of the deteriorated fy
        // passed in.
        R = residual * fyP;
    } else {
        // The cap comes at or before yield, so there is no hardening part: the line is elastic up
        // to dc, and the residual is a share of the force reached there.
        if (x <= dc) {
            force = ke * x;
            tangent = ke;
            return;
        }
        rc = ke * dc;
        R = residual * rc;
    }

    // A flat cap never comes down to the residual force.
    const double dres = dc + (R - rc) / capStiff;
    // The test for a zero slope has to come first, since dres was then divided by zero and cannot
    // be compared meaningfully.
    if (capStiff == 0.0 || x <= dres) {
        force = rc + capStiff * (x - dc);
        tangent = capStiff;
    } else {
        force = R;
        tangent = 0.0;
    }
}

void Pinching::envelopeNegative(double fy, double a, double dc, double x, double &force,
                                double &tangent) const {
    // Mirror of envelopePositive with fy, dc and x negative, so the comparisons turn round: dy >
    // dc means that yield comes before the cap. With fy -10, ke 100 and a 0.1, a deformation of
    // -0.2 gives -10 + 10 * -0.1 = -11 while dc lies beyond it.
    const double dy = fy / ke;
    const double capStiff = capSlope * ke;
    if (x > 0.0) {
        force = 0.0;
        tangent = 0.0;
        return;
    }

    double rc;
    double R;
    if (dy > dc) {
        if (x >= dy) {
            force = ke * x;
            tangent = ke;
            return;
        }
        if (x >= dc) {
            force = fy + a * ke * (x - dy);
            tangent = a * ke;
            return;
        }
        rc = fy + ke * a * (dc - dy);
        R = residual * fyN;
    } else {
        if (x >= dc) {
            force = ke * x;
            tangent = ke;
            return;
        }
        rc = ke * dc;
        R = residual * rc;
    }

    const double dres = dc + (R - rc) / capStiff;
    if (capStiff == 0.0 || x >= dres) {
        force = rc + capStiff * (x - dc);
        tangent = capStiff;
    } else {
        force = R;
        tangent = 0.0;
    }
}

int Pinching::setTrialStrain(double d, double) {
    if (!usable)
        return -1;
    // Working on a copy of the committed state keeps repeated trials within one step from adding
    // up their energy or deterioration, and leaves the stored trial alone if this one is refused.
    double w[STATE_SIZE];
    std::copy(committed, committed + STATE_SIZE, w);

    const double dCommitted = committed[D];
    const double fCommitted = committed[F];
    const double dd = d - dCommitted;

    // Only the working copy gets a direction. The reversal tests below read the committed one, so
    // the first step from the start is not taken for a reversal.
    if (w[DIRECTION] == DIR_NONE)
        w[DIRECTION] = (dd >= 0.0) ? DIR_POSITIVE : DIR_NEGATIVE;

    // The deviation factor is the input value at every trial.
    const double kd = kappad;

    double bk = 0.0;
    double f = 0.0;
    double tangent = 0.0;

    // Unloading stiffness after a reversal, degraded with the energy
    // dissipated since the last one.
    auto degradeUnloading = [&]() {
        // Ei is the elastic energy that unloading would give back: a force of 10 at stiffness 100
        // holds 0.5. With ENERGY_STEP and ENERGY_TOTAL at 1.5, Ek 20 and cK 1, bk is 1 / 19, about
        // 0.053, and a KR of 100 gives a KU of about 94.7. The secant between the two extreme
        // points is the lower bound for KU.
        const double Ei = fCommitted * fCommitted / (2.0 * w[KU]);
        if (gammaK != 0.0) {
            bk = std::pow((w[ENERGY_STEP] - Ei) / (Ek - (w[ENERGY_TOTAL] - Ei)), cK);
            w[KU] = (1.0 - bk) * w[KR];
            const double kSecant = (w[F_MAX] - w[F_MIN]) / (w[D_MAX] - w[D_MIN]);
            if (w[KU] < kSecant)
                w[KU] = kSecant;
        }
    };

    if (dd >= 0.0) {
        if (committed[DIRECTION] == DIR_NEGATIVE) {
            w[DIRECTION] = DIR_POSITIVE;
            degradeUnloading();
            if (fCommitted < 0.0) {
                // The deformation at which the unloading line reaches zero force: from -0.2 with
                // force -11 and stiffness 100 it is -0.2 + 0.11 = -0.09.
                w[Z_POS] = dCommitted - fCommitted / w[KU];
                // A crossing at zero deformation is nudged to 1e-9, because the branch choice
                // below reads a Z_POS within 1e-10 of zero as no crossing at all.
                if (std::fabs(w[D_MAX] - fyP / ke) >= 1.0e-10 &&
                    std::fabs(dCommitted - fCommitted / w[KU]) <= 1.0e-10)
                    w[Z_POS] = 1.0e-9;
            }
            // The reversal began at the minimum itself. Z_NEG is put next to the new crossing, so
            // turning back before the force changes sign aims from there to the minimum.
            if (std::fabs(w[D_MIN] - dCommitted) <= 1.0e-10)
                w[Z_NEG] = w[Z_POS] + 1.0e-10;
        }

        if (d >= w[D_MAX]) {
            envelopePositive(w[FY_POS], w[ALPHA_POS], w[CAP_POS], d, f, tangent);
            w[D_MAX] = d;
            w[F_MAX] = f;
        } else if (std::fabs(w[Z_POS]) > 1.0e-10) {
            double unused;
            // The force at the old maximum is read again from the envelope, since deterioration
            // may have changed the envelope or D_MAX since it was stored.
            envelopePositive(w[FY_POS], w[ALPHA_POS], w[CAP_POS], w[D_MAX], w[F_MAX], unused);
            const double zPos = w[Z_POS];
            const double ku = w[KU];
            // Reloading runs in two lines, from the crossing zPos to a break point at dv and on to
            // the peak. With zPos -0.09, D_MAX 0.2, F_MAX 11, ku 100, and pinchP and kd 0.5, kp is
            // 5.5 / 0.29, about 19; dv is (0.2 - 0.11) * 0.5 = 0.045 and fv about 2.56. The second
            // line then rises at about 54.
            const double fp = pinchP * w[F_MAX];
            const double kp = fp / (w[D_MAX] - zPos);
            const double dv = (w[D_MAX] - w[F_MAX] / ku) * kd;
            const double fv = (dv - zPos) * kp;
            // The line of stiffness ku through the committed point. Taking the smaller of this and
            // the reloading line lets the force follow ku until the two meet.
            const double fe = fCommitted + ku * dd;

            double kt;
            if (d < zPos) {
                f = fe;
                kt = ku;
            } else if (zPos > dv) {
                // The crossing already lies past the break point, so one straight line leads to
                // the peak.
                kt = w[F_MAX] / (w[D_MAX] - zPos);
                f = std::min(fe, (d - zPos) * kt);
            } else if (d < dv) {
                kt = kp;
                f = std::min(fe, (d - zPos) * kp);
            } else {
                kt = (w[F_MAX] - fv) / (w[D_MAX] - dv);
                f = std::min(fe, fv + (d - dv) * kt);
            }
            // The tangent belongs to whichever line gave the force.
            tangent = (std::fabs(f - fe) < 1.0e-10) ? ku : kt;
        } else if (d > 0.0) {
            // With no crossing recorded, the envelope on the side of d answers. First loading
            // below yield comes this way, because D_MAX starts at fyP / ke.
            envelopePositive(w[FY_POS], w[ALPHA_POS], w[CAP_POS], d, f, tangent);
        } else {
            envelopeNegative(w[FY_NEG], w[ALPHA_NEG], w[CAP_NEG], d, f, tangent);
        }
    } else {
        if (committed[DIRECTION] == DIR_POSITIVE) {
            w[DIRECTION] = DIR_NEGATIVE;
            degradeUnloading();
            // With the unloading stiffness used up there is no branch to
            // follow: the trial is refused and nothing of it is kept.
            if (w[KU] <= 1.0e-7) {
                *consoleStream << "Pinching::setTrialStrain - unloading stiffness " << w[KU]
                               << " exhausted at deformation " << d << "\n";
                return -1;
            }
            if (fCommitted > 0.0) {
                // Same crossing as on the positive side: from 0.2 with force 11 and stiffness 100
                // it is 0.2 - 0.11 = 0.09.
                w[Z_NEG] = dCommitted - fCommitted / w[KU];
                if (std::fabs(w[D_MIN] - fyN / ke) >= 1.0e-10 &&
                    std::fabs(dCommitted - fCommitted / w[KU]) <= 1.0e-10)
                    w[Z_NEG] = 1.0e-9;
            }
            if (std::fabs(w[D_MAX] - dCommitted) <= 1.0e-10)
                w[Z_POS] = w[Z_NEG] - 1.0e-10;
        }

        if (d < w[D_MIN]) {
            envelopeNegative(w[FY_NEG], w[ALPHA_NEG], w[CAP_NEG], d, f, tangent);
            w[D_MIN] = d;
            w[F_MIN] = f;
        } else if (std::fabs(w[Z_NEG]) > 1.0e-10) {
            double unused;
            envelopeNegative(w[FY_NEG], w[ALPHA_NEG], w[CAP_NEG], w[D_MIN], w[F_MIN], unused);
            const double zNeg = w[Z_NEG];
            const double ku = w[KU];
            // Forces and target are negative on this side, so std::max does what std::min does
            // above: of -8 on the ku line and -5 on the reloading line, -5 is taken.
            const double fp = pinchN * w[F_MIN];
            const double kp = fp / (w[D_MIN] - zNeg);
            const double dv = (w[D_MIN] - w[F_MIN] / ku) * kd;
            const double fv = (dv - zNeg) * kp;
            const double fe = fCommitted + ku * dd;

            double kt;
            if (d > zNeg) {
                f = fe;
                kt = ku;
            } else if (zNeg >= dv) {
                if (d > dv) {
                    kt = kp;
                    f = std::max(fe, (d - zNeg) * kp);
                } else {
                    kt = (w[F_MIN] - fv) / (w[D_MIN] - dv);
                    f = std::max(fe, fv + (d - dv) * kt);
                }
            } else {
                kt = w[F_MIN] / (w[D_MIN] - zNeg);
                f = std::max(fe, (d - zNeg) * kt);
            }
            tangent = (std::fabs(f - fe) < 1.0e-10) ? ku : kt;
        } else if (d > 0.0) {
            envelopePositive(w[FY_POS], w[ALPHA_POS], w[CAP_POS], d, f, tangent);
        } else {
            envelopeNegative(w[FY_NEG], w[ALPHA_NEG], w[CAP_NEG], d, f, tangent);
        }
    }

    // Trapezoid between the committed and the new point: forces 10 and 12 over a step of 0.1 add
    // 1.1. The sign is kept, so energy given back on unloading is subtracted.
    const double dE = (f + fCommitted) * dd * 0.5;
    w[ENERGY_STEP] += dE;
    w[ENERGY_TOTAL] += dE;

    if (gammaS != 0.0 || gammaA != 0.0 || gammaD != 0.0) {
        const double Et = w[ENERGY_TOTAL];
        // A capacity of zero means its gamma factor is zero, so that mode is left out of the test.
        // Only a message is written; the calculation continues.
        if ((Es != 0.0 && Et >= Es) || (Ek != 0.0 && Et >= Ek) || (Ea != 0.0 && Et >= Ea) ||
            (Ed != 0.0 && Et >= Ed))
            *consoleStream
                << "Error: Pinching::setTrialStrain  : Total Energy greater than capacity" << '\a';

        const double Estep = w[ENERGY_STEP];
        // Each factor compares the step's energy with the capacity still left. With Estep 1, Es
        // 20, Et 4 and cS 1, bs is 1 / 16 = 0.0625, which lowers a yield force of 10 to 9.375.
        const double bs = (gammaS != 0.0) ? std::pow(Estep / (Es - Et), cS) : 0.0;
        const double ba = (gammaA != 0.0) ? std::pow(Estep / (Ea - Et), cA) : 0.0;
        const double bd = (gammaD != 0.0) ? std::pow(Estep / (Ed - Et), cD) : 0.0;

        if (bs >= 1.0 || bk >= 1.0 || ba >= 1.0)
            *consoleStream << "Error: Pinching::setTrialStrain  : Beta greater than one" << '\a';

        // The energy has now been used for deterioration, so the next step starts counting from
        // zero.
        w[ENERGY_STEP] = 0.0;

        const double kCap = ke * capSlope;
        if (dd >= 0.0) {
            w[FY_POS] *= (1.0 - bs);
            w[ALPHA_POS] *= (1.0 - bs);
            w[CAP_FORCE_POS] *= (1.0 - bd);
            // Moving the extreme deformation outward makes later reloading aim at a more distant
            // peak and so become softer.
            w[D_MAX] *= (1.0 + ba);
            const double kh = ke * w[ALPHA_POS];
            // Finds where the cap line, with CAP_FORCE_POS as its force at zero deformation, meets
            // the elastic or the hardening line, and takes the further point. With ke 100, yield
            // force 10, kh 10, kCap -20 and intercept 18, these are 18 / 120 = 0.15 and (1 + 18 -
            // 10) / 30 = 0.3, so the cap is at 0.3.
            w[CAP_POS] =
                std::max(w[CAP_FORCE_POS] / (ke - kCap),
                         (kh * (w[FY_POS] / ke) + w[CAP_FORCE_POS] - w[FY_POS]) / (kh - kCap));
        } else {
            w[FY_NEG] *= (1.0 - bs);
            w[ALPHA_NEG] *= (1.0 - bs);
            w[CAP_FORCE_NEG] *= (1.0 - bd);
            w[D_MIN] *= (1.0 + ba);
            const double kh = ke * w[ALPHA_NEG];
            w[CAP_NEG] =
                std::min(w[CAP_FORCE_NEG] / (ke - kCap),
                         (kh * (w[FY_NEG] / ke) + w[CAP_FORCE_NEG] - w[FY_NEG]) / (kh - kCap));
        }
        // The current unloading stiffness becomes the base that the next reversal reduces.
        w[KR] = w[KU];
    }

    w[D] = d;
    w[F] = f;
    w[TANGENT] = tangent;
    std::copy(w, w + STATE_SIZE, trial);
    return 0;
}

int Pinching::commitState() {
    std::copy(trial, trial + STATE_SIZE, committed);
    return 0;
}

int Pinching::revertToLastCommit() {
    std::copy(committed, committed + STATE_SIZE, trial);
    return 0;
}

int Pinching::revertToStart() {
    const double kh = ke * alpha;
    const double dyP = fyP / ke;
    const double dyN = fyN / ke;
    // Capacities are multiples of fyP times the yield deformation: gammaS 20, fyP 10 and ke 100
    // give 20 * 10 * 0.1 = 20.
    Es = gammaS * fyP * dyP;
    Ek = gammaK * fyP * dyP;
    Ea = gammaA * fyP * dyP;
    Ed = gammaD * fyP * dyP;

    // Cap forces on the hardening lines and the cap lines' intercepts at
    // zero deformation.
    const double fcP = fyP + kh * (capDispP - dyP);
    const double fcN = fyN + kh * (capDispN - dyN);

    trial[TANGENT] = ke;
    trial[KU] = ke;
    trial[KR] = ke;
    trial[ENERGY_TOTAL] = 0.0;
    trial[ENERGY_STEP] = 0.0;
    trial[Z_NEG] = 0.0;
    trial[Z_POS] = 0.0;
    trial[DIRECTION] = DIR_NONE;
    // The extremes start at the yield points and not at zero, so that loading below yield does not
    // count as a new peak.
    trial[D_MAX] = dyP;
    trial[D_MIN] = dyN;
    trial[FY_POS] = fyP;
    trial[FY_NEG] = fyN;
    trial[CAP_POS] = capDispP;
    trial[CAP_NEG] = capDispN;
    trial[F] = 0.0;
    trial[D] = 0.0;
    trial[F_MAX] = fyP;
    trial[F_MIN] = fyN;
    trial[ALPHA_POS] = alpha;
    trial[ALPHA_NEG] = alpha;
    // With a cap force of 12 at 0.3, ke 100 and capSlope -0.2, the intercept is 12 + 6 = 18.
    trial[CAP_FORCE_POS] = fcP - ke * capDispP * capSlope;
    trial[CAP_FORCE_NEG] = fcN - ke * capDispN * capSlope;

    std::copy(trial, trial + STATE_SIZE, committed);
    return 0;
}

UniaxialMaterial *Pinching::getCopy() {
    Vector values(NUM_INPUTS);
    for (int i = 0; i < NUM_INPUTS; i++)
        values(i) = input[i];
    Pinching *copy = new Pinching(getTag(), values);
    // The constructor has reset the new object to its start state, so both arrays are overwritten
    // afterwards.
    std::copy(trial, trial + STATE_SIZE, copy->trial);
    std::copy(committed, committed + STATE_SIZE, copy->committed);
    return copy;
}

// One Vector: the tag, whether the model was given all its values, the
// nineteen inputs, the four energies derived from them and the committed
// state.
int Pinching::sendSelf(int commitTag, ObjectChannel &channel) {
    Vector data(2 + NUM_INPUTS + 4 + STATE_SIZE);
    // The running index fixes the record layout; recvSelf must read in the same order.
    int k = 0;
    data(k++) = getTag();
    data(k++) = usable ? 1.0 : 0.0;
    for (int i = 0; i < NUM_INPUTS; i++)
        data(k++) = input[i];
    data(k++) = Es;
    data(k++) = Ek;
    data(k++) = Ea;
    data(k++) = Ed;
    for (int i = 0; i < STATE_SIZE; i++)
        data(k++) = committed[i];
    if (channel.sendVector(getDbTag(), commitTag, data) < 0) {
        *consoleStream << "Pinching::sendSelf() - failed to send data\n";
        return -1;
    }
    return 0;
}

int Pinching::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &) {
    Vector data(2 + NUM_INPUTS + 4 + STATE_SIZE);
    if (channel.recvVector(getDbTag(), commitTag, data) < 0) {
        *consoleStream << "Pinching::recvSelf() - failed to receive data\n";
        return -1;
    }
    int k = 0;
    setTag(intFromReceived(data(k++)));
    usable = data(k++) == 1.0;
    for (int i = 0; i < NUM_INPUTS; i++)
        input[i] = data(k++);
    // The named fields still hold the old values until this call.
    nameInputs();
    // Read from the record, because the code that computes them, revertToStart, would also wipe
    // the state.
    Es = data(k++);
    Ek = data(k++);
    Ea = data(k++);
    Ed = data(k++);
    for (int i = 0; i < STATE_SIZE; i++)
        committed[i] = data(k++);
    // The record holds no trial state, so the restored object resumes from its last commit.
    std::copy(committed, committed + STATE_SIZE, trial);
    return 0;
}

void Pinching::Print(MessageStream &s, int) {
    s << "BondSlipMaterial Tag: " << getTag() << "\n";
    // These are trial values, so a step not yet committed shows up here.
    s << "D : " << trial[D] << "\n";
    s << "EK: " << trial[TANGENT] << "\n";
    s << "F : " << trial[F] << "\n";
    s << "Input Parameters:\n";
    s << "\n";
}
