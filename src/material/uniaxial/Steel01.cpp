#include "material/uniaxial/Steel01.h"

#include <cmath>
#include <cstring>

#include "core/ClassTags.h"
#include "core/Information.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "output/ObjectChannel.h"

Steel01::Steel01(int tag, double yieldStress, double e0, double ratio, double A1, double A2,
                 double A3, double A4)
    : UniaxialMaterial(tag, classTags::uniaxial::Steel01), fy(yieldStress), E0(e0), b(ratio),
      a1(A1), a2(A2), a3(A3), a4(A4), CminStrain(0.0), CmaxStrain(0.0), CshiftP(1.0), CshiftN(1.0),
      Cloading(0), Cstrain(0.0), Cstress(0.0), Ctangent(e0), TminStrain(0.0), TmaxStrain(0.0),
      TshiftP(1.0), TshiftN(1.0), Tloading(0), Tstrain(0.0), Tstress(0.0), Ttangent(e0) {}

Steel01::Steel01() : Steel01(0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0) {}

Steel01::~Steel01() = default;

int Steel01::setTrialStrain(double strain, double) {
    TminStrain = CminStrain;
    TmaxStrain = CmaxStrain;
    TshiftP = CshiftP;
    TshiftN = CshiftN;
    Tloading = Cloading;
    Tstrain = strain;
    determineTrialState(strain - Cstrain);
    return 0;
}

int Steel01::setTrialStrainWithResult(double strain, double &stress, double &tangent,
                                      double strainRate) {
    setTrialStrain(strain, strainRate);
    stress = Tstress;
    tangent = Ttangent;
    return 0;
}

double Steel01::boundShift(double a, double aRef) const {
    // Without isotropic hardening the bound stays put; the formula would give
    // 0 * inf = NaN for a zero reference strain or yield strain.
    if (a == 0.0)
        return 1.0;
    double ey = fy / E0;
    return 1.0 + a * std::pow((TmaxStrain - TminStrain) / (2.0 * aRef * ey), 0.8);
}

void Steel01::determineTrialState(double dStrain) {
    double fyOneMinusB = fy * (1.0 - b);
    double Esh = b * E0;

    double c1 = Esh * Tstrain + fyOneMinusB * TshiftP; // upper bound
    double c2 = Cstress + E0 * dStrain;                // elastic predictor
    Tstress = (c1 < c2) ? c1 : c2;

    double c3 = Esh * Tstrain - fyOneMinusB * TshiftN; // lower bound
    if (c3 > Tstress)
        Tstress = c3;

    Ttangent = (std::fabs(Tstress - c2) < 2.220446049250313e-16) ? E0 : Esh;

    if (Tloading == 0 && dStrain != 0.0)
        Tloading = (dStrain > 0.0) ? 1 : -1;

    // A reversal moves the opposite bound; the new shift acts from the next
    // state determination on.
    if (Tloading == 1 && dStrain < 0.0) {
        Tloading = -1;
        if (Cstrain > TmaxStrain)
            TmaxStrain = Cstrain;
        TshiftN = boundShift(a1, a2);
    }
    if (Tloading == -1 && dStrain > 0.0) {
        Tloading = 1;
        if (Cstrain < TminStrain)
            TminStrain = Cstrain;
        TshiftP = boundShift(a3, a4);
    }
}

int Steel01::commitState() {
    CminStrain = TminStrain;
    CmaxStrain = TmaxStrain;
    CshiftP = TshiftP;
    CshiftN = TshiftN;
    Cloading = Tloading;
    Cstrain = Tstrain;
    Cstress = Tstress;
    Ctangent = Ttangent;
    return 0;
}

int Steel01::revertToLastCommit() {
    TminStrain = CminStrain;
    TmaxStrain = CmaxStrain;
    TshiftP = CshiftP;
    TshiftN = CshiftN;
    Tloading = Cloading;
    Tstrain = Cstrain;
    Tstress = Cstress;
    Ttangent = Ctangent;
    return 0;
}

int Steel01::revertToStart() {
    CminStrain = 0.0;
    CmaxStrain = 0.0;
    CshiftP = 1.0;
    CshiftN = 1.0;
    Cloading = 0;
    Cstrain = 0.0;
    Cstress = 0.0;
    Ctangent = E0;
    return revertToLastCommit();
}

UniaxialMaterial *Steel01::getCopy() {
    Steel01 *copy = new Steel01(getTag(), fy, E0, b, a1, a2, a3, a4);
    copy->CminStrain = CminStrain;
    copy->CmaxStrain = CmaxStrain;
    copy->CshiftP = CshiftP;
    copy->CshiftN = CshiftN;
    copy->Cloading = Cloading;
    copy->Cstrain = Cstrain;
    copy->Cstress = Cstress;
    copy->Ctangent = Ctangent;
    copy->TminStrain = TminStrain;
    copy->TmaxStrain = TmaxStrain;
    copy->TshiftP = TshiftP;
    copy->TshiftN = TshiftN;
    copy->Tloading = Tloading;
    copy->Tstrain = Tstrain;
    copy->Tstress = Tstress;
    copy->Ttangent = Ttangent;
    return copy;
}

int Steel01::sendSelf(int commitTag, ObjectChannel &channel) {
    Vector data(16);
    data(0) = getTag();
    data(1) = fy;
    data(2) = E0;
    data(3) = b;
    data(4) = a1;
    data(5) = a2;
    data(6) = a3;
    data(7) = a4;
    data(8) = CminStrain;
    data(9) = CmaxStrain;
    data(10) = CshiftP;
    data(11) = CshiftN;
    data(12) = Cloading;
    data(13) = Cstrain;
    data(14) = Cstress;
    data(15) = Ctangent;
    int res = channel.sendVector(getDbTag(), commitTag, data);
    if (res < 0)
        *consoleStream << "Steel01::sendSelf() - failed to send data\n";
    return res;
}

int Steel01::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &) {
    Vector data(16);
    int res = channel.recvVector(getDbTag(), commitTag, data);
    if (res < 0) {
        *consoleStream << "Steel01::recvSelf() - failed to receive data\n";
        setTag(0);
        return res;
    }
    setTag(static_cast<int>(data(0)));
    fy = data(1);
    E0 = data(2);
    b = data(3);
    a1 = data(4);
    a2 = data(5);
    a3 = data(6);
    a4 = data(7);
    CminStrain = data(8);
    CmaxStrain = data(9);
    CshiftP = data(10);
    CshiftN = data(11);
    Cloading = static_cast<int>(data(12));
    Cstrain = data(13);
    Cstress = data(14);
    Ctangent = data(15);
    revertToLastCommit();
    return res;
}

void Steel01::Print(MessageStream &s, int) {
    s << "Steel01 tag: " << getTag() << "\n";
    s << "  fy: " << fy << " ";
    s << "  E0: " << E0 << " ";
    s << "  b:  " << b << " ";
    s << "  a1: " << a1 << " ";
    s << "  a2: " << a2 << " ";
    s << "  a3: " << a3 << " ";
    s << "  a4: " << a4 << " ";
}

int Steel01::setParameter(const char **argv, int argc, Information &info) {
    if (argc <= 0)
        return -1;
    static const char *const names[] = {"sigmaY", "E", "b", "a1", "a2", "a3", "a4"};
    for (int i = 0; i < 7; i++) {
        if (std::strcmp(argv[0], names[i]) == 0) {
            info.kind = Information::DoubleKind;
            return i + 1;
        }
    }
    *consoleStream << "WARNING: Could not set parameter in Steel01. "
                   << "\n";
    return -1;
}

int Steel01::updateParameter(int parameterID, Information &info) {
    switch (parameterID) {
    case 1:
        fy = info.doubleValue;
        break;
    case 2:
        E0 = info.doubleValue;
        break;
    case 3:
        b = info.doubleValue;
        break;
    case 4:
        a1 = info.doubleValue;
        break;
    case 5:
        a2 = info.doubleValue;
        break;
    case 6:
        a3 = info.doubleValue;
        break;
    case 7:
        a4 = info.doubleValue;
        break;
    default:
        return -1;
    }
    Ttangent = E0;
    return 0;
}
