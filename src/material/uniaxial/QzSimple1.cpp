/*
 * Finds, for an imposed displacement, the one force that a near field, a gap and a far field in
 * series must all carry. setTrialStrain walks to the new displacement in sub-steps, and in each a
 * local iteration offers a trial force to the components, which answer with their own
 * displacement, force and tangent. The near field and suction curves start from committed values,
 * so commitState decides what counts as loading history. The components divide by Qult, z50 and
 * the tangents, so revertToStart must have succeeded, or a message been received, before a trial.
 */
#include "material/uniaxial/QzSimple1.h"

#include <cmath>

#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "persistence/ObjectChannel.h"

using soilspring::signOf;

namespace {} // namespace

int QzSimple1::maxIterations = 20;
// Used as a fraction of Qult in the force checks, but as a plain displacement in getGap.
double QzSimple1::tolerance = 1.0e-12;

// revertToStart does the real set-up: it limits suction and dashpot, derives the constants and
// commits an unloaded state. When it succeeds, initialTangent is therefore the tangent of the
// unloaded spring.
QzSimple1::QzSimple1(int tag, int QzType_, double Qult_, double z50_, double suction_,
                     double dashpot_)
    : UniaxialMaterial(tag, classTags::uniaxial::QzSimple1), QzType(QzType_), Qult(Qult_),
      z50(z50_), suction(suction_), dashpot(dashpot_) {
    // A spring whose constants cannot be set (its message is written)
    // refuses every trial deformation.
    if (revertToStart() < 0)
        usable = false;
    initialTangent = Ttangent;
}

// Zeroes every constant and state value for a spring that recvSelf will fill. Until then
// revertToStart returns -1, because Qult and z50 are not positive.
QzSimple1::QzSimple1()
    : UniaxialMaterial(0, classTags::uniaxial::QzSimple1), QzType(0), Qult(0.0), z50(0.0),
      suction(0.0), dashpot(0.0), zref(0.0), np(0.0), Elast(0.0), maxElast(0.0), nd(0.0), kFar(0.0),
      kNF(0.0), CNF_qinr(0.0), CNF_qinl(0.0), CNF_zinr(0.0), CNF_zinl(0.0), CNF_q(0.0), CNF_z(0.0),
      CNF_tang(0.0), TNF_qinr(0.0), TNF_qinl(0.0), TNF_zinr(0.0), TNF_zinl(0.0), TNF_q(0.0),
      TNF_z(0.0), TNF_tang(0.0), CSuction_qin(0.0), CSuction_zin(0.0), CSuction_q(0.0),
      CSuction_z(0.0), CSuction_tang(0.0), TSuction_qin(0.0), TSuction_zin(0.0), TSuction_q(0.0),
      TSuction_z(0.0), TSuction_tang(0.0), CClose_q(0.0), CClose_z(0.0), CClose_tang(0.0),
      TClose_q(0.0), TClose_z(0.0), TClose_tang(0.0), CGap_z(0.0), CGap_q(0.0), CGap_tang(0.0),
      TGap_z(0.0), TGap_q(0.0), TGap_tang(0.0), CFar_z(0.0), CFar_q(0.0), CFar_tang(0.0),
      TFar_z(0.0), TFar_q(0.0), TFar_tang(0.0), Cz(0.0), Cq(0.0), Ctangent(0.0), Tz(0.0), Tq(0.0),
      Ttangent(0.0), TzRate(0.0), initialTangent(0.0) {
    maxIterations = 20;
    tolerance = 1.0e-12;
}

QzSimple1::~QzSimple1() = default;

void QzSimple1::getFarField(double z) {
    TFar_z = z;
    TFar_tang = kFar;
    TFar_q = TFar_tang * TFar_z;
}

void QzSimple1::getNearField(double zlast, double dz, double dz_old) {
    // The floor keeps the divisions by TNF_tang in setTrialStrain finite where the curve flattens
    // near Qult.
    const double minTangent = 1.0e-4 * Qult / z50;

    // Damp a step that oscillates in sign without shrinking; a wild one is
    // sent back to the middle of the elastic range.
    dz = soilspring::dampedStep(dz, dz_old);
    // A negative product means the step changed sign since the last iteration. The replacement
    // step makes zlast + dz equal the midpoint of the two displacement bounds.
    if (dz_old * dz < -z50 * z50)
        dz = (TNF_zinr + TNF_zinl) / 2.0 - zlast;

    TNF_z = zlast + dz;
    const double NFdz = TNF_z - CNF_z;

    // So close to the committed point the curve need not be evaluated: the force moves along the
    // present tangent, and the bounds stay as they are.
    if (std::fabs(NFdz * TNF_tang / Qult) < 3.0 * tolerance) {
        TNF_q = TNF_q + dz * TNF_tang;
        if (std::fabs(TNF_q) >= Qult) {
            TNF_q = signOf(TNF_q) * (1.0 - tolerance) * Qult;
            TNF_tang = minTangent;
        }
        return;
    }

    // An earlier iteration may have rebuilt the bounds for a reversal that this one no longer
    // makes, so each evaluation starts again from the committed bounds.
    if (TNF_qinr != CNF_qinr || TNF_qinl != CNF_qinl) {
        TNF_qinr = CNF_qinr;
        TNF_qinl = CNF_qinl;
        TNF_zinr = CNF_zinr;
        TNF_zinl = CNF_zinl;
    }

    // Unloading after yield rebuilds the elastic range from the committed
    // point; a wide unloading range widens it.
    bool changeElasticRange = false;
    // With Elast 0.2 and maxElast 0.7, unloading from 0.6 Qult with a left bound of -0.2 Qult
    // spans 0.8 Qult, more than 0.4 Qult. Elast becomes 0.4, is cut to 0.35, and the new range
    // runs from 0.6 Qult down to -0.1 Qult.
    if (CNF_q > CNF_qinr && NFdz < 0.0) {
        changeElasticRange = true;
        if (CNF_q - CNF_qinl > 2.0 * Qult * Elast) {
            Elast = (CNF_q - CNF_qinl) / (2.0 * Qult);
            if (Elast > maxElast / 2.0)
                Elast = maxElast / 2.0;
        }
        TNF_qinr = CNF_q;
        TNF_qinl = TNF_qinr - 2.0 * Qult * Elast;
        TNF_zinr = CNF_z;
        TNF_zinl = TNF_zinr - (TNF_qinr - TNF_qinl) / kNF;
    }
    // Mirror case: the committed point becomes the left bound and the right bound is measured up
    // from it.
    if (CNF_q < CNF_qinl && NFdz > 0.0) {
        changeElasticRange = true;
        if (CNF_qinr - CNF_q > 2.0 * Qult * Elast) {
            Elast = (CNF_qinr - CNF_q) / (2.0 * Qult);
            if (Elast > maxElast / 2.0)
                Elast = maxElast / 2.0;
        }
        TNF_qinl = CNF_q;
        TNF_qinr = TNF_qinl + 2.0 * Qult * Elast;
        TNF_zinl = CNF_z;
        TNF_zinr = TNF_zinl + (TNF_qinr - TNF_qinl) / kNF;
    }

    // The bound passed is half the displacement width of the rebuilt range, for example 2e-5 z50
    // when Elast is 0.2.
    if (changeElasticRange)
        dz = soilspring::limitedStep(dz, Elast * Qult / kNF);

    // Repeated because dz may just have been shortened. NFdz keeps its earlier value and still
    // gives the loading direction.
    TNF_z = zlast + dz;

    const soilspring::ForceTangent curve = soilspring::nearFieldCurve(
        TNF_z, NFdz >= 0.0, {TNF_qinr, TNF_qinl, TNF_zinr, TNF_zinl}, Qult, zref, np, kNF);
    TNF_q = curve.force;
    TNF_tang = curve.tangent;

    // Holding the force just inside Qult leaves the curve a remaining capacity above zero.
    if (std::fabs(TNF_q) >= Qult) {
        TNF_q = signOf(TNF_q) * (1.0 - tolerance) * Qult;
        TNF_tang = minTangent;
    }

    if (TNF_tang <= minTangent)
        TNF_tang = minTangent;
}

void QzSimple1::getGap(double zlast, double dz) {
    // The gap may open or close, but a step may not carry it across zero.
    TGap_z = zlast + dz;
    // The closure stiffness changes by a factor of a million at zero, so a step sized with one
    // side's tangent is meaningless on the other. From 0.01 with a step of -0.03 the gap stops at
    // -1e-12, and the next iteration uses the closed stiffness.
    if (zlast > 0.0 && TGap_z < -tolerance)
        dz = -tolerance - zlast;
    if (zlast < 0.0 && TGap_z > tolerance)
        dz = tolerance - zlast;

    TGap_z = zlast + dz;

    getClosure(zlast, dz);
    getSuction(zlast, dz);

    // Closure and suction share one displacement, so their forces and tangents add, unlike the
    // series sum in setTrialStrain.
    TGap_q = TSuction_q + TClose_q;
    TGap_tang = TSuction_tang + TClose_tang;
}

void QzSimple1::getClosure(double zlast, double dz) {
    // Stiff in bearing (compression negative), nearly free in tension.
    TClose_z = zlast + dz;
    // Exactly zero counts as closed. Each branch is a straight line through the origin, so the
    // force depends on the present displacement alone and needs no history.
    if (TClose_z > 0.0)
        TClose_tang = 0.001 * Qult / z50;
    else
        TClose_tang = 1000.0 * Qult / z50;
    TClose_q = TClose_z * TClose_tang;
}

void QzSimple1::getSuction(double zlast, double dz) {
    const double minTangent = 1.0e-4 * Qult / z50;
    TSuction_z = zlast + dz;
    const double suctionDz = TSuction_z - CSuction_z;
    // At most a tenth of Qult and never zero, since setSoilConstants holds suction between 1e-12
    // and 0.1.
    const double cap = suction * Qult;

    // The same shortcut as in the near field: next to the committed point the force follows the
    // present tangent, held just below the cap.
    if (std::fabs(suctionDz * TSuction_tang / Qult) < 3.0 * tolerance) {
        TSuction_q = TSuction_q + dz * TSuction_tang;
        if (std::fabs(TSuction_q) >= cap)
            TSuction_q = signOf(TSuction_q) * (1.0 - 1.0e-8) * cap;
        return;
    }

    // Drops a reversal point set by an earlier iteration before testing for one again.
    TSuction_qin = CSuction_qin;
    TSuction_zin = CSuction_zin;

    // A reversal starts a new curve from the committed point.
    // A reversal starts a new curve from the committed point.
    if (soilspring::turnsBack(CSuction_z, CSuction_zin, suctionDz)) {
        TSuction_qin = CSuction_q;
        TSuction_zin = CSuction_z;
    }

    const soilspring::ForceTangent curve = soilspring::dragCurve(
        TSuction_z, suctionDz >= 0.0, TSuction_qin, TSuction_zin, cap, 0.5 * z50, nd);
    TSuction_q = curve.force;
    TSuction_tang = curve.tangent;

    if (std::fabs(TSuction_q) >= cap)
        TSuction_q = signOf(TSuction_q) * (1.0 - tolerance) * cap;

    if (TSuction_tang <= minTangent)
        TSuction_tang = minTangent;
}

int QzSimple1::setTrialStrain(double newz, double zRate) {
    // Refused before the rate or any other trial value is touched.
    if (!usable)
        return -1;
    TzRate = zRate;
    return soilspring::walkSubSteps(
        "QzSimple1", newz, Tz, Ttangent, Qult, z50, [this](double step) {
            // First guess of the force change, from the tangent of the spring as a whole. Later
            // passes replace it with a correction.
            double dq = Ttangent * step;
            double dz_nf = 0.0;

            // At most 19 passes with the limit of 20. The component values carry over from one
            // pass to the next.
            for (int j = 1; j < maxIterations; j++) {
                Tq = Tq + dq;
                if (std::fabs(Tq) > (1.0 - tolerance) * Qult)
                    Tq = signOf(Tq) * (1.0 - tolerance) * Qult;

                // The first pass has no previous step, so it passes the same one twice: the
                // product cannot be negative and no oscillation is seen.
                const double dz_nf_old = (j == 1) ? (Tq - TNF_q) / TNF_tang : dz_nf;
                dz_nf = (Tq - TNF_q) / TNF_tang;
                getNearField(TNF_z, dz_nf, dz_nf_old);

                const double dz_gap = (Tq - TGap_q) / TGap_tang;
                getGap(TGap_z, dz_gap);

                // The far field is linear, so this single correction brings its force to Tq, apart
                // from rounding.
                const double dz_far = (Tq - TFar_q) / kFar;
                getFarField(TFar_z + dz_far);

                // Compliances add in series, so the softest part governs. For clay with the gap
                // closed, stiffnesses of 0.525, 10000 and about 1000 in units of Qult/z50 give
                // about 0.5247.
                Ttangent = 1.0 / (1.0 / kFar + 1.0 / TNF_tang + 1.0 / TGap_tang);

                // Converged when the three component forces differ from Tq by less than the
                // tolerance times Qult on average.
                if ((std::fabs(Tq - TFar_q) + std::fabs(Tq - TGap_q) + std::fabs(Tq - TNF_q)) /
                        (3.0 * Qult) <
                    tolerance)
                    break;

                // Each component's displacement is first extrapolated along its tangent to the
                // force Tq. What the sum still lacks to reach Tz, times the series tangent, is the
                // next force correction.
                dq = Ttangent *
                     (Tz - (TGap_z + (Tq - TGap_q) / TGap_tang) -
                      (TNF_z + (Tq - TNF_q) / TNF_tang) - (TFar_z + (Tq - TFar_q) / kFar));
            }
        });
}

double QzSimple1::farFieldShare() const {
    // The far field's part of the total compliance: in the clay example above about 0.9994, and
    // much less once the gap opens and its tangent drops.
    const double atRest = (1.0 / kFar) / (1.0 / kFar + 1.0 / TGap_tang + 1.0 / TNF_tang);
    return soilspring::farFieldShare(TFar_z, CFar_z, Tz, Cz, atRest);
}

double QzSimple1::getStress() {
    // Tq is the force without the dashpot. The rate part is worked out at each call, and its share
    // uses committed displacements, so it depends on whether commitState has run.
    return soilspring::forceWithDashpot(Tq, dashpot, TzRate, farFieldShare(), Qult, tolerance);
}

double QzSimple1::getDampingTangent() {
    return soilspring::dashpotTangent(dashpot, farFieldShare(), kFar);
}

// Each committed value beside the trial value it is committed from: the
// whole state, which commitState and revertToLastCommit copy one way or the
// other. Elast is not part of it.
std::array<soilspring::StatePair, 24> QzSimple1::committedAndTrial() {
    // In each pair the committed value comes first. The pointers aim into this object, and TzRate
    // is not among them, so a revert leaves the rate alone.
    return {{// the spring as a whole
             {&Cz, &Tz},
             {&Cq, &Tq},
             {&Ctangent, &Ttangent},
             // near field
             {&CNF_qinr, &TNF_qinr},
             {&CNF_qinl, &TNF_qinl},
             {&CNF_zinr, &TNF_zinr},
             {&CNF_zinl, &TNF_zinl},
             {&CNF_q, &TNF_q},
             {&CNF_z, &TNF_z},
             {&CNF_tang, &TNF_tang},
             // suction
             {&CSuction_qin, &TSuction_qin},
             {&CSuction_zin, &TSuction_zin},
             {&CSuction_q, &TSuction_q},
             {&CSuction_z, &TSuction_z},
             {&CSuction_tang, &TSuction_tang},
             // closure
             {&CClose_q, &TClose_q},
             {&CClose_z, &TClose_z},
             {&CClose_tang, &TClose_tang},
             // gap
             {&CGap_z, &TGap_z},
             {&CGap_q, &TGap_q},
             {&CGap_tang, &TGap_tang},
             // far field
             {&CFar_z, &TFar_z},
             {&CFar_q, &TFar_q},
             {&CFar_tang, &TFar_tang}}};
}

int QzSimple1::commitState() {
    soilspring::commit(committedAndTrial());
    return 0;
}

int QzSimple1::revertToLastCommit() {
    soilspring::revert(committedAndTrial());
    return 0;
}

int QzSimple1::setSoilConstants() {
    // A tiny positive suction instead of zero keeps the suction cap and its starting tangent above
    // zero.
    if (suction <= 1.0e-12)
        suction = 1.0e-12;
    if (suction > 0.1) {
        suction = 0.1;
        *consoleStream << "QzSimple1::QzSimple1 -- setting suction to max value of 0.1\n";
    }
    if (dashpot < 0.0)
        dashpot = 0.0;

    // Checked before the type because every stiffness below is a multiple of Qult / z50.
    if (Qult <= 0.0 || z50 <= 0.0) {
        *consoleStream << "QzSimple1::QzSimple1 -- only accepts positive nonzero Qult and z50\n";
        return -1;
    }
    // For clay with Qult 100 and z50 0.01, zref is 0.0035 and kFar is 5250; the elastic range
    // starts at 20 either side of zero and Elast may grow to 0.35.
    if (QzType == 1) {
        // Clay.
        zref = 0.35 * z50;
        np = 1.2;
        Elast = 0.2;
        maxElast = 0.7;
        nd = 1.0;
        kFar = 0.525 * Qult / z50;
    } else if (QzType == 2) {
        // Sand.
        zref = 12.3 * z50;
        np = 5.5;
        Elast = 0.3;
        maxElast = 0.7;
        nd = 1.0;
        kFar = 1.39 * Qult / z50;
    } else {
        *consoleStream << "QzSimple1::QzSimple1 -- only accepts QzType of 1 or 2\n";
        return -1;
    }
    return 0;
}

int QzSimple1::revertToStart() {
    maxIterations = 20;
    tolerance = 1.0e-12;

    // Must come first: the tangents and bounds below are built from these constants. On failure
    // the state values are left as they were.
    if (setSoilConstants() < 0)
        return -1;

    TFar_z = 0.0;
    TFar_q = 0.0;
    TFar_tang = kFar;

    TSuction_qin = 0.0;
    TSuction_zin = 0.0;
    TSuction_q = 0.0;
    TSuction_z = 0.0;
    TSuction_tang = nd * (suction * Qult) / (0.5 * z50);

    kNF = 1.0e4 * Qult / z50;
    TNF_qinr = Elast * Qult;
    TNF_qinl = -TNF_qinr;
    TNF_zinr = TNF_qinr / kNF;
    TNF_zinl = -TNF_zinr;
    TNF_q = 0.0;
    TNF_z = 0.0;
    TNF_tang = kNF;

    TClose_q = 0.0;
    TClose_z = 0.0;
    // A starting value between the open and closed stiffnesses of getClosure, which replaces it at
    // the first gap update.
    TClose_tang = 100.0 * Qult / z50;

    TGap_z = 0.0;
    TGap_q = 0.0;
    TGap_tang = TClose_tang + TSuction_tang;

    Tz = 0.0;
    Tq = 0.0;
    Ttangent = 1.0 / (1.0 / TGap_tang + 1.0 / kFar + 1.0 / TNF_tang);
    TzRate = 0.0;

    // Copies the unloaded trial state over the committed one. The qualified name keeps the call to
    // this class's own version.
    QzSimple1::commitState();
    return 0;
}

UniaxialMaterial *QzSimple1::getCopy() {
    // Every constant (the grown elastic range included) and the whole state
    // travel; the copy has not been saved anywhere yet.
    QzSimple1 *copy = new QzSimple1(*this);
    copy->setDbTag(0);
    return copy;
}

// The message after the tag [0] and the type [1], entry by entry.
std::array<double *, 36> QzSimple1::messageValues() {
    // sendSelf and recvSelf both follow this list, so its order is the message layout. Its 36
    // entries after the tag and type fill the 38 places; a new entry needs both sizes changed.
    return {// [2]-[5] the construction values
            &Qult, &z50, &suction, &dashpot,
            // [6]-[11] the soil constants
            &zref, &np, &Elast, &maxElast, &nd, &kNF,
            // [12]-[18] the committed near field
            &CNF_qinr, &CNF_qinl, &CNF_zinr, &CNF_zinl, &CNF_q, &CNF_z, &CNF_tang,
            // [19]-[23] suction
            &CSuction_qin, &CSuction_zin, &CSuction_q, &CSuction_z, &CSuction_tang,
            // [24]-[26] closure
            &CClose_q, &CClose_z, &CClose_tang,
            // [27]-[29] gap
            &CGap_z, &CGap_q, &CGap_tang,
            // [30]-[32] far field
            &CFar_z, &CFar_q, &CFar_tang,
            // [33]-[37] the spring as a whole, the rate and the initial tangent
            &Cz, &Cq, &Ctangent, &TzRate, &initialTangent};
}

int QzSimple1::sendSelf(int commitTag, ObjectChannel &channel) {
    Vector data(38);
    data(0) = getTag();
    data(1) = QzType;
    soilspring::pack(messageValues(), data, 2);

    const int res = channel.sendVector(getDbTag(), commitTag, data);
    if (res < 0)
        *consoleStream << "QzSimple1::sendSelf() - failed to send data\n";
    return res;
}

int QzSimple1::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &) {
    Vector data(38);
    const int res = channel.recvVector(getDbTag(), commitTag, data);
    if (res < 0) {
        *consoleStream << "QzSimple1::recvSelf() - failed to receive data\n";
        // After a failed receive the tag is zero and the other values, apart from this tangent,
        // stay as they were.
        CNF_tang = 0.0;
        setTag(0);
        return res;
    }

    setTag(intFromReceived(data(0)));
    QzType = intFromReceived(data(1));
    soilspring::unpack(data, 2, messageValues());

    // The far-field stiffness travels as the committed far-field tangent,
    // which never differs from it.
    kFar = CFar_tang;

    // Apart from the rate, trial values do not travel, so they are rebuilt here from the committed
    // ones just unpacked.
    revertToLastCommit();
    return 0;
}

void QzSimple1::Print(MessageStream &s, int) {
    s << "QzSimple1, tag: " << getTag() << "\n";
    s << "  QzType: " << QzType << "\n";
    s << "  Qult: " << Qult << "\n";
    s << "  z50: " << z50 << "\n";
    s << "  suction: " << suction << "\n";
    s << "  dashpot: " << dashpot << "\n";
}
