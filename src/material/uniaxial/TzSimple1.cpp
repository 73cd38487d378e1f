#include "material/uniaxial/TzSimple1.h"

#include <cmath>
#include <cstdlib>

#include "core/MessageStream.h"
#include "core/Vector.h"
#include "output/ObjectChannel.h"

namespace {
const int TZ_SIMPLE1_CLASS_TAG = 206;

// A trial that would need more sub-steps than this is refused rather than
// ground through or cut short.
const double MAX_SUB_STEPS = 100000.0;

double signOf(double value) {
    return value < 0.0 ? -1.0 : 1.0;
}
} // namespace

int TzSimple1::maxIterations = 20;
double TzSimple1::tolerance = 1.0e-12;

TzSimple1::TzSimple1(int tag, int classTag, int tzType_, double tult_, double z50_, double dashpot_)
    : UniaxialMaterial(tag, classTag), tzType(tzType_), tult(tult_), z50(z50_), dashpot(dashpot_) {
    // A spring whose constants cannot be set cannot be built.
    if (revertToStart() < 0)
        std::exit(-1);
    initialTangent = Ttangent;
}

TzSimple1::TzSimple1() : TzSimple1(TZ_SIMPLE1_CLASS_TAG) {}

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
    if (dz * dz_old < 0.0 && std::fabs(dz / dz_old) > 0.5)
        dz = -dz_old / 2.0;

    TNF_z = zlast + dz;
    const double NFdz = TNF_z - CNF_z;

    if (std::fabs(NFdz * TNF_tang / tult) < 10.0 * tolerance) {
        TNF_t = TNF_t + dz * TNF_tang;
        if (std::fabs(TNF_t) >= (1.0 - tolerance) * tult)
            TNF_t = signOf(TNF_t) * (1.0 - tolerance) * tult;
        return;
    }

    TNF_tin = CNF_tin;
    TNF_zin = CNF_zin;

    // A reversal starts a new curve from the committed point.
    if ((CNF_z > CNF_zin && NFdz < 0.0) || (CNF_z < CNF_zin && NFdz > 0.0)) {
        TNF_tin = CNF_t;
        TNF_zin = CNF_z;
    }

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

    if (TNF_tang <= 1.0e-4 * tult / z50)
        TNF_tang = 1.0e-4 * tult / z50;
}

int TzSimple1::setTrialStrain(double newz, double zRate) {
    TzRate = zRate;
    const double dz = newz - Tz;

    double numSteps = 1.0;
    if (std::fabs(dz * Ttangent / tult) > 0.5)
        numSteps = 1.0 + std::floor(std::fabs(dz * Ttangent / (0.5 * tult)));
    if (std::fabs(dz / z50) > 1.0)
        numSteps = 1.0 + std::floor(std::fabs(dz / z50));
    if (numSteps > MAX_SUB_STEPS) {
        *consoleStream << "TzSimple1::setTrialStrain - the step to " << newz << " from " << Tz
                       << " needs more than " << MAX_SUB_STEPS << " sub-steps\n";
        return -1;
    }
    const int steps = static_cast<int>(numSteps);
    const double stepSize = dz / numSteps;

    for (int i = 0; i < steps; i++) {
        // Every step but the last is dz/N; the last lands on the target.
        const double step = (i == steps - 1) ? newz - Tz : stepSize;
        Tz = Tz + step;
        double dt = Ttangent * step;
        double dz_nf = 0.0;

        for (int j = 1; j < maxIterations; j++) {
            Tt = Tt + dt;
            if (std::fabs(Tt) > (1.0 - tolerance) * tult)
                Tt = signOf(Tt) * (1.0 - tolerance) * tult;

            const double dz_nf_old = (j == 1) ? (Tt - TNF_t) / TNF_tang : dz_nf;
            dz_nf = (Tt - TNF_t) / TNF_tang;
            getNearField(TNF_z, dz_nf, dz_nf_old);

            const double dz_far = (Tt - TFar_t) / kFar;
            getFarField(TFar_z + dz_far);

            Ttangent = 1.0 / (1.0 / kFar + 1.0 / TNF_tang);

            if ((std::fabs(Tt - TFar_t) + std::fabs(Tt - TNF_t)) / tult < tolerance)
                break;

            dt = Ttangent *
                 (Tz - (TNF_z + (Tt - TNF_t) / TNF_tang) - (TFar_z + (Tt - TFar_t) / kFar));
        }
    }
    return 0;
}

double TzSimple1::farFieldShare() const {
    if (Tz != Cz) {
        double ratio = (TFar_z - CFar_z) / (Tz - Cz);
        if (ratio > 1.0)
            ratio = 1.0;
        if (ratio < 0.0)
            ratio = 0.0;
        return ratio;
    }
    return (1.0 / kFar) / (1.0 / kFar + 1.0 / TNF_tang);
}

double TzSimple1::getStress() {
    const double ratio = farFieldShare();
    const double t = Tt + dashpot * TzRate * ratio;
    if (std::fabs(t) >= (1.0 - tolerance) * tult)
        return signOf(t) * (1.0 - tolerance) * tult;
    return t;
}

double TzSimple1::getDampingTangent() {
    const double damping = dashpot * farFieldShare();
    return (damping > 1.0e-12 * kFar) ? damping : 1.0e-12 * kFar;
}

int TzSimple1::commitState() {
    Cz = Tz;
    Ct = Tt;
    Ctangent = Ttangent;

    CNF_tin = TNF_tin;
    CNF_zin = TNF_zin;
    CNF_t = TNF_t;
    CNF_z = TNF_z;
    CNF_tang = TNF_tang;

    CFar_z = TFar_z;
    CFar_t = TFar_t;
    CFar_tang = TFar_tang;
    return 0;
}

int TzSimple1::revertToLastCommit() {
    Tz = Cz;
    Tt = Ct;
    Ttangent = Ctangent;

    TNF_tin = CNF_tin;
    TNF_zin = CNF_zin;
    TNF_t = CNF_t;
    TNF_z = CNF_z;
    TNF_tang = CNF_tang;

    TFar_z = CFar_z;
    TFar_t = CFar_t;
    TFar_tang = CFar_tang;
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

int TzSimple1::sendSelf(int commitTag, ObjectChannel &channel) {
    Vector data(20);

    data(0) = getTag();
    data(1) = tzType;
    data(2) = tult;
    data(3) = z50;
    data(4) = dashpot;
    data(5) = zref;
    data(6) = np;

    data(7) = CNF_tin;
    data(8) = CNF_zin;
    data(9) = CNF_t;
    data(10) = CNF_z;
    data(11) = CNF_tang;

    data(12) = CFar_z;
    data(13) = CFar_t;
    data(14) = CFar_tang;

    data(15) = Cz;
    data(16) = Ct;
    data(17) = Ctangent;
    data(18) = TzRate;
    data(19) = initialTangent;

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

    setTag(static_cast<int>(data(0)));
    tzType = static_cast<int>(data(1));
    tult = data(2);
    z50 = data(3);
    dashpot = data(4);
    zref = data(5);
    np = data(6);

    CNF_tin = data(7);
    CNF_zin = data(8);
    CNF_t = data(9);
    CNF_z = data(10);
    CNF_tang = data(11);

    CFar_z = data(12);
    CFar_t = data(13);
    CFar_tang = data(14);

    Cz = data(15);
    Ct = data(16);
    Ctangent = data(17);
    TzRate = data(18);
    initialTangent = data(19);

    // The far-field stiffness travels as the committed far-field tangent,
    // which never differs from it.
    kFar = CFar_tang;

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
