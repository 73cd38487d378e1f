/*
 * Finds the force that a power-law plastic near field and a linear far field carry together, in
 * series, at a given total displacement. setTrialStrain iterates on that force while getNearField
 * and getFarField move each part, until both agree with it; getStress brings in the dashpot
 * afterwards. Near-field curves are anchored at committed values, so a trial can be repeated until
 * commitState accepts it. The soil constants and tangents must be set by revertToStart or recvSelf
 * before the first trial, because the solution divides by them. Committing and reverting share one
 * list of state, sending and receiving another.
 */
#include "material/uniaxial/TzSimple1.h"

#include <cmath>

#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "persistence/ObjectChannel.h"

using soilspring::signOf;

namespace {} // namespace

int TzSimple1::maxIterations = 20;
double TzSimple1::tolerance = 1.0e-12;

// A virtual call made in a constructor runs this class's own revertToStart, even while a derived
// spring is being built.
TzSimple1::TzSimple1(int tag, int classTag, int tzType_, double tult_, double z50_, double dashpot_)
    : UniaxialMaterial(tag, classTag), tzType(tzType_), tult(tult_), z50(z50_), dashpot(dashpot_) {
    // A spring whose constants cannot be set (its message is written)
    // refuses every trial deformation.
    if (revertToStart() < 0)
        usable = false;
    // Must follow revertToStart, which leaves the unloaded series tangent in Ttangent: for clay 1
    // / (1/3 + 1/0.70791) = 0.573 tult/z50.
    initialTangent = Ttangent;
}

TzSimple1::TzSimple1() : TzSimple1(classTags::uniaxial::TzSimple1) {}

// kFar and the tangents are zero here and setTrialStrain divides by them, so the spring has to be
// filled before its first trial.
TzSimple1::TzSimple1(int classTag)
    : UniaxialMaterial(0, classTag), tzType(0), tult(0.0), z50(0.0), dashpot(0.0), zref(0.0),
      np(0.0), kFar(0.0), CNF_tin(0.0), CNF_zin(0.0), CNF_t(0.0), CNF_z(0.0), CNF_tang(0.0),
      TNF_tin(0.0), TNF_zin(0.0), TNF_t(0.0), TNF_z(0.0), TNF_tang(0.0), CFar_z(0.0), CFar_t(0.0),
      CFar_tang(0.0), TFar_z(0.0), TFar_t(0.0), TFar_tang(0.0), Cz(0.0), Ct(0.0), Ctangent(0.0),
      Tz(0.0), Tt(0.0), Ttangent(0.0), TzRate(0.0), initialTangent(0.0) {
    maxIterations = 20;
    tolerance = 1.0e-12;
}

TzSimple1::~TzSimple1() = default;

void TzSimple1::getFarField(double z) {
    TFar_z = z;
    TFar_tang = kFar;
    TFar_t = TFar_tang * TFar_z;
}

void TzSimple1::getNearField(double zlast, double dz, double dz_old) {
    // Damp a step that oscillates in sign without shrinking.
    dz = soilspring::dampedStep(dz, dz_old);

    TNF_z = zlast + dz;
    const double NFdz = TNF_z - CNF_z;

    // A movement this small since the last commit follows the present tangent; the curve and its
    // origin stay as they are.
    if (std::fabs(NFdz * TNF_tang / tult) < 10.0 * tolerance) {
        TNF_t = TNF_t + dz * TNF_tang;
        if (std::fabs(TNF_t) >= (1.0 - tolerance) * tult)
            TNF_t = signOf(TNF_t) * (1.0 - tolerance) * tult;
        return;
    }

    // Each call starts again from the committed curve, so a reversal seen in one iteration does
    // not carry over into the next.
    TNF_tin = CNF_tin;
    TNF_zin = CNF_zin;

    // A reversal starts a new curve from the committed point.
    if (soilspring::turnsBack(CNF_z, CNF_zin, NFdz)) {
        TNF_tin = CNF_t;
        TNF_zin = CNF_z;
    }

    // Loading runs from the origin force towards tult, unloading towards -tult. For clay with tult
    // = z50 = 1, first loading to a near-field displacement of 0.5 gives shifted = 1, TNF_t = 1 -
    // 0.5^1.5 = 0.646 and TNF_tang = 1.5 * 0.5^1.5 = 0.530.
    if (NFdz >= 0.0) {
        const double shifted = zref + TNF_z - TNF_zin;
        TNF_t = tult - (tult - TNF_tin) * std::pow(zref / shifted, np);
        TNF_tang = np * (tult - TNF_tin) * std::pow(zref, np) * std::pow(shifted, -np - 1.0);
    } else {
        const double shifted = zref - TNF_z + TNF_zin;
        TNF_t = (tult + TNF_tin) * std::pow(zref / shifted, np) - tult;
        TNF_tang = np * (tult + TNF_tin) * std::pow(zref, np) * std::pow(shifted, -np - 1.0);
    }

    if (std::fabs(TNF_t) >= (1.0 - tolerance) * tult)
        TNF_t = signOf(TNF_t) * (1.0 - tolerance) * tult;

    // The curve flattens as it nears tult; the floor keeps the tangent positive for the divisions
    // in setTrialStrain.
    if (TNF_tang <= 1.0e-4 * tult / z50)
        TNF_tang = 1.0e-4 * tult / z50;
}

int TzSimple1::setTrialStrain(double newz, double zRate) {
    if (!usable)
        return -1;
    TzRate = zRate;
    // The lambda solves for the force at the displacement held in Tz, which must already be the
    // end of the sub-step when it runs. Its first guess is the step times the series tangent.
    return soilspring::walkSubSteps(
        "TzSimple1", newz, Tz, Ttangent, tult, z50, [this](double step) {
            double dt = Ttangent * step;
            double dz_nf = 0.0;

            for (int j = 1; j < maxIterations; j++) {
                Tt = Tt + dt;
                if (std::fabs(Tt) > (1.0 - tolerance) * tult)
                    Tt = signOf(Tt) * (1.0 - tolerance) * tult;

                // The first pass has no earlier step, so dampedStep gets the same value twice.
                const double dz_nf_old = (j == 1) ? (Tt - TNF_t) / TNF_tang : dz_nf;
                dz_nf = (Tt - TNF_t) / TNF_tang;
                getNearField(TNF_z, dz_nf, dz_nf_old);

                const double dz_far = (Tt - TFar_t) / kFar;
                getFarField(TFar_z + dz_far);

                Ttangent = 1.0 / (1.0 / kFar + 1.0 / TNF_tang);

                if ((std::fabs(Tt - TFar_t) + std::fabs(Tt - TNF_t)) / tult < tolerance)
                    break;

                // Each part's displacement is extrapolated to the force Tt; what is still missing
                // from Tz, times the series tangent, is the next change of force.
                dt = Ttangent *
                     (Tz - (TNF_z + (Tt - TNF_t) / TNF_tang) - (TFar_z + (Tt - TFar_t) / kFar));
            }
        });
}

double TzSimple1::farFieldShare() const {
    // The far field's part of a small displacement at the present tangents: for unloaded clay
    // 1.413 / (1.413 + 0.333) = 0.81.
    const double atRest = (1.0 / kFar) / (1.0 / kFar + 1.0 / TNF_tang);
    return soilspring::farFieldShare(TFar_z, CFar_z, Tz, Cz, atRest);
}

double TzSimple1::getStress() {
    return soilspring::forceWithDashpot(Tt, dashpot, TzRate, farFieldShare(), tult, tolerance);
}

double TzSimple1::getDampingTangent() {
    return soilspring::dashpotTangent(dashpot, farFieldShare(), kFar);
}

// Each committed value beside the trial value it is committed from: the
// whole state, which commitState and revertToLastCommit copy one way or the
// other.
std::array<soilspring::StatePair, 11> TzSimple1::committedAndTrial() {
    // The pointers lead into this object, so the list is built at each call; a stored one would
    // still point at the original after getCopy. TzRate is not in it, so a revert leaves the rate
    // alone.
    return {{// the spring as a whole
             {&Cz, &Tz},
             {&Ct, &Tt},
             {&Ctangent, &Ttangent},
             // near field
             {&CNF_tin, &TNF_tin},
             {&CNF_zin, &TNF_zin},
             {&CNF_t, &TNF_t},
             {&CNF_z, &TNF_z},
             {&CNF_tang, &TNF_tang},
             // far field
             {&CFar_z, &TFar_z},
             {&CFar_t, &TFar_t},
             {&CFar_tang, &TFar_tang}}};
}

int TzSimple1::commitState() {
    soilspring::commit(committedAndTrial());
    return 0;
}

int TzSimple1::revertToLastCommit() {
    soilspring::revert(committedAndTrial());
    return 0;
}

int TzSimple1::setSoilConstants() {
    // Type 0 makes an inert spring that carries next to nothing.
    if (tzType == 0) {
        tult = 1.0e-12;
        z50 = 1.0e12;
    }
    if (dashpot < 0.0)
        dashpot = 0.0;

    if (tult > 0.0 && z50 > 0.0) {
        // For both soils the constants put half of tult at a total displacement of z50: in clay
        // the near field then moves 0.294 z50 and the far field 0.5 / 0.70791 = 0.706 z50.
        if (tzType == 0 || tzType == 1) {
            // Clay.
            zref = 0.5 * z50;
            np = 1.5;
            kFar = 0.70791 * tult / z50;
        } else if (tzType == 2) {
            // Sand.
            zref = 0.6 * z50;
            np = 0.85;
            kFar = 2.0504 * tult / z50;
        } else {
            *consoleStream << "WARNING -- only accepts tzType of 1 or 2"
                           << "\n"
                           << "TzLiq1: "
                           << "\n"
                           << "tzType: " << tzType << "\n";
            return -1;
        }
    } else {
        *consoleStream << "WARNING -- only accepts positive nonzero tult and z50"
                       << "\n"
                       << "TzLiq1: "
                       << "\n"
                       << "tzType: " << tzType << "\n";
        return -1;
    }
    return 0;
}

int TzSimple1::revertToStart() {
    maxIterations = 20;
    tolerance = 1.0e-12;

    if (setSoilConstants() < 0)
        return -1;

    TFar_z = 0.0;
    TFar_t = 0.0;
    TFar_tang = kFar;

    TNF_tin = 0.0;
    TNF_zin = 0.0;
    TNF_t = 0.0;
    TNF_z = 0.0;
    TNF_tang = np * tult / zref;

    Tz = 0.0;
    Tt = 0.0;
    Ttangent = 1.0 / (1.0 / TNF_tang + 1.0 / kFar);
    TzRate = 0.0;

    // Qualified: a derived spring commits its own values in its own
    // revertToStart.
    TzSimple1::commitState();
    return 0;
}

UniaxialMaterial *TzSimple1::getCopy() {
    return new TzSimple1(*this);
}

// The message after the tag [0] and the type [1], entry by entry.
std::array<double *, 18> TzSimple1::messageValues() {
    // Sender and receiver both rely on this order. The 18 entries follow the tag and the type and
    // fill the 20 places exactly, so a new field changes the array size and both vectors.
    return {// [2]-[4] the construction values
            &tult, &z50, &dashpot,
            // [5]-[6] the soil constants
            &zref, &np,
            // [7]-[11] the committed near field
            &CNF_tin, &CNF_zin, &CNF_t, &CNF_z, &CNF_tang,
            // [12]-[14] far field
            &CFar_z, &CFar_t, &CFar_tang,
            // [15]-[19] the spring as a whole, the rate and the initial tangent
            &Cz, &Ct, &Ctangent, &TzRate, &initialTangent};
}

int TzSimple1::sendSelf(int commitTag, ObjectChannel &channel) {
    Vector data(20);
    data(0) = getTag();
    data(1) = tzType;
    soilspring::pack(messageValues(), data, 2);

    const int res = channel.sendVector(getDbTag(), commitTag, data);
    if (res < 0)
        *consoleStream << "TzSimple1::sendSelf() - failed to send data\n";
    return res;
}

int TzSimple1::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &) {
    Vector data(20);
    const int res = channel.recvVector(getDbTag(), commitTag, data);
    if (res < 0) {
        *consoleStream << "TzSimple1::recvSelf() - failed to receive data\n";
        setTag(0);
        return res;
    }

    setTag(intFromReceived(data(0)));
    tzType = intFromReceived(data(1));
    soilspring::unpack(data, 2, messageValues());

    // The far-field stiffness travels as the committed far-field tangent,
    // which never differs from it.
    kFar = CFar_tang;

    // Apart from the rate no trial value is sent; they are restored from the committed ones, which
    // must be unpacked first.
    TzSimple1::revertToLastCommit();
    return 0;
}

void TzSimple1::Print(MessageStream &s, int) {
    s << "TzSimple1, tag: " << getTag() << "\n";
    s << "  tzType: " << tzType << "\n";
    s << "  tult: " << tult << "\n";
    s << "  z50: " << z50 << "\n";
    s << "  dashpot: " << dashpot << "\n";
}
