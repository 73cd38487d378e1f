#include "material/uniaxial/QzSimple1.h"

#include <cmath>
#include <cstdlib>

#include "core/MessageStream.h"
#include "core/Vector.h"
#include "output/ObjectChannel.h"

namespace {
const int QZ_SIMPLE1_CLASS_TAG = 207;

// A trial that would need more sub-steps than this is refused rather than
// ground through or cut short.
const double MAX_SUB_STEPS = 100000.0;

double signOf(double value) {
    return value < 0.0 ? -1.0 : 1.0;
}
} // namespace

int QzSimple1::maxIterations = 20;
double QzSimple1::tolerance = 1.0e-12;

QzSimple1::QzSimple1(int tag, int QzType_, double Qult_, double z50_, double suction_,
                     double dashpot_)
    : UniaxialMaterial(tag, QZ_SIMPLE1_CLASS_TAG), QzType(QzType_), Qult(Qult_), z50(z50_),
      suction(suction_), dashpot(dashpot_) {
    // A spring whose constants cannot be set cannot be built.
    if (revertToStart() < 0)
        std::exit(-1);
    initialTangent = Ttangent;
}

QzSimple1::QzSimple1()
    : UniaxialMaterial(0, QZ_SIMPLE1_CLASS_TAG), QzType(0), Qult(0.0), z50(0.0), suction(0.0),
      dashpot(0.0), zref(0.0), np(0.0), Elast(0.0), maxElast(0.0), nd(0.0), kFar(0.0), kNF(0.0),
      CNF_qinr(0.0), CNF_qinl(0.0), CNF_zinr(0.0), CNF_zinl(0.0), CNF_q(0.0), CNF_z(0.0),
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
    const double minTangent = 1.0e-4 * Qult / z50;

    // Damp a step that oscillates in sign without shrinking; a wild one is
    // sent back to the middle of the elastic range.
    if (dz * dz_old < 0.0 && std::fabs(dz / dz_old) > 0.5)
        dz = -dz_old / 2.0;
    if (dz_old * dz < -z50 * z50)
        dz = (TNF_zinr + TNF_zinl) / 2.0 - zlast;

    TNF_z = zlast + dz;
    const double NFdz = TNF_z - CNF_z;

    if (std::fabs(NFdz * TNF_tang / Qult) < 3.0 * tolerance) {
        TNF_q = TNF_q + dz * TNF_tang;
        if (std::fabs(TNF_q) >= Qult) {
            TNF_q = signOf(TNF_q) * (1.0 - tolerance) * Qult;
            TNF_tang = minTangent;
        }
        return;
    }

    if (TNF_qinr != CNF_qinr || TNF_qinl != CNF_qinl) {
        TNF_qinr = CNF_qinr;
        TNF_qinl = CNF_qinl;
        TNF_zinr = CNF_zinr;
        TNF_zinl = CNF_zinl;
    }

    // Unloading after yield rebuilds the elastic range from the committed
    // point; a wide unloading range widens it.
    bool changeElasticRange = false;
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

    if (changeElasticRange) {
        const double maxdz = Elast * Qult / kNF;
        if (std::fabs(dz) > maxdz)
            dz = (dz / std::fabs(dz)) * maxdz;
    }

    TNF_z = zlast + dz;

    if (NFdz >= 0.0) {
        if (TNF_z > TNF_zinr) {
            const double shifted = zref + TNF_z - TNF_zinr;
            TNF_tang = np * (Qult - TNF_qinr) * std::pow(zref, np) * std::pow(shifted, -np - 1.0);
            TNF_q = Qult - (Qult - TNF_qinr) * std::pow(zref / shifted, np);
        } else {
            TNF_tang = kNF;
            TNF_q = TNF_qinl + kNF * (TNF_z - TNF_zinl);
        }
    } else {
        if (TNF_z >= TNF_zinl) {
            TNF_tang = kNF;
            TNF_q = (TNF_z - TNF_zinr) * kNF + TNF_qinr;
        } else {
            const double shifted = TNF_zinl + zref - TNF_z;
            TNF_tang = np * (Qult + TNF_qinl) * std::pow(zref, np) * std::pow(shifted, -np - 1.0);
            TNF_q = (Qult + TNF_qinl) * std::pow(zref / shifted, np) - Qult;
        }
    }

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
    if (zlast > 0.0 && TGap_z < -tolerance)
        dz = -tolerance - zlast;
    if (zlast < 0.0 && TGap_z > tolerance)
        dz = tolerance - zlast;

    TGap_z = zlast + dz;

    getClosure(zlast, dz);
    getSuction(zlast, dz);

    TGap_q = TSuction_q + TClose_q;
    TGap_tang = TSuction_tang + TClose_tang;
}

void QzSimple1::getClosure(double zlast, double dz) {
    // Stiff in bearing (compression negative), nearly free in tension.
    TClose_z = zlast + dz;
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
    const double cap = suction * Qult;

    if (std::fabs(suctionDz * TSuction_tang / Qult) < 3.0 * tolerance) {
        TSuction_q = TSuction_q + dz * TSuction_tang;
        if (std::fabs(TSuction_q) >= cap)
            TSuction_q = signOf(TSuction_q) * (1.0 - 1.0e-8) * cap;
        return;
    }

    TSuction_qin = CSuction_qin;
    TSuction_zin = CSuction_zin;

    // A reversal starts a new curve from the committed point.
    if ((CSuction_z > CSuction_zin && suctionDz < 0.0) ||
        (CSuction_z < CSuction_zin && suctionDz > 0.0)) {
        TSuction_qin = CSuction_q;
        TSuction_zin = CSuction_z;
    }

    const double t = 0.5 * z50;
    if (suctionDz >= 0.0) {
        const double shifted = TSuction_z + t - TSuction_zin;
        TSuction_q = cap - std::pow(t, nd) * std::pow(shifted, -nd) * (cap - TSuction_qin);
        TSuction_tang = nd * std::pow(t, nd) * (cap - TSuction_qin) * std::pow(shifted, -nd - 1.0);
    } else {
        const double shifted = t - TSuction_z + TSuction_zin;
        TSuction_q = (cap + TSuction_qin) * std::pow(t, nd) * std::pow(shifted, -nd) - cap;
        TSuction_tang = nd * std::pow(t, nd) * (cap + TSuction_qin) * std::pow(shifted, -nd - 1.0);
    }

    if (std::fabs(TSuction_q) >= cap)
        TSuction_q = signOf(TSuction_q) * (1.0 - tolerance) * cap;

    if (TSuction_tang <= minTangent)
        TSuction_tang = minTangent;
}

int QzSimple1::setTrialStrain(double newz, double zRate) {
    TzRate = zRate;
    const double dz = newz - Tz;

    double numSteps = 1.0;
    if (std::fabs(dz * Ttangent / Qult) > 0.5)
        numSteps = 1.0 + std::floor(std::fabs(dz * Ttangent / (0.5 * Qult)));
    if (std::fabs(dz / z50) > 1.0)
        numSteps = 1.0 + std::floor(std::fabs(dz / z50));
    if (numSteps > MAX_SUB_STEPS) {
        *consoleStream << "QzSimple1::setTrialStrain - the step to " << newz << " from " << Tz
                       << " needs more than " << MAX_SUB_STEPS << " sub-steps\n";
        return -1;
    }
    const int steps = static_cast<int>(numSteps);
    const double stepSize = dz / numSteps;

    for (int i = 0; i < steps; i++) {
        // Every step but the last is dz/N; the last lands on the target.
        const double step = (i == steps - 1) ? newz - Tz : stepSize;
        Tz = Tz + step;
        double dq = Ttangent * step;
        double dz_nf = 0.0;

        for (int j = 1; j < maxIterations; j++) {
            Tq = Tq + dq;
            if (std::fabs(Tq) > (1.0 - tolerance) * Qult)
                Tq = signOf(Tq) * (1.0 - tolerance) * Qult;

            const double dz_nf_old = (j == 1) ? (Tq - TNF_q) / TNF_tang : dz_nf;
            dz_nf = (Tq - TNF_q) / TNF_tang;
            getNearField(TNF_z, dz_nf, dz_nf_old);

            const double dz_gap = (Tq - TGap_q) / TGap_tang;
            getGap(TGap_z, dz_gap);

            const double dz_far = (Tq - TFar_q) / kFar;
            getFarField(TFar_z + dz_far);

            Ttangent = 1.0 / (1.0 / kFar + 1.0 / TNF_tang + 1.0 / TGap_tang);

            if ((std::fabs(Tq - TFar_q) + std::fabs(Tq - TGap_q) + std::fabs(Tq - TNF_q)) /
                    (3.0 * Qult) <
                tolerance)
                break;

            dq = Ttangent * (Tz - (TGap_z + (Tq - TGap_q) / TGap_tang) -
                             (TNF_z + (Tq - TNF_q) / TNF_tang) - (TFar_z + (Tq - TFar_q) / kFar));
        }
    }
    return 0;
}

double QzSimple1::farFieldShare() const {
    if (Tz != Cz) {
        double ratio = (TFar_z - CFar_z) / (Tz - Cz);
        if (ratio > 1.0)
            ratio = 1.0;
        if (ratio < 0.0)
            ratio = 0.0;
        return ratio;
    }
    return (1.0 / kFar) / (1.0 / kFar + 1.0 / TGap_tang + 1.0 / TNF_tang);
}

double QzSimple1::getStress() {
    const double ratio = farFieldShare();
    const double q = Tq + dashpot * TzRate * ratio;
    if (std::fabs(q) >= (1.0 - tolerance) * Qult)
        return signOf(q) * (1.0 - tolerance) * Qult;
    return q;
}

double QzSimple1::getDampingTangent() {
    const double damping = dashpot * farFieldShare();
    return (damping > 1.0e-12 * kFar) ? damping : 1.0e-12 * kFar;
}

int QzSimple1::commitState() {
    Cz = Tz;
    Cq = Tq;
    Ctangent = Ttangent;

    CNF_qinr = TNF_qinr;
    CNF_qinl = TNF_qinl;
    CNF_zinr = TNF_zinr;
    CNF_zinl = TNF_zinl;
    CNF_q = TNF_q;
    CNF_z = TNF_z;
    CNF_tang = TNF_tang;

    CSuction_qin = TSuction_qin;
    CSuction_zin = TSuction_zin;
    CSuction_q = TSuction_q;
    CSuction_z = TSuction_z;
    CSuction_tang = TSuction_tang;

    CClose_q = TClose_q;
    CClose_z = TClose_z;
    CClose_tang = TClose_tang;

    CGap_z = TGap_z;
    CGap_q = TGap_q;
    CGap_tang = TGap_tang;

    CFar_z = TFar_z;
    CFar_q = TFar_q;
    CFar_tang = TFar_tang;
    return 0;
}

int QzSimple1::revertToLastCommit() {
    Tz = Cz;
    Tq = Cq;
    Ttangent = Ctangent;

    TNF_qinr = CNF_qinr;
    TNF_qinl = CNF_qinl;
    TNF_zinr = CNF_zinr;
    TNF_zinl = CNF_zinl;
    TNF_q = CNF_q;
    TNF_z = CNF_z;
    TNF_tang = CNF_tang;

    TSuction_qin = CSuction_qin;
    TSuction_zin = CSuction_zin;
    TSuction_q = CSuction_q;
    TSuction_z = CSuction_z;
    TSuction_tang = CSuction_tang;

    TClose_q = CClose_q;
    TClose_z = CClose_z;
    TClose_tang = CClose_tang;

    TGap_z = CGap_z;
    TGap_q = CGap_q;
    TGap_tang = CGap_tang;

    TFar_z = CFar_z;
    TFar_q = CFar_q;
    TFar_tang = CFar_tang;
    return 0;
}

int QzSimple1::setSoilConstants() {
    if (suction <= 1.0e-12)
        suction = 1.0e-12;
    if (suction > 0.1) {
        suction = 0.1;
        *consoleStream << "QzSimple1::QzSimple1 -- setting suction to max value of 0.1\n";
    }
    if (dashpot < 0.0)
        dashpot = 0.0;

    if (Qult <= 0.0 || z50 <= 0.0) {
        *consoleStream << "QzSimple1::QzSimple1 -- only accepts positive nonzero Qult and z50\n";
        return -1;
    }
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
    TClose_tang = 100.0 * Qult / z50;

    TGap_z = 0.0;
    TGap_q = 0.0;
    TGap_tang = TClose_tang + TSuction_tang;

    Tz = 0.0;
    Tq = 0.0;
    Ttangent = 1.0 / (1.0 / TGap_tang + 1.0 / kFar + 1.0 / TNF_tang);
    TzRate = 0.0;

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

int QzSimple1::sendSelf(int commitTag, ObjectChannel &channel) {
    Vector data(38);

    data(0) = getTag();
    data(1) = QzType;
    data(2) = Qult;
    data(3) = z50;
    data(4) = suction;
    data(5) = dashpot;
    data(6) = zref;
    data(7) = np;
    data(8) = Elast;
    data(9) = maxElast;
    data(10) = nd;
    data(11) = kNF;

    data(12) = CNF_qinr;
    data(13) = CNF_qinl;
    data(14) = CNF_zinr;
    data(15) = CNF_zinl;
    data(16) = CNF_q;
    data(17) = CNF_z;
    data(18) = CNF_tang;

    data(19) = CSuction_qin;
    data(20) = CSuction_zin;
    data(21) = CSuction_q;
    data(22) = CSuction_z;
    data(23) = CSuction_tang;

    data(24) = CClose_q;
    data(25) = CClose_z;
    data(26) = CClose_tang;

    data(27) = CGap_z;
    data(28) = CGap_q;
    data(29) = CGap_tang;

    data(30) = CFar_z;
    data(31) = CFar_q;
    data(32) = CFar_tang;

    data(33) = Cz;
    data(34) = Cq;
    data(35) = Ctangent;
    data(36) = TzRate;
    data(37) = initialTangent;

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
        CNF_tang = 0.0;
        setTag(0);
        return res;
    }

    setTag(static_cast<int>(data(0)));
    QzType = static_cast<int>(data(1));
    Qult = data(2);
    z50 = data(3);
    suction = data(4);
    dashpot = data(5);
    zref = data(6);
    np = data(7);
    Elast = data(8);
    maxElast = data(9);
    nd = data(10);
    kNF = data(11);

    CNF_qinr = data(12);
    CNF_qinl = data(13);
    CNF_zinr = data(14);
    CNF_zinl = data(15);
    CNF_q = data(16);
    CNF_z = data(17);
    CNF_tang = data(18);

    CSuction_qin = data(19);
    CSuction_zin = data(20);
    CSuction_q = data(21);
    CSuction_z = data(22);
    CSuction_tang = data(23);

    CClose_q = data(24);
    CClose_z = data(25);
    CClose_tang = data(26);

    CGap_z = data(27);
    CGap_q = data(28);
    CGap_tang = data(29);

    CFar_z = data(30);
    CFar_q = data(31);
    CFar_tang = data(32);

    Cz = data(33);
    Cq = data(34);
    Ctangent = data(35);
    TzRate = data(36);
    initialTangent = data(37);

    // The far-field stiffness travels as the committed far-field tangent,
    // which never differs from it.
    kFar = CFar_tang;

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
